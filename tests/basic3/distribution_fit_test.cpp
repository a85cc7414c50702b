// The 22 distribution fits against R: moments and closed forms by their formulas, maximum
// likelihood by survreg, fitdistr or the likelihood equations solved in R.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/basic3/distribution_fit.h"
#include "tests/basic3/tervale_test_data.h"

namespace {

using tervale::test::ExpectRelative;

using tervale::FitKind;

// Drops the NaN cells and keeps the rest in row order. The censored test builds its codes from the
// returned vector, so values and codes pair up by index even when the column has gaps.
std::vector<double> Present(const std::vector<double>& column)
{
    std::vector<double> values;
    for (double x : column)
        if (!std::isnan(x))
            values.push_back(x);
    return values;
}

TEST(DistributionFit, EveryKindMatchesR)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/distribution_fits.csv");
    // A kind without a row in the reference file stops the test here; the loop below would
    // otherwise pass without having tried it.
    ASSERT_EQ(reference["kind"].size(), static_cast<std::size_t>(tervale::kFitKindCount));
    for (std::size_t k = 0; k < reference["kind"].size(); ++k) {
        const auto kind = static_cast<FitKind>(std::stoi(reference["kind"][k]));
        const auto values = Present(tervale::test::DataColumn(reference["set"][k], reference["column"][k]));
        const double count = std::stod(reference["count"][k]);
        const std::string what = "kind " + reference["kind"][k];
        // ASSERT leaves the whole test, not just this turn of the loop, so the parameters of a
        // refused column or a failed fit are not compared and the message names the kind that
        // stopped it.
        ASSERT_EQ(tervale::CheckFitData(kind, values, count), 0) << what;
        const auto fit = tervale::EstimateDistribution(kind, values, count);
        ASSERT_EQ(fit.messageId, 0) << what;
        // Closed forms agree to rounding; the likelihood maxima to well beyond the printed digits.
        for (int j = 0; j < 4; ++j)
            ExpectRelative(fit.params[j], reference["p" + std::to_string(j)][k], 1e-9, what + " p" + std::to_string(j));
    }
}

TEST(DistributionFit, DistributionFunctionsMatchRAtTheFittedParameters)
{
    // The parameters come from R's file and not from EstimateDistribution, so a wrong estimate
    // cannot show up here as a wrong distribution function.
    auto fits = tervale::test::ReadCsvColumns("tervale/distribution_fits.csv");
    auto reference = tervale::test::ReadCsvColumns("tervale/distribution_functions.csv");
    // With no reference rows the loop would not run and the test would pass having compared
    // nothing.
    ASSERT_FALSE(reference["kind"].empty());
    for (std::size_t k = 0; k < reference["kind"].size(); ++k) {
        const int kind = std::stoi(reference["kind"][k]);
        tervale::FitParameters params;
        // The kind number serves as the row index into the fits, so distribution_fits.csv must
        // list the kinds in numeric order from 0. std::stod throws on an empty cell, so a
        // parameter that a kind does not use still needs a number in the file.
        for (int j = 0; j < 4; ++j)
            params[j] = std::stod(fits["p" + std::to_string(j)][kind]);
        const double x = std::stod(reference["x"][k]);
        const std::string what = "kind " + reference["kind"][k] + " at " + reference["x"][k];
        // The upper tail has its own function and its own reference because 1 - cdf loses relative
        // accuracy: a tail of 1e-20 would come out as 0, far outside a relative 1e-12.
        ExpectRelative(tervale::FitDistributionCdf(static_cast<FitKind>(kind), params, x), reference["cdf"][k], 1e-12, what);
        ExpectRelative(tervale::FitDistributionUpperTail(static_cast<FitKind>(kind), params, x), reference["upper"][k], 1e-12,
            what + " upper");
    }
}

TEST(DistributionFit, CensoredMaximumLikelihoodMatchesR)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/censored_fits.csv");
    for (std::size_t k = 0; k < reference["kind"].size(); ++k) {
        const auto kind = static_cast<FitKind>(std::stoi(reference["kind"][k]));
        const auto values = Present(tervale::test::DataColumn(reference["set"][k], reference["column"][k]));
        const std::string rule = reference["rule"][k];
        std::vector<double> codes;
        // The codes are derived from the values: 1 is censored on the right, -1 on the left, 0 is
        // exact. The comparisons are strict, so under ">30" a value of 30 stays exact. A rule text
        // not listed takes the last branch, where 55 gives -1, 60 and 90 give 0, and 95 gives 1.
        for (double x : values) {
            if (rule == ">30")
                codes.push_back(x > 30 ? 1 : 0);
            else if (rule == ">50")
                codes.push_back(x > 50 ? 1 : 0);
            else if (rule == ">40")
                codes.push_back(x > 40 ? 1 : 0);
            else
                codes.push_back(x < 60 ? -1 : x > 90 ? 1 : 0);
        }
        const std::string what = "kind " + reference["kind"][k] + " " + reference["column"][k];
        // This fit takes the censored values as if they were exact. Its parameters are just the
        // starting point of the likelihood search, which is why it has to succeed first.
        const auto start = tervale::EstimateDistribution(kind, values);
        ASSERT_EQ(start.messageId, 0) << what;
        const auto fit = tervale::FitByMaximumLikelihood(kind, start.params, values, codes);
        ExpectRelative(fit[0], reference["p0"][k], 1e-7, what + " p0");
        ExpectRelative(fit[1], reference["p1"][k], 1e-7, what + " p1");
    }
}

