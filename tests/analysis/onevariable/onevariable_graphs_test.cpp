// The graph panes of One-Variable Analysis built through the framework's graph dispatcher and
// drawn by the graphics engine: what each graph holds, and where the drawing puts the
// histogram's bars and the box plot's quartiles, whiskers and outside points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/framework/program_messages.h"
#include "analysis/onevariable/one_column_scatter.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "datasheet/data_sheet.h"
#include "tests/analysis/onevariable_window.h"
#include "tests/support/graph_series.h"

namespace orvan::test {
namespace {

constexpr double kMissing = records::kMissing;

// Nine values, one missing row, and 30 far beyond the others: quartiles 4 and 7 (x(3) and x(7)
// of nine), median 6, inner fences -0.5 and 11.5, outer fences -5 and 16.
const std::vector<double> kSample = {3, 7, 7, 2, 9, 4, kMissing, 5, 30, 6};
constexpr double kQ1 = 4, kMedian = 6, kQ3 = 7;
constexpr double kMean = 73.0 / 9;

std::vector<std::string> textsOfKind(const records::PaneGraphRecord& r, int kind)
{
    std::vector<std::string> found;
    std::size_t position = 0;
    for (int h = 0; h < r.elementHeaderCount; ++h) {
        const auto& element = (*r.elementHeaders)[static_cast<std::size_t>(h)];
        for (int i = 0; i < element.lineCount; ++i, ++position)
            if (element.kind == kind)
                found.emplace_back((*r.elementTexts)[position].data(),
                                   static_cast<std::size_t>((*r.elementCoordinates)[position].length));
    }
    return found;
}

// Point i of the graph as the engine keeps it, in plot units.
std::pair<double, double> pointOf(const records::GraphRecord& g, int i)
{
    const auto row = static_cast<std::size_t>(i * g.rowWidth);
    return {g.matrix.at(row), g.matrix.at(row + 1)};
}

std::vector<platform::Primitive> ofKind(const std::vector<platform::Primitive>& drawn, platform::PrimitiveKind kind)
{
    std::vector<platform::Primitive> found;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(found),
                 [&](const platform::Primitive& p) { return p.kind == kind; });
    return found;
}

class OneVariableGraphs : public OneVariableWindow {};

TEST_F(OneVariableGraphs, EveryGraphItemBuildsThroughTheGraphDispatcher)
{
    struct Case {
        int item;
        std::string title;
        std::uint32_t tools;
        std::vector<Series> series;
        std::size_t bars;
        std::size_t shapes;
    };
    const Case cases[] = {
        {8, "Scatterplot", 0x49937, {{9, 0, 1}}, 0, 0},
        // Outline, points beyond an inner fence, beyond an outer fence, the mean.
        {9, "Box-and-Whisker Plot", 0x20B910, {{23, 1, 0}, {1, 0, 1}, {1, 0, 20}, {1, 0, 20}}, 0, 7},
        // Sturges' rule for nine values: five classes.
        {10, "Frequency Histogram", 0xBB00, {}, 5, 0},
        {11, "Quantile Plot", 0xB935, {{9, 0, 1}}, 0, 0},
        {12, "Normal Probability Plot", 0xB915, {{9, 0, 1}, {2, 1, 0}}, 0, 0},
        {13, "Density Trace", 0xBB00, {{30, 1, 0}}, 0, 0},
        {14, "Symmetry Plot", 0xB860, {{4, 0, 1}, {2, 1, 0}}, 0, 0},
    };
    addColumn("x", kSample);
    ASSERT_EQ(open(kOneVarCode, "x"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const records::PaneGraphRecord& pane = graph(c.item);
        EXPECT_NE(pane.graphNumber, 0);
        EXPECT_EQ(record().graphNumbers[static_cast<std::size_t>(c.item - 8)], pane.graphNumber);
        EXPECT_EQ(textsOfKind(pane, 1), std::vector<std::string>{c.title});
        EXPECT_EQ(window->paneFeatureMask(c.item), c.tools);
        const records::GraphRecord& drawn = engineGraph(c.item);
        EXPECT_EQ(seriesOf(drawn), c.series);
        EXPECT_EQ(drawn.rectangles.size(), c.bars);
        EXPECT_EQ(drawn.facets.size(), c.shapes);
        EXPECT_EQ(record().itemDirty[static_cast<std::size_t>(c.item - 1)], 0);
    }
    EXPECT_EQ(record().paneResults[kResultBoxOutside], 0);
    EXPECT_EQ(record().paneResults[kResultBoxFarOutside], 1);
    EXPECT_EQ(record().columnTable[0].count, 5);

    // A data error leaves a graph item unbuilt.
    record().errorMessageId = 1042;
    const int before = record().graphNumbers[1];
    graph(9);
    EXPECT_EQ(record().graphNumbers[1], before);
}

TEST_F(OneVariableGraphs, HistogramBarsStandAsHighAsTheFrequencyTableCounts)
{
    const std::vector<double> values = {12, 15, 15, 17, 21, 22, 22, 22, 23, 25, 26, 28, 31, 33, 40, 41};
    addColumn("x", values);
    ASSERT_EQ(open(kOneVarCode, "x"), 1);
    // The frequency table's classes, as printed: limits and counts.
    struct Class {
        double lower, upper;
        int count;
    };
    std::vector<Class> classes;
    const std::string table = text(4);
    for (std::size_t start = 0, end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = table.substr(start, end - start);
        if (line.size() == 80 && std::isdigit(static_cast<unsigned char>(line[3])))
            classes.push_back(
                {std::stod(line.substr(4, 10)), std::stod(line.substr(14, 10)), std::stoi(line.substr(34, 9))});
    }
    ASSERT_EQ(static_cast<int>(classes.size()), record().columnTable[0].count);

    const records::PaneGraphRecord& pane = graph(10);
    auto bars = ofKind(draw(10), platform::PrimitiveKind::Rectangle);
    // The bars lie inside the plot; the window's and the plot's backgrounds do not. A class
    // without values has a bar of no height, drawn as a line.
    const platform::Point origin = plotPoint(0, 0), corner = plotPoint(1, 1);
    std::erase_if(bars, [&](const platform::Primitive& p) {
        return p.bounds.left < origin.x || p.bounds.right > corner.x || p.bounds.top < corner.y;
    });
    std::sort(bars.begin(), bars.end(), [](auto& a, auto& b) { return a.bounds.left < b.bounds.left; });
    std::vector<Class> filled;
    std::copy_if(classes.begin(), classes.end(), std::back_inserter(filled),
                 [](const Class& c) { return c.count > 0; });
    ASSERT_EQ(bars.size(), filled.size());
    for (std::size_t j = 0; j < filled.size(); ++j) {
        SCOPED_TRACE(j);
        const Class& c = filled[j];
        const platform::Point low = plotPoint(along(pane, 1, c.lower), along(pane, 2, 0));
        const platform::Point high = plotPoint(along(pane, 1, c.upper), along(pane, 2, c.count));
        EXPECT_NEAR(bars[j].bounds.left, low.x, 1);
        EXPECT_NEAR(bars[j].bounds.right, high.x, 1);
        EXPECT_NEAR(bars[j].bounds.bottom, low.y, 1);
        EXPECT_NEAR(bars[j].bounds.top, high.y, 1);
    }
    // Each count in the table is the number of values in its class.
    for (const Class& c : classes)
        EXPECT_EQ(c.count,
                  std::count_if(values.begin(), values.end(), [&](double v) { return v > c.lower && v <= c.upper; }))
            << c.lower;
}

TEST_F(OneVariableGraphs, BoxPlotDrawsQuartilesWhiskersAndOutsidePointsWhereTheStatisticsPutThem)
{
    addColumn("x", kSample);
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        ASSERT_EQ(open(kOneVarCode, "x"), 1);
        record().optionBlock1[kWordBoxDirection] = horizontal ? 1 : 0;
        const records::PaneGraphRecord& pane = graph(9);
        const int dataAxis = horizontal ? 1 : 2;
        const int crossAxis = horizontal ? 2 : 1;
        const auto at = [&](double value, double offset) {
            const double a = along(pane, dataAxis, value), c = along(pane, crossAxis, offset);
            return horizontal ? plotPoint(a, c) : plotPoint(c, a);
        };
        const auto drawn = draw(9);
        const auto lines = ofKind(drawn, platform::PrimitiveKind::Polyline);
        const auto outline = std::find_if(lines.begin(), lines.end(), [](auto& p) { return p.points.size() == 23; });
        ASSERT_NE(outline, lines.end());
        const auto& p = outline->points;
        // Whiskers from the lowest value to the highest within the inner fences; the box from
        // the lower to the upper quartile, 0.8 either side of the axis; the median across it.
        const std::pair<std::size_t, platform::Point> corners[] = {
            {0, at(2, -0.2)},       {2, at(2, 0)},      {3, at(kQ1, 0)}, {4, at(kQ1, 0.8)},   {6, at(kMedian, 0.5)},
            {7, at(kMedian, -0.5)}, {10, at(kQ3, 0.8)}, {12, at(9, 0)},  {21, at(kQ1, -0.8)},
        };
        for (const auto& [index, expected] : corners) {
            EXPECT_NEAR(p[index].x, expected.x, 1) << index;
            EXPECT_NEAR(p[index].y, expected.y, 1) << index;
        }
        // 30 lies beyond the outer fence: a marker of the outside points and one of the far
        // ones at it; the mean has its marker too.
        const platform::Point far = at(30, 0), mean = at(kMean, 0);
        // Markers: small squares and strokes centred on the point.
        const auto marksAt = [&](platform::Point c) {
            return std::count_if(drawn.begin(), drawn.end(), [&](const platform::Primitive& q) {
                platform::Point a{q.bounds.left, q.bounds.top}, b{q.bounds.right, q.bounds.bottom};
                if (q.kind == platform::PrimitiveKind::Polyline && q.points.size() == 2) {
                    a = q.points[0];
                    b = q.points[1];
                } else if (q.kind != platform::PrimitiveKind::Rectangle) {
                    return false;
                }
                return std::abs(a.x - b.x) <= 12 && std::abs(a.y - b.y) <= 12 && std::abs((a.x + b.x) / 2 - c.x) <= 1 &&
                       std::abs((a.y + b.y) / 2 - c.y) <= 1;
            });
        };
        EXPECT_EQ(marksAt(far), 3); // the outside square and the far cross of two strokes
        EXPECT_EQ(marksAt(mean), 2);
        EXPECT_EQ(window->paneFeatureMask(9), horizontal ? kHorizontalBoxPlotTools : kVerticalBoxPlotTools);
        closeAnalysisRecord(0);
    }
}

TEST_F(OneVariableGraphs, GraphsOfSmallSamplesFollowTheirConstructions)
{
    // 1, 2, 3, 4, 100 with outside points flagged: the upper whisker ends at 4 and 100 is far
    // outside; without the flag the whiskers reach both extremes.
    const std::vector<double> five = {1, 2, 3, 4, 100};
    StatisticResults statistics{};
    statistics[kStatCount] = 5;
    statistics[kStatLowerQuartile] = 2;
    statistics[kStatMedian] = 3;
    statistics[kStatUpperQuartile] = 4;
    const BoxWhisker flagged = ComputeBoxWhisker(five, statistics, true, false);
    EXPECT_EQ(flagged.high, 4);
    EXPECT_EQ(flagged.low, 1);
    EXPECT_EQ(flagged.outside, 0);
    EXPECT_EQ(flagged.farOutside, 1);
    const BoxWhisker plain = ComputeBoxWhisker(five, statistics, false, false);
    EXPECT_EQ(plain.high, 100);
    EXPECT_EQ(plain.farOutside, 0);

    // A boxcar window 10 % of the axis wide: a step function, zero where no value lies within
    // half a window.
    const std::vector<double> trace = DensityTrace(std::vector<double>{0.0, 10.0}, 2, 0.0, 1.0, 11, 1.0, false);
    const std::vector<double> expected = {0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(CosineKernel(0.5), 0.0);
    EXPECT_EQ(CosineKernel(0.0), 2.0);

    // Plotting positions of 4, 1, 3, 2 (rows in ascending order 1, 3, 2, 0): the quantile
    // plot's fractions, the normal plot's scores at Blom's positions (R: qnorm(((1:4) - 3/8) /
    // 4.25)); the symmetry plot's pairs of 1, 2, 3, 4, 10 about the median 3, 3 left out.
    const std::vector<double> four = {4, 1, 3, 2};
    const std::vector<int> order = {1, 3, 2, 0};
    const PlottingPositions quantiles = QuantilePlotPositions(four, order);
    EXPECT_EQ(quantiles.values, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(quantiles.positions, (std::vector<double>{0.125, 0.375, 0.625, 0.875}));
    const PlottingPositions scores = NormalPlotScores(four, order);
    const std::vector<double> blom = {-1.049131397963971, -0.299306910465667, 0.299306910465667, 1.049131397963971};
    ASSERT_EQ(scores.positions.size(), blom.size());
    for (std::size_t i = 0; i < blom.size(); ++i)
        EXPECT_NEAR(scores.positions[i], blom[i], 1e-5);
    const SymmetryPairs pairs = SymmetryPlotPairs(std::vector<double>{1, 2, 3, 4, 10}, 3);
    EXPECT_EQ(pairs.below, (std::vector<double>{2, 1}));
    EXPECT_EQ(pairs.above, (std::vector<double>{7, 1}));

    // Quartiles that coincide: the quartile line of the normal plot stands upright at the
    // median across the whole probability axis.
    addColumn("x", {1, 5, 5, 5, 5, 5, 9});
    ASSERT_EQ(open(kOneVarCode, "x"), 1);
    const records::PaneGraphRecord& normal = graph(12);
    const records::GraphRecord& line = engineGraph(12);
    ASSERT_EQ(line.pointSeries.size(), 2u);
    const auto [x1, y1] = pointOf(line, 7);
    const auto [x2, y2] = pointOf(line, 8);
    EXPECT_EQ(x1, x2);
    EXPECT_NEAR(x1, along(normal, 1, 5), 1e-12);
    EXPECT_NEAR(y1, 0.0, 1e-12);
    EXPECT_NEAR(y2, 1.0, 1e-12); // the whole probability axis
    // From the 0.1 to the 99.9 percent point, by the program's own inverse normal (within 1e-5).
    EXPECT_NEAR(normal.axisScales[1].offset, -3.090232306, 1e-5);

    // Seven values: three pairs about the median, the middle one left out.
    graph(14);
    EXPECT_EQ(engineGraph(14).pointSeries[0].count, 3);

    // The cumulative relative polygon ends at 100 percent one class beyond the upper limit.
    record().optionBlock1[kWordHistogramForm] = 1;
    record().optionBlock1[kWordHistogramCumulative] = 1;
    record().optionBlock1[kWordHistogramRelative] = 1;
    record().optionBlock1[kWordClassCount] = 4;
    record().setOptionValue(kValueLowerLimit, 0);
    record().setOptionValue(kValueUpperLimit, 10);
    const records::PaneGraphRecord& polygon = graph(10);
    const records::GraphRecord& drawn = engineGraph(10);
    ASSERT_EQ(drawn.pointSeries.size(), 1u);
    ASSERT_EQ(drawn.pointSeries[0].count, 6);
    EXPECT_NEAR(pointOf(drawn, 5).first, along(polygon, 1, 12.5), 1e-12);
    EXPECT_NEAR(pointOf(drawn, 5).second, along(polygon, 2, 100), 1e-12);
    EXPECT_NEAR(pointOf(drawn, 4).second, along(polygon, 2, 100), 1e-12);
}

// The density trace sums its kernel over the values of each window at once; it is the sum of
// the kernel over every value, values at the window's very edge included (boxcar) or weighing
// nothing (cosine).
TEST(DensityTrace, IsTheKernelSumOverEveryValue)
{
    std::vector<double> values = {0.0, 0.5, 1.0, 1.0, 2.5, 3.0};
    unsigned state = 7;
    for (int i = 0; i < 500; ++i) {
        state = state * 1103515245u + 12345u;
        values.push_back(1000.0 + std::round(((state >> 8) & 0xFFFF) / 65.536) / 100.0);
    }
    std::sort(values.begin(), values.end());
    const int m = static_cast<int>(values.size());
    const struct {
        double x0, step, h;
    } grids[] = {{0.0, 0.25, 1.0}, {-1.0, 0.1, 0.6}, {995.0, 0.125, 2.0}, {990.0, 0.5, 7.5}};
    for (const auto& grid : grids)
        for (const bool cosine : {false, true}) {
            SCOPED_TRACE(testing::Message() << "x0 " << grid.x0 << (cosine ? " cosine" : " boxcar"));
            const std::vector<double> trace = DensityTrace(values, m, grid.x0, grid.step, 200, grid.h, cosine);
            ASSERT_EQ(trace.size(), 200u);
            for (std::size_t i = 0; i < trace.size(); ++i) {
                const double x = grid.x0 + static_cast<double>(i) * grid.step;
                double sum = 0.0;
                for (const double v : values)
                    sum += cosine ? CosineKernel((x - v) / grid.h) : BoxcarKernel((x - v) / grid.h);
                if (cosine)
                    EXPECT_NEAR(trace[i], sum / (m * grid.h), 1e-12) << i;
                else
                    EXPECT_EQ(trace[i], sum / (m * grid.h)) << i;
            }
        }
}

} // namespace
} // namespace orvan::test

namespace orvan::test {
namespace {

TEST_F(OneVariableGraphs, RowPlotFollowsTheRowsItsOptionsAndTheSmoother)
{
    // A gap inside and empty rows at the end: the row axis ends at row 5.
    addColumn("x", {3, kMissing, 5, 8, 4, kMissing, kMissing});
    ASSERT_EQ(open(kOneColScatterCode, "x"), 1);
    EXPECT_EQ(record().errorMessageId, 0);
    const records::PaneGraphRecord& pane = graph(kRowPlotItem);
    EXPECT_EQ(textsOfKind(pane, 1), std::vector<std::string>{"Row Plot"});
    EXPECT_EQ(window->paneFeatureMask(kRowPlotItem), 0x80BB37u);
    const records::GraphRecord& drawn = engineGraph(kRowPlotItem);
    EXPECT_EQ(seriesOf(drawn), (std::vector<Series>{{4, 1, 1}}));
    // The points stand at their row numbers, in row order.
    const double rows[] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(pointOf(drawn, i).first, along(pane, 1, rows[i]), 1e-12) << i;
    EXPECT_NEAR(along(pane, 1, 5.0), 1.0, 1e-12);

    // Markers off; then a smoother: a second series follows the row plot.
    record().optionBlock1[kWordRowPlotMarkers] = 0;
    graph(kRowPlotItem);
    EXPECT_EQ(seriesOf(engineGraph(kRowPlotItem)), (std::vector<Series>{{4, 1, 0}}));
    records::PaneGraphRecord& smoothed = graph(kRowPlotItem);
    smoothed.smoothingMethod = 1;
    smoothed.smoothingSpan = 50;
    graph(kRowPlotItem);
    EXPECT_EQ(engineGraph(kRowPlotItem).pointSeries.size(), 2u);
    closeAnalysisRecord(0);

    // One value, then all values equal: the message instead of the graphs.
    for (const auto& [values, message] :
         {std::pair{std::vector<double>{kMissing, 7}, 1007}, std::pair{std::vector<double>{2, 2, 2}, 1042}}) {
        gridell::dataSheet().newUntitledSheet();
        addColumn("y", values);
        ASSERT_EQ(open(kOneColScatterCode, "y"), 1);
        EXPECT_EQ(record().errorMessageId, message);
        EXPECT_EQ(text(1), LoadResString(message));
        closeAnalysisRecord(0);
    }
}

} // namespace
} // namespace orvan::test
