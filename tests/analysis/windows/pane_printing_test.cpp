// Printing of analysis windows in the running program: the page codes of the frame's layout,
// the panes' print commands and their dialogs, all windows in one job, the Commentator's text,
// and the box that cancels a job.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "datasheet/print_abort.h"
#include "kit/listing_text.h"
#include "platform/canvas_recording.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/print_job.h"
#include "records/casebook_record.h"
#include "records/program_commands.h"
#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/commentator_window.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/pane_printing.h"
#include "shell/print_jobs.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/proc_view_text.h"
#include "shell/shell_state.h"
#include "tests/analysis/window_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

constexpr int kIdOk = 1;

// 850 by 1100 units at 100 to the inch make a page of 8.5 by 11 inches.
const platform::DeviceCaps kLetterPage = platform::DeviceCaps::forSize(850, 1100, 100, 100);

platform::RecordingCanvas letterPage()
{
    return platform::RecordingCanvas(kLetterPage);
}

// What a layout of the frame puts on its pages.
struct Printed {
    int pages = 0;
    std::vector<std::string> lines;    // text drawn, every page
    int graphShapes = 0;               // everything else drawn
    std::vector<platform::Rect> sizes; // the bounds of the shapes drawn
};

// Adds to what out already holds, so calling it once per page gathers the whole print-out. One
// bounds entry is pushed for each shape counted, which keeps sizes as long as graphShapes.
void record(const platform::RecordingCanvas& canvas, Printed& out)
{
    for (const auto& p : canvas.primitives()) {
        if (p.kind == platform::PrimitiveKind::Text) {
            out.lines.push_back(p.text);
        } else {
            ++out.graphShapes;
            out.sizes.push_back(p.bounds);
        }
    }
}

// Lays the panes out twice. The first pass has no canvas and the counting flag set, and its result
// is the number of pages; then each page is drawn by a call of its own. Four pages thus take five
// calls of PrintPanes.
Printed printed(CProcFrame& frame, int pageCode, const platform::DeviceCaps& page = kLetterPage)
{
    PrintJobState& job = printJobState();
    platform::RecordingCanvas measuring(page);
    job.counting = 1;
    Printed out;
    out.pages = frame.PrintPanes(measuring, nullptr, pageCode, 0);
    // Has to be cleared before the drawing passes, which share this state with the counting one.
    job.counting = 0;
    for (int page = 1; page <= out.pages; ++page) {
        job.currentPage = page;
        // A new canvas for each page. record walks through everything a canvas holds, so a reused
        // one would count the shapes of earlier pages again.
        platform::RecordingCanvas canvas(measuring.deviceCaps());
        frame.PrintPanes(measuring, &canvas, pageCode, 0);
        record(canvas, out);
    }
    return out;
}

// What a window's print preview shows, laid out on letter pages.
Printed previewed(platform::CommandTarget& target, int command)
{
    Printed out;
    PreviewWindow& window = printPreviewWindow();
    // window refers to the program's shared preview hook. This copy is what puts the real one back
    // at the end.
    const PreviewWindow real = window;
    window = [&out](PrintKind, const platform::PageLayout& layout) {
        platform::RecordingCanvas measuring = letterPage();
        platform::PrintResult result;
        // A pass without a canvas measures and returns the page count. The loop then asks for
        // pages 1 to that count, each on a canvas of its own.
        result.pages = layout(measuring, platform::PagePass{});
        out.pages = result.pages;
        for (int page = 1; page <= result.pages; ++page) {
            platform::RecordingCanvas canvas = letterPage();
            layout(measuring, platform::PagePass{&canvas, page});
            record(canvas, out);
        }
        return result;
    };
    target.onCmdMsg(command, nullptr);
    // The substitute writes into the local out, so it must not stay installed after this function
    // returns. If the command opened no preview, out still has 0 pages and no lines.
    window = real;
    return out;
}

