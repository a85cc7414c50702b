// Regression Model Selection on 32767 rows and 20 candidates (2^20 models): the search into the
// record, every text pane (the summary lists every model), the four criterion plots and the
// values Save Results writes.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/sheet_bench_main.h"
#include "graphics/lumira.h"
#include "modules/framework/graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/regression/regsel_compute.h"
#include "modules/regression/regsel_panes.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "records/regsel_layout.h"

namespace {

namespace rs = records::regsel;
constexpr int kRows = 32767;
constexpr int kCandidates = 20;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Correlated candidates: a shared trend and a column of its own each, and y on a third of them.
void fill(Record& record)
{
    record.procCode = rs::kRegselProcCode;
    record.rowsAtSetup = kRows;
    record.columnCount = kCandidates;
    std::vector<double> y(kRows, 0.0);
    for (int j = 0; j < kCandidates; ++j) {
        std::vector<double> x(kRows);
        for (int i = 0; i < kRows; ++i) {
            x[static_cast<std::size_t>(i)] = i * 0.001 + std::sin(i * (0.37 + 0.11 * j) + j);
            y[static_cast<std::size_t>(i)] += (j % 3 - 1) * x[static_cast<std::size_t>(i)];
        }
        record.columnTable[static_cast<std::size_t>(j)].expression = "x" + std::to_string(j + 1);
        record.columnTable[static_cast<std::size_t>(j)].data = std::move(x);
    }
    for (int i = 0; i < kRows; ++i)
        y[static_cast<std::size_t>(i)] += 0.5 * std::cos(i * 2.3);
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
    modframework::moduleContext().useResourceModule("PELNOR");
    records::COrvanDoc casebook;
    modframework::moduleContext().setCasebook(&casebook);
    Record record;
    modframework::fileRecord(0, &record, nullptr);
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
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_RegselPanesAndSaveResults)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] {});
}
