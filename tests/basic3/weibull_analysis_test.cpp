// The Weibull analysis over a data sheet's columns: who takes part, the groups and their order,
// each group's fit against survreg, and the fitted distribution against R.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/basic3/weibull_analysis.h"
#include "tests/basic3/tervale_test_data.h"

namespace {

using tervale::AnalyseWeibull;
using tervale::LifeDataInput;

// Marks a missing value in the input columns, and in groupOf a row that belongs to no group.
constexpr double kNA = -32768.0;

TEST(WeibullAnalysis, NumericGroupsStandInTheOrderOfTheirValues)
{
    const std::vector<double> times = {10, 20, 30, 40, 50, 60};
    // The values first appear as 2, 1, 1.5 but are numbered by size: 1 becomes group 0, 1.5 group
    // 1 and 2 group 2. The last row has a time but no group.
    const std::vector<double> groups = {2, 1, 2, 1.5, 2, kNA};
    LifeDataInput input{.times = times, .numberGroups = groups};
    const auto result = AnalyseWeibull(input);
    ASSERT_EQ(result.groups.size(), 3u);
    EXPECT_EQ(result.groups[0].label, "1");
    EXPECT_EQ(result.groups[1].label, "1.5");
    EXPECT_EQ(result.groups[2].label, "2");
    EXPECT_EQ(result.groupOf, (std::vector<int>{2, 0, 2, 1, 2, -32768}));
    // By group, then time; the row without a group last.
    EXPECT_EQ(result.order, (std::vector<int>{1, 3, 0, 2, 4, 5}));
    EXPECT_EQ(result.groups[2].rows, 3);
    // A single failure has no rank-regression line; the others' fits stand.
    EXPECT_FALSE(result.groups[0].parameters);
    // Group 2 holds the times 10, 30 and 50, enough points for a line.
    EXPECT_TRUE(result.groups[2].parameters);
    // Group 2's positions are its own median ranks.
    EXPECT_NEAR(result.positions[0], 0.7 / 3.4, 1e-15);
    // Positions are indexed by data row, not by place in the order. Row 4 is the third of three in
    // its group, so (3 - 0.3) / (3 + 0.4) gives 2.7 / 3.4.
    EXPECT_NEAR(result.positions[4], 2.7 / 3.4, 1e-15);
}

TEST(WeibullAnalysis, CensoredGroupsMatchSurvreg)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/weibull_ml.csv");
    const std::vector<double> solar = tervale::test::DataColumn("airquality", "Solar.R");
    const std::vector<double> month = tervale::test::DataColumn("airquality", "Month");
    std::vector<double> codes;
    // Code 1 is censored and 0 a failure. The NaN test must come first: NaN > 250 is false, so a
    // missing time would otherwise be coded as a failure.
    for (double t : solar)
        codes.push_back(std::isnan(t) ? kNA : t > 250 ? 1.0 : 0.0);
    LifeDataInput input{.times = solar, .codes = codes, .numberGroups = month, .method = 1};
    const auto result = AnalyseWeibull(input);
    ASSERT_EQ(result.error, 0);
    // The loop below indexes groups without a bound check, so a wrong count has to end the test
    // here.
    ASSERT_EQ(result.groups.size(), 5u);
    // Counts matching reference rows only, so the table must list this case's groups in the same
    // order as the result; the label check exposes a mismatch.
    std::size_t g = 0;
    for (std::size_t k = 0; k < reference["case"].size(); ++k) {
        if (reference["case"][k] != "airquality.Solar.R>250.byMonth")
            continue;
        const auto& group = result.groups[g++];
        EXPECT_EQ(group.label, reference["group"][k]);
        EXPECT_EQ(group.rows, std::stoi(reference["n"][k]));
        EXPECT_EQ(group.failures, std::stoi(reference["failures"][k]));
        // Stops the test before the parameters are dereferenced below.
        ASSERT_TRUE(group.parameters) << group.label;
        tervale::test::ExpectRelative(group.parameters->shape, reference["shape"][k], 1e-8, "shape " + group.label);
        tervale::test::ExpectRelative(group.parameters->scale, reference["scale"][k], 1e-8, "scale " + group.label);
    }
    // Without this check, a case name that matched no reference row would let the test pass with
    // nothing compared.
    EXPECT_EQ(g, 5u);
}

