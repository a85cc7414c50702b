// The second basic-statistics module's distributions: every kind's density, both tails and
// quantile over a grid of its range, as the panes and plots ask for them, and the discrete
// quantiles that search farthest (Poisson mean 1e6, binomial of 1e8 trials, negative binomial
// of 1e6 successes, discrete uniform over 1.1e8 counts), each at probabilities in both tails;
// the draws of a Save Results of five sets; and the polynomial regression on 32767 rows.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "graphics/lumira.h"
#include "modules/basic2/hyptest.h"
#include "modules/basic2/preg_compute.h"
#include "modules/basic2/probdist.h"
#include "modules/basic2/samsize.h"
#include "modules/basic2/varcomp_compute.h"
#include "modules/basic2/random_draws.h"
#include "modules/framework/distribution_kinds.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"

namespace {

namespace mf = modframework;

constexpr int kGrid = 200;

// The catalogue's defaults of each distribution in set 1.
duvale::ProbdistSettings DefaultSettings(int distribution)
{
    duvale::ProbdistSettings settings;
    settings.distribution = distribution;
    const duvale::CatalogueEntry& entry = duvale::CatalogueOf(distribution);
    settings.parameterCount = entry.parameters;
    settings.active[0] = true;
    for (int j = 0; j < entry.parameters; ++j)
        settings.parameters[static_cast<std::size_t>(j)][0] = entry.defaults[static_cast<std::size_t>(j)];
    return settings;
}

void BM_EveryKindOverItsRange(benchmark::State& state)
{
    const duvale::ProbdistSettings settings = DefaultSettings(static_cast<int>(state.range(0)));
    const mf::PlotRange range = duvale::ProbdistPlotRange(settings, 0);
    for (auto _ : state) {
        double sum = 0;
        for (int k = 0; k <= kGrid; ++k) {
            const double x = range.lower + (range.upper - range.lower) * k / kGrid;
            sum += duvale::ProbdistLowerTail(settings, 0, x) + duvale::ProbdistUpperTail(settings, 0, x) +
                   duvale::ProbdistDensity(settings, 0, x);
            sum += duvale::ProbdistQuantile(settings, 0, (k + 0.5) / (kGrid + 1));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EveryKindOverItsRange)->DenseRange(0, 21)->Unit(benchmark::kMillisecond);

void BM_WorstDiscreteQuantiles(benchmark::State& state)
{
    using K = mf::DistributionKind;
    const std::array<std::pair<K, mf::DistributionParams>, 4> cases = {{
        {K::Poisson, {1e6, 0, 0, 0}},
        {K::Binomial, {0.5, 1e8, 0, 0}},
        {K::NegativeBinomial, {0.001, 1e6, 0, 0}},
        {K::DiscreteUniform, {-1e7, 99999999, 0, 0}},
    }};
    for (auto _ : state) {
        double sum = 0;
        for (const auto& [kind, params] : cases)
            for (const double p : {1e-6, 0.001, 0.5, 0.999, 0.999999})
                sum += mf::DistributionQuantile(kind, params, p);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WorstDiscreteQuantiles)->Unit(benchmark::kMillisecond);

// What Save Results draws for five sets of 100000 values each, among them a Poisson mean of 1e6
// and a binomial of 1e6 trials (the rejection methods), a normal and two gamma shapes.
void BM_SaveFiveSamples(benchmark::State& state)
{
    struct Set {
        int distribution;
        double p1, p2;
    };
    constexpr Set kSets[] = {{5, 1e6, 0}, {1, 0.3, 1e6}, {16, 10, 2}, {12, 0.5, 1}, {12, 40, 2}};
    duvale::RandomNumbers random;
    for (auto _ : state) {
        random.seed(-(2000 + 26)); // the same seed, not read as a procedure code
        double sum = 0;
        for (const Set& set : kSets) {
            duvale::ProbdistSettings settings = DefaultSettings(set.distribution);
            settings.parameters[0][0] = set.p1;
            settings.parameters[1][0] = set.p2;
            for (const double v : duvale::DrawSample(random, settings, 0, 100000))
                sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SaveFiveSamples)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The hypothesis tests' two panes, all eight tests by every alternative: the results pane's
// text (the test, its interval and the record it writes) and the power curve's 51 points; the
// binomial and Poisson tests with 9999999 trials or units, where the exact tails and the
// critical counts reach farthest.
namespace {

struct BenchRecord : records::CProcDoc {
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

duvale::HypothesisInput BenchInput(int test, int alternative)
{
    const bool two = test >= 4;
    duvale::HypothesisInput in = duvale::DefaultHypothesisInput(two);
    in.kind = test % 4;
    in.alternative = alternative;
    in.equalVariances = false;
    constexpr int kLarge = 9999999;
    in.samples[0] = {in.kind >= 2 ? kLarge : 40, 10.3, 2.1, 0.3004, 2.0007};
    in.samples[1] = {in.kind >= 2 ? kLarge : 55, 9.8, 1.7, 0.2991, 1.9996};
    in.nullValue = in.kind == 1 ? (two ? 1.0 : 2.0) : in.kind == 2 && !two ? 0.3 : in.kind == 3 && !two ? 2.0 : 0.0;
    return in;
}

void BM_HypothesisTestPanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    const int test = static_cast<int>(state.range(0));
    BenchRecord record;
    record.procCode = test >= 4 ? records::hyptest::kTwoSampleCode : records::hyptest::kOneSampleCode;
    for (auto _ : state) {
        double sum = 0;
        for (int alternative = 0; alternative < 3; ++alternative) {
            const duvale::HypothesisInput in = BenchInput(test, alternative);
            duvale::StoreHypothesisInput(record, in);
            duvale::SetHypothesisDefaults(record);
            record.optionBlock1[records::hyptest::kOptAlternative] = alternative;
            duvale::ResetPowerSettings(record);
            benchmark::DoNotOptimize(duvale::HyptestSummaryText(record));
            const duvale::PowerSettings settings = duvale::PowerSettingsOf(record);
            duvale::PowerRange range;
            if (duvale::PowerCurveRange(in, settings, range))
                for (int i = 0; i <= 50; ++i)
                    sum += duvale::RejectionProbability(in, settings, range.lower + i * (range.upper - range.lower) / 50);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_HypothesisTestPanes)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

} // namespace

// The first sample-size procedure's two panes for every parameter, mode and alternative, with
// tolerances that need sizes near 9999999 (the searches over n at their longest).
namespace {

void BM_SampleSizePanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    const int parameter = static_cast<int>(state.range(0));
    BenchRecord record;
    record.procCode = records::samsize::kOneSampleCode;
    for (auto _ : state) {
        double sum = 0;
        for (int mode = 0; mode < 4; ++mode)
            for (int alternative = 0; alternative < 3; ++alternative) {
                duvale::SampleSizeSettings s;
                s.parameter = parameter;
                s.mode = mode;
                s.alternative = alternative;
                s.mean = 10;
                s.sigma = 2;
                s.proportion = 0.3;
                s.rate = 4;
                // Near the largest size: a tolerance of about 1/1600 of the spread.
                s.tolerance = parameter == 1 ? 0.0012 : 0.00125 * (parameter == 2 ? 0.46 : parameter == 3 ? 2 : 2);
                s.percent = parameter == 1 ? 0.06 : parameter == 0 ? 0.0125 : 0.4;
                s.difference = parameter == 1 ? 0.0035 : 0.0025 * (parameter == 2 ? 0.46 : 2);
                s.givenSize = 9999999;
                duvale::StoreSampleSizeSettings(record, s);
                duvale::ComputeSampleSize(record);
                benchmark::DoNotOptimize(duvale::Samsize1SummaryText(record));
                const int n = record.optionBlock1[records::samsize::kOptSampleSize];
                sum += n;
                const duvale::HypothesisInput in = duvale::PowerTestOf(s, n < 0 ? 0 : n);
                const duvale::PowerSettings curve{s.sigma, s.sigma};
                duvale::PowerRange range;
                if (duvale::PowerCurveRange(in, curve, range))
                    for (int i = 0; i <= 50; ++i)
                        sum += duvale::RejectionProbability(in, curve, range.lower + i * (range.upper - range.lower) / 50);
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SampleSizePanes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The second procedure's two panes for every comparison, criterion and alternative, with
// tolerances that need sizes in the millions (k means: 5 groups).
void BM_TwoSampleSizePanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    const int comparison = static_cast<int>(state.range(0));
    BenchRecord record;
    record.procCode = records::samsize::kTwoSampleCode;
    for (auto _ : state) {
        double sum = 0;
        for (int criterion = 0; criterion < 4; ++criterion)
            for (int alternative = 0; alternative < 3; ++alternative) {
                duvale::TwoSampleSizeSettings s;
                s.comparison = comparison;
                s.criterion = criterion;
                s.alternative = alternative;
                s.groups = 5;
                s.nullValue = comparison == duvale::kTwoDeviations ? 1.0 : 0.5;
                s.tolerance = comparison == duvale::kTwoDeviations ? 0.005 : 0.002;
                s.percent = comparison == duvale::kTwoDeviations ? 0.5 : 0.4;
                s.difference = comparison == duvale::kTwoDeviations ? 0.004 : 0.003;
                s.givenSize = 4000000;
                duvale::StoreTwoSampleSizeSettings(record, s);
                duvale::ComputeTwoSampleSizes(record);
                benchmark::DoNotOptimize(duvale::Samsize2SummaryText(record));
                const duvale::TwoSampleSizes n = duvale::TwoSampleSizesOf(record);
                duvale::PowerRange range;
                if (n.n1 > 0 && duvale::TwoSampleSizeCurveRange(s, n, range))
                    for (int i = 0; i <= 50; ++i)
                        sum += duvale::TwoSampleSizePower(s, n, range.lower + i * (range.upper - range.lower) / 50);
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TwoSampleSizePanes)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

// The polynomial regression on 32767 weighted rows: the fit at order 8, then the fit as the
// record keeps it and items 1 to 3 (the lack-of-fit pane sorts X).
struct PregRows {
    std::vector<double> y, x, w;
};

PregRows MakePregRows()
{
    PregRows rows;
    constexpr int kRows = 32767;
    for (int r = 0; r < kRows; ++r) {
        const double x = (r % 4099) * 0.001;
        rows.x.push_back(x);
        rows.y.push_back(1.0 + x - 0.5 * x * x + 0.1 * ((r * 7919) % 101) / 101.0);
        rows.w.push_back(1.0 + (r % 5));
    }
    return rows;
}

void BM_PolynomialFitOrder8(benchmark::State& state)
{
    const PregRows rows = MakePregRows();
    for (auto _ : state)
        benchmark::DoNotOptimize(duvale::FitPolynomial({.y = rows.y, .x = rows.x, .weights = rows.w, .order = 8}));
}
BENCHMARK(BM_PolynomialFitOrder8)->Unit(benchmark::kMillisecond);

void BM_PolynomialPanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    PregRows rows = MakePregRows();
    BenchRecord record;
    record.procCode = records::preg::kPregCode;
    record.rowsAtSetup = static_cast<std::int32_t>(rows.y.size());
    record.variableTable[records::preg::kAY].data = rows.y;
    record.columnTable[records::preg::kBX].data = rows.x;
    record.columnTable[records::preg::kBWeight].data = rows.w;
    record.exclusionEntry.data = std::vector<std::int32_t>(rows.y.size(), 0);
    record.optionBlock1[records::preg::kOptOrder] = 8;
    for (auto _ : state) {
        duvale::PregComputeRecord(record);
        benchmark::DoNotOptimize(duvale::PregSummaryText(record));
        benchmark::DoNotOptimize(duvale::PregSequentialText(record));
        benchmark::DoNotOptimize(duvale::PregLackOfFitText(record));
    }
}
BENCHMARK(BM_PolynomialPanes)->Unit(benchmark::kMillisecond);

// Items 4 to 12 and the twelve results of Save Results, on the fit of order 8 with every option
// forecast filled and the smoother of the residual plots on.
void BM_PolynomialDiagnosticsAndGraphs(benchmark::State& state)
{
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    modframework::moduleContext().useResourceModule("KIPLAR");
    records::COrvanDoc casebook;
    records::PaneGraphRecord pane;
    PregRows rows = MakePregRows();
    BenchRecord record;
    modframework::moduleContext().setCasebook(&casebook);
    modframework::fileRecord(0, &record, nullptr);
    modframework::SetCurrentGraphRecord(&pane);
    record.procCode = records::preg::kPregCode;
    record.rowsAtSetup = static_cast<std::int32_t>(rows.y.size());
    record.variableTable[records::preg::kAY].data = rows.y;
    record.columnTable[records::preg::kBX].data = rows.x;
    record.columnTable[records::preg::kBWeight].data = rows.w;
    record.exclusionEntry.data = std::vector<std::int32_t>(rows.y.size(), 0);
    record.optionBlock1[records::preg::kOptOrder] = 8;
    record.optionBlock1[records::preg::kOptCurvePoints] = 200;
    record.optionBlock1[records::preg::kOptShowConfidenceLimits] = 1;
    record.optionBlock1[records::preg::kOptShowPredictionLimits] = 1;
    for (int k = 0; k < 3; ++k)
        record.optionBlock1[static_cast<std::size_t>(records::preg::kOptResidualKind + k)] = 1;
    record.setOptionValue(records::preg::kValuePredictionLevel, 95.0);
    record.setOptionValue(records::preg::kValueCoefficientLevel, 95.0);
    for (int k = 0; k < records::preg::kPredictAtCount; ++k)
        record.setOptionValue(records::preg::kValuePredictAt + k, 0.4 * k);
    pane.smoothingMethod = 1;
    pane.smoothingSpan = 30;
    duvale::PregComputeRecord(record);
    if (record.errorMessageId != 0)
        state.SkipWithError("the fit failed");
    for (auto _ : state) {
        benchmark::DoNotOptimize(duvale::PregIntervalsText(record));
        benchmark::DoNotOptimize(duvale::PregForecastsText(record));
        benchmark::DoNotOptimize(duvale::PregUnusualText(record));
        benchmark::DoNotOptimize(duvale::PregInfluentialText(record));
        benchmark::DoNotOptimize(duvale::PregSavedValues(record));
        duvale::BuildPregFittedModelPlot(nullptr, 0, 8);
        duvale::BuildPregObservedPlot(nullptr, 0, 9);
        for (int item = 10; item <= 12; ++item)
            duvale::BuildPregResidualPlot(nullptr, 0, item);
    }
    lumira::KillGraph(pane.graphNumber);
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
    modframework::moduleContext().setCasebook(nullptr);
}
BENCHMARK(BM_PolynomialDiagnosticsAndGraphs)->Unit(benchmark::kMillisecond);

// The variance components of three nested factors on 32767 rows (10 batches, 200 samples, 2000
// innermost cells), the fit and every pane: the two texts, the plot of the innermost factor
// with its observations, the three residual plots, and Save Results' values.
void BM_VarianceComponentsPanes(benchmark::State& state)
{
    namespace vc = records::varcomp;
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    modframework::moduleContext().useResourceModule("KIPLAR");
    records::COrvanDoc casebook;
    records::PaneGraphRecord pane;
    BenchRecord record;
    modframework::moduleContext().setCasebook(&casebook);
    modframework::fileRecord(0, &record, nullptr);
    modframework::SetCurrentGraphRecord(&pane);
    constexpr int kRows = 32767;
    std::vector<double> y, batch, sample, cell;
    for (int r = 0; r < kRows; ++r) {
        // Rows in no particular order, as a laboratory's file holds them.
        const int at = static_cast<int>((static_cast<long long>(r) * 7919) % kRows);
        const int c = at % 2000;
        batch.push_back(c / 200);
        sample.push_back((c / 10) % 20);
        cell.push_back(c % 10);
        y.push_back(50.0 + c / 200 + 0.3 * ((c / 10) % 20) + 0.01 * ((at * 31) % 97));
    }
    record.procCode = vc::kVarcompCode;
    record.rowsAtSetup = kRows;
    record.columnCount = 3;
    record.variableTable[vc::kAData].data = y;
    record.variableTable[vc::kAData].minimum = 50.0;
    record.variableTable[vc::kAData].maximum = 70.0;
    record.columnTable[0].data = batch;
    record.columnTable[1].data = sample;
    record.columnTable[2].data = cell;
    record.optionBlock1[vc::kOptPlotFactor] = 2;
    for (auto _ : state) {
        duvale::VarcompComputeRecord(record);
        benchmark::DoNotOptimize(duvale::VarcompSummaryText(record));
        benchmark::DoNotOptimize(duvale::VarcompMeansText(record));
        benchmark::DoNotOptimize(duvale::VarcompSavedValues(record));
        duvale::BuildVarcompPlot(nullptr, 0, vc::kComponentsPlotItem);
        for (int item = vc::kLevelResidualItem; item <= vc::kRowResidualItem; ++item)
            duvale::BuildVarcompResidualPlot(nullptr, 0, item);
    }
    if (record.errorMessageId != 0)
        state.SkipWithError("the fit failed");
    lumira::KillGraph(pane.graphNumber);
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
    modframework::moduleContext().setCasebook(nullptr);
}
BENCHMARK(BM_VarianceComponentsPanes)->Unit(benchmark::kMillisecond);
