// ARIMA and Winters' models of Forecasting: without backforecasting the conditional sums of
// squares, estimates, psi weights and forecasts of R's arima(method = "CSS")
// (tests/data/timeseries/arima.R); with backforecasting estimates that no nearby parameters
// better; the search's corner cases; Winters' smoothing with its optimised constants.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "modules/framework/module_distributions.h"
#include "modules/timeseries/arima_estimation.h"
#include "modules/timeseries/forecast_models.h"
#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

constexpr int kForecasts = 12;

struct Series {
    std::vector<double> x;
    std::vector<double> time;
};

Series series(const std::string& file, const std::string& column, bool logarithm)
{
    Series s{sharedColumn(file, column), {}};
    if (logarithm)
        for (double& v : s.x)
            v = std::log(v);
    s.time.resize(s.x.size() + kForecasts);
    std::iota(s.time.begin(), s.time.end(), 1.0);
    return s;
}

ForecastInput inputOf(const Series& s, int season, bool backforecasting)
{
    ForecastInput in;
    in.x = s.x;
    in.time = s.time;
    in.forecasts = kForecasts;
    in.toData = [](double v, int) { return v; };
    in.season = season;
    in.backforecasting = backforecasting;
    return in;
}

ForecastModelChoice arima(int p, int d, int q, int seasonalD, int seasonalQ, bool constant)
{
    ForecastModelChoice choice;
    choice.kind = kArimaModel;
    choice.arima = {p, q, 0, seasonalQ, constant};
    choice.differencing = {d, seasonalD, false};
    return choice;
}

ArimaTerms termsOf(const ForecastModelChoice& choice, int season, bool backforecasting)
{
    ArimaTerms t;
    t.p = choice.arima.p;
    t.q = choice.arima.q;
    t.seasonalQ = choice.arima.seasonalQ;
    t.mean = choice.arima.constant;
    t.season = season;
    t.backforecasting = backforecasting;
    return t;
}

// The series differenced d times and seasonally D times, missing where a lag falls outside.
std::vector<double> differenced(std::vector<double> x, int d, int seasonalD, int season)
{
    const auto lagged = [&](std::size_t lag) {
        for (std::size_t t = x.size(); t-- > 0;)
            x[t] = t < lag || records::isMissing(x[t - lag]) ? records::kMissing : x[t] - x[t - lag];
    };
    for (int i = 0; i < d; ++i)
        lagged(1);
    for (int i = 0; i < seasonalD; ++i)
        lagged(static_cast<std::size_t>(season));
    return x;
}

TEST(ArimaModel, WithoutBackforecastingItIsTheConditionalSumOfSquaresOfR)
{
    struct Case {
        const char* reference;
        const char* file;
        const char* column;
        bool logarithm;
        int season;
        ForecastModelChoice choice;
        std::vector<double> sign; // R's coefficient to ours: MA coefficients change sign
        bool forecastsToo;        // R forecasts by its exact filter: alike only once the start has died away
    };
    const Case cases[] = {
        {"arima_nile.csv", "data/Nile.csv", "flow", false, 0, arima(0, 1, 1, 0, 0, false), {-1.0}, true},
        {"arima_lh.csv", "data/lh.csv", "hormone", false, 0, arima(0, 0, 2, 0, 0, true), {-1.0, -1.0, 1.0}, true},
        {"arima_air.csv",
         "data/AirPassengers.csv",
         "passengers",
         true,
         12,
         arima(0, 1, 1, 1, 1, false),
         {-1.0, -1.0},
         false},
    };
    for (const Case& c : cases) {
        auto r = referenceColumns(c.reference);
        const Series s = series(c.file, c.column, c.logarithm);
        const ForecastFit fit = FitForecastModel(c.choice, inputOf(s, c.season, false));
        const std::string name = c.reference;
        ASSERT_TRUE(fit.fitted) << name;
        ASSERT_EQ(fit.estimates.size(), c.sign.size()) << name;
        for (std::size_t j = 0; j < c.sign.size(); ++j)
            EXPECT_NEAR(fit.estimates[j], c.sign[j] * r["coef"][j], 2e-6 * std::max(1.0, std::abs(r["coef"][j])))
                << name << " coefficient " << j;
        EXPECT_NEAR(fit.residualVariance * fit.residualDf, r["css"][0], 1e-9 * r["css"][0]) << name;
        const double t = modframework::TQuantile(0.975, fit.residualDf);
        const std::size_t n = s.x.size();
        for (std::size_t h = 0; h < kForecasts; ++h) {
            const std::size_t u = n + h;
            const double psi = (fit.upper[u] - fit.forecasts[u]) / (t * std::sqrt(fit.residualVariance));
            EXPECT_NEAR(psi, r["psi"][h], 1e-5 * r["psi"][h]) << name << " lead " << h + 1;
            EXPECT_NEAR(fit.forecasts[u] - fit.lower[u], fit.upper[u] - fit.forecasts[u], 1e-9 * fit.forecasts[u]);
            if (c.forecastsToo) {
                EXPECT_NEAR(fit.forecasts[u], r["forecast"][h], 1e-6 * std::abs(r["forecast"][h]))
                    << name << " lead " << h + 1;
            }
        }
    }
}

