// The text table lays out cells by its columns' widths and formats: blanks, integers, fixed
// decimals, six-digit numbers, limits rounded to fit, and labelled cells spanning columns.

#include <gtest/gtest.h>

#include <string>

#include "kit/text_table.h"
#include "records/missing_value.h"

namespace orvan::test {
namespace {

TEST(TextTable, CellsAreLaidOutByTheirColumnsFormat)
{
    struct Case {
        TableCell cell;
        CellFormat format;
        int width;
        int decimals;
        std::string expected;
    };
    const Case cases[] = {
        {TableCell::blank(), CellFormat::Integer, 4, 0, "    "},
        {12, CellFormat::Integer, 5, 0, "   12"},
        {123456, CellFormat::Integer, 3, 0, "123456"}, // too wide: shown whole
        {0.0625, CellFormat::Fixed, 14, 4, "        0.0625"},
        {records::kMissing, CellFormat::Fixed, 6, 2, "      "},
        {20.090625, CellFormat::Number, 10, 0, "   20.0906"},
        {13.285714285714286, CellFormat::Limit, 10, 0, "   13.2857"},
        {39.0, CellFormat::Limit, 9, 0, "     39.0"},
        {123456789.0, CellFormat::Limit, 8, 0, " 1.235E8"}, // rounded to fit, never dropped
        {"mpg", CellFormat::Text, 6, 0, "mpg   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCell(c.cell, c.format, c.width, c.decimals), c.expected) << c.expected;
}

TEST(TextTable, RowsSpanColumnsAndLabelsTakeTheirShareOfTheWidth)
{
    constexpr TableColumn columns[] = {
        {4, CellFormat::Integer}, {10, CellFormat::Limit}, {10, CellFormat::Limit}, {9, CellFormat::Integer}};
    const TextTable table(columns);
    EXPECT_EQ(table.width(), 33);
    EXPECT_EQ(table.rule(), std::string(33, '-'));
    EXPECT_EQ(table.row({1, 9.0, 13.2857, 2}), "   1       9.0   13.2857        2");
    EXPECT_EQ(table.row({TableCell::labelled("above", 39.0, 2), TableCell::blank(), 0}),
              "above     39.0                  0");
    // Cells past the last column are left out.
    EXPECT_EQ(table.row({1, 2.0, 3.0, 4, 5}), table.row({1, 2.0, 3.0, 4}));
}

} // namespace
} // namespace orvan::test
