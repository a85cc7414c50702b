// The scatterplots on full columns of 32767 rows: the X-Y plot with a labels column of 20
// groups and a robust locally weighted curve, the curve alone, and each of the X-Y-Z plot's
// three graph panes.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/sheet_bench_main.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "kit/smoothing.h"
#include "analysis/scatterplots/scatterplots.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"
#include "records/scatterplot_layout.h"

namespace {

namespace layout = records::scatterplot;
constexpr int kRows = 32767;

// Takes the builders' output and drops it, so the timings hold no painting; the null window means
// that there is nothing to draw on.
class Pane : public records::PaneView {
public:
    void setPaneText(const std::string&) override {}
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
};

// x rising with noise, y and z curved with noise, and labels 1 to 20; the same on every run.
std::vector<std::vector<double>> makeColumns()
{
    std::vector<std::vector<double>> columns(4);
    unsigned state = 12345;
    // A linear congruential step that wraps modulo 2^32. Bits 8 to 23 are scaled to 0 up to but
    // not including 1: the first draw gives 56342 / 65536, about 0.86. The fixed seed and the
    // fixed order of draws (x, y, z in each row) make the data repeatable, so an added or moved
    // call changes every later value.
    auto uniform = [&] {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFF) / 65536.0;
    };
    for (int row = 0; row < kRows; ++row) {
        // The trend climbs 0.01 a row while the noise spans almost 1, so x rises overall but
        // neighbouring rows are often out of order.
        const double x = row / 100.0 + uniform();
        columns[0].push_back(x);
        columns[1].push_back(std::sin(x / 30.0) * 50.0 + uniform() * 10.0);
        columns[2].push_back(std::cos(x / 50.0) * 20.0 + uniform() * 5.0);
        // Row 0 gets label 1, row 19 label 20 and row 20 label 1 again. As 32767 is 1638 * 20 + 7,
        // labels 1 to 7 have one row more than the others.
        columns[3].push_back(1 + row % 20);
    }
    return columns;
}

void fillSheet(const std::vector<std::vector<double>>& columns)
{
    // In the order of makeColumns; Plot refers to the columns by these names.
    const char* names[] = {"x", "y", "z", "label"};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        gridell::AddColumn(names[c], 'N', 13, 0);
        // The new column is the last one, so the column count is its number.
        const int column = gridell::GetNcols();
        gridell::TieFile(0);
        gridell::SetLength(column, kRows, 0);
        // Sheet rows count from 1 and the vector from 0, hence row - 1. The text form keeps six
        // decimals, so the sheet's values are slightly rounded against those BM_RobustCurve
        // smooths directly.
        for (int row = 1; row <= kRows; ++row)
            gridell::MySSSetData(column, row, std::to_string(columns[c][static_cast<std::size_t>(row - 1)]));
        gridell::UntieFile();
    }
}

// One open analysis for the life of the object. It works on slot 0 throughout, so one Plot must be
// gone before the next is made.
struct Plot {
    explicit Plot(int code)
    {
        casebook.launchRows = gridell::GetNrows();
        record = orvan::openAnalysisRecord(casebook);
        // The result is dereferenced at once, so code must belong to a registered analysis.
        const orvan::AnalysisDescriptor& analysis = *orvan::findAnalysis(code);
        record->procCode = code;
        record->tabularItemCount = analysis.textItems;
        record->graphicalItemCount = analysis.graphItems;
        record->variableTable[layout::kEntryY].expression = std::string("y");
        record->variableTable[layout::kEntryZ].expression = std::string("z");
        record->columnTable[layout::kEntryX].expression = std::string("x");
        record->columnTable[layout::kEntryLabels].expression = std::string("label");
        orvan::takeLaunchValues(*record);
        orvan::setOptionDefaults(analysis, *record);
        // Set after the defaults so that they cannot replace it. The label column is named for
        // both plots but switched on for the X-Y plot alone.
        record->optionBlock1[layout::kWordLabelsInUse] = code == layout::kXYCode ? 1 : 0;
        // Comes last, because the begin works from the entries and options put in the record
        // above.
        orvan::BeginWithNewInput(0, 1);
    }
    ~Plot()
    {
        // The framework's pointers lead into the record, so they are cleared before it is closed.
        // The casebook is a member and outlives this body.
        auto& framework = orvan::framework();
        framework.currentRecord = nullptr;
        framework.currentGraphRecord = nullptr;
        orvan::closeAnalysisRecord(0);
    }
    // Makes the item's pane graph record the one its graph is built on.
    void current(int item)
    {
        auto& framework = orvan::framework();
        framework.currentRecord = record;
        // Graph items are numbered from 8 and their records from 0, so item 10 uses index 2; an
        // item below 8 has no place here. The record keeps ownership.
        framework.currentGraphRecord = record->paneGraphRecords[static_cast<std::size_t>(item - 8)].get();
    }
    records::COrvanDoc casebook;
    orvan::AnalysisRecord* record = nullptr;
};

void BM_LabelledPlotWithRobustCurve(benchmark::State& state)
{
    Plot plot(layout::kXYCode);
    Pane pane;
    plot.current(layout::kPlotItem);
    // An untimed first build, made before the smoothing is chosen and kept.
    orvan::BuildAnalysisItem(&pane, 0, layout::kPlotItem);
    // The pane keeps its smoothing from here on, as after the user chose it.
    plot.record->keepScaling = 1;
    // Index 0 is the graph record that current() picks for item 8.
    plot.record->paneGraphRecords[0]->smoothingMethod = orvan::kRobustLowess;
    for (auto _ : state)
        orvan::BuildAnalysisItem(&pane, 0, layout::kPlotItem);
}
BENCHMARK(BM_LabelledPlotWithRobustCurve)->Unit(benchmark::kMillisecond);

void BM_RobustCurve(benchmark::State& state)
{
    // Smooths the columns straight from memory, so neither the sheet nor an analysis record adds
    // to the time.
    const std::vector<std::vector<double>> columns = makeColumns();
    for (auto _ : state) {
        const orvan::SmoothedCurve curve = orvan::SmoothCurve(columns[0], columns[1], orvan::kRobustLowess, 50);
        benchmark::DoNotOptimize(curve.y.data());
    }
}
BENCHMARK(BM_RobustCurve)->Unit(benchmark::kMillisecond);

void BM_ThreeDimensionalPane(benchmark::State& state)
{
    Plot plot(layout::kXYZCode);
    Pane pane;
    const int item = static_cast<int>(state.range(0));
    // Needed only once, since every pass builds the same item.
    plot.current(item);
    for (auto _ : state)
        orvan::BuildAnalysisItem(&pane, 0, item);
}
// One run each for items 8, 9 and 10, passed in as range(0).
BENCHMARK(BM_ThreeDimensionalPane)->DenseRange(8, 10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] { fillSheet(makeColumns()); });
}
