// Each time-series routine on a monthly series of 32767 values; the periodogram also on 32766
// values (its O(m^2) recursions) besides 32767 (term by term) and 32768 (the fast transform).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "modules/timeseries/exponential_smoothing.h"
#include "modules/timeseries/forecast_accuracy.h"
#include "modules/timeseries/moving_averages.h"
#include "modules/timeseries/periodogram.h"
#include "modules/timeseries/running_medians.h"
#include "modules/timeseries/seasonal_decomposition.h"

namespace {

// 32767 is one short of a power of two and odd, and run() and several benchmarks take it as their
// length. The periodogram gets its lengths from its own registration instead, so a change here
// leaves that benchmark as it was.
constexpr std::size_t kValues = 32767;

// A positive seasonal series with a trend and some noise.
std::vector<double> series(std::size_t n = kValues)
{
    std::vector<double> x(n);
    for (std::size_t t = 0; t < n; ++t) {
        const double time = static_cast<double>(t);
        // The two sines take away at most 75, so no value falls below 425, and dividing by the
        // actuals in the percentage error is well defined. The trend adds about 328 by the last
        // value. The first sine repeats every 12 values, matching the span and season length of 12
        // used below; the second, at 1.7 radians a step, stands in for noise but gives the same
        // values on each run.
        x[t] = 500 + 0.01 * time + 60 * std::sin(time * 2 * 3.14159265358979 / 12) + 15 * std::sin(time * 1.7);
    }
    return x;
}

// Times one routine that reads x and writes out. Both vectors are built before the loop, so
// generating and allocating them is not measured, and each pass overwrites the results of the pass
// before.
template <class Routine> void run(benchmark::State& state, Routine routine)
{
    const std::vector<double> x = series();
    std::vector<double> out(x.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(routine(x, out));
        // DoNotOptimize keeps the returned value in use, and this barrier makes the compiler treat
        // the stores to memory as needed, so the work of filling out cannot be dropped.
        benchmark::ClobberMemory();
    }
}

void BM_MovingAverage(benchmark::State& state)
{
    run(state, [](const auto& x, auto& out) { return sevorn::MovingAverage(x, out, 12); });
}
void BM_CenteredMovingAverage(benchmark::State& state)
{
    run(state, [](const auto& x, auto& out) { return sevorn::CenteredMovingAverage(x, out, 12); });
}
void BM_CompoundMovingAverage(benchmark::State& state)
{
    const std::uint32_t lengths[] = {3, 5, 12};
    run(state, [&](const auto& x, auto& out) { return sevorn::CompoundMovingAverage(x, out, lengths); });
}
void BM_WeightedMovingAverage(benchmark::State& state)
{
    // The weights are symmetric and add up to 1, so the average keeps the level of the series.
    const std::vector<double> weights = {0.1, 0.2, 0.4, 0.2, 0.1};
    run(state, [&](const auto& x, auto& out) { return sevorn::WeightedMovingAverage(x, out, weights); });
}
void BM_HendersonsMovingAverage(benchmark::State& state)
{
    run(state, [](const auto& x, auto& out) { return sevorn::HendersonsMovingAverage(x, out, 23); });
}
void BM_SpencersMovingAverage(benchmark::State& state)
{
    run(state, [](const auto& x, auto& out) { return sevorn::SpencersMovingAverage(x, out, 21); });
}
void BM_MovingMedian(benchmark::State& state)
{
    // The lambda captures state by reference because the window length comes from the Arg values
    // of the registration.
    run(state, [&](const auto& x, auto& out) {
        return sevorn::MovingMedian(x, out, static_cast<std::uint32_t>(state.range(0)));
    });
}
void BM_ResistantSmoothing(benchmark::State& state)
{
    run(state, [&](const auto& x, auto& out) {
        return sevorn::ResistantSmoothing(x, out, static_cast<std::uint32_t>(state.range(0)));
    });
}
BENCHMARK(BM_MovingAverage);
BENCHMARK(BM_CenteredMovingAverage);
BENCHMARK(BM_CompoundMovingAverage);
BENCHMARK(BM_WeightedMovingAverage);
BENCHMARK(BM_HendersonsMovingAverage);
BENCHMARK(BM_SpencersMovingAverage);
// Each Arg registers a run of its own, so the two times show how the cost grows with the window.
// Both windows are odd and have a single middle value.
BENCHMARK(BM_MovingMedian)->Arg(5)->Arg(101);
// DenseRange includes both ends: five runs, with 0, 1, 2, 3 and 4.
BENCHMARK(BM_ResistantSmoothing)->DenseRange(0, 4);

void BM_SingleExponentialSmoothing(benchmark::State& state)
{
    double level = 0;
    run(state, [&](const auto& x, auto& out) { return sevorn::SingleExponentialSmoothing(x, out, 0.3, 1, &level); });
}
void BM_DoubleExponentialSmoothing(benchmark::State& state)
{
    double level = 0, trend = 0;
    run(state,
        [&](const auto& x, auto& out) { return sevorn::DoubleExponentialSmoothing(x, out, 0.3, 1, &level, &trend); });
}
void BM_NewDoubleExponentialSmooth(benchmark::State& state)
{
    double s[2];
    run(state, [&](const auto& x, auto& out) { return sevorn::NewDoubleExponentialSmooth(x, out, 0.3, 1, s); });
}
void BM_LinearExponentialSmoothing(benchmark::State& state)
{
    double level = 0, trend = 0;
    run(state, [&](const auto& x, auto& out) {
        return sevorn::LinearExponentialSmoothing(x, out, 0.3, 0.1, 1, &level, &trend);
    });
}
void BM_NewLinearExponentialSmooth(benchmark::State& state)
{
    double s[2];
    run(state, [&](const auto& x, auto& out) { return sevorn::NewLinearExponentialSmooth(x, out, 0.3, 0.1, 1, s); });
}
void BM_TripleExponentialSmoothing(benchmark::State& state)
{
    double s[3];
    run(state, [&](const auto& x, auto& out) { return sevorn::TripleExponentialSmoothing(x, out, 0.3, 1, s); });
}
void BM_WintersExponentialSmoothing(benchmark::State& state)
{
    // One factor for each position in the season, so the array must be as long as the season
    // length of 12 passed below.
    double level = 0, trend = 0, factors[12];
    run(state, [&](const auto& x, auto& out) {
        return sevorn::WintersExponentialSmoothing(x, out, 0.3, 0.1, 0.2, 0, 12, &trend, &level, factors);
    });
}
// Backcasting starts the smoothers that take it: the cost of two passes.
BENCHMARK(BM_SingleExponentialSmoothing);
BENCHMARK(BM_DoubleExponentialSmoothing);
BENCHMARK(BM_NewDoubleExponentialSmooth);
BENCHMARK(BM_LinearExponentialSmoothing);
BENCHMARK(BM_NewLinearExponentialSmooth);
BENCHMARK(BM_TripleExponentialSmoothing);
BENCHMARK(BM_WintersExponentialSmoothing);

void BM_SeasonalDecomposition(benchmark::State& state)
{
    // run() offers one output, while this routine fills four, so the loop is written out here.
    // Three outputs are as long as the series; indices has one entry for each of the 12 months.
    const std::vector<double> x = series();
    std::vector<double> trend(x.size()), irregular(x.size()), adjusted(x.size()), indices(12);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sevorn::SeasonalDecomposition(x, trend, indices, irregular, adjusted, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SeasonalDecomposition);

void BM_Periodogram(benchmark::State& state)
{
    // The series is built anew for each registered length, outside the timed loop.
    const std::vector<double> x = series(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sevorn::Periodogram(x, 1, 0.1));
}
// The three lengths differ by at most two values, so a large gap between their times comes from
// the method and not from the amount of data.
BENCHMARK(BM_Periodogram)->Arg(32766)->Arg(32767)->Arg(32768)->Unit(benchmark::kMillisecond);

void BM_AccuracyMeasures(benchmark::State& state)
{
    const std::vector<double> actual = series();
    std::vector<double> forecast(actual.size());
    // The forecasts are made once, before the loop, so smoothing is not part of the measured time.
    // The final level is not needed here, hence the null pointer.
    sevorn::SingleExponentialSmoothing(actual, forecast, 0.3, 0, nullptr);
    for (auto _ : state) {
        // All five measures run in one iteration, so the reported time is their sum.
        benchmark::DoNotOptimize(sevorn::MeanSquareError(actual, forecast));
        benchmark::DoNotOptimize(sevorn::RootMeanSquareError(actual, forecast));
        benchmark::DoNotOptimize(sevorn::MeanAbsoluteDeviation(actual, forecast));
        benchmark::DoNotOptimize(sevorn::MeanAbsolutePercentError(actual, forecast));
        benchmark::DoNotOptimize(sevorn::TheilsU(actual, forecast));
    }
}
BENCHMARK(BM_AccuracyMeasures);

} // namespace

// Expands to main, which runs what the BENCHMARK lines registered during static initialisation. It
// stands outside the unnamed namespace because main must be a global function.
BENCHMARK_MAIN();
