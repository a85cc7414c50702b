// What the sheet's print-out covers: the range kinds, the blank rows at the end, the column
// names and the data file's line; and a count that draws nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/sheet_printing.h"
#include "platform/canvas_recording.h"
#include "tests/datasheet/sheet_fixture.h"

namespace {

using namespace gridell;

class SheetPrinting : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        // Must come first: it attaches the grid and starts the new sheet that the columns are
        // added to.
        LoadedSheet::SetUp();
        // Columns A to E, rows 1 to 8 hold "<letter><row>", rows 9 and 10 are blank.
        for (const char name : std::string("ABCDE")) {
            // The new column goes last, so GetNcols() is its number in the calls below.
            AddColumn(std::string(1, name), 'C', 6, 0);
            SetLength(GetNcols(), 10, 0);
            for (int r = 1; r <= 8; ++r)
                MySSSetData(GetNcols(), r, std::string(1, name) + std::to_string(r));
        }
    }
    void select(int firstColumn, int firstRow, int lastColumn, int lastRow)
    {
        // A 0 stands for the whole line: rows 0 to 0 select full columns, and columns 0 to 0
        // select full rows.
        grid.setSelection({firstColumn, firstRow}, {lastColumn, lastRow});
    }
};

TEST_F(SheetPrinting, EachRangeKindCoversItsRowsAndColumns)
{
    struct Case {
        int kind, first, last;
        tobrin::CellBlock selection;
        std::vector<std::string> names;
        std::vector<int> rows;
    };
    // Kind 0 takes the sheet up to its last filled row, kind 1 the selection, kind 2 the rows
    // first to last. A block down to row 9 and the range 6 to 9 keep blank row 9, but 7 to 12 runs
    // past the ten rows and stops at 8.
    const Case cases[] = {
        {0, 0, 0, {}, {"A", "B", "C", "D", "E"}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {1, 0, 0, {2, 0, 4, 0}, {"B", "C", "D"}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {1, 0, 0, {0, 3, 0, 4}, {"A", "B", "C", "D", "E"}, {3, 4}},
        {1, 0, 0, {2, 5, 3, 9}, {"B", "C"}, {5, 6, 7, 8, 9}},
        {2, 6, 9, {}, {"A", "B", "C", "D", "E"}, {6, 7, 8, 9}},
        {2, 7, 12, {}, {"A", "B", "C", "D", "E"}, {7, 8}},
    };
    for (const Case& c : cases) {
        select(c.selection.firstColumn, c.selection.firstRow, c.selection.lastColumn, c.selection.lastRow);
        const platform::SheetPrintSource source = sheetPrintSource(c.kind, c.first, c.last);
        EXPECT_EQ(source.names, c.names) << c.kind << " " << c.first;
        EXPECT_EQ(source.rows, c.rows) << c.kind << " " << c.first;
        EXPECT_EQ(source.widths.size(), c.names.size());
    }
    select(2, 0, 4, 0);
    // The row is a sheet row, while the column counts from 0 within the printed ones: B, C, D
    // makes 1 the C.
    EXPECT_EQ(sheetPrintSource(1, 0, 0).cell(7, 1), "C7");
}

TEST_F(SheetPrinting, ACountDrawsNothingAndGivesTheDrawnPagesCount)
{
    platform::RecordingCanvas measuring(platform::DeviceCaps::forSize(200, 300, 100, 100));
    measuring.selectFont({"Courier New", 10});
    // Only these three arguments vary, so the count and the drawing share one layout.
    const auto print = [&](int countOnly, int page, platform::Canvas* output) {
        return PrintSpread(0, 0, 0, measuring, 0.2, 0.2, 0.2, 0.2, 0, 0, 100, 50, "Header", 0, countOnly, page, output,
                           0, {});
    };
    const int pages = print(1, 1, &measuring);
    EXPECT_GT(pages, 1);
    // The count was given this canvas as its output too, so an empty list shows that it drew
    // nothing.
    EXPECT_TRUE(measuring.primitives().empty());
    platform::RecordingCanvas out(measuring.deviceCaps());
    out.selectFont({"Courier New", 10});
    // Draws page 2 alone, yet returns the number of all pages.
    EXPECT_EQ(print(0, 2, &out), pages);
    // Stops the test here, since the next lines index into the list.
    ASSERT_GE(out.primitives().size(), 3u);
    EXPECT_EQ(out.primitives()[0].text, "Header");
    EXPECT_NE(out.primitives()[1].text.find("Page 2"), std::string::npos) << out.primitives()[1].text;
    EXPECT_EQ(printSettings().header, "Header");
}

} // namespace
