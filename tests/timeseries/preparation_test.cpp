// The series preparation: missing values estimated as R interpolates them, the checks that
// refuse a series, the period index and the median.

#include <gtest/gtest.h>

#include <vector>

#include "modules/timeseries/series_preparation.h"
#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

constexpr double M = kMissing;

// The rows cover the eleven ways in which at least two of the four neighbours are present. Two
// points give a line, three a parabola and four a cubic, each read at 0.
TEST(Preparation, EachSetOfNeighboursGivesItsInterpolatingPolynomial)
{
    // y(-2) = 1, y(-1) = 4, y(+1) = 2, y(+2) = 7: the published weights of each combination.
    struct Case {
        // The values two and one places before the gap, then one and two places after it; M marks
        // a neighbour that is missing too.
        double b2, b1, a1, a2;
        double expected;
    };
    const Case cases[] = {
        {1, 4, 2, 7, 2.0 / 3 * 4 + 2.0 / 3 * 2 - 1.0 / 6 * 1 - 1.0 / 6 * 7},
        {1, 4, 2, M, 4 + 2.0 / 3 - 1.0 / 3},
        {1, 4, M, 7, 4.0 / 3 * 4 + 7.0 / 6 - 0.5},
        {1, M, 2, 7, 1.0 / 6 + 4.0 / 3 * 2 - 3.5},
        {M, 4, 2, 7, 4.0 / 3 + 2 - 7.0 / 3},
        {1, 4, M, M, 2 * 4 - 1},
        {1, M, 2, M, 1.0 / 3 + 4.0 / 3},
        {1, M, M, 7, 0.5 + 3.5},
        {M, 4, 2, M, 3},
        {M, 4, M, 7, 8.0 / 3 + 7.0 / 3},
        {M, M, 2, 7, 4 - 7},
    };
    for (const Case& c : cases) {
        double out = 0.0;
        ASSERT_TRUE(EstimateMissingValue(out, c.b2, c.b1, c.a1, c.a2));
        EXPECT_NEAR(out, c.expected, 1e-13) << c.b2 << " " << c.b1 << " " << c.a1 << " " << c.a2;
    }
    // One neighbour alone gives no estimate. The function then returns false and must leave the
    // output as it was.
    double untouched = 42.0;
    EXPECT_FALSE(EstimateMissingValue(untouched, M, 4, M, M));
    EXPECT_EQ(untouched, 42.0);
}

TEST(Preparation, MissingValuesAreFilledAsR)
{
    // Season 0 fills from the adjacent values, season 12 from the same month in the years around
    // the gap.
    for (const auto& [file, input, season] : {std::tuple{"fill_short.csv", "short", 0},
                                              std::tuple{"fill_deaths.csv", "deaths", 12}}) {
        auto columns = referenceColumns(file);
        std::vector<double> values = columns[input];
        const std::vector<double>& expected = columns[std::string(input) + "_filled"];
        // Counted before the call, which fills the vector in place and returns how many values it
        // estimated.
        const int missing = static_cast<int>(std::count(values.begin(), values.end(), M));
        EXPECT_EQ(FillMissingValues(values, season), missing) << file;
        expectSeries(values, expected, 1e-13, file);
    }
    // Neighbours one and two seasons away on both sides all missing: no estimate.
    std::vector<double> gap(30, 5.0);
    // For position 14 and season 6 the neighbours are 2, 8, 20 and 26, all missing, so one gap
    // without an estimate makes the whole call return -1.
    for (int i : {2, 8, 14, 20, 26})
        gap[static_cast<std::size_t>(i)] = M;
    gap[0] = 1.0;
    EXPECT_EQ(FillMissingValues(gap, 6), -1);
}

