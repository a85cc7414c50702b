#pragma once

// The call layer: plain exported functions through which the data sheet and the database
// query drive the one grid control that the data sheet shows. The layer holds that control,
// so callers never pass it, and adds what the control lacks: the wait cursor, the cell font,
// one shared cell-type record, a colour pair for ranges, a memory clipboard for one block of
// cells and the state of a print run.
//
// Column and row numbers are the control's: 1-based, -1 for all, kHeaderRow for the header
// row. Every call before a control is set does nothing and returns 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calllayer/grid_control.h"
#include "calllayer/grid_print.h"
#include "platform/modeless_box.h"
#include "records/export.h"

namespace platform {
class Canvas;
class PrintDevice;
class ResourceModule;
class Window;
} // namespace platform

namespace tobrin {

struct PrintState {
    PrintOptionsRecord options{}; // handed to the control, byte for byte
    std::string fileName;         // for the page header
    std::unique_ptr<platform::ModelessBox> cancelBox;
    bool userAbort = false;
    int pageStart = 0; // calls of the abort procedure in this run
};

// The layer's process-wide state.
struct CallLayerState {
    GridControl* controlWindow = nullptr;
    platform::Window* parentWindow = nullptr;
    const platform::ResourceModule* callerInstance = nullptr;
    int cursorCount = 0; // wait cursors shown and not yet taken away
    std::optional<CellFont> cellFont;
    CellType cellTypeRecord;
    ColourPair rangeColours;
    std::optional<SavedBlock> clipBlock;
    PrintState print;
};

ORVAN_EXPORT CallLayerState& callLayer();

// Set-up and cursor.
ORVAN_EXPORT int NTInitToolBox(const platform::ResourceModule& callerInstance);
ORVAN_EXPORT void NTToolBoxFreeAllDlls();
ORVAN_EXPORT void NTSetHandle(GridControl* controlWindow, platform::Window* parentWindow);
ORVAN_EXPORT void NTHourGlassOn();
ORVAN_EXPORT void NTHourGlassOff();

// Cells, columns and rows.
ORVAN_EXPORT int NTSSSetMaxRows(int count);
ORVAN_EXPORT int NTSSSetMaxCols(int count);
ORVAN_EXPORT int NTSSSetColWidth(int column, int width);
ORVAN_EXPORT int NTSSSetData(int column, int row, std::string_view text);
// The texts of rows first, first + 1, ... of a column, each not empty one as NTSSSetData writes it.
ORVAN_EXPORT int NTSSSetColumnData(int column, int first, std::span<const std::string> texts);
// The same for texts packed into one: text i is texts[ends[i - 1], ends[i]), the first from 0.
ORVAN_EXPORT int NTSSSetColumnPacked(int column, int first, std::string_view texts,
                                     std::span<const std::uint32_t> ends);
ORVAN_EXPORT int NTSSGetData(int column, int row, std::string& buffer);
// The cell's text without a copy (good until the grid changes), and the stamp of the column's
// texts (GridControl::textStamp); empty and 0 without a control.
ORVAN_EXPORT std::string_view NTSSPeekData(int column, int row);
ORVAN_EXPORT std::uint64_t NTSSGetTextStamp(int column);
ORVAN_EXPORT int NTSSSetTypeInteger(int column);
ORVAN_EXPORT int NTSSSetTypeFloat(int column, std::int32_t settingA, std::int32_t settingB);
ORVAN_EXPORT int NTSSSetTypeDate(int column);
ORVAN_EXPORT int NTSSSetTypeEdit(int column, int maxLength);
ORVAN_EXPORT int NTSSClearDataRange(int firstColumn, int firstRow, int lastColumn, int lastRow);
ORVAN_EXPORT int NTSSClear(int column, int row);
ORVAN_EXPORT int NTSSClearData(int column, int row);
ORVAN_EXPORT int NTSSInsRow(int row);
ORVAN_EXPORT int NTSSDelRow(int row);
ORVAN_EXPORT int NTSSInsCol(int column);
ORVAN_EXPORT int NTSSDelCol(int column);
ORVAN_EXPORT int NTSSGetMaxCols();
ORVAN_EXPORT int NTSSSetBool(int setting, int value);
ORVAN_EXPORT int NTSSSetFont();
ORVAN_EXPORT int NTSSGetColor(int column, int row, Colour& background, Colour& text);
ORVAN_EXPORT int NTSSSetColor(int column, int row, Colour background, Colour text);
ORVAN_EXPORT void NTOurSetColor(Colour background, Colour text);
ORVAN_EXPORT int NTSSSetColorRange(int firstColumn, int firstRow, int lastColumn, int lastRow);
ORVAN_EXPORT int NTSSSetLockColor(Colour background, Colour text);
ORVAN_EXPORT int NTSSSetLock(int column, int row, int lock);
ORVAN_EXPORT int NTSSSetLockRange(int firstColumn, int firstRow, int lastColumn, int lastRow, int lock);

// Selection and view.
ORVAN_EXPORT int NTSSGetSelectBlock(CellRef& first, CellRef& last);
ORVAN_EXPORT int NTSSSetSelectBlock(const CellRef& first, const CellRef& last);
ORVAN_EXPORT int NTSSDeSelectBlock();
ORVAN_EXPORT int NTSSGetActiveCell(int& column, int& row);
ORVAN_EXPORT int NTSSSetActiveCell(int column, int row);
ORVAN_EXPORT int NTSSGetTopLeftCell(int& column, int& row);
ORVAN_EXPORT int NTSSGetBottomRightCell(int& column, int& row);
ORVAN_EXPORT int NTSSShowCell(int column, int row, int position);

// Clipboards and files.
ORVAN_EXPORT int NTSSClipOut(int firstColumn, int firstRow, int lastColumn, int lastRow);
ORVAN_EXPORT int NTSSClipIn();
ORVAN_EXPORT void NTSSClipClear();
ORVAN_EXPORT int NTSSClipboardCut();
ORVAN_EXPORT int NTSSClipboardCopy();
ORVAN_EXPORT int NTSSClipboardPaste();
ORVAN_EXPORT int NTSSLoadFromFile(std::string_view path);
ORVAN_EXPORT int NTSSSaveToFile(std::string_view path);

// Printing: the grid's cells in the print area (first column, first row, last column, last
// row; see GridPrintOptions), under the page header "File: <name> - Page <n>", with a box that
// lets the user end the job. Returns 1 when every page was printed.
ORVAN_EXPORT int NTSSPrint(std::int32_t area1, std::int32_t area2, std::int32_t area3, std::int32_t area4,
                           platform::PrintDevice& printer, std::string_view fileName);
ORVAN_EXPORT int NTSSAbortProc(platform::Canvas& printer, int code);
// The cancel box's dialog procedure: kInitDialog captions the box, any kCommand ends the job.
ORVAN_EXPORT int NTSSPrintDlgProc(platform::ModelessBox* box, unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam);
ORVAN_EXPORT int NTSSPrintProc(platform::Canvas& printer, int request, int page, std::intptr_t extra);

// The page header of a print run.
ORVAN_EXPORT std::string printHeaderText(int page);

} // namespace tobrin
