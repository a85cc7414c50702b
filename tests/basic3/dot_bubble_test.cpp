// The dot diagram's summary and stacks and the bubble chart's levels and sizes: against R on
// faithful and USArrests, and on small columns that show each rule.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "modules/basic3/dot_bubble.h"
#include "records/missing_value.h"
#include "tests/basic3/tervale_test_data.h"

namespace tervale {
namespace {

// The marker for a missing value is an ordinary number that equals itself, so the tests can
// compare results with it directly, which NaN would not allow.
constexpr double M = records::kMissing;

// Turns the two columns into a lookup by case name. Callers read it with operator[], which yields
// an empty string for a name not in the file; std::stoi then throws, so a misspelt case cannot
// pass unnoticed.
std::map<std::string, std::string> Reference()
{
    auto columns = test::ReadCsvColumns("tervale/dot_bubble.csv");
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < columns["case"].size(); ++i)
        values[columns["case"][i]] = columns["value"][i];
    return values;
}

// The test data mark a gap with NaN, the code under test with the missing value. Gaps are replaced
// and not removed, so that several columns of one data set still agree row by row.
std::vector<double> Column(const std::string& set, const std::string& name)
{
    std::vector<double> values = test::DataColumn(set, name);
    for (double& v : values)
        if (std::isnan(v))
            v = M;
    return values;
}

TEST(DotDiagram, SummaryOfFaithfulAgreesWithR)
{
    auto r = Reference();
    const std::vector<double> eruptions = Column("faithful", "eruptions");
    // The order must come from the same column as the values, since it holds row numbers into it.
    const DotSummary s = SummarizeDotColumn(eruptions, StableValueOrder(eruptions));
    EXPECT_EQ(s.error, 0);
    EXPECT_EQ(s.count, std::stoi(r["faithful count"]));
    EXPECT_EQ(s.distinct, std::stoi(r["faithful distinct"]));
    test::ExpectRelative(s.mean, r["faithful mean"], 1e-13, "mean");
    test::ExpectRelative(s.deviation, r["faithful sd"], 1e-13, "sd");
}

TEST(DotDiagram, TenIntervalsOfFaithfulHoldRsCounts)
{
    auto r = Reference();
    const std::vector<double> eruptions = Column("faithful", "eruptions");
    const DotStacks stacks = StackDots(eruptions, StableValueOrder(eruptions), 10, 1.6, 3.5);
    std::map<int, int> counts;
    // Dots are drawn at the middle of their interval, so this division lands half an interval away
    // from a boundary and rounding cannot move a dot to a neighbour. A dot of the first interval
    // has x = 1.6 + 0.175, and 0.175 / 0.35 = 0.5 gives index 0.
    for (const Dot& dot : stacks.dots)
        ++counts[static_cast<int>(std::floor((dot.x - 1.6) / 0.35))];
    int tallest = 0;
    for (int j = 0; j < 10; ++j) {
        const int expected = std::stoi(r["faithful interval " + std::to_string(j)]);
        EXPECT_EQ(counts[j], expected) << j;
        tallest = std::max(tallest, expected);
    }
    EXPECT_EQ(stacks.tallest, tallest);
    // One dot for each eruption also shows that none fell outside the axis from 1.6 to 5.1.
    EXPECT_EQ(stacks.dots.size(), eruptions.size());
}

TEST(DotDiagram, EqualValuesStackInRowOrder)
{
    // Rows 0..6: the missing value gets no dot; the 2s and 3s keep their row order.
    const std::vector<double> values = {3, 2, 1, M, 3, 2, 3};
    const std::vector<std::int32_t> order = StableValueOrder(values);
    // The entries are row numbers in order of value: the 1 in row 2, the 2s in rows 1 and 5, the
    // 3s in rows 0, 4 and 6, and last the missing value in row 3.
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 1, 5, 0, 4, 6, 3}));
    // With 0 intervals the dots are not grouped: each different value has its own stack at its own
    // x.
    const DotStacks discrete = StackDots(values, order, 0, 1.0, 2.0);
    // The members are x, y and row. A dot is one unit high and y is its middle, so the third dot
    // of a stack has y = 2.5 and the stack ends at 3, the value of tallest.
    const std::vector<Dot> expected = {{1, 0.5, 2}, {2, 0.5, 1}, {2, 1.5, 5}, {3, 0.5, 0}, {3, 1.5, 4}, {3, 2.5, 6}};
    ASSERT_EQ(discrete.dots.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(discrete.dots[i].x, expected[i].x) << i;
        EXPECT_EQ(discrete.dots[i].y, expected[i].y) << i;
        EXPECT_EQ(discrete.dots[i].row, expected[i].row) << i;
    }
    EXPECT_EQ(discrete.tallest, 3);

    const DotSummary s = SummarizeDotColumn(values, order);
    auto r = Reference();
    EXPECT_EQ(s.count, 6);
    test::ExpectRelative(s.mean, r["small mean"], 1e-14, "mean");
    test::ExpectRelative(s.deviation, r["small sd"], 1e-14, "sd");
}

