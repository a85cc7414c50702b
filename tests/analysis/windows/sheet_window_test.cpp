// The data-sheet window in the running program: a change of the sheet reaches every open
// analysis exactly once, the context menu's items follow the sheet's state, and Transform
// proposes and remembers its expression.

#include <gtest/gtest.h>

#include <QApplication>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_messages.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "calllayer/call_layer.h"
#include "calllayer/grid_view.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_csv.h"
#include "datasheet/sheet_editing.h"
#include "datasheet/sheet_printing.h"
#include "platform/canvas_recording.h"
#include "platform/command_target.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "shell/casebook_document.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/proc_frame.h"
#include "shell/print_jobs.h"
#include "shell/proc_view_text.h"
#include "shell/shell_state.h"
#include "tests/analysis/window_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/testmodule/test_module_state.h"

namespace orvan::test {
namespace {

constexpr int kTransform = 32821;
constexpr int kExpressionField = 315;

platform::DialogDriver driving(std::function<void(platform::DialogSession&)> drive)
{
    platform::DialogDriver driver;
    driver.drive = std::move(drive);
    return driver;
}

class SheetWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(start(), nullptr);
        view().OpenDataFileByPath(sample().string());
        view().RefreshBrowse();
        settleWindows();
    }
    void TearDown() override { stop(); }

    static CVxSSView& view() { return *shell().dataSheetView; }
    static void selectColumn(int column) { view().grid().setSelection({column, 0}, {column, 0}); }
    // Runs the sheet command with the driver on the dialog it opens; whether one opened.
    static bool sheetCommand(int id, const std::function<void(platform::DialogSession&)>& drive)
    {
        bool opened = false;
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            opened = true;
            drive(session);
        }));
        shell().dataSheetFrame->routeCommand(id);
        settleWindows();
        return opened;
    }
    static std::vector<std::string> column(int number)
    {
        std::vector<std::string> cells;
        for (int row = 1; row <= 3; ++row) {
            records::SheetValue value;
            gridell::MySSGetData(number, row, value);
            cells.push_back(std::to_string(value.number));
        }
        return cells;
    }
};

