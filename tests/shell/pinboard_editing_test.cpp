// Editing the graph of the Pinboard's enlarged cell: the palette's tools serve one use, Hide and
// Format of a marked element with their undo, and what the cell's context menu offers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "graphics/graph.h"
#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "platform/canvas_recording.h"
#include "platform/command_target.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/program_commands.h"
#include "shell/pinboard_editing.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"
#include "shell/style_dialogs.h"
#include "tests/graphics/sample_graphs.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

namespace tools = pinboard_tools;

// The chart is filed under this number first and copied from there, so the cell's graph has a
// number of its own. TearDown kills this source graph.
constexpr int kSourceGraph = 700;
// Template numbers as DialogSession reports them. driveWith compares them with the front step of a
// plan to decide whether the dialog that opened is the expected one.
constexpr int kFillDialog = 114;
constexpr int kFontFaceDialog = 123;
constexpr int kFrameDialog = 207;
constexpr int kGridDialog = 208;
constexpr int kAxisLabelsDialog = 825;

// Asks for a command's state without running it: the tests pass a CommandUi to query and a null
// pointer to execute. A target that does not handle the command fails the test here, so a false
// result does mean disabled.
bool enabled(platform::CommandTarget& target, int id)
{
    platform::CommandUi ui(id);
    EXPECT_TRUE(target.onCmdMsg(id, &ui)) << id;
    return ui.enabled();
}

// The state the cell's context menu gives an item.
bool offered(CGalleryView& view, int id)
{
    // This asks the view's context menu directly instead of routing through onCmdMsg, so it shows
    // what the menu would offer even when the answer differs from the frame's command state.
    platform::CommandUi ui(id);
    view.contextMenuState(ui);
    return ui.enabled();
}

// Gives -1 when the target sets no check state at all, which keeps "not checked" (0) apart from
// "nobody answered". Unlike enabled, it ignores whether the command was handled.
int checkOf(platform::CommandTarget& target, int id)
{
    platform::CommandUi ui(id);
    target.onCmdMsg(id, &ui);
    return ui.check().value_or(-1);
}

// Runs each dialog with the next step of the plan; any other dialog is cancelled.
platform::DialogDriver driveWith(std::vector<std::pair<int, std::function<void(platform::DialogSession&)>>>& plan)
{
    // The driver keeps a reference to the plan and shortens it, so the plan must outlive the
    // driver. The tests therefore declare the plan first and the scoped driver after it. A plan
    // that is empty at the end proves that each expected dialog opened.
    platform::DialogDriver driver;
    driver.drive = [&plan](platform::DialogSession& s) {
        if (plan.empty() || plan.front().first != s.templateId()) {
            ADD_FAILURE() << "dialog " << s.templateId();
            s.press(2);
            return;
        }
        // The action is copied out because erasing the front step destroys the original. Erasing
        // before running it also matters for nesting: a dialog opened while act runs already finds
        // its own step at the front.
        const auto act = plan.front().second;
        plan.erase(plan.begin());
        act(s);
    };
    return driver;
}

// Sends one left-button event straight to the widget. sendEvent returns only after the widget has
// handled it, so a test may check the result on the next line.
void mouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    // Qt separates the button that caused an event from the buttons held afterwards. A press has
    // left for both, a move has no causing button but left still held, and a release has left as
    // the cause with nothing held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A whole drag with one intermediate move: from (10, 20) to (30, 60) the pointer passes (20, 40)
// before it reaches the end. A test that must look at the state in mid-drag sends the events
// itself.
void drag(QWidget& widget, QPoint from, QPoint to)
{
    mouse(widget, QEvent::MouseButtonPress, from);
    mouse(widget, QEvent::MouseMove, (from + to) / 2);
    mouse(widget, QEvent::MouseMove, to);
    mouse(widget, QEvent::MouseButtonRelease, to);
}

