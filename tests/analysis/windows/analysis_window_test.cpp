// Analysis windows in the running program: opened as the launchers open them, minimised,
// restored, recomputed, laid out, enlarged, clicked, spun and closed.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QChildEvent>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QMouseEvent>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>
#include <QToolBar>
#include <QString>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "calllayer/grid_view.h"
#include "datasheet/data_access.h"
#include "records/program_commands.h"
#include "shell/graph_interaction.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/proc_view_text.h"
#include "graphics/lumira.h"
#include "platform/canvas_recording.h"
#include "platform/dialog.h"
#include "platform/drag_drop.h"
#include "platform/file_dialog.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "platform/settings.h"
#include "platform/static_splitter.h"
#include "records/casebook_record.h"
#include "shell/casebook_document.h"
#include "shell/analysis_launchers.h"
#include "shell/casebook_frames.h"
#include "shell/commentator_window.h"
#include "shell/data_sheet_window.h"
#include "shell/graph_interaction.h"
#include "shell/main_frame.h"
#include "shell/pinboard_model.h"
#include "shell/pinboard_window.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/proc_view_text.h"
#include "shell/server_item.h"
#include "shell/shell_state.h"
#include "tests/analysis/window_fixture.h"
#include "tests/graphics/graph_test_support.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/testmodule/test_module_state.h"

namespace orvan::test {
namespace {

constexpr int kNo = 7;
constexpr int kYes = 6;
constexpr int kAskDelete = 903;
constexpr int kFiveWindows = 1061;

struct InterpretCall {
    int item;
    int width;
    int toWindow;
};

std::vector<InterpretCall>& interpretCalls()
{
    static std::vector<InterpretCall> calls;
    return calls;
}

int recordInterpret(records::CProcDoc*, int item, std::string& buffer, int, int width, int toWindow)
{
    interpretCalls().push_back({item, width, toWindow});
    buffer.clear();
    return 1;
}

bool moduleResident()
{
    return platform::PluginLibrary::isResident(platform::modulePath("yarnel.dll"));
}

void mouse(QWidget* target, QEvent::Type type, QPoint at = {5, 5})
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Where a text pane takes the mouse: the edit control's viewport.
QWidget* mouseTarget(TextPane& pane)
{
    auto* area = dynamic_cast<QAbstractScrollArea*>(pane.paneWidget());
    return area ? area->viewport() : pane.paneWidget();
}

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};

// The extent of everything drawn but text.
Box drawnExtent(const std::vector<platform::Primitive>& drawn)
{
    Box box;
    for (const auto& p : drawn) {
        if (p.kind == platform::PrimitiveKind::Text)
            continue;
        for (const auto& point : p.points) {
            box.left = std::min(box.left, point.x);
            box.right = std::max(box.right, point.x);
            box.top = std::min(box.top, point.y);
            box.bottom = std::max(box.bottom, point.y);
        }
    }
    return box;
}

class AnalysisWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(start(), nullptr);
        installWindowTestAnalysis({1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 5, 4, 6, 8, 7, 9});
        interpretCalls().clear();
    }
    void TearDown() override
    {
        stop();
        removeWindowTestAnalysis();
        graphInteraction() = {};
    }

    COrvanDoc& casebook() { return *shell().casebookDocument; }
    static testmodule::CallState& moduleCalls(const CProcFrame& frame)
    {
        return *frame.module().find<testmodule::StateEntry>("TestModuleState")();
    }
    // The window kinds whose menu bar carries the analysis menus, each by its frame; the
    // Casebook's first.
    static std::vector<std::pair<const char*, platform::MdiChildFrame*>> menuWindows(CProcFrame* analysis)
    {
        const ShellState& state = shell();
        return {{"Casebook", state.casebookFrame},
                {"data sheet", state.dataSheetFrame},
                {"Commentator", state.commentatorFrame},
                {"Pinboard", state.pinboardFrame},
                {"analysis", analysis}};
    }

    platform::MessageBoxRecorder boxes;
};

TEST_F(AnalysisWindowTest, OpeningFilesRecordAndWindowUnderTheLaunchSlotWithTheRowsTheLaunchAsks)
{
    CProcFrame* first = openModuleWindow(1, 0);
    ASSERT_NE(first, nullptr);
    CProcFrame* second = openModuleWindow(7, 7);
    ASSERT_NE(second, nullptr);
    settleWindows();

    EXPECT_EQ(first->slot(), 0);
    EXPECT_EQ(second->slot(), 1);
    EXPECT_EQ(procFrame(1), second);
    EXPECT_EQ(analysisRecord(1), second->record());
    EXPECT_EQ(casebook().slotInUse[1], 1);
    // At least two rows on each side, whatever the launch asks.
    EXPECT_EQ(first->textRowCount(), 2);
    EXPECT_EQ(first->graphRowCount(), 2);
    EXPECT_EQ(second->textRowCount(), 7);
    EXPECT_EQ(second->graphRowCount(), 7);
    EXPECT_EQ(second->windowTitle().toStdString(), "Test Procedure");
    // The program's icon from its resource module, not the toolkit's.
    EXPECT_FALSE(second->windowIcon().isNull());
    EXPECT_EQ(second->windowIcon().pixmap(32).toImage().pixelColor(0, 0), QColor(0, 0, 128));

    // Item 1 in the first text pane, built by the module; the other rows empty.
    EXPECT_EQ(first->textPane(0)->paneText(), "module item 1\r\n");
    EXPECT_EQ(first->textPane(1)->paneText(), "");
    EXPECT_EQ(second->record()->countedOpen, 1);
    EXPECT_EQ(casebook().openAnalysisCount, 2);
    EXPECT_TRUE(moduleResident());
    EXPECT_TRUE(boxes.shownIds().empty());
}

// Notes whether any window that joins the main window's client area is ever maximised.
class MaximiseWatch : public QObject {
public:
    explicit MaximiseWatch(QMdiArea& area) { area.viewport()->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        if (event->type() == QEvent::WindowStateChange)
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isMaximized())
                seen = true;
        return false;
    }
};

TEST_F(AnalysisWindowTest, ANewWindowOpensAtItsOwnSizeAndLeavesAMaximisedWindowRestored)
{
    const auto isMaximised = [](const platform::MdiChildFrame* frame) {
        return (frame->windowState() & Qt::WindowMaximized) != 0;
    };
    const auto dataSheet = []() -> platform::MdiChildFrame* { return shell().dataSheetFrame; };
    const auto casebookWindow = []() -> platform::MdiChildFrame* { return shell().casebookFrame; };
    const auto analysis = []() -> platform::MdiChildFrame* { return openModuleWindow(1, 1); };
    const std::pair<const char*, std::function<platform::MdiChildFrame*()>> cases[] = {
        {"data sheet", dataSheet}, {"Casebook", casebookWindow}, {"analysis", analysis}};
    for (const auto& [name, maximised] : cases) {
        SCOPED_TRACE(name);
        platform::MdiChildFrame* before = maximised();
        ASSERT_NE(before, nullptr);
        before->showWindow(platform::ShowState::ShowMaximized);
        settleWindows();
        ASSERT_TRUE(isMaximised(before));

        MaximiseWatch watch(*before->mdiArea());
        CProcFrame* opened = openModuleWindow(1, 1);
        ASSERT_NE(opened, nullptr);
        settleWindows();
        EXPECT_FALSE(isMaximised(before));
        EXPECT_FALSE(watch.seen) << "the new window opens at its own size, not maximised first";
        EXPECT_EQ(opened->height(), 330);
        EXPECT_EQ(opened->width(), opened->mdiArea()->viewport()->width());
        EXPECT_EQ(opened->mdiArea()->activeSubWindow(), opened);
    }
}

