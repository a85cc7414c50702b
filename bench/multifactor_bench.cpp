// Multifactor ANOVA on 32767 rows with three factors (4, 3 and 5 levels), all interactions up
// to order 3 and a covariate: the begin (reading the columns, coding the levels and the fit)
// followed by the four text panes (summary, ANOVA table, table of means, range tests), and the
// same with the six graphs.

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
#include "analysis/multifactor/multifactor_analysis.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"

namespace {

// Fills the data sheet with five generated columns, then times an analysis whose record names
// those columns as its variables. An Analysis object opens the record, fills in its variables and
// options before the timing starts, and closes it when the benchmark function returns. In the
// timed loop BeginWithNewInput starts the analysis over, and BuildAnalysisItem then builds panes
// by item number into a Pane. Both benchmarks address the record as slot 0, so one Analysis must
// be gone before the next is made, and the columns must be on the sheet before either.
constexpr int kRows = 32767;

class Pane : public records::PaneView {
public:
    // Keeps just the size of the text, which gives the benchmarks a result to hand to
    // DoNotOptimize without the cost of storing the text.
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

// A response, a covariate and three factors; the same on every run.
void fillColumns()
{
    const char* names[] = {"y", "x", "a", "b", "c"};
    for (const char* name : names)
        gridell::AddColumn(name, 'N', 13, 0);
    // The five new columns are the last on the sheet, so y is four before the last: with 8 columns
    // in all, first is 4 and c is column 8.
    const int first = gridell::GetNcols() - 4; // columns count from 1
    gridell::TieFile(0);
    for (int c = first; c < first + 5; ++c)
        gridell::SetLength(c, kRows, 0);
    unsigned state = 12345;
    for (int row = 1; row <= kRows; ++row) {
        // The unsigned product wraps around by the rules of the language, so the sequence is fixed
        // by the seed. The shift drops the lowest eight bits, which repeat after at most 256
        // draws.
        state = state * 1103515245u + 12345u;
        const double u = ((state >> 8) & 0xFFFF) / 65536.0;
        // The three divisors run through all 60 combinations of levels every 60 rows, so no cell
        // of the design is empty. Row 17 gives a = 1, b = 4 % 3 = 1 and c = 1.
        const int a = row % 4, b = (row / 4) % 3, c = (row / 12) % 5;
        const double x = std::round(u * 1000.0) / 10.0;
        gridell::MySSSetData(first, row, std::to_string(10.0 + a + 0.5 * b * c + 0.02 * x + u));
        gridell::MySSSetData(first + 1, row, std::to_string(x));
        gridell::MySSSetData(first + 2, row, std::to_string(a));
        gridell::MySSSetData(first + 3, row, std::to_string(b));
        gridell::MySSSetData(first + 4, row, std::to_string(c));
    }
    gridell::UntieFile();
}

struct Analysis {
    Analysis()
    {
        // The row count is read from the sheet here, so the columns must be filled before an
        // Analysis is made.
        casebook.launchRows = gridell::GetNrows();
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        record->procCode = records::multifactor::kProcCode;
        record->tabularItemCount = records::multifactor::kTextItems;
        record->graphicalItemCount = records::multifactor::kGraphItems;
        record->variableTable[0].expression = std::string("y");
        const char* columns[] = {"a", "b", "c", "x"};
        for (int c = 0; c < 4; ++c)
            record->columnTable[static_cast<std::size_t>(c)].expression = std::string(columns[c]);
        record->columnCount = 4;
        record->variableCount = 1;
        orvan::takeLaunchValues(*record);
        orvan::SetMultifactorDefaults(*record);
        // Set after the defaults, which could otherwise replace them. Three factors and one
        // covariate add up to columnCount, and x stands last in the column list.
        record->optionBlock1[records::multifactor::kWordFactors] = 3;
        record->optionBlock1[records::multifactor::kWordCovariates] = 1;
        record->optionBlock1[records::multifactor::kWordMaxOrder] = 3;
        // Intervals on the interaction plot too.
        record->optionBlock1[records::multifactor::kWordInteractionInterval] = 3;
    }
    ~Analysis()
    {
        // The framework's state outlives this object, and the second benchmark leaves both
        // pointers aimed at the record and one of its graph records, so they are cleared before
        // the record is closed. The casebook, a member, is destroyed after this body.
        auto& framework = orvan::framework();
        framework.currentRecord = nullptr;
        framework.currentGraphRecord = nullptr;
        orvan::closeAnalysisRecord(0);
    }
    records::COrvanDoc casebook;
};

void BM_MultifactorBeginAndTables(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        for (int item = 1; item <= records::multifactor::kTextItems; ++item)
            orvan::BuildAnalysisItem(&pane, 0, item);
        benchmark::DoNotOptimize(pane.length);
    }
    // Read once after the loop, so it shows the state the last iteration left; a value other than
    // 0 means the time is that of a failed analysis.
    state.counters["error"] = orvan::analysisRecord(0)->errorMessageId;
}
BENCHMARK(BM_MultifactorBeginAndTables)->Unit(benchmark::kMillisecond);

// Every pane, the graphs each on its own pane graph record as the pane dispatcher makes it current.
void BM_MultifactorBeginAndAllPanes(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    orvan::AnalysisRecord* record = orvan::analysisRecord(0);
    auto& framework = orvan::framework();
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        framework.currentRecord = record;
        for (int item = 1; item <= 13; ++item) {
            if (item > records::multifactor::kTextItems && item < records::kFirstGraphItem)
                continue;
            // Graph items index the pane graph records from 0, so kFirstGraphItem takes the first
            // of them. The pointer must be set before the item is built.
            if (item >= records::kFirstGraphItem)
                framework.currentGraphRecord =
                    record->paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
            orvan::BuildAnalysisItem(&pane, 0, item);
        }
        benchmark::DoNotOptimize(pane.length);
    }
    state.counters["error"] = record->errorMessageId;
}
BENCHMARK(BM_MultifactorBeginAndAllPanes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] { fillColumns(); });
}