// Starts the shell with its Pinboard shown for each test. A test normally calls pinBars first,
// turns plot positions into window points with pixel or barCentre, marks something, sends commands
// to the cell or the frame, and then reads the graph's record and settings directly to see what
// changed.
class PinboardEditingTest : public ShellTest {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so the tests may use the pinboard pointer
        // without checking it. TearDown still runs in that case.
        ASSERT_NE(start(), nullptr);
        pinboard = shell().pinboardFrame;
        ASSERT_NE(pinboard, nullptr);
        pinboard->showWindow(platform::ShowState::ShowNormal);
        // A fixed window size gives the graph a known amount of room, and settling lets the shell
        // catch up before a test works out mouse positions from the graph's window size.
        pinboard->resize(640, 480);
        settle();
    }
    void TearDown() override
    {
        // The mark and the source graph belong to the graph engine, not to this fixture, and would
        // otherwise still be there for the next test. They are cleared while the shell is still
        // running.
        lumira::ClearMark();
        lumira::KillGraph(kSourceGraph);
        stop();
    }

    // The sample bar chart, copied into the cell as a pane's copy would be, and the cell enlarged.
    lumira::Graph& pinBars(int cell)
    {
        // Stays a default input when no sample is called "bars"; the checks on filing and copying
        // below are what would then have to catch it.
        GraphInput bars;
        for (const SampleGraph& sample : sampleGraphs())
            if (sample.name == "bars")
                bars = sample.input;
        EXPECT_EQ(bars.file(kSourceGraph), 1);
        const int copy = lumira::CopyGraph(kSourceGraph);
        EXPECT_GE(copy, kFirstPinboardGraph);
        // Page 1, the given cell, and 0 for the link flag: the item is not tied to its pane, which
        // is what makes it editable here. The context menu test passes 1 in the same place to get
        // a linked graph.
        pinboard->model().AddGraphItem(1, cell, 0, 5, 8, 0, copy);
        pinboard->ToggleEnlarged(cell);
        settle();
        // The engine's own graph is returned, not a snapshot, so commands sent to the cell later
        // show up through this reference.
        return *lumira::GetGraphPointer(copy);
    }

    // The window point of a position in the graph's plot units.
    static QPoint pixel(const lumira::Graph& g, double x, double y)
    {
        const auto& s = g.settings;
        // Positions scale linearly from the port to the window, and y is turned over because
        // window rows count downwards. With a port from 0 to 1 both ways and a window of 640 by
        // 480, (0.5, 0.97) becomes (320, 14): 0.03 * 480 = 14.4, rounded.
        return {static_cast<int>(std::lround((x - s.port.left) / s.port.width * s.windowWidth)),
                static_cast<int>(std::lround((1.0 - (y - s.port.bottom) / s.port.height) * s.windowHeight))};
    }
    static QPoint barCentre(const lumira::Graph& g, int bar)
    {
        const auto& r = g.record.rectangles[static_cast<std::size_t>(bar)];
        // Averaging opposite corners gives the middle whichever corner is stored first. The point
        // is well inside the bar, so rounding to pixels cannot move a click off it.
        return pixel(g, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    }
    // A press and release on the empty plot area above the bars of cell 0 marks the frame.
    CGalleryView& markFrame(const lumira::Graph& g)
    {
        // The graph has to be pinned in cell 0 beforehand; this neither pins nor enlarges. The
        // cell is returned so that the caller can send Format or Hide to the view that holds the
        // mark.
        CGalleryView& cell = *pinboard->cellView(0);
        const QPoint empty = pixel(g, 0.5, 0.97);
        mouse(cell, QEvent::MouseButtonPress, empty);
        mouse(cell, QEvent::MouseButtonRelease, empty);
        return cell;
    }
    static int shapes(const lumira::Graph& g)
    {
        // Counts entries in use, hidden ones included: hiding a drawn shape turns its count from 1
        // to -1, which is still not 0.
        return static_cast<int>(std::count_if(g.record.facetSeries.begin(), g.record.facetSeries.end(),
                                              [](const records::SeriesEntry& e) { return e.count != 0; }));
    }

    CVxgalFrame* pinboard = nullptr;
};