TEST_F(SheetWindowTest, AChangeReachesEveryOpenAnalysisOnceHoweverOftenTheSheetIsLeftAndEntered)
{
    CProcFrame* first = openModuleWindow(1, 0);
    CProcFrame* second = openModuleWindow(1, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    settleWindows();
    // The windows may share the module's state; each window's recompute counts once.
    std::set<testmodule::CallState*> states;
    for (CProcFrame* frame : {first, second})
        states.insert(frame->module().find<testmodule::StateEntry>("TestModuleState")());
    const auto recomputes = [&] {
        int calls = 0;
        for (const testmodule::CallState* state : states)
            calls += state->beginAgainCalls;
        return calls;
    };
    const int before = recomputes();

    ShellState& state = shell();
    QApplication::setActiveWindow(state.mainFrame);
    state.dataSheetFrame->showWindow(platform::ShowState::ShowNormal);
    auto* grid = view().findChild<tobrin::GridView*>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus(Qt::OtherFocusReason);
    settleWindows();
    selectColumn(2);
    ASSERT_TRUE(sheetCommand(kTransform, [](platform::DialogSession& session) {
        session.setText(kExpressionField, "mpg * 2");
        EXPECT_TRUE(session.press(platform::kIdOk));
    }));
    EXPECT_EQ(recomputes(), before) << "not while the sheet keeps the focus";

    for (int round = 0; round < 2; ++round) {
        first->textPane(0)->paneWidget()->setFocus(Qt::MouseFocusReason);
        settleWindows();
        grid->setFocus(Qt::MouseFocusReason);
        settleWindows();
    }
    EXPECT_EQ(recomputes(), before + 2);
    EXPECT_EQ(state.dataSheetDocument->dataChanged, 0);
}

TEST_F(SheetWindowTest, ContextMenuItemsFollowTheSheet)
{
    const auto item = [](int id) {
        platform::CommandUi ui(id);
        ui.enable(true);
        view().contextMenuItemState(ui);
        return ui;
    };
    view().grid().clearSelection();
    EXPECT_FALSE(item(32865).enabled()) << "nothing to undo";
    EXPECT_FALSE(item(32815).enabled()) << "Modify Column needs one whole column";
    EXPECT_FALSE(item(kTransform).enabled());
    EXPECT_FALSE(item(33004).enabled()) << "no formula columns";

    selectColumn(5);
    EXPECT_TRUE(item(32815).enabled());
    EXPECT_TRUE(item(kTransform).enabled());
    ASSERT_TRUE(sheetCommand(kTransform, [](platform::DialogSession& session) {
        session.setText(kExpressionField, "hp/wt");
        session.press(platform::kIdOk);
    }));
    const platform::CommandUi undo = item(32865);
    EXPECT_TRUE(undo.enabled());
    EXPECT_EQ(undo.text().value_or(""), LoadResString(3438 + gridell::GetUndoType()));
}

TEST_F(SheetWindowTest, TransformProposesTheColumnThenTheLastExpressionAndEvaluatesIntoTheColumn)
{
    // No single whole column: the command does not open.
    view().grid().clearSelection();
    EXPECT_FALSE(
        sheetCommand(kTransform, [](platform::DialogSession& session) { session.press(platform::kIdCancel); }));

    const auto hp = column(5);
    std::string proposed;
    selectColumn(5);
    // A refused expression keeps the dialog open and the sheet as it was.
    ASSERT_TRUE(sheetCommand(kTransform, [&](platform::DialogSession& session) {
        proposed = session.text(kExpressionField);
        platform::MessageBoxRecorder boxes;
        session.setText(kExpressionField, "hp/(wt");
        EXPECT_FALSE(session.press(platform::kIdOk));
        EXPECT_FALSE(boxes.shownIds().empty());
        EXPECT_EQ(column(5), hp);
        session.press(platform::kIdCancel);
    }));
    EXPECT_EQ(proposed, "hp");
    EXPECT_EQ(column(5), hp);
    EXPECT_EQ(view().lastExpression(), "hp/(wt");

    selectColumn(4);
    ASSERT_TRUE(sheetCommand(kTransform, [&](platform::DialogSession& session) {
        proposed = session.text(kExpressionField);
        session.setText(kExpressionField, "cyl * 100");
        EXPECT_TRUE(session.press(platform::kIdOk));
    }));
    EXPECT_EQ(proposed, "hp/(wt");
    EXPECT_EQ(column(4),
              (std::vector<std::string>{std::to_string(600.0), std::to_string(600.0), std::to_string(400.0)}));

    // The empty column the sheet adds at its edge as the user scrolls there.
    const int next = gridell::GetNcols() + 1;
    gridell::dataSheet().columns.appendDefaultColumn();
    selectColumn(next);
    ASSERT_TRUE(sheetCommand(kTransform, [&](platform::DialogSession& session) {
        proposed = session.text(kExpressionField);
        session.setText(kExpressionField, "mpg * 2");
        EXPECT_TRUE(session.press(platform::kIdOk));
    }));
    EXPECT_EQ(proposed, "cyl * 100");
    EXPECT_EQ(gridell::GetNcols(), next);
    EXPECT_EQ(column(next),
              (std::vector<std::string>{std::to_string(42.0), std::to_string(42.0), std::to_string(45.6)}));

    // As the editor of an input field: Cancel keeps the text; OK checks only and gives the text back.
    std::string text = "mpg";
    // Longer than the 64 characters of an input field: it comes back whole.
    const std::string longer = "LOG(mpg) + cyl * 100 - disp / 2 + hp / wt + qsec * 3 + drat * 4 + gear";
    {
        platform::ScopedDialogDriver driver(driving([](platform::DialogSession& session) {
            session.setText(kExpressionField, "mpg+1");
            session.press(platform::kIdCancel);
        }));
        EXPECT_EQ(view().EditExpression(text), 0);
    }
    EXPECT_EQ(text, "mpg");
    {
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            session.setText(kExpressionField, longer);
            session.press(platform::kIdOk);
        }));
        EXPECT_EQ(view().EditExpression(text), 1);
    }
    EXPECT_EQ(text, longer);
    EXPECT_EQ(column(4),
              (std::vector<std::string>{std::to_string(600.0), std::to_string(600.0), std::to_string(400.0)}));
}

