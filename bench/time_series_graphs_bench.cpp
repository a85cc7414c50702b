// Every graph item of Descriptive Methods and Smoothing, all nine panes of Seasonal
// Decomposition, and the fits of Forecasting's five default models with its first three panes
// and its own plots, on a monthly series of 32767 values, built on a pane record as the item entries
// build them (the periodogram computed again each time, as after an option change).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/timeseries/decomposition_panes.h"
#include "modules/timeseries/descriptive_plots.h"
#include "modules/timeseries/forecast_plots.h"
#include "modules/timeseries/forecasting.h"
#include "modules/timeseries/time_series_analysis.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"

namespace {

namespace mf = modframework;

// Times how time-series panes are drawn and written for one artificial monthly series. Each
// benchmark builds a Fixture, which starts the graphics, files the record in slot 0 and makes a
// pane record current; the graph functions are handed neither, so both must be in place first. The
// benchmark then sets its procedure code, runs PrepareSeries and gives up if an error is reported.
// Preparation comes before the timed loop except in the forecasting benchmark, where it is part of
// the measured work. The Fixture takes its pointers back out when the benchmark ends.
constexpr std::size_t kValues = 32767;

class Record : public records::CProcDoc {
public:
    // Update requests from the record end here, since the benchmark has no views to refresh.
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

struct Fixture {
    Fixture()
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        mf::moduleContext().useResourceModule("RASKEN");
        mf::moduleContext().setCasebook(&casebook);
        mf::fileRecord(0, &record, nullptr);
        // This one pane record stays current for all the graphs of a benchmark.
        mf::SetCurrentGraphRecord(&pane);
        std::vector<double> x(kValues);
        std::vector<double> y(kValues);
        for (std::size_t t = 0; t < kValues; ++t) {
            const double time = static_cast<double>(t);
            // The series adds a slow rise of 0.01 a month, a wave of 12 months and a faster wave
            // that does not fit the season. At t = 3 the yearly wave peaks: 500 + 0.03 + 60 -
            // 13.89, about 546.14. The waves take away at most 75, so the values stay above 425.
            x[t] = 500 + 0.01 * time + 60 * std::sin(time * 2 * 3.14159265358979 / 12) + 15 * std::sin(time * 1.7);
            y[t] = std::cos(time * 0.3) + 0.001 * static_cast<double>(t % 17);
        }
        record.variableTable[sevorn::kADataVariable].expression = std::string(1, 'x');
        record.variableTable[sevorn::kADataVariable].data = std::move(x);
        record.variableTable[sevorn::kACrossSeries].expression = std::string(1, 'y');
        record.variableTable[sevorn::kACrossSeries].data = std::move(y);
        // The pairs are option number and value. They cover several procedures at once, so each
        // benchmark adds only what is particular to it.
        for (const auto& [option, value] : std::vector<std::pair<int, int>>{
                 {sevorn::kOptSeasonLength, 12}, {sevorn::kOptIntervalUnit, sevorn::kMonths}, {sevorn::kOptAcfLags, 24},
                 {sevorn::kOptPacfLags, 24}, {sevorn::kOptCcfLags, 24}, {sevorn::kOptCcfValid, 1},
                 {sevorn::kOptRemoveMean, 1}, {sevorn::kOptSeqPlotPoints, 1}, {sevorn::kOptSeqPlotLines, 1},
                 {sevorn::kOptPeriodogramPlotPoints, 1}, {sevorn::kOptPeriodogramPlotLines, 1},
                 {sevorn::kOptSmootherType, 1}, {sevorn::kOptSmootherLength, 13}})
            record.optionBlock1[static_cast<std::size_t>(option)] = value;
        record.setOptionValue(sevorn::kValStartIndex, 289.0);
        record.setOptionValue(sevorn::kValSamplingInterval, 1.0);
        record.setOptionValue(sevorn::kValAcfConfidence, 95.0);
        record.setOptionValue(sevorn::kValPacfConfidence, 95.0);
    }
    ~Fixture()
    {
        // The graph number is read from the pane, and the pointers to pane, record and casebook
        // are cleared, while those members are still alive; they are destroyed after this body
        // ends.
        lumira::KillGraph(pane.graphNumber);
        mf::SetCurrentGraphRecord(nullptr);
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().setCasebook(nullptr);
    }

