/*
 * Tests editing of the data sheet: inserting, deleting, pasting, recoding, undoing, moving about
 * and starting anew. A test fills columns, sets a selection or active cell, then sends a browse
 * command or calls an exported function, and checks cells, links, stored row counts and the kind
 * of undo on offer. Undo is mostly judged by comparing sheet snapshots from before the edit and
 * after the undo. The tests work on the one shared data sheet, and answers to message boxes have
 * to be queued before the call that asks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datasheet/browse_window.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_save.h"
#include "datasheet/sheet_editing.h"
#include "platform/clipboard.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/data_file_fixture.h"

namespace {

using namespace gridell;
using orvan::test::sheetSnapshot;
namespace ids = resource_ids::adelmo;

// Builds small sheets whose cell values tell where they came from, so a moved cell can be
// recognised: 23 was first in column 2, row 3.
class SheetEditing : public orvan::test::DataFileTest {
protected:
    // Columns named by the letters, each holding rows 1 to `rows` with "<letter><row>"
    // (numbers in the numeric columns: 10 * column + row).
    void fill(std::string_view names, int rows, char type = 'N')
    {
        // Columns are appended, so the column count right after AddColumn is the new column's
        // number.
        for (const char name : names) {
            AddColumn(std::string(1, name), type, 13, 0);
            const int column = GetNcols();
            SetLength(column, rows, 0);
            for (int r = 1; r <= rows; ++r)
                MySSSetData(column, r,
                            type == 'C' ? std::string(1, name) + std::to_string(r) : std::to_string(10 * column + r));
        }
        // Filling must not count as a change, so that modified() later tells only of the edit
        // under test.
        store().setModified(false);
    }
    void select(int firstColumn, int firstRow, int lastColumn, int lastRow)
    {
        // Column 0 selects whole rows and row -1 whole columns: (0, 5, 0, 7) is rows 5 to 7, and
        // (2, -1, 3, -1) is columns 2 and 3.
        grid.setSelection({firstColumn, firstRow}, {lastColumn, lastRow});
    }
    std::string name(int column)
    {
        // Names belong to records, and sheet columns are mapped to records through recordOf; the
        // columns of a matrix share one record.
        return std::string(trimBlanks(store().record(store().recordOf(column)).nameText()));
    }
    // Each column keeps its own row count, which can be less than the sheet's rowCount().
    int storedRows(int column) { return store().record(store().recordOf(column)).dimensions[0]; }
    std::string header(int column) const { return grid.cellText(column, tobrin::kHeaderRow); }
    std::intptr_t browse(int command) { return BrowseWndProc(nullptr, kCommandMessage, command, 0); }
    // The sheet's one link, over the given columns and rows.
    void linkOnly(int firstColumn, int columns, int firstRow, int rows)
    {
        LinkRecord link;
        link.firstSheetColumn = firstColumn;
        link.columnCount = columns;
        link.firstSheetRow = firstRow;
        link.rowCount = rows;
        // The list and the separate count have to agree, so both are set.
        dataSheet().links = {link};
        dataSheet().linkCount = 1;
    }
};

TEST_F(SheetEditing, InsertedRowsMoveCellsLinksAndStoredRowsAndUndoTakesThemOutOnce)
{
    fill("AB", 20);
    linkOnly(1, 1, 7, 2);
    const auto before = sheetSnapshot();

    // Three rows go in before row 5. The link moves from row 7 to 10, the 20 stored rows become
    // 23, and the last cell of B, 40, lands in row 23.
    select(0, 5, 0, 7);
    browse(kBrowseInsertBefore);
    EXPECT_EQ(dataSheet().links[0].firstSheetRow, 10);
    EXPECT_EQ(storedRows(1), 23);
    EXPECT_EQ(store().rowCount(), 23);
    EXPECT_EQ(cell(1, 4), "14");
    EXPECT_EQ(cell(1, 5), "");
    EXPECT_EQ(cell(2, 7), "");
    EXPECT_EQ(cell(1, 8), "15");
    EXPECT_EQ(cell(2, 23), "40");
    EXPECT_TRUE(store().modified());
    // The locked cells have to move with the link: row 10 is locked now and row 7 is free again.
    EXPECT_TRUE(grid.isLocked(1, 10));
    EXPECT_FALSE(grid.isLocked(1, 7));
    ASSERT_EQ(GetUndoType(), kUndoInsertion);

    // Command 31 takes back an insertion, and afterwards no undo is on offer.
    browse(31);
    EXPECT_EQ(sheetSnapshot(), before);
    EXPECT_EQ(dataSheet().links[0].firstSheetRow, 7);
    EXPECT_EQ(GetUndoType(), kUndoNone);
    // The undo is used up: a second one deletes nothing.
    browse(31);
    EXPECT_EQ(sheetSnapshot(), before);
}

// The column exports move the links behind the column, and ask before cutting one.
TEST_F(SheetEditing, ColumnsInsertedOrDeletedByCallersMoveOrCutTheLinks)
{
    fill("ABCD", 5);
    // The link covers columns 3 and 4, that is C and D.
    linkOnly(3, 2, 1, 5);
    platform::MessageBoxRecorder recorder;

    // Inserting or deleting to the left of the link only shifts it, from 3 to 4 and back to 3,
    // without a question.
    ASSERT_EQ(InsertColumn(2, "new", 'N', 13), 1);
    EXPECT_EQ(dataSheet().links[0].firstSheetColumn, 4);
    ASSERT_EQ(DeleteColumn(1), 1);
    EXPECT_EQ(dataSheet().links[0].firstSheetColumn, 3);
    EXPECT_TRUE(recorder.shown().empty());

    // Inside the linked columns: asked, and No keeps the sheet and the link.
    recorder.queueAnswer(platform::kIdNo);
    // Column 4 is the link's second column, so inserting before it would split the link. The
    // refusal is reported as 0.
    EXPECT_EQ(InsertColumn(4, "cut", 'N', 13), 0);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1400});
    EXPECT_EQ(name(4), "D");
    EXPECT_EQ(dataSheet().linkCount, 1);
    recorder.queueAnswer(platform::kIdNo);
    EXPECT_EQ(DeleteColumn(3), 0);
    EXPECT_EQ(name(3), "C");
    // Yes removes the link and deletes the column.
    recorder.queueAnswer(platform::kIdYes);
    EXPECT_EQ(DeleteColumn(3), 1);
    EXPECT_EQ(dataSheet().linkCount, 0);
    EXPECT_EQ(name(3), "D");
}

TEST_F(SheetEditing, CellsMoveOnlyInTheBlocksColumns)
{
    fill("ABC", 4);
    // Delete with nothing selected: the active cell's cell goes, the cells below move up.
    grid.clearSelection();
    // Only column 2 closes up, so B stores 3 rows while the sheet keeps 4 because of its
    // neighbours.
    grid.setActiveCell(2, 2);
    InsertDeleteCells(kDeleteCells, false);
    EXPECT_EQ((std::vector<std::string>{cell(2, 1), cell(2, 2), cell(2, 3), cell(2, 4)}),
              (std::vector<std::string>{"21", "23", "24", ""}));
    EXPECT_EQ(storedRows(2), 3);
    EXPECT_EQ(cell(1, 2), "12");
    EXPECT_EQ(store().rowCount(), 4);
    // Command 32 takes back a deletion, for single cells as well as for whole columns.
    browse(32);
    EXPECT_EQ(cell(2, 2), "22");
    EXPECT_EQ(storedRows(2), 4);

    // Insert after a block of two cells in columns 1 and 2: two empty cells below it.
    select(1, 1, 2, 2);
    InsertDeleteCells(kInsertAfter, false);
    EXPECT_EQ(cell(1, 3), "");
    EXPECT_EQ(cell(2, 4), "");
    EXPECT_EQ(cell(1, 5), "13");
    EXPECT_EQ(cell(3, 3), "33");
    EXPECT_EQ(storedRows(1), 6);
    EXPECT_EQ(storedRows(3), 4);
    EXPECT_EQ(store().rowCount(), 6);
}

TEST_F(SheetEditing, DeletedColumnsComeBackWithTheirPropertiesOnUndo)
{
    fill("AB", 3);
    fill("T", 3, 'C');
    fill("D", 3);
    const auto before = sheetSnapshot();
    // B and T go and D moves up to column 2. The place left at the end becomes an unused column
    // with a default name, which keeps ten allocated.
    select(2, -1, 3, -1);
    InsertDeleteCells(kDeleteCells, false);
    EXPECT_EQ(store().columnCount(), 2);
    EXPECT_EQ(name(2), "D");
    EXPECT_EQ(name(3), "Col_3");
    EXPECT_EQ(header(3), "Col_3");
    EXPECT_EQ(store().allocatedColumns(), 10);
    ASSERT_EQ(GetUndoType(), kUndoDeletion);
    browse(32);
    EXPECT_EQ(sheetSnapshot(), before);
    EXPECT_EQ(header(3), "T");
}

TEST_F(SheetEditing, MoreThanTenColumnsAreDeletedOnlyWithoutUndoAndTenRemain)
{
    fill("ABCDEFGHIJKLMN", 1);
    platform::MessageBoxRecorder recorder;
    recorder.queueAnswer(platform::kIdNo);
    // Twelve columns are more than undo can hold, so the user is asked first; No leaves all 14 in
    // place.
    select(1, -1, 12, -1);
    InsertDeleteCells(kDeleteCells, false);
    EXPECT_EQ(store().columnCount(), 14);

    recorder.queueAnswer(platform::kIdYes);
    select(1, -1, 12, -1);
    InsertDeleteCells(kDeleteCells, false);
    EXPECT_EQ(recorder.shownIds(), (std::vector<int>{ids::kNoRoomForUndo, ids::kNoRoomForUndo}));
    EXPECT_EQ(GetUndoType(), kUndoNone);
    EXPECT_EQ(store().columnCount(), 2);
    EXPECT_EQ(store().allocatedColumns(), 10);
    EXPECT_EQ(name(1), "M");
    // N was column 14, so its first cell is 10 * 14 + 1 = 141.
    EXPECT_EQ(cell(2, 1), "141");
    // Only M and N are left, and the sheet is filled up to ten columns with default names, in the
    // records and the headers alike.
    for (int column = 3; column <= 10; ++column) {
        EXPECT_EQ(name(column), "Col_" + std::to_string(column));
        EXPECT_EQ(header(column), name(column));
    }
}

TEST_F(SheetEditing, AColumnInsertedInsideAMatrixWidensIt)
{
    fill("AMXYZ", 2);
    // Sheet columns 2 to 4 show the matrix record M.
    ColumnRecord& matrix = store().record(1);
    // Records count from 0 and sheet columns from 1, so M in column 2 is record 1. Its second
    // dimension is its number of columns.
    matrix.dimensionCount = 2;
    matrix.dimensions[1] = 3;
    // Columns 3 and 4 now show M's record in place of X and Y. The cells set by fill stay in the
    // grid, and the headers need renumbering to show the matrix.
    store().setRecordOf(3, 1);
    store().setRecordOf(4, 1);
    store().renumberMatrixHeaders(1);
    ASSERT_EQ(header(4), "M[3]");

    // Column 3 lies inside the matrix, so the new column becomes part of M instead of getting a
    // record of its own. The old M[2] with its 31 moves on to column 4, and Z to column 6.
    select(3, -1, 3, -1);
    InsertDeleteCells(kInsertBefore, false);
    EXPECT_EQ(matrix.dimensions[1], 4);
    EXPECT_EQ((std::vector<std::string>{header(2), header(3), header(4), header(5), header(6)}),
              (std::vector<std::string>{"M[1]", "M[2]", "M[3]", "M[4]", "Z"}));
    EXPECT_EQ(cell(4, 1), "31");

    // Deleting two of its columns narrows it again; the headers follow.
    select(2, -1, 3, -1);
    InsertDeleteCells(kDeleteCells, false);
    EXPECT_EQ(matrix.dimensions[1], 2);
    EXPECT_EQ((std::vector<std::string>{header(1), header(2), header(3), header(4)}),
              (std::vector<std::string>{"A", "M[1]", "M[2]", "Z"}));
}

TEST_F(SheetEditing, NoMoreThan256ColumnsAreInsertedAndNoLinkIsAskedAboutFirst)
{
    fill("ABCD", 1);
    // With 255 columns allocated, inserting two would make 257, one more than the limit.
    while (store().allocatedColumns() < 255)
        store().appendDefaultColumn();
    // A link that the insertion would cut: the refused insertion neither asks about it nor
    // removes it.
    linkOnly(2, 2, 1, 1);
    const auto before = sheetSnapshot();
    platform::MessageBoxRecorder recorder;
    // This answer must stay unused. If the question about the link came up, Yes would remove the
    // link and the count below would be 0.
    recorder.queueAnswer(platform::kIdYes);
    select(3, -1, 4, -1);
    InsertDeleteCells(kInsertBefore, false);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kTooManyColumns});
    EXPECT_EQ(dataSheet().linkCount, 1);
    EXPECT_EQ(store().allocatedColumns(), 255);
    EXPECT_EQ(sheetSnapshot(), before);
    EXPECT_EQ(GetUndoType(), kUndoNone);
}

TEST_F(SheetEditing, DeletingRowsKeepsAHundredAllocated)
{
    fill("A", 30);
    // Deleting 25 of 30 rows leaves 5, the first of them the old row 26 with 36. The allocated
    // rows stay at 100 however few are used, in the store and in the grid.
    select(0, 1, 0, 25);
    InsertDeleteCells(kDeleteCells, false);
    EXPECT_EQ(store().allocatedRows(), 100);
    EXPECT_EQ(grid.maxRows(), 100);
    EXPECT_EQ(store().rowCount(), 5);
    EXPECT_EQ(cell(1, 1), "36");
}

TEST_F(SheetEditing, SplitPastedText)
{
    using Rows = std::vector<std::vector<std::string>>;
    // A carriage return, a line feed or both together end a row. A row end at the very end adds no
    // empty row, a lone tab still makes two empty cells, and empty text gives no rows.
    const struct {
        std::string text;
        Rows rows;
    } cases[] = {
        {"a\tb\rc", {{"a", "b"}, {"c"}}},
        {"a\tb\r\nc\r\n", {{"a", "b"}, {"c"}}},
        {"a\nb\n", {{"a"}, {"b"}}},
        {"\t\r", {{"", ""}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitPastedText(c.text), c.rows) << c.text;
}

TEST_F(SheetEditing, PastedTextFillsFromTheActiveCellAndUndoPutsBackCellsAndType)
{
    fill("AB", 4);
    const auto before = sheetSnapshot();
    platform::setClipboardText("a\tb\rc");
    // The text is two cells wide and starts in column 2, the last one used, so the paste has to
    // add a third column.
    grid.setActiveCell(2, 3);
    browse(kBrowsePaste);
    EXPECT_EQ(cell(2, 3), "a");
    EXPECT_EQ(cell(3, 3), "b");
    EXPECT_EQ(cell(2, 4), "c");
    // The second pasted row has only one cell; the place beside it becomes a blank, not an empty
    // text.
    EXPECT_EQ(cell(3, 4), " ");
    // Text in the numeric column made it a character column.
    EXPECT_EQ(store().record(1).typeLetter, 'C');
    EXPECT_EQ(store().columnCount(), 3);
    EXPECT_TRUE(store().modified());
    ASSERT_EQ(GetUndoType(), kUndoPaste);
    browse(30);
    EXPECT_EQ(store().record(1).typeLetter, 'N');
    EXPECT_EQ(store().record(1).formatLetter, 'N');
    const auto after = sheetSnapshot();
    // Undo restores the cells and type of the old columns but keeps the column the paste added, so
    // only the first two entries are compared with the earlier snapshot.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(std::vector(after.begin(), after.begin() + 2), before);
    EXPECT_EQ(GetUndoType(), kUndoNone);
}

TEST_F(SheetEditing, PastedCellsAreCutAndFittedToTheirColumns)
{
    // Type '2' shows two decimals, so 1234.5 becomes 1234.50, and the comma in 1,000 is dropped
    // before the number is read. Text is cut to 70 characters.
    AddColumn("P", '2', 13, 0);
    platform::setClipboardText("1234.5\t" + std::string(300, 'x') + "\r1,000\t");
    grid.setActiveCell(1, 1);
    browse(kBrowsePaste);
    EXPECT_EQ(cell(1, 1), "1234.50");
    EXPECT_EQ(cell(2, 1), std::string(70, 'x'));
    EXPECT_EQ(cell(1, 2), "1000.00");
    EXPECT_EQ(store().rowCount(), 2);

    // A cut keeps the 70 characters whole on the clipboard and leaves blank cells.
    select(2, 1, 2, 1);
    browse(kBrowseCut);
    EXPECT_EQ(platform::clipboardText(), std::string(70, 'x') + "\r\n");
    // Cut cells in a character column may be left holding blanks, so they are trimmed before the
    // comparison.
    EXPECT_EQ(trimBlanks(cell(2, 1)), "");
    // Command 29 takes back a cut.
    browse(29);
    EXPECT_EQ(cell(2, 1), std::string(70, 'x'));
}

TEST_F(SheetEditing, APasteBeyondColumn256IsRefused)
{
    fill("A", 1);
    const auto before = sheetSnapshot();
    platform::MessageBoxRecorder recorder;
    platform::setClipboardText("a\tb");
    store().appendDefaultColumn();
    while (store().allocatedColumns() < 256)
        store().appendDefaultColumn();
    // The second cell would need column 257. The whole paste is refused, so not even the first
    // cell is written.
    grid.setActiveCell(256, 1);
    browse(kBrowsePaste);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kPasteTooWide});
    EXPECT_EQ(cell(256, 1), "");
    // The snapshot was taken before the default columns were added, so unused columns do not count
    // in it.
    EXPECT_EQ(sheetSnapshot(), before);
}

TEST_F(SheetEditing, CopyWithNothingSelectedTakesTheWholeUsedSheet)
{
    fill("AB", 2);
    grid.clearSelection();
    browse(kBrowseCopy);
    // Cells are parted by tabs, and every row, the last one too, ends in a carriage return and
    // line feed.
    EXPECT_EQ(platform::clipboardText(), "11\t21\r\n12\t22\r\n");
    EXPECT_FALSE(store().modified());
}

TEST_F(SheetEditing, RecodeUndoPutsBackCellsAndType)
{
    fill("AB", 3);
    const auto before = sheetSnapshot();
    // The undo has to be taken before the column changes, because it saves the old cells and type.
    // The lines after it change the column by hand, as a recode to text would.
    ASSERT_EQ(SetRecodeUndo(2), 1);
    EXPECT_EQ(GetUndoType(), kUndoRecode);
    ColumnRecord& recoded = store().record(1);
    recoded.typeLetter = recoded.formatLetter = 'C';
    recoded.storageKind = records::kStoredCharacters;
    for (int r = 1; r <= 3; ++r)
        MySSSetData(2, r, "low");
    RecodeFixup(0);
    // Command 36 takes back a recode, including the storage kind, which has to fit the restored
    // type.
    browse(36);
    EXPECT_EQ(sheetSnapshot(), before);
    EXPECT_EQ(recoded.storageKind, records::kStoredDoubles);
    EXPECT_EQ(GetUndoType(), kUndoNone);
}

TEST_F(SheetEditing, ColumnPropertiesUndoIsUsedUpByTheFirstUndo)
{
    fill("AB", 2);
    const auto before = sheetSnapshot();
    // The first argument counts from 0, so 1 means sheet column 2, unlike SetRecodeUndo above,
    // which takes the sheet column itself. Format 'F' with 3 decimals shows 21 as 21.000.
    ASSERT_EQ(modifycolumn(1, "", 'F', 3, "Renamed", "", 0, 13), 1);
    ASSERT_EQ(GetUndoType(), kUndoColumnProperties);
    EXPECT_EQ(cell(2, 1), "21.000");
    browse(33);
    EXPECT_EQ(sheetSnapshot(), before);
    EXPECT_EQ(GetUndoType(), kUndoNone);
}

TEST_F(SheetEditing, BrowseCommandsMoveTheActiveCellAndExtendTheSelectionToTheEdges)
{
    fill("ABC", 5);
    // This gap makes the row ends differ: row 2 ends at column 2, row 3 at column 3. Going to the
    // end of column 3 passes over the gap and reaches row 5.
    MySSSetData(3, 2, "");
    const struct {
        int command;
        tobrin::CellRef active;
        tobrin::CellRef movedTo;    // where the active cell goes (0, 0: it stays)
        tobrin::CellBlock selected; // the selection afterwards
    } cases[] = {
        {kBrowseToRowStart, {2, 2}, {1, 2}, {}},
        {kBrowseToColumnTop, {2, 2}, {2, 1}, {}},
        {kBrowseToRowEnd, {1, 2}, {2, 2}, {}},
        {kBrowseToRowEnd, {1, 3}, {3, 3}, {}},
        {kBrowseToColumnEnd, {3, 1}, {3, 5}, {}},
        {kBrowseExtendDown, {2, 2}, {0, 0}, {2, 2, 2, 5}},
        {kBrowseExtendUp, {2, 2}, {0, 0}, {2, 1, 2, 2}},
        {kBrowseExtendLeft, {2, 2}, {0, 0}, {1, 2, 2, 2}},
        {kBrowseExtendRight, {1, 3}, {0, 0}, {1, 3, 3, 3}},
    };
    for (const auto& c : cases) {
        grid.clearSelection();
        grid.setActiveCell(c.active.column, c.active.row);
        browse(c.command);
        // A movedTo with column 0 means the active cell has to stay where it was, as it does when
        // a selection is extended.
        EXPECT_EQ(grid.activeCell(), c.movedTo.column ? c.movedTo : c.active) << c.command;
        EXPECT_EQ(grid.selection(), c.selected) << c.command;
    }
    // An extension starts from the selected block.
    select(1, 1, 2, 2);
    grid.setActiveCell(1, 1);
    // Both selected columns are extended, not just that of the active cell.
    browse(kBrowseExtendDown);
    EXPECT_EQ(grid.selection(), (tobrin::CellBlock{1, 1, 2, 5}));
}

TEST_F(SheetEditing, ScrollingTowardsTheEdgeGrowsTheSheetUpToItsLimits)
{
    // The visible range reaches column 10, and the command adds one column after it, with a
    // default name and header.
    grid.setVisibleRange({1, 60}, {10, 80});
    browse(kBrowseGrow);
    EXPECT_EQ(store().allocatedRows(), 125);
    EXPECT_EQ(store().allocatedColumns(), 11);
    EXPECT_EQ(header(11), "Col_11");
    EXPECT_EQ(grid.maxRows(), 125);
    store().setAllocatedRows(32760);
    grid.setVisibleRange({1, 32740}, {5, 32760});
    // Growing from 32760 stops at 32767, and a second command does not go past that.
    browse(kBrowseGrow);
    browse(kBrowseGrow);
    EXPECT_EQ(store().allocatedRows(), 32767);
    while (store().allocatedColumns() < 256)
        store().appendDefaultColumn();
    // With all 256 columns allocated, scrolling to the last one adds no more.
    grid.setVisibleRange({250, 1}, {256, 20});
    browse(kBrowseGrow);
    EXPECT_EQ(store().allocatedColumns(), 256);
}

TEST_F(SheetEditing, NewSheetAndTheQuestionsAboutChanges)
{
    fill("AB", 2);
    // An unchanged sheet answers No without showing a box, so the caller goes on without saving.
    EXPECT_EQ(browse(kBrowseAskSave), platform::kIdNo);
    EXPECT_EQ(browse(kBrowseSaveIfModified), 1);
    grid.setActiveCell(1, 1);
    MySSSetData(1, 1, "9");
    store().setModified(true);
    {
        platform::MessageBoxRecorder recorder;
        // Cancel has to reach the caller as it is, so that it can tell it from No.
        recorder.queueAnswer(platform::kIdCancel);
        EXPECT_EQ(browse(kBrowseAskSave), platform::kIdCancel);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kAskSaveDataFile});
    }
    select(1, 1, 1, 1);
    // The deletion comes before the new sheet so that there is an edit whose undo the new sheet
    // has to drop.
    browse(kBrowseDelete);
    EXPECT_EQ(browse(kBrowseNew), 1);
    EXPECT_EQ(store().columnCount(), 0);
    EXPECT_FALSE(store().modified());
    EXPECT_TRUE(store().isUntitled());
    EXPECT_EQ(GetUndoType(), kUndoNone);
}

TEST_F(SheetEditing, StartAndEndBrowse)
{
    // An empty file name starts an untitled sheet with ten default columns and no changes to save.
    tobrin::GridControl* started = StartBrowse("", nullptr, nullptr, nullptr);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(dataSheet().sheetWindow, started);
    EXPECT_TRUE(store().sheetLoaded());
    EXPECT_EQ(store().allocatedColumns(), 10);
    EXPECT_EQ(started->cellText(1, tobrin::kHeaderRow), "Col_1");
    EXPECT_EQ(browse(kBrowseAskSave), platform::kIdNo);
    {
        platform::MessageBoxRecorder recorder;
        // The placeholder name is refused with a message and leaves no sheet loaded, yet the call
        // returns 1, so the result alone does not tell of the refusal.
        EXPECT_EQ(NewEdit("<Untitled>"), 1);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kNewEditUntitled});
        EXPECT_FALSE(store().sheetLoaded());
    }
    EndBrowse();
    // Ending has to clear both the window and the grid pointer, so that neither still refers to
    // the closed sheet.
    EXPECT_EQ(dataSheet().sheetWindow, nullptr);
    EXPECT_EQ(dataSheet().browseGrid, nullptr);
}

} // namespace
