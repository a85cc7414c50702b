/*
 * Inserts, deletes, cuts, copies and pastes blocks of sheet cells, and takes such changes back.
 * The grid's cells, the row counts stored in the column records and the positions of the data
 * links describe the same sheet, so a structural change has to move all three together, after
 * which the row count is taken anew and the cells are locked again. Before a change that can be
 * undone, the previous undo is dropped, and the block is saved with NTSSClipOut where its texts
 * are needed again. UndoCommand then checks the pending kind and reverses the step, going back
 * through InsertDeleteCells with fromUndo set for insertions and deletions.
 */
#include "datasheet/sheet_editing.h"

#include <algorithm>
#include <set>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/column_properties.h"
#include "datasheet/data_links.h"
#include "datasheet/data_sheet.h"
#include "datasheet/pasted_text.h"
#include "datasheet/sheet_messages.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {
namespace {

namespace ids = resource_ids::adelmo;
using tobrin::CellBlock;
using tobrin::CellRef;

// A deletion of 10 columns can still be kept for undo; with 11 the user is asked whether to go on
// without one.
constexpr int kMostUndoColumns = 10;

ColumnStore& store()
{
    return dataSheet().columns;
}

CellBlock selectedBlock()
{
    CellRef first;
    CellRef last;
    tobrin::NTSSGetSelectBlock(first, last);
    return {first.column, first.row, last.column, last.row};
}

void selectBlock(const CellBlock& block)
{
    tobrin::NTSSSetSelectBlock({block.firstColumn, block.firstRow}, {block.lastColumn, block.lastRow});
}

// The cells of rows first..last of the sheet column moved by the offset (down when positive);
// the rows they leave keep their texts.
void moveCells(int column, int first, int last, int offset)
{
    tobrin::GridControl* grid = dataSheet().sheetWindow;
    if (!grid || first > last)
        return;
    auto saved = grid->saveBlock({column, first, column, last});
    if (!saved)
        return;
    // Only the corners are shifted, and restoring then writes the saved cells at the new place:
    // rows 5 to 8 with offset 2 land on 7 to 10. Rows 5 and 6 still show their old texts until the
    // caller clears them.
    saved->corners.firstRow += offset;
    saved->corners.lastRow += offset;
    grid->restoreBlock(*saved);
}

// Each record shown by the sheet columns, once.
std::set<int> recordsOf(int firstColumn, int lastColumn)
{
    // More than one sheet column can show the same record. The set keeps the callers from
    // lengthening or shortening such a record twice.
    std::set<int> indexes;
    for (int k = firstColumn; k <= lastColumn; ++k)
        if (const int index = store().recordOf(k); index >= 0)
            indexes.insert(index);
    return indexes;
}

// Stored rows that reach the first row lose the rows, but not below the first row minus one.
void shortenStoredRows(const std::set<int>& indexes, int firstRow, int rows)
{
    for (const int index : indexes) {
        int& stored = store().record(index).dimensions[0];
        // Deleting rows 4 to 6 leaves 7 of 10 stored rows. With only 5 stored rows, 5 - 3 would
        // lose row 3 as well, so the count stops at 3.
        if (stored >= firstRow)
            stored = std::max(stored - rows, firstRow - 1);
    }
}

void lengthenStoredRows(const std::set<int>& indexes, int firstRow, int rows)
{
    ColumnStore& columns = store();
    for (const int index : indexes) {
        int& stored = columns.record(index).dimensions[0];
        // A column that ends above the insertion gains nothing: with 3 rows inserted at row 4, 10
        // stored rows become 13 but 3 stay 3. The sheet is enlarged here as well, since callers
        // move cells down into the new rows next.
        if (stored >= firstRow) {
            stored = std::min(stored + rows, kMaxRows);
            if (stored > columns.allocatedRows())
                columns.setAllocatedRows(stored);
        }
    }
}

template <typename Move> void moveLinks(Move&& move)
{
    DataSheet& sheet = dataSheet();
    // The count of links in use is held to the size of the array, so the loop can't run past its
    // end.
    const int count = std::min<int>(sheet.linkCount, static_cast<int>(sheet.links.size()));
    for (int k = 0; k < count; ++k)
        move(sheet.links[static_cast<std::size_t>(k)]);
}

// A link is moved by where it starts: its first column must lie in the given range and its first
// row at or below fromRow. Its start never goes above row 1.
void moveLinkRowsInColumns(int firstColumn, int lastColumn, int fromRow, int offset)
{
    moveLinks([&](LinkRecord& link) {
        if (link.firstSheetColumn >= firstColumn && link.firstSheetColumn <= lastColumn &&
            link.firstSheetRow >= fromRow)
            link.firstSheetRow = std::max(1, link.firstSheetRow + offset);
    });
}

void moveLinkRows(int fromRow, int offset)
{
    moveLinkRowsInColumns(1, kMaxColumns, fromRow, offset);
}

void insertCells(const CellBlock& block, int atRow)
{
    ColumnStore& columns = store();
    const int rows = block.lastRow - block.firstRow + 1;
    lengthenStoredRows(recordsOf(block.firstColumn, block.lastColumn), atRow, rows);
    // Read only after the stored rows were lengthened, which may have enlarged the sheet. With 100
    // rows stored and allocated, 2 rows inserted at row 5 make this 102; rows 5 to 100 then move
    // to 7 to 102, and rows 5 and 6 are cleared.
    const int last = columns.allocatedRows();
    for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
        moveCells(c, atRow, last - rows, rows);
        tobrin::NTSSClearDataRange(c, atRow, c, std::min(atRow + rows - 1, last));
    }
    moveLinkRowsInColumns(block.firstColumn, block.lastColumn, atRow, rows);
}