TEST(DotDiagram, IntervalsTakeTheirUpperBoundAndTheFirstItsLowerOne)
{
    struct Case {
        std::vector<double> values;
        int intervals;
        double start, length;
        std::vector<std::pair<double, double>> dots; // (x, y)
    };
    // Both cases cut the axis from 1 to 3 into two intervals of width 1, with middles 1.5 and 2.5.
    // In the second case 0.5 lies below 1 and 4.0 above 3, so just 1.2 is drawn.
    const Case cases[] = {
        // 1 lies on the first interval's lower bound, 2 on the inner bound: both below.
        {{1, 2, 2, 3, 3, 3}, 2, 1.0, 2.0, {{1.5, 0.5}, {1.5, 1.5}, {1.5, 2.5}, {2.5, 0.5}, {2.5, 1.5}, {2.5, 2.5}}},
        // A value outside the axis the user fixed gets no dot.
        {{0.5, 1.2, 4.0}, 2, 1.0, 2.0, {{1.5, 0.5}}},
    };
    for (const Case& c : cases) {
        const DotStacks stacks = StackDots(c.values, StableValueOrder(c.values), c.intervals, c.start, c.length);
        ASSERT_EQ(stacks.dots.size(), c.dots.size());
        for (std::size_t i = 0; i < c.dots.size(); ++i) {
            EXPECT_DOUBLE_EQ(stacks.dots[i].x, c.dots[i].first) << i;
            EXPECT_EQ(stacks.dots[i].y, c.dots[i].second) << i;
        }
    }
}

TEST(DotDiagram, ColumnsWithoutTwoDifferentValuesAreRefused)
{
    // Error 3 means that no value is present, 1042 that those present are all the same. One value
    // alone counts as the latter, and a missing value is no second value: {2, 2, M, 2} still gives
    // 1042.
    const struct {
        std::vector<double> values;
        int error;
    } cases[] = {{{}, 3}, {{M, M}, 3}, {{4.0}, 1042}, {{2, 2, M, 2}, 1042}, {{2, 3}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SummarizeDotColumn(c.values, StableValueOrder(c.values)).error, c.error) << c.values.size();
}

TEST(BubbleChart, SizesScaleTheRootOfTheMagnitudeToTheLargest)
{
    const std::vector<double> x = {1, 2, 3, 4, 5};
    const std::vector<double> y = {1, 1, 1, M, 1};
    // A size s is drawn as 10 * sqrt(|s| / largest |s|). The largest is 16, since the row with 100
    // has no y, so -4 and 4 both become 10 * sqrt(4 / 16) = 5. Had 100 counted, the 16 would be
    // drawn as 4.
    const std::vector<double> sizes = BubbleSizes(x, y, std::vector<double>{-4, 4, 16, 100, 0}, 10);
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_DOUBLE_EQ(sizes[0], 5.0);
    EXPECT_DOUBLE_EQ(sizes[2], 10.0); // the row of Y missing does not count as the largest
    EXPECT_EQ(sizes[3], M);
    EXPECT_EQ(sizes[4], 0.0);
    // Every size 0: no division by zero, every bubble 0.
    for (double s : BubbleSizes(x, x, std::vector<double>{0, 0, 0, 0, 0}, 10))
        EXPECT_EQ(s, 0.0);

    auto r = Reference();
    const std::vector<double> assault = Column("USArrests", "Assault");
    const std::vector<double> drawn = BubbleSizes(Column("USArrests", "UrbanPop"), Column("USArrests", "Murder"), assault, 10);
    EXPECT_DOUBLE_EQ(*std::max_element(drawn.begin(), drawn.end()), 10.0);
    // The smallest bubble depends on the root as well as on the maximum, so it checks the scaling
    // on real data where the largest, 10 by construction, cannot.
    test::ExpectRelative(*std::min_element(drawn.begin(), drawn.end()), r["usarrests smallest size"], 1e-13, "smallest");
}

TEST(BubbleChart, LevelsFollowTheCodesOfTheRowsPlotted)
{
    const std::vector<double> x = {1, 2, 3, 4, 5, 6};
    const std::vector<double> y = {1, 1, 1, 1, 1, 1};
    const std::vector<double> s = {1, 1, 1, M, 1, 1};
    // Numeric codes: whole numbers without decimals; the row without a size creates no level.
    const std::vector<double> numbers = {2.5, 1, 2, 7, 1, M};
    const BubbleLevels numeric = ComputeBubbleLevels(x, y, s, {.numbers = &numbers});
    ASSERT_EQ(numeric.labels.size(), 3u);
    EXPECT_EQ(numeric.labels[0], std::string("1").append(19, ' '));
    EXPECT_EQ(numeric.labels[1].substr(0, 2), "2 ");
    EXPECT_EQ(numeric.labels[2].substr(0, 4), "2.5 ");
    EXPECT_EQ(numeric.rowsUsed, 4);
    // Levels are numbered from 0 in ascending order of code, and -32768 marks a row that belongs
    // to none. Row 3 has no size, so its code 7 makes no level; row 5 has no code.
    EXPECT_EQ(numeric.levelOfRow, (std::vector<std::int32_t>{2, 0, 1, -32768, 0, -32768}));

    // Text codes: a blank code leaves its row out, so does a missing size whatever its code;
    // labels are cut to 20 characters.
    const std::string longCode = "a code of twenty-four ch";
    // Text codes lie end to end, 24 characters a row, so the padding must be exact or all later
    // rows would shift. The six rows read b, blank, the long code, b, the long code and c.
    const std::string text = "b" + std::string(23, ' ') + std::string(24, ' ') + longCode + "b" +
                             std::string(23, ' ') + longCode + "c" + std::string(23, ' ');
    const BubbleLevels coded = ComputeBubbleLevels(x, y, s, {.text = &text, .width = 24});
    ASSERT_EQ(coded.labels.size(), 3u);
    EXPECT_EQ(coded.labels[0], longCode.substr(0, 20));
    EXPECT_EQ(coded.labels[1], "b" + std::string(19, ' '));
    // The long code begins with "a" and sorts before "b", so row 0 has level 1 and rows 2 and 4
    // have level 0. Row 1 is blank and row 3 has no size, which leaves four rows used.
    EXPECT_EQ(coded.levelOfRow, (std::vector<std::int32_t>{1, -32768, 0, -32768, 0, 2}));
    EXPECT_EQ(coded.rowsUsed, 4);
}

} // namespace
} // namespace tervale
