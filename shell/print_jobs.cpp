/*
 * Turns a text window, the data sheet or an analysis' panes into printed pages, a PDF file or a
 * preview. The commands set up a print dialog, build a page layout from the Casebook's settings
 * and hand both to runPrintJob, which shows the preview or wraps the layout as a job for
 * runPrinterJob. The sheet's grid goes to runPrinterJob directly, since the call layer prints it
 * without a page layout. Both runners end the abort state after the job, then report the error its
 * result carries.
 */
#include "shell/print_jobs.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "analysis/framework/program_messages.h"
#include "kit/number_text.h"
#include "shell/print_dialogs.h"
#include "commentary/notarin.h"
#include "platform/edit_view.h"
#include "platform/file_dialog.h"
#include "platform/print_job.h"
#include "platform/printer_device.h"
#include "shell/casebook_document.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/shell_state.h"
#include "calllayer/call_layer.h"
#include "calllayer/grid_control.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_values.h"
#include "datasheet/print_abort.h"
#include "datasheet/sheet_printing.h"
#include "datasheet/sheet_locale.h"
#include "datasheet/sheet_messages.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"

namespace orvan {
namespace {

// What one line of a text window gives its print-out.
constexpr std::size_t kPrintLineLimit = 160;

} // namespace

// A printed job returns early because runPrinterJob itself ends the abort state and shows the
// error; the lines below the branch do the same for a preview. Calling both would report one
// failure twice.
void runPrintJob(const CPrintDialogBase* dialog, PrintKind kind, const platform::PageLayout& layout, bool preview)
{
    // From the second page on the user can cancel the job in its box.
    QWidget* owner = shell().mainFrame ? static_cast<QWidget*>(shell().mainFrame) : nullptr;
    const platform::KeepPrinting keepGoing = [owner] { return gridell::SSAbortProc(owner); };
    if (!preview) {
        runPrinterJob(dialog, kind,
                      [&](QPrinter& printer) { return platform::printPages(printer, layout, keepGoing); });
        return;
    }
    const platform::PrintResult result = printPreviewWindow()(kind, layout);
    gridell::EndPrintAbort();
    // A cancelled job stays silent even when its result also carries an error text.
    if (!result.error.empty() && !result.cancelled)
        ShowWarning(result.error);
}

PreviewWindow& printPreviewWindow()
{
    // The function object is made on the first call and handed out by reference, so assigning to
    // the result replaces the window that later previews use.
    static PreviewWindow window = [](PrintKind kind, const platform::PageLayout& layout) {
        platform::PrintResult result;
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(printerSetupLayout(kind));
        QPrintPreviewDialog preview(&printer);
        // The dialog may ask for its pages more than once, for instance after the user changes the
        // page format, so the result is that of the last painting. The lambda holds references to
        // result and layout; the dialog is declared after result and destroyed before it.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [&](QPrinter* target) { result = platform::printPages(*target, layout); });
        preview.exec();
        return result;
    };
    return window;
}

// A null dialog is allowed and means a PDF file. Both branches run the job to its end on the same
// page set-up, and the code after them treats their results alike.
void runPrinterJob(const CPrintDialogBase* dialog, PrintKind kind, const platform::PrinterJob& job)
{
    const QPageLayout page = printerSetupLayout(kind);
    platform::PrintResult result;
    if (!dialog || dialog->printsToFile()) {
        platform::FileDialogRequest request;
        request.save = true;
        request.title = "Print to PDF File";
        request.filter = "PDF files (*.pdf)|*.pdf||";
        request.defaultExtension = "pdf";
        const auto path = platform::askFileName(request);
        // Giving up the file name ends the command before a job has started, so there is no abort
        // state to end and nothing to report.
        if (!path)
            return;
        // The page set-up goes along by pointer because the printer is made inside the call; in
        // the other branch it is set on the printer here, before the job draws.
        result = platform::printJobToPdf(*path, job, &page);
    } else {
        QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(dialog->destination())),
                         QPrinter::HighResolution);
        printer.setPageLayout(page);
        result = job(printer);
    }
    gridell::EndPrintAbort();
    if (!result.error.empty() && !result.cancelled)
        ShowWarning(result.error);
}

