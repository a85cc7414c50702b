#pragma once

// The data sheet laid out as pages of fixed-width text for the program's print and preview
// commands: column bands of the rows chosen, each page under the header, the date, the data
// file's line and the column names. The program runs the job and calls PrintSpread once to
// count the pages and then once per page.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print_pages.h"
#include "records/export.h"

namespace platform {
class Canvas;
} // namespace platform

namespace gridell {

// What the last PrintSpread call was given; the five values after the header are kept and not
// used.
struct PrintSettings {
    double topMargin = 0.0;
    double bottomMargin = 0.0;
    double leftMargin = 0.0;
    double rightMargin = 0.0;
    int showDate = 0;
    std::string header;
    int multiplePanes = 0;
    int horizontalSize = 0;
    int verticalSize = 0;
    std::int32_t value = 0;
    std::string text;
};

ORVAN_EXPORT PrintSettings& printSettings();

// The part of the sheet a print-out covers: range kind 0 the whole sheet, 1 the selected block
// (whole rows or whole columns as selected), 2 rows first to last of every column. When the
// range reaches the last row, the blank rows at its end are left out.
ORVAN_EXPORT platform::SheetPrintSource sheetPrintSource(int rangeKind, int first, int last);

// Lays out the range (kind, first and last row as above) on pages measured on `measuring` in
// its current font, margins in inches; draws page `page` on `output` unless countOnly is set.
// Returns the number of pages of the whole layout.
ORVAN_EXPORT int PrintSpread(int rangeKind, int firstRow, int lastRow, platform::Canvas& measuring, double topMargin,
                             double bottomMargin, double leftMargin, double rightMargin, int showDate,
                             int multiplePanes, int horizontalSize, int verticalSize, std::string_view header,
                             int previewing, int countOnly, int page, platform::Canvas* output, std::int32_t value,
                             std::string_view text);

} // namespace gridell
