// The nonlinear least-squares fit of a four-parameter logistic curve on 32767 rows, from a start
// some way off, with the model evaluated as the model parser hands it over: all rows at once.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "modules/regression/nonlin_fit.h"

namespace {

void BM_NonlinFourParameters(benchmark::State& state)
{
    constexpr int kRows = 32767;
    std::vector<double> x(kRows);
    briskel::NonlinRows rows;
    for (int i = 0; i < kRows; ++i) {
        x[static_cast<std::size_t>(i)] = i * 0.001;
        const double curve = 5.0 + 20.0 / (1.0 + std::exp((16.0 - x[static_cast<std::size_t>(i)]) / 3.0));
        rows.y.push_back(curve + 0.3 * std::sin(i * 1.7));
    }
    const briskel::NonlinModel logistic = [&](const std::vector<double>& b, std::vector<double>& predictions) {
        for (std::size_t i = 0; i < x.size(); ++i)
            predictions[i] = b[0] + b[1] / (1.0 + std::exp((b[2] - x[i]) / b[3]));
        return true;
    };
    briskel::NonlinSettings settings;
    settings.maxIterations = 200;
    settings.maxFunctionCalls = 2000;
    for (auto _ : state) {
        const briskel::NonlinFit fit = briskel::EstimateNonlinModel(rows, {4.0, 15.0, 14.0, 2.0}, settings, logistic);
        benchmark::DoNotOptimize(fit.residualSS);
    }
}
BENCHMARK(BM_NonlinFourParameters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
