#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string_view>

#include "graphics/lumira.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "tests/graphics/graph_layout_check.h"
#include "tests/graphics/render_test_support.h"

namespace orvan::test {
namespace {

using platform::Point;
using platform::PrimitiveKind;
using platform::rgb;

constexpr double kGap = 0.03; // the default tick gap
constexpr double kTickLength = 0.02;

// Distinct colours for the looks a test asserts on.
constexpr platform::Colour kPointColour = rgb(1, 2, 3);
constexpr platform::Colour kLineColour = rgb(4, 5, 6);
constexpr platform::Colour kAxisColour = rgb(7, 8, 9);

void markLooks(lumira::Graph& graph)
{
    auto& s = graph.settings;
    s.pointColors.fill(static_cast<records::ColorRef>(kPointColour));
    s.lineColors.fill(static_cast<records::ColorRef>(kLineColour));
    s.axisColors.fill(static_cast<records::ColorRef>(kAxisColour));
}

std::vector<Point> markerCentres(const std::vector<platform::Primitive>& drawn)
{
    std::vector<Point> centres;
    for (const auto& p : withPen(ofKind(drawn, PrimitiveKind::Rectangle), kPointColour))
        centres.push_back(centreOf(p.bounds));
    return centres;
}

bool hasSegment(const std::vector<platform::Primitive>& drawn, Point a, Point b)
{
    return std::any_of(drawn.begin(), drawn.end(), [&](const platform::Primitive& p) {
        return p.kind == PrimitiveKind::Polyline && p.points.size() == 2 && p.points[0] == a && p.points[1] == b;
    });
}

TEST_F(RenderTest, ScatterPointsAxesTickLabelsAndLegendStandWhereTheScalingPutsThem)
{
    ASSERT_EQ(file(scatterGraph(), 1), 1);
    markLooks(graph(1));
    const auto drawn = draw(1);

    // Data (x / 10, y / 100); the point with a missing y has no marker; the legend's marker
    // stands beside the plot.
    const std::vector<Point> expected = {plotPoint(0.2, 0.3), plotPoint(0.8, 0.9), plotPoint(1.0, 1.0),
                                         plotPoint(0.0, 0.0), plotPoint(1.08, 0.9)};
    EXPECT_EQ(markerCentres(drawn), expected);

    // The axes stand off the plot area by the tick gap, below and left of every point.
    const auto axes = withPen(drawn, kAxisColour);
    EXPECT_TRUE(hasSegment(axes, plotPoint(-kGap, -kGap), plotPoint(1 + kGap, -kGap)));
    EXPECT_TRUE(hasSegment(axes, plotPoint(-kGap, -kGap), plotPoint(-kGap, 1 + kGap)));
    // The frame's opposite axes.
    EXPECT_TRUE(hasSegment(axes, plotPoint(-kGap, 1 + kGap), plotPoint(1 + kGap, 1 + kGap)));

    // Each x tick label under its major tick: five intervals, labels 0 to 10.
    for (int i = 0; i <= 5; ++i) {
        const double x = i / 5.0;
        const auto* label = findText(drawn, std::to_string(2 * i));
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->points[0], plotPoint(x, -0.06));
        EXPECT_EQ(label->textAlign.horizontal, platform::HAlign::Centre);
        EXPECT_TRUE(hasSegment(axes, plotPoint(x, -kGap), plotPoint(x, -kGap + kTickLength))) << i;
    }
    // Two minor ticks per major... one between each pair at half length.
    EXPECT_TRUE(hasSegment(axes, plotPoint(0.1, -kGap), plotPoint(0.1, -kGap + kTickLength / 2)));
    for (const char* text : {"25", "50", "75", "100", "Scatterplot", "X value", "Y value", "Observed", "Fitted"})
        EXPECT_NE(findText(drawn, text), nullptr) << text;
    // The y title is turned and anchored at its top left.
    EXPECT_EQ(findText(drawn, "Y value")->font.escapement, 900);

    // The legend's box: a bar style beyond 100, drawn outside the plot area about where its
    // corners are set, and kept large enough for a hatching to show in it.
    const Point a = plotPoint(1.06, 0.76);
    const Point b = plotPoint(1.1, 0.8);
    const auto boxes = ofKind(drawn, PrimitiveKind::Rectangle);
    const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const platform::Primitive& p) {
        return p.brush.style == platform::BrushStyle::Solid && std::abs(2 * centreOf(p.bounds).x - (a.x + b.x)) <= 2 &&
               std::abs(2 * centreOf(p.bounds).y - (a.y + b.y)) <= 2;
    });
    ASSERT_NE(box, boxes.end());
    EXPECT_GT(box->bounds.left, plotPoint(1.0, 0).x);
    EXPECT_GE(std::min(box->bounds.width(), box->bounds.height()), 9);
}

TEST_F(RenderTest, LineJoinsThePointsAroundAMissingValueWhichGetsNoMarker)
{
    GraphInput input;
    input.setScale(0, 0.0, 4.0);
    input.setScale(1, 0.0, 4.0);
    addMatrixRows(input, {{0, 1, 0}, {1, 3, 1}, {2, records::kMissing, 2}, {3, 2, 3}, {4, 4, 4}}, 1, 1);
    ASSERT_EQ(file(input, 1), 1);
    markLooks(graph(1));
    const auto drawn = draw(1);

    const auto lines = withPen(ofKind(drawn, PrimitiveKind::Polyline), kLineColour);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Point> expected = {plotPoint(0, 0.25), plotPoint(0.25, 0.75), plotPoint(0.75, 0.5),
                                         plotPoint(1, 1)};
    EXPECT_EQ(lines[0].points, expected);
    EXPECT_EQ(markerCentres(drawn), expected);
}

TEST_F(RenderTest, MarkersOnThePlotBorderAreDrawnAndBeyondItNot)
{
    GraphInput input;
    addPoints(input, {{0.0, 0.5, 0}, {1.0, 0.5, 1}, {1.00001, 0.5, 2}, {0.5, -0.001, 3}}, 0, 1);
    ASSERT_EQ(file(input, 1), 1);
    markLooks(graph(1));
    EXPECT_EQ(markerCentres(draw(1)), (std::vector<Point>{plotPoint(0, 0.5), plotPoint(1, 0.5)}));
}

// A window draws the markers of a pane that shares its height smaller by that share (a seventh
// in a maximised window of seven graphs); a marker so small reads as a dot whatever its shape,
// and the legend's key no longer tells its class. Those of the data and those of the legend
// keep three pixels each way, or the size asked where it is less; larger ones follow the scale.
TEST_F(RenderTest, MarkersOfAPaneSharingItsWindowKeepASizeTheirShapeShowsAt)
{
    struct Case {
        int size;
        double scale;
        int half; // the half-size drawn
    };
    const Case cases[] = {{3, 1.0, 3}, {3, 0.14, 3}, {4, 0.3, 3}, {10, 0.2, 3}, {8, 0.5, 4}, {8, 1.0, 8}, {1, 0.14, 1}};
    ASSERT_EQ(file(scatterGraph(), 1), 1);
    markLooks(graph(1));
    for (const Case& c : cases) {
        graph(1).settings.pointSizes.fill(c.size);
        const auto markers = withPen(ofKind(draw(1, c.scale), PrimitiveKind::Rectangle), kPointColour);
        // Four points of the data and the legend's key.
        ASSERT_EQ(markers.size(), 5u) << c.size << " at " << c.scale;
        for (const platform::Primitive& m : markers) {
            EXPECT_EQ(m.bounds.width(), 2 * c.half) << c.size << " at " << c.scale;
            EXPECT_EQ(m.bounds.height(), 2 * c.half) << c.size << " at " << c.scale;
        }
    }
}

