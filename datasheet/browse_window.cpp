/*
 * Drives the data sheet's grid control through its life: StartBrowse creates the grid and opens a
 * sheet in it, BrowseWndProc serves commands and edit notifications while it runs, and EndBrowse
 * takes it down again. The functions share the DataSheet that dataSheet() returns, so StartBrowse
 * has to come before commands that touch the grid. command() sorts the requests: cursor moves,
 * block selection and growth are worked out here, while editing, sorting, links and file access go
 * to their own functions.
 */
#include "datasheet/browse_window.h"

#include <algorithm>
#include <string>

#include "calllayer/call_layer.h"
#include "datasheet/cell_edit.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_save.h"
#include "datasheet/data_links.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_editing.h"
#include "datasheet/sheet_messages.h"
#include "datasheet/sheet_printing.h"
#include "datasheet/sort_rows.h"
#include "platform/message_box.h"
#include "records/host_interfaces.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {
namespace {

namespace ids = resource_ids::adelmo;
using tobrin::CellRef;

// Both slash kinds count as separators, so "data\run/a.dat" gives "a.dat". A path without one
// comes back whole, and one that ends in a separator gives an empty title.
std::string fileNameOf(std::string_view path)
{
    const auto separator = path.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

bool blankCell(int column, int row)
{
    std::string text;
    tobrin::NTSSGetData(column, row, text);
    return IsBlankText(text);
}

// Walks left from the sheet's last column until a cell has text: with 10 columns and text up to
// column 4, it reads 10 down to 5 and returns 4. Column 1 is not tested, so an empty row also
// gives 1.
int lastFilledColumn(int row)
{
    int column = dataSheet().columns.columnCount();
    while (column > 1 && blankCell(column, row))
        --column;
    // A sheet with no columns would give 0 here, which is no cell position.
    return std::max(column, 1);
}

int lastFilledRow(int column)
{
    int row = dataSheet().columns.rowCount();
    while (row > 1 && blankCell(column, row))
        --row;
    return std::max(row, 1);
}

void moveActiveCell(int command)
{
    int column = 1;
    int row = 1;
    tobrin::NTSSGetActiveCell(column, row);
    // Positions count from 1; anything lower from the grid is taken as the first cell.
    column = std::max(column, 1);
    row = std::max(row, 1);
    switch (command) {
    case kBrowseToRowStart:
        column = 1;
        break;
    case kBrowseToColumnTop:
        row = 1;
        break;
    case kBrowseToRowEnd:
        column = lastFilledColumn(row);
        break;
    // Of the commands that command() passes on, only kBrowseToColumnEnd is left for this case.
    default:
        row = lastFilledRow(column);
        break;
    }
    tobrin::NTSSDeSelectBlock();
    tobrin::NTSSSetActiveCell(column, row);
    tobrin::NTSSShowCell(column, row, tobrin::kShowWhereVisible);
}

// Moves one edge of the selected block and leaves the opposite edge in place. The edge goes to the
// sheet's start, or to the last filled cell of the active cell's row or column, so a block that
// reached past the filled cells shrinks.
void extendSelection(int command)
{
    int column = 1;
    int row = 1;
    tobrin::NTSSGetActiveCell(column, row);
    column = std::max(column, 1);
    row = std::max(row, 1);
    CellRef first;
    CellRef last;
    tobrin::NTSSGetSelectBlock(first, last);
    // Without a proper block the selection starts from the active cell alone.
    if (first.column < 1 || first.row < 1 || last.column < first.column || last.row < first.row) {
        first = {column, row};
        last = first;
    }
    // The corner is the end that moved, and the sheet scrolls to it so that the user sees how far
    // the block now reaches.
    CellRef corner = last;
    switch (command) {
    case kBrowseExtendDown:
        // The lower bound keeps the block from turning over: if it starts at row 8 and the column
        // is filled only to row 5, it ends at row 8.
        last.row = std::max(lastFilledRow(column), first.row);
        corner = last;
        break;
    case kBrowseExtendUp:
        first.row = 1;
        corner = {last.column, 1};
        break;
    case kBrowseExtendLeft:
        first.column = 1;
        corner = {1, last.row};
        break;
    // This is kBrowseExtendRight, the counterpart of extending down.
    default:
        last.column = std::max(lastFilledColumn(row), first.column);
        corner = last;
        break;
    }
    tobrin::NTSSSetSelectBlock(first, last);
    tobrin::NTSSShowCell(corner.column, corner.row, tobrin::kShowWhereVisible);
}

// The sheet grows while the user scrolls towards its end.
void growWhileScrolling()
{
    ColumnStore& columns = dataSheet().columns;
    RecordLock lock(columns);
    int column = 0;
    int row = 0;
    tobrin::NTSSGetBottomRightCell(column, row);
    // Rows are added before the end comes into view: with 100 allocated, a bottom row of 76 brings
    // 25 more, and 75 does not. The minimum stops growth exactly at kMaxRows.
    if (columns.allocatedRows() < kMaxRows && row > columns.allocatedRows() - 25)
        columns.setAllocatedRows(std::min(columns.allocatedRows() + 25, kMaxRows));
    // Columns grow one per call, and only when the last allocated one is visible.
    if (columns.allocatedColumns() < kMaxColumns && column >= columns.allocatedColumns())
        columns.appendDefaultColumn();
}

void newSheet()
{
    DataSheet& sheet = dataSheet();
    EndAllLinks();
    sheet.newUntitledSheet();
    // Clears the locks of the whole grid, such as the one SheetEditNotification sets on a cell
    // when an edit is requested before the sheet is loaded.
    tobrin::NTSSSetLock(tobrin::kAll, tobrin::kAll, 0);
}

int saveToCurrentFile()
{
    const ColumnStore& columns = dataSheet().columns;
    // Edits are ignored while the sheet is not loaded, so there is nothing to save and the caller
    // gets the same 1 as after a successful save.
    if (!columns.sheetLoaded())
        return 1;
    if (CallSaveFile(columns.fileName(), columns.fileTitle()))
        return 1;
    WarnById(ids::kSaveFailed);
    return 0;
}

// The meaning of the result depends on the command: saving returns 1 or 0, a new sheet 1,
// kBrowseAskSave the button chosen, and the others 0.
std::intptr_t command(int number)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    switch (number) {
    case kBrowseSave:
        return saveToCurrentFile();
    case kBrowseNew:
    case kBrowseNewAgain:
        newSheet();
        return 1;
    case kBrowseCut:
    case kBrowseCopy:
        CutOrCopyCells(number == kBrowseCut);
        return 0;
    case kBrowsePaste:
        PasteCells();
        return 0;
    case kBrowseInsertBefore:
    case kBrowseInsertAfter:
    case kBrowseDelete:
        InsertDeleteCells(number, false);
        return 0;
    case kBrowseLoad:
        // Undo data taken before loading would not match the cells that loading fills.
        sheet.dropUndo();
        LoadSheetValues();
        return 0;
    case kBrowseSaveIfModified:
        // An unmodified sheet counts as saved, so 0 means only that a needed save failed.
        return columns.modified() ? saveToCurrentFile() : 1;
    case kBrowseAskSave:
        if (columns.sheetLoaded() && columns.modified())
            return SheetAskYesNoCancel(columns.experimentFile() ? ids::kAskSaveExperimentFile : ids::kAskSaveDataFile);
        // With nothing to save, the caller gets the same answer as if the user had declined.
        return platform::kIdNo;
    case kBrowseToRowStart:
    case kBrowseToColumnTop:
    case kBrowseToRowEnd:
    case kBrowseToColumnEnd:
        moveActiveCell(number);
        return 0;
    case kBrowseExtendDown:
    case kBrowseExtendUp:
    case kBrowseExtendLeft:
    case kBrowseExtendRight:
        extendSelection(number);
        return 0;
    case kBrowseGrow:
        growWhileScrolling();
        return 0;
    case kBrowseUndoSort:
        UndoSort();
        return 0;
    case kBrowsePasteLink:
        PasteLink(true);
        return 0;
    case kBrowseLinks:
        LinksDialog();
        return 0;
    default:
        // Numbers outside the undo range, kBrowseNothing among them, do nothing.
        if (number >= kBrowseUndoFirst && number <= kBrowseUndoLast)
            UndoCommand(number);
        return 0;
    }
}

} // namespace

