// The correlation functions, run counts and tests for randomness of Descriptive Methods against
// R (acf, pacf, ccf, Box.test and the runs tests written out in series_correlations.R), and the
// certified lag-1 autocorrelations of the reference data sets.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "modules/timeseries/series_correlations.h"
#include "modules/timeseries/series_preparation.h"
#include "platform/plain_numbers.h"
#include "tests/support/test_support.h"
#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

TEST(Correlations, AgreeWithRsAcfPacfAndBartlettsStandardErrorsOnLh)
{
    const std::vector<double> lh = sharedColumn("data/lh.csv", "hormone");
    auto r = referenceColumns("lh_correlations.csv");
    const std::vector<double> acf = Autocorrelations(lh, 16);
    expectSeries(acf, r["acf"], 1e-13, "acf");
    expectSeries(PartialAutocorrelations(acf), r["pacf"], 1e-12, "pacf");

    int outside = -1;
    const std::vector<CorrelationRow> table = CorrelationTable(acf, 16, 48, 95.0, true, outside);
    ASSERT_EQ(table.size(), 16u);
    for (std::size_t k = 0; k < table.size(); ++k) {
        EXPECT_EQ(table[k].lag, static_cast<int>(k) + 1);
        EXPECT_NEAR(table[k].stdError, r["bartlett"][k], 1e-15) << k;
        EXPECT_NEAR(table[k].upper, 1.959963984540054 * r["bartlett"][k], 1e-14) << k;
        EXPECT_EQ(table[k].lower, -table[k].upper) << k;
    }
    EXPECT_EQ(outside, 1); // only lag 1 lies beyond its limits

    // The partial table's standard error is 1 / sqrt(n) on every row; a missing coefficient
    // leaves its row out but the next keeps its lag; limits stay within -1 and 1.
    const std::vector<double> gappy = {0.9, kMissing, 0.95};
    const std::vector<CorrelationRow> partial = CorrelationTable(gappy, 3, 2, 99.9, false, outside);
    ASSERT_EQ(partial.size(), 2u);
    EXPECT_EQ(partial[1].lag, 3);
    EXPECT_DOUBLE_EQ(partial[1].stdError, std::sqrt(0.5));
    EXPECT_EQ(partial[1].upper, 1.0);
    EXPECT_EQ(partial[1].lower, -1.0);
    EXPECT_EQ(outside, 0);
}

TEST(Correlations, CrosscorrelationsAgreeWithRsCcfAndNeedTwoVaryingSeries)
{
    const std::vector<double> male = sharedColumn("data/UKLungDeaths.csv", "mdeaths");
    const std::vector<double> female = sharedColumn("data/UKLungDeaths.csv", "fdeaths");
    auto r = referenceColumns("deaths_ccf.csv");
    const auto ccf = Crosscorrelations(male, female, 24);
    ASSERT_TRUE(ccf);
    expectSeries(*ccf, r["ccf"], 1e-13, "ccf");

    // A series with itself: 1 at lag 0, symmetric; a constant second series gives nothing.
    const auto self = Crosscorrelations(male, male, 5);
    ASSERT_TRUE(self);
    EXPECT_NEAR((*self)[5], 1.0, 1e-15);
    for (std::size_t k = 1; k <= 5; ++k)
        EXPECT_DOUBLE_EQ((*self)[5 - k], (*self)[5 + k]) << k;
    EXPECT_FALSE(Crosscorrelations(male, std::vector<double>(male.size(), 3.0), 5));
    EXPECT_FALSE(Crosscorrelations(male, std::vector<double>(male.size(), kMissing), 5));
}

TEST(Correlations, RunCountsSkipPairsWithAMissingValue)
{
    struct Case {
        std::vector<double> x;
        double median;
        int aboveBelow, upDown, count;
    };
    const Case cases[] = {
        {{1, 3, 2, 4}, 2.5, 4, 3, 4},
        {{2, 2, 2}, 2, 1, 1, 3},
        // Values at the median and equal neighbours continue the run they are in.
        {{1, 2.5, 1, 2.5, 4, 4, 5}, 2.5, 2, 3, 7},
        // A missing value below or above the median starts no run of its own.
        {{3, kMissing, 4, 1, kMissing, 0}, 2.5, 2, 1, 4},
    };
    for (const Case& c : cases) {
        const RunCounts runs = CountRuns(c.x, c.median);
        EXPECT_EQ(runs.aboveBelow, c.aboveBelow) << c.x.size();
        EXPECT_EQ(runs.upDown, c.upDown) << c.x.size();
        EXPECT_EQ(runs.count, c.count) << c.x.size();
    }
}

