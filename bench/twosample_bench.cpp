// Two-Sample Comparison on two columns of 32767 rows: the begin (reading both columns from the
// data sheet and computing the samples' moments) followed by all eleven panes, the five graphs
// each on its own pane graph record.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <string>

#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "bench/sheet_bench_main.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "kit/analysis_input.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"

namespace {

namespace layout = records::twosample;

constexpr int kRows = 32767;

class Pane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { length = text.size(); }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override {}
    std::size_t length = 0;
};

// Skewed values with repeats and a few missing ones, the second sample shifted; the same on
// every run.
void fillColumns()
{
    gridell::AddColumn("a", 'N', 13, 0);
    gridell::AddColumn("b", 'N', 13, 0);
    const int first = gridell::GetNcols() - 1;
    gridell::TieFile(0);
    for (int c = first; c <= first + 1; ++c)
        gridell::SetLength(c, kRows, 0);
    unsigned state = 12345;
    for (int row = 1; row <= kRows; ++row)
        for (int c = 0; c < 2; ++c) {
            state = state * 1103515245u + 12345u;
            const double u = ((state >> 8) & 0xFFFF) / 65536.0;
            const std::string text =
                row % 97 == 0 ? "" : std::to_string(std::round(-std::log(1.0 - u) * 1000.0) / 100.0 + c);
            gridell::MySSSetData(first + c, row, text);
        }
    gridell::UntieFile();
}

struct Analysis {
    Analysis()
    {
        casebook.launchRows = gridell::GetNrows();
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        record->procCode = layout::kProcCode;
        record->tabularItemCount = layout::kTextItems;
        record->graphicalItemCount = layout::kGraphItems;
        orvan::takeLaunchValues(*record);
        // Assigned as strings: a plain literal here trips a false -Wrestrict warning of g++ 12.
        orvan::NewAnalysisInput(*record, orvan::twoSampleAnalysis(), std::vector<std::string>{"a", "b"});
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

void BM_TwoSampleBeginAndElevenPanes(benchmark::State& state)
{
    Analysis analysis;
    Pane pane;
    auto& framework = orvan::framework();
    for (auto _ : state) {
        orvan::BeginWithNewInput(0, 1);
        orvan::AnalysisRecord* record = orvan::analysisRecord(0);
        framework.currentRecord = record;
        for (int item = 1; item <= records::kFirstGraphItem + layout::kGraphItems - 1; ++item) {
            if (item >= records::kFirstGraphItem)
                framework.currentGraphRecord =
                    record->paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
            orvan::BuildAnalysisItem(&pane, 0, item);
        }
        benchmark::DoNotOptimize(pane.length);
    }
    state.counters["error"] = orvan::analysisRecord(0)->errorMessageId;
}
BENCHMARK(BM_TwoSampleBeginAndElevenPanes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] { fillColumns(); });
}
