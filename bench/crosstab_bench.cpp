// Crosstabulation of two full columns of 32767 rows with 20 levels each: its begin followed by
// all seven panes, and each pane alone after a fresh begin.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <string>

#include "bench/sheet_bench_main.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"

namespace {

// Times a crosstabulation of two sheet columns, first as one begin with its seven panes and then
// pane by pane. The callback given to runOnSheet fills the columns, and Analysis opens a record in
// slot 0 that names them as r and c. BeginWithNewInput has to run before buildItem, which makes
// the record current for the length of one pane. Pane has no window and keeps just the length of
// its text, so the cost of display stays out of the figures.
constexpr int kRows = 32767;
constexpr int kLevels = 20;
// Items 1 to 4 are texts and 8 to 10 graphs; the numbers between are not used here.
constexpr int kItems[] = {1, 2, 3, 4, 8, 9, 10};

class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

// Levels drawn by a fixed generator, so that every cell is filled and the run repeats.
void fillColumns()
{
    gridell::AddColumn("r", 'N', 13, 0);
    // Read right after each AddColumn, when the new column is the last one and the count equals
    // its number.
    const int numbers = gridell::GetNcols();
    gridell::AddColumn("c", 'N', 13, 0);
    const int codes = gridell::GetNcols();
    gridell::TieFile(0);
    gridell::SetLength(numbers, kRows, 0);
    gridell::SetLength(codes, kRows, 0);
    unsigned state = 12345;
    for (int row = 1; row <= kRows; ++row) {
        // Each row takes two steps of the generator, one per column. The first row gets 18 + 1 =
        // 19 in r and 15 + 10 = 25 in c. The levels run from 1 to 20 and from 10 to 29, so the 400
        // cells hold about 82 rows each on average.
        state = state * 1103515245u + 12345u;
        gridell::MySSSetData(numbers, row, std::to_string((state >> 8) % kLevels + 1));
        state = state * 1103515245u + 12345u;
        gridell::MySSSetData(codes, row, std::to_string((state >> 8) % kLevels + 10));
    }
    gridell::UntieFile();
}

struct Analysis {
    Analysis()
    {
        casebook.launchRows = gridell::GetNrows();
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        record->procCode = records::crosstab::kProcCode;
        record->tabularItemCount = records::crosstab::kTextItems;
        record->graphicalItemCount = records::crosstab::kGraphItems;
        record->columnCount = 2;
        record->variableCount = records::crosstab::kEntryCount;
        record->columnTable[0].expression = std::string("r");
        record->columnTable[1].expression = std::string("c");
        orvan::takeLaunchValues(*record);
        orvan::SetCrosstabDefaults(*record);
    }
    // The body runs before the casebook member is destroyed, so the record is closed while its
    // casebook still exists.
    ~Analysis() { orvan::closeAnalysisRecord(0); }
    records::COrvanDoc casebook;
};

// A graph item is built on its own pane graph record, as the pane dispatcher makes it current.
void buildItem(Pane& pane, int item)
{
    orvan::AnalysisRecord& record = *orvan::analysisRecord(0);
    auto& framework = orvan::framework();
    framework.currentRecord = &record;
    // Items 8, 9 and 10 map to places 0, 1 and 2; a text item gets a null graph record.
    framework.currentGraphRecord =
        item >= 8 ? record.paneGraphRecords[static_cast<std::size_t>(item - 8)].get() : nullptr;
    orvan::CrosstabItem(&pane, 0, item);
    framework.currentRecord = nullptr;
    framework.currentGraphRecord = nullptr;
}

void BM_BeginAndSevenPanes(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        for (const int item : kItems)
            buildItem(pane, item);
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
        // The begin is done anew for each run but with the clock stopped, so the time reported is
        // that of buildItem.
        state.PauseTiming();
        orvan::BeginWithNewInput(0, 1);
        state.ResumeTiming();
        buildItem(pane, item);
        benchmark::DoNotOptimize(pane.length);
    }
}
// A fixed number of runs: each pays for a begin outside the timing.
BENCHMARK(BM_OnePane)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

// The columns are filled in the callback, not before the call, so that the sheet work happens
// under the control of runOnSheet.
int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] { fillColumns(); });
}