TEST(DistributionFit, DataChecksNameTheFirstFailingRule)
{
    struct Case {
        FitKind kind;
        std::vector<double> values;
        double count;
        int message;
    };
    // The third member is the number of trials for the binomial and of successes for the negative
    // binomial, and 0 elsewhere. A single 4 is also a column of equal values, so the first case
    // fixes that the check on the amount of data comes first. -0.0 passes for Bernoulli because it
    // compares equal to 0.
    const Case cases[] = {
        {FitKind::Normal, {4}, 0, tervale::kNotEnoughData},
        {FitKind::Normal, {4, 4}, 0, tervale::kAllValuesEqual},
        {FitKind::Gamma, {1, 0, 2}, 0, tervale::kNotAllPositive},
        {FitKind::Poisson, {1, 2.5}, 0, tervale::kNotAllIntegers},
        {FitKind::Geometric, {1, -1}, 0, tervale::kNegativeData},
        {FitKind::Beta, {0.5, 1}, 0, tervale::kNotInUnitInterval},
        {FitKind::Bernoulli, {0, 1, 0.5}, 0, tervale::kNotZeroOrOne},
        {FitKind::Bernoulli, {0, 1, -0.0}, 0, 0},
        {FitKind::Binomial, {3, 11}, 10, tervale::kAboveTrials},
        {FitKind::DiscreteUniform, {1, 1.5}, 0, tervale::kNotAllIntegers},
        {FitKind::Pareto, {2, 0.5}, 0, tervale::kBelowOne},
        {FitKind::NegativeBinomial, {4, 2}, 3, tervale::kBelowSuccesses},
        {FitKind::Triangular, {-3, 2}, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tervale::CheckFitData(c.kind, c.values, c.count), c.message) << static_cast<int>(c.kind);
}

TEST(DistributionFit, EstimatesWithoutADistributionFail)
{
    struct Case {
        FitKind kind;
        std::vector<double> values;
    };
    // For F, a mean m gives d2 = 2m / (m - 1), so 3 gives 6 / 2 = 3. For the beta, both values lie
    // 0.499 from the mean 0.5; with divisor n - 1 the variance is 0.498, above 0.5 * 0.5 = 0.25.
    const Case cases[] = {
        {FitKind::StudentT, {0.8, -0.8, 1, -0.6}},    // mean square 0.76
        {FitKind::StudentT, {1, -1, 1, -1.0}},        // mean square 1 divides by zero
        {FitKind::F, {2, 4}},                         // mean 3: d2 = 3 is below 4
        {FitKind::F, {0.5, 1.5}},                     // mean 1 divides by zero
        {FitKind::Erlang, {0.001, 0.002, 100, 5000}}, // gamma shape below 0.5 rounds to 0
        {FitKind::Beta, {0.001, 0.999}},              // variance above mean (1 - mean): negative shapes
    };
    for (const auto& c : cases)
        EXPECT_EQ(tervale::EstimateDistribution(c.kind, c.values).messageId, tervale::kCannotFit)
            << static_cast<int>(c.kind);

    // The Erlang takes the gamma's shape rounded, with the rate shape / mean.
    const std::vector<double> values = {1, 2, 3, 5, 8};
    const auto gamma = tervale::EstimateDistribution(FitKind::Gamma, values);
    const auto erlang = tervale::EstimateDistribution(FitKind::Erlang, values);
    // The gamma shape here is about 2.24, so the Erlang shape is 2 and, with the mean 19 / 5 =
    // 3.8, its rate is 2 / 3.8.
    EXPECT_EQ(erlang.params[0], std::floor(gamma.params[0] + 0.5));
    EXPECT_DOUBLE_EQ(erlang.params[1], erlang.params[0] / 3.8);
    // The triangular's centre is held within the range.
    const auto triangle = tervale::EstimateDistribution(FitKind::Triangular, std::vector<double>{0, 0, 0, 0, 10});
    // The mean is 2, and a triangle from 0 to 10 with that mean would need its centre at 3 * 2 - 0
    // - 10 = -4, so the lower end 0 is taken.
    EXPECT_EQ(triangle.params[1], 0);
}

TEST(DistributionFit, UncensoredCodesGiveTheUncensoredMaximum)
{
    // All codes 0: the likelihood's maximum is the uncensored maximum-likelihood estimate.
    const auto values = Present(tervale::test::DataColumn("trees", "Volume"));
    const std::vector<double> codes(values.size(), 0.0);
    for (FitKind kind : {FitKind::Gamma, FitKind::Weibull}) {
        const auto start = tervale::EstimateDistribution(kind, values);
        const auto fit = tervale::FitByMaximumLikelihood(kind, start.params, values, codes);
        // EXPECT_NEAR takes an absolute tolerance; multiplying by the starting parameter, positive
        // for both kinds, makes it relative. The search starts at the maximum already and must
        // stay there.
        EXPECT_NEAR(fit[0], start.params[0], 1e-7 * start.params[0]);
        EXPECT_NEAR(fit[1], start.params[1], 1e-7 * start.params[1]);
    }
}

} // namespace