tobrin::GridControl* StartBrowse(std::string_view path, platform::Window* parent, platform::Window* notifyWindow,
                                 records::HostApplication* application)
{
    DataSheet& sheet = dataSheet();
    sheet.browseGrid = std::make_unique<tobrin::GridControl>();
    sheet.notifyWindow = notifyWindow;
    sheet.application = application;
    if (application)
        application->setHelpContext(0);
    sheet.attachSheetWindow(sheet.browseGrid.get(), parent);
    ColumnStore& columns = sheet.columns;
    {
        // The busy mark covers the opening and the reset of undo and edit state, and ends with
        // this block.
        SheetBusy busy(columns);
        columns.setSheetLoaded(false);
        // The empty test has to come first, as front() needs at least one character.
        if (path.empty() || path.front() == '<') {
            sheet.newUntitledSheet();
            if (!path.empty())
                columns.setFile(std::string(path), std::string(path));
        } else {
            OpenNewFile(path, fileNameOf(path));
        }
        sheet.dropUndo();
        sheet.edit = CellEdit{};
    }
    // The DataSheet keeps ownership; the pointer is good until EndBrowse destroys the grid or
    // another StartBrowse replaces it.
    return sheet.browseGrid.get();
}

void ResizeBrowse(platform::Window* /*parent*/) {}

