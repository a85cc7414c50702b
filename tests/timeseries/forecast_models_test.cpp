// The forecasting models against R on the Nile flows (tests/data/timeseries/forecasting.R): the
// one-step error statistics, the trend curves and the forecasts with their limits; the residual
// tests; the number text of the model comparison.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "modules/timeseries/forecast_models.h"
#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

constexpr int kNileForecasts = 12;

std::vector<double> nileTime(std::size_t n)
{
    std::vector<double> time(n + kNileForecasts);
    std::iota(time.begin(), time.end(), 1871.0);
    return time;
}

ForecastInput nileInput(const std::vector<double>& nile, const std::vector<double>& time)
{
    ForecastInput in;
    in.x = nile;
    in.time = time;
    in.forecasts = kNileForecasts;
    in.toData = [](double v, int) { return v; };
    return in;
}

ForecastModelChoice kind(int k)
{
    ForecastModelChoice choice;
    choice.kind = k;
    return choice;
}

void expectRelative(double actual, double expected, double relative, const std::string& what)
{
    EXPECT_NEAR(actual, expected, relative * std::max(std::abs(expected), 1e-300)) << what;
}

TEST(ForecastModels, KindsOneToSevenAgreeWithR)
{
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    const std::vector<double> time = nileTime(nile.size());
    auto accuracy = referenceColumns("nile_forecast_accuracy.csv");
    auto forecasts = referenceColumns("nile_forecasts.csv");
    auto coefficients = referenceColumns("nile_trend_coefficients.csv");
    struct Case {
        int kind;
        std::size_t row;  // of the accuracy table
        const char* name; // of the forecast columns and the coefficients
    };
    const Case cases[] = {
        {kRandomWalk, 0, "walk"},     {kConstantMean, 1, "mean"},          {kLinearTrend, 2, "linear"},
        {kMovingAverageModel, 3, "average"}, {kQuadraticTrend, 4, "quadratic"}, {kExponentialTrend, 5, "exponential"},
        {kSCurveTrend, 6, "scurve"},
    };
    for (const Case& c : cases) {
        const ForecastFit fit = FitForecastModel(kind(c.kind), nileInput(nile, time));
        const std::string name = c.name;
        ASSERT_TRUE(fit.fitted) << name;
        expectRelative(fit.rmse * fit.rmse, accuracy["mse"][c.row], 1e-10, name + " MSE");
        expectRelative(fit.rmse, accuracy["rmse"][c.row], 1e-10, name + " RMSE");
        expectRelative(fit.accuracy[kMae], accuracy["mae"][c.row], 1e-10, name + " MAE");
        expectRelative(fit.accuracy[kMape], accuracy["mape"][c.row], 1e-10, name + " MAPE");
        EXPECT_NEAR(fit.accuracy[kMe], accuracy["me"][c.row], 1e-8) << name << " ME";
        expectRelative(fit.accuracy[kMpe], accuracy["mpe"][c.row], 1e-10, name + " MPE");
        for (int field = kValidationOffset; field < kAccuracyFields; ++field)
            EXPECT_EQ(fit.accuracy[static_cast<std::size_t>(field)], records::kMissing) << name;
        const std::size_t n = nile.size();
        for (std::size_t h = 0; h < kNileForecasts; ++h) {
            const std::string at = name + " forecast " + std::to_string(h + 1);
            expectRelative(fit.forecasts[n + h], forecasts[name][h], 1e-9, at);
            expectRelative(fit.lower[n + h], forecasts[name + "_lower"][h], 1e-9, at + " lower");
            expectRelative(fit.upper[n + h], forecasts[name + "_upper"][h], 1e-9, at + " upper");
        }
        if (coefficients.count(name)) {
            expectRelative(fit.trend[0], coefficients[name][0], 1e-9, name + " a");
            expectRelative(fit.trend[1], coefficients[name][1], 1e-8, name + " b");
        }
    }
}

