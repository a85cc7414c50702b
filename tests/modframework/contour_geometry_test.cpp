// Contour levels, line segments and painted bands of a sampled grid.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "modules/framework/contour_geometry.h"

namespace modframework {
namespace {

std::vector<double> levelsOf(int count)
{
    const ContourLevelTable& t = contourLevels();
    return {t.level.begin(), t.level.begin() + count};
}

TEST(ContourLevels, AutomaticAndGivenLevels)
{
    // Automatic over a range that rounds to 0..100: eleven steps of ten and one beyond, stored.
    ContourRange automatic;
    const int n = ComputeContourLevels(3.5, 97.0, 11, automatic);
    ASSERT_EQ(n, 12);
    EXPECT_EQ(levelsOf(n), (std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}));
    EXPECT_DOUBLE_EQ(automatic.from, 0.0);
    EXPECT_DOUBLE_EQ(automatic.to, 110.0);
    EXPECT_DOUBLE_EQ(automatic.by, 10.0);
    EXPECT_EQ(contourLevels().firstInUse, 1);
    EXPECT_EQ(contourLevels().lastInUse, 9);
    // Values from 0 to 1 give twelve automatic levels as well.
    ContourRange unit;
    EXPECT_EQ(ComputeContourLevels(0.0, 1.0, 11, unit), 12);

    struct Case {
        ContourRange given;
        std::vector<double> levels;
        double storedTo;
    };
    const Case cases[] = {
        // A step that does not divide the range moves To up to the next whole step.
        {{0, 10, 3}, {0, 3, 6, 9, 12}, 12},
        // A step that divides it up to rounding keeps To.
        {{0, 1.1, 0.1}, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1}, 1.1},
        {{0, 2.1, 0.3}, {0, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1}, 2.1}, // 2.1 / 0.3 is 7.000000000000001
        {{1, 1.3, 0.1}, {1, 1.1, 1.2, 1.3}, 1.3},
    };
    for (const Case& c : cases) {
        ContourRange range = c.given;
        const int count = ComputeContourLevels(0, 1, 11, range);
        ASSERT_EQ(count, static_cast<int>(c.levels.size()));
        for (int k = 0; k < count; ++k)
            EXPECT_NEAR(contourLevels().level[static_cast<std::size_t>(k)], c.levels[static_cast<std::size_t>(k)],
                        1e-12);
        EXPECT_NEAR(range.to, c.storedTo, 1e-12);
    }

    // 1001 levels are capped at 51, spread evenly from From to To.
    ContourRange many{0, 1000, 1};
    ASSERT_EQ(ComputeContourLevels(0, 1000, 11, many), 51);
    EXPECT_DOUBLE_EQ(contourLevels().level[1], 20.0);
    EXPECT_DOUBLE_EQ(contourLevels().level[50], 1000.0);
    EXPECT_DOUBLE_EQ(many.by, 20.0);

    // From equal to To: the one level at From.
    ContourRange one{5, 5, 1};
    ASSERT_EQ(ComputeContourLevels(0, 10, 11, one), 1);
    EXPECT_EQ(contourLevels().level[0], 5.0);
    EXPECT_EQ(one.to, 5.0);

    // No level within the values: nothing in use.
    ContourRange above{500, 600, 50};
    ComputeContourLevels(0, 10, 11, above);
    EXPECT_EQ(contourLevels().firstInUse, 0);
    EXPECT_EQ(contourLevels().lastInUse, 0);
}