TEST_F(AnalysisWindowTest, MinimisedWindowHoldsOnlyInputsAndIsComputedAgainWhenRestored)
{
    CProcFrame* frame = openModuleWindow(2, 1);
    ASSERT_NE(frame, nullptr);
    settleWindows();
    AnalysisRecord& record = *frame->record();
    ASSERT_TRUE(record.variableTable[0].hasData());

    frame->showWindow(platform::ShowState::Minimize);
    settleWindows();
    EXPECT_EQ(record.countedOpen, 0);
    EXPECT_EQ(casebook().openAnalysisCount, 0);
    EXPECT_FALSE(record.variableTable[0].hasData());
    EXPECT_FALSE(record.labelEntry.hasData());
    EXPECT_TRUE(record.sortIndex.empty());
    EXPECT_TRUE(record.exclusionEntry.hasData()) << "the exclusions are the user's input";
    EXPECT_TRUE(record.textBlocks[0].empty());
    EXPECT_EQ(frame->textPane(0)->paneText(), "");
    EXPECT_FALSE(frame->module().isLoaded());
    EXPECT_FALSE(moduleResident());

    // A data change while minimised waits for the restore.
    frame->OnRecomputeMessage();
    EXPECT_EQ(record.rebuildAll, 1);
    EXPECT_FALSE(moduleResident());

    frame->showWindow(platform::ShowState::Restore);
    settleWindows();
    ASSERT_TRUE(frame->module().isLoaded());
    EXPECT_EQ(moduleCalls(*frame).beginAgainCalls, 1);
    EXPECT_EQ(record.countedOpen, 1);
    EXPECT_EQ(casebook().openAnalysisCount, 1);
    EXPECT_TRUE(record.variableTable[0].hasData());
    EXPECT_EQ(frame->textPane(0)->paneText(), "module item 1\r\n");

    // Shown, it recomputes at once.
    frame->OnRecomputeMessage();
    EXPECT_EQ(moduleCalls(*frame).beginAgainCalls, 2);
}

TEST_F(AnalysisWindowTest, GraphsKeepTheAxisScalingTheUserChoseThroughMinimiseAndRestore)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    AnalysisRecord& record = *frame->record();
    ASSERT_NE(record.graphNumbers[0], 0);

    // What the axis options leave in the pane's graph record: a scale of the user's own for the
    // X axis of the first graph, which the next build keeps.
    records::PaneGraphRecord& graph = *record.paneGraphRecords[0];
    const records::ScalePair chosen{-5.0, 50.0};
    ASSERT_NE(graph.axisScales[0].offset, chosen.offset);
    graph.axisScales[0] = chosen;
    graph.scaled[0] = 1;
    casebook().keptGraphNumber = record.graphNumbers[0];
    record.itemDirty[records::kFirstGraphItem - 1] = 1;
    frame->graphView(0)->invalidatePane();
    settleWindows();
    ASSERT_EQ(record.itemDirty[records::kFirstGraphItem - 1], 0);
    ASSERT_EQ(graph.axisScales[0].offset, chosen.offset);

    frame->showWindow(platform::ShowState::Minimize);
    settleWindows();
    ASSERT_EQ(record.graphNumbers[0], 0);
    frame->showWindow(platform::ShowState::Restore);
    settleWindows();
    ASSERT_NE(record.graphNumbers[0], 0) << "rebuilt after the restore";
    EXPECT_EQ(graph.axisScales[0].offset, chosen.offset);
    EXPECT_EQ(graph.axisScales[0].factor, chosen.factor);
    EXPECT_EQ(casebook().keptGraphBuildCount, 0) << "every graph pane in use took one build";

    // A size change after the restore still lets go of builds nothing took.
    casebook().keptGraphBuildCount = 1;
    frame->resize(frame->width() + 20, frame->height());
    EXPECT_EQ(casebook().keptGraphBuildCount, 0);
}

TEST_F(AnalysisWindowTest, DrawnTextPanesKeepTheLinesOfTheirItemInTheRecord)
{
    shell().platformId = 0;
    CProcFrame* frame = openModuleWindow(2, 1);
    ASSERT_NE(frame, nullptr);
    settleWindows();
    ASSERT_NE(dynamic_cast<CProcViewt2*>(frame->textPane(1)), nullptr);
    const AnalysisRecord& record = *frame->record();
    EXPECT_EQ(record.textBlocks[0], std::string("module item 1\0", 14));
    EXPECT_EQ(record.lineCounts[0], 1);
    EXPECT_EQ(frame->textPane(0)->paneText(), "module item 1\r\n");

    // Line feeds end lines, carriage returns go, and a last line without a line feed counts.
    frame->record()->textPaneItem[1] = 2;
    frame->textPane(1)->setPaneText("a\r\n\r\nccc");
    EXPECT_EQ(record.lineCounts[1], 3);
    EXPECT_EQ(record.longestLineLengths[1], 3);
    int first = 0;
    EXPECT_EQ(frame->textPane(1)->rangeLines(&first), (std::vector<std::string>{"a", "", "ccc"}));
    EXPECT_EQ(first, 1);

    // A line longer than an edit control's line fetch still goes out whole (Pinboard copy,
    // server text and extent).
    const std::string wide(200, 'w');
    frame->textPane(1)->setPaneText("a\n" + wide + "\n");
    EXPECT_EQ(record.longestLineLengths[1], 200);
    EXPECT_EQ(frame->textPane(1)->rangeLines(), (std::vector<std::string>{"a", wide}));

    // A double click enlarges the drawn pane and leaves it where it was scrolled to: it has no
    // control to reset.
    std::string many;
    for (int k = 0; k < 300; ++k)
        many += "line\n";
    auto* drawn = dynamic_cast<CProcViewt2*>(frame->textPane(0));
    drawn->setPaneText(many);
    drawn->viewport()->repaint();
    QScrollBar* bar = drawn->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    mouse(mouseTarget(*drawn), QEvent::MouseButtonDblClick);
    EXPECT_EQ(frame->enlargedTextRow(), 0);
    EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(AnalysisWindowTest, IconIsNotOpenedWhileFiveWindowsAreOpenButAnotherRestoreWarnsAndGoesOn)
{
    std::vector<CProcFrame*> frames;
    for (int k = 0; k < 5; ++k)
        frames.push_back(openModuleWindow(1, 1));
    ASSERT_EQ(std::count(frames.begin(), frames.end(), nullptr), 0);
    frames[0]->showWindow(platform::ShowState::Minimize);
    settleWindows();
    ASSERT_NE(openModuleWindow(1, 1), nullptr);
    settleWindows();
    ASSERT_EQ(casebook().openAnalysisCount, 5);

    boxes.clear();
    mouse(frames[0], QEvent::MouseButtonDblClick);
    settleWindows();
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{kFiveWindows});
    EXPECT_TRUE(frames[0]->isMinimised());
    EXPECT_EQ(casebook().openAnalysisCount, 5);

    boxes.clear();
    frames[0]->onCmdMsg(commands::kRestoreWindow, nullptr);
    settleWindows();
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{kFiveWindows});
    EXPECT_FALSE(frames[0]->isMinimised());
    EXPECT_EQ(casebook().openAnalysisCount, 6);
}

