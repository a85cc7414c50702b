// Simple Regression on two full columns of 32767 rows: its begin (reading both columns from the
// data sheet and fitting) followed by the six text panes, and each text pane alone after a
// fresh begin (the comparison of models refits all twelve; items 5 and 6 visit every row);
// each of the five graph panes (the residual plots with a robust locally weighted curve); and
// the values and cell texts of all eight Save Results kinds.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/sheet_bench_main.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/dialogs/save_results.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "kit/smoothing.h"
#include "kit/analysis_descriptor.h"
#include "analysis/simpleregression/simple_regression_analysis.h"
#include "analysis/simpleregression/simple_regression_save.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"

namespace {

constexpr int kRows = 32767;
namespace layout = records::simpleregression;

class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

void fillColumn(const std::string& name, std::string (*cell)(int row, double u))
{
    gridell::AddColumn(name, 'N', 13, 0);
    const int column = gridell::GetNcols();
    gridell::TieFile(0);
    gridell::SetLength(column, kRows, 0);
    unsigned state = 12345;
    for (int row = 1; row <= kRows; ++row) {
        state = state * 1103515245u + 12345u;
        gridell::MySSSetData(column, row, cell(row, ((state >> 8) & 0xFFFF) / 65536.0));
    }
    gridell::UntieFile();
}

// X on a grid of 500 repeated values; Y a positive line with skewed noise and a few missing
// values, the same on every run.
void fillColumns()
{
    fillColumn("x", [](int row, double) -> std::string { return std::to_string(1 + row % 500); });
    fillColumn("y", [](int row, double u) -> std::string {
        return row % 97 == 0 ? std::string() : std::to_string(10.0 + 0.5 * (1 + row % 500) - std::log(1.0 - u) * 20.0);
    });
}

struct Analysis {
    Analysis()
    {
        casebook.launchRows = gridell::GetNrows();
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        record->procCode = layout::kProcCode;
        record->tabularItemCount = layout::kTextItems;
        record->graphicalItemCount = layout::kGraphItems;
        record->variableCount = 1;
        record->columnCount = 1;
        record->variableTable[0].expression = std::string("y");
        record->columnTable[0].expression = std::string("x");
        orvan::takeLaunchValues(*record);
        orvan::setOptionDefaults(orvan::simpleRegressionAnalysis(), *record);
    }
    ~Analysis()
    {
        auto& framework = orvan::framework();
        framework.currentRecord = nullptr;
        framework.currentGraphRecord = nullptr;
        orvan::closeAnalysisRecord(0);
    }
    records::COrvanDoc casebook;
};

void BM_BeginAndSixPanes(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        for (int item = 1; item <= layout::kTextItems; ++item)
            orvan::BuildAnalysisItem(&pane, 0, item);
        benchmark::DoNotOptimize(pane.length);
    }
}
BENCHMARK(BM_BeginAndSixPanes)->Unit(benchmark::kMillisecond);

void BM_OnePane(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    const int item = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        orvan::BeginWithNewInput(0, 1);
        state.ResumeTiming();
        orvan::BuildAnalysisItem(&pane, 0, item);
        benchmark::DoNotOptimize(pane.length);
    }
}
BENCHMARK(BM_OnePane)->DenseRange(1, layout::kTextItems)->Unit(benchmark::kMillisecond);

void BM_GraphPane(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    const int item = static_cast<int>(state.range(0));
    orvan::BeginWithNewInput(0, 1);
    orvan::AnalysisRecord* record = orvan::analysisRecord(0);
    auto& framework = orvan::framework();
    framework.currentRecord = record;
    framework.currentGraphRecord = record->paneGraphRecords[static_cast<std::size_t>(item - 8)].get();
    orvan::BuildAnalysisItem(&pane, 0, item);
    // The pane keeps its smoothing from here on, as after the user chose it.
    record->keepScaling = 1;
    framework.currentGraphRecord->smoothingMethod = item >= 10 ? orvan::kRobustLowess : orvan::kNoSmoothing;
    framework.currentGraphRecord->smoothingSpan = 50;
    for (auto _ : state)
        orvan::BuildAnalysisItem(&pane, 0, item);
}
BENCHMARK(BM_GraphPane)->DenseRange(8, 12)->Unit(benchmark::kMillisecond);

// What Save Results writes for all eight kinds, up to the cells handed to the data sheet.
void BM_SaveResultsValues(benchmark::State& state)
{
    Analysis analysis;
    orvan::BeginWithNewInput(0, 1);
    const orvan::AnalysisRecord& record = *orvan::analysisRecord(0);
    for (auto _ : state) {
        const orvan::SimpleRegSavedColumns values = orvan::SimpleRegSavedValues(
            orvan::simpleRegData(record), orvan::simpleRegResults(record), layout::kLinear, 95.0, record.rowsAtSetup);
        std::size_t length = 0;
        for (const auto& column : values)
            for (const double v : column)
                length += orvan::SavedNumberText(v).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_SaveResultsValues)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] { fillColumns(); });
}