TEST(Correlations, TestsForRandomnessAgreeWithRAndBoxTest)
{
    const std::vector<double> lh = sharedColumn("data/lh.csv", "hormone");
    auto r = referenceColumns("lh_randomness.csv");
    const double median = r["median"][0];
    const RunCounts runs = CountRuns(lh, median);
    EXPECT_EQ(runs.aboveBelow, r["medianRuns"][0]);
    EXPECT_EQ(runs.upDown, r["upDownRuns"][0]);
    const std::vector<double> acf = Autocorrelations(lh, 16);
    // 24 asked, 24 = n / 2 allowed, 16 computed: the sum stops where they end.
    const RandomnessTests tests = TestRandomness(lh, median, runs, acf, 24, 0);
    EXPECT_NEAR(tests.median.expected, r["medianExpected"][0], 1e-13);
    EXPECT_NEAR(tests.median.z, r["medianZ"][0], 1e-13);
    EXPECT_NEAR(tests.median.pValue, r["medianP"][0], 1e-15);
    EXPECT_NEAR(tests.upDown.expected, r["upDownExpected"][0], 1e-13);
    EXPECT_NEAR(tests.upDown.z, r["upDownZ"][0], 1e-13);
    EXPECT_NEAR(tests.upDown.pValue / r["upDownP"][0], 1.0, 1e-12);
    EXPECT_EQ(tests.boxPierceLags, 16);
    EXPECT_NEAR(tests.boxPierce, r["boxPierce"][0], 1e-12);
    EXPECT_NEAR(tests.boxPierceP, r["boxPierceP"][0], 1e-14);
    // No degree of freedom left: no P-value.
    EXPECT_EQ(TestRandomness(lh, median, runs, acf, 24, 16).boxPierceP, kMissing);

    // Ten alternating values: E = 6, V = 20 / 9, z = 3.5 / sqrt(V); all at the median: too few.
    const std::vector<double> alternating = {1, 9, 1, 9, 1, 9, 1, 9, 1, 9};
    const RandomnessTests swing = TestRandomness(alternating, 5, CountRuns(alternating, 5), {}, 24, 0);
    EXPECT_DOUBLE_EQ(swing.median.expected, 6);
    EXPECT_NEAR(swing.median.z, 3.5 / std::sqrt(20.0 / 9.0), 1e-14);
    EXPECT_NEAR(swing.median.pValue, 0.01888104016, 1e-11);
    const std::vector<double> flat(6, 2.0);
    EXPECT_FALSE(TestRandomness(flat, 2, CountRuns(flat, 2), {}, 24, 0).median.valid);
}

// A trending series has so few runs that their P-values lie below 1e-90: the normal's tail is
// taken whole, with no floor on its exponent (tests/data/timeseries/series_correlations.R).
TEST(Correlations, RunsTestsOfATrendKeepTheDigitsOfTheirFarTails)
{
    const std::vector<double> co2 = sharedColumn("data/co2monthly.csv", "co2");
    auto r = referenceColumns("co2_randomness.csv");
    const double median = r["median"][0];
    const RunCounts runs = CountRuns(co2, median);
    ASSERT_EQ(runs.aboveBelow, r["medianRuns"][0]);
    ASSERT_EQ(runs.upDown, r["upDownRuns"][0]);
    const RandomnessTests tests = TestRandomness(co2, median, runs, {}, 24, 0);
    EXPECT_NEAR(tests.median.z, r["medianZ"][0], 1e-12);
    EXPECT_NEAR(tests.median.pValue, r["medianP"][0], 1e-10 * r["medianP"][0]);
    EXPECT_NEAR(tests.upDown.z, r["upDownZ"][0], 1e-12);
    EXPECT_NEAR(tests.upDown.pValue, r["upDownP"][0], 1e-10 * r["upDownP"][0]);
}

// The certified lag-1 autocorrelation of a reference data set, and its values.
struct Certified {
    double lag1 = 0;
    std::vector<double> data;
};

Certified readCertified(const std::string& name)
{
    std::ifstream in(orvan::test::sharedFile("reference/strd/univariate/" + name + ".txt"));
    EXPECT_TRUE(in) << name;
    Certified set;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("r(1):") != std::string::npos)
            set.lag1 = *platform::parseDouble(line.substr(line.find("r(1):") + 5));
        else if (line.rfind("autocorrelationCoefficient", 0) == 0)
            set.lag1 = *platform::parseDouble(line.substr(line.find('=') + 1));
        else if (const auto value = platform::parseDouble(line))
            set.data.push_back(*value);
    }
    return set;
}

TEST(Correlations, ReachTheCertifiedLagOneAutocorrelations)
{
    for (const char* name : {"Lew", "Lottery", "Mavro", "Michelso", "NumAcc2", "NumAcc3", "NumAcc4", "PiDigits"}) {
        const Certified set = readCertified(name);
        ASSERT_GT(set.data.size(), 40u) << name;
        const PreparedSeries prepared = PrepareSeriesValues(set.data, PreparationInput{});
        ASSERT_EQ(prepared.errorId, 0) << name;
        const double r1 = Autocorrelations(prepared.adjusted, 1)[0];
        const double digits = -std::log10(std::fabs(r1 - set.lag1) / std::fabs(set.lag1));
        EXPECT_GE(digits, 12) << name << " " << r1;
    }
    // Three values are too few for a time series.
    const Certified three = readCertified("NumAcc1");
    ASSERT_EQ(three.data.size(), 3u);
    EXPECT_EQ(PrepareSeriesValues(three.data, PreparationInput{}).errorId, 1007);
}

} // namespace
} // namespace sevorn::test
