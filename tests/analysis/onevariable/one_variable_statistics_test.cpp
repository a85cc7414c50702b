// Statistics of One-Variable Analysis computed without any window: the confidence intervals,
// the frequency table and the one-sample tests against R on mtcars' mpg (n 32, mean 20.090625,
// sd 6.0269480520891; qt and qchisq, cut, t.test, prop.test and wilcox.test with the continuity
// correction), and the histogram's bar heights from its class counts.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/sample_statistics.h"
#include "analysis/onevariable/confidence_intervals.h"
#include "analysis/onevariable/frequency_table.h"
#include "analysis/onevariable/one_sample_tests.h"
#include "records/missing_value.h"

namespace orvan::test {
namespace {

// The tests pass n, mean and standard deviation as separate numbers beside these values, so a
// changed value here means changing 32, 20.090625 and the variance with it.
const std::vector<double> kMpg{21,   21,   22.8, 21.4, 18.7, 18.1, 14.3, 24.4, 22.8, 19.2, 17.8,
                               16.4, 17.3, 15.2, 10.4, 10.4, 14.7, 32.4, 30.4, 33.9, 21.5, 15.5,
                               15.2, 13.3, 19.2, 27.3, 26,   30.4, 15.8, 19.7, 15,   21.4};

TEST(OneVariableStatistics, ConfidenceIntervalsAgreeWithR)
{
    struct Case {
        double level;
        double halfWidth, meanLower, meanUpper, sigmaLower, sigmaUpper;
    };
    const Case cases[] = {
        {95.0, 2.1729464912537559, 17.917678508746242, 22.263571491253757, 4.831824557172947, 8.0127043327380942},
        {99.0, 2.9235680063394773, 17.167056993660523, 23.014193006339475, 4.5246633869839892, 8.8252634473819036},
        {50.0, 0.7271372623589869, 19.363487737641012, 20.817762262358986, 5.6015634376999932, 6.6595633292535119},
    };
    // The root of the full-precision variance, since the limits are compared to nine digits.
    const double sd = std::sqrt(36.324102822580642);
    for (const Case& c : cases) {
        const ConfidenceIntervals ci = ComputeConfidenceIntervals(32.0, 20.090625, sd, c.level);
        // Scales the allowed error with the expected value, so that the half width 0.727 and the
        // limit 22.26 are held to the same relative precision.
        const auto near = [](double expected) { return std::abs(expected) * 1e-9; };
        EXPECT_NEAR(ci.halfWidth, c.halfWidth, near(c.halfWidth)) << c.level;
        EXPECT_NEAR(ci.meanLower, c.meanLower, near(c.meanLower)) << c.level;
        EXPECT_NEAR(ci.meanUpper, c.meanUpper, near(c.meanUpper)) << c.level;
        EXPECT_NEAR(ci.sigmaLower, c.sigmaLower, near(c.sigmaLower)) << c.level;
        EXPECT_NEAR(ci.sigmaUpper, c.sigmaUpper, near(c.sigmaUpper)) << c.level;
    }
}

TEST(OneVariableStatistics, FrequencyTableAgreesWithR)
{
    struct Case {
        FrequencyClasses classes;
        int below, above;
        std::vector<int> counts;
    };
    // The classes are given as number, lower limit and upper limit. Six from 5 to 35 are 5 wide
    // and closed on the right, so the value 15 counts in the second class, not the third. In the
    // second case 10.4 and 30.4 both occur twice in the data, which puts both limits to the test.
    const Case cases[] = {
        {{6, 5.0, 35.0}, 0, 0, {0, 6, 12, 8, 2, 4}},
        // A value on the lower limit falls below the classes, one on the upper limit in the last.
        {{4, 10.4, 30.4}, 2, 2, {6, 10, 8, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classes.low);
        const FrequencyTable table = ComputeFrequencyTable(kMpg, 32.0, c.classes);
        EXPECT_EQ(table.classCounts, c.counts);
        EXPECT_EQ(table.below.count, c.below);
        // The rows outside the classes are open on one side, so each is checked at the single
        // limit it shares with the classes.
        EXPECT_EQ(table.below.upper, c.classes.low);
        EXPECT_EQ(table.above.count, c.above);
        EXPECT_EQ(table.above.lower, c.classes.high);
        // The row above the classes closes the running total and must reach the whole sample: 2
        // below, 28 in classes and 2 above give 32.
        EXPECT_EQ(table.above.cumulative, 32);
        EXPECT_DOUBLE_EQ(table.above.cumulativeRelative, 1.0);
        ASSERT_EQ(table.classes.size(), c.counts.size());
        const double width = (c.classes.high - c.classes.low) / c.classes.count;
        // The running total starts with the values below the classes, so the first class of the
        // second case shows 2 + 6 = 8.
        int cumulative = c.below;
        for (std::size_t j = 0; j < c.counts.size(); ++j) {
            const FrequencyRow& row = table.classes[j];
            cumulative += c.counts[j];
            EXPECT_DOUBLE_EQ(row.lower, c.classes.low + static_cast<double>(j) * width);
            EXPECT_DOUBLE_EQ(row.midpoint, c.classes.low + (static_cast<double>(j) + 0.5) * width);
            // A share between 0 and 1, unlike the percentages of HistogramHeights: 6 of 32 is
            // 0.1875.
            EXPECT_DOUBLE_EQ(row.relative, c.counts[j] / 32.0);
            EXPECT_EQ(row.cumulative, cumulative);
        }
    }
}

TEST(OneVariableStatistics, OneSampleTestsAgreeWithR)
{
    // Null value 18 (no value equals it): 19 values above, 13 below.
    struct Case {
        Alternative alternative;
        double tP, signP, rankP;
    };
    // The two-sided P is twice the smaller one-sided P, as in 2 * 0.02938 = 0.05876 for t. The
    // one-sided P-values add up to 1 for the t and sign tests but to about 1.002 for the rank
    // test, where the continuity correction shifts each direction separately.
    const Case cases[] = {
        {Alternative::NotEqual, 0.05876422431556147, 0.37675911781158206, 0.10369484787489971},
        {Alternative::LessThan, 0.97061788784221925, 0.81162044109420894, 0.95010807257486063},
        {Alternative::GreaterThan, 0.029382112157780735, 0.188379558905791, 0.051847423937449857},
    };
    const double sd = std::sqrt(36.324102822580642);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alternative));
        const OneSampleTests tests = ComputeOneSampleTests(kMpg, 32.0, 20.090625, sd, 18.0, c.alternative);
        // The statistic, the counts and the average ranks are the same for each alternative; the
        // P-values alone change. Here t is 2.090625 / (6.02695 / sqrt(32)) = 1.96225.
        EXPECT_NEAR(tests.t.t, 1.9622470300280197, 1e-12);
        EXPECT_NEAR(tests.t.p, c.tP, c.tP * 1e-9);
        EXPECT_EQ(tests.sign.below, 13);
        EXPECT_EQ(tests.sign.above, 19);
        EXPECT_NEAR(tests.sign.p, c.signP, c.signP * 1e-9);
        // Ranks of the distances from 18, averaged per side. They must account for all ranks from
        // 1 to 32: 13 * 13.5769 + 19 * 18.5 = 176.5 + 351.5 = 528 = 32 * 33 / 2.
        EXPECT_NEAR(tests.rank.averageRankBelow, 13.576923076923077, 1e-12);
        EXPECT_NEAR(tests.rank.averageRankAbove, 18.5, 1e-12);
        EXPECT_NEAR(tests.rank.p, c.rankP, c.rankP * 1e-9);
    }
}

TEST(OneVariableStatistics, HistogramHeightsAreCountsOrPercentagesPlainOrCumulative)
{
    const std::vector<int> counts{2, 10, 11, 4, 3, 2, 0};
    struct Case {
        bool relative, cumulative;
        std::vector<double> heights;
    };
    // Relative heights are percentages of the 32 values, and cumulative ones add up the classes to
    // the left first: (2 + 10) / 32 gives 37.5. The fractions are exact in binary, so the vectors
    // can be compared without a tolerance.
    const Case cases[] = {
        {false, false, {2, 10, 11, 4, 3, 2, 0}},
        {false, true, {2, 12, 23, 27, 30, 32, 32}},
        {true, false, {6.25, 31.25, 34.375, 12.5, 9.375, 6.25, 0}},
        {true, true, {6.25, 37.5, 71.875, 84.375, 93.75, 100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistogramHeights(counts, 32.0, c.relative, c.cumulative), c.heights) << c.relative << c.cumulative;
}

} // namespace
} // namespace orvan::test
