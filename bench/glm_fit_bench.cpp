// The general linear models fit of four factors with interactions on 32767 rows.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/regression/glm_fit.h"

namespace {

briskel::GlmInput fourFactors(int rows)
{
    briskel::GlmInput input;
    input.factors.assign(4, {});
    input.levelCounts = {3, 4};
    for (int row = 0; row < rows; ++row) {
        const double a = row % 3;
        const double b = (row / 3) % 4;
        const double c = std::sin(row * 0.37) * 10.0;
        const double d = std::cos(row * 0.11) * 5.0 + row * 1e-4;
        input.factors[0].push_back(a);
        input.factors[1].push_back(b);
        input.factors[2].push_back(c);
        input.factors[3].push_back(d);
        input.response.push_back(2.0 + a - 0.5 * b + 0.3 * c + 0.1 * c * d + std::sin(row * 1.7));
    }
    input.modelLines = {"A", "B", "C", "D", "A*B", "A*C", "B*D", "C*D"};
    return input;
}

void BM_GlmFitFourFactors(benchmark::State& state)
{
    const briskel::GlmInput input = fourFactors(32767);
    for (auto _ : state) {
        briskel::GlmFit fit = briskel::FitGlm(input);
        benchmark::DoNotOptimize(fit.residualSS);
    }
}
BENCHMARK(BM_GlmFitFourFactors)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