// Another data file from File > Open Data File: its sheet comes up in front, and analyses of
// columns it lacks say so in their panes, with no message box for each of them.
TEST_F(SheetWindowTest, AnotherDataFileIsShownAndTheAnalysesItLacksSaySoInTheirPanesOnly)
{
    std::vector<CProcFrame*> frames;
    for (const char* column : {"mpg", "hp"})
        frames.push_back(openBuiltInWindow(kOneVarCode, kOneVarTextItems, kOneVarGraphItems,
                                           [column](AnalysisRecord& r) {
                                               r.variableCount = 1;
                                               r.variableTable[0].expression = column;
                                               SetOneVarDefaults(r);
                                           }));
    ASSERT_NE(frames[0], nullptr);
    ASSERT_NE(frames[1], nullptr);
    shell().dataSheetFrame->showWindow(platform::ShowState::ShowMinimized);
    settleWindows();

    TempDir folder;
    const std::string other = (folder.path() / "other.csv").string();
    std::ofstream(other) << "x,y\n1,2\n3,4\n";
    platform::FileDialogRecorder files;
    files.queueAnswer(other);
    platform::MessageBoxRecorder boxes;
    const bool optionsShown =
        sheetCommand(32770, [](platform::DialogSession& session) {
            session.chooseRadio(1009); // comma
            session.press(platform::kIdOk);
        });
    EXPECT_TRUE(optionsShown) << "the import options of the text file";
    for (const auto& box : boxes.shown())
        ADD_FAILURE() << "message box: " << box.text;
    for (CProcFrame* frame : frames)
        EXPECT_EQ(frame->textPane(0)->paneText().rfind("Input variable(s) not in current data file.", 0), 0u);
    EXPECT_FALSE(shell().dataSheetFrame->isMinimized());
    EXPECT_EQ(shell().mainFrame->activeChild(), static_cast<platform::MdiChildFrame*>(shell().dataSheetFrame));
    EXPECT_EQ(view().grid().cellText(1, 2), "3");
}

// The file dialogs of data files offer comma-separated and plain text; Save As a ".csv" file
// writes the text orvan-run writes.
TEST_F(SheetWindowTest, DataFileDialogsOfferTextAndSaveAsCsvWritesCommaSeparatedText)
{
    TempDir folder;
    const std::string saved = (folder.path() / "cars.csv").string();
    platform::FileDialogRecorder files;
    files.queueAnswer(std::nullopt);
    files.queueAnswer(saved);
    shell().dataSheetFrame->routeCommand(32770);
    shell().dataSheetFrame->routeCommand(32772);
    settleWindows();
    ASSERT_EQ(files.asked().size(), 2u);
    EXPECT_NE(files.asked()[0].filter.find("*.csv;*.txt|"), std::string::npos) << files.asked()[0].filter;
    EXPECT_NE(files.asked()[1].filter.find("|*.csv|"), std::string::npos) << files.asked()[1].filter;
    EXPECT_NE(files.asked()[1].filter.find("|*.txt|"), std::string::npos) << files.asked()[1].filter;
    std::ifstream in(saved, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, gridell::sheetCsvText());
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1)),
              "name,mpg,cyl,disp,hp,drat,wt,qsec,vs,am,gear,carb\n\"Mazda RX4\",21,6,160,110,3.9,2.62,16.46,0,1,4,4");
}