TEST(ContourSegments, EdgeCrossingsSaddlesAndMissingCorners)
{
    ContourRange range{1, 2, 1}; // levels 1 and 2
    ComputeContourLevels(0, 2, 11, range);
    const ContourAxes axes{0, 10, 0, 20, 0, 1, false};

    // A corner equal to the level lies above it: corners 0, 1, 1, 1 cross AB and AC only.
    const std::vector<double> corner = {0, 1, 1, 1};
    EXPECT_EQ(CountContourCrossings(corner, 1, 1, 1), 1);
    LineElements one;
    BuildContourSegments(corner, 1, 1, 1, axes, one);
    ASSERT_EQ(one.elements.size(), 1u);
    EXPECT_EQ(one.elements[0].count, 2);
    EXPECT_EQ(one.elements[0].lineStyle, 1);
    EXPECT_EQ(one.points, (std::vector<double>{10, 0, -1, 0, 20, -1}));

    // A saddle (a and d above, b and c below) crosses all four edges: six segments.
    const std::vector<double> saddle = {1.5, 0.5, 0.5, 1.5};
    EXPECT_EQ(CountContourCrossings(saddle, 1, 1, 1), 6);
    LineElements six;
    BuildContourSegments(saddle, 1, 1, 1, axes, six);
    EXPECT_EQ(six.elements.size(), 6u);
    EXPECT_EQ(six.points.size(), 6u * 2 * 3);

    // In 3-D the points lie on the floor of the box.
    LineElements floor;
    BuildContourSegments(corner, 1, 1, 1, {0, 10, 0, 20, -5, 10, true}, floor);
    EXPECT_EQ(floor.points, (std::vector<double>{10, 0, -5, -1, 0, 20, -5, -1}));

    // A missing corner leaves its cells out; the others are traced.
    const std::vector<double> holed = {0, 1.5, 3, 0, 1.5, -32768.0};
    EXPECT_EQ(CountContourCrossings(holed, 2, 2, 1), 1);
    LineElements traced;
    BuildContourSegments(holed, 2, 2, 1, axes, traced);
    ASSERT_EQ(traced.elements.size(), 1u);
    const std::vector<double> expected = {10.0 / 3, 0, -1, 10.0 / 3, 20, -1};
    ASSERT_EQ(traced.points.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(traced.points[k], expected[k], 1e-12) << k;
}

TEST(ContourRegions, CountsMatchTheBandsPainted)
{
    ContourRange range{0, 3, 1}; // levels 0, 1, 2, 3
    ComputeContourLevels(0, 3, 11, range);
    const ContourAxes flat{0, 1, 0, 1, 0, 1, false};

    // A cell wholly between levels 1 and 2 is painted whole with band 2.
    const std::vector<double> inside = {1.2, 1.4, 1.6, 1.8};
    PolygonElements whole;
    BuildContourRegions(inside, 4, 1, 1, flat, whole, false);
    ASSERT_EQ(whole.headers.size(), 1u);
    EXPECT_EQ(whole.headers[0].style, 1002);
    EXPECT_EQ(CountContourRegions(inside, 4, 1, 1), 1);
    EXPECT_EQ(contourLevels().firstInUse, 0);
    EXPECT_EQ(contourLevels().lastInUse, 1);
    // In two dimensions a polygon is four (x, y) pairs: a, b, d, c.
    EXPECT_EQ(std::vector<double>(whole.polygons[0].values.begin(), whole.polygons[0].values.begin() + 8),
              (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));

    // A cell below the first level is not painted.
    const std::vector<double> below = {-3, -2, -2, -1};
    EXPECT_EQ(CountContourRegions(below, 4, 1, 1), 0);

    // A sloped grid: the count sizes exactly what is built, and on the surface each vertex
    // carries its height.
    std::vector<double> slope;
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i)
            slope.push_back(0.7 * i + 0.3 * j);
    const int counted = CountContourRegions(slope, 4, 4, 4);
    PolygonElements bands;
    BuildContourRegions(slope, 4, 4, 4, {0, 1, 0, 1, 0, 4, true}, bands, true);
    EXPECT_EQ(counted, static_cast<int>(bands.headers.size()));
    EXPECT_GT(counted, 16);
    for (const auto& polygon : bands.polygons)
        for (int v = 0; v < 4; ++v) {
            const double z = polygon.values[static_cast<std::size_t>(3 * v + 2)];
            EXPECT_GE(z, 0.0);
            EXPECT_LE(z, (0.7 * 4 + 0.3 * 4) / 4 + 1e-12);
        }
}