TEST_F(RenderTest, LinesAreClippedToThePlotArea)
{
    GraphInput input;
    addPoints(input, {{0.5, 0.5, 0}, {1.5, 0.5, 1}, {2.0, 2.0, 2}, {0.5, 2.0, 3}, {0.5, 0.75, 4}}, 1, 0);
    ASSERT_EQ(file(input, 1), 1);
    markLooks(graph(1));
    const auto lines = withPen(ofKind(draw(1), PrimitiveKind::Polyline), kLineColour);
    // Out to the right edge, nothing while outside, back in from the top edge.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{plotPoint(0.5, 0.5), plotPoint(1.000001, 0.5)}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{plotPoint(0.5, 1.000001), plotPoint(0.5, 0.75)}));
}

TEST_F(RenderTest, ASeriesStartingWithRowMarkMinusTwoIsDrawnAsSeparatePairs)
{
    GraphInput input;
    addMatrixRows(input, {{0.2, 0.2, -2}, {0.2, 0.8, -1}, {0.5, 0.1, -1}, {0.5, 1.6, -1}}, 1, 0);
    ASSERT_EQ(file(input, 1), 1);
    markLooks(graph(1));
    const auto lines = withPen(ofKind(draw(1), PrimitiveKind::Polyline), kLineColour);
    // Two segments, not joined, and the second not clipped.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{plotPoint(0.2, 0.2), plotPoint(0.2, 0.8)}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{plotPoint(0.5, 0.1), plotPoint(0.5, 1.6)}));
}

TEST_F(RenderTest, ProbabilityAxisHasSeventeenTicksOverTheWholeAxis)
{
    GraphInput input;
    input.header.axes[0] = {2, 1, 4, 0, 0};
    input.words[1] = 2;
    ASSERT_EQ(file(input, 1), 1);
    markLooks(graph(1));
    std::vector<int> ticks;
    for (const auto& p : withPen(draw(1), kAxisColour))
        if (p.points.size() == 2 && p.points[0].x == plotPoint(-kGap, 0).x &&
            p.points[1].x == plotPoint(-kGap + kTickLength, 0).x)
            ticks.push_back(p.points[0].y);
    ASSERT_EQ(ticks.size(), 17u);
    EXPECT_EQ(ticks.front(), plotPoint(0, 0).y);
    EXPECT_EQ(ticks.back(), plotPoint(0, 1).y);
}

TEST_F(RenderTest, TickLabelThinningDrawsEveryNPlusFirstLabel)
{
    GraphInput input = scatterGraph();
    input.words[22] = 2; // thinning of the x tick labels
    ASSERT_EQ(file(input, 1), 1);
    const auto drawn = draw(1);
    // Labels 1, 4 of 0, 2, 4, 6, 8, 10.
    for (const auto& [text, shown] : std::vector<std::pair<std::string, bool>>{
             {"0", true}, {"2", false}, {"4", false}, {"6", true}, {"8", false}, {"10", false}})
        EXPECT_EQ(findText(drawn, text) != nullptr, shown) << text;
}

// A look past what its dialogs take, as a damaged file stores it, is drawn at their limits: tick
// labels thinned by the most the label dialog takes (of 0 to 10 the first alone), a text turned
// past upright drawn upright and one turned back drawn level; a port that is no number is drawn
// without room made for its texts. The arithmetic on each overflowed.
TEST_F(RenderTest, ALookPastItsDialogsLimitsIsDrawnAtTheLimits)
{
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    GraphInput input = scatterGraph();
    input.words[22] = kLargest;
    addTexts(input, 0, {{0.5, 0.5, 0.0, "A note"}});
    input.textElements.back().size = 10;
    input.textElements.back().angle = kLargest;
    ASSERT_EQ(file(input, 1), 1);
    auto& s = graph(1).settings;
    s.textAngles[0] = kLargest; // the title
    s.textAngles[2] = -1;       // the x title
    const auto drawn = draw(1);
    for (const auto& [text, shown] : std::vector<std::pair<std::string, bool>>{
             {"0", true}, {"2", false}, {"4", false}, {"6", false}, {"8", false}, {"10", false}})
        EXPECT_EQ(findText(drawn, text) != nullptr, shown) << text;
    for (const auto& [text, escapement] :
         std::vector<std::pair<std::string, int>>{{"Scatterplot", 900}, {"A note", 900}, {"X value", 0}}) {
        const auto* found = findText(drawn, text);
        ASSERT_NE(found, nullptr) << text;
        EXPECT_EQ(found->font.escapement, escapement) << text;
    }

    s.port.width = std::numeric_limits<double>::quiet_NaN();
    s.layoutNeeded = 1;
    EXPECT_NE(findText(draw(1), "Scatterplot"), nullptr);
}

// A surface whose stored header holds a word at the largest is drawn whole: the header's words,
// which tell a surface of lines under its facets, were summed in an int.
TEST_F(RenderTest, ASurfaceWithAHeaderWordAtTheLargestIsDrawn)
{
    GraphInput input = surfaceGraph(4);
    input.header.axes[3].tickThinning = std::numeric_limits<std::int32_t>::max();
    ASSERT_EQ(file(input, 1), 1);
    EXPECT_GE(ofKind(draw(1), PrimitiveKind::Polygon).size(), 16u);
}

