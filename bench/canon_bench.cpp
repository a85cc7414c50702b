// Canonical Correlations of 32 and 32 variables on 32767 rows: the computation, the texts of
// its summary and data table, and the values Save Results writes (every canonical variable of
// every row, as the plot computes one pair of them).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/multivariate/canon_analysis.h"
#include "records/analysis_record.h"
#include "records/canon_layout.h"

namespace {

constexpr int kRows = 32767;
constexpr int kSetSize = 32;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Correlated columns: each a mix of a few shared waves and its own.
void fill(Record& record)
{
    namespace cn = records::canon;
    record.rowsAtSetup = kRows;
    record.variableCount = 2 * kSetSize;
    record.optionBlock1[cn::kOptFirstCount] = kSetSize;
    record.optionBlock1[cn::kOptSecondCount] = kSetSize;
    for (int j = 0; j < 2 * kSetSize; ++j) {
        std::vector<double> column;
        for (int row = 0; row < kRows; ++row)
            column.push_back(std::sin(row * 0.013 * (j % 5 + 1)) + 0.5 * std::cos(row * 0.7 + j) +
                             0.2 * std::sin(row * (1.1 + j * 0.071)));
        record.variableTable[static_cast<std::size_t>(j)].expression = "x" + std::to_string(j + 1);
        record.variableTable[static_cast<std::size_t>(j)].data = std::move(column);
    }
}

void BM_CanonComputation(benchmark::State& state)
{
    Record record;
    fill(record);
    for (auto _ : state) {
        polmare::ComputeCanon(record);
        benchmark::DoNotOptimize(record.errorMessageId);
    }
}
BENCHMARK(BM_CanonComputation)->Unit(benchmark::kMillisecond);

void BM_CanonPanesAndSavedValues(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("NORBEX");
    Record record;
    fill(record);
    polmare::ComputeCanon(record);
    for (auto _ : state) {
        std::string text = polmare::CanonSummaryText(record) + polmare::CanonDataTableText(record, 80);
        benchmark::DoNotOptimize(text.data());
        auto saved = polmare::CanonSavedValues(record);
        benchmark::DoNotOptimize(saved.data());
    }
}
BENCHMARK(BM_CanonPanesAndSavedValues)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
