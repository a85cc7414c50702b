#pragma once

// Page layouts of the program's print-outs: the data sheet in column bands, plain text (the
// Casebook and the Commentator) and an analysis window's panes. Each layout runs in full on
// every call: a pass with no page to draw only counts, a pass for page p draws only what falls
// on page p. Lines are fixed-width text in the font the settings give, measured on the printer.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "records/export.h"

namespace platform {

// What a print-out takes from the page set-up, and the lines its header block shows.
struct PageSettings {
    double topMargin = 0.5; // inches
    double bottomMargin = 0.5;
    double leftMargin = 0.1;
    double rightMargin = 0.1;
    std::string header;   // first line of every page when not empty
    std::string fileLine; // "Casebook (data file)" when file names are shown, else empty
    std::string dateLine; // the date stamp when the date is shown, else empty
    bool multiplePanes = false;
    int verticalSize = 50;    // a graph's share of the page height, percent
    int horizontalSize = 100; // a graph's share of the page width, percent
    Font font;                // the window's font, its height in screen pixels
    int screenDpiY = 96;      // what the font's height is measured in
};

// Selects a font given for the screen, scaled to the measuring device, into the measuring
// canvas and the output (when another) for the object's life.
class ORVAN_EXPORT ScaledPageFont {
public:
    ScaledPageFont(Canvas& measuring, Canvas* output, const Font& screenFont, int screenDpiY);
    ~ScaledPageFont();
    ScaledPageFont(const ScaledPageFont&) = delete;
    ScaledPageFont& operator=(const ScaledPageFont&) = delete;

private:
    Canvas& measuring_;
    Canvas* output_;
    Font previous_;
    Font outputPrevious_;
};

struct PageGeometry {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int lineHeight = 0;
    int externalLeading = 0;
    int charsPerLine = 0;
    int linesPerPage = 0;
};

// Margins in device units; a pair that does not fit on the page becomes 0.4 of the page on
// each side. Empty when the font has no width or no height.
ORVAN_EXPORT std::optional<PageGeometry> pageGeometry(Canvas& measuring, const PageSettings& settings);

// The lines above the body of every page: header, file line and date line as far as they are
// set, then two empty lines when any of them was.
ORVAN_EXPORT std::vector<std::string> headerBlock(const PageSettings& settings);

// Which page a pass draws, and where: page 0 (or no output) only counts.
struct PagePass {
    Canvas* output = nullptr;
    int page = 0;
};

struct SheetPrintSource {
    std::function<std::string(int page)> titleLine;       // the file and page line under the header
    std::vector<std::string> names;                       // the columns to print
    std::vector<int> widths;                              // their display widths in characters
    std::vector<int> rows;                                // the row numbers to print, from 1
    std::function<std::string(int row, int column)> cell; // column: index into names
};

// What a layout returns when the page has no room for a line below its header block; 0 pages
// means there is nothing to print.
inline constexpr int kNoRoomOnPage = -1;

// The sheet as column bands, each band down all its rows before the next. Returns the pages of
// the whole layout; 0 without columns, kNoRoomOnPage when the page has no room for a row below
// the header lines.
ORVAN_EXPORT int layoutSheetPages(Canvas& measuring, const PageSettings& settings, const SheetPrintSource& sheet,
                                  PagePass pass);

// Lines of text, each cut (not wrapped) to the page width, under the header block of each page.
// Returns the page count; 0 when there are no lines, kNoRoomOnPage when there is no room below
// the header block.
ORVAN_EXPORT int layoutTextPages(Canvas& measuring, const PageSettings& settings, int lineCount,
                                 const std::function<std::string(int index)>& line, PagePass pass);

struct PrintedTextPane {
    int lineCount = 0;
    std::function<std::string(int line)> line; // 1-based
    int first = 1;                             // the lines to print; last 0: to the end
    int last = 0;
};

struct PrintedGraphPane {
    // Draws the graph on a page: placed is the graph's place on the page (1 first), used the
    // percentage of the page height taken above it, lineShare the share of the header lines.
    std::function<void(Canvas& output, int placed, double used, double lineShare)> draw;
};

// An analysis window's panes: text panes first, each on a new page unless several panes share
// pages and it fits, then graphs of the vertical share each. Page numbers continue from
// firstPage; returns the last page number used (firstPage when nothing could be placed).
ORVAN_EXPORT int layoutPanes(Canvas& measuring, const PageSettings& settings, const std::vector<PrintedTextPane>& text,
                             const std::vector<PrintedGraphPane>& graphs, int firstPage, PagePass pass);

// Where a graph goes on a page, in percent of the printable page: its rectangle, and its height
// and width in percent of the room between the margins.
struct GraphPlace {
    int left = 0;
    int top = 0;
    int right = 100;
    int bottom = 100;
    int height = 0;
    int width = 0;
};

// The graph's place below what the page holds already: placed is its place on the page (0 when
// alone), used the percentage of the room above it taken by earlier graphs, lineShare the share
// of the page's lines above it. A graph alone is centred in the room left.
ORVAN_EXPORT GraphPlace graphPlace(const DeviceCaps& page, const PageSettings& settings, int placed, double used,
                                   double lineShare);

} // namespace platform