platform::PrintResult printSheetGrid(QPrinter& printer, const tobrin::GridControl& grid, int rangeKind, int first,
                                     int last, const std::string& dataFile)
{
    // The print area: first column, first row, last column, last row; 0 for as far as the
    // cells hold text.
    std::array<int, 4> area{0, 0, 0, 0};
    const tobrin::CellBlock block = grid.selection();
    // The cases run from whole rows to whole columns to a plain block, and 0 leaves a side open.
    // Rows 3 to 5 selected with first column 0 give {0, 3, 0, 5}; columns 2 to 4 with first row 0
    // give {2, 0, 4, 0}. Range kind 0 matches no case and keeps the four zeros.
    if (rangeKind == 1 && block.firstColumn <= 0)
        area = {0, block.firstRow, 0, block.lastRow};
    else if (rangeKind == 1 && block.firstRow <= 0)
        area = {block.firstColumn, 0, block.lastColumn, 0};
    else if (rangeKind == 1)
        area = {block.firstColumn, block.firstRow, block.lastColumn, block.lastRow};
    else if (rangeKind == 2)
        area = {0, first, 0, last};
    platform::PrinterDevice device(printer);
    platform::PrintResult result;
    result.pages = tobrin::NTSSPrint(area[0], area[1], area[2], area[3], device, dataFile);
    // The call layer keeps the user's cancel in its own state, so it is read after printing. No
    // pages without a cancel counts as a failure; no pages after one does not.
    result.cancelled = tobrin::callLayer().print.userAbort;
    if (result.pages == 0 && !result.cancelled)
        result.error = "Nothing was printed: the range holds no cells, or the printer could not print them.";
    return result;
}

void PrintSheetCommand(bool preview)
{
    ShellState& state = shell();
    if (!state.dataSheetView || !state.casebookDocument)
        return;
    const tobrin::GridControl& grid = state.dataSheetView->grid();
    CSheetPrintDialog dialog;
    const tobrin::CellBlock selection = grid.selection();
    // One non-negative end is enough, so a selection of whole rows or whole columns counts too.
    // The range then starts as 1, the selection, and otherwise as 0, the whole sheet.
    dialog.m_bSelectionAllowed = selection.lastColumn >= 0 || selection.lastRow >= 0;
    dialog.m_nRange = dialog.m_bSelectionAllowed ? 1 : 0;
    // The upper limit is the sheet's row count, not a number of pages. An empty sheet still gets
    // 1, which keeps the range from turning upside down.
    dialog.m_nMaxPage = std::max(1, gridell::GetNrows());
    dialog.m_nTo = dialog.m_nMaxPage;
    // A preview skips the dialog and therefore works with the values set just above.
    if (!preview && dialog.doModal() != 1)
        return;
    if (!preview && dialog.m_bPrintGrid) {
        // The grid prints what it holds: a sheet kept only in its file is loaded first.
        state.dataSheetView->RefreshBrowse();
        const std::string dataFile = state.casebookDocument->dataFilePath;
        runPrinterJob(&dialog, PrintKind::Sheet, [&](QPrinter& printer) {
            return printSheetGrid(printer, state.dataSheetView->grid(), dialog.m_nRange, dialog.m_nFrom, dialog.m_nTo,
                                  dataFile);
        });
        return;
    }
    runPrintJob(&dialog, PrintKind::Sheet,
                sheetPageLayout(*state.casebookDocument, state.dataSheetFont, dialog.m_nRange, dialog.m_nFrom,
                                dialog.m_nTo, preview),
                preview);
}

