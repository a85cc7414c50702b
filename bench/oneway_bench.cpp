// One-Way ANOVA and Multiple-Sample Comparison on columns of 32767 rows: the begin (reading the
// columns from the data sheet and grouping them) followed by all seven text panes, and all
// thirteen panes with the six graphs; Multiple-Sample Comparison's begin and each of its panes
// alone. One-Way ANOVA splits a response by 12 text level codes; Multiple-Sample Comparison takes
// four columns.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/sheet_bench_main.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/oneway/oneway_analysis.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"

namespace {

// Fills four numeric columns and one column of codes, then times the two analyses on them through
// one shared fixture, whose procedure code decides which columns the record names. Each benchmark
// opens the record in slot 0, runs a begin, which has to come before any pane, and calls the
// analysis's item function with a pane number. Text panes need no more than that, while graph
// panes also need the framework's current record and graph record set. The record's error number
// is reported as a counter at the end of each run.
constexpr int kRows = 32767;

// Stands in for a real pane: it has no window, ignores repaint requests and keeps only the length
// of the last text, which gives the loops a result to hand to DoNotOptimize.
class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

// Skewed values with repeats and a few missing ones, and text codes "L1" to "L12"; the same on
// every run.
void fillColumns()
{
    // The order counts, since the fill below reaches the columns by their offset from y.
    const char* names[] = {"y", "a", "b", "c"};
    for (const char* name : names)
        gridell::AddColumn(name, 'N', 13, 0);
    gridell::AddColumn("g", 'C', 8, 0);
    // Five columns were just added, so on an empty sheet the count is 5, y is column 1 and g, at
    // first + 4, is column 5.
    const int first = gridell::GetNcols() - 4;
    gridell::SetType(first + 4, 'C', 8, 0);
    gridell::TieFile(0);
    for (int c = first; c <= first + 4; ++c)
        gridell::SetLength(c, kRows, 0);
    // The fixed start and unsigned arithmetic, which wraps without error, give the same sequence
    // on every run.
    unsigned state = 12345;
    for (int row = 1; row <= kRows; ++row) {
        for (int c = 0; c < 4; ++c) {
            state = state * 1103515245u + 12345u;
            // u stops at 65535/65536, so the logarithm below never gets zero.
            const double u = ((state >> 8) & 0xFFFF) / 65536.0;
            // The column number is added after the rounding and shifts the whole column: u = 0.5
            // gives 6.93 in y but would give 8.93 in b. A blank falls in all four columns of the
            // same row, which happens in 337 rows.
            const std::string text =
                row % 97 == 0 ? "" : std::to_string(std::round(-std::log(1.0 - u) * 1000.0) / 100.0 + c);
            gridell::MySSSetData(first + c, row, text);
        }
        // Row 1 gets L2, row 11 gets L12 and row 12 gets L1. The groups are nearly equal, with
        // 2731 rows in L2 to L8 and 2730 in the others. Rows where y is blank still have a code.
        gridell::MySSSetData(first + 4, row, "L" + std::to_string(row % 12 + 1));
    }
    gridell::UntieFile();
}

// Opens a record for the given procedure code and closes it again at the end of the scope. The
// library may call a benchmark function several times while it settles the number of iterations,
// so each call has to leave slot 0 free for the next. The columns must already be on the sheet, as
// they are looked up by name.
struct Analysis {
    explicit Analysis(int code)
    {
        casebook.launchRows = gridell::GetNrows();
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        record->procCode = code;
        record->tabularItemCount = records::oneway::kTextItems;
        record->graphicalItemCount = records::oneway::kGraphItems;
        // Assigned as strings: a plain literal here trips a false -Wrestrict warning of g++ 12.
        if (code == orvan::kOneWayCode) {
            // The response goes first and the level codes second.
            record->columnTable[0].expression = std::string("y");
            record->columnTable[1].expression = std::string("g");
            record->columnCount = 2;
        } else {
            const char* names[] = {"y", "a", "b", "c"};
            for (int c = 0; c < 4; ++c)
                record->columnTable[static_cast<std::size_t>(c)].expression = std::string(names[c]);
            // Must equal the number of expressions set above.
            record->columnCount = 4;
        }
        // Runs once the code, the counts and the column names are in the record, so these are what
        // it finds there.
        orvan::takeLaunchValues(*record);
        orvan::SetOneWayDefaults(*record);
    }
    ~Analysis()
    {
        // allPanes and BM_MultiSamplePane leave these pointers set, so they are cleared here
        // before the record goes away.
        auto& framework = orvan::framework();
        framework.currentRecord = nullptr;
        framework.currentGraphRecord = nullptr;
        orvan::closeAnalysisRecord(0);
    }
    // The destructor's body runs before members are destroyed, so the casebook still exists while
    // the record is being closed.
    records::COrvanDoc casebook;
};

void BM_OneWayBeginAndSevenPanes(benchmark::State& state)
{
    Analysis analysis(orvan::kOneWayCode);
    Pane pane;
    for (auto _ : state) {
        // Inside the timed loop, so reading and grouping the columns is part of each measurement.
        orvan::BeginWithNewInput(0, 1);
        for (int item = 1; item <= records::oneway::kTextItems; ++item)
            orvan::OneWayItem(&pane, 0, item);
        benchmark::DoNotOptimize(pane.length);
    }
    state.counters["error"] = orvan::analysisRecord(0)->errorMessageId;
}
BENCHMARK(BM_OneWayBeginAndSevenPanes)->Unit(benchmark::kMillisecond);

void BM_MultiSampleBeginAndSevenPanes(benchmark::State& state)
{
    Analysis analysis(orvan::kMultiSampleCode);
    Pane pane;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        for (int item = 1; item <= records::oneway::kTextItems; ++item)
            orvan::MultiSampleItem(&pane, 0, item);
        benchmark::DoNotOptimize(pane.length);
    }
    state.counters["error"] = orvan::analysisRecord(0)->errorMessageId;
}
BENCHMARK(BM_MultiSampleBeginAndSevenPanes)->Unit(benchmark::kMillisecond);

