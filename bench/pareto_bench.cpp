// The Pareto analysis on 32767 observations in 500 classes: the tabulation and ordering, both
// text panes and both charts.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/quality/pareto_analysis.h"
#include "modules/quality/pareto_graphs.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "records/pareto_layout.h"

namespace {

namespace pa = records::pareto;

// Sets up the graphics engine and a record held in memory, with no data sheet, and files that
// record in slot 0, where the chart builders, which are given only a slot number, can reach it.
// Each timed iteration tabulates the observations, writes both texts and builds both charts, with
// the compute first because the rest draws on its results. The record, casebook and graph records
// are locals that the framework points to, so the pointers are taken back before the function
// returns.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

void BM_ParetoAllPanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("SOVRIN");
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    Record record;
    records::COrvanDoc casebook;
    modframework::moduleContext().setCasebook(&casebook);
    modframework::fileRecord(0, &record, nullptr);
    std::vector<double> x;
    // 7919 and 500 have no common factor, so any 500 rows in sequence visit every remainder once.
    // Every third row adds up to 16 more, which makes the counts uneven. Row 1 gives 419 / 4 =
    // 104.75, and row 3 gives (257 + 3) / 4 = 65.
    for (int row = 0; row < 32767; ++row)
        x.push_back(static_cast<double>((row * 7919) % 500 + (row % 3 == 0 ? row % 17 : 0)) / 4.0);
    record.variableTable[pa::kEntryObservations].expression = "x";
    record.variableTable[pa::kEntryObservations].data = x;
    record.rowsAtSetup = static_cast<int>(x.size());
    record.optionBlock1[pa::kWordSmallest] = 3;
    record.setOptionValue(pa::kValueCountThreshold, 2.0);
    record.setOptionValue(pa::kValuePercentThreshold, 5.0);
    std::array<records::PaneGraphRecord, 2> panes;
    for (auto _ : state) {
        quental::ComputeParetoRecord(record);
        std::string text = quental::ParetoSummaryText(record) + quental::ParetoFrequencyText(record);
        benchmark::DoNotOptimize(text.data());
        // Made current before the build, so each chart has a graph record of its own.
        modframework::SetCurrentGraphRecord(&panes[0]);
        quental::BuildParetoChart(nullptr, 0, pa::kChartItem);
        modframework::SetCurrentGraphRecord(&panes[1]);
        quental::BuildParetoChart(nullptr, 0, pa::kCumulativeChartItem);
    }
    // Entries of 0 hold no graph and are passed over.
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_ParetoAllPanes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