void insertRows(int atRow, int rows)
{
    ColumnStore& columns = store();
    // A whole row runs through every column, so each record in use is lengthened, not just those
    // of a selection.
    std::set<int> all;
    for (int i = 0; i < columns.recordHighWater(); ++i)
        all.insert(i);
    lengthenStoredRows(all, atRow, rows);
    const int allocated = columns.allocatedRows();
    // Inserting at the same row each time pushes the rows inserted before it down, so the new rows
    // end up together from atRow on.
    for (int k = 0; k < rows; ++k)
        tobrin::NTSSInsRow(atRow);
    columns.setAllocatedRows(std::max(allocated + rows, columns.allocatedRows()));
    moveLinkRows(atRow, rows);
}

void deleteCells(const CellBlock& block)
{
    ColumnStore& columns = store();
    const int rows = block.lastRow - block.firstRow + 1;
    if (rows < 1)
        return;
    // The stored counts are cut by the row numbers as they were before the deletion, so this works
    // the same whether or not the cells have moved yet.
    shortenStoredRows(recordsOf(block.firstColumn, block.lastColumn), block.firstRow, rows);
    const int last = columns.allocatedRows();
    for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
        // With 100 allocated rows and rows 4 to 6 deleted, rows 7 to 100 move up to 4 to 97, and
        // the leftover texts in 98 to 100 are cleared. The lower bound block.firstRow protects the
        // rows above a block that reaches past the last allocated row.
        moveCells(c, block.lastRow + 1, last, -rows);
        tobrin::NTSSClearDataRange(c, std::max(last - rows + 1, block.firstRow), c, last);
    }
    moveLinkRowsInColumns(block.firstColumn, block.lastColumn, block.firstRow, -rows);
}

void deleteRows(int firstRow, int lastRow)
{
    ColumnStore& columns = store();
    const int rows = lastRow - firstRow + 1;
    if (rows < 1)
        return;
    std::set<int> all;
    for (int i = 0; i < columns.recordHighWater(); ++i)
        all.insert(i);
    shortenStoredRows(all, firstRow, rows);
    tobrin::NTSSSetBool(tobrin::kSettingRepaint, 0);
    // The rows below slide up after each call, so the next row to delete is again at firstRow.
    // Repainting is off meanwhile, which spares a redraw for each row.
    for (int k = 0; k < rows; ++k)
        tobrin::NTSSDelRow(firstRow);
    tobrin::NTSSSetBool(tobrin::kSettingRepaint, 1);
    moveLinkRows(firstRow, -rows);
    // The sheet doesn't shrink below kMinAllocatedRows, however many rows go.
    columns.setAllocatedRows(std::max(columns.allocatedRows() - rows, kMinAllocatedRows));
}

