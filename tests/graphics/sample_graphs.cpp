/*
 * Builds ready-made GraphInput values, one for each kind of chart the tests draw, and hands them
 * out by name through sampleGraphs. A builder fills the header and any scales, then adds series,
 * data and texts, partly by hand and partly through shared helpers. The data sit in flat lists,
 * while a series entry holds only how many items it covers, so counts and data must be kept in
 * step and in the same order. The helpers append to the graph passed in, and a row width of 4 has
 * to be set before points are added.
 */
#include "tests/graphics/sample_graphs.h"

#include <cmath>

#include "records/missing_value.h"

namespace orvan::test {
namespace {

using records::kMissing;

records::AxisDescriptor axis(int kind, int intervals, int minor = 0, int thinning = 0)
{
    return {kind, 1, intervals, minor, thinning};
}

// Tick labels under the x axis and left of the y axis at the major positions.
void addTickLabels(GraphInput& g, const std::vector<std::string>& xs, const std::vector<std::string>& ys)
{
    // Labels are spread evenly from 0 to 1: five of them land at 0, 0.25, 0.5, 0.75 and 1. A list
    // with a single label would divide zero by zero, so pass at least two.
    std::vector<PlacedText> x;
    for (std::size_t i = 0; i < xs.size(); ++i)
        x.push_back({static_cast<double>(i) / static_cast<double>(xs.size() - 1), -0.06, 0.0, xs[i]});
    std::vector<PlacedText> y;
    for (std::size_t i = 0; i < ys.size(); ++i)
        y.push_back({-0.06, static_cast<double>(i) / static_cast<double>(ys.size() - 1), 0.0, ys[i]});
    addTexts(g, 6, x);
    addTexts(g, 7, y);
}

void addTitles(GraphInput& g, const std::string& title)
{
    addTexts(g, 1, {{0.5, 1.12, 0.0, title}});
    addTexts(g, 3, {{0.5, -0.2, 0.0, "X value"}});
    addTexts(g, 4, {{-0.22, 0.5, 0.0, "Y value"}});
}

// Fills the values from the front and leaves the rest as FacetEntry sets them up. The length is
// not checked, so the list must fit into values.
records::FacetEntry facet2(std::initializer_list<double> corners)
{
    records::FacetEntry f;
    std::size_t i = 0;
    for (const double v : corners)
        f.values[i++] = v;
    return f;
}

GraphInput barGraph()
{
    GraphInput g;
    g.header.axes[0] = axis(1, 4);
    g.header.axes[1] = axis(2, 5);
    g.rectangles = {{0.05, 0.0, 0.2, 0.4}, {0.3, 0.0, 0.45, 0.9}, {0.55, 0.0, 0.7, 0.6}, {0.8, 0.0, 0.95, 0.2}};
    g.barSeries = {{4, 3}};
    // The empty fifth label takes position 1, which puts A to D at 0, 0.25, 0.5 and 0.75, the
    // start of each quarter.
    addTickLabels(g, {"A", "B", "C", "D", ""}, {"0", "2", "4", "6", "8", "10"});
    addTitles(g, "Bar chart");
    return g;
}

GraphInput pieGraph()
{
    GraphInput g;
    // The first two numbers run on from slice to slice and cover 0 to 1. The labels below follow
    // from them: 0.25 - 0 is 25% and 0.6 - 0.25 is 35%.
    g.rectangles = {{0.0, 0.25, 80, 0}, {0.25, 0.6, 80, 0}, {0.6, 0.9, 80, 8}, {0.9, 1.0, 80, 0}};
    g.barSeries = {{1, -1}, {1, -2}, {1, -3}, {1, -4}};
    addTexts(g, 19, {{0.8, 0.8, 0.0, "25%"}, {0.6, 0.15, 0.0, "35%"}});
    addTexts(g, 1, {{0.5, 1.12, 0.0, "Pie chart"}});
    return g;
}

GraphInput bubbleGraph()
{
    GraphInput g;
    g.header.axes[0] = axis(1, 5);
    g.header.axes[1] = axis(2, 5);
    g.setScale(0, 0.0, 10.0);
    g.setScale(1, 0.0, 10.0);
    // The last entry lacks its first value but still counts towards the four in the series.
    g.facets = {facet2({2, 3, 10}), facet2({5, 7, 20}), facet2({8, 4, 6}), facet2({kMissing, 4, 6})};
    g.facetSeries = {{4, -1002}};
    addTitles(g, "Bubbles");
    return g;
}

GraphInput regionGraph()
{
    GraphInput g;
    g.header.axes[0] = axis(1, 5);
    g.header.axes[1] = axis(2, 5);
    // Four x, y pairs go round each square; the two squares touch at (0.5, 0.5).
    g.facets = {facet2({0.1, 0.1, 0.5, 0.1, 0.5, 0.5, 0.1, 0.5}), facet2({0.5, 0.5, 0.9, 0.5, 0.9, 0.9, 0.5, 0.9})};
    g.facetSeries = {{1, 1}, {1, 1003}};
    addTitles(g, "Regions");
    return g;
}

GraphInput lineGraph()
{
    GraphInput g;
    g.header.axes[0] = axis(1, 4, 2);
    g.header.axes[1] = axis(2, 4, 2);
    g.setScale(0, 0.0, 4.0);
    g.setScale(1, 0.0, 4.0);
    // The row with the missing y keeps its x and label, so the flat matrix stays aligned.
    addMatrixRows(g, {{0, 1, 0}, {1, 3, 1}, {2, kMissing, 2}, {3, 2, 3}, {4, 4, 4}}, 1, 2);
    addTickLabels(g, {"0", "1", "2", "3", "4"}, {"0", "1", "2", "3", "4"});
    addTitles(g, "Line plot");
    return g;
}

GraphInput pairGraph()
{
    GraphInput g;
    g.header.axes[0] = axis(1, 4);
    g.header.axes[1] = axis(2, 4);
    // Rows pair up by equal x, the lower y first: 0.2 to 0.8 at x 0.2, for example.
    addMatrixRows(g, {{0.2, 0.2, -2}, {0.2, 0.8, -1}, {0.5, 0.1, -1}, {0.5, 0.6, -1}, {0.8, 0.3, -1}, {0.8, 0.9, -1}},
                  6, 0);
    addTitles(g, "Limit segments");
    return g;
}

GraphInput logGraph()
{
    GraphInput g;
    g.header.axes[0] = axis(1, 3, 9);
    g.header.axes[1] = axis(2, 4);
    g.header.axes[2] = {0, 27, 3, 3, 4};
    g.words[0] = 1;  // logarithmic x
    // The limits are powers of ten while the points hold plain values: x 1000 is 10 to the power
    // 3, the upper end.
    g.setScale(0, 0.0, 3.0);
    g.setScale(1, 0.0, 4.0);
    addPoints(g, {{1, 0.5, 0}, {10, 1.5, 1}, {100, 2.5, 2}, {1000, 3.5, 3}}, 1, 13);
    addTickLabels(g, {"1", "10", "100", "1000"}, {"0", "1", "2", "3", "4"});
    addTitles(g, "Logarithmic x");
    return g;
}

GraphInput probabilityGraph()
{
    GraphInput g;
    g.header.axes[0] = axis(1, 4);
    g.header.axes[1] = axis(2, 16);
    g.header.axes[2] = {0, 0, 15, 0, 16};
    g.words[1] = 2;  // probability y
    addPoints(g, {{0.1, 0.1, 0}, {0.4, 0.35, 1}, {0.7, 0.7, 2}, {0.95, 0.9, 3}}, 0, 10);
    addTitles(g, "Normal probability");
    return g;
}

GraphInput scatter3dGraph()
{
    GraphInput g;
    g.rowWidth = 4;
    g.header.axes[0] = axis(1, 5);
    g.header.axes[1] = axis(2, 5);
    g.header.axes[2] = axis(3, 5);
    g.header.axes[3] = {0, 4, 4, 5, 5 + 1000 * 5};
    g.words[19] = 1;  // frame: front edges
    addMatrixRows(g, {{0.1, 0.2, 0.3, 0}, {0.5, 0.5, 0.5, 1}, {0.9, 0.7, 0.2, 2}, {0.3, 0.9, 0.9, 3}}, 0, 9);
    addTexts(g, 1, {{0.5, 1.1, 1.0, "3-D scatter"}});
    addTexts(g, 3, {{0.5, -0.2, 0.0, "X"}});
    addTexts(g, 4, {{-0.2, 0.5, 0.0, "Y"}});
    return g;
}

}  // namespace

// Adds one element for the whole group, then one entry per text to both lines and placements, so
// the same index in both means the same text. The fourth placement value is the text's length in
// bytes, 9 for "Pie chart".
void addTexts(GraphInput& g, int kind, const std::vector<PlacedText>& lines)
{
    records::TextElement element;
    element.kind = kind;
    element.lineCount = static_cast<std::int32_t>(lines.size());
    g.textElements.push_back(element);
    for (const auto& line : lines) {
        g.lines.push_back(textLine(line.text));
        g.placements.push_back({line.x, line.y, line.z, static_cast<double>(line.text.size()), 0, 0, 0, 0});
    }
}

// Splits points into columns, the last value being the label: {2, 30, 0} gives x 2, y 30, label 0.
// With a row width of 4 a point needs z before its label, or the label would also be taken as z.
void addPoints(GraphInput& g, const std::vector<std::vector<double>>& points, int lineStyle, int pointStyle)
{
    g.pointSeries.push_back({static_cast<std::int32_t>(points.size()), lineStyle, pointStyle});
    for (const auto& p : points) {
        g.x.push_back(p[0]);
        g.y.push_back(p[1]);
        if (g.rowWidth == 4)
            g.z.push_back(p[2]);
        g.labels.push_back(static_cast<std::int32_t>(p.back()));
    }
}

// Unlike addPoints, this keeps rows whole, label included, end to end in one list. Widths are not
// checked, so rows must all be equally long.
void addMatrixRows(GraphInput& g, const std::vector<std::vector<double>>& rows, int lineStyle, int pointStyle)
{
    g.pointSeries.push_back({static_cast<std::int32_t>(rows.size()), lineStyle, pointStyle});
    for (const auto& row : rows)
        g.matrix.insert(g.matrix.end(), row.begin(), row.end());
}

GraphInput scatterGraph()
{
    GraphInput g;
    g.header.axes[0] = axis(1, 5, 2);
    g.header.axes[1] = axis(2, 4);
    g.header.axes[2] = {0, 4, 3, 5, 4};
    g.words[19] = 1;  // frame: the opposite axes
    g.setScale(0, 0.0, 10.0);
    g.setScale(1, 0.0, 100.0);
    addPoints(g, {{2, 30, 0}, {5, kMissing, 1}, {8, 90, 2}, {10, 100, 3}, {0, 0, 4}}, 0, 1);
    // The legend: a marker and a box beside the plot, each with its text.
    addPoints(g, {{10.8, 90, -2}}, 0, 1);
    // Box and marker line up in different units: x 10.8 on a scale to 10 is 1.08, the middle of
    // 1.06 to 1.1. Likewise y 90 of 100 is 0.9, the height of "Observed", and the box centres on
    // 0.78, the height of "Fitted".
    g.rectangles = {{1.06, 0.76, 1.1, 0.8}};
    g.barSeries = {{1, 101}};
    addTexts(g, 17, {{1.4, 0.9, 0.0, "Observed"}, {1.4, 0.78, 0.0, "Fitted"}});
    addTickLabels(g, {"0", "2", "4", "6", "8", "10"}, {"0", "25", "50", "75", "100"});
    addTitles(g, "Scatterplot");
    return g;
}

GraphInput surfaceGraph(int n)
{
    GraphInput g;
    g.rowWidth = 4;
    g.header.axes[0] = axis(1, 4);
    g.header.axes[1] = axis(2, 4);
    g.header.axes[2] = axis(3, 4);
    g.words[19] = 1;
    // Sine times cosine stays within -1 and 1, so heights stay between 0.1 and 0.9.
    const auto height = [](double x, double y) { return 0.5 + 0.4 * std::sin(3.0 * x) * std::cos(3.0 * y); };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x0 = static_cast<double>(i) / n;
            const double x1 = static_cast<double>(i + 1) / n;
            const double y0 = static_cast<double>(j) / n;
            const double y1 = static_cast<double>(j + 1) / n;
            records::FacetEntry f;
            // Corners go round the cell as x, y, z triples. Neighbouring cells compute shared
            // corners from the same expressions, so their edges meet exactly.
            f.values = {x0, y0, height(x0, y0), x1, y0, height(x1, y0), x1, y1, height(x1, y1), x0, y1, height(x0, y1)};
            g.facets.push_back(f);
        }
    // One series covers the whole grid, 64 facets for n = 8. A negative n would give a positive
    // count with no facets behind it.
    g.facetSeries = {{n * n, 4}};
    addTexts(g, 1, {{0.5, 1.1, 1.0, "Surface"}});
    return g;
}

std::vector<SampleGraph> sampleGraphs()
{
    // Every call builds the graphs anew, so a test may change its copy freely.
    return {{"scatter", scatterGraph()},
            {"line", lineGraph()},
            {"bars", barGraph()},
            {"pie", pieGraph()},
            {"bubbles", bubbleGraph()},
            {"regions", regionGraph()},
            {"pairs", pairGraph()},
            {"logarithmic", logGraph()},
            {"probability", probabilityGraph()},
            {"scatter3d", scatter3dGraph()},
            {"surface", surfaceGraph(8)}};
}

}  // namespace orvan::test
