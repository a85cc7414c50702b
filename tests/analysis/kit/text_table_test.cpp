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
        {13.285714285714286, CellFormat::Number, 10, 0, "   13.2857"},
        {39.0, CellFormat::Number, 9, 0, "     39.0"},
        {123456789.0, CellFormat::Number, 8, 0, " 1.235E8"}, // rounded to fit, never dropped
        {"mpg", CellFormat::Text, 6, 0, "mpg   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCell(c.cell, c.format, c.width, c.decimals), c.expected) << c.expected;
}

TEST(TextTable, RowsSpanColumnsAndLabelsTakeTheirShareOfTheWidth)
{
    constexpr TableColumn columns[] = {
        {4, CellFormat::Integer}, {10, CellFormat::Number}, {10, CellFormat::Number}, {9, CellFormat::Integer}};
    const TextTable table(columns);
    EXPECT_EQ(table.width(), 33);
    EXPECT_EQ(table.rule(), std::string(33, '-'));
    EXPECT_EQ(table.row({1, 9.0, 13.2857, 2}), "   1       9.0   13.2857        2");
    EXPECT_EQ(table.row({TableCell::labelled("above", 39.0, 2), TableCell::blank(), 0}),
              "above     39.0                  0");
    // Cells past the last column are left out.
    EXPECT_EQ(table.row({1, 2.0, 3.0, 4, 5}), table.row({1, 2.0, 3.0, 4}));
}

// A number in a row keeps a blank of its own only where the next column's text would touch it:
// a right-aligned one after a cell that ends with a blank, and a left-aligned one before a cell
// that opens with one or in the table's last column, reach their field's edge.
TEST(TextTable, ANumberKeepsABlankOnlyWhereItsNeighbourWouldTouchIt)
{
    constexpr TableColumn anova[] = {
        {20, CellFormat::Text}, {16, CellFormat::Number}, {7, CellFormat::Integer}, {13, CellFormat::Number}};
    const TextTable right(anova);
    // After the degrees of freedom a mean square of 13 characters takes the exponent form.
    EXPECT_EQ(right.row({"Within groups", 0.00189125, 208, 9.092565669e-06}),
              "Within groups             0.00189125    208   9.09257E-6");
    // After blanks it fills its field.
    EXPECT_EQ(right.row({"Within groups", 0.00189125, TableCell("       "), 9.092565669e-06}),
              "Within groups             0.00189125       0.00000909257");
    // A source as wide as its column is kept apart from the number after it.
    constexpr TableColumn named[] = {{6, CellFormat::Text}, {13, CellFormat::Number}};
    const TextTable sources(named);
    EXPECT_EQ(sources.row({"Source", -0.0000123456789}), "Source  -1.23457E-5");
    EXPECT_EQ(sources.row({"Error", -0.0000123456789}), "Error -0.0000123457");

    // Left-aligned: before another left-aligned number, before a right-aligned one (which opens
    // with a blank), and in the last column.
    constexpr TableColumn path[] = {
        {10, CellFormat::NumberLeft}, {10, CellFormat::NumberLeft}, {12, CellFormat::Number}};
    const TextTable left(path);
    EXPECT_EQ(left.row({-0.0254507, -0.0254507, 1.0}), "-0.025451 -0.0254507         1.0");
    EXPECT_EQ(left.row({-0.0254507, TableCell::blank(), 1.0}), "-0.0254507                   1.0");
    EXPECT_EQ(TextTable(std::span(path, 2)).row({-0.0254507, -0.0254507}), "-0.025451 -0.0254507");
}

} // namespace
} // namespace orvan::test
