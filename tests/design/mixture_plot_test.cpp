// The numbers behind the mixture plots: the plotting triangle's map, the model on a grid over
// the simplex, the triangulated bands of one cell and of a solid surface's grid, and the traces
// of a linear model.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modules/design/mixture_plot.h"
#include "records/mixture_layout.h"

namespace dumarel {
namespace {

namespace mf = modframework;
constexpr double kMissing = -32768.0;

// A quadratic model of three components on limits 0 to 1 and total 1.
MixtureFit quadraticModel()
{
    MixtureFit fit;
    fit.terms = BuildMixtureTerms(3);
    fit.fitted = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    fit.coefficients = {0, 11.8, 14.8, 8.3, 13.8, -6.7, 4.0, 99, 99, 99, 99};
    return fit;
}

const MixtureDesign kUnit{{0, 0, 0}, {1, 1, 1}, 1.0};

TEST(MixturePlot, SimplexPlotCoordinate)
{
    struct Case {
        double a, b;
        int which;
        double expected;
    };
    const Case cases[] = {{0, 0, 0, 1}, {0, 1, 0, 0}, {1, 0, 0, 0.5}, {1, 0, 1, 1},
                          {0.6, 0.6, 0, kMissing}, {0.6, 0.6, 1, kMissing}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SimplexPlotCoordinate(c.a, c.b, c.which), c.expected) << c.a << " " << c.b << " " << c.which;
}

TEST(MixturePlot, ModelAtBlendsAndOnTheGrid)
{
    const MixtureFit fit = quadraticModel();
    // Amounts on limits: component A alone at its vertex gives its coefficient.
    const MixtureDesign limited{{0.1, 0.2, 0.3}, {0.5, 0.6, 0.7}, 1.0};
    EXPECT_NEAR(EvaluateMixtureModel(fit, limited, std::vector<double>{0.5, 0.2, 0.3}, false), 11.8, 1e-12);
    EXPECT_NEAR(EvaluateMixtureModel(fit, kUnit, std::vector<double>{0.5, 0.5, 0}, true),
                0.5 * 11.8 + 0.5 * 14.8 + 0.25 * 13.8, 1e-12);

    const MixtureGrid grid = FillMixtureGrid(fit, kUnit, 0, 1, 2, 10, 10, {kMissing, kMissing, kMissing});
    ASSERT_EQ(grid.values.size(), 121u);
    double lowest = 1e300, highest = -1e300;
    for (int k = 0; k <= 10; ++k)
        for (int i = 0; i <= 10; ++i) {
            const double value = grid.values[static_cast<std::size_t>(k * 11 + i)];
            if (i + k > 10) {
                EXPECT_EQ(value, kMissing) << i << " " << k;
                continue;
            }
            const std::vector<double> blend{i / 10.0, k / 10.0, 1.0 - i / 10.0 - k / 10.0};
            EXPECT_NEAR(value, EvaluateMixtureModel(fit, kUnit, blend, true), 1e-12) << i << " " << k;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    EXPECT_EQ(grid.lowest, lowest);
    EXPECT_EQ(grid.highest, highest);
}

void setLevels(const std::vector<double>& levels)
{
    mf::ContourLevelTable& table = mf::contourLevels();
    table.count = static_cast<int>(levels.size());
    for (std::size_t l = 0; l < levels.size(); ++l)
        table.level[l] = levels[l];
}

TEST(MixturePlot, OneCellGivesItsSevenBandsInOrder)
{
    setLevels({0.5, 1.5, 2.5});
    const std::vector<double> grid{0, 1, 2, 3}; // A, B, C, D
    EXPECT_EQ(CountTriangleContourBands(grid, 3, 1, 1), 7);
    EXPECT_EQ(mf::contourLevels().firstInUse, 0);
    EXPECT_EQ(mf::contourLevels().lastInUse, 2);
    mf::PolygonElements out;
    BuildTriangleContourBands(grid, 3, 1, 1, mf::ContourAxes{}, out, false);
    ASSERT_EQ(out.polygons.size(), 7u);
    // Corners A (0, 0), B (1, 0), C (0, 1), D (1, 1); P(XY) where the level crosses XY.
    using Points = std::vector<std::pair<double, double>>;
    const Points expected[] = {
        {{1, 0}, {0.5, 0}, {0, 0.25}, {0, 1}},     // B, P(AB), P(AC), C at 0.5
        {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 0.75}},   // A, B, P(BC), P(AC) at 1.5
        {{0.5, 0.5}, {0, 1}, {0, 0.75}, {0.5, 0.5}}, // P(BC), C, P(AC)
        {{0, 1}, {1, 1}, {1, 0.25}, {0.5, 0.5}},   // C, D, P(BD), P(BC)
        {{0.5, 0.5}, {1, 0.25}, {1, 0}, {0.5, 0.5}}, // P(BC), P(BD), B
        {{0.5, 1}, {0, 1}, {1, 0}, {1, 0.75}},     // P(CD), C, B, P(BD) at 2.5
        {{0.5, 1}, {1, 1}, {1, 0.75}, {0.5, 1}},   // P(CD), D, P(BD)
    };
    const int codes[] = {1001, 1001, 1002, 1002, 1001, 1002, 1003};
    for (std::size_t p = 0; p < 7; ++p) {
        EXPECT_EQ(out.headers[p].style, codes[p]) << p;
        for (std::size_t v = 0; v < 4; ++v) {
            EXPECT_NEAR(out.polygons[p].values[2 * v], expected[p][v].first, 1e-12) << p << " " << v;
            EXPECT_NEAR(out.polygons[p].values[2 * v + 1], expected[p][v].second, 1e-12) << p << " " << v;
        }
    }
}

TEST(MixturePlot, BandCountMatchesTheBuildOnTheSimplex)
{
    // The model over the simplex, cells beyond the third side left out.
    const MixtureFit fit = quadraticModel();
    const MixtureGrid grid = FillMixtureGrid(fit, kUnit, 0, 1, 2, 20, 20, {kMissing, kMissing, kMissing});
    setLevels({9, 10, 11, 12, 13, 14, 15});
    const int count = CountTriangleContourBands(grid.values, 7, 20, 20);
    mf::PolygonElements out;
    BuildTriangleContourBands(grid.values, 7, 20, 20, mf::ContourAxes{.threeD = true}, out, true);
    EXPECT_GT(count, 0);
    EXPECT_EQ(out.polygons.size(), static_cast<std::size_t>(count));
    // Four values between the second and third level: two whole triangles of band 2.
    setLevels({0, 1, 2});
    EXPECT_EQ(CountTriangleContourBands({1.2, 1.4, 1.6, 1.8}, 3, 1, 1), 2);
    EXPECT_EQ(mf::contourLevels().lastInUse, 1);
    EXPECT_EQ(CountTriangleContourBands({-3, -2, -2, -1}, 3, 1, 1), 0);
}

TEST(MixturePlot, SolidSurfaceLeavesOutTheCellsBeyondTheThirdSide)
{
    mf::PolygonElements out;
    BuildMixtureSurfaceCells(quadraticModel(), kUnit, 0, 1, 2, 10, 10, {0, 0, 0}, 0.0, 20.0, out);
    ASSERT_EQ(out.polygons.size(), 55u);
    // The first cell: row 0 (b at its lower limit), the last column; its corner (10, 1) lies
    // beyond and takes the place of (9, 1).
    const auto& first = out.polygons[0].values;
    EXPECT_NEAR(first[0], SimplexPlotCoordinate(0.9, 0.0, 0), 1e-12);
    EXPECT_NEAR(first[6], first[9], 1e-12);
    EXPECT_NEAR(first[7], first[10], 1e-12);
    EXPECT_NEAR(first[2], EvaluateMixtureModel(quadraticModel(), kUnit, std::vector<double>{0.9, 0, 0.1}, true) / 20.0,
                1e-12);
}

TEST(MixturePlot, TracesOfALinearModelAreStraightAndCrossAtTheReference)
{
    MixtureFit fit;
    fit.terms = BuildMixtureTerms(3);
    fit.fitted = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    fit.coefficients = {0, 10, 20, 40, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<double> reference{1.0 / 3, 1.0 / 3, 1.0 / 3};
    const double centre = EvaluateMixtureModel(fit, kUnit, reference, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(MixtureTraceValue(fit, kUnit, reference, i, 1.0 / 3), centre, 1e-12);
        const double y0 = MixtureTraceValue(fit, kUnit, reference, i, 0.0);
        const double y1 = MixtureTraceValue(fit, kUnit, reference, i, 1.0);
        for (int step = 0; step <= 100; ++step)
            EXPECT_NEAR(MixtureTraceValue(fit, kUnit, reference, i, step / 100.0), y0 + (y1 - y0) * step / 100.0, 1e-12);
    }
    // No direction when the other components' reference is 0.
    EXPECT_EQ(MixtureTraceValue(fit, kUnit, std::vector<double>{1, 0, 0}, 0, 0.5), kMissing);
}

} // namespace
} // namespace dumarel
