// Normal tolerance factors against exact ones computed in R (the Odeh-Owen integral, the
// noncentral t by integration over the chi-square), and distribution-free coverages against
// qbeta and pbeta.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/framework/tolerance_limits.h"
#include "tests/basic3/tervale_test_data.h"

namespace {

TEST(ToleranceLimits, FactorsMatchTheExactTable)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/tolerance_factors.csv");
    ASSERT_FALSE(reference["n"].empty());
    for (std::size_t k = 0; k < reference["n"].size(); ++k) {
        const int n = std::stoi(reference["n"][k]);
        const double p = std::stod(reference["p"][k]), g = std::stod(reference["g"][k]);
        const std::string what = "n=" + reference["n"][k] + " p=" + reference["p"][k] + " g=" + reference["g"][k];
        const auto two = modframework::NormalToleranceFactor(p, g, n, 2);
        const auto one = modframework::NormalToleranceFactor(p, g, n, 1);
        ASSERT_TRUE(two && one) << what;
        EXPECT_NEAR(*two, std::stod(reference["two"][k]), 1e-10 * *two) << what;
        EXPECT_NEAR(*one, std::stod(reference["one"][k]), 1e-10 * *one) << what;
    }
    EXPECT_FALSE(modframework::NormalToleranceFactor(0.95, 0.95, 4, 2));
}

// The one-sided factor over sample sizes 5 to 2500, four confidences and five proportions, many
// of them at a noncentrality where the usual noncentral t routines switch to a normal
// approximation; the reference integrates the normal distribution over the chi-square.
TEST(ToleranceLimits, OneSidedFactorsMatchTheNoncentralTIntegralEverywhere)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/one_sided_tolerance.csv");
    ASSERT_EQ(reference["n"].size(), 300u);
    for (std::size_t k = 0; k < reference["n"].size(); ++k) {
        const int n = std::stoi(reference["n"][k]);
        const double p = std::stod(reference["p"][k]), g = std::stod(reference["g"][k]);
        const double want = std::stod(reference["k"][k]);
        const auto got = modframework::NormalToleranceFactor(p, g, n, 1);
        ASSERT_TRUE(got) << k;
        EXPECT_NEAR(*got, want, 1e-10 * want) << "n=" << n << " p=" << p << " g=" << g;
    }
    // 272 values, 95 % confidence for 99.73 % of the population: 3.0190054143174786 by the
    // integral to 40 digits; the factor reaches the confidence it was asked for.
    const double factor = *modframework::NormalToleranceFactor(0.9973, 0.95, 272, 1);
    EXPECT_NEAR(factor, 3.0190054143174786, 1e-12);
    const double root = std::sqrt(272.0);
    EXPECT_NEAR(modframework::NoncentralTCdf(271, 2.7821504537846025 * root, factor * root), 0.95, 1e-12);
}

TEST(ToleranceLimits, NoncentralTReducesToStudentsT)
{
    // With no noncentrality: P(T <= 2.228139) with 10 d.f. is 0.975 (qt(0.975, 10)).
    EXPECT_NEAR(modframework::NoncentralTCdf(10, 0, 2.22813885198627), 0.975, 1e-13);
    EXPECT_NEAR(modframework::NoncentralTCdf(10, 0, -2.22813885198627), 0.025, 1e-13);
    EXPECT_NEAR(modframework::NoncentralTQuantile(10, 0, 0.975), 2.22813885198627, 1e-11);
}

TEST(ToleranceLimits, DistributionFreeCoverageIsABetaQuantile)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/distribution_free.csv");
    for (std::size_t k = 0; k < reference["n"].size(); ++k) {
        const int n = std::stoi(reference["n"][k]), depth = std::stoi(reference["depth"][k]);
        const double g = std::stod(reference["g"][k]);
        EXPECT_NEAR(*modframework::DistributionFreeCoverage(n, depth, g), std::stod(reference["coverage"][k]), 1e-13) << k;
        const double confidence = std::stod(reference["confidenceAt95"][k]);
        EXPECT_NEAR(*modframework::DistributionFreeConfidence(n, depth, 0.95), confidence, 1e-12 * confidence) << k;
    }
    // Depths that leave no interval between the order statistics.
    EXPECT_FALSE(modframework::DistributionFreeCoverage(10, 0, 0.95));
    EXPECT_FALSE(modframework::DistributionFreeCoverage(10, 6, 0.95));
    EXPECT_TRUE(std::isnan(modframework::NoncentralTCdf(10, std::nan(""), 1)));
}

} // namespace