// Keeps what an undo of the deletion needs; false when the user would rather not go on.
bool keepDeletionForUndo(const CellBlock& block)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = store();
    if (block.lastColumn - block.firstColumn + 1 > kMostUndoColumns)
        return SheetAskYesNo(ids::kNoRoomForUndo) == platform::kIdYes;
    // A result of 1 means that the cells were saved. Otherwise the user decides, and after a yes
    // the deletion goes ahead with no undo recorded.
    if (tobrin::NTSSClipOut(block.firstColumn, block.firstRow, block.lastColumn, block.lastRow) != 1)
        return SheetAskYesNo(ids::kNoRoomForUndo) == platform::kIdYes;
    PendingUndo& undo = sheet.undo;
    undo.kind = kUndoDeletion;
    undo.block = block;
    // Deleting whole columns takes their records away, so complete copies are kept. Any other
    // deletion leaves the records in place and changes at most their row counts, so one count per
    // record is enough; undoDeletion makes the same distinction.
    if (block.firstRow <= 0 && block.firstColumn > 0) {
        for (int k = block.firstColumn; k <= block.lastColumn; ++k)
            if (const int index = columns.recordOf(k); index >= 0)
                undo.savedColumns.push_back(columns.record(index));
    } else {
        for (int i = 0; i < columns.recordHighWater(); ++i)
            undo.storedRows.push_back(columns.record(i).dimensions[0]);
    }
    return true;
}

void recountRows()
{
    ColumnStore& columns = store();
    int rows = 0;
    for (int k = 1; k <= columns.allocatedColumns(); ++k)
        rows = std::max(rows, columns.record(columns.recordOf(k)).dimensions[0]);
    // The sheet is as long as its longest column, so the count can fall as well as rise.
    columns.setRowCount(rows);
}

} // namespace

void RelockCells()
{
    DataSheet& sheet = dataSheet();
    // The store sets its own locks first, then each link's rectangle is locked. A link starting at
    // column 2, row 3 with 2 columns and 4 rows locks columns 2 to 3 and rows 3 to 6; one without
    // columns or rows locks nothing.
    store().relockCells();
    const int count = std::min<int>(sheet.linkCount, static_cast<int>(sheet.links.size()));
    for (int k = 0; k < count; ++k) {
        const LinkRecord& link = sheet.links[static_cast<std::size_t>(k)];
        if (link.columnCount > 0 && link.rowCount > 0)
            tobrin::NTSSSetLockRange(link.firstSheetColumn, link.firstSheetRow,
                                     link.firstSheetColumn + link.columnCount - 1,
                                     link.firstSheetRow + link.rowCount - 1, 1);
    }
}

