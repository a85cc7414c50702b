// Sorting rows by one or two keys and recoding a column by ranges, with their undo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datasheet/browse_window.h"
#include "datasheet/column_exports.h"
#include "datasheet/command_status.h"
#include "datasheet/day_numbers.h"
#include "datasheet/recode_column.h"
#include "datasheet/sheet_editing.h"
#include "datasheet/sort_rows.h"
#include "tests/datasheet/data_file_fixture.h"

namespace {

using namespace gridell;
using orvan::test::sheetSnapshot;
using Cells = std::vector<std::string>;

// As a rule's new value, this marks the rule as incomplete.
constexpr double kNone = records::kMissing;

class SortRecode : public orvan::test::DataFileTest {
protected:
    int addColumn(std::string_view name, const Cells& cells, char type = 'N')
    {
        // Appends the column, so the first one a test adds is column 1. The cells are then written
        // as text, whatever the type.
        AddColumn(name, type, 13, 0);
        const int column = GetNcols();
        SetLength(column, static_cast<int>(cells.size()), 0);
        for (std::size_t r = 0; r < cells.size(); ++r)
            MySSSetData(column, static_cast<int>(r) + 1, cells[r]);
        // Filling the cells must not count as a change, or a later check of modified() would prove
        // nothing about the sort or recode.
        store().setModified(false);
        return column;
    }
    Cells cells(int column)
    {
        Cells texts;
        // Reads to the row count of the whole sheet, as the grid shows the cells.
        for (int r = 1; r <= store().rowCount(); ++r)
            texts.push_back(cell(column, r));
        return texts;
    }
    // Uses the store's own locale, so the expected texts match the cells in any date order.
    std::string date(int day) { return NumberToDateText(day, 'D', store().locale()); }
    std::intptr_t browse(int command) { return BrowseWndProc(nullptr, kCommandMessage, command, 0); }
};

// SortData counts key columns from 0, with -1 for no second key, while cells() and RecodeColumn
// count from 1. Ascending, the 1s come first as r3, r7, then r5 with 2, then r1, r4 with 3.
// Descending turns the groups round but not the rows within them, and blank r2 and r6 stay last
// both ways.
TEST_F(SortRecode, NumericKeysSortStablyWithMissingLastInBothDirections)
{
    addColumn("key", {"3", "", "1", "3", "2", " ", "1"});
    addColumn("row", {"r1", "r2", "r3", "r4", "r5", "r6", "r7"}, 'C');
    struct Case {
        int direction;
        Cells rows;
    };
    for (const Case& c :
         {Case{0, {"r3", "r7", "r5", "r1", "r4", "r2", "r6"}}, Case{1, {"r1", "r4", "r5", "r3", "r7", "r2", "r6"}}}) {
        const auto before = sheetSnapshot();
        EXPECT_EQ(SortData(0, -1, c.direction, 0), 1);
        EXPECT_EQ(cells(2), c.rows) << "direction " << c.direction;
        EXPECT_EQ(GetUndoType(), kUndoSort);
        EXPECT_TRUE(store().modified());
        // Status 26 is 0 while a sort can be undone and 1 when there is none to undo.
        EXPECT_EQ(Status(26), 0);
        // Also brings back the starting order for the second direction.
        browse(kBrowseUndoSort);
        EXPECT_EQ(sheetSnapshot(), before);
        EXPECT_EQ(Status(26), 1);
        EXPECT_EQ(GetUndoType(), kUndoNone);
    }
}

TEST_F(SortRecode, SecondKeyOrdersTiesOfTheFirstAndBothPassesAreUndone)
{
    addColumn("group", {"b", "a", "b", "a", "b"}, 'C');
    addColumn("value", {"5", "7", "1", "7", "3"});
    addColumn("row", {"r1", "r2", "r3", "r4", "r5"}, 'C');
    const auto before = sheetSnapshot();
    SortData(0, 1, 1, 0);
    // Descending by group, then by value; r2 and r4 are equal in both and keep their order.
    EXPECT_EQ(cells(3), (Cells{"r1", "r5", "r3", "r2", "r4"}));
    EXPECT_EQ(cells(2), (Cells{"5", "3", "1", "7", "7"}));
    // One command puts back the order from before both keys were applied.
    browse(kBrowseUndoSort);
    EXPECT_EQ(sheetSnapshot(), before);
}

TEST_F(SortRecode, TextKeysCompareBytesWithEmptyTextsLastAscendingFirstDescending)
{
    addColumn("name", {"abc", "", "a", "B", "ab", " "}, 'C');
    SortData(0, -1, 0, 0);
    // Capital B is byte 66 and small a is 97, so B leads. The empty text and the single space
    // count as equal and keep their order.
    EXPECT_EQ(cells(1), (Cells{"B", "a", "ab", "abc", "", " "}));
    // Starts from the ascending result, not from the order the cells were added in.
    SortData(0, -1, 1, 0);
    EXPECT_EQ(cells(1), (Cells{"", " ", "abc", "ab", "a", "B"}));
}

TEST_F(SortRecode, DateAndTimeKeysSortByTheirNumbersNotTheirTexts)
{
    // 1 January 1990, 31 December 1989, 2 January 1990: by text the last day of 1989 would
    // come last, with the day or the month first.
    const Cells dates = {date(14611), date(14610), date(14612)};
    addColumn("when", dates, 'D');
    // As text, 10:00:00 would come before 9:30:00.
    addColumn("clock", {"10:00:00", "9:30:00", "23:59:59"}, 'S');
    SortData(0, -1, 0, 0);
    EXPECT_EQ(cells(1), (Cells{dates[1], dates[0], dates[2]}));
    SortData(1, -1, 0, 0);
    EXPECT_EQ(cells(2), (Cells{"9:30:00", "10:00:00", "23:59:59"}));
}

TEST_F(SortRecode, SelectedBlockMovesOnlyItsCellsAndAnEditEndsTheUndo)
{
    addColumn("a", {"4", "3", "2", "1"});
    addColumn("b", {"x4", "x3", "x2", "x1"}, 'C');
    addColumn("c", {"c1", "c2", "c3", "c4"}, 'C');
    // Columns 1 and 2, rows 2 to 4. Only 3, 2, 1 are sorted, taking x3, x2, x1 with them; the 4 in
    // row 1 stays on top although it is the largest.
    grid.setSelection({1, 2}, {2, 4});
    SortData(0, -1, 0, 1);
    EXPECT_EQ(cells(1), (Cells{"4", "1", "2", "3"}));
    EXPECT_EQ(cells(2), (Cells{"x4", "x1", "x2", "x3"}));
    EXPECT_EQ(cells(3), (Cells{"c1", "c2", "c3", "c4"}));
    // A later change marks the sheet modified: the cells no longer stand where the sort left
    // them, so there is nothing left to put back.
    SetChangeFlag(1);
    EXPECT_EQ(Status(26), 1);
    const auto sorted = sheetSnapshot();
    browse(kBrowseUndoSort);
    EXPECT_EQ(sheetSnapshot(), sorted);
}

TEST_F(SortRecode, OneRowAndAnEmptySheetSortWithoutHarm)
{
    addColumn("a", {"7"});
    EXPECT_EQ(SortData(0, -1, 1, 0), 1);
    EXPECT_EQ(cells(1), Cells{"7"});
    browse(kBrowseUndoSort);
    EXPECT_EQ(cells(1), Cells{"7"});
    dataSheet().newUntitledSheet();
    EXPECT_EQ(SortData(0, -1, 0, 0), 1);
    // With no rows to sort, even other key columns and the selection flag give the normal result
    // of 1.
    EXPECT_EQ(SortData(5, 3, 0, 1), 1);
}

// Ranges 0-10 -> 1 and 10-20 -> 2 unless a case says otherwise.
RecodeRules twoRanges(int closure, bool extend, bool unmatchedToMissing = false)
{
    RecodeRules rules;
    rules.closure = closure;
    rules.extendPattern = extend;
    rules.unmatchedToMissing = unmatchedToMissing;
    // The ranges meet at 10, which makes the closure visible. Closure 0 holds both ends, so 10
    // goes to the first range; 1 holds only the lower end, so 10 becomes 2; 2 holds only the upper
    // end, so 10 becomes 1; 3 holds neither, so 10 matches nothing.
    rules.from[0] = 0;
    rules.to[0] = 10;
    rules.newValue[0] = 1;
    rules.from[1] = 10;
    rules.to[1] = 20;
    rules.newValue[1] = 2;
    return rules;
}

TEST_F(SortRecode, NumericRecodeByRangesClosuresAndTheContinuedSeries)
{
    struct Case {
        const char* what;
        RecodeRules rules;
        Cells in;
        Cells out;
    };
    // With extendPattern, the step between the first two rules carries on both ways: ranges move
    // by 10 and new values by 1. So 35 falls in 30 to 40 and gives 4, and -5 falls in -10 to 0 and
    // gives 0.
    RecodeRules noSecondNew = twoRanges(1, true);
    // The second rule drops out: 15 stays as it is, and 35 has no step to follow.
    noSecondNew.newValue[1] = kNone;
    RecodeRules zeroStep = twoRanges(0, true);
    // Both ranges now start at 0, so there is no distance to carry on by; 5 still gets the first
    // rule's 1.
    zeroStep.from[1] = 0;
    zeroStep.to[1] = 10;
    RecodeRules decades;
    decades.extendPattern = true;
    for (std::size_t i = 0; i < kRecodeRules; ++i) {
        decades.from[i] = 10.0 * static_cast<double>(i);
        // Ranges 0 to 9, 10 to 19 and so on leave gaps: 69.5 lies between two of them and is kept.
        // The series goes on past the last rule, so 75 gives 8 and 152, in 150 to 159, gives 16.
        decades.to[i] = decades.from[i] + 9;
        decades.newValue[i] = static_cast<double>(i) + 1;
    }
    RecodeRules decadesKept = decades;
    decadesKept.extendPattern = false;
    const std::vector<Case> cases = {
        {"closure 1, series", twoRanges(1, true), {"35", "-5", "10", "30", "20", ""}, {"4", "0", "2", "4", "3", ""}},
        {"closure 0: the first range wins", twoRanges(0, false), {"10", "35", "123.456789"}, {"1", "35", "123.456789"}},
        {"closure 2 and 3", twoRanges(2, true), {"10", "20", "30", "0"}, {"1", "2", "3", "0"}},
        {"unmatched to missing", twoRanges(3, false, true), {"10", "5", "", "-1"}, {"", "1", "", ""}},
        {"a rule without a new value makes no series", noSecondNew, {"35", "5", "15"}, {"35", "1", "15"}},
        {"a step of 0 makes no series", zeroStep, {"35", "5"}, {"35", "1"}},
        {"a series of seven ranges", decades, {"75", "152", "69.5", "70"}, {"8", "16", "69.5", "8"}},
        {"without the box", decadesKept, {"75", "152"}, {"75", "152"}},
    };
    for (const Case& c : cases) {
        // A fresh sheet for each case makes x column 1 again.
        dataSheet().newUntitledSheet();
        addColumn("x", c.in);
        EXPECT_EQ(RecodeColumn(1, c.rules), 1);
        EXPECT_EQ(cells(1), c.out) << c.what;
    }
}

TEST_F(SortRecode, RecodeWritesOnlyChangedRowsAtFullPrecisionAndIsUndone)
{
    addColumn("x", {"123.456789", "5", "-1.23456789e-5", ""});
    addColumn("y", {"kept", "kept", "kept", "kept"}, 'C');
    const auto before = sheetSnapshot();
    // Only 5 lies in a range. The last number is just below 0 and keeps its exponent form, which a
    // rewrite of unmatched cells could change.
    RecodeRules rules = twoRanges(0, false);
    rules.newValue[0] = 0.1234567890123;
    EXPECT_EQ(RecodeColumn(1, rules), 1);
    EXPECT_EQ(cells(1), (Cells{"123.456789", "0.1234567890123", "-1.23456789e-5", ""}));
    EXPECT_EQ(GetUndoType(), kUndoRecode);
    EXPECT_TRUE(store().modified());
    // Command 36 takes the recode back.
    browse(36);
    EXPECT_EQ(sheetSnapshot(), before);
}

TEST_F(SortRecode, RecodedDatesStayDates)
{
    const Cells dates = {date(100), date(200), date(300)};
    addColumn("when", dates, 'D');
    RecodeRules rules;
    // The limits and the new value are day numbers: 200 lies between 150 and 250 and becomes day
    // 1000, shown as a date again.
    rules.from[0] = 150;
    rules.to[0] = 250;
    rules.newValue[0] = 1000;
    RecodeColumn(1, rules);
    EXPECT_EQ(cells(1), (Cells{dates[0], date(1000), dates[2]}));
}

TEST_F(SortRecode, TextRecodeIgnoresCaseAndNeverWritesEmptyCells)
{
    addColumn("fruit", {"apple", "Banana", "zebra", "", "  cherry  ", " pear  "}, 'C');
    RecodeRules rules;
    rules.numeric = false;
    // Banana is longer than B and so sorts after it; it misses this range and falls to the next
    // one, b to m. Cherry gets there too, its outer spaces being ignored.
    rules.fromText[0] = "A";
    rules.toText[0] = "B";
    rules.newText[0] = "early";
    rules.fromText[1] = "b";
    rules.toText[1] = "m";
    rules.newText[1] = " middle"; // written as it was given
    // Incomplete: takes no part.
    rules.fromText[2] = "y";
    rules.toText[2] = "zz";
    // A cell no rule holds goes back trimmed.
    RecodeColumn(1, rules);
    EXPECT_EQ(cells(1), (Cells{"early", " middle", "zebra", "", " middle", "pear"}));
    // Back to the original texts, so the second recode does not work on the results of the first.
    browse(36);
    rules.unmatchedToMissing = true;
    RecodeColumn(1, rules);
    EXPECT_EQ(cells(1), (Cells{"early", " middle", "", "", " middle", ""}));
}

TEST(CompareTextsIgnoringCase, FoldsToSmallLettersAsTheCLibraryDoes)
{
    EXPECT_EQ(compareTextsIgnoringCase("Apple", "aPPLE"), 0);
    // Folding to capitals would reverse this one: _ is 95, a is 97 and A is 65.
    EXPECT_LT(compareTextsIgnoringCase("_", "a"), 0); // '_' lies between capitals and small letters
    // When one text begins the other, the shorter comes first.
    EXPECT_LT(compareTextsIgnoringCase("ab", "ABC"), 0);
    EXPECT_GT(compareTextsIgnoringCase("b", "A"), 0);
}

} // namespace
