/*
 * Exercises the column store through the exported column calls and checks that records and the
 * grid stay in step. Calls that change the sheet, such as SetType and InsertColumn, take column
 * numbers from 1, while the getters and modifycolumn take record indexes from 0. Columns in use
 * are counted apart from allocated ones, which include the default columns named Col_ and their
 * place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "datasheet/cell_text.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "platform/message_box.h"
#include "tests/datasheet/sheet_fixture.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace {

using namespace gridell;
namespace ids = resource_ids::adelmo;

class ColumnStoreTest : public orvan::test::LoadedSheet {
protected:
    // Stored names are padded with blanks, which have to go before a comparison.
    std::string nameOf(int record) { return std::string(trimBlanks(store().record(record).nameText())); }

    // The names of the records that sheet columns 1 to n show, and the headers above them.
    std::vector<std::string> sheetNames(int n)
    {
        std::vector<std::string> names;
        for (int c = 1; c <= n; ++c) {
            names.push_back(nameOf(store().recordOf(c)));
            // Each name is also compared with the grid's header, so every use of sheetNames checks
            // that store and grid agree.
            EXPECT_EQ(cell(c, tobrin::kHeaderRow), names.back()) << "header of column " << c;
        }
        return names;
    }

    void fill(int column, std::initializer_list<const char*> texts)
    {
        // The length is set first so that the column has rows for the texts, which go in from row
        // 1 down.
        SetLength(column, static_cast<int>(texts.size()), 0);
        int row = 1;
        for (const char* text : texts)
            MySSSetData(column, row++, text);
    }
};

using Names = std::vector<std::string>;

TEST_F(ColumnStoreTest, AnEmptySheetHasTenDefaultColumns)
{
    EXPECT_EQ(GetNcols(), 0);
    EXPECT_EQ(GetNrows(), 0);
    EXPECT_EQ(store().allocatedColumns(), 10);
    EXPECT_EQ(store().allocatedRows(), 100);
    EXPECT_EQ(grid.maxColumns(), 10);
    EXPECT_EQ(grid.maxRows(), 100);
    EXPECT_EQ(sheetNames(10), (Names{"Col_1", "Col_2", "Col_3", "Col_4", "Col_5", "Col_6", "Col_7", "Col_8",
                                     "Col_9", "Col_10"}));
}

// The 12 passed to AddColumn does not become the text length, which stays 0 until SetType sets it.
TEST_F(ColumnStoreTest, CharacterLengthComesWithSetTypeNotAddColumn)
{
    ASSERT_EQ(AddColumn("Name", 'C', 12, 0), 1);
    EXPECT_EQ(GetType(0), 'C');
    EXPECT_EQ(store().record(0).storageKind, records::kStoredCharacters);
    EXPECT_EQ(GetWidth(0), 0);
    EXPECT_EQ(grid.cellType(1).maxLength, kCharacterCellLength);
    ASSERT_EQ(SetType(1, 'C', 12, 0), 1);
    EXPECT_EQ(GetWidth(0), 12);
    EXPECT_EQ(GetNcols(), 1);
    EXPECT_EQ(sheetNames(2), (Names{"Name", "Col_2"}));
}

TEST_F(ColumnStoreTest, SetTypeInTheMiddleChangesOnlyThatColumn)
{
    for (const char* name : {"A", "B", "C"})
        AddColumn(name, 'N', 13, 0);
    ASSERT_EQ(SetType(2, 'C', 20, 0), 1);
    EXPECT_EQ(GetType(1), 'C');
    EXPECT_EQ(store().record(1).displayWidth, 20);
    EXPECT_EQ(grid.columnWidth(2), 20.0);
    for (int record : {0, 2}) {
        EXPECT_EQ(GetType(record), 'N');
        EXPECT_EQ(store().record(record).displayWidth, 13);
        EXPECT_EQ(grid.columnWidth(record + 1), 13.0);
    }
}

// Default columns are renamed after their new place: the former Col_4 is pushed to place 5 and
// becomes Col_5. Named columns take their name, type and cells along, so B's second value is found
// in column 3.
TEST_F(ColumnStoreTest, InsertingMovesColumnsAndRenamesDefaultOnes)
{
    for (const char* name : {"A", "B", "C"})
        AddColumn(name, 'N', 13, 0);
    fill(2, {"1", "2"});
    ASSERT_EQ(InsertColumn(2, "Text", 'C', 30), 1);
    EXPECT_EQ(GetNcols(), 4);
    EXPECT_EQ(store().allocatedColumns(), 11);
    EXPECT_EQ(sheetNames(6), (Names{"A", "Text", "B", "C", "Col_5", "Col_6"}));
    EXPECT_EQ(GetType(1), 'C');
    EXPECT_EQ(GetType(3), 'N');  // the last column keeps its type and width
    EXPECT_EQ(store().record(3).displayWidth, 13);
    EXPECT_EQ(cell(3, 2), "2");
    EXPECT_EQ(cell(2, 2), "");

    // A default column that moves two places takes the name of its new place.
    dataSheet().newUntitledSheet();
    InsertColumn(1, "X", 'N', 13);
    InsertColumn(1, "Y", 'N', 13);
    EXPECT_EQ(sheetNames(5), (Names{"Y", "X", "Col_3", "Col_4", "Col_5"}));
    EXPECT_EQ(GetNcols(), 0);  // inserted before any column in use
}

// Deleting a default column among the first ten changes nothing visible, because the rest are
// renumbered and the sheet is kept at ten.
TEST_F(ColumnStoreTest, DeletingKeepsTenColumnsAndTheColumnsInUse)
{
    ASSERT_EQ(DeleteColumn(4), 1);
    EXPECT_EQ(store().allocatedColumns(), 10);
    EXPECT_EQ(sheetNames(10), (Names{"Col_1", "Col_2", "Col_3", "Col_4", "Col_5", "Col_6", "Col_7", "Col_8",
                                     "Col_9", "Col_10"}));

    for (const char* name : {"A", "B", "C"})
        AddColumn(name, 'N', 13, 0);
    fill(3, {"7", "8"});
    // Column 7 lies beyond the three in use, so their count stays.
    ASSERT_EQ(DeleteColumn(7), 1);  // an empty default column
    EXPECT_EQ(GetNcols(), 3);
    ASSERT_EQ(DeleteColumn(2), 1);
    EXPECT_EQ(GetNcols(), 2);
    EXPECT_EQ(store().recordCount(), 2);
    EXPECT_EQ(sheetNames(3), (Names{"A", "C", "Col_3"}));
    records::SheetValue value;
    // C has moved from column 3 to 2, and its second value must have come with it.
    MySSGetData(2, 2, value);
    EXPECT_EQ(value.number, 8.0);
}

TEST_F(ColumnStoreTest, NameCheckRefusesReservedAndMalformedNames)
{
    AddColumn("Weight", 'N', 13, 0);
    struct Case {
        const char* name;
        int result;
    };
    // Names starting with col_ in either case are reserved, a leading digit or a hyphen is
    // refused, and a match with a present column ignores case.
    const Case cases[] = {{"col_x", kNameNotAllowed}, {"Col_3", kNameNotAllowed}, {"1abc", kNameNotAllowed},
                          {"a-b", kNameNotAllowed},   {"WEIGHT", kNameTaken},      {"Height", kNameFree},
                          {"_x #$%.?@", kNameFree},   {"#1", kNameFree},           {"\xC9t\xE9", kNameFree}};
    for (const Case& c : cases)
        EXPECT_EQ(store().checkSheetColumnName(c.name, -1), c.result) << c.name;
    // The second argument is the record to leave out of the search, so a column can keep its own
    // name; -1 leaves out none.
    EXPECT_EQ(store().checkSheetColumnName("weight", 0), kNameFree);  // its own record is skipped
    EXPECT_EQ(store().findColumnByName("wEiGhT", -1), 0);
    EXPECT_EQ(store().findColumnByName("Height", -1), -1);
}

// Adding and inserting must each refuse with their own message and leave the columns as they were,
// so column 3 is still V3.
TEST_F(ColumnStoreTest, TheTwoHundredFiftySeventhColumnIsRefused)
{
    for (int i = 1; i <= kMaxColumns; ++i)
        ASSERT_EQ(AddColumn("V" + std::to_string(i), 'N', 13, 0), 1);
    platform::MessageBoxRecorder recorder;
    EXPECT_EQ(AddColumn("One more", 'N', 13, 0), 0);
    EXPECT_EQ(InsertColumn(3, "One more", 'N', 13), 0);
    EXPECT_EQ(recorder.shownIds(), (std::vector<int>{ids::kTooManyColumns, ids::kTooManyColumns}));
    EXPECT_EQ(GetNcols(), kMaxColumns);
    EXPECT_EQ(grid.maxColumns(), kMaxColumns);
    EXPECT_EQ(nameOf(2), "V3");
}

// A new type is taken only if the present cells fit it: abc is no number and is longer than 2, and
// 12.5 is no date. As text of length 4, 12.5 just fits and survives the way back.
TEST_F(ColumnStoreTest, RetypingIsRefusedWhenTheCellsCannotHoldTheType)
{
    AddColumn("Text", 'C', 10, 0);
    SetType(1, 'C', 10, 0);
    fill(1, {"abc", "12"});
    AddColumn("Number", 'N', 13, 0);
    fill(2, {"12.5", ""});
    EXPECT_EQ(SetType(1, 'N', 13, 0), 0);
    EXPECT_EQ(SetType(1, 'C', 2, 0), 0);
    EXPECT_EQ(SetType(2, 'D', 10, 0), 0);
    EXPECT_EQ(GetType(0), 'C');
    EXPECT_EQ(GetWidth(0), 10);
    EXPECT_EQ(GetType(1), 'N');
    EXPECT_EQ(cell(1, 1), "abc");
    EXPECT_EQ(SetType(2, 'C', 4, 0), 1);
    EXPECT_EQ(SetType(2, 'N', 13, 0), 1);
    EXPECT_EQ(cell(2, 1), "12.5");
}

// Setting 50 rows does not reduce the 100 allocated, while a length of 250 raises both the
// allocation and the row count. Shortening the column to 10 changes only the column's own length.
TEST_F(ColumnStoreTest, RowsOnlyGrow)
{
    AddColumn("A", 'N', 13, 0);
    EXPECT_EQ(SetNrows(50), 1);
    EXPECT_EQ(store().allocatedRows(), 100);
    EXPECT_EQ(SetLength(1, 250, 0), 1);
    EXPECT_EQ(store().allocatedRows(), 250);
    EXPECT_EQ(grid.maxRows(), 250);
    EXPECT_EQ(GetNrows(), 250);
    EXPECT_EQ(SetLength(1, 10, 0), 1);
    EXPECT_EQ(GetNrows(), 250);
    EXPECT_EQ(store().record(0).dimensions[0], 10);
    EXPECT_EQ(SetMaxcols(5), 5);
    EXPECT_EQ(GetNcols(), 5);
}

// Serial numbers become dates by subtracting 18263: 18264 is day 1, 1/1/50.
TEST_F(ColumnStoreTest, PropertiesConvertSerialNumbersToDates)
{
    AddColumn("Serial", 'N', 13, 0);
    fill(1, {"18264", "18263.7", " "});
    platform::MessageBoxRecorder recorder;
    // The answer must be queued before the call, which asks about the serial numbers while it
    // runs.
    recorder.queueAnswer(platform::kIdYes);
    ASSERT_EQ(modifycolumn(0, "first day", 'D', 0, "Day", "", 0, 10), 1);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kSerialDayNumbers});
    EXPECT_EQ(cell(1, 1), "1/1/50");
    EXPECT_EQ(cell(1, 2), "12/31/49");  // read as the whole number 18263, day 0
    EXPECT_EQ(cell(1, 3), " ");
    EXPECT_EQ(GetType(0), 'D');
    EXPECT_EQ(cell(1, tobrin::kHeaderRow), "Day");
    std::string comment;
    GetComment(comment, 0);
    EXPECT_EQ(comment, "first day" + std::string(16, ' '));
    // The undo keeps the record from before the change, so its type letter is still N.
    EXPECT_EQ(dataSheet().undo.kind, kUndoColumnProperties);
    EXPECT_EQ(dataSheet().undo.savedRecord.typeLetter, 'N');
}

TEST_F(ColumnStoreTest, PropertiesConvertDatesBackAndFormatNumbers)
{
    AddColumn("When", 'D', 10, 0);
    fill(1, {"1/2/50", ""});
    // Going back to a number gives the day count, 2 for 1/2/50, and an empty date becomes a single
    // blank.
    ASSERT_EQ(modifycolumn(0, "", 'N', 0, "When", "", 1, 10), 1);
    EXPECT_EQ(cell(1, 1), "2");
    EXPECT_EQ(cell(1, 2), " ");

    ASSERT_EQ(modifycolumn(0, "", 'F', 3, "When", "", 1, 10), 1);
    // F with three decimals is stored as the type letter 3, and the cells are formatted anew to
    // match.
    EXPECT_EQ(GetType(0), '3');
    EXPECT_EQ(cell(1, 1), "2.000");

    AddColumn("Label", 'C', 8, 0);
    SetType(2, 'C', 8, 0);
    fill(2, {"abc", "12"});
    ASSERT_EQ(modifycolumn(1, "", 'N', 0, "Label", "", 1, 13), 1);
    // A text that is no number is emptied here, whereas SetType would refuse the whole change.
    EXPECT_EQ(cell(2, 1), "");
    EXPECT_EQ(cell(2, 2), "12");
    EXPECT_EQ(cell(2, tobrin::kHeaderRow), "Label");  // not taken for a matrix
    EXPECT_EQ(store().record(1).dimensionCount, 1);
}

// The refused calls exceed the limits by one each: 33 characters for a name of 32, 257 for a
// formula of 256, and record 256 where 255 is the last. The letter Z is no known type.
TEST_F(ColumnStoreTest, PropertiesRefuseBadInputAndLockFormulaColumns)
{
    AddColumn("A", 'N', 13, 0);
    EXPECT_EQ(modifycolumn(0, "", 'N', 0, std::string(33, 'x'), "", 1, 13), 0);
    EXPECT_EQ(modifycolumn(0, "", 'N', 0, "A", std::string(257, 'x'), 1, 13), 0);
    EXPECT_EQ(modifycolumn(0, "", 'Z', 0, "A", "", 1, 13), 0);
    EXPECT_EQ(modifycolumn(256, "", 'N', 0, "A", "", 1, 13), 0);
    EXPECT_EQ(nameOf(0), "A");
    ASSERT_EQ(modifycolumn(0, "", 'X', 0, "A", "B * 2", 1, 13), 1);
    // The X is kept as the format type only; the cells themselves count as numbers, and they are
    // locked against typing.
    EXPECT_EQ(GetFormatType(0), 'X');
    EXPECT_EQ(GetType(0), 'N');
    EXPECT_TRUE(grid.isLocked(1, 5));
    std::string formula;
    GetFormula(formula, 0);
    // The formula comes back padded to its full 256 characters, 5 + 251.
    EXPECT_EQ(formula, "B * 2" + std::string(251, ' '));
}

}  // namespace
