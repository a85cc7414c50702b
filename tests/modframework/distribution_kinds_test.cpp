// The 22 distributions by kind against R (tests/data/modframework/distribution_kinds.R): the
// density, each tail to 1e-6 of itself however small, and the quantile, over wide parameter
// ranges; and the ends of the supports.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "modules/framework/distribution_kinds.h"
#include "tests/support/test_support.h"

namespace modframework {
namespace {

// One reference row: the inputs kind, params, p and x, and the results expected for them. The
// quantile belongs to p; the density and both tails belong to x.
struct KindRow {
    int kind = 0;
    DistributionParams params{};
    double p = 0, x = 0, density = 0, lower = 0, upper = 0, quantile = 0;
};

std::vector<KindRow> kindRows()
{
    // A missing file is reported without stopping, since a fatal assertion cannot be used in a
    // function that returns a value. The result is then empty, and the caller's count of kinds
    // fails too.
    std::ifstream in(orvan::test::testDataDir() / "modframework/distribution_kinds.csv");
    EXPECT_TRUE(in) << "distribution_kinds.csv is missing";
    std::vector<KindRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.starts_with('#') || line.starts_with("kind,"))
            continue;
        std::stringstream fields(line);
        std::vector<double> v;
        // An empty field counts as 0, so a kind with fewer parameters keeps its later columns in
        // place. An empty last field after a trailing comma is not read at all, which leaves the
        // row one value short.
        for (std::string field; std::getline(fields, field, ',');)
            v.push_back(field.empty() ? 0 : std::strtod(field.c_str(), nullptr));
        // A row without exactly ten values is dropped without a message; the test notices only
        // when a kind loses all its rows.
        if (v.size() != 10)
            continue;
        KindRow row;
        row.kind = static_cast<int>(v[0]);
        row.params = {v[1], v[2], v[3], 0};
        row.p = v[4];
        row.x = v[5];
        row.density = v[6];
        row.lower = v[7];
        row.upper = v[8];
        row.quantile = v[9];
        rows.push_back(row);
    }
    return rows;
}

TEST(DistributionKinds, AgreeWithRInBothTailsAndTheirQuantiles)
{
    std::set<int> kinds;
    for (const KindRow& row : kindRows()) {
        const auto kind = static_cast<DistributionKind>(row.kind);
        const DistributionParams params = PrepareDistributionParameters(kind, row.params);
        // Seventeen significant digits identify a double exactly, so a failing row can be repeated
        // from its message.
        std::ostringstream where;
        where.precision(17);
        where << "kind " << row.kind << " (" << row.params[0] << ", " << row.params[1] << ", " << row.params[2]
              << ") p " << row.p << " x " << row.x;
        const double density = DistributionDensity(kind, params, row.x);
        // An infinite density needs an equality check: the difference of two infinities is NaN,
        // which no tolerance accepts.
        if (std::isinf(row.density))
            EXPECT_EQ(density, row.density) << where.str();
        else
            EXPECT_NEAR(density, row.density, 1e-8 * row.density) << where.str();
        // The tolerance scales with the expected value: a tail of 1e-20 may be off by 1e-26, and a
        // tail of 0 must be exactly 0. The upper tail has its own function because 1 minus the
        // lower one would round to 0 there.
        EXPECT_NEAR(DistributionCdf(kind, params, row.x), row.lower, 1e-6 * row.lower) << where.str();
        EXPECT_NEAR(DistributionUpperTail(kind, params, row.x), row.upper, 1e-6 * row.upper) << where.str();
        const double quantile = DistributionQuantile(kind, params, row.p);
        // Discrete quantiles are counts and must match exactly. For the others, 1e-300 leaves a
        // little room when the expected quantile is 0.
        if (IsDiscreteKind(kind))
            EXPECT_EQ(quantile, row.quantile) << where.str();
        else
            EXPECT_NEAR(quantile, row.quantile, 1e-9 * std::fabs(row.quantile) + 1e-300) << where.str();
        kinds.insert(row.kind);
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kDistributionKindCount));
}

TEST(DistributionKinds, CountsAtTheirEndsAndBetween)
{
    using K = DistributionKind;
    const DistributionParams binomial{0.1, 10, 0, 0};
    // P(X < 2) = P(X <= 1), P(X > 2); between counts the probability is 0.
    EXPECT_DOUBLE_EQ(DistributionBelow(K::Binomial, binomial, 2), DistributionCdf(K::Binomial, binomial, 1));
    // Below 2.5 the count 2 is included, unlike below 2.
    EXPECT_DOUBLE_EQ(DistributionBelow(K::Binomial, binomial, 2.5), DistributionCdf(K::Binomial, binomial, 2));
    EXPECT_DOUBLE_EQ(DistributionAtOrAbove(K::Binomial, binomial, 3), DistributionUpperTail(K::Binomial, binomial, 2));
    EXPECT_EQ(DistributionDensity(K::Binomial, binomial, 2.5), 0);
    EXPECT_EQ(DistributionCdf(K::Binomial, binomial, 11), 1);
    EXPECT_EQ(DistributionQuantile(K::Binomial, binomial, 1), 10);
    // A negative range of the discrete uniform: every quantile within it.
    const DistributionParams negative{-3, -1, 0, 0};
    // Each of the three values has probability 1/3, so the cumulative steps are 1/3, 2/3 and 1:
    // 0.01 falls in the first, 0.5 in the second and 0.99 in the third.
    EXPECT_EQ(DistributionQuantile(K::DiscreteUniform, negative, 0.01), -3);
    EXPECT_EQ(DistributionQuantile(K::DiscreteUniform, negative, 0.5), -2);
    EXPECT_EQ(DistributionQuantile(K::DiscreteUniform, negative, 0.99), -1);
    // Densities at the end of the support (R: dchisq(0, 1), dchisq(0, 2), dweibull(0, 1, 4)).
    EXPECT_TRUE(std::isinf(DistributionDensity(K::ChiSquare, {1, 0, 0, 0}, 0)));
    EXPECT_EQ(DistributionDensity(K::ChiSquare, {2, 0, 0, 0}, 0), 0.5);
    EXPECT_EQ(DistributionDensity(K::Weibull, {1, 4, 0, 0}, 0), 0.25);
    EXPECT_EQ(DistributionDensity(K::Exponential, {10, 0, 0, 0}, -1), 0);
    EXPECT_EQ(DistributionCdf(K::Exponential, {10, 0, 0, 0}, -1), 0);
    // No distribution: NaN, never a number.
    EXPECT_TRUE(std::isnan(DistributionCdf(K::Normal, {0, 0, 0, 0}, 1)));
    // Here the number of trials, 2.5, is not whole.
    EXPECT_TRUE(std::isnan(DistributionQuantile(K::Binomial, {0.5, 2.5, 0, 0}, 0.5)));
}

} // namespace
} // namespace modframework
