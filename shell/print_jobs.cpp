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
#include "datasheet/sheet_locale.h"
#include "datasheet/sheet_messages.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"

namespace orvan {
namespace {

constexpr int kTitleLine = 1319;
constexpr int kNameField = 33;
// What one line of a text window gives its print-out.
constexpr std::size_t kPrintLineLimit = 160;

std::vector<std::string> columnNames()
{
    std::string fields;
    const int count = gridell::GetNames(fields);
    std::vector<std::string> names;
    for (int i = 0; i < count && static_cast<std::size_t>((i + 1) * kNameField) <= fields.size(); ++i) {
        std::string name = fields.substr(static_cast<std::size_t>(i * kNameField), kNameField - 1);
        name.erase(name.find_last_not_of(" \0", std::string::npos, 2) + 1);
        names.push_back(name);
    }
    return names;
}

// A text as wide as its column or narrower prints whole, as the sheet shows it (the page keeps
// one blank before the next column); a longer one keeps what fits and ends in "...".
std::string cutToColumn(std::string text, int width)
{
    const std::size_t room = static_cast<std::size_t>(std::max(width, 0));
    if (text.size() <= room)
        return text;
    constexpr std::string_view kMark = "...";
    text.resize(room > kMark.size() ? room - kMark.size() : 0);
    return text + std::string(kMark.substr(0, std::min(room, kMark.size())));
}

} // namespace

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
    platform::PrintResult result;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(printerSetupLayout(kind));
    QPrintPreviewDialog window(&printer);
    QObject::connect(&window, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* target) { result = platform::printPages(*target, layout); });
    window.exec();
    gridell::EndPrintAbort();
    if (!result.error.empty() && !result.cancelled)
        ShowWarning(result.error);
}

