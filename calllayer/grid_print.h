#pragma once

// The grid's printed form: the cells of a block with their column names and row numbers in
// ruled boxes, in the grid's cell font, page after page down the rows and then across, each
// page under the header its caller draws. The print-options record says which block, the
// margins and what is ruled.

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "calllayer/grid_control.h"
#include "records/export.h"

namespace platform {
class Canvas;
class PrintDevice;
} // namespace platform

namespace tobrin {

inline constexpr std::size_t kPrintOptionsSize = 70;
using PrintOptionsRecord = std::array<std::byte, kPrintOptionsSize>;

// What the grid reads of the print-options record.
struct GridPrintOptions {
    bool gridLines = true;     // offset 0
    bool columnHeaders = true; // offset 16
    bool rowHeaders = true;    // offset 20
    bool acrossFirst = false;  // offset 28: 1 across the columns first, else down the rows first
    // Offsets 30 to 42: first column, first row, last column, last row; a first below 1 starts at
    // the first, a last below 1 ends at the last column or row that holds text.
    CellBlock area{0, 0, 0, 0};
    double leftMargin = 0.5; // offsets 50 to 62, inches
    double topMargin = 0.5;
    double rightMargin = 0.5;
    double bottomMargin = 0.5;
};

ORVAN_EXPORT GridPrintOptions readPrintOptions(const PrintOptionsRecord& record);

struct GridPrintCalls {
    // The page header: request 0 answers its length (0: no header), request 2 draws it at
    // (0, 0) in the canvas's current font.
    std::function<int(platform::Canvas& printer, int request, int page)> header;
    // Asked before each page: false ends the job.
    std::function<bool(platform::Canvas& printer)> keepGoing;
};

// Prints the job; 1 when every page went to the printer, 0 when there was nothing to print,
// the printer failed, a page had no room for a row or the job was ended.
ORVAN_EXPORT int printGrid(const GridControl& grid, std::string_view title, const PrintOptionsRecord& options,
                           platform::PrintDevice& printer, const GridPrintCalls& calls);

} // namespace tobrin