// With backforecasting the criterion is the model's own: the estimates are those of the least
// sum of squares, to the digits printed, and no parameters nearby give less.
TEST(ArimaModel, WithBackforecastingTheEstimatesMakeTheSumOfSquaresLeast)
{
    struct Case {
        const char* file;
        const char* column;
        bool logarithm;
        int season;
        ForecastModelChoice choice;
        std::vector<double> printed;
    };
    const Case cases[] = {
        {"data/lh.csv", "hormone", false, 0, arima(1, 0, 0, 0, 0, true), {0.585963, 2.41405}},
        {"data/AirPassengers.csv", "passengers", true, 12, arima(0, 1, 1, 1, 1, false), {0.395855, 0.613482}},
    };
    for (const Case& c : cases) {
        const Series s = series(c.file, c.column, c.logarithm);
        const ForecastFit fit = FitForecastModel(c.choice, inputOf(s, c.season, true));
        ASSERT_TRUE(fit.fitted) << c.file;
        ASSERT_EQ(fit.estimates.size(), c.printed.size());
        for (std::size_t j = 0; j < c.printed.size(); ++j)
            EXPECT_NEAR(fit.estimates[j], c.printed[j], 5e-6 * std::abs(c.printed[j])) << c.file << " " << j;

        const ArimaTerms terms = termsOf(c.choice, c.season, true);
        const std::vector<double> w =
            differenced(s.x, c.choice.differencing.d, c.choice.differencing.seasonalD, c.season);
        const auto n = static_cast<int>(w.size());
        const double least = ArimaResiduals(w, n, 0, fit.estimates, terms).sumOfSquares;
        EXPECT_NEAR(least, fit.residualVariance * fit.residualDf, 1e-12 * least);
        for (double step : {1e-3, 1e-5})
            for (std::size_t j = 0; j < fit.estimates.size(); ++j)
                for (double sign : {-1.0, 1.0}) {
                    std::vector<double> near = fit.estimates;
                    near[j] += sign * step;
                    EXPECT_GE(ArimaResiduals(w, n, 0, near, terms).sumOfSquares, least)
                        << c.file << " parameter " << j << " moved by " << sign * step;
                }
    }
}

// Withheld periods take no part in the estimates or in the white-noise variance, but the
// limits (and the parameters' tests) have the degrees of freedom of every period: without
// backforecasting the least squares R finds (arima.R); with it, the figures of the model's own
// arithmetic on the same series.
TEST(ArimaModel, WithheldPeriodsLeaveTheLimitsTheDegreesOfFreedomOfEveryPeriod)
{
    const Series s = series("data/lynx.csv", "trappings", true);
    auto r = referenceColumns("arima_lynx_withheld.csv");
    const std::size_t n = s.x.size();
    struct Case {
        bool backforecasting;
        double lower, upper, relative;
    };
    const Case cases[] = {
        {false, r["lower"][0], r["upper"][0], 1e-8},
        {true, 505.704, 12517.8, 5e-6},
    };
    for (const Case& c : cases) {
        ForecastInput in = inputOf(s, 0, c.backforecasting);
        in.validation = 10;
        in.toData = [](double v, int) { return std::exp(v); };
        const ForecastFit fit = FitForecastModel(arima(1, 0, 0, 0, 0, true), in);
        ASSERT_TRUE(fit.fitted) << c.backforecasting;
        EXPECT_EQ(fit.residualDf, 112.0) << c.backforecasting;
        EXPECT_NEAR(fit.lower[n], c.lower, c.relative * c.lower) << c.backforecasting;
        EXPECT_NEAR(fit.upper[n], c.upper, c.relative * c.upper) << c.backforecasting;
        if (!c.backforecasting) {
            EXPECT_NEAR(fit.estimates[0], r["phi"][0], 1e-8);
            EXPECT_NEAR(fit.estimates[1], r["mu"][0], 1e-8);
            EXPECT_NEAR(fit.residualVariance, r["variance"][0], 1e-9 * r["variance"][0]);
            EXPECT_NEAR(fit.forecasts[n], r["forecast"][0], 1e-8 * r["forecast"][0]);
        }
    }
}

