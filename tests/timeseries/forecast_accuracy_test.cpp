// The accuracy measures: their values, the pairs they count, and no value where nothing
// defines one.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

TEST(ForecastAccuracy, MeasuresTheCountedPairs)
{
    const Routines& r = sevorn();
    const double M = kMissing;
    using Measure = decltype(&::MeanSquareError);
    struct Case {
        const char* what;
        Measure measure;
        std::vector<double> actual;
        std::vector<double> forecast;
        double expected;
    };
    const Case cases[] = {
        {"MSE", r.MeanSquareError, {1, 2, 3}, {1, 2, 5}, 4.0 / 3},
        {"MSE, third forecast missing", r.MeanSquareError, {1, 2, 3}, {1, 2, M}, 0},
        {"RMSE", r.RootMeanSquareError, {1, 2, 3}, {1, 2, 5}, std::sqrt(4.0 / 3)},
        {"RMSE of equal vectors", r.RootMeanSquareError, {4, 5, 6}, {4, 5, 6}, 0},
        {"MAD", r.MeanAbsoluteDeviation, {1, 2, 3, M}, {2, 2, 0, 9}, 4.0 / 3},
        {"MAPE", r.MeanAbsolutePercentError, {2, 4}, {1, 5}, 37.5},
        // The forecast of no change from the previous value.
        {"Theil's U of a random walk", r.TheilsU, {3, 5, 4, 8, 6}, {3, 3, 5, 4, 8}, 1},
        {"Theil's U", r.TheilsU, {3, 5, 4, 8, 6}, {3, 4, 4, 7, 7}, std::sqrt(3.0 / 25)},
        // A missing actual value leaves out its pair and both changes next to it.
        {"Theil's U, an actual missing", r.TheilsU, {3, 5, M, 8, 6}, {3, 4, 4, 7, 7}, std::sqrt(3.0 / 8)},
        // No value defined: no pair, an actual 0 anywhere, actual values that never change.
        {"MSE of no pair", r.MeanSquareError, {1, M}, {M, 2}, M},
        {"RMSE of no pair", r.RootMeanSquareError, {}, {}, M},
        {"MAD of no pair", r.MeanAbsoluteDeviation, {M}, {1}, M},
        {"MAPE with an actual 0", r.MeanAbsolutePercentError, {2, 0, 4}, {1, 1, 5}, M},
        {"MAPE with an actual 0 whose forecast is missing", r.MeanAbsolutePercentError, {2, 0, 4}, {1, M, 5}, M},
        {"MAPE with an actual -0", r.MeanAbsolutePercentError, {2, -0.0, 4}, {1, M, 5}, M},
        {"MAPE of no pair", r.MeanAbsolutePercentError, {M, 2}, {1, M}, M},
        {"Theil's U of no change", r.TheilsU, {5, 5, 5}, {4, 5, 6}, M},
        {"Theil's U of no pair", r.TheilsU, {5, 6, 7}, {M, M, M}, M},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.measure(c.actual.data(), c.forecast.data(), static_cast<uint32_t>(c.actual.size())), c.expected,
                    1e-15 * std::fabs(c.expected))
            << c.what;

    const std::vector<double> one = {1};
    for (const Measure measure :
         {r.MeanSquareError, r.RootMeanSquareError, r.MeanAbsoluteDeviation, r.MeanAbsolutePercentError, r.TheilsU}) {
        EXPECT_EQ(measure(nullptr, one.data(), 1), M);
        EXPECT_EQ(measure(one.data(), nullptr, 1), M);
    }
}

} // namespace
} // namespace sevorn::test
