// Tabulation of a full column of 32767 rows: its begin followed by all four panes on 20
// classes, and the frequency table alone on 32767 distinct values.

#include <benchmark/benchmark.h>

#include <string>

#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "bench/sheet_bench_main.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"
#include "records/tabulation_layout.h"

namespace {

constexpr int kRows = 32767;
constexpr int kClasses = 20;
// Items 1 and 2 are text panes, 8 and 9 graph panes.
constexpr int kItems[] = {1, 2, 8, 9};

// Keeps only the size of the last text it was given, which is enough for the benchmarks to use and
// report.
class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

// Column "c" holds 20 classes drawn by a fixed generator, column "d" 32767 distinct values.
void fillColumns()
{
    gridell::AddColumn("c", 'N', 13, 0);
    // Read right after its own AddColumn, while the new column is still the last; after the second
    // call the count is the number of "d".
    const int classes = gridell::GetNcols();
    gridell::AddColumn("d", 'N', 13, 0);
    const int distinct = gridell::GetNcols();
    gridell::TieFile(0);
    gridell::SetLength(classes, kRows, 0);
    gridell::SetLength(distinct, kRows, 0);
    unsigned state = 12345;
    for (int row = 1; row <= kRows; ++row) {
        state = state * 1103515245u + 12345u;
        // The shift drops the low bits, which repeat with short periods in such a generator; the
        // lowest one merely alternates. The first draw is 13884438, whose remainder by 20 is 18,
        // so row 1 falls in class 19.
        gridell::MySSSetData(classes, row, std::to_string((state >> 8) % kClasses + 1));
        // The row number makes each value unique: 1.5, 2.5 and so on up to 32767.5.
        gridell::MySSSetData(distinct, row, std::to_string(row) + ".5");
    }
    gridell::UntieFile();
}

// Opens the record and fills in its input but leaves the begin to the benchmarks, which time it.
// Everything here works on slot 0, so only one may exist at a time.
struct Analysis {
    explicit Analysis(const char* column)
    {
        casebook.launchRows = gridell::GetNrows();
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        record->procCode = records::tabulation::kProcCode;
        record->tabularItemCount = records::tabulation::kTextItems;
        record->graphicalItemCount = records::tabulation::kGraphItems;
        record->columnCount = 1;
        record->variableCount = records::tabulation::kEntryCount;
        // Must be the name of a column made by fillColumns, "c" or "d".
        record->columnTable[0].expression = std::string(column);
        orvan::takeLaunchValues(*record);
        orvan::SetTabulationDefaults(*record);
    }
    ~Analysis()
    {
        // Cleared before the close so that the framework is not left pointing into a closed
        // record. The casebook is destroyed only after this body.
        auto& framework = orvan::framework();
        framework.currentRecord = nullptr;
        framework.currentGraphRecord = nullptr;
        orvan::closeAnalysisRecord(0);
    }
    records::COrvanDoc casebook;
};

// A graph item is built on its own pane graph record, as the pane dispatcher makes it current.
void buildItem(Pane& pane, int item)
{
    orvan::AnalysisRecord& record = *orvan::analysisRecord(0);
    auto& framework = orvan::framework();
    framework.currentRecord = &record;
    // Item 8 takes graph record 0 and item 9 record 1. Text items get null, which also clears what
    // an earlier graph item left current.
    framework.currentGraphRecord =
        item >= 8 ? record.paneGraphRecords[static_cast<std::size_t>(item - 8)].get() : nullptr;
    orvan::TabulationItem(&pane, 0, item);
}

void BM_BeginAndFourPanes(benchmark::State& state)
{
    Analysis analysis("c");
    Pane pane;
    for (auto _ : state) {
        // Inside the loop, so reading and tabulating the column anew counts in every pass.
        orvan::BeginWithNewInput(0, 1);
        for (const int item : kItems)
            buildItem(pane, item);
        benchmark::DoNotOptimize(pane.length);
    }
    // Read while the analysis is still open; it shows the error id beside the times.
    state.counters["error"] = orvan::analysisRecord(0)->errorMessageId;
}
BENCHMARK(BM_BeginAndFourPanes)->Unit(benchmark::kMillisecond);

void BM_FrequencyTableOfDistinctValues(benchmark::State& state)
{
    Analysis analysis("d");
    Pane pane;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        // Item 2 is a text pane, so no graph record is current. The time includes the begin as
        // well as the table.
        buildItem(pane, 2);
        benchmark::DoNotOptimize(pane.length);
    }
    // The size of the last table's text, reported to show how much output the time paid for.
    state.counters["length"] = static_cast<double>(pane.length);
}
BENCHMARK(BM_FrequencyTableOfDistinctValues)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The sheet is filled once, and both benchmarks read it, each naming its own column.
    return orvan::bench::runOnSheet(argc, argv, [] { fillColumns(); });
}