TEST(ForecastModels, WithheldPeriodsTakeNoPartInTheFitButHaveTheirOwnStatistics)
{
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    const std::vector<double> time = nileTime(nile.size());
    auto r = referenceColumns("nile_withheld.csv");
    ForecastInput in = nileInput(nile, time);
    in.validation = 10;
    const ForecastFit fit = FitForecastModel(kind(kLinearTrend), in);
    ASSERT_TRUE(fit.fitted);
    expectRelative(fit.trend[0], r["a"][0], 1e-9, "a");
    expectRelative(fit.trend[1], r["b"][0], 1e-8, "b");
    EXPECT_EQ(fit.estimationCount, 90);
    expectRelative(fit.rmse * fit.rmse, r["est_mse"][0], 1e-10, "estimation MSE");
    expectRelative(fit.accuracy[kMae], r["est_mae"][0], 1e-10, "estimation MAE");
    const std::pair<int, const char*> validation[] = {
        {kMse, "val_mse"}, {kMae, "val_mae"}, {kMape, "val_mape"}, {kMe, "val_me"}, {kMpe, "val_mpe"}};
    for (const auto& [field, column] : validation)
        expectRelative(fit.accuracy[static_cast<std::size_t>(kValidationOffset + field)], r[column][0], 1e-10, column);
    // Every period still has its one-step forecast.
    for (std::size_t t = 0; t < nile.size(); ++t)
        EXPECT_FALSE(records::isMissing(fit.oneStep[t])) << t;
}

// A trend measured to 1e-4 of a total of 1e16: the residual variance behind the coefficients'
// standard errors is lm's (tests/data/timeseries/near_exact_trends.R), not the difference of two
// sums of squares of the trend's size, which kept none of its digits. The error statistics of
// the estimation and the withheld periods are those of lm's residuals and predictions: forecasts
// rounded to doubles near 5e7 (steps of 7.5e-9) would leave residuals of 1e-4 a few digits.
TEST(ForecastModels, TrendErrorsOfANearExactTrendAgreeWithR)
{
    auto series = referenceColumns("near_exact_trends.csv");
    auto r = referenceColumns("near_exact_trend_errors.csv");
    auto accuracy = referenceColumns("near_exact_trend_accuracy.csv");
    // An ME or MPE of the estimation period is 0 but for round-off: R's and ours differ there.
    const auto expectAccuracy = [](const ForecastFit& fit, const std::vector<double>& expected, const std::string& what) {
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(kAccuracyFields)) << what;
        for (int offset : {0, static_cast<int>(kValidationOffset)}) {
            const auto at = [&](int field) { return static_cast<std::size_t>(offset + field); };
            const std::string period = what + (offset == 0 ? " estimation " : " validation ");
            if (expected[at(kMse)] == kMissing) {
                for (int field = kMse; field <= kMpe; ++field)
                    EXPECT_EQ(fit.accuracy[at(field)], kMissing) << period << field;
                continue;
            }
            const std::pair<int, int> fields[] = {{kMse, kMse}, {kMae, kMae}, {kMape, kMape}, {kMe, kMae}, {kMpe, kMape}};
            const char* names[] = {"MSE", "MAE", "MAPE", "ME", "MPE"};
            for (const auto& [field, scale] : fields) {
                const double e = expected[at(field)];
                EXPECT_NEAR(fit.accuracy[at(field)], e, std::max(1e-7 * std::abs(e), 1e-12 * expected[at(scale)]))
                    << period << names[field];
            }
        }
    };
    for (const char* name : {"y1", "ne"}) {
        std::vector<double> y;
        for (const double v : series[name])
            if (v != kMissing)
                y.push_back(v);
        std::vector<double> half;
        for (const double v : y)
            half.push_back(v / 2.0);
        std::vector<double> time(y.size());
        std::iota(time.begin(), time.end(), 1.0);
        ForecastInput in;
        in.x = y;
        in.time = time;
        in.toData = [](double v, int) { return v; };
        for (const auto& [model, label] :
             {std::pair{kLinearTrend, "_linear"}, std::pair{kQuadraticTrend, "_quadratic"}}) {
            const std::string column = name + std::string(label);
            in.validation = 0;
            const ForecastFit fit = FitForecastModel(kind(model), in);
            ASSERT_TRUE(fit.fitted) << column;
            const std::vector<double>& expected = r[column];
            const std::size_t terms = fit.stdErrors.size();
            ASSERT_EQ(terms, model == kLinearTrend ? 2u : 3u) << column;
            for (std::size_t k = 0; k < terms; ++k)
                expectRelative(fit.stdErrors[k], expected[k], 1e-6, column + " standard error " + std::to_string(k));
            expectRelative(fit.residualVariance, expected[terms], 1e-6, column + " residual variance");
            expectAccuracy(fit, accuracy[column], column);

            in.validation = 8;
            const ForecastFit withheld = FitForecastModel(kind(model), in);
            ASSERT_TRUE(withheld.fitted) << column;
            expectAccuracy(withheld, accuracy[column + "_withheld"], column + " withheld");

            // Adjusted to half the data: the errors, brought back, are the same.
            ForecastInput halved = in;
            halved.validation = 0;
            halved.x = half;
            halved.toData = [](double v, int) { return 2.0 * v; };
            const ForecastFit doubled = FitForecastModel(kind(model), halved);
            ASSERT_TRUE(doubled.fitted) << column;
            expectAccuracy(doubled, accuracy[column], column + " halved");
        }
    }
}