// The printed sheet keeps each column as wide as the sheet shows it: a text that fits its
// column, as wide as it or narrower, prints whole; a longer one is cut at the column's width
// (the page keeps a blank before the next column).
TEST_F(SheetWindowTest, ThePrintedSheetCutsOnlyALabelLongerThanItsColumn)
{
    const tobrin::GridControl& grid = view().grid();
    const int width = static_cast<int>(std::lround(grid.columnWidth(1)));
    ASSERT_EQ(grid.cellText(1, 16), "Lincoln Continental");
    ASSERT_EQ(std::string("Lincoln Continental").size(), static_cast<std::size_t>(width))
        << "the sample's name column is as wide as its longest label";
    // The texts of page 1's rows, each line from the row number's field on.
    const auto printedRows = [] {
        platform::RecordingCanvas page(platform::DeviceCaps::forSize(2000, 2000, 100, 100));
        gridell::PrintSpread(0, 1, 32, page, 0.5, 0.5, 0.5, 0.5, 0, 0, 100, 50, "", 0, 0, 1, &page, 0, {});
        std::vector<std::string> lines;
        for (const platform::Primitive& p : page.primitives())
            lines.push_back(p.text);
        return lines;
    };
    const auto line = [](const std::vector<std::string>& lines, const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0)
                return l;
        return std::string();
    };
    const std::vector<std::string> wide = printedRows();
    EXPECT_EQ(line(wide, "16 ").substr(8, static_cast<std::size_t>(width) + 1), "Lincoln Continental ");
    EXPECT_EQ(line(wide, "6 ").substr(8, 8), "Valiant ");
    EXPECT_NE(line(wide, "        name ").find("mpg"), std::string::npos);

    // Narrowed by one, the longest label no longer fits: cut at the column's width.
    view().grid().setColumnWidth(1, width - 1);
    const std::vector<std::string> narrow = printedRows();
    EXPECT_EQ(line(narrow, "16 ").substr(8, static_cast<std::size_t>(width)), "Lincoln Continenta ");
    EXPECT_EQ(line(narrow, "6 ").substr(8, 8), "Valiant ");
}

// Print as grid prints the grid's cells through the call layer: the range chosen in the dialog
// becomes the print area, printed on as many pages as it takes into the file the PDF
// destination names.
TEST_F(SheetWindowTest, PrintAsGridPrintsTheChosenRangeOfTheGrid)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("orvan-sheet-grid-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        int rangeButton;
        int selectedColumn; // 0: none
        std::array<std::int32_t, 4> area;
    };
    const Case cases[] = {
        {"all.pdf", 1056, 0, {0, 0, 0, 0}},
        {"rows.pdf", 1058, 0, {0, 5, 0, 9}},
        {"column.pdf", 1057, 3, {3, 0, 3, 0}},
    };
    std::map<std::string, int> pages;
    for (const Case& c : cases) {
        if (c.selectedColumn > 0)
            selectColumn(c.selectedColumn);
        platform::FileDialogRecorder files;
        files.queueAnswer((folder / c.name).string());
        EXPECT_TRUE(sheetCommand(commands::kPrint, [&](platform::DialogSession& session) {
            session.selectItem(1136, pdfDestination());
            session.chooseRadio(c.rangeButton);
            session.setText(1152, "5");
            session.setText(1153, "9");
            session.setCheck(1041, 1);
            session.press(1);
        }));
        const auto& options = tobrin::callLayer().print.options;
        std::array<std::int32_t, 4> area{};
        std::memcpy(area.data(), &options[30], sizeof area);
        EXPECT_EQ(area, c.area) << c.name;
        pages[c.name] = pdfPages(folder / c.name);
    }
    // The sample's twelve columns take several bands of pages, its 32 rows one page each.
    EXPECT_GE(pages["all.pdf"], 2);
    EXPECT_EQ(pages["rows.pdf"], pages["all.pdf"]);
    EXPECT_EQ(pages["column.pdf"], 1);
    std::filesystem::remove_all(folder);
}

// A save that fails says so and leaves the Casebook naming the file it had.
TEST_F(SheetWindowTest, SaveAsThatFailsReportsItAndKeepsTheDataFileName)
{
    const COrvanDoc& casebook = *shell().casebookDocument;
    const std::string named = casebook.dataFilePath;
    const TempDir folder;
    const std::string nowhere = (folder.path() / "no such folder" / "cars.kd3").string();
    const auto previous = platform::setFileDialogHook([&](const platform::FileDialogRequest&) { return nowhere; });
    platform::MessageBoxRecorder boxes;
    EXPECT_EQ(view().SaveDataFileAs(), 0);
    platform::setFileDialogHook(previous);
    EXPECT_FALSE(boxes.shownIds().empty());
    EXPECT_EQ(casebook.dataFilePath, named);
    std::string name;
    gridell::GetFileName(name);
    EXPECT_EQ(name, "mtcars.kd3");
}

} // namespace
} // namespace orvan::test