void runPrinterJob(const CPrintDialogBase* dialog, PrintKind kind, const platform::PrinterJob& job)
{
    const QPageLayout page = printerSetupLayout(kind);
    platform::PrintResult result;
    if (!dialog || dialog->destination() == pdfDestination()) {
        platform::FileDialogRequest request;
        request.save = true;
        request.title = "Print to PDF File";
        request.filter = "PDF files (*.pdf)|*.pdf||";
        request.defaultExtension = "pdf";
        const auto path = platform::askFileName(request);
        if (!path)
            return;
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
    dialog.m_bSelectionAllowed = selection.lastColumn >= 0 || selection.lastRow >= 0;
    dialog.m_nRange = dialog.m_bSelectionAllowed ? 1 : 0;
    dialog.m_nMaxPage = std::max(1, gridell::GetNrows());
    dialog.m_nTo = dialog.m_nMaxPage;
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
    const platform::PageSettings page = casebookPageSettings(*state.casebookDocument, state.dataSheetFont);
    const platform::SheetPrintSource source = sheetPrintSource(grid, preview ? 0 : dialog.m_nRange, dialog.m_nFrom,
                                                               dialog.m_nTo, state.casebookDocument->dataFilePath);
    runPrintJob(
        &dialog, PrintKind::Sheet,
        [&](platform::Canvas& m, platform::PagePass pass) { return platform::layoutSheetPages(m, page, source, pass); },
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
    const std::vector<std::string> lines = textPrintLines(view, !preview && dialog.m_nRange == 1);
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
    if (!selectionOnly || !view.hasSelection())
        return printLines(view.windowText());
    const auto [first, last] = view.selectedLines();
    std::vector<std::string> lines;
    for (int line = first; line <= last; ++line)
        lines.push_back(view.lineText(line, kPrintLineLimit));
    return lines;
}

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

platform::SheetPrintSource sheetPrintSource(const tobrin::GridControl& grid, int rangeKind, int first, int last,
                                            const std::string& dataFile)
{
    platform::SheetPrintSource source;
    const std::vector<std::string> names = columnNames();
    const int rowCount = std::min(gridell::GetNrows(), grid.maxRows());
    const int columnCount = std::min<int>(static_cast<int>(names.size()), grid.maxColumns());
    int firstColumn = 1, lastColumn = columnCount, firstRow = 1, lastRow = rowCount;
    if (rangeKind == 1) {
        const tobrin::CellBlock block = grid.selection();
        if (block.firstColumn <= 0) {
            firstRow = block.firstRow;
            lastRow = block.lastRow;
        } else if (block.firstRow <= 0) {
            firstColumn = block.firstColumn;
            lastColumn = block.lastColumn;
        } else {
            firstColumn = block.firstColumn;
            lastColumn = block.lastColumn;
            firstRow = block.firstRow;
            lastRow = block.lastRow;
        }
    } else if (rangeKind == 2) {
        firstRow = first;
        lastRow = last;
    }
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, rowCount);
    firstColumn = std::max(firstColumn, 1);
    lastColumn = std::min(lastColumn, columnCount);
    std::vector<int> columns;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        columns.push_back(c);
        source.names.push_back(names[static_cast<std::size_t>(c - 1)]);
        // The column as wide as the sheet shows it.
        const double shown = grid.columnWidth(c);
        source.widths.push_back(
            std::max(1, shown > 0 ? static_cast<int>(std::lround(shown)) : gridell::GetFormatWidth(c - 1)));
    }
    // The texts as the sheet shows them; a sheet not loaded in the grid is read from its file.
    const gridell::SheetLocale locale = gridell::readSheetLocale();
    std::vector<std::vector<std::string>> texts(columns.size());
    gridell::TieFile(1);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const int c = columns[k];
        const char type = static_cast<char>(gridell::GetType(c - 1) & 0xFF);
        for (int r = 1; r <= lastRow; ++r) {
            std::string text = grid.cellText(c, r);
            if (text.empty()) {
                records::SheetValue value;
                if (gridell::MySSGetData(c, r, value) != 0)
                    text = type == 'C' ? std::string(gridell::trimBlanks(value.text))
                                       : gridell::storedValueText(value.number, type, false, locale);
            }
            // A text too long for its column is cut and marked, as the sheet shows it, so that
            // it does not run on into the next column's values.
            if (type == 'C')
                text = cutToColumn(std::move(text), source.widths[k]);
            texts[k].push_back(std::move(text));
        }
    }
    gridell::UntieFile();
    auto blank = [&](int row) {
        return std::all_of(texts.begin(), texts.end(),
                           [&](const auto& column) { return column[static_cast<std::size_t>(row - 1)].empty(); });
    };
    if (lastRow == rowCount)
        while (lastRow >= firstRow && blank(lastRow))
            --lastRow;
    for (int r = firstRow; r <= lastRow; ++r)
        source.rows.push_back(r);
    source.cell = [texts = std::move(texts)](int row, int column) {
        return texts[static_cast<std::size_t>(column)][static_cast<std::size_t>(row - 1)];
    };
    const std::string format = gridell::sheetString(kTitleLine);
    source.titleLine = [format, dataFile](int page) {
        std::vector<char> buffer(format.size() + dataFile.size() + 32);
        std::snprintf(buffer.data(), buffer.size(), format.c_str(), dataFile.c_str(), page);
        return std::string(buffer.data());
    };
    return source;
}

int layoutAnalysisPanes(platform::Canvas& measuring, const platform::PageSettings& settings,
                        const records::COrvanDoc& casebook, const AnalysisPanes& panes, int pageCode, int firstPage,
                        platform::PagePass pass)
{
    constexpr int kRows = 7;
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
    lines.reserve(kRows);
    for (int row = 0; row < kRows && row < static_cast<int>(panes.texts.size()); ++row) {
        if (!marked(true, row) || panes.texts[static_cast<std::size_t>(row)].empty())
            continue;
        const auto& paneLines = lines.emplace_back(printLines(panes.texts[static_cast<std::size_t>(row)]));
        text.push_back({static_cast<int>(paneLines.size()),
                        [&paneLines](int line) { return paneLines[static_cast<std::size_t>(line - 1)]; }});
    }
    std::vector<platform::PrintedGraphPane> graphs;
    for (int row = 0; row < kRows && row < static_cast<int>(panes.graphNumbers.size()); ++row) {
        const int number = panes.graphNumbers[static_cast<std::size_t>(row)];
        if (!marked(false, row) || number == 0)
            continue;
        graphs.push_back({[&measuring, &settings, &casebook, number](platform::Canvas& output, int placed, double used,
                                                                     double share) {
            const platform::GraphPlace at = platform::graphPlace(measuring.deviceCaps(), settings, placed, used, share);
            lumira::PrintGraph(output, &measuring, 1, 0, number, at.left, at.top, at.right, at.bottom, at.height,
                               at.width, 0, 1, casebook.blackAndWhite);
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
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

} // namespace orvan