TEST_F(AnalysisWindowTest, CloseAsksThenTheWindowGoesBeforeItsRecordAndTheModuleIsUnloaded)
{
    CProcFrame* frame = openModuleWindow(2, 1);
    ASSERT_NE(frame, nullptr);
    settleWindows();
    casebook().SetModifiedFlag(false);

    boxes.queueAnswer(kNo);
    frame->onCmdMsg(commands::kCloseAnalysis, nullptr);
    settleWindows();
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{kAskDelete});
    EXPECT_EQ(procFrame(0), frame);

    // Nothing while a graph holds the mouse.
    boxes.clear();
    shell().graphHoldsMouse = [] { return true; };
    frame->onCmdMsg(commands::kCloseAnalysis, nullptr);
    shell().graphHoldsMouse = nullptr;
    EXPECT_TRUE(boxes.shownIds().empty());

    boxes.queueAnswer(kYes);
    const QPointer<CProcFrame> watched(frame);
    frame->close();
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{kAskDelete});
    EXPECT_EQ(procFrame(0), nullptr);
    EXPECT_EQ(analysisRecord(0), nullptr);
    EXPECT_EQ(casebook().slotInUse[0], 0);
    EXPECT_EQ(casebook().openAnalysisCount, 0);
    EXPECT_TRUE(casebook().IsModified());
    EXPECT_TRUE(moduleResident()) << "let go only after the command has returned";
    settleWindows();
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(moduleResident());
}

// An analysis whose panes the Pinboard follows asks a second question; No keeps the window and
// the links, Yes closes it and the Pinboard's copies stop following it.
TEST_F(AnalysisWindowTest, ClosingAnAnalysisThePinboardFollowsAsksAgainAndLetsItsLinksGo)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    settleWindows();
    const std::uint32_t time = frame->record()->creationTime;
    PinboardModel& pinboard = shell().pinboardFrame->model();
    pinboard.AddTextItem(1, 0, 0, time, 1, 1, 1, 1, "linked\n");
    pinboard.AddTextItem(1, 1, 0, time + 1, 1, 1, 1, 1, "another analysis\n");
    constexpr int kAskDeleteLinked = 858;

    // Yes to deleting, then the answer to the question about the links.
    const auto closeAnswering = [&](int aboutLinks) {
        boxes.clear();
        boxes.queueAnswer(kYes);
        boxes.queueAnswer(aboutLinks);
        frame->onCmdMsg(commands::kCloseAnalysis, nullptr);
        settleWindows();
        EXPECT_EQ(boxes.shownIds(), (std::vector<int>{kAskDelete, kAskDeleteLinked}));
    };
    closeAnswering(kNo);
    EXPECT_EQ(procFrame(0), frame);
    EXPECT_TRUE(pinboard.HasLinksToAnalysis(time));

    closeAnswering(kYes);
    EXPECT_EQ(procFrame(0), nullptr);
    EXPECT_FALSE(pinboard.HasLinksToAnalysis(time));
    EXPECT_TRUE(pinboard.HasLinksToAnalysis(time + 1)) << "another analysis' links stay";
    EXPECT_EQ(pinboard.items().size(), 2u) << "the copies stay, as they are";
}

TEST_F(AnalysisWindowTest, PanesAreLaidOutForTheItemsInUse)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 3, 2);
    ASSERT_NE(frame, nullptr);
    settleWindows();
    AnalysisRecord& record = *frame->record();
    record.textPaneItem = {1, 2, 3, 0, 0, 0, 0};
    const int frameExtra = frame->height() - frame->outerSplitter().height();
    frame->resize(600, 372 + frameExtra);
    settleWindows();
    ASSERT_EQ(frame->outerSplitter().height(), 372);

    frame->ArrangePanes(0);
    platform::StaticSplitter& texts = frame->textSplitter();
    EXPECT_EQ(texts.idealSize(0), 100);
    EXPECT_EQ(texts.idealSize(1), 100);
    EXPECT_EQ(texts.currentSize(0), 100);
    EXPECT_EQ(texts.currentSize(1), 100);
    EXPECT_EQ(texts.currentSize(2), texts.clientSize() - 200 - 2 * texts.handleWidth());
    EXPECT_EQ(frame->textPane(1)->paneText().substr(0, 1), "x") << "laid-out panes are built";

    // No graph pane in use: the text column takes the whole width.
    frame->ArrangePanes(1);
    EXPECT_EQ(frame->outerSplitter().currentSize(1), 0);
    EXPECT_EQ(frame->outerSplitter().currentSize(0),
              frame->outerSplitter().clientSize() - frame->outerSplitter().handleWidth());
}

// However the windows are arranged, each keeps its text and graph columns side by side and its
// panes share their column evenly: none is squeezed to nothing.
TEST_F(AnalysisWindowTest, TileCascadeMaximiseAndRestoreKeepEachWindowsSplitAndEvenPanes)
{
    std::vector<CProcFrame*> frames;
    for (int k = 0; k < 3; ++k) {
        frames.push_back(openBuiltInWindow(kWindowTestCode, 2, 2));
        ASSERT_NE(frames.back(), nullptr);
        showAllItems(*frames.back());
    }
    settleWindows();
    const auto even = [](const platform::StaticSplitter& side, int rows, int reserve) {
        const int share = (side.clientSize() - reserve) / rows;
        for (int row = 0; row < rows - 1; ++row)
            if (side.currentSize(row) != share)
                return false;
        return side.currentSize(rows - 1) >= share;
    };
    const auto check = [&](const char* arrangement) {
        settleWindows();
        for (CProcFrame* frame : frames) {
            if (frame->isMinimised())
                continue;
            SCOPED_TRACE(arrangement);
            const platform::StaticSplitter& outer = frame->outerSplitter();
            EXPECT_GT(outer.currentSize(1), 0) << "the graphs keep their column";
            EXPECT_LE(std::abs(outer.currentSize(0) - outer.currentSize(1)), outer.handleWidth() + 1);
            EXPECT_TRUE(even(frame->textSplitter(), 2, 72));
            EXPECT_TRUE(even(frame->graphSplitter(), 2, 50));
        }
    };
    CMainFrame& main = *shell().mainFrame;
    check("opened");
    main.routeCommand(57651);
    check("tiled");
    main.routeCommand(57650);
    check("cascaded");
    frames[0]->showWindow(platform::ShowState::ShowMaximized);
    check("maximised");
    frames[0]->showWindow(platform::ShowState::Restore);
    check("restored");
    // Laid out while an icon, as a reopened Casebook lays its windows out, and then maximised.
    frames[1]->showWindow(platform::ShowState::Minimize);
    settleWindows();
    frames[1]->ArrangePanes(0);
    frames[1]->ArrangePanes(1);
    frames[1]->showWindow(platform::ShowState::ShowMaximized);
    check("maximised from an icon");
}

// Window > Cascade leaves every window that is not an icon at least two thirds of the workspace
// each way, each a step below and right of the one behind it with its title bar in view, the
// front window in front; the toolkit's own cascade once left them a fifth of the width.
TEST_F(AnalysisWindowTest, CascadeLeavesEachWindowMostOfTheWorkspaceAndItsTitleBarInView)
{
    std::vector<CProcFrame*> frames;
    for (int k = 0; k < 3; ++k) {
        frames.push_back(openBuiltInWindow(kWindowTestCode, 2, 2));
        ASSERT_NE(frames.back(), nullptr);
    }
    settleWindows();
    CMainFrame& main = *shell().mainFrame;
    main.resize(1300, 1000);
    settleWindows();
    main.routeCommand(57650);
    settleWindows();
    const QSize area = main.mdiArea()->viewport()->size();
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : main.mdiArea()->subWindowList(QMdiArea::StackingOrder))
        if (window->isVisible() && !window->isMinimized())
            shown.push_back(window);
    ASSERT_GE(shown.size(), 3u);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const QRect place = shown[k]->geometry();
        SCOPED_TRACE(shown[k]->windowTitle().toStdString());
        EXPECT_GE(place.width(), area.width() * 2 / 3);
        EXPECT_GE(place.height(), area.height() * 2 / 3);
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(place));
        if (k > 0) {
            const QRect behind = shown[k - 1]->geometry();
            EXPECT_GT(place.top(), behind.top());
            EXPECT_GT(place.left(), behind.left());
        }
    }
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), shown.back());
}

