// The normality tests against R: shapiro.test, the chi-square on equiprobable classes, the
// skewness and kurtosis z scores, and ks.test's asymptotic P-value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "modules/basic3/normality_tests.h"
#include "kit/distributions/distribution_core.h"
#include "tests/basic3/tervale_test_data.h"

namespace {

using tervale::test::ExpectRelative;

// Checks the normality statistics in three ways: row by row against a reference table, at the
// sample sizes where a test starts to give a result, and at the two ends of the Kolmogorov
// P-value. The mean and standard deviation are worked out here by plain sums and handed to the
// chi-square and Kolmogorov-Smirnov tests, while the skewness and kurtosis scores take the values
// alone. Both helpers need enough data: an empty sample makes the mean 0/0, and a single value
// does the same to the standard deviation.
double Mean(const std::vector<double>& x)
{
    double sum = 0;
    for (double v : x)
        sum += v;
    return sum / static_cast<double>(x.size());
}

// Divides by n - 1, the sample form, so 1, 2, 3 gives sqrt(2 / 2) = 1. The mean is taken in a
// first pass and the squares in a second, which avoids subtracting two large sums.
double Sd(const std::vector<double>& x)
{
    const double mean = Mean(x);
    double sum = 0;
    for (double v : x)
        sum += (v - mean) * (v - mean);
    return std::sqrt(sum / static_cast<double>(x.size() - 1));
}

TEST(NormalityTests, ChiSquareSkewnessKurtosisAndKolmogorovMatchR)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/normality.csv");
    for (std::size_t k = 0; k < reference["set"].size(); ++k) {
        const auto values = tervale::test::CaseValues(reference["set"][k], reference["column"][k]);
        const std::string what = reference["column"][k];
        const double mean = Mean(values), sd = Sd(values);
        const auto chi = tervale::NormalChiSquareTest(values, mean, sd);
        ASSERT_TRUE(chi) << what;
        EXPECT_EQ(chi->classes, std::stoi(reference["classes"][k])) << what;
        // One degree is lost to the fixed total and two to the estimated mean and standard
        // deviation, so 15 classes leave 12.
        EXPECT_EQ(chi->degreesOfFreedom, chi->classes - 3);
        ExpectRelative(chi->statistic, reference["chi"][k], 1e-12, what);
        // A reference of 0 leaves no room for a relative tolerance, so here the P-value only has
        // to be vanishingly small.
        if (std::stod(reference["chiP"][k]) == 0)
            EXPECT_LT(chi->pValue, 1e-300) << what;
        else
            ExpectRelative(chi->pValue, reference["chiP"][k], 1e-10, what);
        const auto skew = tervale::SkewnessZScore(values);
        const auto kurt = tervale::KurtosisZScore(values);
        ASSERT_TRUE(skew && kurt) << what;
        ExpectRelative(skew->statistic, reference["skewZ"][k], 1e-11, what);
        ExpectRelative(skew->pValue, reference["skewP"][k], 1e-10, what);
        ExpectRelative(kurt->statistic, reference["kurtZ"][k], 1e-11, what);
        ExpectRelative(kurt->pValue, reference["kurtP"][k], 1e-10, what);
        const auto ks = tervale::KolmogorovSmirnovTest(values, [&](double x) {
            return orvan::special::normalCdf((x - mean) / sd);
        });
        ExpectRelative(ks.dn, reference["dn"][k], 1e-12, what);
        // R forms this P-value as 1 minus the distribution function, good to about 1e-16 only.
        EXPECT_NEAR(ks.pValue, std::stod(reference["ksP"][k]), std::max(1e-9 * ks.pValue, 1e-15)) << what;
    }
}

TEST(NormalityTests, SampleSizeLimitsOfEachTest)
{
    std::vector<double> values;
    // 7 and 31 share no factor, so i * 7 % 31 runs through 1 to 30 once each in mixed order: the
    // sample has no ties and is not sorted.
    for (int i = 1; i <= 30; ++i)
        values.push_back(std::sqrt(static_cast<double>(i * 7 % 31)));
    const std::vector<double> first29(values.begin(), values.begin() + 29);
    EXPECT_FALSE(tervale::NormalChiSquareTest(first29, 1, 1));
    EXPECT_EQ(tervale::NormalChiSquareTest(values, 1, 1)->classes, 15);
    EXPECT_FALSE(tervale::SkewnessZScore(std::vector<double>(values.begin(), values.begin() + 7)));
    EXPECT_TRUE(tervale::SkewnessZScore(std::vector<double>(values.begin(), values.begin() + 8)));
    EXPECT_FALSE(tervale::KurtosisZScore(std::vector<double>(values.begin(), values.begin() + 19)));
    EXPECT_TRUE(tervale::KurtosisZScore(std::vector<double>(values.begin(), values.begin() + 20)));
    // A mirrored sample: the skewness z changes sign, its P-value does not.
    std::vector<double> mirrored;
    for (double x : values)
        mirrored.push_back(-x);
    EXPECT_NEAR(tervale::SkewnessZScore(mirrored)->statistic, -tervale::SkewnessZScore(values)->statistic, 1e-12);
    EXPECT_NEAR(tervale::SkewnessZScore(mirrored)->pValue, tervale::SkewnessZScore(values)->pValue, 1e-14);
}

TEST(NormalityTests, KolmogorovPValueKeepsItsFarTail)
{
    // Beyond t = 3.15 the series still has a value: 2 exp(-2 t^2) to double precision.
    EXPECT_NEAR(tervale::KolmogorovPValue(4), 2 * std::exp(-32.0), 1e-14 * 2 * std::exp(-32.0));
    // About 2 exp(-200), near 3e-87: forming it as 1 minus the distribution function would round
    // to 0.
    EXPECT_GT(tervale::KolmogorovPValue(10), 0);
    EXPECT_EQ(tervale::KolmogorovPValue(0.1), 1);
}

} // namespace
