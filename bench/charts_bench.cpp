// Contingency Tables on a tabulated table of 32767 rows and 64 count columns: its begin (the
// table read from the columns) and its four text panes; the Barchart and the Piechart of 20
// values: begin, summary and chart.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/builtin/entry_protocol.h"
#include "analysis/charts/charts_analysis.h"
#include "analysis/contingency/contingency_tables.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "bench/sheet_bench_main.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "kit/analysis_input.h"
#include "records/casebook_record.h"
#include "records/chart_layout.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"

namespace {

// Times analyses that read their input from sheet columns: a contingency table over 64 columns,
// and a bar or pie chart of a few rows. The columns are filled once through the callback given to
// runOnSheet. Analysis opens a record in slot 0, gives it an input that names the columns, and
// closes it on destruction. In the loops BeginWithNewInput comes first, and buildItem then makes
// the record current and calls the entry function for each pane. Pane has no window and keeps just
// the length of the text it receives.
constexpr int kRows = 32767;
constexpr int kColumns = 64;
constexpr int kChartRows = 20;

class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

// Counts from 1 to 50 drawn by a fixed generator, so that no margin is zero and runs repeat;
// a short column of values for the charts.
void fillColumns()
{
    // The unsigned state wraps modulo 2^32, which makes the sequence repeatable. The shift by 8
    // drops the low bits, which have short periods in such a generator. The first step gives
    // 3554416254, shifted 13884438, so the first count is 38 + 1 = 39.
    unsigned state = 12345;
    for (int j = 0; j < kColumns; ++j) {
        gridell::AddColumn("c" + std::to_string(j + 1), 'N', 13, 0);
        // The added column is the last one, so the column count read right after adding is its
        // number.
        const int column = gridell::GetNcols();
        // The length and the cells are written between TieFile and UntieFile; an early exit from
        // the loop would have to keep the pair balanced.
        gridell::TieFile(0);
        gridell::SetLength(column, kRows, 0);
        for (int row = 1; row <= kRows; ++row) {
            state = state * 1103515245u + 12345u;
            gridell::MySSSetData(column, row, std::to_string((state >> 8) % 50 + 1));
        }
        gridell::UntieFile();
    }
}

// Joins the names with a line break after each, as in c1, c2 and so on to c64, because the
// contingency input takes the whole list as one string. The charts pass one string per column
// instead.
std::string columnList()
{
    std::string list;
    for (int j = 0; j < kColumns; ++j)
        list += "c" + std::to_string(j + 1) + "\r\n";
    return list;
}

// Keeps the casebook alive for as long as the record opened from it: members are destroyed after
// the destructor body, so the record is closed while the casebook still exists. Slot 0 is fixed,
// so two of these objects must not live at once.
struct Analysis {
    explicit Analysis(int code)
    {
        casebook.launchRows = gridell::GetNrows();
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        record->procCode = code;
        // Runs before the chart branch sets rowsAtSetup to 20, so a row count taken here cannot
        // replace that one.
        orvan::takeLaunchValues(*record);
        if (code == records::crosstab::kContingencyCode) {
            record->tabularItemCount = records::crosstab::kTextItems;
            record->graphicalItemCount = records::crosstab::kGraphItems;
            orvan::NewAnalysisInput(*record, orvan::contTableAnalysis(), std::vector<std::string>{columnList()});
        } else {
            record->tabularItemCount = records::charts::kTextItems;
            record->graphicalItemCount = records::charts::kGraphItems;
            // The first 20 rows of one column (a selection would do the same).
            record->rowsAtSetup = kChartRows;
            if (code == records::charts::kBarchartCode)
                orvan::NewAnalysisInput(*record, orvan::barchartAnalysis(), std::vector<std::string>{"c1", "c2", "c3"});
            else
                orvan::NewAnalysisInput(*record, orvan::piechartAnalysis(), std::vector<std::string>{"c1", "c2"});
        }
    }
    ~Analysis() { orvan::closeAnalysisRecord(0); }
    // The chart pane's graph record, as the pane's window would make it.
    static void addChartPane()
    {
        // Place 0 belongs to item 8, the first graph item; buildItem finds it by subtracting 8.
        orvan::AnalysisRecord& record = *orvan::analysisRecord(0);
        record.paneGraphRecords[0] = std::make_unique<records::PaneGraphRecord>();
    }
    records::COrvanDoc casebook;
};

// Items from 8 upward are graphs and get the graph record at item - 8, while text items get a null
// one. The current pointers are cleared afterwards so that they do not outlast the call.
void buildItem(Pane& pane, int item, int (*entry)(records::PaneView*, int, int))
{
    orvan::AnalysisRecord& record = *orvan::analysisRecord(0);
    auto& framework = orvan::framework();
    framework.currentRecord = &record;
    framework.currentGraphRecord =
        item >= 8 ? record.paneGraphRecords[static_cast<std::size_t>(item - 8)].get() : nullptr;
    entry(&pane, 0, item);
    framework.currentRecord = nullptr;
    framework.currentGraphRecord = nullptr;
}

void BM_ContingencyBeginAndTextPanes(benchmark::State& state)
{
    Analysis analysis(records::crosstab::kContingencyCode);
    Pane pane;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        for (const int item : {1, 2, 3, 4})
            buildItem(pane, item, orvan::CrosstabItem);
        benchmark::DoNotOptimize(pane.length);
    }
}
BENCHMARK(BM_ContingencyBeginAndTextPanes)->Unit(benchmark::kMillisecond);

// Repeats the begin of the benchmark above without its panes, so the difference between the two
// times is the cost of the four texts.
void BM_ContingencyBegin(benchmark::State& state)
{
    Analysis analysis(records::crosstab::kContingencyCode);
    for (auto _ : state)
        benchmark::DoNotOptimize(orvan::BeginWithNewInput(0, 1));
}
BENCHMARK(BM_ContingencyBegin)->Unit(benchmark::kMillisecond);

void BM_Chart(benchmark::State& state)
{
    // The argument 0 selects the bar chart and 1 the pie chart.
    const bool bars = state.range(0) == 0;
    Analysis analysis(bars ? records::charts::kBarchartCode : records::charts::kPiechartCode);
    Analysis::addChartPane();
    Pane pane;
    for (auto _ : state) {
        if (bars)
            orvan::BeginWithNewInput(0, 1);
        else
            orvan::BeginWithNewInput(0, 1);
        for (const int item : {1, 8})
            buildItem(pane, item, bars ? orvan::BarchartItem : orvan::PiechartItem);
        benchmark::DoNotOptimize(pane.length);
    }
    // Reports 1 if the chart pane ended up with a graph number, which shows that the timed runs
    // really produced a graph.
    state.counters["graph"] = orvan::analysisRecord(0)->graphNumbers[0] != 0 ? 1 : 0;
}
BENCHMARK(BM_Chart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] { fillColumns(); });
}