// Started from the first values, simple and Holt's smoothing are R's HoltWinters(); the
// constants are searched to the least sum of squares and kept with four decimals.
TEST(ForecastModels, SmoothingFromTheFirstValuesAgreesWithHoltWinters)
{
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    const std::vector<double> time = nileTime(nile.size());
    auto r = referenceColumns("nile_holt_winters.csv");
    ForecastInput in = nileInput(nile, time);
    in.backforecasting = false;
    const std::size_t n = nile.size();

    const ForecastFit simple = FitForecastModel(kind(kSimpleSmoothing), in);
    ASSERT_TRUE(simple.fitted);
    EXPECT_DOUBLE_EQ(simple.alpha, r["simple_alpha"][0]);
    EXPECT_EQ(simple.estimationCount, 99);
    EXPECT_EQ(simple.parameters, 1);
    expectRelative(simple.forecasts[n], r["simple_forecast"][0], 1e-10, "forecast");
    expectRelative(simple.lower[n], r["simple_lower"][0], 1e-10, "lower");
    expectRelative(simple.upper[n], r["simple_upper"][0], 1e-10, "upper");

    const ForecastFit holt = FitForecastModel(kind(kHoltLinear), in);
    ASSERT_TRUE(holt.fitted);
    EXPECT_DOUBLE_EQ(holt.alpha, r["holt_alpha"][0]);
    EXPECT_DOUBLE_EQ(holt.beta, r["holt_beta"][0]);
    for (std::size_t h = 0; h < 3; ++h)
        expectRelative(holt.forecasts[n + h], r["holt_forecast" + std::to_string(h + 1)][0], 1e-10,
                       "Holt forecast " + std::to_string(h + 1));
}