// Every pane, the graphs each on its own pane graph record as the pane dispatcher makes it current.
void allPanes(int (*item)(records::PaneView*, int, int), Pane& pane)
{
    // Needs an open record in slot 0, and a begin already run on it.
    orvan::AnalysisRecord* record = orvan::analysisRecord(0);
    auto& framework = orvan::framework();
    framework.currentRecord = record;
    for (int i = 1; i <= records::oneway::kTextItems + records::oneway::kGraphItems; ++i) {
        // Items below the first graph item leave the current graph record as it is. From there on
        // the item number less kFirstGraphItem is the index.
        if (i >= records::kFirstGraphItem)
            framework.currentGraphRecord =
                record->paneGraphRecords[static_cast<std::size_t>(i - records::kFirstGraphItem)].get();
        item(&pane, 0, i);
    }
}

void BM_OneWayBeginAndThirteenPanes(benchmark::State& state)
{
    Analysis analysis(orvan::kOneWayCode);
    Pane pane;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        allPanes(orvan::OneWayItem, pane);
    }
    state.counters["error"] = orvan::analysisRecord(0)->errorMessageId;
}
BENCHMARK(BM_OneWayBeginAndThirteenPanes)->Unit(benchmark::kMillisecond);

void BM_MultiSampleBeginAndThirteenPanes(benchmark::State& state)
{
    Analysis analysis(orvan::kMultiSampleCode);
    Pane pane;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        allPanes(orvan::MultiSampleItem, pane);
    }
    state.counters["error"] = orvan::analysisRecord(0)->errorMessageId;
}
BENCHMARK(BM_MultiSampleBeginAndThirteenPanes)->Unit(benchmark::kMillisecond);

// Multiple-Sample Comparison's begin alone, and each of its panes built on one begin.
void BM_MultiSampleBegin(benchmark::State& state)
{
    Analysis analysis(orvan::kMultiSampleCode);
    for (auto _ : state)
        orvan::BeginWithNewInput(0, 1);
    state.counters["error"] = orvan::analysisRecord(0)->errorMessageId;
}
BENCHMARK(BM_MultiSampleBegin)->Unit(benchmark::kMillisecond);

void BM_MultiSamplePane(benchmark::State& state)
{
    Analysis analysis(orvan::kMultiSampleCode);
    Pane pane;
    // Run once before the loop, so the time measured is the pane's alone.
    orvan::BeginWithNewInput(0, 1);
    orvan::AnalysisRecord* record = orvan::analysisRecord(0);
    // The pane number comes from the DenseRange in the registration below.
    const int item = static_cast<int>(state.range(0));
    auto& framework = orvan::framework();
    framework.currentRecord = record;
    if (item >= records::kFirstGraphItem)
        framework.currentGraphRecord =
            record->paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
    for (auto _ : state)
        orvan::MultiSampleItem(&pane, 0, item);
    state.counters["error"] = record->errorMessageId;
}
// Registers one benchmark per pane number, text panes first and then graphs, each run with its own
// record and begin.
BENCHMARK(BM_MultiSamplePane)
    ->DenseRange(1, records::oneway::kTextItems + records::oneway::kGraphItems)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] { fillColumns(); });
}