// Graph text is sized by the smaller of the window's scales and never below the smallest text of
// the graphics profile at the window the profile is made for (size 9 at 260 pixels over a port
// of 1.8: 13 pixels); tick labels that would run together are thinned out (in a window too low
// to hold them under the plot they are left out rather than drawn on it), and a title wider than
// its window is made smaller, cut and kept inside, also in a window too low for it; a legend
// beside the plot ends inside the window.
TEST_F(RenderTest, GraphTextStaysReadableApartAndInsideItsWindowAtAnySize)
{
    constexpr int kReadable = 13;
    GraphInput input;
    addTexts(input, 1, {{0.5, 1.12, 0.0, "A title much longer than any narrow window can show at its size"}});
    std::vector<PlacedText> xs;
    for (int i = 0; i < 6; ++i)
        xs.push_back({i / 5.0, -0.06, 0.0, std::to_string((i + 1) * 100000)});
    addTexts(input, 6, xs);
    addTexts(input, 12, {{1.1, 0.95, 0.0, "UCL = 930.56"}});
    ASSERT_EQ(file(input, 1), 1);
    struct Case {
        int width, height;
        bool labels; // room for the x labels under the plot
    };
    const Case cases[] = {{400, 300, true}, {120, 600, true}, {600, 60, false}, {500, 40, false}, {1200, 900, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        window.resize(c.width, c.height);
        platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(c.width, c.height));
        lumira::Redraw(1, &window, canvas, 1.0, 0, nullptr, 0);
        std::vector<platform::Rect> xLabels;
        for (const platform::Primitive& p : ofKind(canvas.primitives(), PrimitiveKind::Text)) {
            EXPECT_GE(std::abs(p.font.height), kReadable) << p.text;
            platform::RecordingCanvas measuring(platform::DeviceCaps::forSize(c.width, c.height));
            measuring.selectFont(p.font);
            const platform::Size size = measuring.textExtent(p.text);
            const Point at = p.points.front();
            const int left = p.textAlign.horizontal == platform::HAlign::Centre  ? at.x - size.width / 2
                             : p.textAlign.horizontal == platform::HAlign::Right ? at.x - size.width
                                                                                 : at.x;
            // A legend beside the plot is made smaller, and moved left where that is not enough.
            if (p.text == "UCL = 930.56") {
                EXPECT_GE(left, 0);
                EXPECT_LE(left + size.width, c.width);
            }
            if (p.text.rfind("A title", 0) == 0) {
                EXPECT_GE(left, 0);
                EXPECT_LE(left + size.width, c.width);
                const int top = p.textAlign.vertical == platform::VAlign::Top ? at.y : at.y - size.height;
                EXPECT_GE(top, 0);
                EXPECT_LE(top + size.height, c.height);
            }
            if (p.text.size() == 6 && p.text.back() == '0' && p.font.escapement == 0)
                xLabels.push_back({left, at.y, left + size.width, at.y + size.height});
        }
        EXPECT_EQ(!xLabels.empty(), c.labels);
        for (std::size_t i = 1; i < xLabels.size(); ++i)
            EXPECT_LE(xLabels[i - 1].right, xLabels[i].left) << "labels " << i - 1 << " and " << i;
    }
}

// Texts placed in plot units as a graph layer places them (a title and its subtitle, axis titles
// beside their labels, a label scale over the top label, a legend of thirteen lines with a marker
// or a short line beside each, x labels turned upright by the frame) lie over one another at some
// window sizes; drawn, none does, nothing but the data lies on the plot, every text stays in the
// window, and the legend's samples stay on the lines of their texts, in order. In a pane as low as
// one of a maximised window's column of graphs the legend stands in columns, each name clear of
// its sample, rather than go.
TEST_F(RenderTest, TextsThatTheWindowsSizeWouldLayOverOneAnotherAreDrawnApart)
{
    struct Case {
        const char* name;
        int frame; // 2: the x labels turned upright
        std::vector<std::string> xLabels;
    };
    const Case graphs[] = {
        {"numbers", 1, {"0", "200000", "400000", "600000", "800000", "1000000"}},
        {"turned names", 2, std::vector<std::string>(60, "observation")},
    };
    const platform::Size sizes[] = {{640, 480}, {560, 230}, {320, 240}, {1200, 900}, {300, 450}, {796, 121}};
    int number = 1;
    for (const Case& c : graphs) {
        GraphInput input;
        input.header.axes[0] = {1, 1, 5, 0, 0};
        input.header.axes[1] = {2, 1, 4, 0, 0};
        input.words[19] = c.frame;
        addTexts(input, 1, {{0.5, 1.17, 0.0, "Time Sequence Plot for passengers"}});
        addTexts(input, 2, {{0.5, 1.13, 0.0, "ARIMA(0,1,1)x(0,1,1)12"}});
        std::vector<PlacedText> xs;
        for (std::size_t i = 0; i < c.xLabels.size(); ++i)
            xs.push_back(
                {static_cast<double>(i) / static_cast<double>(c.xLabels.size() - 1), -0.061, 0.0, c.xLabels[i]});
        addTexts(input, 6, xs);
        addTexts(input, 7,
                 {{-0.05, 0.0, 0.0, "-0.6"},
                  {-0.05, 0.25, 0.0, "-0.2"},
                  {-0.05, 0.5, 0.0, "0.2"},
                  {-0.05, 0.75, 0.0, "0.6"},
                  {-0.05, 1.0, 0.0, "1"}});
        addTexts(input, 3, {{0.5, -0.186, 0.0, "frequency of the observations"}});
        addTexts(input, 4, {{-0.19, 0.5, 0.0, "Estimated Partial Autocorrelations"}});
        addTexts(input, 10, {{-0.05, 1.077, 0.0, "(X 100000)"}});
        std::vector<PlacedText> legend{{1.1, 1.0, 0.0, "Cycle"}};
        for (int i = 1; i <= 12; ++i) {
            const double y = 1.0 - 0.1 * i;
            legend.push_back({1.15, y, 0.0, std::to_string(i)});
            if (i % 2 == 0)
                addPoints(input, {{1.1, y, -2}}, 0, i);
            else
                addPoints(input, {{1.07, y, -2}, {1.13, y, -2}}, i, 0);
        }
        addTexts(input, 12, legend);
        ASSERT_EQ(file(input, number), 1);
        for (const platform::Size size : sizes) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            for (const std::string& fault : layoutFaults(number, size))
                ADD_FAILURE() << fault;
            for (const std::string& fault : legendFaults(number, size, size.height < 200))
                ADD_FAILURE() << fault;
        }
        ++number;
    }
}