// Works on the selected block or, without one, on the active cell. A first row of 0 or less means
// whole columns, a first column of 0 or less whole rows, and both together the whole sheet. With
// fromUndo set, the block is taken as it stands, no question about links is asked and no undo is
// recorded, because the caller is itself carrying out one.
void InsertDeleteCells(int command, bool fromUndo)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    if (command != kInsertBefore && command != kInsertAfter && command != kDeleteCells)
        return;
    CellBlock block = selectedBlock();
    if (block == CellBlock{}) {
        int column = -1;
        int row = -1;
        tobrin::NTSSGetActiveCell(column, row);
        if (column == -1 && row == -1)
            return;
        block = {column, row, column, row};
    }
    // An undo puts back what an earlier call took away, beyond the columns and rows now in use.
    if (!fromUndo) {
        // A last column or row of -1 means open and passes through min unchanged. A block lying
        // wholly beyond the data turns inside out, for example columns 5 to 6 with 3 in use become
        // 5 to 3, and the test below ends the command.
        block.lastColumn = std::min(block.lastColumn, columns.columnCount());
        block.lastRow = std::min(block.lastRow, columns.rowCount());
    }
    if ((block.lastColumn != -1 && block.lastColumn < block.firstColumn) ||
        (block.lastRow != -1 && block.lastRow < block.firstRow))
        return;
    const bool wholeColumns = block.firstRow <= 0;
    const bool wholeRows = block.firstColumn <= 0;
    // Nothing lies before or after the whole sheet, so only a deletion makes sense for it.
    if (wholeColumns && wholeRows && command != kDeleteCells)
        return;
    // An open end on a block of cells is closed to a single row or column before any size is
    // worked out from it.
    if (!wholeColumns && block.lastRow == -1)
        block.lastRow = block.firstRow;
    if (!wholeRows && block.lastColumn == -1)
        block.lastColumn = block.firstColumn;
    // Columns that cannot be inserted end the command before any link is asked about.
    const int count = block.lastColumn - block.firstColumn + 1;
    if (wholeColumns && !wholeRows && command != kDeleteCells && columns.allocatedColumns() + count > kMaxColumns) {
        WarnById(ids::kTooManyColumns);
        return;
    }
    // A change that would cut a link asks first; a kept link ends the command. An insertion
    // is tested over everything it moves: down to the last row, or right to the last column.
    if (!fromUndo) {
        const bool insertion = command != kDeleteCells;
        const int firstRow = wholeColumns ? 1 : block.firstRow;
        const int lastRow = wholeColumns ? kMaxRows : insertion ? std::max(columns.rowCount(), block.firstRow) : block.lastRow;
        const int firstColumn = wholeRows ? 1 : block.firstColumn;
        const int lastColumn = wholeRows                   ? kMaxColumns
                               : insertion && wholeColumns ? std::max(columns.columnCount(), block.firstColumn)
                                                           : block.lastColumn;
        if (!CheckLinkConflict(insertion ? 1 : 0, firstRow, lastRow, firstColumn, lastColumn))
            return;
    }

    if (!fromUndo) {
        // The old undo goes first, so that the new one doesn't mix with columns or row counts
        // saved for an earlier step.
        sheet.dropUndo();
        if (command == kDeleteCells) {
            if (!keepDeletionForUndo(block))
                return;
        } else {
            sheet.undo.kind = kUndoInsertion;
            sheet.undo.block = block;
        }
    }
    tobrin::NTSSDeSelectBlock();

    SheetBusy busy(columns);
    const bool after = command == kInsertAfter;
    if (command != kDeleteCells) {
        if (wholeColumns) {
            // For selected columns 3 to 4, inserting before puts the new ones at 3 and inserting
            // after at 5.
            const int at = after ? block.lastColumn + 1 : block.firstColumn;
            if (!columns.insertSheetColumns(at, count)) {
                // Nothing was inserted, so there is nothing to take back.
                if (!fromUndo)
                    sheet.dropUndo();
                return;
            }
            // Links follow only once the columns are really in; the failure path above leaves them
            // where they were.
            MoveLinkColumns(at, count);
        } else if (wholeRows) {
            insertRows(after ? block.lastRow + 1 : block.firstRow, block.lastRow - block.firstRow + 1);
        } else {
            insertCells(block, after ? block.lastRow + 1 : block.firstRow);
        }
    } else if (wholeColumns && wholeRows) {
        // Clearing the whole sheet empties the cells but removes no columns or rows, so links keep
        // their positions.
        tobrin::NTSSClearData(tobrin::kAll, tobrin::kAll);
    } else if (wholeColumns) {
        columns.deleteSheetColumns(block.firstColumn, block.lastColumn);
        MoveLinkColumns(block.firstColumn, -count);
    } else if (wholeRows) {
        deleteRows(block.firstRow, block.lastRow);
    } else {
        deleteCells(block);
    }
    columns.setModified(true);
    // Both steps rely on the finished change: the count is taken from the new stored rows, and the
    // locks are laid over the links' new positions.
    recountRows();
    RelockCells();
}

// Tabs part cells, and CR, LF or CR LF ends a row, so "a", tab, "b", CR LF, "c" gives the rows {a,
// b} and {c}. Rows may differ in length, and an empty line in between is a row of one empty cell.
std::vector<std::vector<std::string>> splitPastedText(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> cells{std::string()};
    bool rowOpen = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        // The CR before it has already closed the row; counting this LF too would add an empty row
        // after each line.
        if (c == '\n' && k > 0 && text[k - 1] == '\r')
            continue;
        if (c == '\r' || c == '\n') {
            rows.push_back(std::move(cells));
            cells = {std::string()};
            rowOpen = false;
        } else if (c == '\t') {
            cells.emplace_back();
            rowOpen = true;
        } else {
            cells.back().push_back(c);
            rowOpen = true;
        }
    }
    // A last line without a line end still counts, but a text that ends with a line end doesn't
    // gain an extra empty row. An empty text gives no rows at all, on which PasteCells stops.
    if (rowOpen)
        rows.push_back(std::move(cells));
    return rows;
}