TEST_F(PinboardEditingTest, TheContextMenuOffersEditingOnlyInTheEnlargedCellsOwnUnlinkedGraph)
{
    const std::vector<int> editing{commands::kCut,
                                   commands::kCopy,
                                   commands::pinboard::kToolPalette,
                                   commands::pinboard::kFormat,
                                   commands::pinboard::kHide,
                                   commands::pinboard::kUnlink};
    // Cell 1 holds no item and nothing is enlarged yet, so each editing command must be refused.
    for (const int id : editing)
        EXPECT_FALSE(offered(*pinboard->cellView(1), id)) << id;

    lumira::Graph& g = pinBars(0);
    CGalleryView& cell = *pinboard->cellView(0);
    // Nothing marked: the palette, but neither Format nor Hide.
    EXPECT_TRUE(offered(cell, commands::pinboard::kToolPalette));
    EXPECT_FALSE(offered(cell, commands::pinboard::kFormat));
    EXPECT_FALSE(offered(cell, commands::pinboard::kHide));
    // A press and release in the middle of bar 1 marks its series, and only that mark makes Format
    // and Hide available.
    mouse(cell, QEvent::MouseButtonPress, barCentre(g, 1));
    mouse(cell, QEvent::MouseButtonRelease, barCentre(g, 1));
    EXPECT_TRUE(offered(cell, commands::pinboard::kFormat));
    EXPECT_TRUE(offered(cell, commands::pinboard::kHide));
    // The item was added with link flag 0, so there is no link to undo.
    EXPECT_FALSE(offered(cell, commands::pinboard::kUnlink));

    // A graph drawn to equal scales, or one linked to its pane, is not edited here.
    g.settings.secondAxis.equalScale = 1;
    // The bar is still marked at this point. Format and Hide are therefore refused because of the
    // equal scales and not for want of a mark.
    for (const int id : {commands::pinboard::kToolPalette, commands::pinboard::kFormat, commands::pinboard::kHide})
        EXPECT_FALSE(offered(cell, id)) << id;
    // Set back so that the next refusal can only come from the link.
    g.settings.secondAxis.equalScale = 0;
    // Puts a linked copy in the same cell in place of the unlinked graph. The reference g is not
    // read after this.
    pinboard->model().PlaceGraph(1, 0, 0, 5, 8, 1, lumira::CopyGraph(g.number));
    for (const int id : {commands::pinboard::kToolPalette, commands::pinboard::kFormat, commands::pinboard::kHide})
        EXPECT_FALSE(offered(cell, id)) << id;
    EXPECT_TRUE(offered(cell, commands::pinboard::kUnlink));
}

