// The effects fit of a four-factor second-order model (the response-surface candidates: main
// effects, two-factor interactions and squares) on 32767 runs of a three-level design.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/design/effect_terms.h"
#include "modules/design/effects_fit.h"

namespace {

dumarel::EffectsFitInput secondOrder(int runs)
{
    dumarel::EffectsFitInput input;
    input.factors = 4;
    input.factorNames = {"A", "B", "C", "D"};
    for (int run = 0; run < runs; ++run) {
        double y = 50.0 + std::sin(run * 1.7);
        int code = run;
        for (int f = 0; f < 4; ++f) {
            const double x = code % 3 - 1.0;
            code /= 3;
            input.coded.push_back(x);
            y += (f + 1) * x - 0.5 * x * x;
        }
        input.response.push_back(y);
        input.blocks.push_back(1.0 + run % 4);
    }
    input.candidates = dumarel::BuildEffectTerms(4, 2, true);
    input.included.assign(input.candidates.size(), 1);
    return input;
}

void BM_EffectsFitSecondOrder(benchmark::State& state)
{
    const dumarel::EffectsFitInput input = secondOrder(32767);
    for (auto _ : state) {
        const dumarel::EffectsFit fit = dumarel::FitEffects(input);
        if (fit.error != 0)
            state.SkipWithError("the fit failed");
        benchmark::DoNotOptimize(fit.errorSS);
    }
}
BENCHMARK(BM_EffectsFitSecondOrder)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
