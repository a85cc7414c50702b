// The table builders lay a row out in their shape's columns: what a row leaves out ends it, a
// missing value leaves its column blank, a marker opens the P-value's column, and numbers are
// written with the profile the builder was given.

#include <gtest/gtest.h>

#include <string>

#include "kit/mean_comparisons.h"
#include "kit/numeric_profile.h"
#include "kit/pane_tables.h"
#include "records/missing_value.h"

namespace orvan::test {
namespace {

using records::kMissing;

TEST(PaneTables, AnovaRowsFillTheShapesColumns)
{
    // The widths can be checked in the Model row: the source takes 8 characters, 411.5 ends a
    // field of 15 and 0.0001 one of 11.
    const tables::AnovaTable table(tables::AnovaShape{.source = 8, .meanSquare = 15, .pValue = 11});
    // The marker "(1)  " uses 5 of the P-value's 11 characters, so 0.1250 still ends where it
    // would without one. Row B keeps its trailing blanks because its last two values are missing,
    // not left out.
    const struct {
        std::string row;
        std::string expected;
    } cases[] = {
        {table.tested("Model", 1234.5, 3, 411.5, 12.3456, 0.00012),
         "Model             1234.5      3          411.5      12.35     0.0001"},
        {table.tested("A", 10.0, 1, 10.0, 2.5, 0.125, "(1)  "),
         "A                   10.0      1           10.0       2.50(1)  0.1250"},
        {table.tested("B", 10.0, 1, 10.0, kMissing, kMissing),
         "B                   10.0      1           10.0                      "},
        {table.untested("Residual", 56.0, 28, 2.0), "Residual            56.0     28            2.0"},
        {table.total("Total", 1290.5, 31), "Total             1290.5     31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.row, c.expected);
}

TEST(PaneTables, CoefficientAndLimitsRowsTakeTheirValuesInOrder)
{
    const tables::CoefficientTable tests(tables::CoefficientTestsShape(10, 10));
    // The P-value has four decimals, so 1.49e-12 reads 0.0000 instead of taking an exponent.
    EXPECT_EQ(tests.row("slope", {3.93241, 0.415513, 9.46399, 1.49e-12}),
              "slope        3.93241  0.415513   9.46399    0.0000");
    const tables::CoefficientTable limits(tables::CoefficientLimitsShape(6, 9, 7));
    // The label takes 6 characters, the next four values 9 each and the last one 7.
    EXPECT_EQ(limits.row("x", {2.0, 0.5, 1.0, 3.0, 1.25}), "x           2.0      0.5      1.0      3.0   1.25");
    EXPECT_EQ(limits.row("const", {2.0, 0.5}), "const       2.0      0.5");

    const tables::LimitsTable means(tables::kFactorMeansShape);
    // Missing limits still pad the row across their columns; the same call without them gives a
    // shorter row.
    EXPECT_EQ(means.row("a ", 10, 18.0, 0.5, kMissing, kMissing),
              "a 10       18.0         0.5                                 ");
    EXPECT_EQ(means.row("a ", 10, 18.0, 0.5), "a 10       18.0         0.5         ");
}

TEST(PaneTables, ComparisonRowsMarkGroupsAndDifferences)
{
    RangeTest test;
    test.columns = {{1, 1, 0}, {0, 1, 1}};
    const tables::ComparisonTable table(tables::ComparisonShape{.level = 4, .pair = 8});
    // The level index counts from zero: entry 1 is set in both columns, hence two X marks.
    EXPECT_EQ(table.group("ctl", 10, 5.032, test, 1), "ctl 10        5.032             XX");
    // The star has a place of its own before the difference, so -0.371 and the unstarred 0.5 below
    // start at the same position.
    EXPECT_EQ(table.contrast("a - b", true, -0.371, 0.6), "a - b    *-0.371               0.6               ");
    EXPECT_EQ(table.contrast("a - b", false, 0.5), "a - b     0.5               ");
}

TEST(PaneTables, NumbersAreWrittenWithTheGivenProfile)
{
    IntlSettings intl;
    intl.decimal = ',';
    const NumericProfile profile = moduleNumericProfile(intl);
    // Only the source width is set; the mean square and P-value fall back to default widths, 13
    // each in this row.
    const tables::AnovaTable table(tables::AnovaShape{.source = 2}, &profile);
    EXPECT_EQ(table.tested("A", 1.5, 1, 1.5, 2.25, 0.5),
              "A              1,5      1          1,5       2,25       0,5000");
}

} // namespace
} // namespace orvan::test