// Copy to Pinboard, from the Edit menu or a pane's own menu, puts the copy in the Pinboard's
// next free cell (the next page when the page is full) and brings the Pinboard forward.
TEST_F(AnalysisWindowTest, CopyToPinboardLandsInTheNextFreeCellAndBringsThePinboardForward)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    CMainFrame& main = *shell().mainFrame;
    CVxgalFrame& pinboard = *shell().pinboardFrame;
    const auto placed = [&] {
        std::vector<std::pair<int, int>> cells;
        for (const PinboardItem& item : pinboard.model().items())
            cells.emplace_back(item.page, item.cell);
        return cells;
    };
    const auto fromMenu = [&](int item) {
        frame->showWindow(platform::ShowState::ShowNormal);
        activate(frame);
        frame->record()->activeItem = item;
        EXPECT_TRUE(main.commandState(commands::kCopyToPinboard).enabled()) << item;
        main.routeCommand(commands::kCopyToPinboard);
        settleWindows();
    };
    fromMenu(1);
    EXPECT_EQ(placed(), (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(main.activeChild(), static_cast<platform::MdiChildFrame*>(&pinboard));
    EXPECT_FALSE(pinboard.isMinimized());
    fromMenu(records::kFirstGraphItem);
    // The graph pane's own menu.
    frame->record()->activeItem = records::kFirstGraphItem + 1;
    frame->graphView(1)->onCmdMsg(commands::graph_pane::kCopyToPinboard, nullptr);
    fromMenu(2);
    fromMenu(1);
    const std::vector<std::pair<int, int>> cells{{1, 0}, {1, 1}, {1, 3}, {1, 4}, {2, 0}};
    EXPECT_EQ(placed(), cells) << "the four cells of the first page, then the next page";
    EXPECT_EQ(pinboard.model().items()[1].graph, 1);
    EXPECT_EQ(pinboard.model().items()[0].graph, 0);

    // Without an active pane there is nothing to copy.
    activate(frame);
    frame->record()->activeItem = 0;
    EXPECT_FALSE(main.commandState(commands::kCopyToPinboard).enabled());
}

// A module's options entry rebuilds its pane through the current graph record, so a pane's
// options make that pane's record current whatever was current before.
TEST_F(AnalysisWindowTest, PaneOptionsMakeTheirPanesGraphRecordCurrent)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    AnalysisRecord& record = *frame->record();
    for (int row : {1, 0}) {
        framework().currentGraphRecord = record.paneGraphRecords[static_cast<std::size_t>(1 - row)].get();
        frame->graphView(row)->onCmdMsg(commands::graph_pane::kPaneOptions, nullptr);
        EXPECT_EQ(framework().currentGraphRecord, record.paneGraphRecords[static_cast<std::size_t>(row)].get()) << row;
    }
}

// Ctrl+O and Ctrl+S open and save the Casebook, Ctrl+Q ends the program and Ctrl+F4 closes the
// active analysis window, whichever window is active, each after its usual question.
TEST_F(AnalysisWindowTest, TheUsualShortcutsWorkInEveryWindow)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    settleWindows();
    ShellState& state = shell();
    QApplication::setActiveWindow(state.mainFrame);
    const std::pair<const char*, platform::MdiChildFrame*> windows[] = {
        {"Casebook", state.casebookFrame},       {"data sheet", state.dataSheetFrame}, {"Pinboard", state.pinboardFrame},
        {"Commentator", state.commentatorFrame}, {"analysis", frame},
    };
    const auto press = [](int key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : shell().mainFrame;
        QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::ControlModifier);
        settleWindows();
    };
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        window->showWindow(platform::ShowState::ShowNormal);
        activate(window);
        if (QWidget* inner = window->widget())
            inner->setFocus(Qt::OtherFocusReason);
        platform::FileDialogRecorder files;
        press(Qt::Key_O);
        press(Qt::Key_S);
        ASSERT_EQ(files.asked().size(), 2u);
        EXPECT_EQ(files.asked()[0].title, "Open Casebook");
        // The Casebook has no file yet, nor has the sheet, which is saved first.
        EXPECT_TRUE(files.asked()[1].save);

        // A changed Casebook is offered for saving before the program ends: Cancel keeps it.
        casebook().SetModifiedFlag(true);
        boxes.clear();
        boxes.queueAnswer(platform::kIdCancel);
        press(Qt::Key_Q);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "Save the current Casebook?");
        ASSERT_NE(shell().mainFrame, nullptr);

        boxes.clear();
        boxes.queueAnswer(kNo);
        press(Qt::Key_F4);
        EXPECT_EQ(boxes.shownIds(), window == frame ? std::vector<int>{kAskDelete} : std::vector<int>{});
        casebook().SetModifiedFlag(false);
    }
    EXPECT_NE(procFrame(frame->slot()), nullptr) << "No kept the window";
}

TEST_F(AnalysisWindowTest, DoubleClickEnlargesAPaneAndTheNextPutsTheLayoutBack)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    const auto sizes = [&] {
        return std::vector<int>{frame->textSplitter().currentSize(0), frame->textSplitter().currentSize(1),
                                frame->graphSplitter().currentSize(0), frame->graphSplitter().currentSize(1),
                                frame->outerSplitter().currentSize(0), frame->outerSplitter().currentSize(1)};
    };
    const std::vector<int> before = sizes();
    ASSERT_GT(before[1], 0);
    ASSERT_GT(before[5], 0);

    mouse(mouseTarget(*frame->textPane(1)), QEvent::MouseButtonDblClick);
    EXPECT_EQ(frame->enlargedTextRow(), 1);
    EXPECT_EQ(frame->textSplitter().minimumSize(1), kEnlargedMinimum);
    EXPECT_EQ(frame->textSplitter().currentSize(0), 0);
    EXPECT_EQ(frame->textSplitter().currentSize(1), frame->textSplitter().clientSize() - frame->textSplitter().handleWidth());
    mouse(mouseTarget(*frame->textPane(1)), QEvent::MouseButtonDblClick);
    EXPECT_EQ(frame->enlargedTextRow(), -1);
    EXPECT_EQ(sizes(), before);

    mouse(frame->graphView(1), QEvent::MouseButtonDblClick);
    EXPECT_EQ(frame->enlargedGraphRow(), 1);
    EXPECT_EQ(frame->outerSplitter().currentSize(0), 0) << "the graph fills the window";
    EXPECT_EQ(frame->graphSplitter().currentSize(0), 0);
    mouse(frame->graphView(1), QEvent::MouseButtonDblClick);
    EXPECT_EQ(frame->enlargedGraphRow(), -1);
    EXPECT_EQ(sizes(), before);
}