TEST(WeibullAnalysis, AGroupWithoutFailuresHasNoEstimatesAndSparesTheOthers)
{
    const std::vector<double> times = {10, 20, 30, 15, 25, 35, 45};
    // Group 1 is censored throughout, so it has no failures. Group 2 keeps three, at 15, 25 and
    // 45, with 35 censored.
    const std::vector<double> codes = {1, 1, 1, 0, 0, 1, 0};
    const std::vector<double> groups = {1, 1, 1, 2, 2, 2, 2};
    // Both estimation methods must leave the first group empty without an error spilling over to
    // the second.
    for (int method : {0, 1}) {
        LifeDataInput input{.times = times, .codes = codes, .numberGroups = groups, .method = method};
        const auto result = AnalyseWeibull(input);
        ASSERT_EQ(result.groups.size(), 2u);
        EXPECT_EQ(result.groups[0].failures, 0);
        EXPECT_FALSE(result.groups[0].parameters) << method;
        EXPECT_TRUE(result.groups[1].parameters) << method;
    }
}

TEST(WeibullAnalysis, DataMustLieAboveTheStartingPoint)
{
    const std::vector<double> times = {5, 8, 12};
    const std::vector<double> codes = {kNA, 0, 0};
    // The row whose censoring value is missing takes no part: 8 is the smallest time.
    EXPECT_EQ(AnalyseWeibull({.times = times, .codes = codes, .start = 7.5}).error, 0);
    // The bound is strict: a smallest time equal to the starting point is rejected, while 7.5
    // above passes.
    EXPECT_EQ(AnalyseWeibull({.times = times, .codes = codes, .start = 8}).error, 855);
    // Without codes the first row takes part again, so the smallest time is 5 and equals the
    // starting point.
    EXPECT_EQ(AnalyseWeibull({.times = times, .start = 5}).error, 855);
    const std::vector<double> none = {kNA, kNA};
    // With every time missing no row is left to analyse, and that gives the same error code.
    EXPECT_EQ(AnalyseWeibull({.times = none}).error, 855);
}

TEST(WeibullAnalysis, FittedDistributionMatchesR)
{
    // Fixed parameters keep this test independent of the fitting code, so a failure here points to
    // the distribution functions.
    const tervale::WeibullParameters fit{4.5388216694953, 14.4877910742751};
    auto reference = tervale::test::ReadCsvColumns("tervale/weibull_functions.csv");
    for (std::size_t k = 0; k < reference["kind"].size(); ++k) {
        const std::string& kind = reference["kind"][k];
        const double at = std::stod(reference["at"][k]);
        // Any kind other than the three named is treated as a critical value, and then at is a
        // probability instead of a time.
        const double value = kind == "cdf"        ? tervale::WeibullCdf(fit, 0, at)
                             : kind == "survival" ? tervale::WeibullSurvival(fit, 0, at)
                             : kind == "density"  ? tervale::WeibullDensity(fit, 0, at)
                                                  : tervale::WeibullCriticalValue(fit, 0, at);
        tervale::test::ExpectRelative(value, reference["value"][k], 1e-12, kind + " " + reference["at"][k]);
    }
    // A starting point shifts the distribution.
    EXPECT_NEAR(tervale::WeibullCdf(fit, 2.5, 14.5), tervale::WeibullCdf(fit, 0, 12), 1e-15);
    // The inverse moves the other way: the starting point is added to the result, whereas the cdf
    // subtracts it from the time, 14.5 - 2.5 = 12.
    EXPECT_NEAR(tervale::WeibullCriticalValue(fit, 2.5, 0.5), 2.5 + tervale::WeibullCriticalValue(fit, 0, 0.5), 1e-12);
}

} // namespace
