// Multiple-Variable Analysis on five columns of 32767 rows: the begin (reading the columns and
// preparing the complete rows) followed by all eleven panes, the graph panes each on its own
// pane graph record.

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
#include "analysis/multivariable/multivariable_analysis.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"

namespace {

namespace layout = records::multivariable;
// Fills five related columns, opens an analysis record that names them, then times a begin
// followed by items 1 to kItemKeyGlyph built against that record. The panes are built into a stub
// view that keeps nothing but the length of its last text. Begin and builders are told only the
// number 0 and take the rest from shared framework state, so the record has to be open before the
// first begin and stay open until the last pane is built.
constexpr int kRows = 32767;
constexpr int kColumns = 5;

class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

// Skewed, related values with repeats and a few missing ones; the same on every run.
void fillColumns()
{
    // Taken before the columns are added, so the new ones are first to first + 4 whatever the
    // sheet already holds.
    const int first = gridell::GetNcols() + 1;
    for (int c = 0; c < kColumns; ++c)
        gridell::AddColumn("v" + std::to_string(c + 1), 'N', 13, 0);
    gridell::TieFile(0);
    for (int c = first; c < first + kColumns; ++c)
        gridell::SetLength(c, kRows, 0);
    unsigned state = 12345;
    for (int row = 1; row <= kRows; ++row) {
        double shared = 0.0;
        for (int c = 0; c < kColumns; ++c) {
            state = state * 1103515245u + 12345u;
            // Bits 8 to 23 give 65536 steps from 0 to 65535/65536, so 1 - u stays above zero and
            // the logarithm below is finite.
            const double u = ((state >> 8) & 0xFFFF) / 65536.0;
            // Keeps the row's first draw, which is added c times to column c below and so relates
            // the columns to each other.
            shared = c == 0 ? u : shared;
            // With u = 0.5 in column 0, 693.147 rounds to 693 and gives 6.93. The rounding is what
            // makes values repeat.
            const double value = std::round((-std::log(1.0 - u) + shared * c) * 1000.0) / 100.0;
            // The blank moves up one row per column (row 101 in the first, row 97 in the fifth),
            // so no row lacks more than one value.
            gridell::MySSSetData(first + c, row, (row + c) % 101 == 0 ? "" : std::to_string(value));
        }
    }
    gridell::UntieFile();
}

struct Analysis {
    Analysis()
    {
        casebook.launchRows = gridell::GetNrows();
        record = orvan::openAnalysisRecord(casebook);
        record->procCode = layout::kProcCode;
        record->tabularItemCount = layout::kTextItems;
        record->graphicalItemCount = layout::kGraphItems;
        for (int c = 0; c < kColumns; ++c)
            record->columnTable[static_cast<std::size_t>(c)].expression = "v" + std::to_string(c + 1);
        record->columnCount = kColumns;
        orvan::takeLaunchValues(*record);
        orvan::SetMultiVarDefaults(*record);
    }
    ~Analysis()
    {
        // The framework's pointers are cleared before the record they point to is closed.
        auto& framework = orvan::framework();
        framework.currentRecord = nullptr;
        framework.currentGraphRecord = nullptr;
        orvan::closeAnalysisRecord(0);
    }
    records::COrvanDoc casebook;
    orvan::AnalysisRecord* record = nullptr;
};

void BM_MultiVarBeginAndElevenPanes(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    auto& framework = orvan::framework();
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        for (int item = 1; item <= layout::kItemKeyGlyph; ++item) {
            // The first graph item uses pane graph record 0, the next one record 1, and so on.
            if (item >= records::kFirstGraphItem) {
                framework.currentRecord = analysis.record;
                framework.currentGraphRecord =
                    analysis.record->paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
            }
            orvan::BuildAnalysisItem(&pane, 0, item);
        }
        benchmark::DoNotOptimize(pane.length);
    }
    // Read after the loop, so it shows the message number left by the last iteration.
    state.counters["error"] = analysis.record->errorMessageId;
}
BENCHMARK(BM_MultiVarBeginAndElevenPanes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] { fillColumns(); });
}
