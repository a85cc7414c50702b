// Comparison of Regression Lines on 32767 rows in 16 levels: the level coding and the fit into
// the record, every text pane (summary, conditional sums of squares, intervals, forecasts at ten
// values of X, unusual residuals and influential points), the three graph panes and the values
// Save Results writes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/regression_bench_slot.h"
#include "bench/sheet_bench_main.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/regression/lines_compute.h"
#include "modules/regression/lines_panes.h"
#include "modules/regression/regression_reports.h"
#include "records/compreg_layout.h"
#include "records/pane_graph_record.h"

namespace {

namespace cr = records::compreg;
constexpr int kRows = 32767;
// 32767 is 16 x 2047 + 15, so the codes 1 to 15 have 2048 rows each and the code 16 has 2047.
constexpr int kLevels = 16;

using Record = orvan::bench::BenchRecord;

// Sixteen lines of their own intercept and slope with a wavy noise; the codes 1 to 16 in turn.
void fill(Record& record)
{
    record.procCode = cr::kCompregCode;
    record.rowsAtSetup = kRows;
    std::vector<double> y(kRows), x(kRows), codes(kRows);
    for (int i = 0; i < kRows; ++i) {
        const auto r = static_cast<std::size_t>(i);
        const int level = i % kLevels;
        // The first part climbs from 0 to 9.96 in steps of 0.01 and starts again. As 997 and 16
        // share no factor, each level meets the whole span of X and not just a few fixed values.
        x[r] = (i % 997) * 0.01 + std::sin(i * 0.7);
        codes[r] = level + 1;
        // The intercept goes from 2.0 to 6.5 and the slope from 1.0 to 1.75 between the first and
        // the last level, so the lines differ in both.
        y[r] = 2.0 + 0.3 * level + (1.0 + 0.05 * level) * x[r] + 0.4 * std::cos(i * 2.3);
    }
    // The extremes are taken before the move, which leaves the vector without its values. The
    // vector must not be empty, since the iterators are dereferenced unchecked; kRows values are
    // passed in both calls.
    const auto range = [](records::VariableEntry& entry, std::vector<double> values) {
        entry.minimum = *std::min_element(values.begin(), values.end());
        entry.maximum = *std::max_element(values.begin(), values.end());
        entry.data = std::move(values);
    };
    record.variableTable[cr::kAY].expression = "y";
    range(record.variableTable[cr::kAY], y);
    record.columnTable[cr::kBX].expression = "x";
    range(record.columnTable[cr::kBX], x);
    record.columnTable[cr::kBCodes].expression = "level";
    record.columnTable[cr::kBCodes].data = codes;
    record.columnTable[cr::kBRowUse].data = std::vector<double>(kRows, 1.0);
    record.optionBlock1[cr::kOptResidualKind] = 1;
    record.optionBlock1[cr::kOptResidualAxis] = 0;
    record.setOptionValue(cr::kValueForecastLevel, 95.0);
    record.setOptionValue(cr::kValueIntervalLevel, 95.0);
    // The forecasts are asked for at X = 0, 1, 2 and so on, inside the span of X that the rows
    // cover.
    for (int k = 0; k < cr::kForecastAtCount; ++k)
        record.setOptionValue(cr::kValueForecastAt + k, k);
}

void BM_LinesPanesAndSaveResults(benchmark::State& state)
{
    Record record;
    // CompregCompute and the plot builders get no record as an argument, so the record is filed
    // before they run. Being declared after the record, the slot is destroyed before it.
    const orvan::bench::RegressionBenchSlot filed(record);
    fill(record);
    records::PaneGraphRecord fitted, observed, residuals;
    for (auto _ : state) {
        // Success needs both a return value of 1 and no error message in the record. On failure
        // the benchmark ends here, because the panes below read the results of this fit.
        if (briskel::CompregCompute(0, 1) != 1 || record.errorMessageId != 0) {
            state.SkipWithError("the fit failed");
            return;
        }
        std::string text = briskel::LinesSummaryText(record) + briskel::LinesConditionalText(record) +
                           briskel::LinesIntervalsText(record) + briskel::LinesForecastsText(record) +
                           briskel::LinesUnusualText(record) + briskel::LinesInfluentialText(record);
        // A builder is not told where its graph goes, so the target must be set before each of the
        // three calls. Without the next two switches, all three plots would share one graph
        // record.
        modframework::SetCurrentGraphRecord(&fitted);
        briskel::BuildFittedLinesPlot(nullptr, 0, 8);
        modframework::SetCurrentGraphRecord(&observed);
        briskel::BuildLinesObservedPredictedPlot(nullptr, 0, 9);
        modframework::SetCurrentGraphRecord(&residuals);
        briskel::BuildLinesResidualPlots(nullptr, 0, 10);
        // The row values are worked out from the finished fit and then turned into the columns to
        // save, so this step has to follow CompregCompute.
        const auto saved = briskel::SavedRowValues(briskel::LinesRegressionRows(record));
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(saved[0].data());
    }
}
BENCHMARK(BM_LinesPanesAndSaveResults)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The callback is empty because the benchmark fills its own record.
    return orvan::bench::runOnSheet(argc, argv, [] {});
}
