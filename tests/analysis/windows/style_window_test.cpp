/*
 * Drives the style commands of the graph panes through their dialogs, with a scripted driver in
 * place of the user. The window tests open an analysis, enlarge one graph pane, mark an element
 * with a simulated press, send the command and let the driver answer the dialogs. Results are
 * checked in the pane's own graph record, which outlasts a rebuild, in the engine's graph
 * settings, and in what the pane draws into a recording canvas. A rebuild replaces the engine's
 * graph, so tests look it up again afterwards. Further tests run single dialogs, the font chooser
 * and the axis number parser without an analysis window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QPalette>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_messages.h"
#include "kit/analysis_descriptor.h"
#include "kit/graph_builder.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "records/program_commands.h"
#include "shell/style_commands.h"
#include "shell/style_dialogs.h"
#include "graphics/graph.h"
#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "platform/canvas.h"
#include "platform/canvas_recording.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/settings.h"
#include "platform/message_box.h"
#include "platform/printer_information.h"
#include "records/casebook_record.h"
#include "records/chart_layout.h"
#include "records/scatterplot_layout.h"
#include "shell/analysis_bar.h"
#include "shell/casebook_commands.h"
#include "shell/main_frame.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/proc_view_text.h"
#include "shell/shell_state.h"
#include "tests/analysis/window_fixture.h"
#include "tests/graphics/render_test_support.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

constexpr int kScatterRow = 0;   // item 8: the values as points
constexpr int kHistogramRow = 2; // item 10: the histogram's bars
constexpr int kGraphStyleDialog = 207;

// One expected dialog: the template it must have and what the user does in it. A step may open a
// further dialog, which is then answered by the step after it.
struct Driven {
    int templateId = 0;
    std::function<void(platform::DialogSession&)> act;
};

// Runs each dialog with the next step; a dialog beyond the steps is cancelled.
platform::DialogDriver steps(std::vector<Driven>& plan, std::vector<int>& seen)
{
    platform::DialogDriver driver;
    // Both lists are held by reference, so they must outlive the driver. This also lets a test
    // refill the plan later and go on with the same lists.
    driver.drive = [&plan, &seen](platform::DialogSession& s) {
        // Recorded before the template is compared, so a dialog nobody planned still shows up when
        // a test checks the list.
        seen.push_back(s.templateId());
        // A dialog of another template is cancelled without using up the step, which keeps waiting
        // for its own dialog.
        if (plan.empty() || plan.front().templateId != s.templateId()) {
            s.press(2);
            return;
        }
        // The action is copied and its step erased before it runs. An action can open a nested
        // dialog, which calls this driver again while the first call is still active: the step for
        // 207 presses 206, and dialog 208 must then find its own step at the front. Without the
        // copy, the erase would destroy the function about to be called.
        const auto act = plan.front().act;
        plan.erase(plan.begin());
        act(s);
    };
    return driver;
}

// Starts the program for each test and offers the helpers that open analyses, mark elements with
// simulated presses and read back what a pane draws. The helpers that open windows return null on
// failure, because a fatal gtest assertion needs a function returning void; the tests assert on
// the result.
class StyleWindowTest : public ShellTest {
protected:
    void SetUp() override { ASSERT_NE(start(), nullptr); }
    void TearDown() override
    {
        // The undo of graph changes is kept outside the windows, so it is emptied before the
        // program stops and the next test starts with nothing to undo.
        clearGraphChangeUndo();
        stop();
    }

    // One-Variable Analysis of ten weights, every pane shown and the pane of the row enlarged.
    CProcFrame* openOneVariable(int row)
    {
        // Ten distinct values from 9.75 to 16.5, entered out of order. The tests that follow rely
        // on the pane having at least one point and one bar.
        addSheetColumn("weight", {12.5, 14.0, 9.75, 11.0, 15.25, 13.0, 10.5, 12.0, 16.5, 11.75});
        CProcFrame* frame = openBuiltInWindow(kOneVarCode, kOneVarTextItems, kOneVarGraphItems, [](AnalysisRecord& r) {
            r.variableCount = 1;
            r.variableTable[0].expression = "weight";
            SetOneVarDefaults(r);
        });
        if (!frame)
            return nullptr;
        showAllItems(*frame);
        settleWindows();
        // The toggle enlarges a pane of normal size and would restore an enlarged one, so it is
        // called once, after the panes exist and the windows have settled.
        frame->toggleGraphPane(row);
        settleWindows();
        return frame;
    }

    // The record of the pane itself, where a style change must be stored to survive a rebuild.
    static records::PaneGraphRecord& paneGraph(CProcFrame& frame, int row)
    {
        return *frame.graphView(row)->place().graph;
    }
    // Looks the engine's graph up by the number the pane holds at this moment. A rebuild hands out
    // a new number, so a reference taken before it must not be used for checks after it.
    static lumira::Graph& engineGraph(CProcFrame& frame, int row)
    {
        return *lumira::GetGraphPointer(paneGraph(frame, row).graphNumber);
    }

    // Presses the first data point of the pane's graph, which marks it.
    static bool pressFirstPoint(CProcFrame& frame, int row)
    {
        const lumira::Graph& g = engineGraph(frame, row);
        const auto& r = g.record;
        const auto& s = g.settings;
        double x = 0.0, y = 0.0;
        // Points are stored either as rows of a matrix, whose first two numbers are then x and y,
        // or as separate x and y lists. A graph with neither has nothing to press.
        if (r.matrixRows() > 0) {
            x = r.matrix[0], y = r.matrix[1];
        } else if (!r.x.empty()) {
            x = r.x[0], y = r.y[0];
        } else {
            return false;
        }
        // Turns graph coordinates into pane pixels: the distance from the port's edge as a share
        // of its width, times the window's width. Vertically the share is taken from 1, because
        // pixels count downwards. With a port from 0 to 1 and a window of 400 by 300, the point
        // (0.25, 0.25) lies at pixel (100, 225).
        const int px = static_cast<int>(std::lround((x - s.port.left) / s.port.width * s.windowWidth));
        const int py = static_cast<int>(std::lround((1.0 - (y - s.port.bottom) / s.port.height) * s.windowHeight));
        // A negative result means that the press met no element.
        return lumira::MouseDown(paneGraph(frame, row).graphNumber, frame.graphView(row), px, py) >= 0;
    }

    // Rebuilds the pane's item as the next drawing would.
    static void rebuild(CProcFrame& frame, int row)
    {
        const int item = frame.graphView(row)->place().item;
        // Items count from 1 and the flags from 0, so item 8 sets flag 7. The flag takes effect at
        // the next drawing, which the invalidation and the settling then bring about.
        frame.record()->itemDirty[static_cast<std::size_t>(item - 1)] = 1;
        frame.graphView(row)->invalidate();
        settleWindows();
    }

    // Presses the first line of the pane's first text element of that kind; the line's text, or
    // empty when the pane does not draw it.
    static std::string pressText(CProcFrame& frame, int row, int kind)
    {
        CProcViewg& view = *frame.graphView(row);
        // The recording has the size of the pane, so the positions it reports can be used directly
        // as mouse positions in the pane.
        platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(view.width(), view.height()));
        view.drawPane(canvas);
        const lumira::Graph& g = engineGraph(frame, row);
        // Index of the element's first line in the list of display lines that the elements share.
        // It grows by the line count of each element passed over: after elements of 1 and 3 lines,
        // the next one starts at index 4.
        std::size_t line = 0;
        for (const auto& element : g.record.textElements) {
            if (element.kind == kind) {
                // The line is a field of fixed length. Trailing blanks go first, then leading
                // ones, which turns a padded "  mpg  " into "mpg"; a line of blanks becomes empty.
                std::string text(g.record.displayLines[line].data(), records::kTextLineLength);
                text.erase(text.find_last_not_of(' ') + 1);
                text.erase(0, text.find_first_not_of(' '));
                const platform::Primitive* drawn = findText(canvas.primitives(), text);
                // The search goes by the text itself, so a line that is hidden or cut short in the
                // drawing is not found, and the caller receives an empty string.
                if (!drawn)
                    return {};
                // The press goes to the first point the canvas recorded for the text.
                const platform::Point at = drawn->points[0];
                lumira::MouseDown(g.number, &view, at.x, at.y);
                std::array<double, 4> out{};
                // Releasing at the same spot ends the press as a plain click, with no distance
                // dragged that could move the text.
                lumira::MouseUp(g.number, &view, at.x, at.y, out);
                return text;
            }
            // The count can be negative, so its absolute value is what moves the index on.
            line += static_cast<std::size_t>(std::abs(element.lineCount));
        }
        return {};
    }
    static bool draws(CProcFrame& frame, int row, const std::string& text)
    {
        // Draws the pane afresh instead of relying on what the widget last painted, so the answer
        // reflects the graph's present settings.
        CProcViewg& view = *frame.graphView(row);
        platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(view.width(), view.height()));
        view.drawPane(canvas);
        return findText(canvas.primitives(), text) != nullptr;
    }

    // Whether the pane draws a text that begins so (cut short with "..." where the pane is too
    // narrow for it).
    static bool drawsStart(CProcFrame& frame, int row, const std::string& start)
    {
        CProcViewg& view = *frame.graphView(row);
        platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(view.width(), view.height()));
        view.drawPane(canvas);
        const auto& drawn = canvas.primitives();
        // Asks for a text starting at position 0 with the given letters, which still holds when
        // the end of a long text has been replaced by dots.
        return std::any_of(drawn.begin(), drawn.end(), [&](const platform::Primitive& p) {
            return p.kind == platform::PrimitiveKind::Text && p.text.rfind(start, 0) == 0;
        });
    }

    // A scatterplot of x and y (and z in 3-D), with a labels column when one is named, and the
    // pane of its first graph row enlarged.
    CProcFrame* openScatterplot(int code, const char* labels)
    {
        // Six rows throughout. The z column is added for flat scatterplots too but named in the
        // record only for the three-dimensional code; the labels form three groups of two rows.
        addSheetColumn("x", {1, 2, 3, 4, 5, 6});
        addSheetColumn("y", {2.5, 1, 4, 3.5, 6, 5});
        addSheetColumn("z", {3, 1, 2, 6, 4, 5});
        if (labels)
            addSheetColumn(labels, {1, 1, 2, 2, 3, 3});
        const AnalysisDescriptor* analysis = findAnalysis(code);
        if (!analysis)
            return nullptr;
        namespace layout = records::scatterplot;
        CProcFrame* frame = openBuiltInWindow(code, analysis->textItems, analysis->graphItems, [&](AnalysisRecord& r) {
            // The three-dimensional plot takes y and z as its variables, the flat one y alone, and
            // x is a column entry in both. Naming a labels column raises the column count from 1
            // to 2.
            r.variableCount = code == layout::kXYZCode ? 2 : 1;
            r.variableTable[0].expression = "y";
            r.variableTable[1].expression = code == layout::kXYZCode ? "z" : "";
            r.columnCount = labels ? 2 : 1;
            r.columnTable[0].expression = "x";
            if (labels)
                r.columnTable[layout::kEntryLabels].expression = labels;
            // The defaults are filled in before the word that turns the labels on; in the other
            // order they could overwrite it.
            setOptionDefaults(*analysis, r);
            if (labels)
                r.optionBlock1[layout::kWordLabelsInUse] = 1;
        });
        if (!frame)
            return nullptr;
        showAllItems(*frame);
        settleWindows();
        frame->toggleGraphPane(0);
        settleWindows();
        return frame;
    }

    // The command's state as the main window's menu shows it, and the command from that menu.
    static bool menuEnables(int id) { return shell().mainFrame->commandState(id).enabled(); }
    // Sends the command without asking whether the menu has it enabled. Tests use this to check
    // that a greyed command has no effect even if it arrives.
    static void fromMenu(int id) { shell().mainFrame->routeCommand(id); }

    // Records message boxes for the length of a test, so none waits for a user. Tests that check
    // box numbers clear it before each attempt.
    platform::MessageBoxRecorder boxes;
};

TEST_F(StyleWindowTest, NothingMarkedOffersGraphStyleWhoseChangeUndoesOnceAndSurvivesARebuild)
{
    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kScatterRow);
    // With no element marked, the selection is the graph as a whole, reported as kind 1.
    lumira::ClearMark();
    const StylePane pane = view.stylePane();
    ASSERT_NE(pane.graph, nullptr);
    const SelectedElement element = readSelectedElement(pane);
    EXPECT_EQ(element.kind(), 1);

    // Stands in for the menu the pane already has, to which the style items are added in front:
    // Graph Style comes first and Undo second.
    platform::MenuItem base;
    for (int id : {32942, 32943, 32944}) {
        platform::MenuItem item;
        item.id = id;
        base.items.push_back(item);
    }
    const platform::MenuItem menu = styleContextMenu(base, pane, element);
    ASSERT_GE(menu.items.size(), 4u);
    EXPECT_EQ(menu.items[0].id, commands::style::kGraphStyle);
    EXPECT_EQ(menu.items[0].text, LoadResString(731));
    EXPECT_EQ(menu.items[1].id, commands::style::kUndo);
    EXPECT_FALSE(undoAvailable(pane));

    // Closed frame, grid of family 1 row 2 (grid type 8), the X axis' marks as the third style.
    std::vector<int> seen;
    // The first step opens the second dialog by pressing 206 and only afterwards confirms its own,
    // so the grid choice is made while dialog 207 is still open.
    std::vector<Driven> plan{{kGraphStyleDialog,
                              [](platform::DialogSession& s) {
                                  s.press(358);
                                  s.press(357);
                                  s.press(206);
                                  EXPECT_TRUE(s.press(1));
                              }},
                             {208, [](platform::DialogSession& s) {
                                  s.chooseRadio(177);
                                  s.press(177);
                                  s.press(352);
                                  EXPECT_TRUE(s.press(1));
                              }}};
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        ASSERT_TRUE(view.onCmdMsg(commands::style::kGraphStyle, nullptr));
    }
    // Both templates in this order show that the grid dialog opened from within the first and that
    // no other dialog came up.
    EXPECT_EQ(seen, (std::vector<int>{207, 208}));
    records::PaneGraphRecord& graph = paneGraph(*frame, kScatterRow);
    EXPECT_EQ(graph.Frameon, 1);
    EXPECT_EQ(graph.Gridtype, 8);
    // The third mark style is stored as -1, not as the number of its button.
    EXPECT_EQ(graph.AXStyle[0], -1);
    // Read from the engine as well as from the record: the change must reach the graph on display
    // at once, not just at the next rebuild.
    EXPECT_EQ(engineGraph(*frame, kScatterRow).settings.gridType, 8);
    EXPECT_TRUE(undoAvailable(view.stylePane()));

    // The change is the pane's: a rebuild keeps it.
    rebuild(*frame, kScatterRow);
    EXPECT_EQ(engineGraph(*frame, kScatterRow).settings.gridType, 8);
    EXPECT_EQ(engineGraph(*frame, kScatterRow).settings.frameOn, 1);

    // The rebuild gave the graph a new number: the undo belongs to the old graph.
    EXPECT_FALSE(undoAvailable(view.stylePane()));
}

TEST_F(StyleWindowTest, UndoRestoresTheLookAndIsGreyedUntilTheNextChange)
{
    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kScatterRow);
    lumira::ClearMark();
    records::PaneGraphRecord& graph = paneGraph(*frame, kScatterRow);
    // Copied as a number, because graph refers to the live record and will show the new type after
    // the change.
    const int gridBefore = graph.Gridtype;
    std::vector<int> seen;
    std::vector<Driven> plan{{kGraphStyleDialog,
                              [](platform::DialogSession& s) {
                                  s.press(206);
                                  EXPECT_TRUE(s.press(1));
                              }},
                             {208, [](platform::DialogSession& s) {
                                  s.chooseRadio(178);
                                  s.press(178);
                                  s.press(354);
                                  EXPECT_TRUE(s.press(1));
                              }}};
    platform::ScopedDialogDriver driver(steps(plan, seen));
    view.onCmdMsg(commands::style::kGraphStyle, nullptr);
    // The sum is 15. It agrees with five rows to a family, numbered from 1: family 1 with row 2
    // gives 1 * 5 + 2 + 1 = 8, the type in the test above, and family 2 with row 4 (button 354)
    // gives 2 * 5 + 4 + 1 = 15.
    ASSERT_EQ(graph.Gridtype, 3 * 4 + 2 + 1);
    ASSERT_TRUE(undoAvailable(view.stylePane()));
    view.onCmdMsg(commands::style::kUndo, nullptr);
    EXPECT_EQ(graph.Gridtype, gridBefore);
    EXPECT_EQ(engineGraph(*frame, kScatterRow).settings.gridType, gridBefore);
    // The undo is used up by being applied; it does not turn into a redo.
    EXPECT_FALSE(undoAvailable(view.stylePane()));
}

TEST_F(StyleWindowTest, PointStyleStoresTheTypeAFilledShapeHasAndSurvivesASaveAndReopen)
{
    // The process number in the folder's name keeps test processes that run at the same time out
    // of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("orvan_style_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kScatterRow);
    ASSERT_TRUE(pressFirstPoint(*frame, kScatterRow));
    const SelectedElement element = readSelectedElement(view.stylePane());
    ASSERT_EQ(element.kind(), 3);
    // The series index selects the entry in both the record's and the engine's table of point
    // types. It is kept as a plain number so that it can still be used after the program has been
    // restarted.
    const auto series = static_cast<std::size_t>(element.description[5]);

    struct Case {
        int button; // 359 + shape
        int expected;
    };
    // Ticking 107 asks for the filled form of a shape, and the stored type is not simply the
    // button's offset: buttons 361, 359 and 364 are offsets 2, 0 and 5 and store types 3, 9 and
    // 11.
    for (const Case c : {Case{361, 3}, Case{359, 9}, Case{364, 11}}) {
        // Pressed again for each case, so that a case does not depend on the mark outliving the
        // change before it.
        ASSERT_TRUE(pressFirstPoint(*frame, kScatterRow));
        std::vector<int> seen;
        std::vector<Driven> plan{{755, [&](platform::DialogSession& s) {
                                      s.press(c.button);
                                      s.setCheck(107, 1);
                                      EXPECT_TRUE(s.press(1));
                                  }}};
        platform::ScopedDialogDriver driver(steps(plan, seen));
        view.onCmdMsg(commands::style::kPointStyle, nullptr);
        EXPECT_EQ(paneGraph(*frame, kScatterRow).PType[series], c.expected) << c.button;
        EXPECT_EQ(engineGraph(*frame, kScatterRow).settings.pointTypes[series], c.expected) << c.button;
    }

    // The path is built before the restart and used on both sides of it, so the file written is
    // the one read back.
    const std::string saved = (folder / "style.vxp").string();
    // The new sheet is saved first, under the name this answer gives.
    const auto previous = platform::setFileDialogHook([&](const platform::FileDialogRequest&) {
        return std::optional<std::string>((folder / "weights.kd3").string());
    });
    ASSERT_EQ(saveCasebookTo(saved), 1);
    platform::setFileDialogHook(previous);
    // Stopping and starting the program discards the records in memory, so the type checked below
    // can only come from the file. References such as frame and view must not be used after this.
    stop();
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(openCasebookFrom(saved), std::vector<int>{0});
    const AnalysisRecord& back = *analysisRecord(0);
    const int item = back.graphPaneItem[kScatterRow];
    ASSERT_GE(item, records::kFirstGraphItem);
    // Graph items are numbered from kFirstGraphItem but stored from 0, hence the subtraction; the
    // check on the item above keeps the index from going negative. The 11 is the type stored by
    // the last of the three cases.
    EXPECT_EQ(back.paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)]->PType[series], 11);
    fs::remove_all(folder);
}

TEST_F(StyleWindowTest, AFillOfSeriesNineteenKeepsItsOutlineEqualToItsFill)
{
    CProcFrame* frame = openOneVariable(kHistogramRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kHistogramRow);
    // Answers the colour dialog with a fixed colour, so no dialog opens for it. The previous
    // chooser is put back at the end of the test.
    const auto previous = setColorChooser([](ColorValue, std::array<ColorValue, 16>&) { return 0x123456; });
    // The histogram's bars draw with some style; give the engine's mark series index 19 by
    // making the bars' style 20.
    lumira::Graph& g = engineGraph(*frame, kHistogramRow);
    ASSERT_FALSE(g.record.barSeries.empty());
    g.record.barSeries[0].style = 20;
    const auto& bar = g.record.rectangles[0];
    const auto& s = g.settings;
    // Aims at the middle of the first bar, farthest from its edges, using the same conversion from
    // graph to pane coordinates as the press on a point.
    const int px = static_cast<int>(std::lround(((bar.x1 + bar.x2) / 2 - s.port.left) / s.port.width * s.windowWidth));
    const int py =
        static_cast<int>(std::lround((1.0 - ((bar.y1 + bar.y2) / 2 - s.port.bottom) / s.port.height) * s.windowHeight));
    lumira::MouseDown(g.number, &view, px, py);
    const SelectedElement element = readSelectedElement(view.stylePane());
    ASSERT_EQ(element.kind(), 2);
    // Confirms that the setup worked: style 20 is reported as index 19, the entry whose fill and
    // outline are compared below.
    ASSERT_EQ(element.description[5], 19);

    std::vector<int> seen;
    std::vector<Driven> plan{{114, [](platform::DialogSession& s) {
                                  s.press(301); // the fill colour
                                  EXPECT_TRUE(s.press(1));
                              }}};
    platform::ScopedDialogDriver driver(steps(plan, seen));
    view.onCmdMsg(commands::style::kFillStyle, nullptr);
    const auto& graph = paneGraph(*frame, kHistogramRow);
    EXPECT_EQ(graph.BFillcolor[19], 0x123456);
    // Only the fill colour was chosen in the dialog, yet the outline must take the same value, in
    // the record and in the engine alike.
    EXPECT_EQ(graph.BOutcolor[19], 0x123456);
    EXPECT_EQ(engineGraph(*frame, kHistogramRow).settings.outlineColors[19], 0x123456);
    setColorChooser(previous);
}

TEST_F(StyleWindowTest, DeletingATextHidesItAndItsUndoBringsTheLineBack)
{
    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kScatterRow);
    const std::string title = pressText(*frame, kScatterRow, 1);
    ASSERT_FALSE(title.empty());
    const SelectedElement element = readSelectedElement(view.stylePane());
    ASSERT_EQ(element.kind(), 5);
    // The fifth number of the selection is the line's index in the pane's stored texts and
    // coordinates. It is read before the deletion, while the text is still marked.
    const int line = element.selection[4];
    view.onCmdMsg(commands::style::kDeleteText, nullptr);
    const auto& graph = paneGraph(*frame, kScatterRow);
    const auto& stored = (*graph.elementTexts)[static_cast<std::size_t>(line)];
    // A deleted line stays in its place and is overwritten with two tildes, with its length set to
    // 2. The lines after it therefore keep their indices, and the undo can put the text back into
    // the same entry.
    EXPECT_EQ(std::string(stored.data(), 2), "~~");
    EXPECT_EQ((*graph.elementCoordinates)[static_cast<std::size_t>(line)].length, 2.0);
    EXPECT_FALSE(draws(*frame, kScatterRow, title));

    view.onCmdMsg(commands::style::kUndo, nullptr);
    EXPECT_TRUE(draws(*frame, kScatterRow, title));
    // The undo has to restore the length along with the text, since the deletion changed both.
    EXPECT_EQ((*graph.elementCoordinates)[static_cast<std::size_t>(line)].length, static_cast<double>(title.size()));
}

TEST_F(StyleWindowTest, TextFormatOpensWithTheFontAndStoresTextAngleAndFace)
{
    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kScatterRow);
    ASSERT_FALSE(pressText(*frame, kScatterRow, 1).empty());
    lumira::Graph& g = engineGraph(*frame, kScatterRow);
    // The style word adds 1 for bold and 2 for italic. The style name the dialog opens with is
    // checked against this sum.
    g.settings.textStyles[0] = 3; // bold italic
    g.settings.faceNames[0] = {'C', 'o', 'u', 'r', 'i', 'e', 'r'};
    // The face is written to the engine and to the pane's record, so the two agree whichever of
    // them the dialog is filled from.
    paneGraph(*frame, kScatterRow).faceNames[0] = g.settings.faceNames[0];

    std::vector<int> seen;
    std::vector<Driven> plan{{123, [](platform::DialogSession& s) {
                                  // The cast is valid because the driver runs this step only for a
                                  // dialog of template 123.
                                  auto& dialog = static_cast<CFontFaceDialog&>(s.dialog());
                                  EXPECT_EQ(dialog.m_font.styleName, LoadResString(3418));
                                  // With this face the choice of a vertical text is disabled. The
                                  // second half of the test switches to Arial, where the same
                                  // button can be chosen and stores an angle of 90.
                                  EXPECT_FALSE(dialog.getDlgItem(177)->isEnabled()); // Courier
                                  s.press(2);
                              }}};
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        view.onCmdMsg(commands::style::kTextFormat, nullptr);
    }
    EXPECT_EQ(seen, std::vector<int>{123});
    EXPECT_FALSE(undoAvailable(view.stylePane())); // a cancel changes nothing

    g.settings.faceNames[0] = {'A', 'r', 'i', 'a', 'l'};
    paneGraph(*frame, kScatterRow).faceNames[0] = g.settings.faceNames[0];
    // The first step was erased when it ran, so the plan is filled again for the second opening.
    plan = {{123, [](platform::DialogSession& s) {
                 s.setText(141, "Weights of ten   ");
                 s.chooseRadio(177);
                 EXPECT_TRUE(s.press(1));
             }}};
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        view.onCmdMsg(commands::style::kTextFormat, nullptr);
    }
    const auto& graph = paneGraph(*frame, kScatterRow);
    EXPECT_EQ(graph.TXAngle[0], 90);
    EXPECT_EQ(g.settings.textAngles[0], 90);
    const int line = readSelectedElement(view.stylePane()).selection[4];
    // The three blanks typed at the end are not counted: "Weights of ten" has 14 characters.
    EXPECT_EQ((*graph.elementCoordinates)[static_cast<std::size_t>(line)].length, 14.0);
    EXPECT_TRUE(draws(*frame, kScatterRow, "Weights of ten"));
    EXPECT_EQ(std::string(graph.faceNames[0].data()), "Arial");
}

TEST_F(StyleWindowTest, AxisScalingChecksTheLimitsAndRebuildsThePaneWithTheNewTicks)
{
    CProcFrame* frame = openOneVariable(kHistogramRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kHistogramRow);
    // Pressing a tick label marks the whole axis, which the selection reports as kind 6; the axis
    // format command works on that mark.
    ASSERT_FALSE(pressText(*frame, kHistogramRow, 6).empty());
    ASSERT_EQ(readSelectedElement(view.stylePane()).kind(), 6);

    struct Try {
        const char* from;
        const char* to;
        const char* by;
        int logarithmic;
        int message; // 0: accepted
    };
    std::vector<int> shown;
    std::vector<int> seen;
    // A refused OK leaves the dialog open, so a single opening can go through the five attempts in
    // turn, and only the last one closes it. In order: 100 is not a whole number of steps of 2.4,
    // the limits are equal, a logarithmic axis starts at 0, the lower limit is not a number, and
    // finally 40 steps of 2.5 fit exactly.
    std::vector<Driven> plan{{824, [&](platform::DialogSession& s) {
                                  for (const Try& t : {Try{"0", "100", "2.4", 0, 1024}, Try{"5", "5", "1", 0, 1049},
                                                       Try{"0", "100", "10", 1, 1023}, Try{"x", "100", "1", 0, 1047},
                                                       Try{"0", "100", "2.5", 0, 0}}) {
                                      // Cleared for each attempt, so the number taken below
                                      // belongs to this attempt and an accepted one gives 0.
                                      boxes.clear();
                                      s.setText(141, t.from);
                                      s.setText(142, t.to);
                                      s.setText(143, t.by);
                                      s.setCheck(109, t.logarithmic);
                                      const bool closed = s.press(1);
                                      EXPECT_EQ(closed, t.message == 0) << t.by;
                                      const auto ids = boxes.shownIds();
                                      shown.push_back(ids.empty() ? 0 : ids.back());
                                  }
                              }}};
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        view.onCmdMsg(commands::style::kAxisFormat, nullptr);
    }
    EXPECT_EQ(shown, (std::vector<int>{1024, 1049, 1023, 1047, 0}));
    const auto& graph = paneGraph(*frame, kHistogramRow);
    // The first entry of a tick table is the number of ticks: 100 / 2.5 = 40 steps, with a tick at
    // both ends, makes 41.
    EXPECT_EQ(graph.tickTables[0][0], 41.0);
    // The casebook notes this graph's number as the one to keep. At this point the pane still has
    // its old graph; the rebuild follows once the windows settle.
    EXPECT_EQ(frame->record()->casebook().keptGraphNumber, graph.graphNumber);
    EXPECT_EQ(graph.userAxisSettings[0][2], 2.5);

    // The next drawing rebuilds the pane on those ticks.
    settleWindows();
    const auto& rebuilt = paneGraph(*frame, kHistogramRow);
    EXPECT_EQ(rebuilt.tickTables[0][0], 41.0);
    // The axis now starts at 0 and spans 100, just as typed, instead of limits chosen from the
    // data.
    EXPECT_EQ(rebuilt.axisScales[0].offset, 0.0);
    EXPECT_EQ(rebuilt.axisScales[0].factor, 100.0);
    // The last tick but one, 39 * 2.5 = 97.5, is a label that appears only if the new step is in
    // use.
    EXPECT_TRUE(draws(*frame, kHistogramRow, "97.5"));
}

// A log axis made linear with new limits takes the label factor as its box says: with "No label
// factor" ticked the labels carry no common factor.
TEST_F(StyleWindowTest, ALogAxisMadeLinearWithNewLimitsFollowsTheNoLabelFactorBox)
{
    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kScatterRow);
    struct Scale {
        const char* from;
        const char* to;
        const char* by;
        int logarithmic;
    };
    // The first round makes the axis logarithmic, which is the state the second starts from when
    // it returns to a linear axis. Both rounds tick box 108, so the label factor is declined each
    // time.
    for (const Scale& scale : {Scale{"1", "100", "10", 1}, Scale{"0", "100000", "20000", 0}}) {
        SCOPED_TRACE(scale.to);
        ASSERT_FALSE(pressText(*frame, kScatterRow, 6).empty());
        bool closed = false;
        std::vector<int> seen;
        std::vector<Driven> plan{{824, [&](platform::DialogSession& s) {
                                      s.setText(141, scale.from);
                                      s.setText(142, scale.to);
                                      s.setText(143, scale.by);
                                      s.setCheck(109, scale.logarithmic);
                                      s.setCheck(108, 1);
                                      // Kept outside the driver, because the result of the OK is
                                      // known only inside it. The assertion below then stops the
                                      // test before values of a refused dialog are compared.
                                      closed = s.press(1);
                                  }}};
        {
            platform::ScopedDialogDriver driver(steps(plan, seen));
            view.onCmdMsg(commands::style::kAxisFormat, nullptr);
        }
        ASSERT_TRUE(closed);
        const auto& graph = paneGraph(*frame, kScatterRow);
        EXPECT_EQ(graph.logarithmic[0], scale.logarithmic);
        EXPECT_EQ(graph.freeStep[0], 0);
        // A step of 1 means that the labels are not divided by a common factor.
        EXPECT_EQ(graph.tickSteps[0], 1.0);
        // Lets the pane rebuild, so the next round presses a label of the new graph and not one
        // about to be replaced.
        settleWindows();
    }
    // The upper limit is written out in full; with a common factor taken out, the label would be a
    // shorter number.
    EXPECT_TRUE(draws(*frame, kScatterRow, "100000"));
}

// The labels of an axis of categories, one a line: the last line is a label without a line end,
// and labels the text does not reach are emptied.
TEST_F(StyleWindowTest, AxisLabelsTakeEveryTypedLineAndEmptyTheRest)
{
    namespace charts = records::charts;
    // Four values make four bars, so the axis has four labels; the test types three lines and
    // expects the fourth to be emptied.
    addSheetColumn("count", {5, 3, 8, 6});
    CProcFrame* frame = openBuiltInWindow(charts::kBarchartCode, charts::kTextItems, charts::kGraphItems,
                                          [](AnalysisRecord& r) {
                                              r.variableCount = 1;
                                              r.variableTable[charts::kEntryValues].expression = "count";
                                              setOptionDefaults(*findAnalysis(charts::kBarchartCode), r);
                                              r.optionBlock1[charts::kWordVertical] = 1;
                                          });
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    frame->toggleGraphPane(0);
    settleWindows();
    ASSERT_FALSE(pressText(*frame, 0, 6).empty());
    std::string shown;
    std::vector<int> seen;
    std::vector<Driven> plan{{825, [&](platform::DialogSession& s) {
                                  shown = s.text(261);
                                  // There is no line end after Gamma. A reader that accepted only
                                  // finished lines would drop the last label.
                                  s.setText(261, "Alpha\r\nBeta\r\nGamma");
                                  s.press(1);
                              }}};
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        frame->graphView(0)->onCmdMsg(commands::style::kAxisFormat, nullptr);
    }
    // The dialog puts a line end after each label, the last included, and the default labels count
    // the rows from 1.
    EXPECT_EQ(shown, "Row 1\r\nRow 2\r\nRow 3\r\nRow 4\r\n");
    settleWindows();
    for (const char* label : {"Alpha", "Beta", "Gamma"})
        EXPECT_TRUE(draws(*frame, 0, label)) << label;

    // Opened again, the dialog shows the three labels and the emptied fourth.
    ASSERT_EQ(pressText(*frame, 0, 6), "Alpha");
    // The same driver mechanism now only reads the field and cancels, which shows what the first
    // OK stored without changing it.
    plan = {{825, [&](platform::DialogSession& s) {
                 shown = s.text(261);
                 s.press(2);
             }}};
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        frame->graphView(0)->onCmdMsg(commands::style::kAxisFormat, nullptr);
    }
    // The emptied fourth label is still a line of its own, hence the two line ends after Gamma.
    EXPECT_EQ(shown, "Alpha\r\nBeta\r\nGamma\r\n\r\n");

    // A label longer than a text line of the graph is cut, and the user is told.
    ASSERT_EQ(pressText(*frame, 0, 6), "Alpha");
    const std::string longLabel(90, 'x');
    plan = {{825, [&](platform::DialogSession& s) {
                 s.setText(261, longLabel + "\r\nBeta");
                 s.press(1);
             }}};
    // Hides the fixture's recorder of the same name within this test. It starts empty, so the
    // comparison below demands exactly one box, the one about the cut label.
    platform::MessageBoxRecorder boxes;
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        frame->graphView(0)->onCmdMsg(commands::style::kAxisFormat, nullptr);
    }
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{3476});
    settleWindows();
    const lumira::Graph& g = engineGraph(*frame, 0);
    // Finds the first line of the axis labels by the same running sum as pressText. The text is
    // read from the graph itself, because the drawing may shorten a label this long further.
    std::size_t line = 0;
    for (const auto& element : g.record.textElements) {
        if (element.kind == 6)
            break;
        line += static_cast<std::size_t>(std::abs(element.lineCount));
    }
    ASSERT_LT(line, g.record.displayLines.size());
    std::string kept(g.record.displayLines[line].data(), records::kTextLineLength);
    // The stored line may end at a zero character or be padded with blanks, so both endings are
    // removed. If there is no zero, find gives npos and min turns that into the full length, which
    // erases nothing.
    kept.erase(std::min(kept.find('\0'), kept.size()));
    kept.erase(kept.find_last_not_of(' ') + 1);
    // Of the 90 characters typed, the first 79 are kept.
    EXPECT_EQ(kept, longLabel.substr(0, 79));
}

TEST_F(StyleWindowTest, AddedTextAppearsOnceOnTheEnlargedGraph)
{
    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    std::vector<int> seen;
    std::vector<Driven> plan{{123, [](platform::DialogSession& s) {
                                  s.setText(141, "Batch 7");
                                  EXPECT_TRUE(s.press(1));
                              }}};
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        // Called on the frame, not on a pane, and with no element marked: the text belongs to the
        // graph that is enlarged.
        frame->OnAddedText();
    }
    settleWindows();
    CProcViewg& view = *frame->graphView(kScatterRow);
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(view.width(), view.height()));
    view.drawPane(canvas);
    const auto& drawn = canvas.primitives();
    // Counted instead of merely found, so that a text drawn by both the stored record and the live
    // graph would show up as 2.
    EXPECT_EQ(
        std::count_if(drawn.begin(), drawn.end(), [](const platform::Primitive& p) { return p.text == "Batch 7"; }), 1);
    // A rebuild keeps it, still once.
    rebuild(*frame, kScatterRow);
    // A canvas of its own, because the first one still holds the primitives of the earlier
    // drawing.
    platform::RecordingCanvas again(platform::DeviceCaps::forSize(view.width(), view.height()));
    view.drawPane(again);
    EXPECT_EQ(std::count_if(again.primitives().begin(), again.primitives().end(),
                            [](const platform::Primitive& p) { return p.text == "Batch 7"; }),
              1);
}

TEST_F(StyleWindowTest, TheMenusUndoAndDeleteReachTheActivePane)
{
    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kScatterRow);
    frame->showWindow(platform::ShowState::ShowNormal);
    settleWindows();
    // The menu's Undo and Delete go to the active pane of the active window, so both are set up
    // and checked before any menu state is read.
    frame->paneActivated(view);
    ASSERT_EQ(shell().mainFrame->activeChild(), frame);
    lumira::ClearMark();
    EXPECT_FALSE(menuEnables(commands::kUndo));        // nothing to undo
    EXPECT_FALSE(menuEnables(commands::kDeleteCells)); // nothing marked: the whole graph

    const std::string title = pressText(*frame, kScatterRow, 1);
    ASSERT_FALSE(title.empty());
    // Read while the title is marked; the same line is looked up again after the deletion and
    // after the final undo.
    const auto line = static_cast<std::size_t>(readSelectedElement(view.stylePane()).selection[4]);
    ASSERT_TRUE(menuEnables(commands::kDeleteCells));
    fromMenu(commands::kDeleteCells);
    const auto& graph = paneGraph(*frame, kScatterRow);
    EXPECT_EQ(std::string((*graph.elementTexts)[line].data(), 2), "~~");
    EXPECT_FALSE(draws(*frame, kScatterRow, title));
    EXPECT_TRUE(menuEnables(commands::kUndo));

    // Restored, the pane's change cannot be undone from the menu; the text pane's undo is its
    // control's own and leaves the graph's change alone.
    frame->toggleGraphPane(kScatterRow);
    settleWindows();
    frame->paneActivated(view);
    EXPECT_FALSE(menuEnables(commands::kUndo));
    // The greyed command is sent all the same: it must leave the recorded change in place, which
    // the kind 5 below confirms.
    fromMenu(commands::kUndo);
    EXPECT_EQ(graphChangeUndo().kind, 5);
    auto* text = dynamic_cast<CProcViewt*>(frame->textPane(0)->paneWidget());
    ASSERT_NE(text, nullptr);
    const std::string before = text->windowText();
    frame->paneActivated(*text);
    // Nothing has been typed yet, so the text pane has nothing to undo, and the graph's recorded
    // change must not enable the item on its behalf.
    EXPECT_FALSE(menuEnables(commands::kUndo));
    // Gives the text control an undo step of its own. The menu must then take this one back and
    // leave the graph's change, still of kind 5, for later.
    text->insertPlainText("typed");
    ASSERT_NE(text->windowText(), before);
    ASSERT_TRUE(menuEnables(commands::kUndo));
    fromMenu(commands::kUndo);
    EXPECT_EQ(text->windowText(), before);
    EXPECT_EQ(graphChangeUndo().kind, 5);

    // Enlarged again and active, the graph pane takes the menu's undo.
    frame->toggleGraphPane(kScatterRow);
    settleWindows();
    // The pane has to be both enlarged and active. The change recorded before the restore is then
    // available again, and the undo brings back the title deleted at the start.
    frame->paneActivated(view);
    ASSERT_TRUE(menuEnables(commands::kUndo));
    fromMenu(commands::kUndo);
    EXPECT_TRUE(draws(*frame, kScatterRow, title));
    EXPECT_EQ((*graph.elementCoordinates)[line].length, static_cast<double>(title.size()));
    EXPECT_FALSE(menuEnables(commands::kUndo));
}

TEST_F(StyleWindowTest, AVerticalAxisTitleOfAThreeDGraphTurnsItsOwnAngle)
{
    CProcFrame* frame = openScatterplot(records::scatterplot::kXYZCode, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(paneGraph(*frame, 0).threeDimensional, 0);
    CProcViewg& view = *frame->graphView(0);
    ASSERT_FALSE(pressText(*frame, 0, kYAxisTitleText).empty());
    const SelectedElement element = readSelectedElement(view.stylePane());
    ASSERT_EQ(element.kind(), 5);
    // This is the slot of the text's look, the index into tables such as TXAngle. The vertical
    // title shares slot 3 with the flat title, which is why its angle needs a place of its own.
    ASSERT_EQ(element.description[8], 3);
    // Taken before the dialog, to show that turning the vertical title leaves the angle of the
    // shared slot as it was.
    const int flatAngle = paneGraph(*frame, 0).TXAngle[3];
    std::vector<int> seen;
    std::vector<Driven> plan{{123, [](platform::DialogSession& s) {
                                  s.chooseRadio(177);
                                  EXPECT_TRUE(s.press(1));
                              }}};
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        view.onCmdMsg(commands::style::kTextFormat, nullptr);
    }
    EXPECT_EQ(seen, std::vector<int>{123});
    EXPECT_EQ(paneGraph(*frame, 0).TXExtraAngle, 90);
    EXPECT_EQ(paneGraph(*frame, 0).TXAngle[3], flatAngle);
    EXPECT_EQ(engineGraph(*frame, 0).settings.extraTextAngle, 90);
    // The separate angle has to be carried into the new graph too, while slot 3 keeps the old one.
    rebuild(*frame, 0);
    EXPECT_EQ(engineGraph(*frame, 0).settings.extraTextAngle, 90);
    EXPECT_EQ(engineGraph(*frame, 0).settings.textAngles[3], flatAngle);
}

TEST_F(StyleWindowTest, ATextOfTheLastThreeSlotsGetsTheFontChooserAndItsColour)
{
    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(kScatterRow);
    // The graph's title drawn in the look of the cell labels (slot 17).
    lumira::Graph& g = engineGraph(*frame, kScatterRow);
    const auto title = std::find_if(g.record.textElements.begin(), g.record.textElements.end(),
                                    [](const auto& e) { return e.kind == kTitleText; });
    ASSERT_NE(title, g.record.textElements.end());
    // Only the element's kind changes, and with it the slot its look is read from. The title keeps
    // its words, so there is certain to be a text in slot 17 to press.
    title->kind = kCellLabelText;
    g.settings.textStyles[17] = 2; // italic
    g.settings.textColors[17] = 0x0000FF;
    ASSERT_FALSE(pressText(*frame, kScatterRow, kCellLabelText).empty());
    const SelectedElement element = readSelectedElement(view.stylePane());
    ASSERT_EQ(element.kind(), 5);
    ASSERT_EQ(element.description[8], 17);
    records::PaneGraphRecord& graph = paneGraph(*frame, kScatterRow);
    // A copy of the face, since the record is overwritten by the choice made below.
    const records::FaceName oldFace = graph.faceNames[17];

    std::optional<FontDescription> offered;
    // Starts at a value other than the expected colour, so the check fails if the chooser is not
    // called.
    ColorValue offeredColour = -1;
    // The font travels through the reference in both directions, but the colour goes through
    // FontChooserColor(), a shared value read here as the offer and then overwritten as the
    // choice. Returning true stands for OK.
    const auto previous = setFontChooser([&](FontDescription& font) {
        offered = font;
        offeredColour = FontChooserColor();
        font.face = "Times New Roman";
        font.bold = 1;
        font.italic = 0;
        font.underline = 1;
        font.height = 20;
        FontChooserColor() = 0x00FF00; // as the chooser's colour list records it
        return true;
    });
    std::vector<int> seen;
    // The plan is empty on purpose: one of the program's own dialogs would be cancelled and noted
    // in seen, which is checked to be empty.
    std::vector<Driven> plan;
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        view.onCmdMsg(commands::style::kTextFormatOutside, nullptr);
    }
    setFontChooser(previous);
    EXPECT_TRUE(seen.empty()); // no dialog of the program's own
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->face, std::string(oldFace.data()));
    EXPECT_EQ(offered->styleName, LoadResString(3420));
    // Sizes in the dialog and in the engine differ in scale. The offered height is the element's
    // engine size converted one way, and the 20 chosen above is stored after conversion the other
    // way.
    EXPECT_EQ(offered->height, dialogSizeOf(graph, element.description[3]));
    EXPECT_EQ(offeredColour, 0x0000FF);

    EXPECT_EQ(std::string(graph.faceNames[17].data()), "Times New Roman");
    EXPECT_EQ(graph.TXColor[17], 0x00FF00);
    // Bold counts 1 and underline 8. The italic set before the chooser opened, worth 2, is gone
    // because the chooser turned it off.
    EXPECT_EQ(graph.TXFont[17], 1 + 8);
    EXPECT_EQ(graph.TXSize[17], engineSizeOf(graph, 20));
    EXPECT_EQ(g.settings.textColors[17], 0x00FF00);
    rebuild(*frame, kScatterRow);
    const lumira::Graph& rebuilt = engineGraph(*frame, kScatterRow);
    EXPECT_EQ(rebuilt.settings.textColors[17], 0x00FF00);
    EXPECT_EQ(rebuilt.settings.textStyles[17], 1 + 8);
    EXPECT_EQ(std::string(rebuilt.settings.faceNames[17].data()), "Times New Roman");
}

// The graph texts' font chooser itself, answered by a user: it opens on the family, size and style
// the text is drawn with, also for a face this machine lacks, and OK without a change keeps the
// text's font (it once opened on the toolkit's default and OK turned the text into it); a family
// picked in it replaces the face and keeps the size.
TEST(GraphTextFontChooser, OpensOnTheDrawnFontAndKeepsWhatTheUserLeaves)
{
    // A style word is a sum of 1 for bold, 2 for italic and 8 for underline; the cases cover
    // plain, bold italic, underlined and bold text.
    struct Case {
        std::string face;
        int styleWord;
        bool otherFamily; // the user picks another family
    };
    // Asks which family the generic name resolves to, so the case uses a face that is present on
    // the machine running the test.
    const std::string installed = QFontInfo(QFont(QStringLiteral("serif"))).family().toStdString();
    const Case cases[] = {{"No Such Face Anywhere", 0, false},
                          {"No Such Face Anywhere", 1 + 2, false},
                          {installed, 8, false},
                          {"No Such Face Anywhere", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face + " style " + std::to_string(c.styleWord));
        const FontDescription before = fontOfStyleWord(c.face, 17, c.styleWord, 0x0000FF);
        platform::Font drawn;
        drawn.face = c.face;
        drawn.height = 17;
        drawn.weight = (c.styleWord & 1) ? platform::kWeightBold : platform::kWeightNormal;
        drawn.italic = (c.styleWord & 2) != 0;
        drawn.underline = (c.styleWord & 8) != 0;
        // Resolves the font as the graph's drawing does. For a face the machine lacks this gives
        // the substitute, which is the family the dialog should open on.
        const QFontInfo shown(platform::screenFont(drawn));

        std::optional<QFont> opened;
        QString picked;
        QTimer answer;
        // The chooser blocks in its own modal loop, so the answer has to come from a timer that
        // fires inside that loop. It looks for whichever dialog is on top and accepts it, whether
        // that is the font dialog or the colour dialog.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* fonts = qobject_cast<QFontDialog*>(modal)) {
                opened = fonts->currentFont();
                if (c.otherFamily) {
                    // Takes the first scalable family other than the one shown. The rest of the
                    // dialog's font is copied, so only the family differs.
                    for (const QString& family : QFontDatabase::families())
                        if (family != opened->family() && QFontDatabase::isScalable(family)) {
                            picked = family;
                            break;
                        }
                    QFont other = *opened;
                    other.setFamily(picked);
                    fonts->setCurrentFont(other);
                }
                fonts->accept();
            } else if (auto* colours = qobject_cast<QColorDialog*>(modal)) {
                colours->accept();
            }
        });
        // Must be running before the chooser is called, since the call does not return until a
        // dialog has been answered.
        answer.start(20);
        FontDescription font = before;
        FontChooserColor() = before.colour;
        ASSERT_TRUE(runFontChooser(font));
        // Stopped at once, so that it cannot accept a modal dialog that has nothing to do with
        // this case.
        answer.stop();

        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->family(), shown.family());
        EXPECT_EQ(opened->pointSize(), shown.pointSize());
        EXPECT_EQ(opened->bold(), (c.styleWord & 1) != 0);
        EXPECT_EQ(opened->italic(), (c.styleWord & 2) != 0);
        // If the user leaves the family alone, the text keeps the name it had, even one the
        // machine lacks, and not the substitute shown in the dialog.
        EXPECT_EQ(font.face, c.otherFamily ? picked.toStdString() : before.face);
        EXPECT_EQ(font.height, before.height);
        // Turning the font back into a style word must give the word it was made from, 3 for the
        // bold italic case.
        EXPECT_EQ(fontStyleWord(font), c.styleWord);
        EXPECT_EQ(FontChooserColor(), before.colour);
    }
}

TEST_F(StyleWindowTest, TheLegendsEntriesAreEditedInOneDialogAndCannotBeDeletedFromTheMenu)
{
    CProcFrame* frame = openScatterplot(records::scatterplot::kXYCode, "grp");
    ASSERT_NE(frame, nullptr);
    CProcViewg& view = *frame->graphView(0);
    frame->showWindow(platform::ShowState::ShowNormal);
    settleWindows();
    frame->paneActivated(view);
    ASSERT_FALSE(pressText(*frame, 0, kLegendText).empty());
    const SelectedElement element = readSelectedElement(view.stylePane());
    ASSERT_EQ(element.kind(), 5);
    ASSERT_EQ(element.description[8], 11);
    // The number of lines in the legend. The dialog has 21 fields, and at least two lines are
    // needed because the first two are edited below.
    const int count = element.description[6];
    ASSERT_GE(count, 2);
    ASSERT_LE(count, 21);
    EXPECT_FALSE(menuEnables(commands::kDeleteCells));
    // Sent although it is greyed. The kind of -1 below means that no change was recorded.
    fromMenu(commands::kDeleteCells);
    EXPECT_EQ(graphChangeUndo().kind, -1);

    const std::string longEntry(90, 'w');
    std::vector<std::string> opened;
    std::vector<int> seen;
    std::vector<Driven> plan{{377, [&](platform::DialogSession& s) {
                                  auto& dialog = static_cast<CTextEntriesDialog&>(s.dialog());
                                  // Copied before the fields are typed over, and into a list that
                                  // outlives the dialog.
                                  opened.assign(dialog.m_lines.begin(), dialog.m_lines.end());
                                  s.setText(141, "Groups  ");
                                  s.setText(142, longEntry);
                                  EXPECT_TRUE(s.press(1));
                              }}};
    {
        platform::ScopedDialogDriver driver(steps(plan, seen));
        view.onCmdMsg(commands::style::kTextFormat, nullptr);
    }
    ASSERT_EQ(seen, std::vector<int>{377});
    // The fields hold the legend's lines as the engine reported them; those past them stay empty.
    ASSERT_EQ(opened.size(), 21u);
    std::vector<std::string> reported;
    // The lines lie one after another from position 16 on, each ended by a zero character, so the
    // next starts at the length plus 1: after a 3-letter line at 16 comes one at 20. The loop ends
    // at the line count or at the end of the buffer, whichever is first.
    for (std::size_t at = 16; reported.size() < static_cast<std::size_t>(count) && at < element.text.size();) {
        reported.emplace_back(element.text.data() + at);
        at += reported.back().size() + 1;
    }
    for (std::size_t i = 0; i < opened.size(); ++i)
        EXPECT_EQ(opened[i], i < reported.size() ? reported[i] : std::string()) << i;

    const auto& graph = paneGraph(*frame, 0);
    // The index of the legend's first line in the stored texts; its further lines follow directly,
    // so the second field belongs to first + 1.
    const auto first = static_cast<std::size_t>(element.description[4]);
    EXPECT_EQ(std::string((*graph.elementTexts)[first].data(), 6), "Groups");
    // The trailing blanks of "Groups  " are dropped, leaving 6 characters, and the 90 letters of
    // the second entry are cut to 79.
    EXPECT_EQ((*graph.elementCoordinates)[first].length, 6.0);
    EXPECT_EQ((*graph.elementCoordinates)[first + 1].length, 79.0);
    // A change to several lines has a kind of its own; the change of a single text in the menu
    // test above is of kind 5.
    EXPECT_EQ(graphChangeUndo().kind, 8);
    EXPECT_TRUE(draws(*frame, 0, "Groups"));
    rebuild(*frame, 0);
    EXPECT_TRUE(draws(*frame, 0, "Groups"));
    // Too long for the room beside the plot, the entry is cut short rather than drawn on the plot.
    EXPECT_TRUE(drawsStart(*frame, 0, "ww"));
}

TEST_F(StyleWindowTest, OnlyAClickChoosesAPictureButton)
{
    CPointStyleDialog dialog;
    // The buttons start at 359, so symbol 4 is button 363. Focus moving to 359, symbol 0, must not
    // replace it.
    dialog.m_nSymbol = 4;
    platform::DialogDriver drive;
    drive.drive = [](platform::DialogSession& s) {
        auto& d = static_cast<CPointStyleDialog&>(s.dialog());
        EXPECT_EQ(d.getDlgItem(363)->shownBitmap(), "POINT5FD"); // chosen, with the focus
        s.focus(359);                                            // the focus passes over the first button
        s.press(363);                                            // the chosen button again: nothing changes
        EXPECT_TRUE(s.press(1));
    };
    platform::ScopedDialogDriver driver(drive);
    ASSERT_EQ(dialog.doModal(), 1);
    EXPECT_EQ(dialog.m_nSymbol, 4);
}

// The picture buttons draw their greys in the system's button colours, and again when those
// change: the style buttons and the analysis toolbar's.
TEST_F(StyleWindowTest, PictureButtonsFollowTheSystemColours)
{
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(10, 200, 30));
    changed.setColor(QPalette::Midlight, QColor(200, 10, 30));
    CLineStyleDialog dialog;
    dialog.m_nLineType = 0;
    std::array<std::uint32_t, 2> before{}, after{};
    platform::DialogDriver drive;
    drive.drive = [&](platform::DialogSession& s) {
        // The corner of a button is its face: raised (368) or pressed in (367, the chosen type).
        before = {s.dialog().getDlgItem(368)->shownBitmapPixel(2, 2), s.dialog().getDlgItem(367)->shownBitmapPixel(2, 2)};
        QApplication::setPalette(changed);
        // A palette change reaches the widgets as events, so these are handled before the pixels
        // are read a second time.
        QApplication::processEvents();
        after = {s.dialog().getDlgItem(368)->shownBitmapPixel(2, 2), s.dialog().getDlgItem(367)->shownBitmapPixel(2, 2)};
        // Restored while the dialog is still open, so that the window opened in the second half
        // starts from the original colours.
        QApplication::setPalette(original);
        QApplication::processEvents();
        s.press(2);
    };
    {
        platform::ScopedDialogDriver driver(drive);
        dialog.doModal();
    }
    EXPECT_EQ(before[0], original.color(QPalette::Button).rgb());
    EXPECT_EQ(before[1], original.color(QPalette::Midlight).rgb());
    EXPECT_EQ(after[0], QColor(10, 200, 30).rgb());
    EXPECT_EQ(after[1], QColor(200, 10, 30).rgb());

    CProcFrame* frame = openOneVariable(kScatterRow);
    ASSERT_NE(frame, nullptr);
    platform::DialogItem* input = frame->toolbar()->getDlgItem(125);
    ASSERT_NE(input, nullptr);
    // The toolbar exists before the palette changes, so this checks that a button already on
    // screen is redrawn, not merely that a new one is built in the current colours.
    QApplication::setPalette(changed);
    QApplication::processEvents();
    const std::uint32_t face = input->shownBitmapPixel(2, 2);
    // Put back before the comparison, so the changed palette does not reach the tests after this
    // one.
    QApplication::setPalette(original);
    QApplication::processEvents();
    EXPECT_EQ(face, QColor(10, 200, 30).rgb());
}

// The width and size sliders stay within 1 to 10 whatever key moves them; page keys step by 2.
TEST_F(StyleWindowTest, WidthAndSizeSlidersStepByOneOrTwoWithinTheirRange)
{
    struct Case {
        int start;
        Qt::Key key;
        int presses;
        int expect;
    };
    // A step past the end stops at the limit: from 9, three steps of 2 upwards stay at 10, and
    // from 2, two steps downwards stay at 1. End and Home go straight to 10 and 1.
    const Case cases[] = {{5, Qt::Key_PageUp, 1, 7},  {5, Qt::Key_PageDown, 1, 3}, {9, Qt::Key_PageUp, 3, 10},
                          {2, Qt::Key_PageDown, 2, 1}, {10, Qt::Key_Right, 4, 10}, {1, Qt::Key_Left, 1, 1},
                          {4, Qt::Key_End, 1, 10},     {6, Qt::Key_Home, 1, 1}};
    for (const Case& c : cases) {
        // The same action serves both dialogs, since their sliders share the number 757. The keys
        // go to the slider's widget itself, as they would from a keyboard.
        const auto drive = [&](platform::DialogSession& s) {
            QWidget* slider = s.dialog().getDlgItem(757)->widget();
            for (int k = 0; k < c.presses; ++k)
                QTest::keyClick(slider, c.key);
            EXPECT_TRUE(s.press(1));
        };
        CLineStyleDialog line;
        line.m_nWidth = c.start;
        platform::DialogDriver lineDriver;
        lineDriver.drive = drive;
        {
            platform::ScopedDialogDriver scoped(lineDriver);
            ASSERT_EQ(line.doModal(), 1);
        }
        EXPECT_EQ(line.m_nWidth, c.expect) << "width from " << c.start << " key " << c.key;
        CPointStyleDialog point;
        point.m_nSize = c.start;
        platform::DialogDriver pointDriver;
        pointDriver.drive = drive;
        {
            platform::ScopedDialogDriver scoped(pointDriver);
            ASSERT_EQ(point.doModal(), 1);
        }
        EXPECT_EQ(point.m_nSize, c.expect) << "size from " << c.start << " key " << c.key;
    }
}

// The grid dialog opens with the row of its grid pressed in its family's pictures; without a
// grid no row button looks pressed and none can be clicked.
TEST_F(StyleWindowTest, TheGridDialogOpensOnItsFamilyAndRow)
{
    struct Case {
        int family;
        int row;
        int button;
        std::string shown;
        bool enabled;
    };
    // The button is 350 plus the row. The number in the picture's name is the grid type, five rows
    // to a family: 1 * 5 + 2 + 1 = 8 and 0 * 5 + 4 + 1 = 5. Family 3 is the choice without a grid,
    // where the first button shows its unpressed picture and is disabled.
    const Case cases[] = {{1, 2, 352, "GRID8D", true}, {0, 4, 354, "GRID5D", true}, {3, 0, 350, "GRID1U", false}};
    for (const Case& c : cases) {
        CGridStyleDialog dialog;
        dialog.m_nFamily = c.family;
        dialog.m_nRow = c.row;
        platform::DialogDriver drive;
        drive.drive = [&](platform::DialogSession& s) {
            const platform::DialogItem* button = s.dialog().getDlgItem(c.button);
            EXPECT_EQ(button->shownBitmap(), c.shown) << "family " << c.family;
            EXPECT_EQ(button->isEnabled(), c.enabled) << "family " << c.family;
            EXPECT_TRUE(s.press(1));
        };
        platform::ScopedDialogDriver driver(drive);
        ASSERT_EQ(dialog.doModal(), 1);
        // Confirming without a change must give back the family the dialog was opened with, also
        // when there is no grid.
        EXPECT_EQ(dialog.m_nFamily, c.family);
    }
}

TEST_F(StyleWindowTest, AxisLimitsAreReadWithTheLocaleDecimalCharacter)
{
    // Sets a decimal comma for the program's settings; the point is written back at the end of the
    // test, because later tests type numbers with it.
    platform::winIni().writeString("Intl", "sDecimal", ",");
    for (const auto& [from, message] : {std::pair<const char*, int>{"1,5", 0}, {"1.5", 1047}}) {
        CAxisScalingDialog dialog;
        dialog.m_to = 10.0;
        dialog.m_by = 1.0;
        std::vector<int> shown;
        platform::DialogDriver drive;
        // The explicit copy is needed because C++17 does not let a lambda capture a structured
        // binding through the default capture.
        drive.drive = [&, from = from](platform::DialogSession& s) {
            boxes.clear();
            s.setText(141, from);
            s.setText(142, "10");
            s.setText(143, "1");
            // A refused number leaves the dialog open, so it is cancelled here; otherwise doModal
            // would not return. That is why the refused case expects the result 2.
            if (!s.press(1)) {
                shown = boxes.shownIds();
                s.press(2);
            }
        };
        platform::ScopedDialogDriver driver(drive);
        const int result = dialog.doModal();
        EXPECT_EQ(result, message == 0 ? 1 : 2) << from;
        EXPECT_EQ(shown, message == 0 ? std::vector<int>{} : std::vector<int>{message}) << from;
        if (message == 0) {
            EXPECT_EQ(dialog.m_from, 1.5);
        }
    }
    platform::winIni().writeString("Intl", "sDecimal", ".");
}

TEST(ParseAxisNumber, FollowsTheNumberSyntaxWithTheLocaleDecimalCharacter)
{
    struct Case {
        const char* text;
        char decimal;
        bool accepted;
        double value;
    };
    // Blanks around a number are accepted but not inside it, a sign may appear once, and the
    // exponent must be whole, so "1e5.0" is refused. The decimal character is the one passed in:
    // with a comma set, "1.5" is refused and not read as 15.
    for (const Case& c : {Case{"1,5", ',', true, 1.5}, Case{"1.5", ',', false, 0}, Case{"  -2.5e3 ", '.', true, -2500},
                          Case{".5", '.', true, 0.5}, Case{"1 2", '.', false, 0}, Case{"+-1", '.', false, 0},
                          Case{"1.2.3", '.', false, 0}, Case{"1e5.0", '.', false, 0}, Case{"-", '.', false, 0},
                          Case{"", '.', false, 0}, Case{"12a", '.', false, 0}}) {
        double value = 0.0;
        EXPECT_EQ(ParseAxisNumberText(c.text, c.decimal, value), c.accepted) << c.text;
        // The value is compared only for accepted texts; for refused ones the test asks nothing
        // about what the parser leaves in it.
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
} // namespace orvan::test