    records::COrvanDoc casebook;
    Record record;
    records::PaneGraphRecord pane;
};

void BM_DescriptiveGraphs(benchmark::State& state)
{
    Fixture f;
    f.record.procCode = sevorn::kProcCodes[sevorn::kDescriptive];
    sevorn::PrepareSeries(f.record, sevorn::kDescriptive);
    // The Fixture set the crosscorrelation flag to 1, so a zero here means that the preparation
    // cleared it and the last graph would have no valid second series. When SkipWithError is
    // called before the loop, the loop body is not entered.
    if (f.record.errorMessageId != 0 || !f.record.optionBlock1[sevorn::kOptCcfValid])
        state.SkipWithError("the series was not prepared");
    for (auto _ : state) {
        // The flag is cleared inside the loop because clearing it once beforehand would serve the
        // first pass only.
        f.record.optionBlock1[sevorn::kOptPeriodogramValid] = 0;
        sevorn::HorizontalPlotPane(nullptr, 0, 8);
        sevorn::VerticalPlotPane(nullptr, 0, 9);
        sevorn::CorrelationPlotPane(nullptr, 0, 10);
        sevorn::CorrelationPlotPane(nullptr, 0, 11);
        sevorn::PeriodogramPlotPane(nullptr, 0, 12);
        sevorn::IntegratedPeriodogramPane(nullptr, 0, 13);
        sevorn::CrosscorrelationPlotPane(nullptr, 0, 14);
    }
}
BENCHMARK(BM_DescriptiveGraphs)->Unit(benchmark::kMillisecond);

void BM_SmoothingGraphs(benchmark::State& state)
{
    Fixture f;
    f.record.procCode = sevorn::kProcCodes[sevorn::kSmoothing];
    sevorn::PrepareSeries(f.record, sevorn::kSmoothing);
    if (f.record.errorMessageId != 0)
        state.SkipWithError("the series was not prepared");
    for (auto _ : state) {
        // The smoother type 1 and length 13 used here come from the Fixture.
        sevorn::SmoothedPlotPane(nullptr, 0, 8);
        sevorn::RoughPlotPane(nullptr, 0, 9);
    }
}
BENCHMARK(BM_SmoothingGraphs)->Unit(benchmark::kMillisecond);

void BM_DecompositionPanes(benchmark::State& state)
{
    Fixture f;
    f.record.procCode = sevorn::kProcCodes[sevorn::kDecomposition];
    sevorn::PrepareSeries(f.record, sevorn::kDecomposition);
    if (f.record.errorMessageId != 0)
        state.SkipWithError("the series was not prepared");
    for (auto _ : state) {
        // The text functions take the record as an argument and return their text; the plot
        // functions below reach it through slot 0.
        benchmark::DoNotOptimize(sevorn::SummaryText(f.record, sevorn::kDecomposition));
        benchmark::DoNotOptimize(sevorn::DecompositionTableText(f.record, 2));
        benchmark::DoNotOptimize(sevorn::SeasonalIndexTableText(f.record, 3));
        sevorn::TrendCyclePlotPane(nullptr, 0, 8);
        sevorn::SeasonalIndexPlotPane(nullptr, 0, 9);
        sevorn::IrregularPlotPane(nullptr, 0, 10);
        sevorn::SeasonallyAdjustedPlotPane(nullptr, 0, 11);
        sevorn::SeasonalSubseriesPlotPane(nullptr, 0, 12);
        sevorn::AnnualSubseriesPlotPane(nullptr, 0, 13);
    }
}
BENCHMARK(BM_DecompositionPanes)->Unit(benchmark::kMillisecond);

// The five default models (random walk, mean, linear trend, moving average of 5 terms and
// simple exponential smoothing with its constant optimised) fitted, then items 1 to 3 and the
// forecast and residual plots.
void BM_ForecastingModelsAndPanes(benchmark::State& state)
{
    Fixture f;
    f.record.procCode = sevorn::kProcCodes[sevorn::kForecasting];
    // Consecutive words from kOptModelType hold the type of each model, so the third model has
    // type 3 and the fourth type 7.
    const std::pair<int, int> defaults[] = {
        {sevorn::kOptModelType, 1},       {sevorn::kOptModelType + 1, 2},   {sevorn::kOptModelType + 2, 3},
        {sevorn::kOptModelType + 3, 7},   {sevorn::kOptModelType + 4, 8},   {sevorn::kOptForecastCount, 12},
        {sevorn::kOptBoxPierceLags, 24},  {sevorn::kOptBackforecasting, 1}, {sevorn::kOptMaxIterations, 30},
    };
    for (const auto& [option, value] : defaults)
        f.record.optionBlock1[static_cast<std::size_t>(option)] = value;
    // Every model gets the same length, alpha and power, whatever its type, so changing a type
    // above needs no change here.
    for (int m = 0; m < sevorn::kModelCount; ++m) {
        f.record.optionBlock1[static_cast<std::size_t>(sevorn::kOptModelMaLength + m)] = 5;
        f.record.optionBlock1[static_cast<std::size_t>(sevorn::kOptModelDiffOrders + m)] = 36;
        f.record.setOptionValue(sevorn::kValModelAlpha + m, 0.1);
        f.record.setOptionValue(sevorn::kValModelPower + m, 1.0);
    }
    f.record.setOptionValue(sevorn::kValForecastConfidence, 95.0);
    for (auto _ : state) {
        // Fitting is part of what is measured, so the preparation is repeated in each pass.
        sevorn::PrepareSeries(f.record, sevorn::kForecasting);
        // Two things can go wrong: the preparation reports an error, or the selected model has a
        // problem of its own. Inside a range-for loop SkipWithError does not end the loop, so the
        // break is needed to keep the panes from running.
        if (f.record.errorMessageId != 0 || sevorn::SelectedModelProblem(f.record) != 0) {
            state.SkipWithError("the models were not fitted");
            break;
        }
        benchmark::DoNotOptimize(sevorn::SummaryText(f.record, sevorn::kForecasting));
        benchmark::DoNotOptimize(sevorn::ForecastTableText(f.record, 2));
        benchmark::DoNotOptimize(sevorn::ModelComparisonText(f.record, 3));
        sevorn::ForecastPlotPane(nullptr, 0, 8);
        sevorn::ForecastPlotPane(nullptr, 0, 9);
        sevorn::ResidualPlotPane(nullptr, 0, 10);
    }
}
BENCHMARK(BM_ForecastingModelsAndPanes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