TEST_F(PinboardEditingTest, ADrawingToolServesOneDragAndTheTextToolPlacesOneText)
{
    lumira::Graph& g = pinBars(0);
    CGalleryView& cell = *pinboard->cellView(0);
    // The command goes to the cell, which opens the palette, while the tool commands below go to
    // the frame.
    ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kToolPalette, nullptr));
    ASSERT_NE(pinboard->editing().palette(), nullptr);
    EXPECT_TRUE(pinboard->editing().palette()->isVisible());
    // Tools have consecutive command numbers from kFirstTool, so this is tool 1. The same index
    // comes back as the outline's shape further down.
    const int rectangle = tools::kFirstTool + 1;
    ASSERT_TRUE(pinboard->onCmdMsg(rectangle, nullptr));
    EXPECT_EQ(checkOf(*pinboard, rectangle), 1);
    // Choosing one tool must leave its neighbour unchecked; 0 here also proves that the
    // neighbour's state was really set, since checkOf gives -1 otherwise.
    EXPECT_EQ(checkOf(*pinboard, tools::kFirstTool), 0);

    // Later checks compare with this count, so they hold whatever the sample chart already
    // contains.
    const int before = shapes(g);
    const QPoint from = pixel(g, 0.1, 0.95);
    const QPoint to = pixel(g, 0.4, 0.7);
    // The drag is sent event by event because the outline exists only between the press and the
    // release.
    mouse(cell, QEvent::MouseButtonPress, from);
    mouse(cell, QEvent::MouseMove, to);
    // The outline follows the pointer while the shape is drawn.
    const auto outline = lumira::ShapeOutlineOf(&cell);
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->shape, 1);
    EXPECT_EQ(outline->to.x, to.x());
    mouse(cell, QEvent::MouseButtonRelease, to);
    EXPECT_EQ(shapes(g), before + 1);
    // Finishing the shape drops the tool, and its palette button must come up as well. A tool that
    // stayed chosen would make the next drag draw a second rectangle.
    EXPECT_EQ(pinboard->editing().selectedTool(), tools::kNoTool);
    EXPECT_EQ(checkOf(*pinboard, rectangle), 0);

    // The next drag in the cell draws nothing.
    drag(cell, pixel(g, 0.6, 0.95), pixel(g, 0.9, 0.8));
    EXPECT_EQ(shapes(g), before + 1);

    // The text tool: the font dialog's text lands where the button went up, once.
    std::vector<std::pair<int, std::function<void(platform::DialogSession&)>>> plan{
        {kFontFaceDialog, [](platform::DialogSession& s) {
             // 141 is the text field of the font dialog and 1 accepts it. With 2, or with no text,
             // there would be nothing to place.
             s.setText(141, "Note");
             EXPECT_TRUE(s.press(1));
         }}};
    platform::ScopedDialogDriver driver(driveWith(plan));
    const auto texts = [&g] {
        int n = 0;
        // Counts text elements of kind -1 that have at least one line. The comparison is added as
        // 0 or 1, and an empty slot has no lines and adds nothing.
        for (const auto& e : g.record.textElements)
            n += e.kind == -1 && e.lineCount > 0;
        return n;
    };
    const int textsBefore = texts();
    ASSERT_TRUE(pinboard->onCmdMsg(tools::kFirstTool + tools::kTextTool, nullptr));
    mouse(cell, QEvent::MouseButtonPress, pixel(g, 0.5, 0.5));
    mouse(cell, QEvent::MouseButtonRelease, pixel(g, 0.5, 0.5));
    // The dialog runs while the release is being handled, so its step is already used up here.
    EXPECT_TRUE(plan.empty());
    EXPECT_EQ(texts(), textsBefore + 1);
    EXPECT_EQ(pinboard->editing().selectedTool(), tools::kNoTool);

    // Restoring the page hides the palette and leaves no tool chosen.
    pinboard->ToggleEnlarged(0);
    // The palette is hidden, not destroyed, which is why the pointer can still be followed.
    EXPECT_FALSE(pinboard->editing().palette()->isVisible());
}

TEST_F(PinboardEditingTest, HideTwiceShowsABarSeriesAgainAndUndoAfterOneHideDoesToo)
{
    lumira::Graph& g = pinBars(0);
    CGalleryView& cell = *pinboard->cellView(0);
    // The sign of the count carries visibility: a series of 3 bars has 3 when shown and -3 when
    // hidden. Hide flips the sign, so hiding twice brings the series back.
    const std::int32_t shown = g.record.barSeries[0].count;
    // With a count of 0 the hidden and shown values would be equal and the test would prove
    // nothing.
    ASSERT_GT(shown, 0);
    // The mark stays on the series while it is hidden.
    lumira::MouseDown(g.number, &cell, barCentre(g, 2).x(), barCentre(g, 2).y());
    const auto hide = [&] {
        // A failed ASSERT leaves only this lambda, not the test body; the count checks after each
        // call still report the damage.
        ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kHide, nullptr));
        settle();
    };
    hide();
    EXPECT_EQ(g.record.barSeries[0].count, -shown);
    EXPECT_TRUE(enabled(*pinboard, commands::kUndo));
    ASSERT_TRUE(pinboard->onCmdMsg(commands::kUndo, nullptr));
    EXPECT_EQ(g.record.barSeries[0].count, shown);
    // The one recorded step is used up, so Undo is no longer offered.
    EXPECT_FALSE(enabled(*pinboard, commands::kUndo));

    hide();
    // The second Hide acts on the series the first one hid, which works only if the mark survives
    // hiding.
    hide();
    EXPECT_EQ(g.record.barSeries[0].count, shown);
}