bool holds(const Printed& p, const std::string& text)
{
    return std::any_of(p.lines.begin(), p.lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The points pane's heading: "x" and "y" above their columns.
bool holdsPoints(const Printed& p)
{
    // The line must begin with "x " and its next character that isn't a blank must be "y", so "x
    // y" matches and "max y" doesn't. The test against npos comes first because a line of "x" and
    // blanks has no such character to index.
    return std::any_of(p.lines.begin(), p.lines.end(), [](const std::string& line) {
        return line.rfind("x ", 0) == 0 && line.find_first_not_of(' ', 1) != std::string::npos &&
               line[line.find_first_not_of(' ', 1)] == 'y';
    });
}

// Starts the program with a test analysis installed and a folder for the PDF files, and takes all
// three down again. Tests open their windows themselves through openWindow and print through
// printToFile.
class PanePrintingTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(start(), nullptr);
        installWindowTestAnalysis({1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 5, 4, 6, 8, 7, 9});
        records::COrvanDoc& c = *shell().casebookDocument;
        c.topMargin = c.bottomMargin = c.leftMargin = c.rightMargin = 0.5;
        c.header.clear();
        // Panes don't share pages, which the page counts in the tests rely on: two text panes and
        // two graphs make 4 pages.
        c.multiplePanes = 0;
        // The job state is shared by the whole program, so it is reset here; a scope or selection
        // flag left by an earlier test would change what the next one prints.
        printJobState() = {};
        // The test's own name is part of the folder's, so tests of this suite don't find or delete
        // each other's files.
        folder_ = fs::temp_directory_path() /
                  ("orvan-panes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        // The program stops before its analysis is removed, the reverse of the order in SetUp, so
        // no open window outlives the analysis it shows.
        stop();
        removeWindowTestAnalysis();
        fs::remove_all(folder_);
    }

    // Gives null when the window can't be opened, so callers assert on the result before using it.
    // The items are shown and the windows settled first, which leaves the panes filled for
    // printing.
    CProcFrame* openWindow()
    {
        CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
        if (frame) {
            showAllItems(*frame);
            settleWindows();
        }
        return frame;
    }

    // Runs a command into a PDF file through its dialog; the template the dialog came from.
    int printToFile(platform::CommandTarget& target, int id, const std::string& name,
                    std::function<void(platform::DialogSession&)> choose = {})
    {
        // Stays 0 if the command opens no dialog, so a test that expects a template id fails in
        // that case.
        int opened = 0;
        platform::FileDialogRecorder files;
        // Queued before the command runs, because the save dialog is asked for its answer while
        // the command is still being carried out.
        files.queueAnswer((folder_ / name).string());
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            opened = session.templateId();
            // The PDF destination is selected before choose runs, so a test only states what
            // differs from a plain print to file. OK comes last, after both.
            session.selectItem(1136, pdfDestination());
            if (choose)
                choose(session);
            session.press(kIdOk);
        };
        platform::ScopedDialogDriver scoped(driver);
        target.onCmdMsg(id, nullptr);
        settleWindows();
        // The PDF file is a new one: a save dialog names it.
        for (const platform::FileDialogRequest& request : files.asked())
            EXPECT_TRUE(request.save) << request.title;
        return opened;
    }
    int pages(const std::string& name) const { return pdfPages(folder_ / name); }

    fs::path folder_;
};