// A window resized while a graph is enlarged gets its panes back filling the window: the last
// pane in use on each side takes the room, and the empty row below it stays closed.
TEST_F(AnalysisWindowTest, AWindowResizedWhileAGraphIsEnlargedGetsItsPanesBackWithoutAnEmptyRow)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    AnalysisRecord& record = *frame->record();
    record.textPaneItem[1] = 0;
    frame->ArrangePanes(0);
    settleWindows();
    ASSERT_EQ(frame->textSplitter().currentSize(1), 0);

    frame->toggleGraphPane(1);
    settleWindows();
    frame->resize(frame->width() + 200, frame->height() + 240);
    settleWindows();
    frame->toggleGraphPane(1);
    settleWindows();
    EXPECT_EQ(frame->enlargedGraphRow(), -1);
    EXPECT_EQ(frame->textSplitter().currentSize(1), 0) << "no empty text row";
    EXPECT_GT(frame->textSplitter().currentSize(0), 0);
    EXPECT_EQ(frame->graphSplitter().currentSize(0) + frame->graphSplitter().currentSize(1) +
                  frame->graphSplitter().handleWidth(),
              frame->graphSplitter().clientSize());
    EXPECT_GT(frame->graphSplitter().currentSize(1), 0);
}

// One-Variable Analysis of a sheet column of ten weights, with its default options.
CProcFrame* openOneVariableWindowOnWeights()
{
    addSheetColumn("weight", {12.5, 14.0, 9.75, 11.0, 15.25, 13.0, 10.5, 12.0, 16.5, 11.75});
    return openBuiltInWindow(kOneVarCode, kOneVarTextItems, kOneVarGraphItems, [](AnalysisRecord& r) {
        r.variableCount = 1;
        r.variableTable[0].expression = "weight";
        SetOneVarDefaults(r);
    });
}

TEST_F(AnalysisWindowTest, OneVariableAnalysisOfASheetColumnShowsEveryTextPaneInAFixedPitchFont)
{
    CProcFrame* frame = openOneVariableWindowOnWeights();
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();

    ASSERT_EQ(frame->textRowCount(), kOneVarTextItems);
    EXPECT_NE(frame->textPane(0)->paneText().find("weight"), std::string::npos);
    EXPECT_NE(frame->textPane(1)->paneText().find("Count = 10"), std::string::npos);
    for (int row = 0; row < kOneVarTextItems; ++row) {
        SCOPED_TRACE(row);
        TextPane& pane = *frame->textPane(row);
        EXPECT_GT(pane.paneText().size(), 20u);
        EXPECT_GT(pane.paneWidget()->height(), 0);
        const QFontMetrics metrics(pane.paneWidget()->font());
        EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
    }
    EXPECT_TRUE(boxes.shownIds().empty());
}

struct ItemState {
    int id;
    bool enabled;
};

// The commands of the menu bar shown now, by their path ("File/Exit"), with their state.
std::map<std::string, ItemState> menuStates(CMainFrame& main)
{
    std::map<std::string, ItemState> states;
    std::function<void(QMenu&, const std::string&)> walk = [&](QMenu& menu, const std::string& path) {
        main.updateMenu(menu);
        for (QAction* action : menu.actions()) {
            const std::string name = path + "/" + action->text().remove('&').section('\t', 0, 0).toStdString();
            if (action->menu())
                walk(*action->menu(), name);
            else if (!action->isSeparator() && action->data().toInt() > 0 && action->data().toInt() < 0xFF00 &&
                     !action->property("windowList").toBool())
                states[name] = {action->data().toInt(), action->isEnabled()};
        }
    };
    for (QAction* top : main.menuBar()->actions())
        if (top->menu())
            walk(*top->menu(), top->text().remove('&').toStdString());
    return states;
}

// A command no window of its own carries out goes on to the window that does: with any kind of
// window active, each item of the menus all windows share is as available as with the Casebook
// window active; only what acts on the active window itself may differ.
TEST_F(AnalysisWindowTest, EachSharedMenuItemIsAsAvailableWhicheverKindOfWindowIsActive)
{
    addSheetColumn("weight", {12.5, 14.0, 9.75, 11.0, 15.25, 13.0, 10.5, 12.0});
    CProcFrame* frame = openBuiltInWindow(kOneVarCode, kOneVarTextItems, kOneVarGraphItems, [](AnalysisRecord& r) {
        r.variableCount = 1;
        r.variableTable[0].expression = "weight";
        SetOneVarDefaults(r);
    });
    ASSERT_NE(frame, nullptr);
    ShellState& state = shell();
    CMainFrame& main = *state.mainFrame;
    const auto statesWith = [&](platform::MdiChildFrame* active) {
        active->showWindow(platform::ShowState::ShowNormal);
        activate(active);
        return menuStates(main);
    };
    const std::map<std::string, ItemState> casebook = statesWith(state.casebookFrame);
    ASSERT_GT(casebook.size(), 50u);
    for (const char* item : {"File/Exit", "File/Save Casebook", "File/Open Casebook...", "File/New Casebook"})
        ASSERT_TRUE(casebook.count(item) && casebook.at(item).enabled) << item;
    // Printing and preview act on the active window, and so do the graphics profiles, which
    // can keep the settings of its graph.
    const std::set<std::string> ownItems = {"File/Print...", "File/Print Preview", "File/Graphics Profiles..."};
    const auto kinds = menuWindows(frame);
    for (const auto& [kind, active] : std::span(kinds).subspan(1)) {
        SCOPED_TRACE(kind);
        const std::map<std::string, ItemState> shown = statesWith(active);
        int shared = 0;
        for (const auto& [item, itemState] : shown) {
            const std::string menu = item.substr(0, item.find('/'));
            if (menu == "Edit" || menu == "Window" || menu == "Help" || ownItems.count(item) || !casebook.count(item))
                continue;
            ++shared;
            EXPECT_EQ(itemState.enabled, casebook.at(item).enabled) << item;
        }
        EXPECT_GT(shared, 50);
    }
}

// The Commentator switch, with its check mark, in every kind of window; each switches the
// flag and stores it.
TEST_F(AnalysisWindowTest, TheCommentatorSwitchIsOfferedWithItsCheckMarkInEveryWindow)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    ShellState& state = shell();
    for (const auto& [kind, active] : menuWindows(frame)) {
        SCOPED_TRACE(kind);
        active->showWindow(platform::ShowState::ShowNormal);
        activate(active);
        const int before = framework().appendFlag;
        platform::CommandUi shown = state.mainFrame->commandState(commands::kToggleCommentator);
        EXPECT_TRUE(shown.enabled());
        EXPECT_EQ(shown.check(), before);
        ASSERT_TRUE(command(commands::kToggleCommentator));
        EXPECT_EQ(framework().appendFlag, 1 - before);
        EXPECT_EQ(platform::profile().getInt("Commentator", "Status", -1), 1 - before);
        EXPECT_EQ(state.mainFrame->commandState(commands::kToggleCommentator).check(), 1 - before);
    }
}

// An analysis command is offered only while choosing it does something: an input dialog or a
// window comes up.
TEST_F(AnalysisWindowTest, OnlyAnalysisCommandsThatOpenSomethingAreOffered)
{
    ShellState& state = shell();
    activate(state.casebookFrame);
    settle();
    // The toolbar's buttons of analyses say the same as their menu items.
    int greyedButtons = 0;
    for (QAction* button : state.mainFrame->toolBar()->actions()) {
        const int id = button->data().toInt();
        if (!isAnalysisLauncher(id))
            continue;
        EXPECT_EQ(button->isEnabled(), state.mainFrame->commandState(id).enabled()) << id;
        greyedButtons += button->isEnabled() ? 0 : 1;
    }
    EXPECT_GT(greyedButtons, 0);
    int opened = 0;
    platform::DialogDriver cancelling;
    cancelling.drive = [&](platform::DialogSession& session) {
        ++opened;
        session.press(2);
    };
    platform::ScopedDialogDriver driver(cancelling);
    int offered = 0;
    int greyed = 0;
    for (const auto& [item, itemState] : menuStates(*state.mainFrame)) {
        if (!isAnalysisLauncher(itemState.id))
            continue;
        if (!itemState.enabled) {
            ++greyed;
            continue;
        }
        ++offered;
        const int before = opened + static_cast<int>(state.mainFrame->childFrames().size());
        command(itemState.id);
        EXPECT_GT(opened + static_cast<int>(state.mainFrame->childFrames().size()), before) << item;
    }
    EXPECT_GT(offered, 3);
    EXPECT_GT(greyed, 0);
}