void SetSSFocus()
{
    // The callback may be empty, as it is after EndBrowse; the call then does nothing.
    if (const auto& focus = dataSheet().focusSheetWindow)
        focus();
}

void EndBrowse()
{
    DataSheet& sheet = dataSheet();
    sheet.dropUndo();
    EndAllLinks();
    platform::setConversationCallback({});
    sheet.edit = CellEdit{};
    // The sheet lets go of the grid before the grid is destroyed, so that it holds no pointer to a
    // dead control.
    sheet.attachSheetWindow(nullptr, nullptr);
    sheet.browseGrid.reset();
    sheet.notifyWindow = nullptr;
    sheet.application = nullptr;
    sheet.focusSheetWindow = nullptr;
    printSettings() = {};
}

// Unlike StartBrowse, this keeps the existing grid and changes only the file behind it.
int NewEdit(std::string_view path)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    if (path.empty() || path.front() == '<') {
        sheet.newUntitledSheet();
        if (!path.empty())
            columns.setFile(std::string(path), std::string(path));
        columns.setSheetLoaded(false);
    } else {
        OpenNewFile(path, fileNameOf(path));
    }
    // Tested after both branches, so it also catches a file whose opening left the sheet untitled.
    // The result is 1 even after the warning.
    if (columns.isUntitled()) {
        WarnById(ids::kNewEditUntitled);
        columns.setExperimentFile(false);
    }
    return 1;
}

std::intptr_t BrowseWndProc(platform::Window* /*window*/, unsigned message, std::uintptr_t wParam,
                            std::intptr_t /*lParam*/)
{
    switch (message) {
    case kCommandMessage:
        // Only the low 16 bits name the command: 0x00010004 is command 4, kBrowseCut.
        return command(static_cast<int>(wParam & 0xFFFF));
    case tobrin::kNotifyEditStarted:
    case tobrin::kNotifyEditEnded:
    case tobrin::kNotifyTextChanged:
        SheetEditNotification(static_cast<int>(message));
        return 0;
    case tobrin::kNotifyEditRequested:
        SheetEditNotification(static_cast<int>(message));
        // While the sheet is not loaded, the lock that SheetEditNotification has just set on the
        // active cell is left alone.
        if (dataSheet().columns.sheetLoaded())
            RelockCells();
        return 0;
    default:
        return 0;
    }
}

} // namespace gridell
