// Cluster Analysis of 2000 observations of 10 variables by each of the seven methods into five
// clusters: the clustering, then the texts of its four text panes and the values Save Results
// writes. And Ward's method on 4096 to 16384 observations (the most a distance triangle may
// hold): the clustering alone, then the panes a user sees first (the summary, the schedule and
// the dendrogram's lines) from it; the counter peak_MB is the process' largest resident size.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/multivariate/cluster_graphs.h"
#include "modules/multivariate/cluster_record.h"
#include "records/analysis_record.h"
#include "records/cluster_layout.h"

namespace {

constexpr int kRows = 2000;
constexpr int kVariables = 10;
constexpr int kWardMethod = 5;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

void fill(Record& record, int method, int rows = kRows)
{
    namespace cl = records::cluster;
    record.rowsAtSetup = rows;
    record.variableCount = kVariables;
    record.optionBlock1[cl::kOptClusters] = 5;
    record.optionBlock1[cl::kOptStandardize] = 1;
    record.optionBlock1[cl::kOptMethod] = method;
    record.optionBlock1[cl::kOptIcicleWidth] = 60;
    for (int s = 0; s < cl::kSeedCount; ++s)
        record.optionBlock1[static_cast<std::size_t>(cl::kOptFirstSeed + s)] = 1 + s * 97;
    for (int j = 0; j < kVariables; ++j) {
        std::vector<double> column;
        for (int row = 0; row < rows; ++row)
            column.push_back(std::sin(row * 0.013 * (j % 5 + 1)) + 0.5 * std::cos(row * 0.7 + j) +
                             0.2 * std::sin(row * (1.1 + j * 0.071)));
        record.variableTable[static_cast<std::size_t>(j)].expression = "x" + std::to_string(j + 1);
        record.variableTable[static_cast<std::size_t>(j)].data = std::move(column);
    }
}

void BM_ClusterMethod(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("NORBEX");
    Record record;
    fill(record, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        polmare::ComputeCluster(record);
        std::string text = polmare::ClusterSummaryText(record, 80) + polmare::ClusterMembershipText(record) +
                           polmare::ClusterIcicleText(record) + polmare::ClusterScheduleText(record);
        benchmark::DoNotOptimize(text.data());
        auto saved = polmare::ClusterSavedValues(record);
        benchmark::DoNotOptimize(saved.data());
    }
}
BENCHMARK(BM_ClusterMethod)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WardClustering(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("NORBEX");
    Record record;
    fill(record, kWardMethod, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        polmare::ComputeCluster(record);
        benchmark::DoNotOptimize(record.errorMessageId);
    }
    if (record.errorMessageId != 0)
        state.SkipWithError("the clustering failed");
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_WardClustering)->Arg(4096)->Arg(8192)->Arg(16384)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WardFirstPanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("NORBEX");
    Record record;
    fill(record, kWardMethod, static_cast<int>(state.range(0)));
    polmare::ComputeCluster(record);
    for (auto _ : state) {
        std::string text = polmare::ClusterSummaryText(record, 80) + polmare::ClusterScheduleText(record);
        const polmare::Dendrogram d = polmare::DendrogramOf(polmare::ClusterOf(record), 5);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(d.brackets.data());
    }
}
BENCHMARK(BM_WardFirstPanes)->Arg(4096)->Arg(8192)->Arg(16384)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