// A key typed where the focus is, as the keyboard types it.
void typeKey(int key, const QString& text = {})
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
}

// Types the digits into the sheet's cell (1-based) through the sheet window's grid, then Enter
// unless the cell is to stay open.
void typeIntoSheet(int column, int row, const std::string& digits, bool enter = true)
{
    ShellState& state = shell();
    QApplication::setActiveWindow(state.mainFrame);
    platform::MdiChildFrame* sheetFrame = state.dataSheetFrame;
    sheetFrame->showWindow(platform::ShowState::ShowNormal);
    state.mainFrame->mdiArea()->setActiveSubWindow(sheetFrame);
    auto* grid = state.dataSheetView->findChild<tobrin::GridView*>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus(Qt::OtherFocusReason);
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row - 1, column - 1),
                                            QItemSelectionModel::ClearAndSelect);
    settleWindows();
    ASSERT_TRUE(grid == QApplication::focusWidget() || grid->isAncestorOf(QApplication::focusWidget()));
    for (const char digit : digits)
        typeKey(Qt::Key_0 + (digit - '0'), QString(QLatin1Char(digit)));
    if (enter)
        typeKey(Qt::Key_Return, QStringLiteral("\r"));
    settleWindows();
}

TEST_F(AnalysisWindowTest, AValueTypedIntoTheSheetReachesTheOpenAnalysisHoweverTheSheetIsLeft)
{
    CProcFrame* frame = openOneVariableWindowOnWeights();
    ASSERT_NE(frame, nullptr);
    settleWindows();
    ShellState& state = shell();
    CMainFrame* main = state.mainFrame;
    main->show();
    state.commentatorFrame->showWindow(platform::ShowState::ShowNormal);
    const auto summary = [&] { return frame->textPane(0)->paneText(); };
    ASSERT_NE(summary().find("ranging from 9.75 to 16.5"), std::string::npos) << summary();

    struct Way {
        const char* name;
        std::function<void()> leave;
        const char* typed;
    };
    const Way ways[] = {
        {"a click into the analysis window", [&] { frame->textPane(1)->paneWidget()->setFocus(Qt::MouseFocusReason); },
         "50"},
        {"the Window menu", [&] { main->mdiArea()->setActiveSubWindow(state.commentatorFrame); }, "60"},
        {"the key to the next window", [&] { main->mdiArea()->activateNextSubWindow(); }, "70"},
        {"a click into the Commentator", [&] { state.commentatorView->setFocus(Qt::MouseFocusReason); }, "80"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        typeIntoSheet(1, 1, way.typed);
        ASSERT_EQ(summary().find(std::string("to ") + way.typed), std::string::npos) << "not before the sheet is left";
        way.leave();
        settleWindows();
        EXPECT_NE(summary().find(std::string("ranging from 9.75 to ") + way.typed), std::string::npos) << summary();
    }
    EXPECT_TRUE(boxes.shownIds().empty());
}

// A data file of the test's own, open in the sheet with one cell typed over.
struct ChangedDataFile {
    TempDir folder;
    std::filesystem::path path = folder.path() / "cars.kd3";
    std::string before;

    ChangedDataFile()
    {
        std::filesystem::copy_file(ShellTest::sample(), path);
        before = readFile(path);
        shell().dataSheetView->OpenDataFileByPath(path.string());
        typeIntoSheet(2, 1, "50");
    }
};

TEST_F(AnalysisWindowTest, ChangedSheetIsNeverDroppedWithoutAWordWhenTheProgramCloses)
{
    ChangedDataFile data;
    CMainFrame& main = *shell().mainFrame;
    boxes.clear();
    // The sheet's own question comes first; Cancel keeps everything open.
    boxes.queueAnswer(platform::kIdCancel);
    EXPECT_FALSE(main.close());
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1401});
    EXPECT_FALSE(boxes.shown().front().text.empty());
    // Yes saves the sheet under its name; then the Casebook's question.
    boxes.clear();
    boxes.queueAnswer(platform::kIdYes);
    boxes.queueAnswer(platform::kIdNo);
    EXPECT_TRUE(main.close());
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{1401, 900}));
    EXPECT_NE(readFile(data.path), data.before);
}

TEST_F(AnalysisWindowTest, SavingTheCasebookAfterACellEditAsksInWordsOnceAndOffersTheDataFilesFolder)
{
    ChangedDataFile data;
    const std::string folder = data.folder.path().string();
    // Save Casebook of a new Casebook, No to the sheet: the Casebook's file dialog.
    {
        platform::FileDialogRecorder dialogs;
        dialogs.queueAnswer((data.folder.path() / "work.vxp").string());
        boxes.clear();
        boxes.queueAnswer(platform::kIdNo);
        command(32826);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{1401});
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_NE(boxes.shown().front().text.find("Save"), std::string::npos);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked().front().initialFolder, folder);
        EXPECT_EQ(readFile(data.path), data.before);
    }
    // Save Casebook As, Yes to the sheet: its file dialog follows the Casebook's.
    {
        platform::FileDialogRecorder dialogs;
        dialogs.queueAnswer((data.folder.path() / "again.vxp").string());
        dialogs.queueAnswer(data.path.string());
        boxes.clear();
        boxes.queueAnswer(platform::kIdYes);
        command(32859);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{1401});
        ASSERT_EQ(dialogs.asked().size(), 2u);
        for (const auto& asked : dialogs.asked())
            EXPECT_EQ(asked.initialFolder, folder) << asked.title;
        EXPECT_NE(readFile(data.path), data.before);
        EXPECT_TRUE(std::filesystem::exists(data.folder.path() / "again.vxp"));
    }
}

// The value in the sheet's cell (1-based) as a number; missing for text or an empty cell.
double sheetNumber(int column, int row)
{
    records::SheetValue value;
    gridell::MySSGetData(column, row, value);
    return value.number;
}

