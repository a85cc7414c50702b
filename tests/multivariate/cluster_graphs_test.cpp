// The geometry of Cluster Analysis' graphs: the smooth outline around a cluster and the
// dendrogram's brackets from a merge schedule worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <vector>

#include "modules/multivariate/cluster_graphs.h"

namespace {

using polmare::PlotPoint;

TEST(ClusterGraphs, PolarAngleCoversEveryQuadrantAndTheYAxis)
{
    const double pi = std::numbers::pi;
    const struct {
        double x, y, angle;
    } cases[] = {{1, 0, 0},           {1, 1, pi / 4},     {0, 1, pi / 2},  {0, 0, pi / 2},
                 {-1, 1, 3 * pi / 4}, {-1, -1, 5 * pi / 4}, {0, -2, -pi / 2}, {1, -1, -pi / 4}};
    for (const auto& c : cases)
        EXPECT_NEAR(polmare::PolarAngle(c.x, c.y), c.angle, 1e-15) << c.x << ", " << c.y;
}

TEST(ClusterGraphs, OutlinePassesThroughItsPointsAndFollowsACircle)
{
    // Eight points on the unit circle: ten points per side, every tenth one the next corner,
    // the midpoints by the weights (3, -25, 150, 150, -25, 3) / 256, all close to the circle.
    std::vector<PlotPoint> circle;
    for (int j = 0; j < 8; ++j)
        circle.push_back({std::cos(j * std::numbers::pi / 4), std::sin(j * std::numbers::pi / 4)});
    const std::vector<PlotPoint> outline = polmare::SmoothClosedOutline(circle);
    ASSERT_EQ(outline.size(), 81u);
    const double w[] = {3, -25, 150, 150, -25, 3};
    for (int j = 0; j < 8; ++j) {
        const PlotPoint& corner = outline[static_cast<std::size_t>(10 * j + 10)];
        EXPECT_NEAR(corner.x, circle[static_cast<std::size_t>((j + 1) % 8)].x, 1e-12);
        EXPECT_NEAR(corner.y, circle[static_cast<std::size_t>((j + 1) % 8)].y, 1e-12);
        PlotPoint middle;
        for (int c = 0; c < 6; ++c) {
            const PlotPoint& p = circle[static_cast<std::size_t>((j - 2 + c + 8) % 8)];
            middle.x += w[c] * p.x / 256;
            middle.y += w[c] * p.y / 256;
        }
        EXPECT_NEAR(outline[static_cast<std::size_t>(10 * j + 5)].x, middle.x, 1e-12);
        EXPECT_NEAR(outline[static_cast<std::size_t>(10 * j + 5)].y, middle.y, 1e-12);
    }
    for (const PlotPoint& p : outline)
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 0.01);
}

TEST(ClusterGraphs, OutlineOfFewOrRepeatedPoints)
{
    const struct {
        std::vector<PlotPoint> points;
        std::size_t size;
    } cases[] = {
        {{}, 0},
        {{{1, 2}, {1, 2}, {1, 2}}, 0},                // one distinct point: no outline
        {{{0, 0}, {2, 0}}, 31},                       // two points closed through a copy
        {{{0, 0}, {0, 0}, {2, 0}, {2, 0}, {1, 1}}, 31}, // repeats dropped
    };
    for (const auto& c : cases) {
        const std::vector<PlotPoint> outline = polmare::SmoothClosedOutline(c.points);
        ASSERT_EQ(outline.size(), c.size) << c.points.size();
        if (!outline.empty()) {
            EXPECT_EQ(outline.front().x, c.points.front().x);
            EXPECT_NEAR(outline.back().x, c.points.front().x, 1e-12);
            EXPECT_NEAR(outline.back().y, c.points.front().y, 1e-12);
        }
    }
}