void PrintTextCommand(const platform::EditView& view, const records::LogicalFont& font, bool preview, int captionMode)
{
    ShellState& state = shell();
    if (!state.casebookDocument)
        return;
    CTextPrintDialog dialog;
    dialog.m_nCaptionMode = captionMode;
    dialog.m_bSelectionAllowed = view.hasSelection();
    if (!preview && dialog.doModal() != 1)
        return;
    // A preview, which asks nothing, shows what the selection covers, as the dialog first offers.
    const std::vector<std::string> lines = textPrintLines(view, preview || !dialog.printsAll());
    // The lines and settings are taken before the job starts, so the measuring and the drawing
    // passes see the same text. The layout below refers to both by reference and must not be kept
    // after this call.
    const platform::PageSettings page = casebookPageSettings(*state.casebookDocument, font);
    runPrintJob(
        &dialog, PrintKind::Text,
        [&](platform::Canvas& m, platform::PagePass pass) {
            // The interpretive text is laid out for the printer's page width.
            notarin::SetPageWidth(&m);
            return platform::layoutTextPages(
                m, page, static_cast<int>(lines.size()), [&](int i) { return lines[static_cast<std::size_t>(i)]; },
                pass);
        },
        preview);
}

std::vector<std::string> textPrintLines(const platform::EditView& view, bool selectionOnly)
{
    // Asking for the selection when there is none falls back to the whole text.
    if (!selectionOnly || !view.hasSelection())
        return printLines(view.windowText());
    const auto [first, last] = view.selectedLines();
    std::vector<std::string> lines;
    for (int line = first; line <= last; ++line)
        lines.push_back(view.lineText(line, kPrintLineLimit));
    return lines;
}

// Fields without a value get a default one by one. A record with an empty face name and zeros
// elsewhere becomes Courier New, height -11, normal weight, upright, fixed pitch.
platform::Font canvasFont(const records::LogicalFont& font)
{
    platform::Font f;
    f.face = font.faceName.data();
    if (f.face.empty())
        f.face = "Courier New";
    f.height = font.height != 0 ? font.height : -11;
    f.weight = font.weight > 0 ? font.weight : platform::kWeightNormal;
    f.italic = font.italic != 0;
    f.charSet = font.charSet;
    f.pitchAndFamily = font.pitchAndFamily != 0 ? font.pitchAndFamily : platform::kFixedPitch | platform::kFamilyModern;
    return f;
}

platform::PageSettings casebookPageSettings(const records::COrvanDoc& c, const records::LogicalFont& font)
{
    // The stamp is formatted here, once for the settings, so all pages laid out from them show the
    // same time. Lines that are not asked for keep their initial value, as does the screen
    // resolution while the shell has no positive one.
    platform::PageSettings s;
    s.topMargin = c.topMargin;
    s.bottomMargin = c.bottomMargin;
    s.leftMargin = c.leftMargin;
    s.rightMargin = c.rightMargin;
    s.header = c.header;
    if (c.showFile)
        s.fileLine = c.casebookFileName + " (" + c.dataFileName + ")";
    if (c.showDate)
        s.dateLine = FormatDateTimeStamp();
    s.multiplePanes = c.multiplePanes != 0;
    s.verticalSize = c.verticalSize;
    s.horizontalSize = c.horizontalSize;
    s.font = canvasFont(font);
    if (shell().screenPixelsPerInch > 0)
        s.screenDpiY = shell().screenPixelsPerInch;
    return s;
}