TEST_F(PinboardEditingTest, FormatChangesTheMarkedElementAndUndoRestoresIt)
{
    lumira::Graph& g = pinBars(0);
    CGalleryView& cell = *pinboard->cellView(0);
    lumira::MouseDown(g.number, &cell, barCentre(g, 0).x(), barCentre(g, 0).y());
    // A bar style maps to a fill slot by dropping the sign, counting from 0 and keeping the last
    // two digits: 3, -3 and 103 all give slot 2. The style must not be 0.
    const int style = (std::abs(g.record.barSeries[0].style) - 1) % 100;
    const auto k = static_cast<std::size_t>(style);
    const int pattern = g.settings.fillTypes[k];
    // Picks a pattern that differs from the current one, so that a Format which did nothing cannot
    // pass.
    const int wanted = pattern == 3 ? 4 : 3;
    // Indexed by fill pattern: pattern 3 is button 172 and pattern 4 is button 173.
    constexpr int kPatternButtons[] = {169, 170, 171, 172, 173, 174, 175, 349};

    // Cancelled: nothing changes and no undo is recorded.
    std::vector<std::pair<int, std::function<void(platform::DialogSession&)>>> plan{
        {kFillDialog, [](platform::DialogSession& s) { s.press(2); }}, {kFillDialog, [&](platform::DialogSession& s) {
                                                                            s.press(kPatternButtons[wanted]);
                                                                            EXPECT_TRUE(s.press(1));
                                                                        }}};
    platform::ScopedDialogDriver driver(driveWith(plan));
    // Uses the first step, which cancels. The second step stays in the plan for the next Format.
    ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kFormat, nullptr));
    EXPECT_EQ(g.settings.fillTypes[k], pattern);
    EXPECT_FALSE(enabled(*pinboard, commands::kUndo));

    ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kFormat, nullptr));
    EXPECT_TRUE(plan.empty());
    EXPECT_EQ(g.settings.fillTypes[k], wanted);
    // Undo became available only with the accepted dialog, so it must restore the pattern from
    // before that change.
    ASSERT_TRUE(enabled(*pinboard, commands::kUndo));
    ASSERT_TRUE(pinboard->onCmdMsg(commands::kUndo, nullptr));
    EXPECT_EQ(g.settings.fillTypes[k], pattern);
}

