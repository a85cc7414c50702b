// Regression Model Selection: the search into the record, every text pane (the summary lists the
// models in model order), the four criterion plots and the values Save Results writes (as many
// models as the sheet has rows). On 32767 rows and 20 candidates (2^20 models), and on 1000 rows
// and all 26 candidates the input dialog takes (2^26 models), with the peak memory of a run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "bench/regression_bench_slot.h"
#include "bench/sheet_bench_main.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/regression/regsel_compute.h"
#include "modules/regression/regsel_panes.h"
#include "records/pane_graph_record.h"
#include "records/regsel_layout.h"

namespace {

namespace rs = records::regsel;

using Record = orvan::bench::BenchRecord;

// Correlated candidates: a shared trend and a column of its own each, and y on a third of them.
void fill(Record& record, int rows, int candidates)
{
    record.procCode = rs::kRegselProcCode;
    record.rowsAtSetup = rows;
    const std::vector<double> y = orvan::bench::FillCorrelatedColumns(record, rows, candidates);
    record.variableTable[rs::kADependent].expression = "y";
    record.variableTable[rs::kADependent].data = y;
    record.optionBlock1[rs::kOptMinVariables] = 0;
    record.optionBlock1[rs::kOptMaxVariables] = rs::kMaxCandidates;
    record.optionBlock1[rs::kOptConstant] = 1;
    record.optionBlock1[rs::kOptTablePerSize] = 5;
    record.optionBlock1[rs::kOptPlotPerSize] = 5;
}

// The largest resident size of the process since the last reset, in megabytes (Linux).
double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// One analysis as a user sees it: the search, the three text panes, the four plots and the
// columns Save Results would write.
void RunRegsel(benchmark::State& state, int rows, int candidates)
{
    Record record;
    const orvan::bench::RegressionBenchSlot filed(record);
    fill(record, rows, candidates);
    std::array<records::PaneGraphRecord, 4> plots;
    double peak = 0.0;
    for (auto _ : state) {
        resetPeak();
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
        std::vector<double> saved;
        briskel::EachModelInOrder(record, [&](const briskel::RegselModel& m) {
            saved.push_back(m.stats.cp);
            return saved.size() < static_cast<std::size_t>(rs::kMostSavedModels);
        });
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(saved.data());
        peak = std::max(peak, peakMegabytes());
    }
    state.counters["peak_MB"] = peak;
}

void BM_RegselPanesAndSaveResults(benchmark::State& state)
{
    RunRegsel(state, 32767, 20);
}
BENCHMARK(BM_RegselPanesAndSaveResults)->Unit(benchmark::kMillisecond);

// The goal: under 60 s on one core and under 200 MB.
void BM_RegselTwentySixCandidates(benchmark::State& state)
{
    RunRegsel(state, 1000, rs::kMaxCandidates);
}
BENCHMARK(BM_RegselTwentySixCandidates)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return orvan::bench::runOnSheet(argc, argv, [] {});
}