void CutOrCopyCells(bool cut)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    CellBlock block = selectedBlock();
    // Without a selection the whole used sheet is taken. Selected whole rows or columns are given
    // the real ends of the data, since the loops and saving below need actual cell numbers.
    if (block.firstColumn <= 0 && block.firstRow <= 0 && block.lastColumn <= 0 && block.lastRow <= 0) {
        block = {1, 1, columns.columnCount(), columns.rowCount()};
    } else if (block.firstColumn < 1 && block.lastColumn < 1) {
        block.firstColumn = 1;
        block.lastColumn = columns.columnCount();
    } else if (block.firstRow < 1 && block.lastRow < 1) {
        block.firstRow = 1;
        block.lastRow = columns.rowCount();
    }
    // An empty sheet has nothing to give.
    if (block.lastColumn < block.firstColumn || block.lastRow < block.firstRow)
        return;
    // The clipboard calls below are given no block and work on the selection, so it has to match
    // the completed block.
    selectBlock(block);
    if (cut) {
        sheet.dropUndo();
        std::string text;
        for (int r = block.firstRow; r <= block.lastRow; ++r)
            for (int c = block.firstColumn; c <= block.lastColumn; ++c)
                if (tobrin::NTSSGetData(c, r, text) == 0)
                    tobrin::NTSSSetData(c, r, " ");
        if (tobrin::NTSSClipOut(block.firstColumn, block.firstRow, block.lastColumn, block.lastRow) == 1) {
            sheet.undo.kind = kUndoCut;
            sheet.undo.block = block;
        } else if (SheetAskYesNo(ids::kNoRoomForUndo) != platform::kIdYes) {
            // A refusal comes before the cut, so the clipboard and the cell contents to be cut are
            // left alone.
            return;
        }
        tobrin::NTSSClipboardCut();
        columns.setModified(true);
    } else {
        tobrin::NTSSClipboardCopy();
    }
}

void PasteCells()
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    const auto text = platform::clipboardText();
    if (!text) {
        WarnById(ids::kNoClipboardText);
        return;
    }
    const auto rows = splitPastedText(*text);
    std::size_t width = 0;
    for (const auto& cells : rows)
        width = std::max(width, cells.size());
    if (rows.empty())
        return;
    int firstColumn = 1;
    int firstRow = 1;
    tobrin::NTSSGetActiveCell(firstColumn, firstRow);
    firstColumn = std::max(firstColumn, 1);
    firstRow = std::max(firstRow, 1);
    // The sum is made in long long, since a very large clipboard text could overflow an int before
    // the limits are checked.
    const long long lastColumn = firstColumn + static_cast<long long>(width) - 1;
    const long long lastRow = firstRow + static_cast<long long>(rows.size()) - 1;
    // A paste that doesn't fit is refused as a whole, before the sheet is touched, rather than cut
    // off at the edge.
    if (lastColumn > kMaxColumns || lastRow > kMaxRows) {
        WarnById(ids::kPasteTooWide);
        return;
    }
    const CellBlock target{firstColumn, firstRow, static_cast<int>(lastColumn), static_cast<int>(lastRow)};

    tobrin::NTSSSetBool(tobrin::kSettingRepaint, 0);
    SheetBusy busy(columns);
    // Repainting is turned on again by the destructor on every way out, including the early return
    // when the user declines. Being declared after busy, it is destroyed before it.
    struct RepaintAgain {
        ~RepaintAgain() { tobrin::NTSSSetBool(tobrin::kSettingRepaint, 1); }
    } repaintAgain;

    // A new column would take the record after the last one in use; the records pasted into
    // must all exist first.
    if (target.lastRow > columns.allocatedRows())
        columns.setAllocatedRows(target.lastRow);
    while (columns.allocatedColumns() < target.lastColumn)
        columns.appendDefaultColumn();
    int lastRecord = 0;
    for (const int index : recordsOf(target.firstColumn, target.lastColumn)) {
        int& stored = columns.record(index).dimensions[0];
        stored = std::max(stored, target.lastRow);
        // A record count is one more than the highest index in use, hence index + 1.
        lastRecord = std::max(lastRecord, index + 1);
    }
    columns.raiseRowCount(target.lastRow);
    columns.raiseCounts(target.lastColumn, lastRecord);

    std::string cell;
    // Blank cells of the target are given a single blank before the block is saved, as
    // CutOrCopyCells does before a cut.
    for (int r = target.firstRow; r <= target.lastRow; ++r)
        for (int c = target.firstColumn; c <= target.lastColumn; ++c)
            if (tobrin::NTSSGetData(c, r, cell), IsBlankText(cell))
                tobrin::NTSSSetData(c, r, " ");
    selectBlock(target);
    sheet.dropUndo();
    const bool undoKept =
        tobrin::NTSSClipOut(target.firstColumn, target.firstRow, target.lastColumn, target.lastRow) == 1;
    if (!undoKept && SheetAskYesNo(ids::kNoRoomForUndo) != platform::kIdYes)
        return;
    // Copied before the new texts go in, because a paste can change a column's type; the type
    // letters are compared with these copies at the end.
    std::vector<std::pair<int, ColumnRecord>> before;
    for (const int index : recordsOf(target.firstColumn, target.lastColumn))
        before.emplace_back(index, columns.record(index));

    // Only cells present in the text are written. Where a row is shorter than the widest one, the
    // remaining cells of the target keep what they hold.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            tobrin::NTSSSetData(firstColumn + static_cast<int>(j), firstRow + static_cast<int>(i),
                                rows[i][j].substr(0, kCharacterCellLength));
    columns.setModified(true);

    for (int r = target.firstRow; r <= target.lastRow; ++r)
        for (int c = target.firstColumn; c <= target.lastColumn; ++c) {
            tobrin::NTSSGetData(c, r, cell);
            // Normalizing works on a copy, so a cell is written a second time only when its text
            // really changed.
            std::string adjusted = cell;
            NormalizeCellText(c, adjusted);
            if (adjusted != cell)
                tobrin::NTSSSetData(c, r, adjusted);
        }

    if (undoKept) {
        sheet.undo.kind = kUndoPaste;
        sheet.undo.block = target;
        // Taking back the cells alone would leave numbers in a column that stays text.
        for (const auto& [index, record] : before)
            if (columns.record(index).typeLetter != record.typeLetter)
                sheet.undo.retypedColumns.emplace_back(index, record);
    }
}

