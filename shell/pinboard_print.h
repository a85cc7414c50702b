#pragma once

// Printing the Pinboard: each page in the arrangement the window shows, its cells scaled to the
// printable part of the paper under the Casebook's header lines, and the current page as a
// metafile picture for other programs (its empty cells leave nothing in it).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/print_dialogs.h"
#include "platform/canvas.h"
#include "platform/print_pages.h"
#include "records/export.h"

namespace orvan {

class COrvanDoc;
class CVxgalFrame;

// Where a printed page's cells go, as fractions of the page, and the header lines above them.
struct PinboardPageFrame {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    int horizontalInset = 0; // percent of the cell on each side
    int verticalInset = 0;
    struct Line {
        platform::Point at;
        std::string text;
    };
    std::vector<Line> header;
};

// The header lines (header text, file line, date, each cut to the printed line) and the cells'
// fractions for the measuring device with the header font selected; horizontal and vertical
// graph sizes in percent. Empty when the font has no size on the device.
ORVAN_EXPORT std::optional<PinboardPageFrame> pinboardPageFrame(platform::Canvas& measuring,
                                                                const platform::PageSettings& settings,
                                                                int horizontalSize, int verticalSize);

// One cell's part of a printed page (or of the metafile): the margins of the sides that face
// other cells grow by those cells' share. Widths are the three columns', heights the three
// cells' of the cell's column. False when the cell is collapsed (under 5 units either way).
ORVAN_EXPORT bool cellMargins(int cell, const int (&widths)[3], const int (&heights)[3], double& left, double& right,
                              double& top, double& bottom);

// Prints page n (from 1) of the Pinboard; it becomes the current page.
ORVAN_EXPORT void PrintPage(CVxgalFrame& frame, platform::Canvas& measuring, platform::Canvas& output, int page,
                            const platform::PageSettings& settings, const COrvanDoc& casebook);
// The Pinboard's pages first to last (0: to the end) as a page layout.
ORVAN_EXPORT int layoutPinboardPages(CVxgalFrame& frame, platform::Canvas& measuring,
                                     const platform::PageSettings& settings, const COrvanDoc& casebook, int first,
                                     int last, platform::PagePass pass);

// The current page as a placeable metafile: the frame's size in pixels, only occupied cells.
ORVAN_EXPORT std::vector<std::uint8_t> pageMetafile(CVxgalFrame& frame, const COrvanDoc& casebook);
// Puts it on the clipboard under the metafile type.
ORVAN_EXPORT void CopyPageAsMetafile(CVxgalFrame& frame);
// Writes it to the file, whole or not at all; false when it could not be written.
ORVAN_EXPORT bool writePageMetafile(CVxgalFrame& frame, const COrvanDoc& casebook, const std::filesystem::path& file);

// The Print and Print Preview commands of the Pinboard window.
ORVAN_EXPORT void PrintPinboardCommand(bool preview);

} // namespace orvan