// A vertical axis' title too long for a low plot's height at a readable size runs on down beside
// the rows under the plot rather than being cut short: its end ("Component 2") tells which axis.
TEST_F(RenderTest, ATurnedAxisTitleTooLongForALowPlotRunsOnRatherThanBeingCut)
{
    GraphInput input;
    input.header.axes[0] = {1, 1, 5, 0, 0};
    input.header.axes[1] = {2, 1, 4, 0, 0};
    input.setScale(0, -3.0, 3.0);
    input.setScale(1, -3.0, 3.0);
    addPoints(input, {{-2, 1, 0}, {0, -1, 0}, {2, 2, 0}}, 0, 1);
    addTexts(input, 1, {{0.5, 1.12, 0.0, "Plot of Scores"}});
    addTexts(input, 6, {{0.0, -0.061, 0.0, "-3"}, {0.5, -0.061, 0.0, "0"}, {1.0, -0.061, 0.0, "3"}});
    addTexts(input, 7, {{-0.05, 0.0, 0.0, "-3"}, {-0.05, 0.5, 0.0, "0"}, {-0.05, 1.0, 0.0, "3"}});
    addTexts(input, 3, {{0.5, -0.186, 0.0, "Component 1"}});
    addTexts(input, 4, {{-0.19, 0.5, 0.0, "Component 2"}});
    ASSERT_EQ(file(input, 1), 1);
    for (const platform::Size size : {platform::Size{795, 121}, {690, 122}, {505, 122}, {640, 480}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        bool drawn = false;
        for (const DrawnText& t : drawnTexts(1, size))
            if (t.kind == 4) {
                EXPECT_EQ(t.text, "Component 2");
                drawn = true;
            }
        EXPECT_TRUE(drawn);
        for (const std::string& fault : layoutFaults(1, size))
            ADD_FAILURE() << fault;
    }
}

// Names a pane sets under the plot in two rows that stand closer than a line (a Pareto chart's
// bars, every second one a row lower), each reaching over the names of the other row beside it:
// each name keeps its own row, rather than names side by side in a row being stacked into a
// column with a name of the other.
TEST_F(RenderTest, NamesSetInTwoCloseRowsUnderThePlotKeepTheirRows)
{
    GraphInput input;
    input.header.axes[0] = {1, 1, 5, 0, 0};
    input.header.axes[1] = {2, 1, 4, 0, 0};
    addMatrixRows(input, {{0.5, 0.5}}, 0, 1);
    const std::vector<std::string> names{"soybean cake",  "sunflower seed", "linseed cake",
                                         "casein powder", "meat meal mix",  "horse bean mix"};
    std::vector<PlacedText> labels;
    for (std::size_t i = 0; i < names.size(); ++i)
        labels.push_back({(static_cast<double>(i) + 0.5) / 6.0, i % 2 == 0 ? -0.03 : -0.06, 0.0, names[i]});
    addTexts(input, 18, labels);
    ASSERT_EQ(file(input, 1), 1);
    for (const platform::Size size : {platform::Size{800, 600}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        std::vector<int> tops(names.size(), -1);
        for (const DrawnText& t : drawnTexts(1, size))
            for (std::size_t i = 0; i < names.size(); ++i)
                if (t.text == names[i])
                    tops[i] = t.box.top;
        for (std::size_t i = 2; i < names.size(); ++i)
            EXPECT_EQ(tops[i], tops[i % 2]) << names[i] << " stands in another row than " << names[i % 2];
        EXPECT_GT(tops[1], tops[0]);
        for (const std::string& fault : layoutFaults(1, size))
            ADD_FAILURE() << fault;
    }
}

// A legend beside the plot in panes that leave its names little room: the plot gives up its width
// first; where the names must still be cut, each keeps something to say (a heading its start and
// its first word, a name more than a piece of its number or nothing at all), or the legend goes
// whole.
TEST_F(RenderTest, ALegendsNamesCutShortStillSaySomethingOrTheLegendGoes)
{
    struct Case {
        const char* heading;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Clusters of observations", {"1", "2", "Centroids"}},
        {"Fit", {"95.0% limits", "Fitted line"}},
        {"Rows of the table", {"Observation 1", "Observation 2", "Observation 3"}},
    };
    const platform::Size sizes[] = {{110, 150}, {130, 120}, {160, 150}, {200, 150}, {320, 240}};
    int number = 1;
    for (const Case& c : cases) {
        GraphInput input;
        input.header.axes[0] = {1, 1, 5, 0, 0};
        input.header.axes[1] = {2, 1, 4, 0, 0};
        addTexts(input, 7, {{-0.05, 0.0, 0.0, "0"}, {-0.05, 1.0, 0.0, "1"}});
        std::vector<PlacedText> legend{{1.1, 1.0, 0.0, c.heading}};
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const double y = 0.85 - 0.15 * static_cast<double>(i);
            legend.push_back({1.15, y, 0.0, c.names[i]});
            addPoints(input, {{1.1, y, -2}}, 0, static_cast<int>(i) + 1);
        }
        addTexts(input, 12, legend);
        ASSERT_EQ(file(input, number), 1);
        for (const platform::Size size : sizes) {
            SCOPED_TRACE(std::string(c.heading) + " at " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            for (const std::string& fault : legendFaults(number, size, false))
                ADD_FAILURE() << fault;
        }
        ++number;
    }
}

// A canvas that counts the texts it measures.
class CountingCanvas : public platform::RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;
    mutable int measured = 0;

protected:
    int measureText(const platform::Font& font, std::string_view text) const override
    {
        ++measured;
        return RecordingCanvas::measureText(font, text);
    }
};

// Labels under the leaves of a large dendrogram, turned upright by the frame, stand far closer
// than their line: every step-th is drawn, from the first, at one smaller size, hung from the
// axis and clear of its neighbours; the labels left out are not measured in drawing. The labels
// come in the order of the items, under leaves in the order of the clustering, or in place.
TEST_F(RenderTest, CrowdedUprightLabelsAreThinnedAndOnlyThoseComparedAreMeasured)
{
    constexpr int kLeaves = 2000;
    for (const bool shuffled : {false, true}) {
        GraphInput input;
        input.header.axes[0] = {1, 1, 1, 0, 0};
        input.header.axes[1] = {2, 1, 4, 0, 0};
        input.words[19] = 2;
        std::vector<int> leafOf(kLeaves);
        for (int i = 0; i < kLeaves; ++i)
            leafOf[static_cast<std::size_t>(i)] = shuffled ? (i * 1237) % kLeaves : i;
        // Names of one to four characters: narrower and wider than the line is high.
        std::vector<std::string> names;
        std::vector<PlacedText> leaves;
        for (int i = 0; i < kLeaves; ++i) {
            names.push_back(i % 3 == 1 ? std::to_string(i % 10) : std::to_string(i + 1));
            leaves.push_back({(leafOf[static_cast<std::size_t>(i)] + 0.5) / kLeaves, -0.061, 0.0, names.back()});
        }
        addTexts(input, 6, leaves);
        ASSERT_EQ(file(input, 1), 1);
        for (const platform::Size size : {platform::Size{400, 300}, platform::Size{1200, 500}}) {
            SCOPED_TRACE(std::string(shuffled ? "shuffled" : "in place") + " at " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            window.resize(size.width, size.height);
            CountingCanvas canvas(platform::DeviceCaps::forSize(size.width, size.height));
            lumira::Redraw(1, &window, canvas, 1.0, 0, nullptr, 0);
            std::vector<platform::Primitive> labels;
            for (const platform::Primitive& p : ofKind(canvas.primitives(), PrimitiveKind::Text))
                if (p.font.escapement != 0)
                    labels.push_back(p);
            ASSERT_GE(labels.size(), 2u);
            // Every step-th name from the first, to the end.
            std::size_t step = 0;
            for (std::size_t s = 2; s < names.size() && step == 0; ++s) {
                bool every = (names.size() + s - 1) / s == labels.size();
                for (std::size_t k = 0; every && k < labels.size(); ++k)
                    every = labels[k].text == names[k * s];
                if (every)
                    step = s;
            }
            ASSERT_GT(step, 0u) << "the names drawn are not every step-th";
            const auto top = [](const platform::Primitive& p) {
                return p.points.front().y - static_cast<int>(p.text.size()) * ((std::abs(p.font.height) + 1) / 2);
            };
            std::vector<int> across;
            for (const platform::Primitive& p : labels) {
                EXPECT_EQ(p.font.height, labels.front().font.height) << p.text;
                EXPECT_EQ(top(p), top(labels.front())) << p.text << " is not hung from the axis";
                across.push_back(p.points.front().x);
            }
            // Side by side at least two pixels apart (the line of a turned name runs across).
            std::sort(across.begin(), across.end());
            for (std::size_t k = 1; k < across.size(); ++k)
                EXPECT_GE(across[k], across[k - 1] + std::abs(labels.front().font.height) + 2) << k;
            EXPECT_LT(canvas.measured, kLeaves * 3 / 2) << "the names left out were measured";
        }
        lumira::KillGraph(1);
    }
}

TEST_F(RenderTest, AMarkerTextHidesItselfTheLabelTextsTheOutsideBarsAndTheHiddenRows)
{
    GraphInput input = scatterGraph();
    addTexts(input, 12, {{0.5, 0.5, 0.0, "~~"}, {0.6, 0.6, 0.0, "row 3"}});
    ASSERT_EQ(file(input, 1), 1);
    markLooks(graph(1));
    const auto drawn = draw(1);
    EXPECT_EQ(findText(drawn, "~~"), nullptr);
    EXPECT_EQ(findText(drawn, "row 3"), nullptr);
    EXPECT_NE(findText(drawn, "Scatterplot"), nullptr);
    // The legend's box (style 101) and marker (row mark -2) go.
    for (const auto& p : ofKind(drawn, PrimitiveKind::Rectangle))
        EXPECT_LT(p.bounds.left, plotPoint(1.05, 0).x);
    EXPECT_EQ(markerCentres(drawn).size(), 4u);
}

TEST_F(RenderTest, PlaceholdersAreReplacedByTheirStrings)
{
    GraphInput input;
    addTexts(input, 1, {{0.5, 1.1, 0.0, "Mean {1}, n = {A}{2}"}});
    ASSERT_EQ(file(input, 1), 1);
    auto& record = graph(1).record;
    record.substitutions[0] = textLine("4.5");
    record.substitutionLengths[0] = 3;
    record.substitutions[9] = textLine("12");
    record.substitutionLengths[9] = 2;
    const auto drawn = draw(1);
    // An empty string stands as one blank.
    EXPECT_NE(findText(drawn, "Mean 4.5, n = 12 "), nullptr);
}

TEST_F(RenderTest, AStringThatHoldsPlaceholdersHasThemReplacedToo)
{
    GraphInput input;
    addTexts(input, 1, {{0.5, 1.1, 0.0, "{1}"}});
    addTexts(input, 3, {{0.5, -0.2, 0.0, "{2}"}});
    ASSERT_EQ(file(input, 1), 1);
    auto& record = graph(1).record;
    const auto set = [&](std::size_t line, std::string_view text) {
        record.substitutions[line] = textLine(text);
        record.substitutionLengths[line] = static_cast<std::int32_t>(text.size());
    };
    // A title line that names the response in another line, and a line that names itself.
    set(0, "Residual Plot for {4}");
    set(3, "yield");
    set(1, "run {2}");
    const auto drawn = draw(1);
    EXPECT_NE(findText(drawn, "Residual Plot for yield"), nullptr);
    EXPECT_NE(findText(drawn, "run run run run {2}"), nullptr);
}

TEST_F(RenderTest, TextsAreMeasuredAgainOnlyWhenTheWindowOrTheGraphChanged)
{
    ASSERT_EQ(file(scatterGraph(), 1), 1);
    draw(1);
    auto& placement = graph(1).record.placements[0];
    EXPECT_GT(placement.width, 0.0);
    EXPECT_EQ(graph(1).settings.layoutNeeded, 0);
    placement.width = -1.0;
    draw(1);
    EXPECT_EQ(placement.width, -1.0);
    window.resize(kWindowWidth + 50, kWindowHeight);
    draw(1);
    EXPECT_GT(placement.width, 0.0);
}

TEST_F(RenderTest, AlwaysBlackAndWhiteDrawsBlackOnWhiteAndLeavesTheBackgroundAlone)
{
    lumira::SetGraphicsGlobals({0, 1, 0, 0, 0, 0, 0});
    ASSERT_EQ(file(scatterGraph(), 1), 1);
    const auto drawn = draw(1);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].brush.colour, platform::kWhite); // the background
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        const auto& p = drawn[i];
        if (p.kind == PrimitiveKind::Text) {
            EXPECT_EQ(p.textColour, platform::kBlack) << p.text;
            continue;
        }
        if (p.pen.style != platform::PenStyle::Null) {
            EXPECT_EQ(p.pen.colour, platform::kBlack) << i;
        }
        if (p.brush.style != platform::BrushStyle::Hollow && p.kind != PrimitiveKind::Polyline) {
            EXPECT_EQ(p.brush.colour, platform::kBlack) << i;
        }
    }
    platform::RecordingCanvas canvas;
    lumira::PaintBack(&window, canvas);
    EXPECT_TRUE(canvas.primitives().empty());
}

