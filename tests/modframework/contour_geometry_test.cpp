// Contour levels, line segments and painted bands of a sampled grid.

#include <gtest/gtest.h>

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
    EXPECT_EQ(CountContourSegments(inside, 4, 1, 1), 1);
    EXPECT_EQ(contourLevels().firstInUse, 0);
    EXPECT_EQ(contourLevels().lastInUse, 1);
    // In two dimensions a polygon is four (x, y) pairs: a, b, d, c.
    EXPECT_EQ(std::vector<double>(whole.polygons[0].values.begin(), whole.polygons[0].values.begin() + 8),
              (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));

    // A cell below the first level is not painted.
    const std::vector<double> below = {-3, -2, -2, -1};
    EXPECT_EQ(CountContourSegments(below, 4, 1, 1), 0);

    // A sloped grid: the count sizes exactly what is built, and on the surface each vertex
    // carries its height.
    std::vector<double> slope;
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i)
            slope.push_back(0.7 * i + 0.3 * j);
    const int counted = CountContourSegments(slope, 4, 4, 4);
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

} // namespace
} // namespace modframework
