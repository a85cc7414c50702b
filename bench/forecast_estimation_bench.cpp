// Forecasting's estimated models on a monthly series of 32767 values: the airline model,
// ARIMA(0,1,1)x(0,1,1)12 of the logarithms with backforecasting, and Winters' smoothing with its
// three constants optimised, each fitted with 12 forecasts and their limits.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

#include "modules/timeseries/forecast_models.h"

namespace {

// Both benchmarks build their series and the time axis once, then time repeated calls of
// FitForecastModel. The ForecastInput is made by inputOf inside the loop, so filling it belongs to
// the measured time. The two runs differ in the model choice and in the scale of the data:
// logarithms for the airline model, plain values for Winters' smoothing. A fit that reports
// failure ends its benchmark with an error before the forecasts are read.
constexpr std::size_t kValues = 32767;
constexpr int kForecasts = 12;

// A positive seasonal series with a slow trend and a little noise of its own.
std::vector<double> seasonalSeries()
{
    std::vector<double> x(kValues);
    double wander = 0.0;
    for (std::size_t t = 0; t < kValues; ++t) {
        const double time = static_cast<double>(t);
        // The recursion stays within 4 / (1 - 0.6) = 10 of zero, so the series cannot fall below
        // 500 - 60 - 10 = 430 and its logarithm is defined.
        wander = 0.6 * wander + 4.0 * std::sin(time * 1.7) * std::cos(time * 0.37);
        x[t] = 500.0 + 0.01 * time + 60.0 * std::sin(time * 2.0 * 3.14159265358979 / 12.0) + wander;
    }
    return x;
}

sevorn::ForecastInput inputOf(const std::vector<double>& x, const std::vector<double>& time)
{
    sevorn::ForecastInput in;
    in.x = x;
    in.time = time;
    in.forecasts = kForecasts;
    // Values pass through unchanged, so nothing here undoes the logarithms of the airline
    // benchmark.
    in.toData = [](double v, int) { return v; };
    in.season = 12;
    in.backforecasting = true;
    return in;
}

void BM_AirlineModel(benchmark::State& state)
{
    std::vector<double> x = seasonalSeries();
    for (double& v : x)
        v = std::log(v);
    // The time axis runs on past the data by the number of forecasts: 32767 + 12 = 32779 values,
    // numbered from 1.
    std::vector<double> time(kValues + kForecasts);
    std::iota(time.begin(), time.end(), 1.0);
    sevorn::ForecastModelChoice airline;
    airline.kind = sevorn::kArimaModel;
    airline.arima = {0, 1, 0, 1, false};
    airline.differencing = {1, 1, false};
    for (auto _ : state) {
        const sevorn::ForecastFit fit = sevorn::FitForecastModel(airline, inputOf(x, time));
        // The loop has to be left after SkipWithError, and forecasts.back() may not be called on
        // an empty vector.
        if (!fit.fitted) {
            state.SkipWithError("the airline model was not fitted");
            break;
        }
        benchmark::DoNotOptimize(fit.forecasts.back());
    }
}
BENCHMARK(BM_AirlineModel)->Unit(benchmark::kMillisecond);

void BM_OptimisedWinters(benchmark::State& state)
{
    const std::vector<double> x = seasonalSeries();
    std::vector<double> time(kValues + kForecasts);
    std::iota(time.begin(), time.end(), 1.0);
    sevorn::ForecastModelChoice winters;
    winters.kind = sevorn::kWintersSmoothing;
    winters.differencing.optimize = true;
    for (auto _ : state) {
        const sevorn::ForecastFit fit = sevorn::FitForecastModel(winters, inputOf(x, time));
        if (!fit.fitted) {
            state.SkipWithError("Winters' model was not fitted");
            break;
        }
        benchmark::DoNotOptimize(fit.forecasts.back());
    }
}
BENCHMARK(BM_OptimisedWinters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