TEST_F(AnalysisWindowTest, TheDataFileItemsOfTheFileMenuSaveAndOpenTheSheetFromEveryWindow)
{
    ChangedDataFile data;
    ShellState& state = shell();
    CMainFrame& main = *state.mainFrame;
    const double typed = sheetNumber(2, 1);
    ASSERT_EQ(typed, 50.0);

    // Save Data File with the sheet active: the typed values are in the file, one still being
    // typed included, without a question.
    typeIntoSheet(2, 2, "44", false);
    boxes.clear();
    ASSERT_EQ(main.activeChild(), state.dataSheetFrame);
    EXPECT_TRUE(main.commandState(32771).enabled());
    command(32771);
    EXPECT_TRUE(boxes.shownIds().empty());
    const std::string saved = readFile(data.path);
    EXPECT_NE(saved, data.before);

    // Save Data File As with the Casebook active: the new name becomes the Casebook's data file.
    activate(state.casebookFrame);
    const std::filesystem::path copy = data.folder.path() / "copy.kd3";
    {
        platform::FileDialogRecorder dialogs;
        dialogs.queueAnswer(copy.string());
        command(32772);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked().front().initialFolder, data.folder.path().string());
    }
    EXPECT_TRUE(readFile(copy) == saved) << "the same file under the new name";
    EXPECT_EQ(casebook().dataFileName, "copy.kd3");

    // Open Data File reads the saved file back; a changed sheet is asked about first, and a
    // cancelled question leaves it as it is.
    typeIntoSheet(2, 1, "60");
    activate(state.casebookFrame);
    {
        platform::FileDialogRecorder dialogs;
        boxes.clear();
        boxes.queueAnswer(platform::kIdCancel);
        EXPECT_TRUE(main.commandState(32770).enabled());
        command(32770);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{1401});
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_EQ(sheetNumber(2, 1), 60.0);

        boxes.clear();
        boxes.queueAnswer(platform::kIdNo);
        dialogs.queueAnswer(data.path.string());
        command(32770);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{1401});
    }
    EXPECT_EQ(casebook().dataFileName, "cars.kd3");
    EXPECT_EQ(sheetNumber(2, 1), typed);
    EXPECT_EQ(sheetNumber(2, 2), 44.0);

    // Combine Data File adds the chosen file's columns to the sheet.
    const std::filesystem::path extra = data.folder.path() / "extra.csv";
    std::ofstream(extra) << "extra\n7\n8\n";
    const int columns = gridell::GetNcols();
    {
        platform::FileDialogRecorder dialogs;
        dialogs.queueAnswer(extra.string());
        // The text's import options are accepted as they open.
        platform::DialogDriver accept;
        accept.drive = [](platform::DialogSession& session) { EXPECT_TRUE(session.press(platform::kIdOk)); };
        const platform::ScopedDialogDriver installed(std::move(accept));
        EXPECT_TRUE(main.commandState(32831).enabled());
        command(32831);
    }
    ASSERT_EQ(gridell::GetNcols(), columns + 1);
    EXPECT_EQ(sheetNumber(columns + 1, 2), 8.0);
    EXPECT_EQ(casebook().dataFileName, "cars.kd3");

    // New Data File asks about the changed sheet, then empties it; the file stays as it was.
    boxes.clear();
    boxes.queueAnswer(platform::kIdCancel);
    boxes.queueAnswer(platform::kIdNo);
    command(32769);
    EXPECT_EQ(gridell::GetNcols(), columns + 1);
    command(32769);
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{1401, 1401}));
    EXPECT_EQ(gridell::GetNcols(), 0);
    EXPECT_EQ(casebook().dataFileName, "<Untitled>");
    EXPECT_TRUE(readFile(data.path) == saved);
    EXPECT_TRUE(readFile(data.path) == saved) << "opening changed nothing on disk";
}

// Graphs filed under the highest free numbers until the engine's range for analysis graphs
// has only `leaveFree` slots left; killed again at the end of the test.
class CallerGraphFiller {
public:
    explicit CallerGraphFiller(int leaveFree)
    {
        const GraphInput input;
        for (int number = lumira::kFirstEngineNumber - 1; number > 0; --number) {
            if (lumira::GetGraphPointer(number))
                continue;
            if (input.file(number) != 1)
                break;
            held_.push_back(number);
        }
        for (int k = 0; k < leaveFree && !held_.empty(); ++k) {
            lumira::KillGraph(held_.back());
            held_.pop_back();
        }
    }
    ~CallerGraphFiller()
    {
        for (const int number : held_)
            lumira::KillGraph(number);
    }
    CallerGraphFiller(const CallerGraphFiller&) = delete;
    CallerGraphFiller& operator=(const CallerGraphFiller&) = delete;

private:
    std::vector<int> held_;
};

TEST_F(AnalysisWindowTest, AGraphPaneTheEngineHasNoRoomForSaysSoInsteadOfStayingBlank)
{
    const CallerGraphFiller filler(1);
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();

    const auto texts = [&](int row) {
        CProcViewg& pane = *frame->graphView(row);
        platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(pane.width(), pane.height()));
        pane.drawPane(canvas);
        std::vector<std::string> drawn;
        for (const platform::Primitive& p : canvas.primitives())
            if (!p.text.empty())
                drawn.push_back(p.text);
        return drawn;
    };
    const auto has = [](const std::vector<std::string>& drawn, const std::string& text) {
        return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
    };
    // One pane got the free slot and draws its graph; the other says why it has none.
    const std::vector<std::string> outOfMemory{"Out of memory."};
    const auto first = texts(0);
    const auto second = texts(1);
    EXPECT_NE(first == outOfMemory, second == outOfMemory);
    EXPECT_TRUE(has(first, "Plot of y") || has(second, "Line of y"));
}

TEST_F(AnalysisWindowTest, GraphPanesDrawTheirGraphsScaledToThePaneAlsoAfterAResize)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    const AnalysisRecord& record = *frame->record();
    const std::string texts[] = {frame->textPane(0)->paneText(), frame->textPane(1)->paneText()};
    ASSERT_NE(texts[1].find("       8"), std::string::npos);

    const auto draw = [&](int row) {
        CProcViewg& pane = *frame->graphView(row);
        platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(pane.width(), pane.height()));
        pane.drawPane(canvas);
        return canvas.primitives();
    };
    std::vector<double> rightShares;
    std::vector<int> widths;
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const int number = record.graphNumbers[static_cast<std::size_t>(row)];
        ASSERT_NE(number, 0);
        EXPECT_NE(lumira::GetGraphPointer(number), nullptr);
        const auto drawn = draw(row);
        const bool titled = std::any_of(drawn.begin(), drawn.end(), [&](const platform::Primitive& p) {
            return p.text == (row == 0 ? "Plot of y" : "Line of y");
        });
        EXPECT_TRUE(titled);
        const Box box = drawnExtent(drawn);
        const CProcViewg& pane = *frame->graphView(row);
        ASSERT_LT(box.left, box.right);
        widths.push_back(pane.width());
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, pane.width());
        EXPECT_LE(box.bottom, pane.height());
        rightShares.push_back(static_cast<double>(box.right) / pane.width());
    }

    frame->resize(frame->width() + 240, frame->height() + 160);
    settleWindows();
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const CProcViewg& pane = *frame->graphView(row);
        const Box box = drawnExtent(draw(row));
        EXPECT_GT(pane.width(), widths[static_cast<std::size_t>(row)]);
        ASSERT_LT(box.left, box.right);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, pane.width());
        EXPECT_LE(box.bottom, pane.height());
        EXPECT_NEAR(static_cast<double>(box.right) / pane.width(), rightShares[static_cast<std::size_t>(row)], 0.02);
    }
    EXPECT_EQ(frame->textPane(0)->paneText(), texts[0]);
    EXPECT_EQ(frame->textPane(1)->paneText(), texts[1]);
}

