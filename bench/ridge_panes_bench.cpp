// Ridge Regression on 32767 rows and 20 independent variables with a trace of 100 divisions: the
// fit into the record, every text pane (summary, the three trace tables, Reports of every row),
// the two trace plots and the observed-versus-predicted and residual plots, and the values Save
// Results writes.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/regression_bench_slot.h"
#include "bench/sheet_bench_main.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/ridge_compute.h"
#include "modules/regression/ridge_panes.h"
#include "records/pane_graph_record.h"
#include "records/ridge_layout.h"

namespace {

namespace rg = records::ridge;
constexpr int kRows = 32767;
constexpr int kVariables = 20;

using Record = orvan::bench::BenchRecord;

// Correlated columns: a shared trend and a column of its own each, and y on all of them.
void fill(Record& record)
{
    record.procCode = rg::kRidgeProcCode;
    record.rowsAtSetup = kRows;
    const std::vector<double> y = orvan::bench::FillCorrelatedColumns(record, kRows, kVariables);
    record.variableTable[rg::kADependent].expression = "y";
    record.variableTable[rg::kADependent].data = y;
    record.variableTable[rg::kARowUse].data = std::vector<double>(kRows, 1.0);
    record.optionBlock1[rg::kOptConstant] = 1;
    record.optionBlock1[rg::kOptDivisions] = 100;
    record.optionBlock1[rg::kOptTraceStandardized] = 1;
    record.optionBlock1[rg::kOptResidualAxis] = -2;
    // Every row in the Reports pane.
    for (int word : {rg::kOptReportsObserved, rg::kOptReportsFitted, rg::kOptReportsResidual})
        record.optionBlock1[static_cast<std::size_t>(word)] = 1;
    record.setOptionValue(rg::kValueK, 0.02);
    record.setOptionValue(rg::kValueKMinimum, 0.0);
    record.setOptionValue(rg::kValueKMaximum, 0.1);
    record.setOptionValue(rg::kValueResidualPlotLevel, 95.0);
}

void BM_RidgePanesAndSaveResults(benchmark::State& state)
{
    Record record;
    const orvan::bench::RegressionBenchSlot filed(record);
    fill(record);
    records::PaneGraphRecord trace, inflation, observed, residuals;
    for (auto _ : state) {
        if (briskel::RidgeregCompute(0, 1) != 1 || record.errorMessageId != 0) {
            state.SkipWithError("the fit failed");
            return;
        }
        std::string text = briskel::RidgeSummaryText(record) + briskel::RidgeReportsText(record);
        for (int item : {2, 3, 4})
            text += briskel::RidgeTraceText(record, item, 80);
        modframework::SetCurrentGraphRecord(&trace);
        briskel::BuildRidgeTracePlot(nullptr, 0, 8);
        modframework::SetCurrentGraphRecord(&inflation);
        briskel::BuildRidgeTracePlot(nullptr, 0, 9);
        modframework::SetCurrentGraphRecord(&observed);
        briskel::BuildObservedVsPredictedPlot(nullptr, 0, 10, briskel::RidgePlotRows);
        modframework::SetCurrentGraphRecord(&residuals);
        briskel::BuildChosenResidualPlot(nullptr, 0, 11, briskel::RidgePlotRows);
        const std::vector<double> saved = briskel::RidgeResiduals(record);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(saved.data());
    }
}
BENCHMARK(BM_RidgePanesAndSaveResults)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] {});
}
