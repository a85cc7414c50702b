/*
 * Checks the grid control by itself, without the call layer: texts, colours, locks, column widths,
 * cell types, saved blocks, pasted text and files. Most tests start from a filled grid whose texts
 * name their own column and row, so a cell that moved can be told by what it holds. Columns and
 * rows count from 1, the header row has its own constant, and kAll stands for a whole row or
 * column. Calls that would reach outside the grid are expected to report failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "calllayer/grid_control.h"
#include "tests/support/test_support.h"

namespace {

using namespace tobrin;

// A small grid: 4 columns by 10 rows, column c row r holding "c.r".
class SmallGrid : public ::testing::Test {
protected:
    // The size has to be set before the texts, because a cell outside the grid refuses its text.
    void SetUp() override
    {
        grid.setMaxColumns(4);
        grid.setMaxRows(10);
        for (int c = 1; c <= 4; ++c)
            for (int r = 1; r <= 10; ++r)
                grid.setCellText(c, r, std::to_string(c) + "." + std::to_string(r));
    }
    GridControl grid;
};

TEST_F(SmallGrid, TextsOutsideTheGridAreRefusedAndReadEmpty)
{
    EXPECT_FALSE(grid.setCellText(5, 1, "x"));
    EXPECT_FALSE(grid.setCellText(1, 11, "x"));
    // Row 0 is refused while kHeaderRow is accepted below, so the header must be reached through
    // the constant.
    EXPECT_FALSE(grid.setCellText(1, 0, "x"));
    EXPECT_FALSE(grid.setCellText(1, 1, std::string(kCellTextLimit + 1, 'a')));
    EXPECT_EQ(grid.cellText(1, 11), "");
    EXPECT_EQ(grid.cellText(0, 1), "");
    EXPECT_TRUE(grid.setCellText(2, kHeaderRow, "Weight"));
    EXPECT_EQ(grid.cellText(2, kHeaderRow), "Weight");
}

TEST_F(SmallGrid, RewritingCellsKeepsEveryOtherText)
{
    // Shorter, longer and emptied texts, many times over, so that the packed pool compacts.
    for (int round = 0; round < 2000; ++round) {
        // The lengths run from 0 to 36 and start over, so the text grows by one character at a
        // time and then drops to nothing.
        grid.setCellText(2, 3, std::string(static_cast<std::size_t>(round % 37), 'x'));
        grid.setCellText(2, 4, round % 2 ? "" : "long text of the fourth row");
    }
    // 1999 = 54 * 37 + 1, so the last round leaves a single x; it is also an odd round, which
    // leaves row 4 empty.
    EXPECT_EQ(grid.cellText(2, 3), std::string(1999 % 37, 'x'));
    EXPECT_EQ(grid.cellText(2, 4), "");
    for (int r : {1, 2, 5, 10})
        EXPECT_EQ(grid.cellText(2, r), "2." + std::to_string(r));
}

TEST_F(SmallGrid, AColumnWrittenAtOnceHoldsWhatCellByCellWritingLeaves)
{
    // Empty texts leave their cells, rows past the grid and texts over the limit are refused,
    // longer and shorter texts replace the old ones; the stamp changes.
    struct Case {
        const char* what;
        int column;
        int first;
        std::vector<std::string> texts;
    };
    // The cases share one grid, and the last two both use column 4. In the second case the texts
    // start at row 8, so x and y land in rows 9 and 10 and the rest falls past the end.
    const Case cases[] = {
        {"over every row", 1, 1, {"a", "", "longer text than before", "", "", "", "", "", "", "z"}},
        {"from the middle past the last row", 2, 8, {"", "x", "y", "past", "past too"}},
        {"with a text over the limit", 3, 2, {"b", std::string(kCellTextLimit + 1, 'a'), "", "c"}},
        {"nothing but empty texts", 4, 1, {"", "", ""}},
        {"nothing at all", 4, 5, {}},
    };
    for (const Case& c : cases) {
        // The model starts from the column as it stands now, so a text that must survive is
        // compared as well as one that is written.
        GridControl byCell;
        byCell.setMaxColumns(4);
        byCell.setMaxRows(10);
        for (int r = 1; r <= 10; ++r)
            byCell.setCellText(c.column, r, grid.cellText(c.column, r));
        // An empty text is skipped here because setCellText would clear the cell, whereas
        // setColumnTexts leaves it. Texts too long or past the last row are passed on and refused
        // by setCellText.
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            if (!c.texts[i].empty())
                byCell.setCellText(c.column, c.first + static_cast<int>(i), c.texts[i]);
        const auto stamp = grid.textStamp(c.column);
        // Refusing single texts does not make the call fail; only a column or first row outside
        // the grid does, as the last two checks show.
        EXPECT_TRUE(grid.setColumnTexts(c.column, c.first, c.texts)) << c.what;
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(grid.cellText(c.column, r), byCell.cellText(c.column, r)) << c.what << " row " << r;
        EXPECT_EQ(grid.textExtent(c.column), byCell.textExtent(c.column)) << c.what;
        const bool wrote = std::any_of(c.texts.begin(), c.texts.end(), [](const std::string& t) { return !t.empty(); });
        // The stamp must stay the same when there was no text to write, as in the last two cases.
        EXPECT_EQ(grid.textStamp(c.column) != stamp, wrote) << c.what;
    }
    EXPECT_FALSE(grid.setColumnTexts(5, 1, std::vector<std::string>{"x"}));
    EXPECT_FALSE(grid.setColumnTexts(1, 0, std::vector<std::string>{"x"}));
}

TEST_F(SmallGrid, RowInsertionAndDeletionMoveTextsColoursAndLocksTogether)
{
    const ColourPair red{rgb(255, 0, 0), kBlack};
    grid.setColours(2, 5, red);
    grid.setLocked(3, kAll, true);  // the whole column, rows the grid grows into included
    // The new row goes in before row 3, so the old rows 3 to 10 become 4 to 11 and the red cell
    // goes from row 5 to row 6.
    grid.insertRow(3);
    EXPECT_EQ(grid.maxRows(), 11);
    EXPECT_EQ(grid.cellText(1, 3), "");
    EXPECT_EQ(grid.cellText(1, 4), "1.3");
    EXPECT_EQ(grid.cellText(1, 11), "1.10");
    EXPECT_EQ(grid.colours(2, 6), red);
    EXPECT_EQ(grid.colours(2, 5), grid.defaultColours());
    EXPECT_TRUE(grid.isLocked(3, 2));
    EXPECT_FALSE(grid.isLocked(3, 3));  // a new row carries nothing
    EXPECT_TRUE(grid.isLocked(3, 4));

    grid.deleteRow(3);
    // Row 3, the blank one, is already gone, so this takes out the original first row. The red
    // cell has gone from row 6 to 5 and now to 4.
    grid.deleteRow(1);
    EXPECT_EQ(grid.maxRows(), 9);
    EXPECT_EQ(grid.cellText(1, 1), "1.2");
    EXPECT_EQ(grid.colours(2, 4), red);
    EXPECT_TRUE(grid.isLocked(3, 1) && grid.isLocked(3, 2) && grid.isLocked(3, 9));
    grid.setMaxRows(20);
    // Rows added by growing the grid take the lock of the whole column, unlike the row inserted
    // above.
    EXPECT_TRUE(grid.isLocked(3, 20));
}

TEST_F(SmallGrid, ColumnInsertionAndDeletionMoveWholeColumns)
{
    grid.setColumnWidth(2, 20.0);
    grid.setCellText(2, kHeaderRow, "B");
    // The old column 2 becomes column 3 and takes its header and width along; deleting column 1
    // then brings it back to 2.
    grid.insertColumn(2);
    EXPECT_EQ(grid.maxColumns(), 5);
    EXPECT_EQ(grid.cellText(2, 1), "");
    EXPECT_EQ(grid.cellText(3, 1), "2.1");
    EXPECT_EQ(grid.cellText(3, kHeaderRow), "B");
    EXPECT_EQ(grid.columnWidth(3), 20.0);
    grid.deleteColumn(1);
    EXPECT_EQ(grid.maxColumns(), 4);
    EXPECT_EQ(grid.cellText(2, 1), "2.1");
}

TEST_F(SmallGrid, ColouringWithTheDefaultColoursGivesLockedCellsTheirLockColoursBack)
{
    const ColourPair lockColours{rgb(192, 192, 192), kBlack};
    grid.setLockColours(lockColours);
    grid.setLocked(1, 2, true);
    grid.setRangeColours({1, 1, 4, 3}, {rgb(0, 0, 255), kWhite});
    // Colours set on a locked cell win over the lock colours.
    EXPECT_EQ(grid.displayColours(1, 2).background, rgb(0, 0, 255));
    // Giving row 2 the default colours counts as having none of its own, so the locked cell falls
    // back to the lock colours and its neighbour to the defaults. Row 3 stays blue.
    grid.setColours(kAll, 2, grid.defaultColours());
    EXPECT_EQ(grid.displayColours(1, 2), lockColours);
    EXPECT_EQ(grid.displayColours(2, 2), grid.defaultColours());
    EXPECT_EQ(grid.displayColours(2, 3).background, rgb(0, 0, 255));
}

TEST_F(SmallGrid, ClearingHonoursWholeRowsAndColumns)
{
    grid.setLocked(2, 2, true);
    grid.clearData(kAll, 2);
    grid.clearData(4, kAll);
    EXPECT_EQ(grid.cellText(1, 2), "");
    EXPECT_EQ(grid.cellText(4, 7), "");
    EXPECT_EQ(grid.cellText(1, 3), "1.3");
    EXPECT_TRUE(grid.isLocked(2, 2));  // data only
    // Unlike clearData, this takes the locks away along with the texts.
    grid.clearCells(kAll, kAll);
    EXPECT_FALSE(grid.isLocked(2, 2));
    EXPECT_EQ(grid.cellText(3, 9), "");
}

TEST_F(SmallGrid, SavedBlockComesBackWhereItWasTaken)
{
    // The corners are left column, top row, right column, bottom row: columns 2 and 3, rows 3 and
    // 4.
    const auto saved = grid.saveBlock({2, 3, 3, 4});
    ASSERT_TRUE(saved);
    grid.clearDataRange({1, 1, 4, 10});
    EXPECT_TRUE(grid.restoreBlock(*saved));
    EXPECT_EQ(grid.cellText(2, 3), "2.3");
    EXPECT_EQ(grid.cellText(3, 4), "3.4");
    EXPECT_EQ(grid.cellText(1, 3), "");
    EXPECT_FALSE(grid.saveBlock({5, 1, 6, 2}));
    // The block reaches down to row 4, one past the new last row.
    grid.setMaxRows(3);
    EXPECT_FALSE(grid.restoreBlock(*saved));  // the block no longer fits
}

TEST_F(SmallGrid, BlockTextIsTabSeparatedLinesAndPastesBack)
{
    EXPECT_EQ(grid.blockText({1, 1, 2, 2}), "1.1\t2.1\r\n1.2\t2.2\r\n");
    // Lines may end in CR LF or in LF alone. The second line has one field only, so the cell at 4,
    // 10 keeps its text.
    EXPECT_TRUE(grid.pasteText({3, 9}, "a\tb\r\nc\n"));
    EXPECT_EQ(grid.cellText(3, 9), "a");
    EXPECT_EQ(grid.cellText(4, 9), "b");
    EXPECT_EQ(grid.cellText(3, 10), "c");
    EXPECT_EQ(grid.cellText(4, 10), "4.10");
    EXPECT_FALSE(grid.pasteText({4, 10}, "a\tb"));  // would reach past the last column
}

TEST_F(SmallGrid, CellTypesDecideWhatTheUserMayEnter)
{
    NumberFormat format;
    format.decimal = ',';
    grid.setNumberFormat(format);
    // The last two values bound the number, here -10 to 10; for the Edit column below, the 3 is
    // the greatest length.
    grid.setCellType(1, {CellKind::Integer, 0, 0, -10.0, 10.0});
    grid.setCellType(2, {CellKind::Float, 0, 0, -1.0, 1.0});
    grid.setCellType(3, {CellKind::Edit, 0, 3});
    struct Case {
        int column;
        const char* text;
        bool accepted;
    };
    // With the comma as decimal character 0,5 is a number and 0.5 is not. A blank is accepted in
    // the Integer column, and column 4 has no type set.
    const Case cases[] = {{1, "7", true},    {1, "11", false},  {1, "1.5", false}, {1, " ", true},
                          {2, "0,5", true},  {2, "0.5", false}, {2, "2", false},   {3, "abc", true},
                          {3, "abcd", false}, {4, "anything", true}};
    for (const Case& c : cases)
        EXPECT_EQ(grid.acceptsText(c.column, c.text), c.accepted) << c.column << " " << c.text;
}

TEST_F(SmallGrid, ShowCellMovesTheNotionalVisibleRange)
{
    grid.setMaxRows(1000);
    grid.setVisibleRange({1, 1}, {4, 20});
    grid.showCell(1, 500, kShowAtTop);
    EXPECT_EQ(grid.topLeftCell(), (CellRef{1, 500}));
    // Twenty rows stay visible, so with row 800 at the bottom the top row is 800 - 20 + 1 = 781.
    grid.showCell(1, 800, kShowAtBottom);
    EXPECT_EQ(grid.bottomRightCell().row, 800);
    EXPECT_EQ(grid.topLeftCell().row, 781);
}

TEST_F(SmallGrid, OwnFileRoundTripsAndABadFileChangesNothing)
{
    orvan::test::TempDir dir;
    // The tab, the line break and the backslash must all come back unchanged from a file whose
    // records are lines of text.
    grid.setCellText(1, 1, "tab\there\r\nback\\slash");
    grid.setCellText(2, kHeaderRow, "Name");
    grid.setColumnWidth(2, 12.5);
    ASSERT_TRUE(grid.saveToFile(dir.path() / "sheet.grd"));

    GridControl copy;
    ASSERT_TRUE(copy.loadFromFile(dir.path() / "sheet.grd"));
    EXPECT_EQ(copy.maxColumns(), 4);
    EXPECT_EQ(copy.maxRows(), 10);
    EXPECT_EQ(copy.cellText(1, 1), "tab\there\r\nback\\slash");
    EXPECT_EQ(copy.cellText(4, 10), "4.10");
    EXPECT_EQ(copy.cellText(2, kHeaderRow), "Name");
    EXPECT_EQ(copy.columnWidth(2), 12.5);

    std::string text = orvan::test::readFile(dir.path() / "sheet.grd");
    // The added line names column 9 of a four-column sheet, so a file that is good up to its last
    // line has to be refused as a whole.
    text += "cell 9 1 outside\n";
    // Binary mode writes the line ends as they were read.
    std::ofstream(dir.path() / "bad.grd", std::ios::binary) << text;
    EXPECT_FALSE(copy.loadFromFile(dir.path() / "bad.grd"));
    EXPECT_FALSE(copy.loadFromFile(dir.path() / "missing.grd"));
    EXPECT_EQ(copy.cellText(4, 10), "4.10");
}

}  // namespace