TEST_F(AnalysisWindowTest, ClicksShowTheInterpretationAndOnlyTheEnlargedGraphTakesTheMouse)
{
    framework().interpret = recordInterpret;
    int downs = 0;
    graphInteraction().mouseDown = [&](int, platform::CanvasWidget*, int, int) {
        ++downs;
        return 4;
    };
    graphInteraction().mouseUp = [](int, platform::CanvasWidget*, int, int, std::array<double, 4>& block) {
        block = {-0.3, -0.3, 1.6, 1.6};
        return -1;
    };
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    AnalysisRecord& record = *frame->record();
    interpretCalls().clear();

    mouse(mouseTarget(*frame->textPane(1)), QEvent::MouseButtonPress);
    ASSERT_EQ(interpretCalls().size(), 1u);
    EXPECT_EQ(interpretCalls()[0].item, 2);
    EXPECT_EQ(interpretCalls()[0].width, 70);
    EXPECT_EQ(interpretCalls()[0].toWindow, 1);
    record.textPaneItem[1] = 0;
    mouse(mouseTarget(*frame->textPane(1)), QEvent::MouseButtonPress);
    EXPECT_EQ(interpretCalls().size(), 1u) << "an empty row ignores the press";

    CProcViewg& graph = *frame->graphView(0);
    mouse(&graph, QEvent::MouseButtonPress);
    mouse(&graph, QEvent::MouseButtonRelease);
    ASSERT_EQ(interpretCalls().size(), 2u);
    EXPECT_EQ(interpretCalls()[1].item, 8);
    EXPECT_EQ(downs, 0);

    frame->toggleGraphPane(0);
    mouse(&graph, QEvent::MouseButtonPress);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(CProcViewg::pointerLocatedRow(), 5);
    mouse(&graph, QEvent::MouseButtonRelease);
    const std::array<double, 4> port{-0.3, -0.3, 1.6, 1.6};
    EXPECT_EQ(record.paneGraphRecords[0]->PORT, port);
    framework().interpret = nullptr;
}

// A pane is dragged out as a linked item once the pointer leaves it with the button held: a
// text pane from a press inside the text selected before, a graph pane from any press that
// locates nothing, and a drawn text pane from any press. A release inside the pane drags nothing.
TEST_F(AnalysisWindowTest, PanesAreDraggedOutAsLinkedItemsOnceThePointerLeavesThem)
{
    struct Dragged {
        std::string text, link;
        bool image = false;
    };
    std::vector<Dragged> drags;
    platform::setDragHook([&](QWidget&, const QMimeData& data, Qt::DropActions actions) {
        EXPECT_EQ(actions, Qt::CopyAction);
        const QByteArray link = data.data(QString::fromLatin1(kPaneLinkMimeType));
        drags.push_back({data.text().toStdString(), link.toStdString(), data.hasImage()});
    });
    const QPoint outside(-40, -40);
    // The link: the program, the Casebook and the item's name, each ended by a zero byte.
    const auto linkNamed = [](const Dragged& d) {
        const std::string body = d.link.empty() ? std::string() : d.link.substr(0, d.link.size() - 1);
        return body.substr(body.rfind('\0') + 1);
    };

    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    const std::string time = std::to_string(frame->record()->creationTime);
    auto& pane = dynamic_cast<CProcViewt&>(*frame->textPane(0));
    pane.setPaneText("first line\r\nsecond line\r\nthird line\r\n");
    QWidget* text = mouseTarget(pane);
    // The user selects the second line: the release keeps the selection.
    QTextCursor cursor = pane.textCursor();
    cursor.setPosition(11);
    cursor.setPosition(22, QTextCursor::KeepAnchor);
    pane.setTextCursor(cursor);
    mouse(text, QEvent::MouseButtonRelease, pane.cursorRect(cursor).center());

    // A press outside the selection only places the caret.
    const QPoint onFirst = pane.cursorRect(pane.textDocument()->find("first")).center();
    mouse(text, QEvent::MouseButtonPress, onFirst);
    mouse(text, QEvent::MouseButtonRelease, onFirst);
    EXPECT_TRUE(drags.empty());
    EXPECT_FALSE(pane.textCursor().hasSelection());

    // A press inside it, released inside the pane, leaves the selection and drags nothing.
    cursor = pane.textCursor();
    cursor.setPosition(11);
    cursor.setPosition(22, QTextCursor::KeepAnchor);
    pane.setTextCursor(cursor);
    mouse(text, QEvent::MouseButtonRelease, pane.cursorRect(cursor).center());
    QTextCursor inside = pane.textCursor();
    inside.setPosition(14);
    const QPoint within = pane.cursorRect(inside).center();
    mouse(text, QEvent::MouseButtonPress, within);
    mouse(text, QEvent::MouseMove, within + QPoint(2, 0));
    mouse(text, QEvent::MouseButtonRelease, within);
    EXPECT_TRUE(drags.empty());
    EXPECT_EQ(pane.textCursor().selectedText().toStdString(), "second line");

    // Pressed inside it and moved out: the selected lines go, linked to item 1.
    mouse(text, QEvent::MouseButtonPress, within);
    mouse(text, QEvent::MouseMove, outside);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].text, "second line\r\n");
    EXPECT_EQ(linkNamed(drags[0]), "T-" + time + "-1");
    mouse(text, QEvent::MouseButtonRelease, outside);

    // A graph pane: the picture, linked to its item; not while a press located a row.
    CProcViewg& graph = *frame->graphView(0);
    mouse(&graph, QEvent::MouseButtonPress);
    mouse(&graph, QEvent::MouseMove, {8, 8});
    EXPECT_EQ(drags.size(), 1u);
    mouse(&graph, QEvent::MouseMove, outside);
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_TRUE(drags[1].image);
    EXPECT_EQ(linkNamed(drags[1]), "H-" + time + "-8");
    mouse(&graph, QEvent::MouseButtonRelease, outside);
    graphInteraction().mouseDown = [](int, platform::CanvasWidget*, int, int) { return 2; };
    frame->toggleGraphPane(0);
    mouse(&graph, QEvent::MouseButtonPress);
    mouse(&graph, QEvent::MouseMove, outside);
    mouse(&graph, QEvent::MouseButtonRelease, outside);
    EXPECT_EQ(drags.size(), 2u);
    frame->toggleGraphPane(0);

    // A drawn text pane has no selection: any press drags the whole pane.
    shell().platformId = 0;
    CProcFrame* drawn = openModuleWindow(2, 1);
    ASSERT_NE(drawn, nullptr);
    settleWindows();
    // Opened within the same second as the first: told apart as a later one would be.
    drawn->record()->creationTime = frame->record()->creationTime + 1;
    QWidget* lines = mouseTarget(*drawn->textPane(0));
    mouse(lines, QEvent::MouseButtonPress);
    mouse(lines, QEvent::MouseButtonRelease);
    EXPECT_EQ(drags.size(), 2u);
    mouse(lines, QEvent::MouseButtonPress);
    mouse(lines, QEvent::MouseMove, outside);
    ASSERT_EQ(drags.size(), 3u);
    EXPECT_EQ(drags[2].text, "module item 1\r\n");
    EXPECT_EQ(linkNamed(drags[2]), "T-" + std::to_string(drawn->record()->creationTime) + "-1");
    mouse(lines, QEvent::MouseButtonRelease, outside);
    platform::setDragHook({});
}

TEST_F(AnalysisWindowTest, EnlargedGraphSpinsByTheStepOfTheSpinSpeedEvenAtARateOfNought)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    AnalysisRecord& record = *frame->record();
    frame->toggleGraphPane(0);
    casebook().spinSpeed = 5000;
    const int horizontal = record.paneGraphRecords[0]->Hviewpt;
    const int vertical = record.paneGraphRecords[0]->Vviewpt;

    frame->setSpinning(true, false);
    EXPECT_EQ(frame->spinTimer(), record.graphNumbers[0]);
    frame->SpinStep();
    EXPECT_EQ(record.paneGraphRecords[0]->Hviewpt, horizontal + 5);
    EXPECT_EQ(record.paneGraphRecords[0]->Vviewpt, vertical);

    // Putting the pane back stops the spinning.
    frame->toggleGraphPane(0);
    EXPECT_EQ(frame->spinTimer(), 0);
    EXPECT_FALSE(frame->isSpinning());
}

}  // namespace
}  // namespace orvan::test
