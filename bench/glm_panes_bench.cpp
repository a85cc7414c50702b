// General Linear Models' report texts (summary, coefficients, least squares means, comparisons)
// of a four-factor model with interactions on 32767 rows.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_state.h"
#include "modules/regression/glm_comparisons.h"
#include "modules/regression/glm_means.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_summary_panes.h"
#include "records/analysis_record.h"

namespace {

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

void fill(Record& record, int rows)
{
    std::vector<double> a, b, c, d, y;
    for (int row = 0; row < rows; ++row) {
        a.push_back(row % 3);
        b.push_back((row / 3) % 4);
        c.push_back(std::sin(row * 0.37) * 10.0);
        d.push_back(std::cos(row * 0.11) * 5.0 + row * 1e-4);
        y.push_back(2.0 + a.back() - 0.5 * b.back() + 0.3 * c.back() + 0.1 * c.back() * d.back() + std::sin(row * 1.7));
    }
    record.rowsAtSetup = rows;
    record.optionBlock1[briskel::kOptDependentCount] = 1;
    record.optionBlock1[briskel::kOptCategoricalCount] = 2;
    record.optionBlock1[briskel::kOptQuantitativeCount] = 2;
    record.optionBlock1[briskel::kOptConstant] = 1;
    record.optionBlock1[briskel::kOptTypeIII] = 1;
    record.optionBlock1[briskel::kOptCorrelations] = 1;
    for (int value : {briskel::kValueMeansLevel, briskel::kValueComparisonLevel, briskel::kValueCoefficientLevel})
        record.setOptionValue(value, 95.0);
    record.variableTable[0].expression = "y";
    record.variableTable[0].data = y;
    const char* names[] = {"a", "b", "c", "d"};
    std::vector<double>* columns[] = {&a, &b, &c, &d};
    for (int k = 0; k < 4; ++k) {
        record.columnTable[static_cast<std::size_t>(k)].expression = names[k];
        record.columnTable[static_cast<std::size_t>(k)].data = *columns[k];
    }
    record.columnTable[briskel::kBModelText].expression = "A\r\nB\r\nC\r\nD\r\nA*B\r\nA*C\r\nB*D\r\nC*D";
}

void BM_GlmReportTexts(benchmark::State& state)
{
    modframework::moduleState().resourceModuleName = "PELNOR";
    Record record;
    modframework::fileRecord(0, &record, nullptr);
    fill(record, 32767);
    briskel::GLMCompute(0, 1);
    for (auto _ : state) {
        std::string text = briskel::GlmSummaryText(record) + briskel::GlmCoefficientsText(record) +
                           briskel::GlmMeansText(record) + briskel::GlmComparisonsText(record);
        benchmark::DoNotOptimize(text.data());
    }
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_GlmReportTexts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