int GetUndoType()
{
    return dataSheet().undo.kind;
}

namespace {

// Puts a saved record back but keeps the column's present name, comment and formula. A caller that
// wants those back as well has to restore them beforehand, as undoDeletion and the column
// properties undo do.
void putBackRecord(int column, const ColumnRecord& saved)
{
    ColumnStore& columns = store();
    const int index = columns.recordOf(column);
    if (index < 0)
        return;
    ColumnRecord& target = columns.record(index);
    const auto name = target.name;
    const auto comment = target.comment;
    const auto formula = target.formula;
    target = saved;
    target.name = name;
    target.comment = comment;
    target.formula = formula;
    // The edit length follows the type, and every sheet column showing this record needs the same
    // one. The display width is set only for the given column.
    for (int k = 1; k <= columns.allocatedColumns(); ++k)
        if (columns.recordOf(k) == index)
            tobrin::NTSSSetTypeEdit(k, saved.typeLetter == 'C' ? kCharacterCellLength : kNumberCellLength);
    tobrin::NTSSSetColWidth(column, saved.displayWidth);
}

void undoDeletion(const PendingUndo& undo)
{
    ColumnStore& columns = store();
    selectBlock(undo.block);
    // The gap must be open before records and cells can return to it. For a deletion of the whole
    // sheet this call does nothing, as no columns or rows were removed, and only the row counts
    // and cells below are put back.
    InsertDeleteCells(kInsertBefore, true);
    const CellBlock& block = undo.block;
    if (block.firstRow <= 0 && block.firstColumn > 0) {
        for (std::size_t k = 0; k < undo.savedColumns.size(); ++k) {
            const int column = block.firstColumn + static_cast<int>(k);
            const int index = columns.recordOf(column);
            if (index < 0)
                continue;
            // Assigning the whole record first brings back the name, comment and formula, which
            // putBackRecord then finds in place and keeps. That call is still needed for the
            // grid's edit length and column width.
            columns.record(index) = undo.savedColumns[k];
            putBackRecord(column, undo.savedColumns[k]);
            columns.setColumnHeader(column, columns.record(index).nameText());
        }
        columns.raiseCounts(block.lastColumn, columns.recordOf(block.lastColumn) + 1);
    } else {
        // These counts replace the ones the insertion has just lengthened: a column cut from 5
        // rows to 3 would not regain its rows from the insertion alone.
        for (std::size_t i = 0; i < undo.storedRows.size() && static_cast<int>(i) < columns.recordHighWater(); ++i)
            columns.record(static_cast<int>(i)).dimensions[0] = undo.storedRows[i];
    }
    tobrin::NTSSClipIn();
    // InsertDeleteCells counted the rows before the saved records and counts were back, so the
    // count is taken once more.
    recountRows();
}

} // namespace

