/*
 * Forwards plain function calls to the one grid control held in a process-wide state.
 * NTInitToolBox stores the caller's module and the cell font, NTSetHandle supplies the control,
 * and the other calls look that control up each time they run. Some calls work in two steps
 * through the shared state: a colour pair is set before a range is coloured, and a block is
 * clipped out before it is clipped in. A print run fills an options record, then hands printGrid
 * callbacks that draw the page header and poll a cancel box.
 */
#include "calllayer/call_layer.h"

#include <cmath>
#include <cstring>

#include <QApplication>

#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/settings.h"
#include "platform/text_encoding.h"
#include "platform/cursor.h"

namespace tobrin {
namespace {

// Dialog messages the cancel box answers.
constexpr unsigned kInitDialog = 0x110;
constexpr unsigned kCommand = 0x111;
// Requests of the page-header procedure.
constexpr int kHeaderLength = 0;
constexpr int kHeaderDraw = 2;
constexpr std::string_view kPrintJobTitle = "VX data editor printout.";
constexpr std::string_view kPrintBoxCaption = "ORNILUX Plus";

GridControl* control()
{
    return callLayer().controlWindow;
}

// Runs fn on the control and returns 1, or returns 0 when no control is set.
template <class Fn> int withControl(Fn&& fn)
{
    GridControl* grid = control();
    if (!grid)
        return 0;
    fn(*grid);
    // The 1 says only that a control was there and fn ran. What the control did with the request
    // is not reported, because fn's result is dropped.
    return 1;
}

// The NTSSSetType functions fill the shared record first and then call this, so the record keeps
// the last type asked for even when no control is set.
int applyCellType(int column)
{
    return withControl([&](GridControl& grid) { grid.setCellType(column, callLayer().cellTypeRecord); });
}

// One of the control's cells into two out parameters; -1, -1 without a control.
int readCell(CellRef (GridControl::*cellOf)() const, int& column, int& row)
{
    GridControl* grid = control();
    // The member pointer lets three getters share this code. Both out parameters are assigned in
    // either case, so a caller's old values do not survive a call without a control.
    const CellRef cell = grid ? (grid->*cellOf)() : CellRef{};
    column = cell.column;
    row = cell.row;
    return grid ? 1 : 0;
}

// Writes the low byte first whatever the byte order of the machine, and needs no alignment: 1 at
// offset 16 gives the bytes 01 00 00 00. The shift is done on the unsigned value, so negative
// numbers keep their two's complement bytes.
void putInt32(std::array<std::byte, kPrintOptionsSize>& record, std::size_t offset, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + static_cast<std::size_t>(i)] =
            static_cast<std::byte>(static_cast<std::uint32_t>(value) >> (8 * i) & 0xFF);
}

void putInt16(std::array<std::byte, kPrintOptionsSize>& record, std::size_t offset, std::int16_t value)
{
    // Low byte first again: -2 is 0xFFFE and is stored as FE FF.
    record[offset] = static_cast<std::byte>(static_cast<std::uint16_t>(value) & 0xFF);
    record[offset + 1] = static_cast<std::byte>(static_cast<std::uint16_t>(value) >> 8);
}

void putFloat(std::array<std::byte, kPrintOptionsSize>& record, std::size_t offset, float value)
{
    std::uint32_t bits = 0;
    // Copying the bytes gives the float's bit pattern without a conversion of its value: 0.5f is
    // 0x3F000000 and ends up as 00 00 00 3F.
    std::memcpy(&bits, &value, sizeof bits);
    putInt32(record, offset, static_cast<std::int32_t>(bits));
}

std::filesystem::path toPath(std::string_view path)
{
    // Callers pass paths in Windows code page 1252. Going through a u8string makes the path
    // constructor read the converted bytes as UTF-8, not in the platform's narrow encoding.
    const std::string utf8 = platform::cp1252ToUtf8(path);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace

CallLayerState& callLayer()
{
    // Built on the first call and shared by all callers. The language guards the construction
    // only; access to the members is not locked.
    static CallLayerState state;
    return state;
}

int NTInitToolBox(const platform::ResourceModule& callerInstance)
{
    CallLayerState& state = callLayer();
    state.clipBlock.reset();
    // Only the address is kept, and NTSSAbortProc uses it later to build the cancel box, so the
    // module must outlive the print runs.
    state.callerInstance = &callerInstance;
    CellFont font;
    font.face = "Courier New";
    font.height = 16;
    font.weight = platform::kWeightBold;
    font.charSet = platform::kAnsiCharSet;
    font.pitchAndFamily = platform::kFixedPitch | platform::kFamilyModern;
    state.cellFont = font;
    return 1;
}

void NTToolBoxFreeAllDlls()
{
    // Only the font goes. NTSSSetFont then returns 0 until NTInitToolBox runs again, while the
    // control, the saved block and the print state stay as they are.
    callLayer().cellFont.reset();
}

void NTSetHandle(GridControl* controlWindow, platform::Window* parentWindow)
{
    CallLayerState& state = callLayer();
    // The layer does not own the control. A caller that destroys it must first pass null here,
    // after which the forwarding calls do nothing.
    state.controlWindow = controlWindow;
    state.parentWindow = parentWindow;
    if (!controlWindow)
        return;
    // Starts from the control's present format so that only the decimal sign changes. The setting
    // is read once, here; a later change of it reaches the grid with the next NTSetHandle.
    NumberFormat format = controlWindow->numberFormat();
    const std::string decimal = platform::winIni().getString(platform::intl_keys::kSection, "sDecimal", ".");
    // Only the first character counts, and an empty setting falls back to a point.
    format.decimal = decimal.empty() ? '.' : decimal.front();
    controlWindow->setNumberFormat(format);
}

void NTHourGlassOn()
{
    // Calls nest: after two of these, one NTHourGlassOff still leaves one wait cursor in place.
    ++callLayer().cursorCount;
    platform::showOverrideCursor(platform::CursorShape::Wait);
}

void NTHourGlassOff()
{
    // Only the layer's own wait cursor is taken away, never a cursor somebody else set.
    CallLayerState& state = callLayer();
    if (state.cursorCount == 0)
        return;
    --state.cursorCount;
    platform::restoreOverrideCursor();
}

int NTSSSetMaxRows(int count)
{
    return withControl([&](GridControl& grid) { grid.setMaxRows(count); });
}

int NTSSSetMaxCols(int count)
{
    return withControl([&](GridControl& grid) { grid.setMaxColumns(count); });
}

int NTSSSetColWidth(int column, int width)
{
    // Only the low 16 bits of the width count, as a signed value.
    const auto narrow = static_cast<std::int16_t>(static_cast<std::uint16_t>(width & 0xFFFF));
    // So a width of 70000 arrives as 4464, and 65535 as -1.
    return withControl([&](GridControl& grid) { grid.setColumnWidth(column, static_cast<double>(narrow)); });
}

int NTSSSetData(int column, int row, std::string_view text)
{
    GridControl* grid = control();
    // Unlike the withControl calls, this one passes on the control's answer: 0 means either no
    // control or a text that it did not take.
    return grid && grid->setCellText(column, row, text) ? 1 : 0;
}

int NTSSSetColumnData(int column, int first, std::span<const std::string> texts)
{
    GridControl* grid = control();
    return grid && grid->setColumnTexts(column, first, texts) ? 1 : 0;
}

int NTSSSetColumnPacked(int column, int first, std::string_view texts, std::span<const std::uint32_t> ends)
{
    GridControl* grid = control();
    return grid && grid->setColumnTexts(column, first, texts, ends) ? 1 : 0;
}

int NTSSGetData(int column, int row, std::string& buffer)
{
    GridControl* grid = control();
    // The buffer is replaced in either case. A result of 0 can mean an empty cell or no control.
    buffer = grid ? grid->cellText(column, row) : std::string();
    return static_cast<int>(buffer.size());
}

std::string_view NTSSPeekData(int column, int row)
{
    const GridControl* grid = control();
    return grid ? grid->cellTextView(column, row) : std::string_view();
}

std::uint64_t NTSSGetTextStamp(int column)
{
    const GridControl* grid = control();
    return grid ? grid->textStamp(column) : 0;
}

int NTSSSetTypeInteger(int column)
{
    callLayer().cellTypeRecord = CellType{CellKind::Integer, 512, 0, -99999999.0, 99999999.0, 0, 0};
    return applyCellType(column);
}

int NTSSSetTypeFloat(int column, std::int32_t settingA, std::int32_t settingB)
{
    callLayer().cellTypeRecord = CellType{CellKind::Float, 512, 0, -1.0e10, 1.0e10, settingA, settingB};
    return applyCellType(column);
}

int NTSSSetTypeDate(int column)
{
    callLayer().cellTypeRecord = CellType{CellKind::Date, 8192, 0, 0.0, 0.0, 0, 0};
    return applyCellType(column);
}

int NTSSSetTypeEdit(int column, int maxLength)
{
    GridControl* grid = control();
    // A length whose low 16 bits are zero, 65536 included, is replaced by the column's width,
    // rounded to the nearest whole number: 12.5 gives 13. Other lengths go through unmasked, and
    // without a control the given length stays.
    if ((maxLength & 0xFFFF) == 0 && grid)
        maxLength = static_cast<int>(std::lround(grid->columnWidth(column)));
    callLayer().cellTypeRecord = CellType{CellKind::Edit, 128, maxLength, 0.0, 0.0, 0, 1};
    return applyCellType(column);
}

int NTSSClearDataRange(int firstColumn, int firstRow, int lastColumn, int lastRow)
{
    return withControl([&](GridControl& grid) { grid.clearDataRange({firstColumn, firstRow, lastColumn, lastRow}); });
}

int NTSSClear(int column, int row)
{
    return withControl([&](GridControl& grid) { grid.clearCells(column, row); });
}

int NTSSClearData(int column, int row)
{
    return withControl([&](GridControl& grid) { grid.clearData(column, row); });
}

int NTSSInsRow(int row)
{
    return withControl([&](GridControl& grid) { grid.insertRow(row); });
}

int NTSSDelRow(int row)
{
    return withControl([&](GridControl& grid) { grid.deleteRow(row); });
}

int NTSSInsCol(int column)
{
    return withControl([&](GridControl& grid) { grid.insertColumn(column); });
}

int NTSSDelCol(int column)
{
    return withControl([&](GridControl& grid) { grid.deleteColumn(column); });
}

int NTSSGetMaxCols()
{
    GridControl* grid = control();
    return grid ? grid->maxColumns() : 0;
}

int NTSSSetBool(int setting, int value)
{
    return withControl([&](GridControl& grid) { grid.setSetting(setting, value); });
}

int NTSSSetFont()
{
    // The font comes from NTInitToolBox, so that call has to come first.
    const auto& font = callLayer().cellFont;
    if (!font)
        return 0;
    return withControl([&](GridControl& grid) { grid.setFont(*font); });
}

int NTSSGetColor(int column, int row, Colour& background, Colour& text)
{
    // Without a control the two out parameters keep the caller's values, so check the result
    // before using them.
    return withControl([&](GridControl& grid) {
        const ColourPair colours = grid.colours(column, row);
        background = colours.background;
        text = colours.text;
    });
}

int NTSSSetColor(int column, int row, Colour background, Colour text)
{
    return withControl([&](GridControl& grid) { grid.setColours(column, row, {background, text}); });
}

void NTOurSetColor(Colour background, Colour text)
{
    // Only remembers the pair, and so works without a control. Each later NTSSSetColorRange uses
    // it until another pair is set.
    callLayer().rangeColours = {background, text};
}

int NTSSSetColorRange(int firstColumn, int firstRow, int lastColumn, int lastRow)
{
    return withControl([&](GridControl& grid) {
        grid.setRangeColours({firstColumn, firstRow, lastColumn, lastRow}, callLayer().rangeColours);
    });
}

int NTSSSetLockColor(Colour background, Colour text)
{
    return withControl([&](GridControl& grid) { grid.setLockColours({background, text}); });
}

int NTSSSetLock(int column, int row, int lock)
{
    return withControl([&](GridControl& grid) { grid.setLocked(column, row, lock != 0); });
}

int NTSSSetLockRange(int firstColumn, int firstRow, int lastColumn, int lastRow, int lock)
{
    return withControl([&](GridControl& grid) {
        grid.setRangeLocked({firstColumn, firstRow, lastColumn, lastRow}, lock != 0);
    });
}

int NTSSGetSelectBlock(CellRef& first, CellRef& last)
{
    GridControl* grid = control();
    const CellBlock block = grid ? grid->selection() : CellBlock{};
    first = {block.firstColumn, block.firstRow};
    last = {block.lastColumn, block.lastRow};
    return grid ? 1 : 0;
}

int NTSSSetSelectBlock(const CellRef& first, const CellRef& last)
{
    return withControl([&](GridControl& grid) { grid.setSelection(first, last); });
}

int NTSSDeSelectBlock()
{
    return withControl([](GridControl& grid) { grid.clearSelection(); });
}

int NTSSGetActiveCell(int& column, int& row)
{
    return readCell(&GridControl::activeCell, column, row);
}

int NTSSSetActiveCell(int column, int row)
{
    return withControl([&](GridControl& grid) { grid.setActiveCell(column, row); });
}

int NTSSGetTopLeftCell(int& column, int& row)
{
    return readCell(&GridControl::topLeftCell, column, row);
}

int NTSSGetBottomRightCell(int& column, int& row)
{
    return readCell(&GridControl::bottomRightCell, column, row);
}

int NTSSShowCell(int column, int row, int position)
{
    return withControl([&](GridControl& grid) { grid.showCell(column, row, position); });
}

int NTSSClipOut(int firstColumn, int firstRow, int lastColumn, int lastRow)
{
    CallLayerState& state = callLayer();
    // The old block goes before the new one is saved, so a failed call leaves nothing for
    // NTSSClipIn to restore. Failure is -1 here, not the 0 of the other calls.
    state.clipBlock.reset();
    GridControl* grid = control();
    if (!grid)
        return -1;
    state.clipBlock = grid->saveBlock({firstColumn, firstRow, lastColumn, lastRow});
    return state.clipBlock ? 1 : -1;
}

int NTSSClipIn()
{
    CallLayerState& state = callLayer();
    if (!state.clipBlock)
        return 0;
    GridControl* grid = control();
    const int result = grid && grid->restoreBlock(*state.clipBlock) ? 1 : 0;
    // A saved block is good for one attempt: it is dropped even when restoring failed, and a
    // second call returns 0 until NTSSClipOut runs again.
    state.clipBlock.reset();
    return result;
}

void NTSSClipClear()
{
    callLayer().clipBlock.reset();
}

int NTSSClipboardCut()
{
    // The three clipboard calls work on the control's own selection and leave the block of
    // NTSSClipOut alone.
    GridControl* grid = control();
    return grid && grid->cutSelection() ? 1 : 0;
}

int NTSSClipboardCopy()
{
    GridControl* grid = control();
    return grid && grid->copySelection() ? 1 : 0;
}

int NTSSClipboardPaste()
{
    GridControl* grid = control();
    return grid && grid->pasteSelection() ? 1 : 0;
}

int NTSSLoadFromFile(std::string_view path)
{
    GridControl* grid = control();
    return grid && grid->loadFromFile(toPath(path)) ? 1 : 0;
}

int NTSSSaveToFile(std::string_view path)
{
    GridControl* grid = control();
    return grid && grid->saveToFile(toPath(path)) ? 1 : 0;
}

int NTSSPrint(std::int32_t area1, std::int32_t area2, std::int32_t area3, std::int32_t area4,
              platform::PrintDevice& printer, std::string_view fileName)
{
    PrintState& print = callLayer().print;
    // Clears what an earlier run left, so bytes not written below, such as 46 to 49, are zero.
    print.options.fill(std::byte{0});
    putInt32(print.options, 0, 1);
    putInt32(print.options, 16, 1);
    putInt32(print.options, 20, 1);
    putInt32(print.options, 24, 1);
    // This field is two bytes wide, so the area numbers after it start at 30 and are not aligned
    // to four. The byte-wise helpers make that harmless.
    putInt16(print.options, 28, 2);
    putInt32(print.options, 30, area1);
    putInt32(print.options, 34, area2);
    putInt32(print.options, 38, area3);
    putInt32(print.options, 42, area4);
    for (std::size_t offset : {50u, 54u, 58u, 62u})
        putFloat(print.options, offset, 0.5f); // the margins
    // Bytes 66 to 69 would carry the device context; the printer is passed on by reference.
    print.fileName = std::string(fileName);
    // These must be reset for each run. A left-over userAbort would stop the new job at its first
    // poll, and a pageStart above 0 would keep the cancel box from being shown.
    print.userAbort = false;
    print.pageStart = 0;
    print.cancelBox.reset();
    GridControl* grid = control();
    int result = 0;
    if (grid) {
        GridPrintCalls calls;
        // The print state is reached through callLayer(), so the callbacks need no captures. The
        // file name must therefore be stored before printGrid starts.
        calls.header = [](platform::Canvas& canvas, int request, int page) {
            return NTSSPrintProc(canvas, request, page, 0);
        };
        calls.keepGoing = [](platform::Canvas& canvas) { return NTSSAbortProc(canvas, 0) != 0; };
        result = printGrid(*grid, kPrintJobTitle, print.options, printer, calls);
    }
    // The parent is enabled again and the box goes (a cancel did the first already).
    print.cancelBox.reset();
    return result;
}

int NTSSAbortProc(platform::Canvas& printer, int code)
{
    (void)printer;
    (void)code;
    CallLayerState& state = callLayer();
    PrintState& print = state.print;
    // The increment stands first in the condition, so every call is counted whatever the other
    // tests say. The box is tried on the first call only; if it cannot be shown then, the run goes
    // on without it.
    if (print.pageStart++ == 0 && !print.cancelBox && !print.userAbort && state.callerInstance &&
        platform::ModelessBox::canShow()) {
        try {
            platform::ModelessBox::Options box;
            box.owner = QApplication::activeWindow();
            box.disableOwner = true;
            // The box does not exist yet when its options are filled, so the callback looks it up
            // when a command arrives. The command's id is passed along but NTSSPrintDlgProc
            // ignores it: any command cancels.
            box.onCommand = [](int id) {
                NTSSPrintDlgProc(callLayer().print.cancelBox.get(), kCommand, static_cast<std::uintptr_t>(id), 0);
            };
            print.cancelBox = std::make_unique<platform::ModelessBox>(*state.callerInstance, "PrintDlgBox", box);
            // The init message is sent by hand once cancelBox is assigned, so that the procedure
            // has a box to caption.
            NTSSPrintDlgProc(print.cancelBox.get(), kInitDialog, 0, 0);
        } catch (const platform::ResourceError&) {
            // Without its template the job runs without a box.
        }
    }
    // Handling waiting events here is what lets a click on the box arrive while the job is
    // printing. The flag is read again afterwards, so a cancel during this very call already
    // returns 0.
    if (!print.userAbort)
        platform::ModelessBox::pumpEvents();
    return print.userAbort ? 0 : 1;
}

int NTSSPrintDlgProc(platform::ModelessBox* box, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    (void)wParam;
    (void)lParam;
    if (message == kInitDialog) {
        if (box)
            box->setCaption(std::string(kPrintBoxCaption));
        return 1;
    }
    if (message == kCommand) {
        // The flag is what ends the job, through the result of NTSSAbortProc. The box object
        // itself stays in cancelBox until NTSSPrint resets it, so it is not destroyed inside its
        // own callback.
        callLayer().print.userAbort = true;
        if (box)
            box->release();
        return 1;
    }
    return 0;
}

std::string printHeaderText(int page)
{
    // With the file name "data", page 3 gives "File: data - Page 3", 19 characters.
    return "File: " + callLayer().print.fileName + " - Page " + std::to_string(page);
}

int NTSSPrintProc(platform::Canvas& printer, int request, int page, std::intptr_t extra)
{
    (void)extra;
    // The length is taken from the same text that is drawn, so the two agree for each page; it
    // grows by one from page 9 to page 10. Requests other than these two, 1 included, return 0.
    if (request == kHeaderLength)
        return static_cast<int>(printHeaderText(page).size());
    if (request == kHeaderDraw) {
        printer.textOut({0, 0}, printHeaderText(page));
        return 1;
    }
    return 0;
}

} // namespace tobrin
