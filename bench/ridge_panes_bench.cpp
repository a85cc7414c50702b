// Ridge Regression on 32767 rows and 20 independent variables with a trace of 100 divisions: the
// fit into the record, every text pane (summary, the three trace tables, Reports of every row),
// the two trace plots and the observed-versus-predicted and residual plots, and the values Save
// Results writes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/sheet_bench_main.h"
#include "graphics/lumira.h"
#include "modules/framework/graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/ridge_compute.h"
#include "modules/regression/ridge_panes.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "records/ridge_layout.h"

namespace {

namespace rg = records::ridge;
constexpr int kRows = 32767;
constexpr int kVariables = 20;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Correlated columns: a shared trend and a column of its own each, and y on all of them.
void fill(Record& record)
{
    record.procCode = rg::kRidgeProcCode;
    record.rowsAtSetup = kRows;
    record.columnCount = kVariables;
    std::vector<double> y(kRows, 0.0);
    for (int j = 0; j < kVariables; ++j) {
        std::vector<double> x(kRows);
        for (int i = 0; i < kRows; ++i) {
            x[static_cast<std::size_t>(i)] = i * 0.001 + std::sin(i * (0.37 + 0.11 * j) + j);
            y[static_cast<std::size_t>(i)] += (j % 3 - 1) * x[static_cast<std::size_t>(i)];
        }
        record.columnTable[static_cast<std::size_t>(j)].expression = "x" + std::to_string(j + 1);
        record.columnTable[static_cast<std::size_t>(j)].data = std::move(x);
    }
    for (int i = 0; i < kRows; ++i)
        y[static_cast<std::size_t>(i)] += 0.5 * std::cos(i * 2.3);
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
    modframework::moduleContext().useResourceModule("PELNOR");
    records::COrvanDoc casebook;
    modframework::moduleContext().setCasebook(&casebook);
    Record record;
    modframework::fileRecord(0, &record, nullptr);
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
        briskel::BuildObservedVsPredictedPlot(nullptr, 0, 10);
        modframework::SetCurrentGraphRecord(&residuals);
        briskel::BuildChosenResidualPlot(nullptr, 0, 11);
        const std::vector<double> saved = briskel::RidgeResiduals(record);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(saved.data());
    }
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_RidgePanesAndSaveResults)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] {});
}
