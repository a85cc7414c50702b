// The tervale module's computations on 32767 rows: every distribution fitted with and without
// censoring, Weibull maximum likelihood and product-limit tables over 20 groups with the group
// comparisons, and the normality tests.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "modules/basic3/distribution_fit.h"
#include "modules/basic3/life_tables.h"
#include "modules/basic3/normality_tests.h"
#include "modules/framework/tolerance_limits.h"
#include "modules/basic3/weibull_fit.h"

namespace {

// Times statistical routines on data made by fixed formulas, so repeated runs work on the same
// rows. The builders return plain vectors, and the benchmarks hand them straight to the library
// calls with no record or graphics behind them. The distribution benchmark builds its values
// inside the timed loop, so that cost is part of its result; the other benchmarks prepare their
// data before the loop. Results go through DoNotOptimize, which keeps the compiler from dropping a
// computation whose result is not read.
constexpr int kRows = 32767;

// Positive values in (0, 1) with ties, spread like a skewed life distribution; kind by kind
// they are shifted or rounded into its support.
std::vector<double> Values(tervale::FitKind kind)
{
    std::vector<double> values;
    for (int row = 0; row < kRows; ++row) {
        // The fractional parts of multiples of this constant spread evenly over [0, 1). Scaling
        // moves them to 0.01 up to 0.99, which keeps log(u) and 1 / u finite; row 0 gives u =
        // 0.01.
        const double u = (std::fmod(row * 0.6180339887498949, 1.0) * 0.98) + 0.01;
        switch (kind) {
        case tervale::FitKind::Beta:
            values.push_back(u);
            break;
        case tervale::FitKind::Bernoulli:
            values.push_back(u < 0.3 ? 1 : 0);
            break;
        case tervale::FitKind::Poisson:
        case tervale::FitKind::Geometric:
        case tervale::FitKind::DiscreteUniform:
            values.push_back(std::floor(-5 * std::log(u)));
            break;
        case tervale::FitKind::Binomial:
            // u stays below 0.99, so u * 11 stays below 10.89 and the values run from 0 to 10, the
            // number Count gives for this kind.
            values.push_back(std::floor(u * 11));
            break;
        case tervale::FitKind::NegativeBinomial:
            // The shift keeps the smallest value at 3, the number Count returns for this kind; the
            // two must change together.
            values.push_back(3 + std::floor(-5 * std::log(u)));
            break;
        case tervale::FitKind::Pareto:
            values.push_back(1 / u);
            break;
        case tervale::FitKind::F:
            values.push_back(0.3 + 1.4 * u);
            break;
        default:
            values.push_back(-10 * std::log(u) + 0.5);
            break;
        }
    }
    return values;
}

double Count(tervale::FitKind kind)
{
    return kind == tervale::FitKind::Binomial ? 10 : kind == tervale::FitKind::NegativeBinomial ? 3 : 0;
}

void BM_FitEveryDistribution(benchmark::State& state)
{
    const bool censored = state.range(0) != 0;
    for (auto _ : state) {
        for (int k = 0; k < tervale::kFitKindCount; ++k) {
            // The cast needs the kinds to be numbered from 0 without gaps.
            const auto kind = static_cast<tervale::FitKind>(k);
            const auto values = Values(kind);
            auto fit = tervale::EstimateDistribution(kind, values, Count(kind));
            // Maximum likelihood is handed the parameters just estimated, so it runs only if that
            // estimate left no message.
            if (censored && fit.messageId == 0) {
                std::vector<double> codes(values.size(), 0.0);
                // Steps of 7 meet even and odd indexes in turn, so the codes alternate: -1 at 0, 1
                // at 7, -1 at 14. The rows between keep 0.
                for (std::size_t i = 0; i < codes.size(); i += 7)
                    codes[i] = i % 2 ? 1 : -1;
                fit.params = tervale::FitByMaximumLikelihood(kind, fit.params, values, codes);
            }
            benchmark::DoNotOptimize(fit);
        }
    }
}
BENCHMARK(BM_FitEveryDistribution)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 20 groups of life data with ties and every fifth row withdrawn, in analysis order.
std::vector<tervale::LifeRows> Groups()
{
    std::vector<std::vector<double>> times(20);
    std::vector<std::vector<bool>> censored(20);
    for (int row = 0; row < kRows; ++row) {
        const double u = (std::fmod(row * 0.6180339887498949, 1.0) * 0.98) + 0.01;
        // The last factor stretches the times from 1 in group 0 to 1.38 in group 19, so the groups
        // differ. Rounding to whole numbers makes the ties.
        times[row % 20].push_back(std::round(-100 * std::log(u) * (1 + (row % 20) * 0.02)) + 1);
        censored[row % 20].push_back(row % 5 == 0);
    }
    std::vector<tervale::LifeRows> groups;
    for (int g = 0; g < 20; ++g) {
        tervale::LifeRows rows;
        // The order comes as indexes into the group; picking time and flag by the same index keeps
        // them paired.
        for (int i : tervale::OrderLifeRows(times[g], censored[g])) {
            rows.times.push_back(times[g][i]);
            rows.censored.push_back(censored[g][i]);
        }
        groups.push_back(rows);
    }
    return groups;
}

void BM_WeibullMaximumLikelihoodInGroups(benchmark::State& state)
{
    const auto groups = Groups();
    for (auto _ : state)
        for (const auto& rows : groups)
            benchmark::DoNotOptimize(tervale::FitWeibullMaximumLikelihood(rows, 0));
}
BENCHMARK(BM_WeibullMaximumLikelihoodInGroups)->Unit(benchmark::kMillisecond);

void BM_LifeTablesInGroups(benchmark::State& state)
{
    const auto groups = Groups();
    for (auto _ : state) {
        for (const auto& rows : groups) {
            const auto table = tervale::ComputeProductLimit(rows);
            benchmark::DoNotOptimize(tervale::LifeTimesPercentile(rows, table, 50));
        }
        benchmark::DoNotOptimize(tervale::CompareSurvivalCurves(groups));
    }
}
BENCHMARK(BM_LifeTablesInGroups)->Unit(benchmark::kMillisecond);

void BM_NormalityAndTolerance(benchmark::State& state)
{
    const auto values = Values(tervale::FitKind::Normal);
    // This slice needs kRows to be at least 2000.
    const std::vector<double> first2000(values.begin(), values.begin() + 2000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tervale::ShapiroWilkTest(first2000));
        benchmark::DoNotOptimize(tervale::SkewnessZScore(values));
        benchmark::DoNotOptimize(tervale::KurtosisZScore(values));
        benchmark::DoNotOptimize(tervale::NormalChiSquareTest(values, 10, 10));
        benchmark::DoNotOptimize(modframework::NormalToleranceFactor(0.9973, 0.95, kRows, 2));
        benchmark::DoNotOptimize(modframework::NormalToleranceFactor(0.9973, 0.95, kRows, 1));
    }
}
BENCHMARK(BM_NormalityAndTolerance)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
