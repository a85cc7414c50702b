// Nonlinear Regression's panes and Save Results on a four-parameter logistic curve of 32767 rows
// fitted through the data sheet's model parser: the summary and correlation texts, the three
// report panes, the Plot of Fitted Model and the observed-versus-predicted plot, and the values
// of every Save Results kind.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/regression_bench_slot.h"
#include "bench/sheet_bench_main.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/regression/nonlin_compute.h"
#include "modules/regression/nonlin_panes.h"
#include "modules/regression/nonlin_save.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/regression_reports.h"
#include "records/glm_layout.h"
#include "records/nonlin_layout.h"
#include "records/pane_graph_record.h"

namespace {

namespace nl = records::nonlin;
// Writes the curve to the sheet as columns x and y, sets up a record with the same data, the model
// text and the fit's options, and fits it once. The timed loop then rebuilds the texts, reports,
// plots and saved values from that single fit, so the cost of fitting is not in the result. The
// order matters: the record is filed in its slot and filled before the compute, and each plot
// needs its graph record made current first.
constexpr int kRows = 32767;

using Record = orvan::bench::BenchRecord;

// Gives x, or y when response is true. Sheet and record are both filled from here, so the two
// copies of the data cannot drift apart.
std::vector<double> column(bool response)
{
    std::vector<double> values;
    for (int i = 0; i < kRows; ++i) {
        const double x = i * 0.001;
        // At i = 16000, x is 16 and the curve is halfway up, 5 + 20 / 2 = 15, before a sine ripple
        // of at most 0.3.
        values.push_back(response ? 5.0 + 20.0 / (1.0 + std::exp((16.0 - x) / 3.0)) + 0.3 * std::sin(i * 1.7) : x);
    }
    return values;
}

void fillSheet()
{
    gridell::TieFile(0);
    for (const bool response : {false, true}) {
        gridell::AddColumn(response ? "y" : "x", 'N', 13, 0);
        // Read after each AddColumn, so it is the number of the column just added.
        const int target = gridell::GetNcols();
        gridell::SetLength(target, kRows, 0);
        const std::vector<double> values = column(response);
        // Sheet rows count from 1. std::to_string writes six decimals, so the sheet's values are
        // rounded where the record's are not.
        for (int r = 0; r < kRows; ++r)
            gridell::MySSSetData(target, r + 1, std::to_string(values[static_cast<std::size_t>(r)]));
    }
    gridell::UntieFile();
}

void fill(Record& record)
{
    record.procCode = nl::kNonlinProcCode;
    record.rowsAtSetup = kRows;
    record.columnCount = 1;
    record.variableTable[nl::kADependent].expression = "y";
    record.variableTable[nl::kADependent].data = column(true);
    record.columnTable[0].expression = "x";
    record.columnTable[0].data = column(false);
    // The names must match the sheet column x and the unknowns a to d below. The data were made
    // with a = 5, b = 20, c = 16 and d = 3.
    record.variableTable[nl::kAFunctionFirst].expression = "a+b/(1+EXP((c-x)/d))";
    const char* unknowns[] = {"a", "b", "c", "d"};
    const double starts[] = {4.0, 15.0, 14.0, 2.0};
    // Name and start value share the index k, so c, at k = 2, starts from 14.
    for (int k = 0; k < 4; ++k) {
        record.variableTable[static_cast<std::size_t>(nl::kAUnknownNameFirst + k)].expression = unknowns[k];
        record.setOptionValue(nl::kValueInitialFirst + k, starts[k]);
    }
    record.optionBlock1[nl::kOptMaxIterations] = 200;
    record.optionBlock1[nl::kOptMaxFunctionCalls] = 2000;
    record.optionBlock1[nl::kOptCurvePoints] = 50;
    // Pairs of option number and value. The number is held as a double and cast back to int when
    // it is stored.
    const double values[][2] = {{nl::kValueSumOfSquaresCriterion, 1e-5}, {nl::kValueParameterCriterion, 1e-4},
                                {nl::kValueMarquardtInitial, 0.01},      {nl::kValueMarquardtScaling, 20.0},
                                {nl::kValueMarquardtMaximum, 120.0},     {nl::kValueConfidenceLevel, 95.0},
                                {nl::kValuePredictionLevel, 95.0}};
    for (const auto& value : values)
        record.setOptionValue(static_cast<int>(value[0]), value[1]);
    // Covers one unbroken run of option numbers, so an option placed between these two bounds also
    // gets -32768, even if it was set earlier in this function.
    for (int k = nl::kValueLowFirst; k < nl::kValueHoldFirst + nl::kMaxIndependentCount; ++k)
        record.setOptionValue(k, -32768.0);
    // Every row in the Reports pane.
    for (int k = 0; k < 7; ++k)
        record.optionBlock1[static_cast<std::size_t>(records::glm::kOptReportsFirstColumn + k)] = 1;
}

// One fit, then every pane and the saved values from it.
void BM_NonlinPanesAndSaveResults(benchmark::State& state)
{
    Record record;
    // Has to be a named variable so that it lasts to the end of the function. Being declared after
    // record, it is destroyed before it.
    const orvan::bench::RegressionBenchSlot filed(record);
    briskel::SetNonlinearFitReader(briskel::NonlinFitOf);
    fill(record);
    // Any result other than 1 counts as a failed fit, and the return keeps the panes from being
    // built without one.
    if (briskel::NonlinCompute(0, 1) != 1) {
        state.SkipWithError("the fit failed");
        return;
    }
    // Declared outside the loop, so each iteration rebuilds both plots on the same two graph
    // records.
    records::PaneGraphRecord fitted, observed;
    for (auto _ : state) {
        std::string text = briskel::NonlinSummaryText(record) + briskel::NonlinCorrelationsText(record);
        for (auto* build : {briskel::SharedReports<briskel::NonlinReportRows>::reports,
                            briskel::SharedReports<briskel::NonlinReportRows>::unusualResiduals,
                            briskel::SharedReports<briskel::NonlinReportRows>::influentialPoints})
            build(nullptr, 0, 3);
        // The builder gets no graph record as an argument, so the right one must be current before
        // each call or both plots would land on the same record.
        modframework::SetCurrentGraphRecord(&fitted);
        briskel::BuildNonlinFittedPlot(nullptr, 0, 8);
        modframework::SetCurrentGraphRecord(&observed);
        briskel::BuildObservedVsPredictedPlot(nullptr, 0, 11, briskel::NonlinPlotRows);
        const briskel::NonlinSavedResults saved = briskel::NonlinSavedValues(record);
        benchmark::DoNotOptimize(text.data());
        // Index 11 needs at least twelve entries in saved.rows.
        benchmark::DoNotOptimize(saved.rows[11].data());
    }
}
BENCHMARK(BM_NonlinPanesAndSaveResults)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] { fillSheet(); });
}
