// Calibration Models on 32767 rows with repeated X values: the fit into the record, the
// comparison of the twelve models, every text pane, the three graph panes and the values Save
// Results writes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/regression_bench_slot.h"
#include "bench/sheet_bench_main.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/regression/calib_compute.h"
#include "modules/regression/calib_panes.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_plots.h"
#include "records/calib_layout.h"
#include "records/pane_graph_record.h"

namespace {

namespace cb = records::calib;
// Times one full pass of a calibration analysis on a record filled in memory: the fit, the joined
// texts, three graphs and the saved values. The fill function puts data and options straight into
// the record, which a slot object files before the loop. CalibrateCompute is called with numbers
// instead of the record, and its outcome is then read from the record. The graph builders are not
// handed a graph record either, so the current one has to be set before each of them. A failed fit
// ends the run before any pane is built.
constexpr int kRows = 32767;

using Record = orvan::bench::BenchRecord;

// Standards at 200 levels, each measured many times, on a gently curved response.
void fill(Record& record)
{
    record.procCode = cb::kCalibProcCode;
    record.rowsAtSetup = kRows;
    std::vector<double> x(kRows), y(kRows);
    for (int i = 0; i < kRows; ++i) {
        // The remainder runs from 0 to 199, so x takes the levels 1 to 200. The 32767 rows make
        // 163 full rounds and 167 rows over, so levels 1 to 167 occur 164 times and the others 163
        // times.
        x[static_cast<std::size_t>(i)] = 1.0 + i % 200;
        y[static_cast<std::size_t>(i)] = 3.0 + 2.0 * x[static_cast<std::size_t>(i)] * (1.0 + 0.001 * (i % 200)) +
                                         std::sin(i * 2.3);
    }
    record.variableTable[cb::kAMeasured].expression = "y";
    record.variableTable[cb::kAMeasured].data = y;
    // These bounds enclose y without being its extremes: at x = 200 the curve gives 3 + 400 *
    // 1.199 = 482.6, and the sine adds at most 1.
    record.variableTable[cb::kAMeasured].minimum = 1.0;
    record.variableTable[cb::kAMeasured].maximum = 500.0;
    record.columnTable[cb::kBActual].expression = "x";
    record.columnTable[cb::kBActual].data = x;
    record.columnTable[cb::kBActual].minimum = 1.0;
    record.columnTable[cb::kBActual].maximum = 200.0;
    record.columnTable[cb::kBRowUse].data = std::vector<double>(kRows, 1.0);
    record.optionBlock1[cb::kOptConstant] = 1;
    record.optionBlock1[cb::kOptFitPlotPredictionLimits] = 1;
    record.optionBlock1[cb::kOptFitPlotConfidenceLimits] = 1;
    record.optionBlock1[cb::kOptFitPlotCurvePoints] = 50;
    record.optionBlock1[cb::kOptResidualStudentized] = 1;
    record.optionBlock1[cb::kOptResidualAxis] = -2;
    for (int value : {cb::kValuePredictionLevel, cb::kValueIntervalLevel, cb::kValueFitPlotLevel,
                      cb::kValueResidualPlotLevel})
        record.setOptionValue(value, 95.0);
    record.setOptionValue(cb::kValueAlpha, 5.0);
    record.setOptionValue(cb::kValueNullSlope, 1.0);
    record.setOptionValue(cb::kValueNullKnee, cb::kEmptyValue);
    record.setOptionValue(cb::kValuePredictAtFirst, cb::kEmptyValue);
    record.setOptionValue(cb::kValuePredictionSize, 1.0);
    record.setOptionValue(cb::kValueFitPlotSize, 1.0);
    record.setOptionValue(cb::kValueFitPlotAt, 100.0);
}

void BM_CalibPanesAndSaveResults(benchmark::State& state)
{
    Record record;
    // Declared after the record, so it is destroyed first, while the record still exists.
    const orvan::bench::RegressionBenchSlot filed(record);
    fill(record);
    records::PaneGraphRecord fitted, observed, residuals;
    for (auto _ : state) {
        if (briskel::CalibrateCompute(0, 1) != 1 || record.errorMessageId != 0) {
            state.SkipWithError("the fit failed");
            // SkipWithError does not leave the loop by itself; without the return the panes would
            // be built on a failed fit.
            return;
        }
        // The operands of + may be evaluated in any order, so none of these texts may depend on
        // another having been built before it.
        std::string text = briskel::CalibSummaryText(record) + briskel::CalibIntervalsText(record) +
                           briskel::CalibTestsText(record) + briskel::CalibPredictionsText(record) +
                           briskel::CalibComparisonText(record) + briskel::CalibUnusualResidualsText(record) +
                           briskel::CalibInfluentialPointsText(record);
        modframework::SetCurrentGraphRecord(&fitted);
        briskel::BuildCalibFittedModelPlot(nullptr, 0, 8);
        modframework::SetCurrentGraphRecord(&observed);
        briskel::BuildObservedVsPredictedPlot(nullptr, 0, 9, briskel::CalibPlotRows);
        modframework::SetCurrentGraphRecord(&residuals);
        briskel::BuildChosenResidualPlot(nullptr, 0, 10, briskel::CalibPlotRows);
        const std::vector<std::vector<double>> saved = briskel::CalibSavedValues(record);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(saved.data());
    }
}
BENCHMARK(BM_CalibPanesAndSaveResults)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The setup callback is empty because fill writes its columns into the record, not into the
    // sheet.
    return orvan::bench::runOnSheet(argc, argv, [] {});
}