void UndoCommand(int command)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    // A copy, so that the saved records and block stay readable whatever the steps below do to the
    // sheet's pending undo.
    const PendingUndo undo = sheet.undo;
    const int expected = command == 29   ? kUndoCut
                         : command == 30 ? kUndoPaste
                         : command == 31 ? kUndoInsertion
                         : command == 32 ? kUndoDeletion
                         : command == 33 ? kUndoColumnProperties
                         : command == 34 ? kUndoFormulaColumn
                         : command == 35 ? kUndoCellEdit
                         : command == 36 ? kUndoRecode
                                         : -1;
    // A command for another kind than the one pending would put cells where they never were.
    if (expected < 0 || undo.kind != expected)
        return;
    SheetBusy busy(columns);
    const int column = undo.block.firstColumn;
    switch (command) {
    case 29:
        tobrin::NTSSClipIn();
        break;
    case 30:
        for (const auto& [index, record] : undo.retypedColumns)
            for (int k = 1; k <= columns.allocatedColumns(); ++k)
                if (columns.recordOf(k) == index) {
                    // One sheet column is enough, since putBackRecord sets the edit length for all
                    // columns that show the record. The old type is back before NTSSClipIn returns
                    // the old texts.
                    putBackRecord(k, record);
                    break;
                }
        tobrin::NTSSClipIn();
        break;
    case 31:
        selectBlock(undo.block);
        InsertDeleteCells(kDeleteCells, true);
        break;
    case 32:
        undoDeletion(undo);
        break;
    case 33: {
        const ColumnRecord& saved = undo.savedRecord;
        ColumnProperties properties;
        properties.comment = std::string(saved.commentText());
        // A digit as format letter stands for fixed decimals: '3' becomes format F with 3
        // decimals, while other letters pass unchanged with 0 decimals.
        const bool digit = saved.formatLetter >= '0' && saved.formatLetter <= '9';
        properties.formatLetter = digit ? 'F' : saved.formatLetter;
        properties.decimals = digit ? saved.formatLetter - '0' : 0;
        properties.name = std::string(trimBlanks(saved.nameText()));
        properties.formula = std::string(trimBlanks(saved.formulaText()));
        properties.width = saved.displayWidth;
        // Sheet columns count from 1 but this call takes them from 0. It restores the name,
        // comment and formula, which putBackRecord leaves as they are; the record then brings back
        // the remaining fields, and the cells come last.
        applyColumnProperties(sheet, column - 1, properties, true);
        putBackRecord(column, saved);
        tobrin::NTSSClipIn();
        break;
    }
    case 34:
    case 36:
        putBackRecord(column, undo.savedRecord);
        tobrin::NTSSClipIn();
        break;
    case 35:
        tobrin::NTSSSetData(undo.block.firstColumn, undo.block.firstRow, undo.cellText);
        break;
    default:
        break;
    }
    // A cell edit's undo stays: a second one writes the same old text again and loses nothing.
    // Every other undo has used up its saved cells, and a second one would do the step again
    // (delete or insert the block once more, re-apply properties without their cells).
    if (command != 35)
        sheet.dropUndo();
    // Commands 29 and 30, the undo of a cut and of a paste, don't set the locks again.
    if (command >= 31)
        RelockCells();
}

// Called by RecodeColumn before it changes a cell. Returns 1 when the column's cells are saved or
// the user agrees to go on without undo, and 0 when the user declines, in which case the previous
// undo has already been dropped.
int SetRecodeUndo(int column)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    sheet.dropUndo();
    const int rows = columns.rowCount();
    if (tobrin::NTSSClipOut(column, 1, column, rows) == 1) {
        sheet.undo.kind = kUndoRecode;
        sheet.undo.block = {column, 1, column, rows};
    } else if (SheetAskYesNo(ids::kNoRoomForUndo) != platform::kIdYes) {
        return 0;
    }
    columns.setModified(true);
    // The record is kept besides the cells, so that the undo can put back the type, width and row
    // count the column had before the recode.
    if (const int index = columns.recordOf(column); index >= 0)
        sheet.undo.savedRecord = columns.record(index);
    return 1;
}

} // namespace gridell
