// One-Variable Analysis on a full column of 32767 rows: its begin (reading the column from the
// data sheet) followed by all seven text panes, each text pane alone after a fresh begin, each
// graph pane alone (the density trace at its finest resolution), and the begin with all
// fourteen panes; the paired comparison of two such columns with all its panes, and the
// one-column scatterplot's row plot.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/sheet_bench_main.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/onevariable/one_column_scatter.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/paired/paired_sample.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "kit/analysis_input.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"

namespace {

constexpr int kRows = 32767;

class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

// A skewed column with repeated values and a few missing ones, the same on every run.
void fillColumn(const std::string& name, unsigned seed)
{
    gridell::AddColumn(name, 'N', 13, 0);
    const int column = gridell::GetNcols();
    gridell::TieFile(0);
    gridell::SetLength(column, kRows, 0);
    unsigned state = seed;
    for (int row = 1; row <= kRows; ++row) {
        state = state * 1103515245u + 12345u;
        const double u = ((state >> 8) & 0xFFFF) / 65536.0;
        const std::string text = row % 97 == 0 ? "" : std::to_string(std::round(-std::log(1.0 - u) * 1000.0) / 100.0);
        gridell::MySSSetData(column, row, text);
    }
    gridell::UntieFile();
}

struct Analysis {
    Analysis()
    {
        casebook.launchRows = gridell::GetNrows();
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        record->procCode = orvan::kOneVarCode;
        record->tabularItemCount = orvan::kOneVarTextItems;
        record->graphicalItemCount = orvan::kOneVarGraphItems;
        // Assigned as a string: a plain literal here trips a false -Wrestrict warning of g++ 12.
        record->variableTable[0].expression = std::string("x");
        orvan::takeLaunchValues(*record);
        orvan::SetOneVarDefaults(*record);
    }
    ~Analysis() { orvan::closeAnalysisRecord(0); }
    records::COrvanDoc casebook;
};

void BM_BeginAndSevenPanes(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        for (int item = 1; item <= orvan::kOneVarTextItems; ++item)
            orvan::OneVarItem(&pane, 0, item);
        benchmark::DoNotOptimize(pane.length);
    }
}
BENCHMARK(BM_BeginAndSevenPanes)->Unit(benchmark::kMillisecond);

void BM_OnePane(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    const int item = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        orvan::BeginWithNewInput(0, 1);
        state.ResumeTiming();
        orvan::OneVarItem(&pane, 0, item);
        benchmark::DoNotOptimize(pane.length);
    }
}
BENCHMARK(BM_OnePane)->DenseRange(1, orvan::kOneVarTextItems)->Unit(benchmark::kMillisecond);

void BM_GraphPane(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    orvan::AnalysisRecord& record = *orvan::analysisRecord(0);
    record.optionBlock1[orvan::kWordDensityResolution] = 200;
    const int item = static_cast<int>(state.range(0));
    auto& framework = orvan::framework();
    framework.currentRecord = &record;
    framework.currentGraphRecord = record.paneGraphRecords[static_cast<std::size_t>(item - 8)].get();
    for (auto _ : state) {
        state.PauseTiming();
        orvan::BeginWithNewInput(0, 1);
        state.ResumeTiming();
        orvan::OneVarItem(&pane, 0, item);
    }
    framework.currentRecord = nullptr;
    framework.currentGraphRecord = nullptr;
}
BENCHMARK(BM_GraphPane)->DenseRange(8, 14)->Unit(benchmark::kMillisecond);

// Graph panes are built for the record the framework has current.
struct CurrentGraph {
    CurrentGraph(orvan::AnalysisRecord& record, int item)
    {
        auto& framework = orvan::framework();
        framework.currentRecord = &record;
        framework.currentGraphRecord = record.paneGraphRecords[static_cast<std::size_t>(item - 8)].get();
    }
    ~CurrentGraph()
    {
        orvan::framework().currentRecord = nullptr;
        orvan::framework().currentGraphRecord = nullptr;
    }
};

// The begin and all fourteen panes on the one begin, as the analysis window builds them (the
// density trace at its finest resolution).
void BM_BeginAndFourteenPanes(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    orvan::AnalysisRecord& record = *orvan::analysisRecord(0);
    record.optionBlock1[orvan::kWordDensityResolution] = 200;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        for (int item = 1; item <= orvan::kOneVarTextItems + orvan::kOneVarGraphItems; ++item) {
            CurrentGraph current(record, std::max(item, 8));
            orvan::OneVarItem(&pane, 0, item);
        }
        benchmark::DoNotOptimize(pane.length);
    }
}
BENCHMARK(BM_BeginAndFourteenPanes)->Unit(benchmark::kMillisecond);

void BM_PairedBeginAndAllPanes(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    orvan::AnalysisRecord& record = *orvan::analysisRecord(0);
    record.procCode = orvan::kPairedCode;
    orvan::NewAnalysisInput(record, orvan::pairedSampleAnalysis(), std::vector<std::string>{"x", "y"});
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        for (int item = 1; item <= 14; ++item) {
            CurrentGraph current(record, std::max(item, 8));
            orvan::BuildAnalysisItem(&pane, 0, item);
        }
        benchmark::DoNotOptimize(pane.length);
    }
}
BENCHMARK(BM_PairedBeginAndAllPanes)->Unit(benchmark::kMillisecond);

void BM_RowPlot(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    orvan::AnalysisRecord& record = *orvan::analysisRecord(0);
    record.procCode = orvan::kOneColScatterCode;
    record.graphicalItemCount = 2;
    record.optionBlock1[orvan::kWordRowPlotMarkers] = 1;
    record.optionBlock1[orvan::kWordRowPlotLines] = 1;
    orvan::BeginWithNewInput(0, 1);
    CurrentGraph current(record, orvan::kRowPlotItem);
    for (auto _ : state)
        orvan::BuildAnalysisItem(&pane, 0, orvan::kRowPlotItem);
}
BENCHMARK(BM_RowPlot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] {
        fillColumn("x", 12345);
        fillColumn("y", 54321);
    });
}
