// Principal Components and Factor Analysis on 64 variables of 32767 rows: the extraction with
// every score, the texts of its summary, weights and data table, and classical factoring of
// ten factors with the varimax rotation.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/multivariate/factor_analysis.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "records/factor_layout.h"
#include "records/analysis_record.h"
#include "records/pcomp_layout.h"

namespace {

constexpr int kRows = 32767;
constexpr int kVariables = 64;

// The empty override lets the analyses run on a record that has no panes to tell.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Correlated columns: each a mix of a few shared waves and its own.
void fill(Record& record)
{
    // Both counts must agree with what the loop below files: 64 entries of 32767 values each.
    record.rowsAtSetup = kRows;
    record.variableCount = kVariables;
    namespace pc = records::pcomp;
    record.optionBlock1[pc::kOptStandardize] = 1;
    record.optionBlock1[pc::kOptGivenNumber] = 1;
    // The two principal components benchmarks run with this -1; BM_FactorAnalysis overwrites it
    // with 10.
    record.optionBlock1[pc::kOptNumberToExtract] = -1;
    record.setOptionValue(pc::kValueMinimumEigenvalue, 1.0);
    for (int j = 0; j < kVariables; ++j) {
        std::vector<double> column;
        // The first wave has five frequencies, picked by j % 5, so columns 0, 5, 10 and so on
        // share one exactly. The second has one frequency for all columns and a phase of j. The
        // third has a frequency of its own per column, 1.1 for j = 0 and 1.171 for j = 1, so no
        // column is a mix of shared waves alone.
        for (int row = 0; row < kRows; ++row)
            column.push_back(std::sin(row * 0.013 * (j % 5 + 1)) + 0.5 * std::cos(row * 0.7 + j) +
                             0.2 * std::sin(row * (1.1 + j * 0.071)));
        record.variableTable[static_cast<std::size_t>(j)].expression = "x" + std::to_string(j + 1);
        record.variableTable[static_cast<std::size_t>(j)].data = std::move(column);
    }
}

void BM_PcompExtraction(benchmark::State& state)
{
    Record record;
    fill(record);
    for (auto _ : state) {
        // The input is filled once, outside the timing, and each pass computes again into the same
        // record.
        polmare::ComputePrincipalComponents(record);
        benchmark::DoNotOptimize(record.errorMessageId);
    }
}
BENCHMARK(BM_PcompExtraction)->Unit(benchmark::kMillisecond);

void BM_PcompPaneTexts(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("NORBEX");
    Record record;
    fill(record);
    // One extraction before the loop leaves its results in the record, so only the building of the
    // texts is timed.
    polmare::ComputePrincipalComponents(record);
    for (auto _ : state) {
        std::string text = polmare::ExtractionSummaryText(record, 0) + polmare::ComponentWeightsText(record, 80) +
                           polmare::ComponentDataTableText(record, 80);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_PcompPaneTexts)->Unit(benchmark::kMillisecond);

void BM_FactorAnalysis(benchmark::State& state)
{
    Record record;
    fill(record);
    namespace fa = records::factor;
    // This has to follow fill, which would put -1 back. Factoring is given its count in the same
    // option word as the extraction.
    record.optionBlock1[records::pcomp::kOptNumberToExtract] = 10;
    record.optionBlock1[fa::kOptMethod] = 1;
    record.optionBlock1[fa::kOptRotation] = 1;
    record.optionBlock1[fa::kOptMaxIterations] = 100;
    record.setOptionValue(fa::kValueTolerance, 0.00001);
    for (auto _ : state) {
        polmare::ComputeFactorAnalysis(record);
        benchmark::DoNotOptimize(record.errorMessageId);
    }
}
BENCHMARK(BM_FactorAnalysis)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
