/*
 * Tests the formula functions that draw random numbers by evaluating formulas written as text and
 * judging the results. Sample tests seed the generator first, then take their numbers from
 * valuesOf, which runs the evaluator on a sheet of a chosen length. Means, spreads and counts are
 * allowed six standard errors, so that chance alone hardly ever fails a test. Parameter tests go
 * through evaluateThroughHandOver instead, because it also reports the messages of a refused
 * formula.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "datasheet/formula_evaluator.h"
#include "datasheet/formula_sheet.h"
#include "datasheet/random_numbers.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/formula_sheet_fixture.h"

namespace {

using orvan::test::evaluateThroughHandOver;
using orvan::test::M;
namespace ids = resource_ids::adelmo;

// The fixture sheet seen with another length.
class SheetOfLength : public gridell::RenamedColumnEnvironment {
public:
    explicit SheetOfLength(int rows) : RenamedColumnEnvironment(gridell::sheetFormulaEnvironment(), 0, "x"), rows_(rows)
    {
    }
    // RANDOM gives one value per row of the sheet, so this override lets a test ask for 40000 rows
    // without filling them.
    int rowsToUse() const override { return rows_; }

private:
    int rows_;
};

// Returns only the first result.count numbers, since the buffer may be longer than the result. The
// checks are EXPECT because gtest's ASSERT works only in functions that return void.
std::vector<double> valuesOf(const char* expression, int rows = 10)
{
    const SheetOfLength sheet(rows);
    gridell::TokenValues result;
    int domain = 0;
    gridell::FormulaMessage message;
    EXPECT_TRUE(gridell::evaluateFormula(expression, sheet, false, result, domain, message)) << expression;
    EXPECT_EQ(result.type, 'N') << expression;
    return {result.numbers.begin(), result.numbers.begin() + static_cast<std::ptrdiff_t>(result.count)};
}

using RandomNumbers = orvan::test::FormulaSheet;

TEST_F(RandomNumbers, RandomRowsHaveTheAskedNumberOfOnes)
{
    gridell::SeedRandomSmall(7);
    // The count of ones is capped by the rows (20 asked of 10 gives 10), is never below zero, and
    // a fraction of a half goes up (2.5 gives 3).
    const struct {
        const char* expression;
        int rows;
        double ones;
    } cases[] = {
        {"RANDOM(3)", 10, 3},
        {"RANDOM(8)", 10, 8},
        {"RANDOM(20)", 10, 10},
        {"RANDOM(0)", 10, 0},
        {"RANDOM(-2)", 10, 0},
        {"RANDOM(2.5)", 10, 3},
        {"RANDOM(5)", 10, 5},
        {"RANDOM(e)", 10, 0},
        // Rows past 32768 can be chosen, and asking for nearly all of them ends.
        {"RANDOM(39990)", 40000, 39990},
    };
    for (const auto& c : cases) {
        // The number of ones must be exact in each draw, not just on average, hence the repeats.
        for (int repeat = 0; repeat < 20; ++repeat) {
            const auto v = valuesOf(c.expression, c.rows);
            ASSERT_EQ(v.size(), static_cast<std::size_t>(c.rows)) << c.expression;
            EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](double x) { return x == 0.0 || x == 1.0; }));
            EXPECT_EQ(std::accumulate(v.begin(), v.end(), 0.0), c.ones) << c.expression;
        }
    }
    // Every row is chosen now and then, the last ones of a long sheet too.
    std::vector<double> seen(40000, 0.0);
    for (int repeat = 0; repeat < 40; ++repeat) {
        const auto v = valuesOf("RANDOM(1000)", 40000);
        for (std::size_t i = 0; i < v.size(); ++i)
            seen[i] += v[i];
    }
    // 40 draws of 1000 ones over 40000 rows choose each row about once, so the 7232 rows from
    // index 32768 on should collect about 7232. The bound of 5000 leaves room for chance.
    EXPECT_GT(std::accumulate(seen.begin() + 32768, seen.end(), 0.0), 5000.0);
}

struct Moments {
    const char* expression;
    double mean, sd;
    double kurtosis;  // fourth moment over sd^4, for the standard error of the sd
    double low, high; // every value lies strictly between
};

TEST_F(RandomNumbers, SamplesHaveTheirDistributionsMoments)
{
    // For shape 2 and scale 1 the second moment is tgamma(2) = 1, so the variance is 1 minus the
    // squared mean.
    const double weibullMean = std::tgamma(1.5), weibullSd = std::sqrt(1.0 - weibullMean * weibullMean);
    const double s2 = 0.25; // lognormal: variance of the logarithm
    const double logMean = std::exp(s2 / 2), logSd = std::sqrt((std::exp(s2) - 1) * std::exp(s2));
    const double logKurtosis = std::exp(4 * s2) + 2 * std::exp(3 * s2) + 3 * std::exp(2 * s2) - 3;
    const double inf = HUGE_VAL;
    // RGAMMA takes shape, then scale: 3.5 and 2 give mean 7 and variance 3.5 * 4 = 14. RINTEGER
    // can draw its own limits, so its bounds lie half a unit outside them to pass the strict
    // comparison.
    const Moments cases[] = {
        {"RUNIFORM(5000,2,3)", 2.5, 0.288675, 1.8, 2, 3},
        {"RUNIFORM(5000,-1,-3)", -2, 2 * 0.288675, 1.8, -3, -1},
        {"RNORMAL(5000,10,2)", 10, 2, 3, -inf, inf},
        {"RLOGNORMAL(5000,0,0.5)", logMean, logSd, logKurtosis, 0, inf},
        {"REXPONENTIAL(5000,3)", 3, 3, 9, 0, inf},
        {"RGAMMA(5000,1,2)", 2, 2, 9, 0, inf},
        {"RGAMMA(5000,3.5,2)", 7, std::sqrt(14.0), 3 + 6 / 3.5, 0, inf},
        {"RGAMMA(5000,0.4,1)", 0.4, std::sqrt(0.4), 3 + 6 / 0.4, 0, inf},
        {"RGAMMA(5000,30,1)", 30, std::sqrt(30.0), 3.2, 0, inf},
        {"RWEIBULL(5000,1,3)", 3, 3, 9, 0, inf},
        {"RWEIBULL(5000,2,1)", weibullMean, weibullSd, 3.25, 0, inf},
        {"RINTEGER(6000,-3,2)", -0.5, std::sqrt(35.0 / 12), 1.73, -3.5, 2.5},
    };
    for (const unsigned seed : {1u, 2u, 3u}) {
        for (const Moments& c : cases) {
            // Seeding anew for each case keeps its sample independent of the cases before it.
            gridell::SeedRandomSmall(seed);
            const auto v = valuesOf(c.expression);
            ASSERT_GE(v.size(), 5000u) << c.expression;
            const double n = static_cast<double>(v.size());
            const double mean = std::accumulate(v.begin(), v.end(), 0.0) / n;
            double ss = 0;
            for (const double x : v)
                ss += (x - mean) * (x - mean);
            const double sd = std::sqrt(ss / (n - 1));
            // For RNORMAL(5000,10,2) this allows 6 * 2 / sqrt(5000), about 0.17, on the mean; the
            // next line allows 0.12 on the sd.
            EXPECT_NEAR(mean, c.mean, 6 * c.sd / std::sqrt(n)) << c.expression << " seed " << seed;
            EXPECT_NEAR(sd, c.sd, 6 * c.sd * std::sqrt((c.kurtosis - 1) / (4 * n))) << c.expression << " seed " << seed;
            EXPECT_TRUE(std::all_of(v.begin(), v.end(), [&](double x) { return x > c.low && x < c.high; }))
                << c.expression;
        }
    }
}

TEST_F(RandomNumbers, WholeNumbersComeUpEquallyOnBothSidesOfZero)
{
    gridell::SeedRandomSmall(11);
    const auto v = valuesOf("RINTEGER(6000,-3,2)");
    std::map<double, int> counts;
    for (const double x : v)
        ++counts[x];
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [value, count] : counts) {
        EXPECT_GE(value, -3);
        EXPECT_LE(value, 2);
        // Each of the six values is expected 1000 times, give or take 173. Cutting fractions off
        // towards zero would give 0 about twice its share.
        EXPECT_NEAR(count, 1000, 6 * std::sqrt(6000 * (1.0 / 6) * (5.0 / 6))) << value;
    }
    // Limits with fractions count by their whole parts, so 1 is allowed although it is below 1.9.
    const auto die = valuesOf("RINTEGER(1000,1.9,6.7)");
    EXPECT_TRUE(std::all_of(die.begin(), die.end(), [](double x) { return x == std::floor(x) && x >= 1 && x <= 6; }));
}

TEST_F(RandomNumbers, CountsAndParametersOutsideTheirUse)
{
    // A count of zero or less, or of e, is no error but gives an empty result. An e among the
    // parameters still gives as many values as asked, all of them M.
    const struct {
        const char* expression;
        std::vector<double> expected;
    } cases[] = {
        {"RNORMAL(0,0,1)", {}},
        {"RNORMAL(e,0,1)", {}},
        {"RUNIFORM(-3,0,1)", {}},
        {"RUNIFORM(2,e,1)", {M, M}},
        {"REXPONENTIAL(2,e)", {M, M}},
        {"RGAMMA(2,-1,3)", {0, 0}},
        // Where the gamma methods' arithmetic overflows they give up rather than loop on.
        {"RGAMMA(2,1e308,1)", {M, M}},
    };
    for (const auto& c : cases) {
        const auto got = evaluateThroughHandOver(c.expression);
        ASSERT_TRUE(got.ok) << c.expression;
        EXPECT_EQ(got.numbers, c.expected) << c.expression;
    }
    // A t is refused whichever argument it is, and each refusal must give exactly one message.
    const struct {
        const char* expression;
        int message;
    } refused[] = {
        {"RANDOM(t)", ids::kRandomType},
        {"RNORMAL(2,t,1)", ids::kRnormalType},
        {"RUNIFORM(t,0,1)", ids::kRuniformType},
        {"RINTEGER(2,1,t)", ids::kRintegerType},
        {"REXPONENTIAL(2,t)", ids::kRexponentialType},
        {"RWEIBULL(2,t,1)", ids::kRweibullType},
        {"RGAMMA(2,1,t)", ids::kRgammaType},
        {"RLOGNORMAL(t,0,1)", ids::kRlognormalType},
        {"RUNIFORM(2000000,0,1)", ids::kTooManyValues},
    };
    for (const auto& c : refused) {
        const auto got = evaluateThroughHandOver(c.expression);
        EXPECT_FALSE(got.ok) << c.expression;
        EXPECT_EQ(got.messages, std::vector<int>{c.message}) << c.expression;
    }
}

} // namespace
