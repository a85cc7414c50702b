// The time-series procedures on a monthly series of 32767 values with missing values: the
// preparation (the checks, the filling, the index and the median), the Analysis Summary, every
// pair of smoothers, the Data Tables of Descriptive Methods and Smoothing, and its correlation,
// periodogram and randomness panes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/timeseries/descriptive_panes.h"
#include "modules/timeseries/smoothers.h"
#include "modules/timeseries/time_series_analysis.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"

namespace {

// Times the preparation of a monthly series with gaps, and the texts and smoothed series made from
// it. No graphics engine, casebook or slot is set up, because the functions called here take the
// record or the series as arguments. Each benchmark fills a record of its own and, apart from the
// one that measures the preparation itself, prepares it once before the timed loop. Options must
// be set before PrepareSeries, as the later benchmarks do.
constexpr std::size_t kValues = 32767;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// A seasonal series with every seventh value missing.
void fill(Record& record)
{
    std::vector<double> x(kValues);
    for (std::size_t t = 0; t < kValues; ++t) {
        const double time = static_cast<double>(t);
        // The gaps fall at t = 3, 10, 17 and so on, 4681 in all. No two are neighbours, and both
        // ends of the series hold values, since 32766 % 7 is 6.
        x[t] = t % 7 == 3 ? records::kMissing
                          : 500 + 0.01 * time + 60 * std::sin(time * 2 * 3.14159265358979 / 12) +
                                15 * std::sin(time * 1.7);
    }
    records::VariableEntry& data = record.variableTable[sevorn::kADataVariable];
    data.expression = std::string(1, 'x');
    data.data = std::move(x);
    record.optionBlock1[sevorn::kOptSeasonLength] = 12;
    record.optionBlock1[sevorn::kOptIntervalUnit] = sevorn::kMonths;
    record.setOptionValue(sevorn::kValStartIndex, 289.0);
    record.setOptionValue(sevorn::kValSamplingInterval, 1.0);
}

void BM_PrepareSeries(benchmark::State& state)
{
    Record record;
    fill(record);
    // The record is filled once and prepared again in each pass, so the passes after the first
    // start from a record that has already been prepared.
    for (auto _ : state) {
        sevorn::PrepareSeries(record, sevorn::kDescriptive);
        benchmark::DoNotOptimize(record.errorMessageId);
    }
}
BENCHMARK(BM_PrepareSeries)->Unit(benchmark::kMillisecond);

void BM_AnalysisSummary(benchmark::State& state)
{
    // The benchmarks that produce text choose the resource module first; those that only compute
    // do without it.
    modframework::moduleContext().useResourceModule("RASKEN");
    Record record;
    fill(record);
    sevorn::PrepareSeries(record, sevorn::kDescriptive);
    for (auto _ : state)
        benchmark::DoNotOptimize(sevorn::SummaryText(record, sevorn::kDescriptive));
}
BENCHMARK(BM_AnalysisSummary)->Unit(benchmark::kMicrosecond);

// Every first smoother with every second one (0: none).
void BM_SmootherPairs(benchmark::State& state)
{
    Record record;
    fill(record);
    sevorn::PrepareSeries(record, sevorn::kDescriptive);
    // This refers to the column inside the record and is not a copy. It exists only after the
    // preparation, and the record must stay unchanged while the smoothers read it.
    const std::vector<double>& series = *record.columnTable[sevorn::kBSeriesAdjusted].numbers();
    // The output has the length of the series and is reused for all pairs, so allocating it is not
    // measured.
    std::vector<double> smooth(series.size());
    // The benchmark argument picks the first smoother, with length 13; the second has length 5.
    const sevorn::SmootherChoice first{static_cast<int>(state.range(0)), 13, 0.3};
    for (auto _ : state)
        for (int second = 0; second <= sevorn::kLastSmootherKind; ++second)
            benchmark::DoNotOptimize(sevorn::ApplySmoothers(series, smooth, first, {second, 5, 0.3}));
}
// Each first smoother is reported as a separate run, whose time covers all the choices for the
// second one, including none.
BENCHMARK(BM_SmootherPairs)->DenseRange(1, sevorn::kLastSmootherKind)->Unit(benchmark::kMillisecond);

void BM_DataTables(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("RASKEN");
    Record record;
    fill(record);
    record.optionBlock1[sevorn::kOptTrendAdjust] = 1;
    record.procCode = sevorn::kProcCodes[sevorn::kSmoothing];
    sevorn::PrepareSeries(record, sevorn::kSmoothing);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sevorn::DataTableText(record, 2));
        benchmark::DoNotOptimize(sevorn::SmoothDataTableText(record, 2));
    }
}
BENCHMARK(BM_DataTables)->Unit(benchmark::kMillisecond);

// Items 3 to 7 of Descriptive Methods, the periodogram computed again each time. The last value
// missing ends the series at 32766 values: an even length that is not a power of 2, summed term
// by term.
void BM_DescriptivePanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("RASKEN");
    Record record;
    fill(record);
    record.variableTable[sevorn::kADataVariable].numbers()->back() = records::kMissing;
    records::VariableEntry& second = record.variableTable[sevorn::kACrossSeries];
    second.expression = std::string(1, 'y');
    // The second series has no gaps and the same number of rows as the first.
    std::vector<double> y(kValues);
    for (std::size_t t = 0; t < kValues; ++t)
        y[t] = std::cos(static_cast<double>(t) * 0.3) + 0.001 * static_cast<double>(t % 17);
    second.data = std::move(y);
    record.optionBlock1[sevorn::kOptCcfValid] = 1;
    record.optionBlock1[sevorn::kOptAcfLags] = 24;
    record.optionBlock1[sevorn::kOptPacfLags] = 24;
    record.optionBlock1[sevorn::kOptCcfLags] = 24;
    record.optionBlock1[sevorn::kOptBoxPierceLags] = 24;
    record.optionBlock1[sevorn::kOptRemoveMean] = 1;
    record.setOptionValue(sevorn::kValAcfConfidence, 95.0);
    record.setOptionValue(sevorn::kValPacfConfidence, 95.0);
    sevorn::PrepareSeries(record, sevorn::kDescriptive);
    // The flag was set to 1 above, so a zero means that the preparation cleared it. The message
    // text is a temporary string that lives until the call returns.
    if (record.errorMessageId != 0 || !record.optionBlock1[sevorn::kOptCcfValid])
        state.SkipWithError(("the series was not prepared: " + std::to_string(record.errorMessageId)).c_str());
    for (auto _ : state) {
        // Clearing the flag in each pass makes the periodogram part of every measurement.
        record.optionBlock1[sevorn::kOptPeriodogramValid] = 0;
        // The item number tells CorrelationText which of its three tables to write; items 5 and 6
        // have functions of their own.
        for (int item : {3, 4, 7})
            benchmark::DoNotOptimize(sevorn::CorrelationText(record, item));
        benchmark::DoNotOptimize(sevorn::PeriodogramText(record, 5));
        benchmark::DoNotOptimize(sevorn::RandomnessText(record, 6));
    }
}
BENCHMARK(BM_DescriptivePanes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
