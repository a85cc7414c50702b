// Cluster Analysis of 2000 observations of 10 variables by each of the seven methods into five
// clusters: the clustering, then the texts of its four text panes and the values Save Results
// writes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/multivariate/cluster_record.h"
#include "records/analysis_record.h"
#include "records/cluster_layout.h"

namespace {

constexpr int kRows = 2000;
constexpr int kVariables = 10;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

void fill(Record& record, int method)
{
    namespace cl = records::cluster;
    record.rowsAtSetup = kRows;
    record.variableCount = kVariables;
    record.optionBlock1[cl::kOptClusters] = 5;
    record.optionBlock1[cl::kOptStandardize] = 1;
    record.optionBlock1[cl::kOptMethod] = method;
    record.optionBlock1[cl::kOptIcicleWidth] = 60;
    for (int s = 0; s < cl::kSeedCount; ++s)
        record.optionBlock1[static_cast<std::size_t>(cl::kOptFirstSeed + s)] = 1 + s * 97;
    for (int j = 0; j < kVariables; ++j) {
        std::vector<double> column;
        for (int row = 0; row < kRows; ++row)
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

} // namespace

BENCHMARK_MAIN();
