// Regression Model Selection on 32767 rows and 20 candidates (2^20 models): the search into the
// record, every text pane (the summary lists every model), the four criterion plots and the
// values Save Results writes.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/regression_bench_slot.h"
#include "bench/sheet_bench_main.h"
#include "modules/framework/graph_pane.h"
#include "modules/regression/regsel_compute.h"
#include "modules/regression/regsel_panes.h"
#include "records/pane_graph_record.h"
#include "records/regsel_layout.h"

namespace {

namespace rs = records::regsel;
constexpr int kRows = 32767;
constexpr int kCandidates = 20;

using Record = orvan::bench::BenchRecord;

// Correlated candidates: a shared trend and a column of its own each, and y on a third of them.
void fill(Record& record)
{
    record.procCode = rs::kRegselProcCode;
    record.rowsAtSetup = kRows;
    const std::vector<double> y = orvan::bench::FillCorrelatedColumns(record, kRows, kCandidates);
    record.variableTable[rs::kADependent].expression = "y";
    record.variableTable[rs::kADependent].data = y;
    record.optionBlock1[rs::kOptMinVariables] = 0;
    record.optionBlock1[rs::kOptMaxVariables] = rs::kMaxCandidates;
    record.optionBlock1[rs::kOptConstant] = 1;
    record.optionBlock1[rs::kOptTablePerSize] = 5;
    record.optionBlock1[rs::kOptPlotPerSize] = 5;
}

void BM_RegselPanesAndSaveResults(benchmark::State& state)
{
    Record record;
    const orvan::bench::RegressionBenchSlot filed(record);
    fill(record);
    std::array<records::PaneGraphRecord, 4> plots;
    for (auto _ : state) {
        if (briskel::RegselCompute(0, 1) != 1 || record.errorMessageId != 0) {
            state.SkipWithError("the search failed");
            return;
        }
        std::string text = briskel::RegselSummaryText(record);
        text += briskel::RegselBestModelsText(record, rs::kItemBestAdjusted);
        text += briskel::RegselBestModelsText(record, rs::kItemBestCp);
        for (int item = rs::kItemAdjustedPlot; item <= rs::kItemRSquaredPlot; ++item) {
            modframework::SetCurrentGraphRecord(&plots[static_cast<std::size_t>(item - rs::kItemAdjustedPlot)]);
            briskel::BuildRegselPlot(nullptr, 0, item);
        }
        const briskel::RegselStored stored = briskel::LoadRegselStored(record);
        std::vector<double> saved;
        for (int i = 0; i < static_cast<int>(stored.sse.size()); ++i)
            if (stored.shown(i))
                saved.push_back(stored.model(i).stats.cp);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(saved.data());
    }
}
BENCHMARK(BM_RegselPanesAndSaveResults)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] {});
}