TEST(ContourSegments, TheBandCountMatchesTheBandsOnRandomGridsWithMissingCorners)
{
    std::mt19937 draw(20261215);
    std::uniform_real_distribution<double> value(0.0, 10.0);
    std::uniform_int_distribution<int> missing(0, 9);
    for (int trial = 0; trial < 50; ++trial) {
        const int nx = 3 + trial % 7, ny = 2 + trial % 5;
        std::vector<double> grid;
        for (int k = 0; k < (nx + 1) * (ny + 1); ++k)
            grid.push_back(missing(draw) == 0 ? kContourMissing : value(draw));
        ContourRange range{1.0, 9.0, 1.0 + trial % 3};
        const int levels = ComputeContourLevels(0, 10, 11, range);
        const int counted = CountContourRegions(grid, levels, nx, ny);
        PolygonElements bands;
        BuildContourRegions(grid, levels, nx, ny, {0, 1, 0, 1, 0, 1, false}, bands, false);
        EXPECT_EQ(counted, static_cast<int>(bands.headers.size())) << trial;
    }
}

TEST(ContourSegments, CirclesOfASquareSumLieOnTheCircles)
{
    // x^2 + y^2 on 21 points each way over [-1, 1]: the segment ends of levels 0.5 and 1 lie on
    // the circles up to the error of linear interpolation along a cell edge, h^2 / 4 with h = 0.1.
    constexpr int n = 20;
    std::vector<double> grid;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double x = -1.0 + 2.0 * i / n;
            const double y = -1.0 + 2.0 * j / n;
            grid.push_back(x * x + y * y);
        }
    ContourRange range{0.5, 1.0, 0.5};
    ASSERT_EQ(ComputeContourLevels(0, 2, 11, range), 2);
    const ContourAxes axes{-1, 2, -1, 2, 0, 1, false};
    LineElements lines;
    BuildContourSegments(grid, 2, n, n, axes, lines);
    ASSERT_EQ(static_cast<int>(lines.elements.size()), CountContourCrossings(grid, 2, n, n));
    std::size_t at = 0;
    int perLevel[2] = {0, 0};
    for (const auto& element : lines.elements) {
        const double level = element.lineStyle == 1 ? 0.5 : 1.0;
        ++perLevel[element.lineStyle - 1];
        for (int p = 0; p < element.count; ++p, at += 3) {
            const double x = lines.points[at];
            const double y = lines.points[at + 1];
            EXPECT_NEAR(x * x + y * y, level, 0.0025 + 1e-12) << x << " " << y;
        }
    }
    EXPECT_GT(perLevel[0], 20);
    EXPECT_GT(perLevel[1], perLevel[0]);
}

TEST(ContourGeometry, CountsMatchTheBuildersOnRandomGridsWithMissingCorners)
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    std::uniform_int_distribution<int> size(1, 12);
    for (int trial = 0; trial < 200; ++trial) {
        const int nx = size(random);
        const int ny = size(random);
        std::vector<double> grid;
        for (int k = 0; k < (nx + 1) * (ny + 1); ++k) {
            double v = value(random);
            if (v > 2.6)
                v = kContourMissing; // a hole now and then
            else if (v < -2.6)
                v = std::round(v); // values that lie on a level
            grid.push_back(v);
        }
        ContourRange range{-2.0, 2.0, 1.0};
        const int levels = ComputeContourLevels(-3, 3, 11, range);
        const ContourAxes axes{0, 1, 0, 1, 0, 1, trial % 2 == 0};
        LineElements lines;
        BuildContourSegments(grid, levels, nx, ny, axes, lines);
        EXPECT_EQ(static_cast<int>(lines.elements.size()), CountContourCrossings(grid, levels, nx, ny)) << trial;
        EXPECT_EQ(lines.points.size(), lines.elements.size() * 2 * (axes.threeD ? 4 : 3)) << trial;
        const int counted = CountContourRegions(grid, levels, nx, ny);
        PolygonElements polygons;
        BuildContourRegions(grid, levels, nx, ny, axes, polygons, trial % 3 == 0);
        EXPECT_EQ(static_cast<int>(polygons.polygons.size()), counted) << trial;
        EXPECT_EQ(polygons.headers.size(), polygons.polygons.size()) << trial;
    }
}

} // namespace
} // namespace modframework