TEST_F(RenderTest, AHatchedKeyOutlinedInTheBackgroundIsOutlinedInItsHatching)
{
    // The scatterplot's legend box on a black window, hatched or filled in white.
    struct Case {
        int fillType;
        records::ColorRef outline;
        platform::Colour drawnOutline;
    };
    constexpr auto kBlack = static_cast<records::ColorRef>(platform::kBlack);
    constexpr auto kWhite = static_cast<records::ColorRef>(platform::kWhite);
    const Case cases[] = {
        {2, kBlack, platform::kWhite}, // hatched, outlined in the background: the hatching's colour
        {5, kBlack, platform::kWhite}, // another hatching alike
        {1, kBlack, platform::kBlack}, // solid: the filling shows the box
        {2, static_cast<records::ColorRef>(kLineColour), kLineColour}, // an outline that shows stays
    };
    for (const Case& c : cases) {
        ASSERT_EQ(file(scatterGraph(), 1), 1);
        auto& s = graph(1).settings;
        s.backColor = kBlack;
        for (std::size_t k = 0; k < s.fillTypes.size(); ++k) {
            s.fillTypes[k] = c.fillType;
            s.fillColors[k] = kWhite;
            s.outlineColors[k] = c.outline;
        }
        const auto drawn = draw(1);
        const auto boxes = ofKind(drawn, PrimitiveKind::Rectangle);
        const auto key = std::find_if(boxes.begin(), boxes.end(), [](const platform::Primitive& p) {
            return p.brush.style != platform::BrushStyle::Hollow && p.brush.colour == platform::kWhite;
        });
        ASSERT_NE(key, boxes.end()) << c.fillType;
        EXPECT_EQ(key->pen.colour, c.drawnOutline) << c.fillType << " " << c.outline;
    }
}

TEST_F(RenderTest, AMessageTakesThePlaceOfTheGraph)
{
    const auto none = draw(-1);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[1].text, "No graph to show.");
    EXPECT_EQ(none[1].points[0], (Point{10, 10}));

    GraphInput input = scatterGraph();
    addTexts(input, 20, {{0.0, 1.0, 0.0, "No output due to data error."}, {0.0, 0.9, 0.0, "second"}});
    ASSERT_EQ(file(input, 1), 1);
    const auto drawn = draw(1);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].text, "No output due to data error.");

    EXPECT_TRUE(draw(0).empty());
    EXPECT_TRUE(draw(77).empty());
}