TEST(ArimaModel, CornerCasesOfTheSearch)
{
    const std::vector<double> lh = sharedColumn("data/lh.csv", "hormone");
    const double mean = std::accumulate(lh.begin(), lh.end(), 0.0) / static_cast<double>(lh.size());

    // White noise about a mean: one backcast period, the real periods counted, the mean found.
    ArimaTerms noise;
    noise.mean = true;
    const ArimaPass pass = ArimaResiduals(lh, static_cast<int>(lh.size()), 0, std::vector<double>{mean}, noise);
    ASSERT_TRUE(pass.ok);
    EXPECT_EQ(pass.lead, 1);
    EXPECT_EQ(pass.firstCounted, pass.lead);
    const ArimaEstimate estimate = EstimateArimaModel(lh, static_cast<int>(lh.size()), {0.1}, noise, 0.001, 0.0001, 30);
    ASSERT_TRUE(estimate.ok);
    EXPECT_NEAR(estimate.beta[0], mean, 1e-10);
    EXPECT_EQ(estimate.residualDf, 47.0);

    // An iteration limit that ends the search is reported as one more.
    ArimaTerms ar;
    ar.p = 2;
    ar.mean = true;
    const ArimaEstimate limited =
        EstimateArimaModel(lh, static_cast<int>(lh.size()), {0.1, 0.1, 0.1}, ar, 0.001, 0.0001, 1);
    ASSERT_TRUE(limited.ok);
    EXPECT_EQ(limited.iterations, 2);

    // The psi weights of an IMA(1,1) are 1 - theta after the first; seasonal differencing adds
    // the weights of its lag.
    ArimaTerms ima;
    ima.q = 1;
    const std::vector<double> psi = ArimaPsiWeights(std::vector<double>{0.25}, ima, 1, 0, 4);
    const std::vector<double> expected = {1.0, 0.75, 0.75, 0.75};
    EXPECT_EQ(psi, expected);
    ima.season = 2;
    const std::vector<double> seasonal = ArimaPsiWeights(std::vector<double>{0.25}, ima, 0, 1, 5);
    const std::vector<double> expectedSeasonal = {1.0, -0.25, 1.0, -0.25, 1.0};
    EXPECT_EQ(seasonal, expectedSeasonal);

    // A seasonal model needs a season; withheld periods are left out of the estimation but not
    // out of the degrees of freedom of its limits.
    ForecastModelChoice airline = arima(0, 1, 1, 1, 1, false);
    const Series s = series("data/lh.csv", "hormone", false);
    EXPECT_FALSE(FitForecastModel(airline, inputOf(s, 0, true)).fitted);
    ForecastInput withheld = inputOf(s, 0, true);
    withheld.validation = 10;
    const ForecastFit fit = FitForecastModel(arima(1, 0, 0, 0, 0, true), withheld);
    ASSERT_TRUE(fit.fitted);
    EXPECT_EQ(fit.residualDf, 48.0 - 2.0);
    EXPECT_EQ(fit.estimationCount, 38);
}

TEST(WintersModel, NeedsASeasonLosesItsStartAndOptimisesItsConstants)
{
    const Series air = series("data/AirPassengers.csv", "passengers", false);
    ForecastModelChoice winters;
    winters.kind = kWintersSmoothing;
    winters.alpha = winters.beta = winters.gamma = 0.3;
    winters.differencing.optimize = false;
    EXPECT_FALSE(FitForecastModel(winters, inputOf(air, 0, true)).fitted);

    const ForecastFit fixed = FitForecastModel(winters, inputOf(air, 12, true));
    ASSERT_TRUE(fixed.fitted);
    for (std::size_t t = 0; t < 14; ++t)
        EXPECT_EQ(fixed.oneStep[t] == records::kMissing, t < 13) << t;
    EXPECT_EQ(fixed.parameters, 0);

    winters.differencing.optimize = true;
    const ForecastFit optimised = FitForecastModel(winters, inputOf(air, 12, true));
    ASSERT_TRUE(optimised.fitted);
    EXPECT_EQ(optimised.parameters, 3);
    const double constants[] = {optimised.alpha, optimised.beta, optimised.gamma};
    for (double c : constants) {
        EXPECT_GE(c, 0.0001);
        EXPECT_LE(c, 0.9999);
        EXPECT_NEAR(c * 10000.0, std::round(c * 10000.0), 1e-6);
    }
    // Rounded to four decimals, the constants' sum of squares is within the rounding of the least:
    // no constant moved by a few steps of the fourth decimal gives less by more than that.
    const auto sse = [&](double a, double b, double g) {
        const std::vector<double> c = {a, b, g};
        return SmoothingSumOfSquares(kWintersSmoothing, air.x, 0, 0, c, true, 12);
    };
    const double at = sse(constants[0], constants[1], constants[2]);
    for (int j = 0; j < 3; ++j)
        for (double step : {-0.002, -0.0005, 0.0005, 0.002}) {
            double moved[] = {constants[0], constants[1], constants[2]};
            moved[j] = std::clamp(moved[j] + step, 0.0001, 0.9999);
            EXPECT_GE(sse(moved[0], moved[1], moved[2]), at * (1.0 - 1e-6)) << "constant " << j << " by " << step;
        }
}

} // namespace
} // namespace sevorn::test