// A label is cut to what a text line of the graph holds, and the user is told so.
TEST_F(PinboardEditingTest, AxisLabelsTooLongForTheGraphAreCutAndTheUserIsTold)
{
    lumira::Graph& g = pinBars(0);
    CGalleryView& cell = *pinboard->cellView(0);
    // The canvas has the cell's own size, so the points recorded on it can be used directly as
    // mouse positions in the cell.
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(cell.width(), cell.height()));
    lumira::Redraw(g.number, &cell, canvas, 1.0, 0, nullptr, 0);
    const auto& drawn = canvas.primitives();
    // Finds the label by its drawn text, which avoids computing where the axis puts it.
    const auto label = std::find_if(drawn.begin(), drawn.end(), [](const platform::Primitive& p) {
        return p.kind == platform::PrimitiveKind::Text && p.text == "B";
    });
    // The iterator is followed below, so a missing label has to end the test here.
    ASSERT_NE(label, drawn.end());
    struct Case {
        std::string typed;
        std::string first; // the first label kept
        bool told;
    };
    const std::string longLabel(90, 'x');
    // 90 characters are cut to 79 and the user is told; "Short" passes unchanged and silently. The
    // second line stays "B" in both cases, so the label found above can be clicked again in the
    // second round.
    const Case cases[] = {{"Short\r\nB", "Short", false}, {longLabel + "\r\nB", longLabel.substr(0, 79), true}};
    for (const Case& c : cases) {
        lumira::MouseDown(g.number, &cell, label->points[0].x, label->points[0].y);
        std::array<double, 4> out{};
        // The engine wants room for four values from the release; the test has no use for them.
        // The press and release together mark the axis labels.
        lumira::MouseUp(g.number, &cell, label->points[0].x, label->points[0].y, out);
        std::vector<std::pair<int, std::function<void(platform::DialogSession&)>>> plan{
            {kAxisLabelsDialog, [&](platform::DialogSession& s) {
                 s.setText(261, c.typed);
                 EXPECT_TRUE(s.press(1));
             }}};
        // A new recorder for each round, so that the first case's silence and the second case's
        // one message are counted separately.
        platform::MessageBoxRecorder boxes;
        {
            platform::ScopedDialogDriver driver(driveWith(plan));
            ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kFormat, nullptr));
        }
        EXPECT_TRUE(plan.empty());
        EXPECT_EQ(boxes.shownIds(), c.told ? std::vector<int>{3476} : std::vector<int>{}) << c.first;
        lumira::ElementAttributes attributes{};
        lumira::ElementTextBuffer text{};
        lumira::AxisDoubles axis{};
        lumira::MarkCopy mark{};
        // Reads the marked element back from the engine, so the check sees the stored labels and
        // not what the dialog was given.
        lumira::RightClick(g.number, attributes, text, axis, mark);
        const std::vector<std::string> texts = lumira::ElementTexts(text);
        // Guards the two lookups below: the axis labels begin at entry 3, so entry 4 has to exist.
        ASSERT_GT(texts.size(), 4u);
        EXPECT_EQ(texts[3], c.first);
        EXPECT_EQ(texts[4], "B");
    }
}

// A rectangle drawn with the palette is marked by its corner, formatted through the fill dialog
// and hidden, as the graph's own elements are.
TEST_F(PinboardEditingTest, ADrawnShapeIsFormattedAndHiddenFromTheCellsMenu)
{
    lumira::Graph& g = pinBars(0);
    CGalleryView& cell = *pinboard->cellView(0);
    ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kToolPalette, nullptr));
    ASSERT_TRUE(pinboard->onCmdMsg(tools::kFirstTool + 1, nullptr));
    const QPoint corner = pixel(g, 0.1, 0.95);
    drag(cell, corner, pixel(g, 0.4, 0.7));
    // The first shape drawn takes the entry 25 places before the end of the list: with 27 entries
    // that is index 2. Its values sit at the same distance from the end of the facets.
    const std::size_t series = g.record.facetSeries.size() - 25;
    ASSERT_EQ(g.record.facetSeries[series].count, 1);
    // A reference into the record, taken before formatting, so that the value written by Format is
    // seen through it below.
    const auto& shape = g.record.facets[g.record.facets.size() - 25].values;

    // A click exactly on the corner where the drag began is what marks the shape.
    mouse(cell, QEvent::MouseButtonPress, corner);
    mouse(cell, QEvent::MouseButtonRelease, corner);
    ASSERT_TRUE(offered(cell, commands::pinboard::kFormat));
    ASSERT_TRUE(offered(cell, commands::pinboard::kHide));
    constexpr int kPatternButtons[] = {169, 170, 171, 172, 173, 174, 175, 349};
    std::vector<std::pair<int, std::function<void(platform::DialogSession&)>>> plan{
        {kFillDialog, [&](platform::DialogSession& s) {
             s.press(kPatternButtons[3]);
             EXPECT_TRUE(s.press(1));
         }}};
    {
        platform::ScopedDialogDriver driver(driveWith(plan));
        ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kFormat, nullptr));
    }
    EXPECT_TRUE(plan.empty());
    // Value 9 of a drawn shape holds its fill pattern, stored as a double; button 172 above is
    // pattern 3.
    EXPECT_EQ(shape[9], 3.0);

    ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kHide, nullptr));
    // A shape counts as a series of one, so hiding gives -1 by the same sign rule as the bars.
    EXPECT_EQ(g.record.facetSeries[series].count, -1);
    ASSERT_TRUE(pinboard->onCmdMsg(commands::kUndo, nullptr));
    EXPECT_EQ(g.record.facetSeries[series].count, 1);
}