TEST(ClusterGraphs, ClusterOutlineRunsRoundItsExtremePoints)
{
    // A single observation has no outline; points on a line get one through their end points.
    const double one[] = {3};
    EXPECT_TRUE(polmare::ClusterOutline(one, one).empty());
    const double lineX[] = {0, 1, 2, 3};
    const double lineY[] = {0, 2, 4, 6};
    const std::vector<PlotPoint> line = polmare::ClusterOutline(lineX, lineY);
    ASSERT_FALSE(line.empty());
    bool low = false;
    bool high = false;
    for (std::size_t k = 0; k < line.size(); k += 10) {
        low = low || (line[k].x == 0 && line[k].y == 0);
        high = high || (line[k].x == 3 && line[k].y == 6);
    }
    EXPECT_TRUE(low && high);
    // A diamond with its centre and the corners of a square: the eight extremes in turn
    // round the centre, counter-clockwise from the lowest angle.
    const double xs[] = {5, 0, 10, 5, 5, 1, 9, 9, 1};
    const double ys[] = {5, 5, 5, 0, 10, 1, 1, 9, 9};
    const std::vector<PlotPoint> around = polmare::ClusterOutline(xs, ys);
    ASSERT_EQ(around.size(), 81u);
    double previous = -10;
    for (std::size_t k = 0; k < 80; k += 10) {
        const double angle = polmare::PolarAngle((around[k].x - 5) / 10, (around[k].y - 5) / 10);
        EXPECT_GT(angle, previous) << k;
        previous = angle;
        EXPECT_NE(around[k].x == 5 && around[k].y == 5, true) << "the centre is no extreme";
    }
}

TEST(ClusterGraphs, DendrogramBracketsStandOnTheMergedClusters)
{
    // Single linkage of 0, 1, 5, 6.5 and 20 on squared distances into two clusters:
    // {0, 1} at 1, {5, 6.5} at 2.25, the two at 16; 20 stays alone.
    const double values[] = {0, 1, 5, 6.5, 20};
    const std::span<const double> columns[] = {values};
    polmare::ClusterSettings settings;
    settings.method = polmare::kNearestNeighbor;
    settings.standardize = false;
    settings.clusters = 2;
    const polmare::ClusterAnalysis a = polmare::ComputeClusterAnalysis(columns, 5, settings);
    ASSERT_EQ(a.errorId, 0);
    const polmare::Dendrogram d = polmare::DendrogramOf(a, 2);
    ASSERT_EQ(d.leafX.size(), 5u);
    std::vector<double> x(5);
    for (std::size_t i = 0; i < 5; ++i) {
        x[i] = (a.displayPosition[i] + 0.5) / 5;
        EXPECT_DOUBLE_EQ(d.leafX[i], x[i]);
    }
    // Merged items stand side by side, so no bracket crosses another.
    EXPECT_EQ(std::abs(a.displayPosition[0] - a.displayPosition[1]), 1);
    EXPECT_EQ(std::abs(a.displayPosition[2] - a.displayPosition[3]), 1);
    const double left = (x[0] + x[1]) / 2;
    const double right = (x[2] + x[3]) / 2;
    const PlotPoint expected[3][4] = {{{x[0], 0}, {x[0], 1}, {x[1], 1}, {x[1], 0}},
                                      {{x[2], 0}, {x[2], 2.25}, {x[3], 2.25}, {x[3], 0}},
                                      {{left, 1}, {left, 16}, {right, 16}, {right, 2.25}}};
    ASSERT_EQ(d.brackets.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s)
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(d.brackets[s][k].x, expected[s][k].x) << "stage " << s + 1 << " point " << k;
            EXPECT_DOUBLE_EQ(d.brackets[s][k].y, expected[s][k].y) << "stage " << s + 1 << " point " << k;
        }
    ASSERT_EQ(d.singletons.size(), 1u);
    EXPECT_DOUBLE_EQ(d.singletons[0].x, x[4]);
    EXPECT_DOUBLE_EQ(d.singletons[0].y, 0.0);
    EXPECT_DOUBLE_EQ(d.top, 16.0);
}

} // namespace