TEST_F(PanePrintingTest, EachPageCodePrintsItsPanes)
{
    CProcFrame* frame = openWindow();
    ASSERT_NE(frame, nullptr);
    const Printed all = printed(*frame, kAllPanesPageCode);
    EXPECT_EQ(all.pages, 4) << "two text panes and two graphs, each on a page of its own";
    EXPECT_TRUE(holds(all, "Window Test Analysis"));
    EXPECT_TRUE(holdsPoints(all));
    EXPECT_GT(all.graphShapes, 0);

    struct Case {
        int code;
        int pages;
        bool summary, points, graphs;
    };
    // The single-pane codes count on from a base: kTextPanePageCode is the first text pane and + 1
    // the second. With two text panes + 5 names none, and the result is 0 pages instead of an
    // error.
    const Case cases[] = {
        {kShownPanesPageCode, 4, true, true, true},      {kTextPanesPageCode, 2, true, true, false},
        {kGraphPanesPageCode, 2, false, false, true},    {kTextPanePageCode, 1, true, false, false},
        {kTextPanePageCode + 1, 1, false, true, false},  {kGraphPanePageCode + 1, 1, false, false, true},
        {kTextPanePageCode + 5, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Printed p = printed(*frame, c.code);
        EXPECT_EQ(p.pages, c.pages);
        EXPECT_EQ(holds(p, "Window Test Analysis"), c.summary);
        EXPECT_EQ(holdsPoints(p), c.points);
        EXPECT_EQ(p.graphShapes > 0, c.graphs);
    }

    // Panes sharing pages: both texts on the first page, the graphs after them.
    shell().casebookDocument->multiplePanes = 1;
    EXPECT_LT(printed(*frame, kAllPanesPageCode).pages, all.pages);
}

TEST_F(PanePrintingTest, ASinglePanePrintsTheLinesItsSelectionTouches)
{
    CProcFrame* frame = openWindow();
    ASSERT_NE(frame, nullptr);
    auto* pane = dynamic_cast<CProcViewt*>(frame->textPane(1));
    ASSERT_NE(pane, nullptr);
    // The selection ends at the start of the sixth line, so that line must exist; a seventh leaves
    // text after the selection that must not be printed.
    ASSERT_GE(pane->lineCount(), 7);
    // From the middle of line 3 to the start of line 6: lines 3 to 5.
    QTextCursor cursor = pane->textCursor();
    cursor.setPosition(pane->textDocument()->findBlockByNumber(2).position() + 3);
    cursor.setPosition(pane->textDocument()->findBlockByNumber(5).position(), QTextCursor::KeepAnchor);
    pane->setTextCursor(cursor);

    printJobState().noSelection = 0;
    const Printed selected = printed(*frame, kTextPanePageCode + 1);
    const std::vector<std::string> expected{pane->lineText(2, 160), pane->lineText(3, 160), pane->lineText(4, 160)};
    EXPECT_EQ(selected.lines, expected);
    printJobState().noSelection = 1;
    std::vector<std::string> every;
    // Empty lines are left out of the expected list because the recording holds only text that was
    // drawn.
    for (int line = 0; line < pane->lineCount(); ++line)
        if (std::string text = pane->lineText(line, 160); !text.empty())
            every.push_back(text);
    EXPECT_EQ(printed(*frame, kTextPanePageCode + 1).lines, every);
}

// Lines "line k" padded to 40 characters, written when asked for.
class PaddedLines final : public ListingText {
public:
    using ListingText::ListingText;

protected:
    void appendListed(std::size_t k, std::string& out) const override
    {
        std::string line = "line " + std::to_string(k);
        line.resize(40, ' ');
        out += line;
    }
};

TEST_F(PanePrintingTest, ALongListingIsShownAsScrolledToAndGivesItsWholeText)
{
    CProcFrame* frame = openWindow();
    ASSERT_NE(frame, nullptr);
    auto* pane = dynamic_cast<CProcViewt*>(frame->textPane(1));
    ASSERT_NE(pane, nullptr);
    struct Case {
        std::size_t listed;
        bool keptAsLines;
    };
    // One listing on each side of the size at which the pane keeps the lines themselves: 40000 are
    // kept, 10 are not. The text and the range must come out the same either way.
    for (const Case c : {Case{40000, true}, Case{10, false}}) {
        SCOPED_TRACE(c.listed);
        auto lines = std::make_shared<PaddedLines>("Head\r\n", c.listed, 40);
        lines->appendTail("Tail");
        const std::string whole = lines->text();
        pane->takePaneLines(lines);
        EXPECT_EQ(pane->paneLines() != nullptr, c.keptAsLines);
        EXPECT_EQ(pane->paneText(), whole);
        const std::vector<std::string> range = pane->rangeLines();
        ASSERT_EQ(range.size(), c.listed + 2);
        EXPECT_EQ(range[1], "line 0" + std::string(34, ' '));
        EXPECT_EQ(range.back(), "Tail");
        EXPECT_FALSE(pane->hasTextSelection());
    }
    // Emptied (the window letting its module go), the pane keeps no lines.
    pane->takePaneLines(std::make_shared<PaddedLines>("H\r\n", 40000, 40));
    // Makes sure there is something to let go of; without it the check after emptyPane could pass
    // on a pane that never kept its lines.
    ASSERT_NE(pane->paneLines(), nullptr);
    pane->emptyPane();
    EXPECT_EQ(pane->paneLines(), nullptr);
    EXPECT_EQ(pane->paneText(), "");
}

TEST_F(PanePrintingTest, PaneCommandsPrintThePaneOrTheWindowThroughTheirDialogs)
{
    CProcFrame* frame = openWindow();
    ASSERT_NE(frame, nullptr);
    platform::View& text = frame->textPane(0)->paneView();
    CProcViewg& graph = *frame->graphView(1);

    // The returned template id tells which dialog the command opened: 508 for a text pane, 736 for
    // a graph and 509 for the whole window.
    EXPECT_EQ(printToFile(text, commands::kPrintPane, "text.pdf"), 508);
    EXPECT_EQ(pages("text.pdf"), 1);
    EXPECT_EQ(printToFile(graph, commands::kPrintPane, "graph.pdf"), 736);
    EXPECT_EQ(pages("graph.pdf"), 1);

    // The window's print, from either kind of pane, through the analysis dialog.
    EXPECT_EQ(printToFile(graph, commands::kPrint, "texts.pdf", [](auto& s) { s.chooseRadio(1059); }), 509);
    EXPECT_EQ(pages("texts.pdf"), 2);
    EXPECT_EQ(printToFile(text, commands::kPrint, "all.pdf", [](auto& s) { s.chooseRadio(1056); }), 509);
    EXPECT_EQ(pages("all.pdf"), 4);
    EXPECT_EQ(printJobState().runningScope, 0) << "the end of a job leaves the next to print one pane";

    // Print after a preview of the window prints the window again; after a pane's, the pane.
    printJobState().heldScope = 1;
    EXPECT_EQ(printToFile(graph, commands::kFilePrint, "again.pdf"), 509);
    printJobState().heldScope = 0;
    EXPECT_EQ(printToFile(graph, commands::kFilePrint, "pane.pdf"), 736);
    EXPECT_EQ(pages("pane.pdf"), 1);

    // The main menu's Print acts on the active analysis window, as its panes' own command does.
    struct MainMenu : platform::CommandTarget {
        // Passes commands on to the main frame, so that printToFile can drive the menu's route in
        // the same way as a pane's.
        bool onCmdMsg(int id, platform::CommandUi* ui) override { return shell().mainFrame->routeCommand(id, ui); }
    } menu;
    frame->showWindow(platform::ShowState::ShowNormal);
    // The menu command names no window, so the pane gets the focus first to make its frame the
    // active one.
    frame->textPane(0)->paneWidget()->setFocus();
    settleWindows();
    EXPECT_EQ(printToFile(menu, commands::kPrint, "menu.pdf", [](auto& s) { s.chooseRadio(1059); }), 509);
    EXPECT_EQ(pages("menu.pdf"), 2);

    // A refused dialog prints nothing.
    platform::DialogDriver cancel;
    cancel.drive = [](platform::DialogSession& s) { s.press(2); };
    {
        platform::ScopedDialogDriver scoped(cancel);
        platform::FileDialogRecorder files;
        text.onCmdMsg(commands::kPrint, nullptr);
        // No file name was asked for, which shows that the job ended before any output was begun.
        EXPECT_TRUE(files.asked().empty());
    }
    EXPECT_EQ(printJobState().runningScope, 0);
}

TEST_F(PanePrintingTest, AllWindowsPrintInSlotOrderAndMinimisedOnesAreMinimisedAgain)
{
    CProcFrame* first = openWindow();
    ASSERT_NE(first, nullptr);
    CProcFrame* second = openWindow();
    ASSERT_NE(second, nullptr);
    second->showWindow(platform::ShowState::Minimize);
    // The state change has to be processed before it is asserted, and the print below depends on
    // the window really being minimised at that point.
    settleWindows();
    ASSERT_TRUE(second->isMinimised());
    EXPECT_EQ(printToFile(first->textPane(0)->paneView(), commands::kPrint, "both.pdf",
                          [](auto& s) {
                              s.chooseRadio(1059);
                              s.setCheck(107, 1);
                          }),
              509);
    EXPECT_EQ(pages("both.pdf"), 4) << "two text panes of each window";
    EXPECT_TRUE(second->isMinimised());
    EXPECT_FALSE(first->isMinimised());
    // The choice is remembered; unchecked, only the window itself prints.
    printToFile(first->textPane(0)->paneView(), commands::kPrint, "one.pdf", [](auto& s) { s.setCheck(107, 0); });
    // Two pages also show that the choice of 1059 was kept from the job before: this session only
    // clears box 107, and printing all panes of the window would have given 4.
    EXPECT_EQ(pages("one.pdf"), 2);
}

// A preview asks nothing: the text windows show the lines their selection touches, as their
// dialog offers first, and the data sheet its selected column.
TEST_F(PanePrintingTest, PreviewsShowWhatTheSelectionCovers)
{
    // Selects characters 2 to 6 of the second line, "cond". Only part of the line is covered, so a
    // preview with "second line" in it proves that whole lines are taken.
    const auto selectSecondLine = [](platform::EditView& view) {
        view.setWindowText("first line\r\nsecond line\r\nthird line\r\n");
        QTextCursor cursor = view.textCursor();
        cursor.setPosition(view.textDocument()->findBlockByNumber(1).position() + 2);
        cursor.setPosition(view.textDocument()->findBlockByNumber(1).position() + 6, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
    };
    struct Case {
        const char* name;
        platform::EditView* view;
    };
    const Case cases[] = {{"Casebook", shell().casebookView}, {"Commentator", shell().commentatorView}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectSecondLine(*c.view);
        for (const int command : {commands::kPrintPreview, commands::kFilePrintPreview}) {
            const Printed shown = previewed(*c.view, command);
            EXPECT_TRUE(holds(shown, "second line")) << command;
            EXPECT_FALSE(holds(shown, "first line")) << command;
        }
        // Setting the text anew drops the selection, so the next preview has none to follow and
        // shows everything.
        c.view->setWindowText("first line\r\nsecond line\r\n");
        EXPECT_TRUE(holds(previewed(*c.view, commands::kPrintPreview), "first line")) << "no selection: all";
    }

    CVxSSView& sheet = *shell().dataSheetView;
    ASSERT_TRUE(sheet.OpenDataFileByPath(ShellTest::sample().string()));
    sheet.RefreshBrowse();
    // The selection starts and ends at the same place and covers a single column, so the preview
    // holds the name "cyl" but not "mpg".
    sheet.grid().setSelection({3, -1}, {3, -1});
    const Printed column = previewed(sheet, commands::kPrintPreview);
    EXPECT_TRUE(holds(column, "cyl"));
    EXPECT_FALSE(holds(column, "mpg"));
}

// The printer's orientation sizes the markers of the graphs it prints, as a portrait or a
// landscape page asks.
TEST_F(PanePrintingTest, GraphsOnALandscapePagePrintAsTheLandscapePageAsks)
{
    CProcFrame* frame = openWindow();
    ASSERT_NE(frame, nullptr);
    // Both layouts use the same page of 1100 by 850, and only the landscape flag changes between
    // them. A difference in the shapes can then come from nothing but the flag.
    platform::DeviceCaps wide = platform::DeviceCaps::forSize(1100, 850, 100, 100);
    const Printed portrait = printed(*frame, 4, wide);
    wide.landscape = true;
    const Printed landscape = printed(*frame, 4, wide);
    ASSERT_GT(portrait.graphShapes, 0);
    // The same shapes are drawn in both cases; the check after this one requires that their bounds
    // differ.
    EXPECT_EQ(landscape.graphShapes, portrait.graphShapes);
    EXPECT_NE(landscape.sizes, portrait.sizes);
}

TEST_F(PanePrintingTest, CommentatorPrintsAllItsTextOrTheSelectedLines)
{
    CNotarinView* view = shell().commentatorView;
    ASSERT_NE(view, nullptr);
    view->setWindowText("first line\r\nsecond line\r\nthird line\r\n");
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(view->textDocument()->findBlockByNumber(1).position() + 2);
    cursor.setPosition(view->textDocument()->findBlockByNumber(1).position() + 6, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    EXPECT_EQ(textPrintLines(*view, true), std::vector<std::string>{"second line"});
    // The break after "third line" doesn't add an empty fourth line.
    EXPECT_EQ(textPrintLines(*view, false).size(), 3u);

    // Read in the open dialog before OK is pressed, so it shows what the dialog offers by itself
    // when the text has a selection.
    int selection = 0;
    EXPECT_EQ(printToFile(*view, commands::kFilePrint, "commentator.pdf",
                          [&](platform::DialogSession& s) { selection = s.check(1057); }),
              508);
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(pages("commentator.pdf"), 1);
}

// Print to file, ticked with a printer chosen, writes the print-out into a file the user names
// instead of sending it to the printer.
TEST_F(PanePrintingTest, PrintToFileWritesAFileWhateverPrinterIsChosen)
{
    // The dialog is never opened here. Its members are filled in as a user would leave them and it
    // is handed straight to runPrinterJob.
    CTextPrintDialog dialog;
    dialog.m_destinations = {"Office printer", pdfDestination()};
    // Index 0 is the printer, not the PDF entry after it, so the file can only come from the tick
    // in m_bPrintToFile.
    dialog.m_nDestination = 0;
    dialog.m_bPrintToFile = 1;
    const fs::path file = folder_ / "ticked.pdf";
    platform::FileDialogRecorder files;
    files.queueAnswer(file.string());
    int ran = 0;
    // A layout of one text line, which makes one page. It passes the measuring canvas and the pass
    // through, so it serves both for counting and for drawing.
    const platform::PageLayout oneLine = [](platform::Canvas& measuring, platform::PagePass pass) {
        return platform::layoutTextPages(measuring, platform::PageSettings{}, 1, [](int) { return std::string("line"); },
                                         pass);
    };
    runPrinterJob(&dialog, PrintKind::Text, [&](QPrinter& printer) {
        ++ran;
        return platform::printPages(printer, oneLine);
    });
    ASSERT_EQ(files.asked().size(), 1u);
    EXPECT_TRUE(files.asked().front().save);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(pdfPages(file), 1);
}

TEST_F(PanePrintingTest, TheCancelBoxComesWithTheSecondPageAndEndsTheJob)
{
    QWidget* owner = nullptr;
    // The calls depend on their order. The first one continues without a box, the second brings it
    // up, and after the cancel the third returns false and takes the box away.
    EXPECT_TRUE(gridell::SSAbortProc(owner));
    EXPECT_EQ(gridell::printAbortBox(), nullptr);
    EXPECT_TRUE(gridell::SSAbortProc(owner));
    ASSERT_NE(gridell::printAbortBox(), nullptr);
    EXPECT_EQ(gridell::printAbortBox()->windowTitle().toStdString(), "ORNILUX Plus");
    gridell::cancelPrintAbort();
    EXPECT_FALSE(gridell::SSAbortProc(owner));
    EXPECT_EQ(gridell::printAbortBox(), nullptr);
    // Clears the cancelled state. Without it the next job would be refused from its first page;
    // with it the call below starts afresh and returns true.
    gridell::EndPrintAbort();
    EXPECT_TRUE(gridell::SSAbortProc(owner));

    // A job cancelled on its second page leaves no file behind.
    gridell::EndPrintAbort();
    int asked = 0;
    const fs::path file = folder_ / "cancelled.pdf";
    // The last function is asked whether to go on: the first time 1 < 2 lets the job continue, the
    // second time 2 < 2 ends it. Of the three pages laid out the third is never asked about, hence
    // the count of 2.
    const platform::PrintResult result = platform::printToPdf(
        file, [](platform::Canvas&, platform::PagePass) { return 3; }, nullptr, [&] { return ++asked < 2; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace orvan::test
