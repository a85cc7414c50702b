// Weibull plotting positions, rank regression and maximum likelihood against R (survreg).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/basic3/weibull_fit.h"
#include "tests/basic3/tervale_test_data.h"

namespace {

using tervale::LifeRows;
using tervale::test::Ordered;

// Builds rows in which each time is a failure. A NaN is left out before either vector grows, so
// times and flags stay in step; the order given is kept, without sorting.
LifeRows Uncensored(const std::vector<double>& times)
{
    LifeRows rows;
    for (double t : times) {
        if (std::isnan(t))
            continue;
        rows.times.push_back(t);
        rows.censored.push_back(false);
    }
    return rows;
}

TEST(WeibullFit, PlottingPositionsAreMedianRanksWithJohnsonsAdjustment)
{
    const auto plain = tervale::ComputePlottingPositions(Uncensored({10, 20, 30, 40, 50}));
    // With n = 5, failure i stands at (i - 0.3) / (n + 0.4): the first at 0.7 / 5.4 = 0.1296, the
    // third at 2.7 / 5.4 = 0.5.
    const double expected[] = {0.12962962962963, 0.314814814814815, 0.5, 0.685185185185185, 0.87037037037037};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(*plain[i], expected[i], 1e-14);

    // The suspension at 20 gets no position but moves the next failure. From order 1 the step is
    // (3 + 1 - 1) / (1 + 1) = 1.5, so the failure at 30 has order 2.5 and position (2.5 - 0.3) /
    // 3.4.
    const auto adjusted = tervale::ComputePlottingPositions({{10, 20, 30}, {false, true, false}});
    EXPECT_NEAR(*adjusted[0], 0.7 / 3.4, 1e-15);
    EXPECT_FALSE(adjusted[1].has_value());
    EXPECT_NEAR(*adjusted[2], 2.2 / 3.4, 1e-15);
}

TEST(WeibullFit, FailureStandsBeforeSuspensionAtTheSameTime)
{
    const std::vector<double> times = {5, 3, 5, 1};
    // The result holds indices into the input: 3 (time 1), 1 (time 3), then 2, the failure at 5,
    // ahead of 0, the suspension at 5.
    const std::vector<int> expected = {3, 1, 2, 0};
    EXPECT_EQ(tervale::OrderLifeRows(times, {true, false, false, true}), expected);
}

TEST(WeibullFit, RankRegressionRegressesTimeOnTheProbabilityScale)
{
    // ln t is regressed on ln(-ln(1 - F)), F being the plotting position. The slope is about
    // 0.6094 and the shape its inverse, 1.6409; the intercept is about 3.5592 and the scale its
    // exponential, 35.136.
    const auto fit = tervale::WeibullRankRegression(Uncensored({10, 20, 30, 40, 50}), 0);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->shape, 1.6409316483555, 1e-12);
    EXPECT_NEAR(fit->scale, 35.1363014790021, 1e-10);
    // One failure gives one point, which does not fix a line.
    EXPECT_FALSE(tervale::WeibullRankRegression({{10, 20}, {false, true}}, 0));
}

// Equal failure times leave no line to fit, however many there are (the rounding of their mean
// once gave seven equal times a shape near 1e31), and with a time apart the line is back.
TEST(WeibullFit, EqualFailureTimesGiveNoRankRegressionEstimate)
{
    for (const double time : {0.3, 1.1, 37.2, 1e6})
        for (std::size_t n = 2; n <= 12; ++n) {
            const LifeRows rows = Uncensored(std::vector<double>(n, time));
            EXPECT_FALSE(tervale::WeibullRankRegression(rows, 0)) << n << " times " << time;
            EXPECT_FALSE(tervale::FitWeibullMaximumLikelihood(rows, 0)) << n << " times " << time;
        }
    std::vector<double> times(7, 37.2);
    times.back() = 37.3;
    const auto fit = tervale::WeibullRankRegression(Uncensored(times), 0);
    ASSERT_TRUE(fit);
    EXPECT_GT(fit->shape, 0);
    EXPECT_TRUE(std::isfinite(fit->shape));
}