TEST_F(RenderTest, PieWedgesTurnClockwiseFromTheTopAndAnEmptyWedgeIsNotAWholePie)
{
    GraphInput input;
    input.rectangles = {{0.0, 0.25, 80, 0}, {0.25, 0.25, 80, 0}, {0.25, 1.0, 80, 10}};
    input.barSeries = {{3, -1}};
    ASSERT_EQ(file(input, 1), 1);
    const auto pies = ofKind(draw(1), PrimitiveKind::Pie);
    ASSERT_EQ(pies.size(), 2u);
    // The first quarter: centre in the middle, drawn counterclockwise from three to twelve o'clock.
    const platform::Rect first = pies[0].bounds;
    EXPECT_EQ(centreOf(first), plotPoint(0.5, 0.5));
    EXPECT_GT(pies[0].start.x, centreOf(first).x);
    EXPECT_EQ(pies[0].end.x, centreOf(first).x);
    EXPECT_LT(pies[0].end.y, centreOf(first).y);
    // The exploded rest moves out along its middle (towards the lower left).
    const Point moved = centreOf(pies[1].bounds);
    EXPECT_LT(moved.x, centreOf(first).x);
    EXPECT_GT(moved.y, centreOf(first).y);
}

TEST_F(RenderTest, APlaceholderIsReplacedByItsStringOnEveryRedrawAtANewSize)
{
    // A title "{1}" as the panes write it, with strings shorter and longer than the template.
    for (const std::string name : {"x", "ab", "Height"}) {
        SCOPED_TRACE(name);
        GraphInput input;
        records::TextElement title{};
        title.lineCount = 1;
        title.kind = 3;
        input.textElements = {title};
        records::TextPlacement place{};
        place.x = 0.5;
        place.y = -0.2;
        place.length = 3;
        input.placements = {place};
        input.lines = {textLine("{1}")};
        std::array<records::TextLine, 64> strings{};
        for (auto& line : strings)
            line.fill(' ');
        std::array<std::int32_t, 64> lengths{};
        std::copy(name.begin(), name.end(), strings[0].begin());
        lengths[0] = static_cast<std::int32_t>(name.size());
        ASSERT_EQ(lumira::FillGraph(nullptr, 5, &input.header, nullptr, 0, nullptr, 0, 3, nullptr, 0, nullptr, 0,
                                    nullptr, 0, nullptr, 0, input.textElements.data(), 1, input.placements.data(),
                                    input.lines.data(), 1, strings.data(), lengths.data(), input.scaleBlock.data(),
                                    input.words.data(), nullptr, nullptr, nullptr, nullptr, 0, 0, 0, nullptr),
                  1);
        keep(5);
        for (const int width : {400, 420, 440}) {
            window.resize(width, kWindowHeight);
            const auto drawn = ofKind(draw(5), PrimitiveKind::Text);
            ASSERT_EQ(drawn.size(), 1u) << width;
            EXPECT_EQ(drawn[0].text, name) << width;
        }
        lumira::KillGraph(5);
    }
    window.resize(kWindowWidth, kWindowHeight);
}

TEST_F(RenderTest, BubblesAreScaledFromDataUnitsAndMissingOnesLeftOut)
{
    GraphInput input;
    input.setScale(0, 0.0, 10.0);
    input.setScale(1, 0.0, 10.0);
    records::FacetEntry a;
    a.values = {5, 5, 8};
    records::FacetEntry missing;
    missing.values = {records::kMissing, 5, 8};
    records::FacetEntry outside;
    outside.values = {20, 5, 8};
    input.facets = {a, missing, outside};
    input.facetSeries = {{3, -2}};
    ASSERT_EQ(file(input, 1), 1);
    const auto bubbles = ofKind(draw(1), PrimitiveKind::Ellipse);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(centreOf(bubbles[0].bounds), plotPoint(0.5, 0.5));
    EXPECT_EQ(bubbles[0].bounds.width(), 16);

    // From -1001 down the bubbles are filled, styled by the same entry as the hollow ones.
    input.facetSeries = {{3, -1002}};
    ASSERT_EQ(file(input, 2), 1);
    auto& settings = graph(2).settings;
    settings.fillTypes[1] = 1;
    settings.fillColors[1] = static_cast<records::ColorRef>(rgb(10, 200, 30));
    settings.outlineColors[1] = static_cast<records::ColorRef>(rgb(200, 10, 30));
    const auto filled = ofKind(draw(2), PrimitiveKind::Ellipse);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].brush.colour, rgb(10, 200, 30));
    EXPECT_EQ(filled[0].pen.colour, rgb(200, 10, 30));

    // Fill codes come from profiles ("BFilltype"): 0 hollow, 1 solid, 2 to 7 the six hatches;
    // any other code fills solid, as the screen draws a hatch it does not know.
    const platform::Colour c = rgb(10, 200, 30);
    struct Case {
        int fill;
        platform::Brush brush;
    };
    using platform::Brush;
    using platform::Hatch;
    const Case cases[] = {{0, Brush::hollow()},
                          {2, Brush::hatched(Hatch::Horizontal, c)},
                          {7, Brush::hatched(Hatch::DiagonalCross, c)},
                          {8, Brush::solid(c)},
                          {9, Brush::solid(c)},
                          {-1, Brush::solid(c)},
                          {std::numeric_limits<int>::min(), Brush::solid(c)}};
    for (const Case& k : cases) {
        settings.fillTypes[1] = k.fill;
        const auto drawn = ofKind(draw(2), PrimitiveKind::Ellipse);
        ASSERT_EQ(drawn.size(), 1u) << k.fill;
        EXPECT_EQ(drawn[0].brush, k.brush) << k.fill;
    }
}

TEST_F(RenderTest, ThreeDimensionalBoxFacetsAndPointsProjectThroughTheSameCoefficients)
{
    GraphInput input;
    input.rowWidth = 4;
    input.header.axes[0] = {1, 1, 2, 0, 0};
    addMatrixRows(input, {{1.0, 1.0, 0.0, 0}, {0.0, 0.0, 1.0, 1}}, 0, 1);
    records::FacetEntry f;
    f.values = {0, 0, 1, 1, 0, 0.5, 1, 1, 0, 0, 1, 0.5};
    input.facets = {f};
    input.facetSeries = {{1, 2}};
    ASSERT_EQ(file(input, 1), 1);
    auto& g = graph(1);
    g.settings.viewAngles = {20, 20};
    std::array<double, 7> c{};
    lumira::viewpoint(c, g.settings.viewAngles);
    g.settings.rotation = c;
    markLooks(g);
    const auto project = [&](double x, double y, double z) {
        const double X = (x - 0.5) * c[0] + (y - 0.5) * c[1] + c[6];
        const double Y = (x - 0.5) * c[2] + (y - 0.5) * c[3] + (z - 0.5) * c[4] + c[5];
        return plotPoint(X, Y);
    };
    const auto drawn = draw(1);
    EXPECT_EQ(markerCentres(drawn), (std::vector<Point>{project(1, 1, 0), project(0, 0, 1)}));
    const auto facets = ofKind(drawn, PrimitiveKind::Polygon);
    ASSERT_FALSE(facets.empty());
    EXPECT_EQ(facets.back().points,
              (std::vector<Point>{project(0, 0, 1), project(1, 0, 0.5), project(1, 1, 0), project(0, 1, 0.5)}));
    // Seen from above, the facet shows its own colour, not the grey of an underside.
    EXPECT_NE(facets.back().brush.colour, rgb(128, 128, 128));
    EXPECT_TRUE(hasSegment(withPen(drawn, kAxisColour), project(-kGap, -kGap, 0), project(1 + kGap, -kGap, 0)));

    g.settings.viewAngles = {20, -20};
    EXPECT_EQ(ofKind(draw(1), PrimitiveKind::Polygon).back().brush.colour, rgb(128, 128, 128));
}

