#pragma once

// What the program's print-outs take from the Casebook and the windows: the page settings, the
// data sheet's rows and columns, and an analysis window's panes.

#include <functional>
#include <string>
#include <vector>

#include "shell/print_dialogs.h"
#include "platform/print_job.h"
#include "platform/print_pages.h"
#include "records/export.h"
#include "records/logical_font.h"

class QPrinter;

namespace records {
class COrvanDoc;
} // namespace records

namespace platform {
class EditView;
} // namespace platform

namespace tobrin {
class GridControl;
} // namespace tobrin

namespace orvan {

ORVAN_EXPORT platform::Font canvasFont(const records::LogicalFont& font);

// The Casebook's page set-up with the date stamp and file line it asks for, in that font.
ORVAN_EXPORT platform::PageSettings casebookPageSettings(const records::COrvanDoc& casebook,
                                                         const records::LogicalFont& font);

// The sheet's pages (the data sheet lays them out) in the Casebook's page set-up and the sheet's
// font: range kind 0 the whole sheet, 1 the selection, 2 rows first to last.
ORVAN_EXPORT platform::PageLayout sheetPageLayout(const records::COrvanDoc& casebook,
                                                  const records::LogicalFont& font, int rangeKind, int first, int last,
                                                  bool preview);

// The panes of an analysis window as printing sees them: seven text rows (their text, empty for
// an empty pane) and seven graph rows (their graph number, 0 for none), and which are shown.
struct AnalysisPanes {
    std::vector<std::string> texts;
    std::vector<int> graphNumbers;
    std::vector<bool> textShown;
    std::vector<bool> graphShown;
};

// Lays out the panes a page code names (1 all, 2 those shown, 3 text, 4 graphs, 10 + r text row
// r, 17 + r graph row r) from firstPage on; returns the last page number used. Graphs print at
// the Casebook's sizes.
ORVAN_EXPORT int layoutAnalysisPanes(platform::Canvas& measuring, const platform::PageSettings& settings,
                                     const records::COrvanDoc& casebook, const AnalysisPanes& panes, int pageCode,
                                     int firstPage, platform::PagePass pass);

// Runs a print job where the dialog says (a PDF file when there is no dialog), or shows its
// preview, on the window kind's page set-up; failures are shown to the user.
ORVAN_EXPORT void runPrintJob(const CPrintDialogBase* dialog, PrintKind kind, const platform::PageLayout& layout,
                              bool preview);
// The same for a job that drives the printer itself.
ORVAN_EXPORT void runPrinterJob(const CPrintDialogBase* dialog, PrintKind kind, const platform::PrinterJob& job);

// The preview window: shows the layout's pages on the window kind's page set-up until the user
// closes it. Tests put a window of their own in its place.
using PreviewWindow = std::function<platform::PrintResult(PrintKind kind, const platform::PageLayout& layout)>;
ORVAN_EXPORT PreviewWindow& printPreviewWindow();

// The sheet's grid as the window shows it, through the call layer's printing: range kind 0
// every cell that holds text, 1 the selection, 2 rows first to last; the page header names the
// data file.
ORVAN_EXPORT platform::PrintResult printSheetGrid(QPrinter& printer, const tobrin::GridControl& grid, int rangeKind,
                                                  int first, int last, const std::string& dataFile);

// The print commands of the windows: the window kind's print dialog, then the print-out on the
// chosen printer or into a PDF file the user names; a preview shows the pages in a window.
ORVAN_EXPORT void PrintSheetCommand(bool preview);
// A text window's: all its lines, or those the selection touches when the user chose it (a
// preview shows those the selection touches, all with no selection); the dialog's caption by
// its mode (0 the template's, 1 the Commentator's).
ORVAN_EXPORT void PrintTextCommand(const platform::EditView& view, const records::LogicalFont& font, bool preview,
                                   int captionMode = 0);
// The lines a text window prints: every line, or (selection only) the selected ones.
ORVAN_EXPORT std::vector<std::string> textPrintLines(const platform::EditView& view, bool selectionOnly);

// Text as print lines: split at line ends, carriage returns dropped.
ORVAN_EXPORT std::vector<std::string> printLines(const std::string& text);

} // namespace orvan