TEST(Preparation, RefusedSeriesNameTheirReason)
{
    // Ten values are fewer than two seasons of 6, which gives 1196 below.
    std::vector<double> ten(10);
    for (std::size_t i = 0; i < ten.size(); ++i)
        ten[i] = static_cast<double>(i % 3) + 1.0;
    // Remainders plus 1 keep these values above 0. First and seasonal differencing with season 12
    // use up 1 + 12 = 13 values, so 36 leave 23 and are refused, while 37 leave 24, two full
    // seasons.
    std::vector<double> forty(40);
    for (std::size_t i = 0; i < forty.size(); ++i)
        forty[i] = static_cast<double>(i * i % 17) + 1.0;
    // Positive data whose additive seasonal adjustment goes below 0 (R's decompose: -4.29).
    const std::vector<double> growing = referenceColumns("growing_swing_decomposed.csv")["data"];
    // Variant 2 needs positive data. The zero makes the difference, with or without the
    // adjustment: the unchanged series passes even though its adjusted values go below 0.
    std::vector<double> growingWithZero = growing;
    growingWithZero[20] = 0.0;
    const AdjustmentSettings additive{.decompMethod = 1};
    struct Case {
        std::vector<double> x;
        PreparationInput input;
        int errorId;
    };
    // An error of 0 means the series is accepted. Missing values at the start do not count towards
    // the length needed, so two of them before three numbers are refused just like the three
    // numbers alone.
    const Case cases[] = {
        {{}, {}, 3},
        {{M, M}, {}, 3},
        {{M, 4.0, M}, {}, 1007},
        {{1.0, 2.0, 3.0}, {}, 1007},
        {{M, M, 1.0, 2.0, 3.0}, {}, 1007},
        {{2.0, 2.0, M, 2.0, 2.0}, {}, 1042},
        {ten, {.season = 6}, 1196},
        {{1.0, 0.0, 3.0, 4.0, 5.0}, {.variant = 2}, 1069},
        {{1.0, 0.0, 3.0, 4.0, 5.0}, {.variant = 0}, 0},
        {growing, {.variant = 2, .season = 12, .adjustments = additive}, 0},
        {growing, {.variant = 2, .season = 12}, 0},
        {growingWithZero, {.variant = 2, .season = 12, .adjustments = additive}, 1069},
        {growingWithZero, {.variant = 2, .season = 12}, 1069},
        {std::vector<double>(forty.begin(), forty.begin() + 36), {.season = 12, .adjustments = {.diffOrder = 1, .seasonalDiffOrder = 1}},
         1190},
        {std::vector<double>(forty.begin(), forty.begin() + 37), {.season = 12, .adjustments = {.diffOrder = 1, .seasonalDiffOrder = 1}},
         0},
    };
    int k = 0;
    for (const Case& c : cases)
        EXPECT_EQ(PrepareSeriesValues(c.x, c.input).errorId, c.errorId) << "case " << k++;
}

// Trailing missing values are cut off, while the leading one is kept and estimated. Of nine values
// seven remain, two of them estimated.
TEST(Preparation, TheSeriesEndsAtItsLastValueAndIsIndexedByPeriod)
{
    const std::vector<double> x = {M, 3.0, 5.0, M, 4.0, 8.0, 6.0, M, M};
    const PreparedSeries p = PrepareSeriesValues(x, {.startIndex = 289.0, .samplingInterval = 3.0});
    ASSERT_EQ(p.errorId, 0);
    EXPECT_EQ(p.length, 7);
    EXPECT_EQ(p.estimated, 2);
    // The flag is false although the present and the estimated values are all above 0; the series
    // at the end of this test give true.
    EXPECT_FALSE(p.dataPositive);
    ASSERT_EQ(p.timeIndex.size(), 7u);
    EXPECT_EQ(p.timeIndex.front(), 289.0);
    // The index advances by the sampling interval: 289 + 6 x 3 = 307.
    EXPECT_EQ(p.timeIndex.back(), 307.0);
    EXPECT_EQ(p.minimum, 1.0); // the first value extrapolated: 2 x 3 - 5
    EXPECT_EQ(p.maximum, 8.0);

    auto medians = referenceColumns("medians.csv");
    for (const auto& [file, heading, column] :
         {std::tuple{"data/Nile.csv", "flow", "nile_median"}, std::tuple{"data/UKLungDeaths.csv", "mdeaths",
                                                                         "deaths_median"}}) {
        const PreparedSeries s = PrepareSeriesValues(sharedColumn(file, heading), {.season = 12});
        ASSERT_EQ(s.errorId, 0) << file;
        EXPECT_TRUE(s.dataPositive);
        // Exact equality is asked for, since a median is a value of the series or the mean of two.
        EXPECT_EQ(s.median, medians[column].at(0)) << file;
    }
}

} // namespace
} // namespace sevorn::test