// Winters' constants are chosen on the one-step errors of every month, the first season's and
// the month after it too (R: winters_constants.R): the search reaches the least sum to the four
// decimals kept; the error statistics still leave those thirteen forecasts out.
TEST(ForecastModels, WintersConstantsMinimiseTheErrorsOfEveryPeriod)
{
    const std::vector<double> deaths = sharedColumn("data/USAccDeaths.csv", "deaths");
    ASSERT_EQ(deaths.size(), 72u);
    auto r = referenceColumns("winters_constants.csv");
    const auto sum = [&](double a, double b, double g) {
        const std::vector<double> c = {a, b, g};
        return SmoothingSumOfSquares(kWintersSmoothing, deaths, 0, 0, c, false, 12);
    };
    expectRelative(sum(r["alpha"][0], r["beta"][0], r["gamma"][0]), r["at_rounded"][0], 1e-12, "at the least");
    expectRelative(sum(0.4514, 0.05, 0.5337), r["at_other"][0], 1e-12, "elsewhere");

    std::vector<double> time(deaths.size() + 12);
    std::iota(time.begin(), time.end(), 0.0);
    ForecastInput in;
    in.x = deaths;
    in.time = time;
    in.forecasts = 12;
    in.season = 12;
    in.backforecasting = false;
    in.toData = [](double v, int) { return v; };
    const ForecastFit fit = FitForecastModel(kind(kWintersSmoothing), in);
    ASSERT_TRUE(fit.fitted);
    EXPECT_DOUBLE_EQ(fit.alpha, r["alpha"][0]);
    EXPECT_DOUBLE_EQ(fit.beta, r["beta"][0]);
    EXPECT_DOUBLE_EQ(fit.gamma, r["gamma"][0]);
    EXPECT_EQ(fit.estimationCount, 72 - 13);
}

TEST(ForecastModels, FitsThatCannotBeMadeFail)
{
    std::vector<double> series = {3, 5, 0, 6, 8, 7, 9, 11};
    std::vector<double> time(series.size() + 2);
    std::iota(time.begin(), time.end(), -4.0); // passes through 0
    ForecastInput in;
    in.x = series;
    in.time = time;
    in.forecasts = 2;
    in.toData = [](double v, int) { return v; };
    EXPECT_FALSE(FitForecastModel(kind(kExponentialTrend), in).fitted); // a value of 0
    series[2] = 4;
    EXPECT_FALSE(FitForecastModel(kind(kSCurveTrend), in).fitted); // T = 0
    EXPECT_TRUE(FitForecastModel(kind(kExponentialTrend), in).fitted);
    EXPECT_FALSE(FitForecastModel(kind(kWintersSmoothing), in).fitted); // not fitted by this build

    // Three values fitted by a quadratic leave no degree of freedom: no corrected RMSE.
    const std::vector<double> three = {1, 4, 8};
    const std::vector<double> threeTime = {1, 2, 3};
    ForecastInput small;
    small.x = three;
    small.time = threeTime;
    small.toData = [](double v, int) { return v; };
    const ForecastFit fit = FitForecastModel(kind(kQuadraticTrend), small);
    ASSERT_TRUE(fit.fitted);
    EXPECT_EQ(fit.rmse, records::kMissing);
    EXPECT_EQ(fit.parameters, 3);
}

TEST(ForecastModels, ResidualTestsOfTheRandomWalkAndWhereTheyCannotRun)
{
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    const std::vector<double> time = nileTime(nile.size());
    const ForecastFit walk = FitForecastModel(kind(kRandomWalk), nileInput(nile, time));
    auto r = referenceColumns("nile_walk_tests.csv");
    const ResidualTestCodes fromR = {static_cast<int>(r["runs"][0]), static_cast<int>(r["runm"][0]),
                                     static_cast<int>(r["auto"][0]), static_cast<int>(r["mean"][0]),
                                     static_cast<int>(r["var"][0])};
    EXPECT_EQ(fromR, (ResidualTestCodes{0, 3, 1, 0, 2}));
    EXPECT_EQ(RunResidualTests(walk.residuals, static_cast<int>(nile.size()), 24, 0), fromR);

    const std::vector<double> five = {1, 2, 3, 4, 5};
    EXPECT_EQ(RunResidualTests(five, 5, 24, 0), (ResidualTestCodes{-1, -1, -1, -1, -1}));
    const std::vector<double> flat(8, 2.0);
    const ResidualTestCodes codes = RunResidualTests(flat, 8, 24, 0);
    EXPECT_EQ(codes[1], -1); // no value above or below the median
    EXPECT_EQ(codes[3], -1); // halves without variance
    EXPECT_EQ(codes[4], -1);
}

} // namespace
} // namespace sevorn::test
