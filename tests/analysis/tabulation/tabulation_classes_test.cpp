// The classes of Tabulation: their order, counts and labels for numbers, texts and dates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/number_text.h"
#include "analysis/tabulation/tabulation_classes.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

// Builds small columns of numbers or packed texts, has ComputeTabulationClasses sort and count
// them, and compares the total, counts and labels with values worked out by hand. Labels are
// collected in class order, so one vector comparison checks both their order and their text.
// Expected labels are filled with blanks to 20 characters, because the comparison is exact.
std::vector<std::string> labelsOf(const TabulationClasses& classes)
{
    std::vector<std::string> labels;
    for (int j = 0; j < classes.count(); ++j)
        labels.emplace_back(classes.label(j));
    return labels;
}

TabulationColumn numbers(const std::vector<double>& values)
{
    TabulationColumn column;
    column.numbers = values;
    return column;
}

// Resizing cuts as well as fills, so a text beyond 20 characters would lose its end.
std::string padded(std::string text)
{
    text.resize(20, ' ');
    return text;
}

TEST(TabulationClasses, NumbersInAscendingOrderWithoutTheMissing)
{
    const std::vector<double> values{3, 1, 3, records::kMissing, 2.5, 1, 1e12, -7};
    const TabulationClasses classes = ComputeTabulationClasses(numbers(values), 8);
    // Eight rows less the missing one; 1 and 3 occur twice, so 1+2+1+2+1 = 7.
    EXPECT_EQ(classes.total, 7);
    EXPECT_EQ(classes.counts, (std::vector<int>{1, 2, 1, 2, 1}));
    // Whole values within 32 bits as integers; 1e12 is whole but too large for them.
    EXPECT_EQ(labelsOf(classes), (std::vector<std::string>{padded("-7"), padded("1"), padded("2.5"), padded("3"),
                                                           padded(FormatNumber(1e12, 16))}));
    // The expected label above comes from FormatNumber too, so only this line rules out the plain
    // digits.
    EXPECT_NE(classes.label(4).substr(0, 13), "1000000000000");
}

TEST(TabulationClasses, TextsByEveryCharacter)
{
    // Width 24: the last two texts agree in their first 20 characters only; "b" and "B" differ in case.
    const int width = 24;
    const std::vector<std::string> rows{"b",  "a", "", "b", "B", "abcdefghijklmnopqrstX", "abcdefghijklmnopqrstY",
                                        "   "};
    std::string packed;
    for (std::string row : rows) {
        // Each row must fill exactly 24 characters, since the packed string has no separators; row
        // is a copy.
        row.resize(width, ' ');
        packed += row;
    }
    TabulationColumn texts;
    texts.texts = packed;
    texts.width = width;
    const TabulationClasses classes = ComputeTabulationClasses(texts, 8);
    // The empty and the blank row are both 24 spaces once filled, and neither counts: 8 - 2 = 6.
    EXPECT_EQ(classes.total, 6);
    ASSERT_EQ(classes.count(), 5);
    EXPECT_EQ(classes.counts, (std::vector<int>{1, 1, 1, 1, 2}));
    EXPECT_EQ(labelsOf(classes), (std::vector<std::string>{padded("B"), padded("a"), "abcdefghijklmnopqrst",
                                                           "abcdefghijklmnopqrst", padded("b")}));
}

TEST(TabulationClasses, DatesLabelledAsDatesAndTimesAsNumbers)
{
    const double day = 40000.0;
    EXPECT_EQ(TabulationClassLabel(day, 'D'), padded(FormatDateLabel(day, 'D')));
    // Guards the line above, which would also hold if dates were formatted as plain numbers.
    EXPECT_NE(TabulationClassLabel(day, 'D'), padded("40000"));
    EXPECT_EQ(TabulationClassLabel(day, 'T'), padded("40000"));
}

TEST(TabulationClasses, NoRowsOrNoValuesGiveNoClasses)
{
    const std::vector<double> missing{records::kMissing, records::kMissing};
    EXPECT_EQ(ComputeTabulationClasses(numbers(missing), 2).count(), 0);
    EXPECT_EQ(ComputeTabulationClasses(numbers(missing), 0).total, 0);
}

} // namespace
} // namespace orvan
