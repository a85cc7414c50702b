/*
 * Drives the graph tools as mouse and dialog actions would: picking, dragging, brushing, locating
 * and drawing shapes. The usual path is to file a graph, draw it, press at a pixel computed from a
 * plot position, and compare the return values with the stored graph and with MarkOverlay.
 * Brushing and locating go through the analysis record given as the graph's owner and leave one
 * flag per row in its resultBlock. The mark and the two hooks are engine state, so the fixture
 * sets the hooks before a test and removes mark and hooks after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "tests/graphics/render_test_support.h"

namespace orvan::test {
namespace {

using platform::Point;
using platform::PrimitiveKind;

constexpr int kSlot = 3;

// A record without views: update requests end here, so the tests judge brushing and locating by
// the fields written into the record and by the canvas.
struct Analysis : records::CProcDoc {
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// The pixel nearest a plot position under the default port (-0.4, 1.8).
Point pixelOf(double x, double y)
{
    return plotPoint(x, y);
}

// recordLight knows no fixture, so the reported rows go to this namespace-level list. It outlives
// a test, and SetUp has to empty it.
std::vector<int> lighted;
void recordLight(int row)
{
    lighted.push_back(row);
}

class GraphToolsTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        lighted.clear();
        lumira::setRowLightHook(&recordLight);
        // The lambda holds this and hands out a member, so TearDown must remove the hook before
        // the fixture is destroyed.
        lumira::setWindowCanvasHook([this](platform::CanvasWidget*) { return &canvas; });
    }
    void TearDown() override
    {
        lumira::ClearMark();
        lumira::setRowLightHook(nullptr);
        lumira::setWindowCanvasHook({});
        RenderTest::TearDown();
    }

    // Five points at rows 0 to 4, a title over the middle one, and a legend (kind 12) with its
    // sample point and box.
    GraphInput pointsGraph()
    {
        GraphInput g;
        addPoints(g, {{0.1, 0.1, 0}, {0.3, 0.3, 1}, {0.5, 0.5, 2}, {0.7, 0.7, 3}, {0.9, 0.9, 4}}, 0, 1);
        // The legend's sample is an ordinary point with the row mark -2, which sets it apart from
        // the data rows. It follows five data points and so has index 5 in the point arrays.
        addPoints(g, {{1.08, 0.9, -2}}, 0, 1);
        g.rectangles = {{1.06, 0.76, 1.1, 0.8}};
        g.barSeries = {{1, 101}};
        addTexts(g, 1, {{0.3, 0.3, 0.0, "Title"}});
        addTexts(g, 12, {{1.15, 0.9, 0.0, "Legend"}});
        g.ownerIndex = kSlot;
        g.owner = &analysis;
        return g;
    }

    // Counts what is painted apart from text, which equals the number of markers as long as a
    // marker is one primitive. The canvas collects until it is cleared, so clear it before a call
    // whose output is to be counted alone.
    int markerCount()
    {
        const auto& drawn = canvas.primitives();
        return static_cast<int>(std::count_if(
            drawn.begin(), drawn.end(), [](const platform::Primitive& p) { return p.kind != PrimitiveKind::Text; }));
    }

    Analysis analysis;
    // Receives what the engine paints straight to a window, by way of the canvas hook. The
    // primitives of draw() are returned to its caller instead, so counts taken after a draw still
    // start at zero.
    platform::RecordingCanvas canvas{platform::DeviceCaps::forSize(kWindowWidth, kWindowHeight)};
};

TEST_F(GraphToolsTest, PressPicksTextBeforePointAndPointsWithinTheBand)
{
    ASSERT_EQ(file(pointsGraph(), 1), 1);
    const auto drawn = draw(1);
    const auto* title = findText(drawn, "Title");
    ASSERT_NE(title, nullptr);
    // The title lies over the point of row 1: the text wins, no row is located.
    EXPECT_EQ(lumira::MouseDown(1, &window, title->points[0].x, title->points[0].y), -1);
    EXPECT_EQ(lumira::IsCaptured(), 1);
    std::array<double, 4> out{};
    EXPECT_EQ(lumira::MouseUp(1, &window, title->points[0].x, title->points[0].y, out), -2);
    EXPECT_TRUE(lighted.empty());

    struct Case {
        double offset;
        int row;
    };
    // The press moves off the point at (0.5, 0.5) by the same offset in x and y. At 0.515 and
    // 0.485 it still hits row 2; at 0.525 and 0.475 it misses, so the edge of the band lies
    // between those offsets. The hook counts rows from 1, so row 2 is reported as 3.
    for (const Case c : {Case{0.015, 2}, Case{-0.015, 2}, Case{0.025, -1}, Case{-0.025, -1}}) {
        lighted.clear();
        const Point p = pixelOf(0.5 + c.offset, 0.5 + c.offset);
        EXPECT_EQ(lumira::MouseDown(1, &window, p.x, p.y), c.row) << c.offset;
        EXPECT_EQ(lumira::IsCaptured(), c.row < 0 ? 1 : 0) << c.offset; // off the point: the plot area
        EXPECT_EQ(lighted, c.row < 0 ? std::vector<int>{} : std::vector<int>{c.row + 1}) << c.offset;
        // Ends the press in each pass; a miss captures the mouse, and the next case has to start
        // from a released one.
        lumira::MouseUp(1, &window, p.x, p.y, out);
    }
    // An unknown graph picks nothing, and says so with -1, not with row 0.
    EXPECT_EQ(lumira::MouseDown(77, &window, 10, 10), -1);
}

TEST_F(GraphToolsTest, AMarkMadeInAWindowThatHasGoneIsClearedWithoutTouchingIt)
{
    ASSERT_EQ(file(pointsGraph(), 1), 1);
    draw(1);
    auto closed = std::make_unique<platform::CanvasWidget>();
    closed->resize(kWindowWidth, kWindowHeight);
    const Point p = pixelOf(0.5, 0.5);
    ASSERT_EQ(lumira::MouseDown(1, closed.get(), p.x, p.y), 2);
    // The mark still refers to this window when it is destroyed. ClearMark must therefore drop the
    // mark without going through the window, which no longer exists.
    closed.reset();
    lumira::ClearMark();
    bool outlineLast = false;
    EXPECT_TRUE(lumira::MarkOverlay(&window, outlineLast).empty());
}

TEST_F(GraphToolsTest, DraggingTheLowerLeftCornerShrinksThePlotFromThatCorner)
{
    ASSERT_EQ(file(pointsGraph(), 1), 1);
    draw(1);
    // The frame stands ticGap thousandths outside the unit square, so its corners are at -g and 1
    // + g, not at 0 and 1.
    const double g = graph(1).settings.ticGap * 0.001;
    const Point corner = pixelOf(-g, -g);
    const Point opposite = pixelOf(1 + g, 1 + g);
    ASSERT_EQ(lumira::MouseDown(1, &window, corner.x, corner.y), -1);
    // Pixel y grows downwards: 40 to the right and 30 up both lead into the plot, so the frame
    // gets smaller.
    const Point release{corner.x + 40, corner.y - 30};
    lumira::MouseMove(1, &window, release.x, release.y);
    bool outlineLast = false;
    const auto overlay = lumira::MarkOverlay(&window, outlineLast);
    ASSERT_TRUE(outlineLast);
    EXPECT_EQ(overlay.back().left, release.x);
    EXPECT_EQ(overlay.back().bottom, release.y);
    std::array<double, 4> port{};
    ASSERT_EQ(lumira::MouseUp(1, &window, release.x, release.y, port), -1);
    EXPECT_EQ(lumira::IsCaptured(), 0);

    const auto& s = graph(1).settings;
    EXPECT_EQ(port[1], s.port.width);
    // A smaller frame shows more plot units across the window.
    EXPECT_GT(s.port.width, 1.8);
    EXPECT_GT(s.port.height, 1.8);
    // plotPoint assumes the default port, which the drag has just replaced, so positions are
    // converted with the stored one. With left -0.4 and width 1.8, x = 0.5 would give 0.9 / 1.8,
    // half the window width; y is turned over because pixels count from the top. Rounding to whole
    // pixels explains the tolerance of 1 below.
    const auto pixel = [&](double x, double y) {
        return Point{static_cast<int>(std::lround((x - s.port.left) / s.port.width * kWindowWidth)),
                     static_cast<int>(std::lround((1.0 - (y - s.port.bottom) / s.port.height) * kWindowHeight))};
    };
    const Point newOpposite = pixel(1 + g, 1 + g);
    const Point newCorner = pixel(-g, -g);
    EXPECT_NEAR(newOpposite.x, opposite.x, 1);
    EXPECT_NEAR(newOpposite.y, opposite.y, 1);
    EXPECT_NEAR(newCorner.x, release.x, 1);
    EXPECT_NEAR(newCorner.y, release.y, 1);

    // A press and release at one pixel changes nothing.
    const Point inside = pixelOf(0.6, 0.2);
    lumira::MouseDown(1, &window, inside.x, inside.y);
    // The result -2 stands for a release that moved nothing, where the corner drag above gave -1.
    EXPECT_EQ(lumira::MouseUp(1, &window, inside.x, inside.y, port), -2);
}

TEST_F(GraphToolsTest, MovingTheLegendMovesItsSamples)
{
    ASSERT_EQ(file(pointsGraph(), 1), 1);
    graph(1).settings.callerWord = 1; // the caller shows its legend: the legend can be picked
    const auto drawn = draw(1);
    const auto* legend = findText(drawn, "Legend");
    ASSERT_NE(legend, nullptr);
    // A copy, taken before the drag; after, below, is a reference into the stored graph. With a
    // reference here both would show the moved positions and the comparisons would say nothing.
    const auto before = graph(1).record;
    ASSERT_EQ(lumira::MouseDown(1, &window, legend->points[0].x, legend->points[0].y), -1);
    std::array<double, 4> move{};
    ASSERT_EQ(lumira::MouseUp(1, &window, legend->points[0].x + 20, legend->points[0].y - 15, move), 1);
    // The move is returned in plot units: pixels / window size * 1.8, the extent of the default
    // port. Releasing 15 pixels higher gives a positive y.
    EXPECT_NEAR(move[0], 20.0 / kWindowWidth * 1.8, 1e-12);
    EXPECT_NEAR(move[1], 15.0 / kWindowHeight * 1.8, 1e-12);
    const auto& after = graph(1).record;
    EXPECT_DOUBLE_EQ(after.placements[1].x, before.placements[1].x + move[0]);
    // Index 5 is the legend's sample point, behind data points 0 to 4. It and both corners of the
    // sample box must shift by the same move as the text.
    EXPECT_DOUBLE_EQ(after.x[5], before.x[5] + move[0]);
    EXPECT_DOUBLE_EQ(after.y[5], before.y[5] + move[1]);
    EXPECT_DOUBLE_EQ(after.rectangles[0].x1, before.rectangles[0].x1 + move[0]);
    EXPECT_DOUBLE_EQ(after.rectangles[0].y2, before.rectangles[0].y2 + move[1]);
    // The data points stay.
    EXPECT_EQ(after.x[2], before.x[2]);
    EXPECT_EQ(after.placements[0].y, before.placements[0].y);
}

TEST_F(GraphToolsTest, BrushingSelectsTheRangeOrItsTwoTailsAndNeedsBrushingData)
{
    const std::vector<double> values = {2.0, 3.5, 5.0, 1.9, 5.1};
    struct Case {
        double low, high;
        std::vector<bool> lit;
    };
    // With low <= high the ends belong to the range: 2.0, 3.5 and 5.0 are lit for 2 to 5. With low
    // > high the tails outside are taken without the ends: for 5 to 2 only 1.9 and 5.1 are lit,
    // while 2.0 and 5.0 stay dark.
    for (const Case& c :
         {Case{2, 5, {true, true, true, false, false}}, Case{5, 2, {false, false, false, true, true}}}) {
        Analysis a;
        a.brushEntry.data = values;
        GraphInput g = pointsGraph();
        g.owner = &a;
        ASSERT_EQ(file(g, 1), 1);
        lumira::BrushPoints2(kSlot, c.low, c.high, 5);
        ASSERT_EQ(a.resultBlock.size(), 5u);
        EXPECT_EQ(a.pointMarkFlag, 1);
        // A row counts as lit with either flag value, 1 or 3.
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(a.resultBlock[i] == 1 || a.resultBlock[i] == 3, c.lit[i]) << c.low << " " << i;
        // The graph points at a, which ends with this pass, so it has to be killed first.
        lumira::KillGraph(1);
    }
    // Without the brushing variable's data nothing is read and nothing is lit.
    ASSERT_EQ(file(pointsGraph(), 1), 1);
    lumira::BrushPoints2(kSlot, 0, 10, 5);
    EXPECT_EQ(analysis.pointMarkFlag, 0);
}

TEST_F(GraphToolsTest, BrushingTheSameRangeTwiceRepaintsNothingAndReleaseFreesTheFlags)
{
    analysis.brushEntry.data = std::vector<double>{2.0, 3.5, 5.0, 1.9, 5.1};
    ASSERT_EQ(file(pointsGraph(), 1), 1);
    draw(1);
    // The values 2.0, 3.5 and 5.0 enter the range, so three markers are painted. Only rows whose
    // state changes are painted, which is why the same range again gives 0.
    ASSERT_EQ(lumira::BrushPoints(&window, kSlot, 2, 5, 5, 1), 1);
    EXPECT_EQ(markerCount(), 3); // the three points entering the range, in the highlight colour
    for (const auto& p : canvas.primitives())
        EXPECT_EQ(p.pen.colour, platform::rgb(255, 0, 0));
    canvas.clear();
    lumira::BrushPoints(&window, kSlot, 2, 5, 5, 1);
    EXPECT_EQ(markerCount(), 0);
    canvas.clear();
    // Now 3.5, 5.0 and 5.1 are in the range. Rows 1 and 2 were lit already and are not painted
    // again.
    lumira::BrushPoints(&window, kSlot, 3, 5.1, 5, 1);
    EXPECT_EQ(markerCount(), 2); // row 0 leaves, row 4 enters
    EXPECT_EQ(lumira::BrushPoints(&window, kSlot, 2, 5, 5, 99), 0);

    canvas.clear();
    // Release repaints the five data points but not the legend's sample, which is no data row;
    // otherwise the count would be 6.
    lumira::ReleaseHighlight(&window, kSlot);
    EXPECT_TRUE(analysis.resultBlock.empty());
    EXPECT_EQ(markerCount(), 5); // every data point plain again
}

TEST_F(GraphToolsTest, LocatingByLabelAndByRow)
{
    analysis.labelEntry.type = 'C';
    analysis.labelEntry.width = 4;
    // Cut into labels of four characters this reads "  ab", "cd  ", "ab  ", "AB  " and, with two
    // characters left, "xy". The search for "AB " ignores case and the blanks on both sides, so
    // rows 0, 2 and 3 match.
    analysis.labelEntry.data = std::string("  abcd  ab  AB  xy");
    ASSERT_EQ(file(pointsGraph(), 1), 1);
    draw(1);
    lumira::LocateLabel(&window, kSlot, "AB ", 5, 1);
    ASSERT_EQ(analysis.resultBlock.size(), 5u);
    EXPECT_EQ(analysis.resultBlock, (std::vector<std::int16_t>{1, 0, 1, 1, 0}));
    EXPECT_EQ(markerCount(), 3); // the three located rows in the highlight colour

    platform::MessageBoxRecorder boxes;
    // Locating row 3 replaces the flags of the label search instead of adding to them. The
    // recorder takes the message boxes, so the test can count them: none here, one for row 5
    // below.
    lumira::LocateRow(&window, 3, 5, 1);
    EXPECT_EQ(analysis.resultBlock, (std::vector<std::int16_t>{0, 0, 0, 1, 0}));
    EXPECT_TRUE(boxes.shown().empty());
    // A row the graph does not show.
    lumira::LocateRow(&window, 5, 5, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(analysis.pointMarkFlag, 0);

    // Numbers, with the decimal character of the international settings.
    Analysis numeric;
    numeric.labelEntry.type = 'N';
    numeric.labelEntry.data = std::vector<double>{0.0, 2.5, 2.5};
    GraphInput g = pointsGraph();
    g.owner = &numeric;
    ASSERT_EQ(file(g, 2), 1);
    // Graph 2 is filed under the same slot as graph 1 but with another owner, and the flags land
    // in that later owner, numeric.
    lumira::LocateLabel2(kSlot, "2.5", 3);
    EXPECT_EQ(numeric.resultBlock, (std::vector<std::int16_t>{0, 1, 1}));
    // A text that is no number finds nothing, not the rows labelled 0.
    lumira::LocateLabel2(kSlot, "b", 3);
    EXPECT_EQ(numeric.resultBlock, (std::vector<std::int16_t>{0, 0, 0}));
}

TEST_F(GraphToolsTest, ShapesFillTheSpareSeriesAndAHandleDragMovesOnlyThatCorner)
{
    ASSERT_EQ(file(pointsGraph(), 1), 1);
    EXPECT_EQ(lumira::StartLine(1234, &window, 0, 0, 1), 0);
    const int copy = lumira::CopyGraph(1);
    ASSERT_GE(copy, 10000);
    draw(copy);
    const auto& record = graph(copy).record;
    // A copy ends with 25 spare series and 25 spare facets; the first shape takes the first of
    // each. record is a reference, so it shows the changes that follow.
    const std::size_t first = record.facetSeries.size() - 25;
    const Point a = pixelOf(0.2, 0.2);
    const Point b = pixelOf(0.6, 0.4);

    // A click draws nothing.
    ASSERT_EQ(lumira::StartLine(copy, &window, a.x, a.y, 1), 1);
    EXPECT_EQ(lumira::IsCaptured(), 1);
    // Press and release at one pixel is accepted with 1, yet the series stays empty. It also ends
    // the drawing, so the MoveLine and EndLine that follow have no shape to work on and return 0.
    EXPECT_EQ(lumira::EndLine(copy, &window, a.x, a.y, 1), 1);
    EXPECT_EQ(record.facetSeries[first].count, 0);
    EXPECT_EQ(lumira::MoveLine(copy, &window, b.x, b.y, 1), 0);
    EXPECT_EQ(lumira::EndLine(copy, &window, b.x, b.y, 1), 0);

    lumira::StartLine(copy, &window, a.x, a.y, 1);
    ASSERT_EQ(lumira::MoveLine(copy, &window, b.x, b.y, 1), 1);
    const auto outline = lumira::ShapeOutlineOf(&window);
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->shape, 1);
    EXPECT_EQ(outline->to.x, b.x);
    ASSERT_EQ(lumira::EndLine(copy, &window, b.x, b.y, 1), 1);
    EXPECT_EQ(lumira::IsCaptured(), 0);
    ASSERT_EQ(record.facetSeries[first].count, 1);
    EXPECT_EQ(record.facetSeries[first].style, 1);
    const std::size_t entry = record.facets.size() - 25;
    // Reads the stored values anew at each call and returns a copy, so before, further down, is a
    // real snapshot to compare the drag against.
    const auto shapeAt = [&] { return record.facets[entry].values; };
    // One pixel in plot units. Shape corners come from whole pixels, so they can match the
    // intended positions only to about this much.
    const double pixelX = 1.8 / kWindowWidth;
    const double pixelY = 1.8 / kWindowHeight;
    EXPECT_NEAR(shapeAt()[0], 0.2, pixelX);
    EXPECT_NEAR(shapeAt()[1], 0.2, pixelY);
    EXPECT_NEAR(shapeAt()[2], 0.6, pixelX);
    EXPECT_NEAR(shapeAt()[3], 0.4, pixelY);
    const auto colour = static_cast<double>(graph(copy).settings.axisColors[0]);
    EXPECT_EQ(shapeAt()[8], colour);
    EXPECT_EQ(shapeAt()[9], 0.0); // hollow
    EXPECT_EQ(shapeAt()[10], colour);

    // Dragging the second point moves it; the first stays.
    const auto before = shapeAt();
    // Two pixels off the corner in both directions still takes hold of the handle; an exact hit is
    // not needed.
    ASSERT_EQ(lumira::MouseDown(copy, &window, b.x + 2, b.y - 2), -1);
    EXPECT_EQ(lumira::IsCaptured(), 1);
    bool outlineLast = false;
    EXPECT_EQ(lumira::MarkOverlay(&window, outlineLast).size(), 4u); // the box's four corners
    const Point c = pixelOf(0.8, 0.7);
    lumira::MouseMove(copy, &window, c.x, c.y);
    std::array<double, 4> out{};
    // The release of a handle drag returns the index of the shape's series. The next spare series
    // must stay empty: the drag changes the shape and does not add a second one.
    EXPECT_EQ(lumira::MouseUp(copy, &window, c.x, c.y, out), static_cast<int>(first));
    EXPECT_EQ(record.facetSeries[first].count, 1);
    EXPECT_NEAR(shapeAt()[0], before[0], pixelX);
    EXPECT_NEAR(shapeAt()[1], before[1], pixelY);
    EXPECT_NEAR(shapeAt()[2], 0.8, pixelX);
    EXPECT_NEAR(shapeAt()[3], 0.7, pixelY);
    EXPECT_EQ(record.facetSeries[first + 1].count, 0);

    // A frame mark does not name a shape: new lines fill the free series, 25 at most.
    const Point empty = pixelOf(0.95, 0.05);
    ASSERT_EQ(lumira::MouseDown(copy, &window, empty.x, empty.y), -1);
    lumira::MouseUp(copy, &window, empty.x, empty.y, out);
    // The rectangle holds one of the 25 spare series, so 24 of these 25 lines find a place and the
    // last one must be turned away without overwriting a shape.
    for (int n = 1; n < 26; ++n) {
        const Point from = pixelOf(0.1, 0.02 * n);
        lumira::StartLine(copy, &window, from.x, from.y, 0);
        lumira::EndLine(copy, &window, from.x + 30, from.y, 0);
    }
    EXPECT_EQ(std::count_if(record.facetSeries.begin() + static_cast<std::ptrdiff_t>(first), record.facetSeries.end(),
                            [](const records::SeriesEntry& e) { return e.count == 1; }),
              25);
    EXPECT_EQ(record.facetSeries.back().style, 0);
    EXPECT_NEAR(shapeAt()[2], 0.8, pixelX); // the rectangle kept its place
    EXPECT_EQ(record.facetSeries[first].style, 1);
}

TEST_F(GraphToolsTest, HandlesOfASeriesLineAndOfBarsStandAtItsEndsAndAtTheBarsCentres)
{
    GraphInput g;
    addPoints(g, {{0.1, 0.2, 0}, {0.4, 0.5, 1}, {0.8, 0.6, 2}}, 1, 0);
    g.rectangles = {{0.2, 0.7, 0.3, 0.9}, {0.5, 0.7, 0.7, 0.8}};
    g.barSeries = {{2, 1}};
    ASSERT_EQ(file(g, 1), 1);
    draw(1);
    const auto centres = [&] {
        bool outlineLast = false;
        std::vector<Point> found;
        for (const auto& r : lumira::MarkOverlay(&window, outlineLast))
            found.push_back(centreOf(r));
        return found;
    };
    struct Case {
        Point press;
        std::vector<Point> handles;
    };
    // The first press is the middle of the segment from (0.1, 0.2) to (0.4, 0.5); the handles
    // stand at the first and last points of the whole line, none at the middle one. The second
    // press marks the bar series, so both bars get a handle, the first at ((0.2 + 0.3) / 2, (0.7 +
    // 0.9) / 2) = (0.25, 0.8).
    const Case cases[] = {
        {pixelOf(0.25, 0.35), {pixelOf(0.1, 0.2), pixelOf(0.8, 0.6)}},   // on the line's first segment
        {pixelOf(0.62, 0.72), {pixelOf(0.25, 0.8), pixelOf(0.6, 0.75)}}, // in the second bar
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lumira::MouseDown(1, &window, c.press.x, c.press.y), -1);
        const auto found = centres();
        ASSERT_EQ(found.size(), c.handles.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].x, c.handles[i].x, 1) << i;
            EXPECT_NEAR(found[i].y, c.handles[i].y, 1) << i;
        }
    }
}

TEST_F(GraphToolsTest, FacetsAndMarkersAreHitAndHandledWhereTheyAreDrawn)
{
    // A flat facet holds its corners two doubles apart; a marker series (negative style) holds
    // its centres in data units, here x 0 to 10 and y 0 to 100.
    GraphInput g;
    g.setScale(0, 0.0, 10.0);
    g.setScale(1, 0.0, 100.0);
    records::FacetEntry facet;
    // Corners (0.1, 0.1), (0.3, 0.1), (0.3, 0.3) and (0.1, 0.3), in plot units. Their centre (0.2,
    // 0.2) is where the single handle is expected.
    facet.values = {0.1, 0.1, 0.3, 0.1, 0.3, 0.3, 0.1, 0.3, 0, 0, 0, 0};
    records::FacetEntry marker;
    // With the factors 10 and 100 the centre (7, 20) is drawn at plot position (0.7, 0.2). The
    // fourth value, 12, is what MouseDown returns for this marker, where the flat facet gives -1.
    marker.values = {7.0, 20.0, 4.0, 12.0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.facets = {facet, marker};
    g.facetSeries = {{1, 1}, {1, -1}};
    ASSERT_EQ(file(g, 1), 1);
    draw(1);
    struct Case {
        Point press;
        int result;
        Point handle;
    };
    const Case cases[] = {
        {pixelOf(0.25, 0.26), -1, pixelOf(0.2, 0.2)}, // inside the facet, away from its first corner
        {pixelOf(0.7, 0.2), 12, pixelOf(0.7, 0.2)},   // on the marker: its value word
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lumira::MouseDown(1, &window, c.press.x, c.press.y), c.result);
        bool outlineLast = false;
        const auto handles = lumira::MarkOverlay(&window, outlineLast);
        ASSERT_EQ(handles.size(), 1u) << c.result;
        EXPECT_NEAR(centreOf(handles[0]).x, c.handle.x, 1) << c.result;
        EXPECT_NEAR(centreOf(handles[0]).y, c.handle.y, 1) << c.result;
        std::array<double, 4> out{};
        lumira::MouseUp(1, &window, c.press.x, c.press.y, out);
    }
}

TEST_F(GraphToolsTest, PassInfoStoresViewJitterAndSmoothing)
{
    ASSERT_EQ(file(pointsGraph(), 1), 1);
    // The second argument selects what the pair is stored as: 0 for view angles, 1 for jitter, 2
    // for smoothing. Angles also renew the stored rotation, which must equal what viewpoint
    // computes from the same pair.
    ASSERT_EQ(lumira::PassInfo(1, 0, {20, 20}), 1);
    std::array<double, 7> expected{};
    lumira::viewpoint(expected, {20, 20});
    EXPECT_EQ(graph(1).settings.rotation, expected);
    EXPECT_EQ(graph(1).settings.viewAngles, (std::array<std::int32_t, 2>{20, 20}));
    lumira::PassInfo(1, 1, {3, 4});
    EXPECT_EQ(graph(1).settings.jitter[0], 3);
    EXPECT_EQ(graph(1).settings.jitter[1], 4);
    lumira::PassInfo(1, 2, {2, 30});
    EXPECT_EQ(graph(1).settings.passInfoWords, (std::array<std::int32_t, 2>{2, 30}));
    EXPECT_EQ(lumira::PassInfo(99, 0, {1, 1}), 0);
}

} // namespace
} // namespace orvan::test