// The vertices of the lines, one polyline after another, each continuing where the last stopped.
std::vector<Point> lineVertices(const std::vector<platform::Primitive>& drawn)
{
    std::vector<Point> vertices;
    for (const auto& line : withPen(ofKind(drawn, PrimitiveKind::Polyline), kLineColour))
        vertices.insert(vertices.end(), line.points.begin() + (vertices.empty() ? 0 : 1), line.points.end());
    return vertices;
}

// Where the engine's arithmetic puts a plot position of a flat graph: the port scaled to the
// window and rounded half up, then under the equal-scale rule shrunk about the window's middle
// and rounded again.
Point enginePoint(double x, double y, const records::Port& port, bool equalScale)
{
    const auto rounded = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    Point d{rounded((x - port.left) / port.width * kWindowWidth),
            rounded((1.0 - (y - port.bottom) / port.height) * kWindowHeight)};
    if (equalScale) {
        const double sx = kWindowWidth / port.width;
        const double sy = kWindowHeight / port.height;
        if (sx > sy)
            d.x = rounded(((1.0 - sy / sx) * kWindowWidth / 2.0 + sy / sx * d.x) * 1.0 + 0.0);
        else if (sy > sx)
            d.y = rounded(((1.0 - sx / sy) * kWindowHeight / 2.0 + sx / sy * d.y) * 1.0 + 0.0);
    }
    return d;
}

// A flat graph's lines, parts and markers take their points in blocks: each must stand where
// the engine's arithmetic puts it, to the pixel, on the halves where the rounding turns (exactly,
// and a unit in the last place either side), on whole pixels and anywhere, under ports that put
// them left of, above, below and beyond the window, and under the equal-scale rule.
TEST_F(RenderTest, LinesPartsAndMarkersStandWhereTheProjectionPutsThem)
{
    struct Case {
        records::Port port;
        bool equalScale = false;
    };
    const Case cases[] = {{{-0.4, 1.8, -0.4, 1.8}},
                          {{0.5, 1.0, -0.6, 0.5}},
                          {{-0.1, 0.5, 0.6, 0.5}},
                          {{0.3, 0.7, 0.25, 0.75}},
                          {{-0.4, 1.8, -0.4, 1.8}, true}};
    for (const Case& c : cases) {
        const records::Port& port = c.port;
        // Plot positions whose device coordinate is k + 1/2, give or take a unit in the last place.
        const auto half = [](double k, double low, double span, int pixels) { return low + (k + 0.5) / pixels * span; };
        std::vector<std::vector<double>> points;
        for (int i = 0; i < 240; ++i) {
            double x = (i * 37 % 241) / 240.0;
            double y = (i * 91 % 239) / 238.0;
            if (i % 3 == 1) {
                x = half(std::floor((x - port.left) / port.width * kWindowWidth), port.left, port.width, kWindowWidth);
                y = port.bottom + (1.0 - half(std::floor((1.0 - (y - port.bottom) / port.height) * kWindowHeight), 0.0,
                                              1.0, kWindowHeight)) *
                                      port.height;
                if (i % 9 == 4)
                    x = std::nextafter(x, 2.0);
                else if (i % 9 == 7)
                    y = std::nextafter(y, -2.0);
            } else if (i % 3 == 2) {
                x = std::floor(x * 4096) / 4096;
                y = std::floor(y * 1024) / 1024;
            }
            if (x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0)
                points.push_back({x, y, static_cast<double>(i)});
        }
        GraphInput input;
        addPoints(input, points, 1, 1);
        // Parts cornered on the same points, four at a time.
        for (std::size_t k = 0; k + 3 < points.size(); k += 4) {
            records::FacetEntry part;
            for (std::size_t corner = 0; corner < 4; ++corner) {
                part.values[2 * corner] = points[k + corner][0];
                part.values[2 * corner + 1] = points[k + corner][1];
            }
            input.facets.push_back(part);
        }
        input.facetSeries = {{static_cast<std::int32_t>(input.facets.size()), 2}};
        ASSERT_EQ(file(input, 1), 1);
        auto& g = graph(1);
        markLooks(g);
        g.settings.port = port;
        g.settings.secondAxis.equalScale = c.equalScale ? 1 : 0;
        g.settings.fillTypes[1] = 1;
        const auto drawn = draw(1);

        std::vector<Point> expected;
        for (const auto& p : points)
            expected.push_back(enginePoint(p[0], p[1], port, c.equalScale));
        const std::vector<Point> markers = markerCentres(drawn);
        EXPECT_EQ(markers, expected) << port.left << " " << port.bottom;
        EXPECT_EQ(lineVertices(drawn), expected) << port.left << " " << port.bottom;
        const auto parts = ofKind(drawn, PrimitiveKind::Polygon);
        ASSERT_GE(parts.size(), input.facets.size());
        const std::size_t first = parts.size() - input.facets.size();
        for (std::size_t k = 0; k < input.facets.size(); ++k)
            EXPECT_EQ(parts[first + k].points,
                      std::vector<Point>(expected.begin() + 4 * k, expected.begin() + 4 * k + 4))
                << port.left << " part " << k;
        // Some points did stand off the window.
        if (port.left > 0.0) {
            EXPECT_LT(std::min_element(expected.begin(), expected.end(), [](Point a, Point b) { return a.x < b.x; })->x,
                      0);
        }
    }

    // A three-dimensional graph's lines turn with it as its markers, each projected alone, do.
    GraphInput cube;
    cube.rowWidth = 4;
    cube.header.axes[0] = {1, 1, 2, 0, 0};
    addPoints(cube, {{0.1, 0.2, 0.3, 0}, {0.9, 0.4, 0.8, 1}, {0.5, 0.95, 0.05, 2}, {0.2, 0.6, 1.0, 3}}, 1, 1);
    ASSERT_EQ(file(cube, 2), 1);
    auto& g = graph(2);
    markLooks(g);
    g.settings.viewAngles = {30, 25};
    std::array<double, 7> rotation{};
    lumira::viewpoint(rotation, g.settings.viewAngles);
    g.settings.rotation = rotation;
    const auto drawn = draw(2);
    ASSERT_EQ(markerCentres(drawn).size(), 4u);
    EXPECT_EQ(lineVertices(drawn), markerCentres(drawn));
}

