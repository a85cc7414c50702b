/*
 * Drives an analysis window over ten weights through its toolbar, its context-menu commands and
 * mouse presses, and checks what these leave in the analysis record, in the enlarged pane's graph
 * record and on the bar. A window test opens the analysis through the fixture, routes a command
 * and reads the records back. Dialogs run inside the call that opens them, so the driver or
 * file-dialog hook that answers them has to be in place before the command. The last test needs no
 * window: it checks the help topic found for an analysis code, an item and a design class.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/begin_again.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "shell/analysis_bar.h"
#include "kit/number_text.h"
#include "shell/help_topics.h"
#include "shell/toolbar_dialogs.h"
#include "datasheet/data_sheet.h"
#include "graphics/graph.h"
#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "records/casebook_record.h"
#include "records/program_commands.h"
#include "shell/proc_view_graph.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "shell/graph_interaction.h"
#include "shell/proc_frame.h"
#include "shell/shell_state.h"
#include "tests/analysis/window_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

namespace tb = toolbar;

class GraphToolsWindowTest : public ShellTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the shell
    // without checking it again.
    void SetUp() override { ASSERT_NE(start(), nullptr); }
    void TearDown() override { stop(); }

    // One-Variable Analysis of ten weights, every pane shown and the first graph pane enlarged.
    CProcFrame* openOneVariable()
    {
        // The column has to be in the sheet before the window opens, because the record refers to
        // it by name. Tests below rely on the order and the values: the least is 9.75 and the
        // greatest 16.5, which puts the middle of the range at 13.125.
        addSheetColumn("weight", {12.5, 14.0, 9.75, 11.0, 15.25, 13.0, 10.5, 12.0, 16.5, 11.75});
        CProcFrame* frame = openBuiltInWindow(kOneVarCode, kOneVarTextItems, kOneVarGraphItems, [](AnalysisRecord& r) {
            r.variableCount = 1;
            r.variableTable[0].expression = "weight";
            SetOneVarDefaults(r);
        });
        // Callers assert on the null, so a window that failed to open ends the test before its
        // record is touched.
        if (!frame)
            return nullptr;
        // The panes are shown and the windows settled before pane 0 is enlarged. enlargedGraph()
        // and the pane lookups go by the enlarged row, so they can be used only after this helper
        // has run.
        showAllItems(*frame);
        settleWindows();
        frame->toggleGraphPane(0);
        return frame;
    }

    // Made with the fixture, before SetUp, so boxes raised while the window opens are recorded
    // too.
    platform::MessageBoxRecorder boxes;
};

// Runs the dialog of the next doModal with the driver's actions.
platform::DialogDriver driving(std::function<void(platform::DialogSession&)> drive)
{
    // Filling the driver does nothing yet; it answers dialogs while a ScopedDialogDriver holds it.
    // The lambdas passed in capture the test's locals by reference, so that scope must end before
    // those locals do.
    platform::DialogDriver driver;
    driver.drive = std::move(drive);
    return driver;
}

// Goes from the enlarged row to the item shown there and on to that item's graph record; records
// are stored from kFirstGraphItem on, so that item is entry 0. A pane must be enlarged and must
// show a graph item. The result refers to the window's own record, so a write through it changes
// what the next command sees.
records::PaneGraphRecord& enlargedGraph(CProcFrame& frame)
{
    AnalysisRecord& current = *frame.record();
    const int item = current.graphPaneItem[static_cast<std::size_t>(frame.enlargedGraphRow())];
    return *current.paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)];
}

// The pixel of the first data point of the pane's graph, and its row (from 0).
std::pair<platform::Point, int> firstDataPoint(const lumira::Graph& graph)
{
    const auto& r = graph.record;
    const auto& s = graph.settings;
    // Maps data coordinates to pixels: x is measured from the port's left edge, y is turned over
    // because pixels count downwards. With a port starting at 0 and 10 wide in a window of 400
    // pixels, x = 2.5 lands on pixel 100.
    const auto pixel = [&](double x, double y) {
        return platform::Point{
            static_cast<int>(std::lround((x - s.port.left) / s.port.width * s.windowWidth)),
            static_cast<int>(std::lround(s.windowHeight - (y - s.port.bottom) / s.port.height * s.windowHeight))};
    };
    // The matrix is one flat run of rows, each rowWidth numbers long: x, then y, and the data row
    // as the last number. A negative last number marks a point that stands for no data row, so the
    // search passes over it. The loop's bound keeps an incomplete row at the end from being read.
    const auto w = static_cast<std::size_t>(r.rowWidth);
    for (std::size_t i = 0; i + w <= r.matrix.size(); i += w)
        if (r.matrix[i + w - 1] >= 0)
            return {pixel(r.matrix[i], r.matrix[i + 1]), static_cast<int>(r.matrix[i + w - 1] + 0.5)};
    // Reached only when the matrix gave no point: the points are then taken from x and y, with
    // their data rows in labels, under the same rule that a negative one is skipped.
    for (std::size_t i = 0; i < r.labels.size() && i < r.x.size(); ++i)
        if (r.labels[i] >= 0)
            return {pixel(r.x[i], r.y[i]), r.labels[i]};
    // A row of -1 says that no point belongs to a data row; the pixel means nothing then, so
    // callers must test the row first.
    return {{}, -1};
}

// True when the id is among the recorded boxes, whatever else was shown and however often; it does
// not prove that the box was the only one.
bool shows(const platform::MessageBoxRecorder& boxes, int id)
{
    const auto ids = boxes.shownIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The row field counts from 1 and is read as far as its number goes: "7abc" locates row 7. "0" and
// "abc" are both refused with box 1029.
TEST_F(GraphToolsWindowTest, LocateByRowReadsTheLeadingNumberAndRefusesRowZero)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->toolbar(), nullptr);
    AnalysisRecord& current = *frame->record();
    ASSERT_TRUE(graphInteraction().mouseDown); // the engine is connected to the panes

    // An old label is put in first, so the empty field checked below proves that locating a row
    // clears it.
    frame->toolbar()->getDlgItem(tb::kLabelField)->setText("old");
    frame->toolbar()->getDlgItem(tb::kRowField)->setText("7abc");
    frame->OnLocateByRow();
    EXPECT_EQ(current.locatedRow, 7);
    EXPECT_EQ(frame->toolbar()->getDlgItem(tb::kLabelField)->text(), "");
    ASSERT_EQ(current.resultBlock.size(), 10u);
    // Each row is looked at, not just the located one, so a stray mark fails too. Row 7 of the
    // sheet is entry 6 of the block.
    for (std::size_t row = 0; row < 10; ++row)
        EXPECT_EQ(current.resultBlock[row] != 0, row == 6) << row;

    for (const char* entry : {"0", "abc"}) {
        // Without this the box shown for "0" would satisfy the check for "abc".
        boxes.clear();
        frame->toolbar()->getDlgItem(tb::kRowField)->setText(entry);
        frame->OnLocateByRow();
        EXPECT_TRUE(shows(boxes, 1029)) << entry;
        // Still the 7 of the first entry: a refused entry leaves the located row alone.
        EXPECT_EQ(current.locatedRow, 7) << entry;
    }
}

TEST_F(GraphToolsWindowTest, SmoothOnAThreeDimensionalGraphShowsTheRotationGroup)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    AnalysisRecord& current = *frame->record();
    const int item = current.graphPaneItem[0];
    // A lower item has no graph record; the subtraction below would give a negative number, which
    // the cast turns into a huge index.
    ASSERT_GE(item, records::kFirstGraphItem);
    // The flag is set by hand, and it decides what Smooth does: here the tool mode becomes 3 and
    // the rotation sliders take the place of the row field, with no dialog to answer. On a flat
    // graph the same tool asks for a smoothing method.
    current.paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)]->threeDimensional = 1;
    frame->OnSmooth();
    EXPECT_EQ(current.toolMode, 3);
    EXPECT_TRUE(frame->toolbar()->getDlgItem(tb::kFirstAngleSlider)->isVisible());
    EXPECT_FALSE(frame->toolbar()->getDlgItem(tb::kRowField)->isVisible());

    // Reset viewpoint turns the graph back to the default angles, from the frame and from the
    // enlarged pane's context menu, which hands the command to its pane.
    auto& graph = *current.paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)];
    CProcViewg* pane = frame->graphView(frame->enlargedGraphRow());
    ASSERT_NE(pane, nullptr);
    for (const bool fromPane : {false, true}) {
        // The two angles start unequal and away from the default of 20, so a route that does
        // nothing, or resets only one of them, fails. They are set anew for each route, or the
        // second would find the work already done.
        graph.Hviewpt = 50;
        graph.Vviewpt = 60;
        if (fromPane)
            EXPECT_TRUE(pane->onCmdMsg(commands::style::kResetViewpoint, nullptr));
        else
            frame->OnResetViewpoint();
        EXPECT_EQ(graph.Hviewpt, 20) << fromPane;
        EXPECT_EQ(graph.Vviewpt, 20) << fromPane;
    }
}

TEST_F(GraphToolsWindowTest, HelpOpensTheTopicOfTheActivePane)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    // Topics 5774 for item 9 and 6202 for item 0 are the ones the table test at the end expects
    // for code 1616; here they have to come through the window's record.
    frame->record()->activeItem = 9;
    frame->ShowAnalysisHelp();
    EXPECT_EQ(platform::lastHelpContext(), 5774);
    frame->record()->activeItem = 0; // no pane had the focus: item 1
    frame->ShowAnalysisHelp();
    EXPECT_EQ(platform::lastHelpContext(), 6202);
}

TEST_F(GraphToolsWindowTest, MetafileOutputAsksAgainForAWrongExtensionAndWritesAPlaceableMetafile)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("orvan_metafile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string wrong = (folder / "graph.emf").string();
    const std::string right = (folder / "graph.WMF").string();
    std::vector<std::string> answers = {wrong, right};
    std::vector<platform::FileDialogRequest> asked;
    // Gives the answers in turn, the wrong name first. Once they are used up it returns no path,
    // so a third request shows up in the count below instead of reading an empty vector.
    const auto previous = platform::setFileDialogHook([&](const platform::FileDialogRequest& request) {
        asked.push_back(request);
        std::optional<std::string> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
        return answer;
    });
    frame->OnMetafileOutput();
    // Put back before the first assertion: a failed ASSERT leaves the function, and the hook
    // refers to locals that would be gone.
    platform::setFileDialogHook(previous);

    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].defaultExtension, "wmf");
    EXPECT_TRUE(shows(boxes, 1066));
    EXPECT_FALSE(std::filesystem::exists(wrong));
    // Opening the file also proves that "graph.WMF" was accepted, so the extension is compared
    // without regard to case.
    std::ifstream in(right, std::ios::binary);
    ASSERT_TRUE(in.good());
    // Unsigned, because a signed char holding 0xD7 would compare as a negative number. The bytes
    // stand low one first and together make 0x9AC6CDD7.
    unsigned char key[4] = {};
    in.read(reinterpret_cast<char*>(key), 4);
    // The key of a placeable metafile.
    EXPECT_EQ(key[0], 0xD7);
    EXPECT_EQ(key[1], 0xCD);
    EXPECT_EQ(key[2], 0xC6);
    EXPECT_EQ(key[3], 0x9A);
    // Closed before the folder goes, since some systems refuse to delete an open file.
    in.close();
    std::filesystem::remove_all(folder);
}

TEST_F(GraphToolsWindowTest, APressOnAPointLocatesItsRowAndIdentifyShowsThatRowsLabel)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    // The codes run from 101 to 110, so the label of row r, counted from 0, is 101 + r and no two
    // rows can be mistaken for each other.
    addSheetColumn("code", {101, 102, 103, 104, 105, 106, 107, 108, 109, 110});
    AnalysisRecord& current = *frame->record();
    CProcViewg* pane = frame->graphView(frame->enlargedGraphRow());
    ASSERT_NE(pane, nullptr);
    // The press is aimed by the port and window size stored in the graph, so the pane is drawn
    // before these are read.
    pane->drawPane(*pane->drawingContext());
    const lumira::Graph* graph = lumira::GetGraphPointer(enlargedGraph(*frame).graphNumber);
    ASSERT_NE(graph, nullptr);
    const auto [at, row] = firstDataPoint(*graph);
    ASSERT_GE(row, 0);

    pane->buttonPressed(at.x, at.y);
    pane->buttonReleased(at.x, at.y);
    // firstDataPoint() counts rows from 0, while the located row, the sheet's lit row and the
    // bar's field count from 1.
    EXPECT_EQ(CProcViewg::pointerLocatedRow(), row + 1);
    EXPECT_EQ(gridell::dataSheet().litRow, row + 1);
    EXPECT_EQ(frame->toolbar()->getDlgItem(tb::kRowField)->text(), std::to_string(row + 1));

    // The label variable chosen: the bar shows the label of the row the press located.
    std::string offered = "?";
    {
        // The text offered starts as "?", so a dialog that never opened is not taken for one that
        // offered an empty field. The name is typed with blanks around it and has to arrive in the
        // record without them.
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            offered = session.text(116);
            session.setText(116, "  code ");
            session.press(1);
        }));
        frame->routeCommand(tb::kIdentify);
    }
    EXPECT_EQ(offered, "");
    EXPECT_EQ(current.labelEntry.expression, "code");
    EXPECT_EQ(current.toolMode, 1);
    // The label belongs to the row located by the earlier press: for row 0 the field shows 101,
    // for row 4 it shows 105.
    EXPECT_EQ(frame->toolbar()->getDlgItem(tb::kLabelField)->text(), FormatNumber(101.0 + row, 16));
    EXPECT_TRUE(frame->toolbar()->getDlgItem(tb::kLabelField)->isVisible());

    // An empty choice takes the labels away and empties the field.
    {
        // The second dialog must offer "code", the name kept from the first, before it is emptied.
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            offered = session.text(116);
            session.setText(116, "");
            session.press(1);
        }));
        frame->routeCommand(tb::kIdentify);
    }
    EXPECT_EQ(offered, "code");
    EXPECT_FALSE(current.labelEntry.hasData());
    EXPECT_EQ(frame->toolbar()->getDlgItem(tb::kLabelField)->text(), "");
}

TEST_F(GraphToolsWindowTest, TheBrushButtonOfTheBarOpensTheBrushingDialogAndBrushesTheEnlargedGraph)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    settleWindows();
    AnalysisRecord& current = *frame->record();
    CAnalysisBar& bar = *frame->toolbar();
    bar.updateButtons();
    auto* button = qobject_cast<QAbstractButton*>(bar.getDlgItem(tb::kBrush)->widget());
    ASSERT_NE(button, nullptr);
    // A disabled button ignores click(), and the failure would then show only as a dialog that was
    // never asked for.
    ASSERT_TRUE(button->isEnabled());
    int asked = 0;
    {
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            ++asked;
            session.setText(116, "weight");
            session.press(1);
        }));
        button->click();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(current.toolMode, 2);
    EXPECT_TRUE(current.brushEntry.hasData());
    EXPECT_TRUE(bar.getDlgItem(tb::kLowerSlider)->isVisible());
    // Lower 0, upper 50: the weights up to the middle of their range (13.125).
    ASSERT_EQ(current.resultBlock.size(), 10u);
    // Repeats the column of openOneVariable() in sheet order; the two lists have to be changed
    // together.
    const std::vector<double> weights = {12.5, 14.0, 9.75, 11.0, 15.25, 13.0, 10.5, 12.0, 16.5, 11.75};
    // A result of 1 or 3 counts as brushed. The limit is 9.75 + 0.5 x 6.75 = 13.125, so 13.0 is
    // brushed and 14.0 is not.
    for (std::size_t r = 0; r < weights.size(); ++r)
        EXPECT_EQ(current.resultBlock[r] == 1 || current.resultBlock[r] == 3, weights[r] <= 13.125) << r;

    // Beginning again keeps the brushing variable's values.
    OnRecompute(*frame);
    settleWindows();
    EXPECT_TRUE(current.brushEntry.hasData());
}

TEST_F(GraphToolsWindowTest, JitterKeepsHalfOfEachTrackbarAndSmoothingStoresItsChoice)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    AnalysisRecord& current = *frame->record();
    records::PaneGraphRecord& graph = enlargedGraph(*frame);
    // The trackbar works at twice the stored jitter: 10 is shown as 20. On OK the position is
    // halved and the fraction dropped, so 35 gives 17 and 70 gives 35.
    graph.Hjitter = 10;
    int shownFirst = -1;
    {
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            shownFirst = session.dialog().getDlgItem(757)->pos();
            session.dialog().getDlgItem(757)->setPos(35);
            session.dialog().getDlgItem(758)->setPos(70);
            session.press(1);
        }));
        frame->routeCommand(tb::kJitter);
    }
    EXPECT_EQ(shownFirst, 20);
    EXPECT_EQ(graph.Hjitter, 17); // 35 comes back as 34
    EXPECT_EQ(graph.Vjitter, 35);
    // The built graph is looked up after the command, because the new jitter has to reach it as
    // well as the record.
    const lumira::Graph* built = lumira::GetGraphPointer(graph.graphNumber);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->settings.jitter[0], 17);
    // Items count from 1 and the dirty marks from 0, hence the - 1.
    EXPECT_NE(current.itemDirty[static_cast<std::size_t>(current.graphPaneItem[0] - 1)], 0);

    {
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            session.setText(141, "30");
            session.chooseRadio(179);
            session.press(1);
        }));
        frame->routeCommand(tb::kSmooth);
    }
    EXPECT_EQ(graph.smoothingMethod, 3);
    EXPECT_EQ(graph.smoothingSpan, 30);
    EXPECT_EQ(current.toolMode, 0);
}

TEST_F(GraphToolsWindowTest, JitterOfAnyStoredWordShowsWithinTheTrackbarsAndComesBackWithinThem)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    records::PaneGraphRecord& graph = enlargedGraph(*frame);
    struct Case {
        std::int32_t stored;
        int shown;
        std::int32_t kept;
    };
    // The stored word is held to 0 to 50 and shown doubled. INT32_MAX must show as 100, so it has
    // to be limited before it is doubled, as twice that value does not fit in 32 bits. Pressing OK
    // alone already turns 51 into 50.
    for (const Case c : {Case{7, 14, 7}, Case{50, 100, 50}, Case{51, 100, 50}, Case{-1, 0, 0},
                         Case{INT32_MAX, 100, 50}, Case{INT32_MIN, 0, 0}}) {
        graph.Hjitter = c.stored;
        graph.Vjitter = c.stored;
        std::pair<int, int> shown{-1, -1};
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            shown = {session.dialog().getDlgItem(757)->pos(), session.dialog().getDlgItem(758)->pos()};
            session.press(1);
        }));
        frame->routeCommand(tb::kJitter);
        EXPECT_EQ(shown, std::pair(c.shown, c.shown)) << c.stored;
        EXPECT_EQ(graph.Hjitter, c.kept) << c.stored;
        EXPECT_EQ(graph.Vjitter, c.kept) << c.stored;
    }
}

TEST_F(GraphToolsWindowTest, SpinningCountsTheAnglesOnAndTurnsOnePastAWordBackByWholeTurns)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    AnalysisRecord& current = *frame->record();
    records::PaneGraphRecord& graph = enlargedGraph(*frame);
    graph.threeDimensional = 1;
    struct Case {
        int spinSpeed; // step x 1000 + rate; a file's may be negative
        std::int32_t from;
        std::int32_t to;
    };
    // The step is 45 degrees for 45000, and an angle that still fits is kept as it is: 170 becomes
    // 215. INT32_MAX is 127 past a whole number of turns, so 45 more gives 172. INT32_MIN is 128
    // short of one, so 45 less gives -173, while INT32_MIN + 45 comes down exactly to the limit
    // and stays.
    for (const Case c : {Case{45000, 170, 215}, Case{5000, -10, -5}, Case{45000, INT32_MAX - 10, 162},
                         Case{45000, INT32_MAX, 172}, Case{-45000, INT32_MIN + 45, INT32_MIN},
                         Case{-45000, INT32_MIN, -173}}) {
        current.casebook().spinSpeed = c.spinSpeed;
        graph.Hviewpt = c.from;
        graph.Vviewpt = c.from;
        frame->setSpinning(true, true);
        // The step is called directly instead of waited for, so the result does not depend on the
        // timer.
        frame->SpinStep();
        frame->setSpinning(false, false);
        EXPECT_EQ(graph.Hviewpt, c.to) << c.spinSpeed << " from " << c.from;
        EXPECT_EQ(graph.Vviewpt, c.to) << c.spinSpeed << " from " << c.from;
    }
}

TEST_F(GraphToolsWindowTest, SpinButtonsTurnEachDirectionOnAndOffAndARateOfZeroStillSpins)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    AnalysisRecord& current = *frame->record();
    records::PaneGraphRecord& graph = enlargedGraph(*frame);
    graph.threeDimensional = 1;
    current.casebook().spinSpeed = 5000; // 5 degrees a step, a rate of 0 steps a second
    frame->routeCommand(tb::kSpinHorizontally);
    frame->routeCommand(tb::kSpinVertically);
    // A rate of 0 must not be taken for standing still: the timer has to run all the same.
    EXPECT_NE(frame->spinTimer(), 0);
    // Horizontal off: the graph keeps spinning vertically.
    frame->routeCommand(tb::kSpinHorizontally);
    EXPECT_TRUE(frame->isSpinning());
    // Read after horizontal spinning went off, so the one step below is measured alone: no change
    // across, 5 degrees vertically.
    const int h = graph.Hviewpt;
    const int v = graph.Vviewpt;
    frame->SpinStep();
    EXPECT_EQ(graph.Hviewpt, h);
    EXPECT_EQ(graph.Vviewpt, v + 5);
    frame->routeCommand(tb::kSpinVertically);
    EXPECT_FALSE(frame->isSpinning());
    EXPECT_EQ(frame->spinTimer(), 0);
}

TEST_F(GraphToolsWindowTest, DuringAGraphDragTheWindowSendsOnOnlyTheCommandsThatMayRunMeanwhile)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    int dialogs = 0;
    // The driver and the file hook only count and dismiss, so a command that slips through the
    // drag shows in the count.
    platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
        ++dialogs;
        session.press(2);
    }));
    const auto previous = platform::setFileDialogHook([&](const platform::FileDialogRequest&) {
        ++dialogs;
        return std::optional<std::string>();
    });
    // A reference to the shell's own function: assigning to it makes the shell believe a drag is
    // going on, and the saved copy has to be put back.
    auto& held = shell().graphHoldsMouse;
    const auto before = held;
    held = [] { return true; };
    // Save Casebook and Graphics Options wait for the drag's end.
    frame->routeCommand(32826);
    frame->routeCommand(32982);
    EXPECT_EQ(dialogs, 0);
    held = before;
    // The same command opens its dialog once the drag is over, which proves that the drag held it
    // back before and not a wrong number.
    frame->routeCommand(32982);
    EXPECT_EQ(dialogs, 1);
    platform::setFileDialogHook(previous);
}

TEST(HelpTopicTable, RowsDashesDesignClassAndCodesWithoutHelp)
{
    struct Case {
        int code, item, designClass;
        // Empty means that the code has no help. That differs from topic 0, which code 1664 gives
        // for item 3.
        std::optional<int> topic;
    };
    // Items 0 and 15 of code 1616 both get 6202. The design class matters for code 2426: item 1
    // gives 11195 for class 0 and 11209 for class 1.
    const Case cases[] = {
        {1616, 9, 0, 5774},         {1648, 13, 0, 42543},       {1648, 14, 0, 42543},
        {2778, 9, 0, 40361},        {2778, 10, 0, 40361},       {1664, 3, 0, 0},
        {2426, 1, 0, 11195},        {2426, 1, 1, 11209},        {2426, 2, 0, 11196},
        {1616, 0, 0, 6202},         {1616, 15, 0, 6202},        {2538, 1, 0, std::nullopt},
        {2553, 3, 0, std::nullopt}, {2362, 1, 0, std::nullopt}, {9999, 1, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysisHelpTopic(c.code, c.item, c.designClass), c.topic) << c.code << " item " << c.item;
    // Every other row gives each item a topic of its own.
    EXPECT_NE(analysisHelpTopic(1632, 2, 0), analysisHelpTopic(1632, 3, 0));
    // value_or turns a missing topic into 0, so a missing one and a zero one both fail.
    EXPECT_GT(analysisHelpTopic(5764, 8, 0).value_or(0), 0);
}

} // namespace
} // namespace orvan::test