TEST(WeibullFit, MaximumLikelihoodMatchesSurvregWithAndWithoutCensoring)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/weibull_ml.csv");
    const auto air = tervale::test::ReadCsvColumns("shared/data/airquality.csv");
    // A missing reading is a NaN here and keeps its place, so that solar[i] and month[i] belong to
    // the same day.
    const auto solar = tervale::test::Numbers(air.at("Solar.R"));
    const auto month = tervale::test::Numbers(air.at("Month"));
    for (std::size_t k = 0; k < reference["case"].size(); ++k) {
        const std::string name = reference["case"][k];
        const std::string group = reference["group"][k];
        std::vector<double> times;
        std::vector<bool> censored;
        if (name == "trees.Girth" || name == "airquality.Wind") {
            const auto dot = name.find('.');
            for (double t : tervale::test::DataColumn(name.substr(0, dot), name.substr(dot + 1))) {
                times.push_back(t);
                censored.push_back(false);
            }
        } else {
            const double limit = name == "airquality.Solar.R>300" ? 300 : 250;
            for (std::size_t i = 0; i < solar.size(); ++i) {
                // "all" has to be tested before std::stod, which throws on text that is not a
                // number.
                if (std::isnan(solar[i]) || (group != "all" && month[i] != std::stod(group)))
                    continue;
                times.push_back(solar[i]);
                // Only a reading above the limit is a suspension, one equal to it is a failure,
                // and a suspended row keeps its own reading as its time.
                censored.push_back(solar[i] > limit);
            }
        }
        const LifeRows rows = Ordered(times, censored);
        // Checking the row count first tells a wrong selection of rows apart from a wrong
        // estimate.
        ASSERT_EQ(rows.times.size(), std::stoul(reference["n"][k])) << name;
        const auto fit = tervale::FitWeibullMaximumLikelihood(rows, 0);
        ASSERT_TRUE(fit) << name << " " << group;
        EXPECT_NEAR(fit->shape, std::stod(reference["shape"][k]), 1e-8 * fit->shape) << name << " " << group;
        EXPECT_NEAR(fit->scale, std::stod(reference["scale"][k]), 1e-8 * fit->scale) << name << " " << group;
    }
}

TEST(WeibullFit, MaximumLikelihoodWithoutAMaximumIsMissing)
{
    // No failure, one row, and equal failure times with no later suspension.
    EXPECT_FALSE(tervale::FitWeibullMaximumLikelihood({{10, 20, 30}, {true, true, true}}, 0));
    // With one failure the likelihood grows without bound as the shape does, so there is no
    // maximum to find.
    EXPECT_FALSE(tervale::FitWeibullMaximumLikelihood({{10}, {false}}, 0));
    // The suspension at 4 does not hold the shape down: its term (4 / 10)^shape goes to 0 as the
    // shape grows.
    EXPECT_FALSE(tervale::FitWeibullMaximumLikelihood({{4, 10, 10}, {true, false, false}}, 0));
    // A time at the starting point has no likelihood.
    EXPECT_FALSE(tervale::FitWeibullMaximumLikelihood({{10, 20, 30}, {false, false, false}}, 10));
    EXPECT_FALSE(tervale::WeibullRankRegression({{10, 20, 30}, {false, false, false}}, 10));
    // A suspension beyond the failures gives a finite maximum.
    EXPECT_TRUE(tervale::FitWeibullMaximumLikelihood({{10, 10, 30}, {false, false, true}}, 0));
}

TEST(WeibullFit, StartingPointShiftsTheTimes)
{
    const LifeRows rows = Uncensored({12, 15, 19, 25, 31, 40});
    // The fit should work on the times less 10, here 2, 5, 9, 15, 21 and 30, which are the times
    // that moved holds below.
    const auto shifted = tervale::FitWeibullMaximumLikelihood(rows, 10);
    LifeRows moved = rows;
    for (double& t : moved.times)
        t -= 10;
    const auto plain = tervale::FitWeibullMaximumLikelihood(moved, 0);
    ASSERT_TRUE(shifted && plain);
    EXPECT_NEAR(shifted->shape, plain->shape, 1e-12 * plain->shape);
    EXPECT_NEAR(shifted->scale, plain->scale, 1e-12 * plain->scale);
}

} // namespace
