// The process capability analysis on 32767 values, normal and Weibull: the computation and
// every pane it has, text and graph.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/quality/capability_analysis.h"
#include "modules/quality/capability_graphs.h"
#include "records/analysis_record.h"
#include "records/capability_layout.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"

namespace {

namespace cap = records::capability;

// Times the capability computation together with its text and graph panes, once for each of two
// distributions. Both benchmarks go through run and differ in a single option word. The graphics
// engine is started and a local record and casebook are handed to the module framework before the
// timing; each pass then recomputes before it builds the panes. Record ignores view updates, as
// the benchmark attaches no views. The framework is given pointers to locals, so run has to detach
// them before it returns.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

void run(benchmark::State& state, int distribution)
{
    modframework::moduleContext().useResourceModule("SOVRIN");
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    quental::pearsonTableFolder() = ORVAN_PEARSON_TABLES;
    Record record;
    records::COrvanDoc casebook;
    modframework::moduleContext().setCasebook(&casebook);
    modframework::fileRecord(0, &record, nullptr);
    // The values stay within 11 of 100, so between 89 and 111: inside the limits 80 and 125 set
    // below, and positive, as the Weibull distribution needs.
    std::vector<double> x;
    for (int row = 0; row < 32767; ++row)
        x.push_back(100.0 + 10.0 * std::sin(row * 0.37) + std::cos(row * 1.3));
    record.variableTable[cap::kEntryData].expression = "x";
    record.variableTable[cap::kEntryData].data = x;
    // Each limit is a column of one value; the words kWordHasUpper and kWordHasLower are set along
    // with them.
    record.variableTable[cap::kEntryUpper].data = std::vector<double>{125.0};
    record.variableTable[cap::kEntryNominal].data = std::vector<double>{100.0};
    record.variableTable[cap::kEntryLower].data = std::vector<double>{80.0};
    record.optionBlock1[cap::kWordHasUpper] = 1;
    record.optionBlock1[cap::kWordHasLower] = 1;
    record.optionBlock1[cap::kWordDistribution] = distribution;
    record.optionBlock1[cap::kWordIntervalDepth] = 1;
    for (int k = 0; k < cap::kIndexCount; ++k)
        record.optionBlock1[static_cast<std::size_t>(cap::kWordIndexShown + k)] = 1;
    record.setOptionValue(cap::kValueSigmaMultiple, 6.0);
    record.setOptionValue(cap::kValueIndicesConfidence, 95.0);
    record.setOptionValue(cap::kValueToleranceConfidence, 95.0);
    // For a normal distribution 99.73 percent lies within three sigma of the mean, a spread six
    // sigma wide like the multiple set above.
    record.setOptionValue(cap::kValueToleranceProportion, 99.73);
    record.setOptionValue(cap::kValueFreeConfidence, 95.0);
    record.setOptionValue(cap::kValueFreeProportion, 95.0);
    std::array<records::PaneGraphRecord, 2> panes;
    for (auto _ : state) {
        quental::ComputeCapability(record);
        std::string text = quental::CapabilitySummaryText(record) + quental::CapabilityIndicesText(record) +
                           quental::NormalityTestsText(record) + quental::GoodnessOfFitText(record) +
                           quental::NormalToleranceText(record) + quental::NonNormalIndicesText(record).text +
                           quental::FreeLimitsText(record);
        benchmark::DoNotOptimize(text.data());
        // The builder is passed a null pane and no graph record, so its target has to be made
        // current first. Each plot keeps its own record across the passes.
        modframework::SetCurrentGraphRecord(&panes[0]);
        quental::BuildCapabilityPlot(nullptr, 0, cap::kCapabilityPlotItem);
        modframework::SetCurrentGraphRecord(&panes[1]);
        quental::BuildProbabilityPlot(nullptr, 0, cap::kProbabilityPlotItem);
    }
    // Zero marks a place without a graph, so it is skipped.
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    // The library may call a benchmark function several times, so pointers to this call's panes,
    // casebook and record must not stay behind for the next call.
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}

void BM_NormalCapability(benchmark::State& state)
{
    run(state, cap::kNormal);
}
BENCHMARK(BM_NormalCapability)->Unit(benchmark::kMillisecond);

void BM_WeibullCapability(benchmark::State& state)
{
    run(state, cap::kWeibull);
}
BENCHMARK(BM_WeibullCapability)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