TEST_F(RenderTest, LegendSamplesOfAThreeDimensionalGraphStandFlatBesideTheirTextsAtAnyView)
{
    // A point of the cube, a legend marker and a legend line sample (row mark -2) right of it.
    GraphInput input;
    input.rowWidth = 4;
    input.header.axes[0] = {1, 1, 2, 0, 0};
    addMatrixRows(input, {{0.5, 0.5, 0.5, 0}}, 0, 1);
    addMatrixRows(input, {{1.07, 0.8, 0.0, -2}}, 0, 1);
    addMatrixRows(input, {{1.03, 0.7, 0.0, -2}, {1.09, 0.7, 0.0, -2}}, 1, 0);
    ASSERT_EQ(file(input, 1), 1);
    auto& g = graph(1);
    markLooks(g);
    for (const std::array<int, 2> view : {std::array<int, 2>{20, 20}, {40, -30}, {-70, 10}}) {
        g.settings.viewAngles = {view[0], view[1]};
        std::array<double, 7> c{};
        lumira::viewpoint(c, g.settings.viewAngles);
        g.settings.rotation = c;
        const Point inCube = plotPoint((0.5 - 0.5) * c[0] + (0.5 - 0.5) * c[1] + c[6],
                                       (0.5 - 0.5) * c[2] + (0.5 - 0.5) * c[3] + (0.5 - 0.5) * c[4] + c[5]);
        const auto drawn = draw(1);
        EXPECT_EQ(markerCentres(drawn), (std::vector<Point>{inCube, plotPoint(1.07, 0.8)})) << view[0];
        const auto lines = withPen(ofKind(drawn, PrimitiveKind::Polyline), kLineColour);
        ASSERT_EQ(lines.size(), 1u) << view[0];
        EXPECT_EQ(lines[0].points, (std::vector<Point>{plotPoint(1.03, 0.7), plotPoint(1.09, 0.7)})) << view[0];
    }
}

// A legend set right of a three-dimensional box, its keys on the box's right edge and a text of
// the depth axis set among its rows (a tick label, or the axis' title, which also reads as one
// more entry a line under them): drawn, its keys stand clear of the edge and the legend right of
// the text (or the legend goes whole).
TEST_F(RenderTest, ALegendBesideABoxStandsClearOfItsEdgesAndTheTextsOfItsAxes)
{
    struct Case {
        int kind;
        PlacedText text;
        std::vector<platform::Size> sizes;
    };
    const Case cases[] = {
        {7, {1.2, 1.0, 0.7, "3"}, {{640, 480}, {320, 240}, {200, 150}}},
        {4, {1.2, 1.0, 0.3, "Sepal.Widt"}, {{795, 149}, {690, 122}, {640, 480}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.text);
        GraphInput input;
        input.rowWidth = 4;
        input.header.axes[0] = {1, 1, 2, 0, 0};
        addMatrixRows(input, {{0.5, 0.5, 0.5, 0}}, 0, 1);
        addTexts(input, c.kind, {c.text});
        std::vector<PlacedText> legend{{0.97, 0.95, 0.0, "Cluster"}};
        for (int i = 1; i <= 4; ++i) {
            const double y = 0.95 - 0.08 * i;
            legend.push_back({0.97, y, 0.0, std::to_string(i)});
            addMatrixRows(input, {{0.93, y, 0.0, -2}}, 0, i);
        }
        addTexts(input, 12, legend);
        ASSERT_EQ(file(input, 1), 1);
        for (const platform::Size size : c.sizes) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            for (const std::string& fault : legendFaults(1, size, false))
                ADD_FAILURE() << fault;
            for (const std::string& fault : layoutFaults(1, size))
                ADD_FAILURE() << fault;
        }
        lumira::KillGraph(1);
    }
}

TEST_F(RenderTest, AnOverlayIsDrawnInTheBaseGraphsPlotUnitsWithoutBackgroundAxesOrTexts)
{
    GraphInput base = scatterGraph();
    ASSERT_EQ(file(base, 1), 1);
    GraphInput over;
    over.header.axes[0] = {1, 1, 5, 0, 0};
    over.setScale(0, 0.0, 20.0);
    over.setScale(1, 0.0, 100.0);
    addPoints(over, {{10, 50, 0}}, 0, 1);
    addTexts(over, 1, {{0.5, 1.1, 0.0, "Overlay"}});
    ASSERT_EQ(file(over, 2), 1);
    markLooks(graph(2));
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(kWindowWidth, kWindowHeight));
    lumira::Overdraw(2, 1, &window, canvas, 1.0, 0, nullptr);
    const auto& drawn = canvas.primitives();
    EXPECT_EQ(markerCentres(drawn), (std::vector<Point>{plotPoint(1.0, 0.5)}));
    EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(RenderTest, ACopyDrawsWhatItsSourceDraws)
{
    // The scatter sample keeps its points in the point arrays; the copy's spare matrix rows
    // must not add markers.
    ASSERT_EQ(file(scatterGraph(), 1), 1);
    const int copy = keep(lumira::CopyGraph(1));
    ASSERT_GE(copy, 10000);
    const auto source = draw(1);
    const auto copied = draw(copy);
    EXPECT_EQ(copied.size(), source.size());
    const auto centres = [](const std::vector<platform::Primitive>& drawn) {
        std::vector<Point> found;
        for (const auto& p : ofKind(drawn, PrimitiveKind::Rectangle))
            found.push_back(centreOf(p.bounds));
        return found;
    };
    EXPECT_EQ(centres(copied), centres(source));
}

TEST_F(RenderTest, UserShapesOfACopiedGraphAreDrawnFromItsSpareEntries)
{
    ASSERT_EQ(file(scatterGraph(), 1), 1);
    const int copy = keep(lumira::CopyGraph(1));
    ASSERT_GE(copy, 10000);
    auto& record = graph(copy).record;
    // A line and an ellipse in the spare entries at the end of sections 10 and 11.
    const std::size_t spare = record.facetSeries.size() - 25;
    record.facetSeries[spare] = {1, 0};
    record.facetSeries[spare + 1] = {1, 2};
    record.facets[0].values = {0.1, 0.1, 0.9, 0.9, 0, 0, 0, 0, rgb(200, 0, 0), 1, 2, 0};
    record.facets[1].values = {0.2, 0.2, 0.4, 0.6, 0, 0, 0, 0, rgb(0, 200, 0), 1, rgb(0, 0, 200), 0};
    const auto drawn = draw(copy);
    EXPECT_TRUE(hasSegment(withPen(drawn, rgb(200, 0, 0)), plotPoint(0.1, 0.1), plotPoint(0.9, 0.9)));
    const auto ellipses = withPen(ofKind(drawn, PrimitiveKind::Ellipse), rgb(0, 0, 200));
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].brush, platform::Brush::solid(rgb(0, 200, 0)));
}

} // namespace
} // namespace orvan::test