TEST_F(PinboardEditingTest, FormatOfThePlotFrameWritesTheGridTypeAndHideTurnsTheGridOffUntilUndo)
{
    lumira::Graph& g = pinBars(0);
    CGalleryView& cell = markFrame(g);
    ASSERT_TRUE(offered(cell, commands::pinboard::kFormat));

    struct Case {
        // Pressed one after the other before the dialog is accepted.
        std::vector<int> presses; // in the grid dialog
        int gridType;
    };
    // No grid; pen 1 (the second row of pictures) in direction 2 (the third).
    for (const Case& c : {Case{{181}, 0}, Case{{178, 351}, 6}}) {
        // Button 206 in the frame dialog asks for the grid dialog, so one Format command uses both
        // steps, in this order.
        std::vector<std::pair<int, std::function<void(platform::DialogSession&)>>> plan{
            {kFrameDialog,
             [](platform::DialogSession& s) {
                 s.press(206);
                 EXPECT_TRUE(s.press(1));
             }},
            {kGridDialog, [&c](platform::DialogSession& s) {
                 for (const int id : c.presses)
                     s.press(id);
                 EXPECT_TRUE(s.press(1));
             }}};
        platform::ScopedDialogDriver driver(driveWith(plan));
        ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kFormat, nullptr));
        EXPECT_TRUE(plan.empty());
        EXPECT_EQ(g.settings.gridType, c.gridType);
    }

    // The loop ends with grid type 6, which is the value Undo must bring back. Swapping the cases
    // would leave 0 there and make both checks below pointless.
    ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kHide, nullptr));
    EXPECT_EQ(g.settings.gridType, 0);
    ASSERT_TRUE(pinboard->onCmdMsg(commands::kUndo, nullptr));
    EXPECT_EQ(g.settings.gridType, 6);
}

// The frame dialog's axis colours are the graph's: a colour chosen for the Y axis is written,
// the others stay.
TEST_F(PinboardEditingTest, FormatOfThePlotFrameWritesTheAxisColourChosen)
{
    lumira::Graph& g = pinBars(0);
    CGalleryView& cell = markFrame(g);
    // A copy, not a reference, so that the old colours can still be compared after Format has
    // written the new one.
    const auto before = g.settings.axisColors;
    constexpr ColorValue kChosen = 0x123456;
    // If the Y axis already had this colour, the check at the end would pass without any change.
    ASSERT_NE(before[1], kChosen);
    // Replaces the colour chooser with one that answers at once. The setter returns the previous
    // chooser, and since the replacement lasts beyond this test it has to be put back.
    const auto previous = setColorChooser([](ColorValue, std::array<ColorValue, 16>&) { return kChosen; });
    std::vector<std::pair<int, std::function<void(platform::DialogSession&)>>> plan{
        {kFrameDialog, [](platform::DialogSession& s) {
             // Radio button 177 selects the Y axis as the one to colour, and 301 then calls the
             // chooser.
             s.chooseRadio(177);
             s.press(301);
             EXPECT_TRUE(s.press(1));
         }}};
    {
        platform::ScopedDialogDriver driver(driveWith(plan));
        ASSERT_TRUE(cell.onCmdMsg(commands::pinboard::kFormat, nullptr));
    }
    setColorChooser(previous);
    EXPECT_TRUE(plan.empty());
    EXPECT_EQ(g.settings.axisColors[0], before[0]);
    // Index 1 is the Y axis. Its neighbours are checked as well, because a colour written to the
    // wrong axis or to all of them would otherwise go unnoticed.
    EXPECT_EQ(g.settings.axisColors[1], kChosen);
    EXPECT_EQ(g.settings.axisColors[2], before[2]);
}

} // namespace
} // namespace orvan::test