platform::PageLayout sheetPageLayout(const records::COrvanDoc& casebook, const records::LogicalFont& font,
                                     int rangeKind, int first, int last, bool preview)
{
    // The layout returned captures the settings by value, so it may outlive the Casebook
    // reference, and later changes to the Casebook don't reach it. The scaled font is a named
    // object so that it lasts until PrintSpread has returned.
    platform::PageSettings page = casebookPageSettings(casebook, font);
    return [page, rangeKind, first, last, preview, showDate = casebook.showDate](platform::Canvas& measuring,
                                                                                 platform::PagePass pass) {
        // The text font, scaled from the screen to the printer, is the sheet's on every page.
        const platform::ScaledPageFont scaled(measuring, pass.output, page.font, page.screenDpiY);
        return gridell::PrintSpread(rangeKind, first, last, measuring, page.topMargin, page.bottomMargin,
                                    page.leftMargin, page.rightMargin, showDate, page.multiplePanes ? 1 : 0,
                                    page.horizontalSize, page.verticalSize, page.header, preview ? 1 : 0,
                                    pass.output ? 0 : 1, pass.page, pass.output, 0, {});
    };
}

int layoutAnalysisPanes(platform::Canvas& measuring, const platform::PageSettings& settings,
                        const records::COrvanDoc& casebook, const AnalysisPanes& panes, int pageCode, int firstPage,
                        platform::PagePass pass)
{
    constexpr int kRows = 7;
    // Says whether the page code takes in one row of one side. Code 12 is text row 2 (10 + 2) and
    // code 19 graph row 2 (17 + 2); with rows 0 to 6 the text codes end at 16, so the two ranges
    // don't meet. A row beyond the end of a shown list counts as hidden.
    auto marked = [&](bool text, int row) {
        const auto r = static_cast<std::size_t>(row);
        switch (pageCode) {
        case 1:
            return true;
        case 2:
            return text ? r < panes.textShown.size() && panes.textShown[r]
                        : r < panes.graphShown.size() && panes.graphShown[r];
        case 3:
            return text;
        case 4:
            return !text;
        default:
            return pageCode == (text ? 10 : 17) + row;
        }
    };
    std::vector<std::vector<std::string>> lines;
    std::vector<platform::PrintedTextPane> text;
    // The room must be reserved first: each text pane's function keeps a reference to its element
    // of this list, and a growing vector would move the elements and leave those references
    // dangling. At most seven are added.
    lines.reserve(kRows);
    for (int row = 0; row < kRows && row < static_cast<int>(panes.texts.size()); ++row) {
        if (!marked(true, row) || panes.texts[static_cast<std::size_t>(row)].empty())
            continue;
        const auto& paneLines = lines.emplace_back(printLines(panes.texts[static_cast<std::size_t>(row)]));
        // Layout asks for lines counted from 1, while the vector starts at 0.
        text.push_back({static_cast<int>(paneLines.size()),
                        [&paneLines](int line) { return paneLines[static_cast<std::size_t>(line - 1)]; }});
    }
    std::vector<platform::PrintedGraphPane> graphs;
    for (int row = 0; row < kRows && row < static_cast<int>(panes.graphNumbers.size()); ++row) {
        const int number = panes.graphNumbers[static_cast<std::size_t>(row)];
        if (!marked(false, row) || number == 0)
            continue;
        // The graph number is copied because it belongs to this turn of the loop; the rest is held
        // by reference, which is sound as long as layoutPanes finishes with the panes before this
        // function returns.
        graphs.push_back({[&measuring, &settings, &casebook, number](platform::Canvas& output, int placed, double used,
                                                                     double share) {
            const platform::GraphPlace at = platform::graphPlace(measuring.deviceCaps(), settings, placed, used, share);
            lumira::PrintGraph(output, &measuring, 1, 0, number, at.left, at.top, at.right, at.bottom, at.height,
                               at.width, 0, lumira::printOutputMode(measuring.deviceCaps()), casebook.blackAndWhite);
        }});
    }
    return platform::layoutPanes(measuring, settings, text, graphs, firstPage, pass);
}

std::vector<std::string> printLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string current;
    for (char ch : text) {
        if (ch == '\r')
            continue;
        if (ch == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current.push_back(ch);
        }
    }
    // Text after the last line end is a line of its own, but a closing line end adds no empty one:
    // "a\n" gives one line, "a\r\n\r\nb" gives "a", an empty line and "b", and empty text gives
    // none.
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

} // namespace orvan
