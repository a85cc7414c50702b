// The gage studies on 18 operators by 500 parts by 3 trials: the average-and-range method takes
// 25 parts of them (its largest study), the ANOVA method all; every text and graph pane. The
// range method on 500 pairs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/quality/gage_analysis.h"
#include "modules/quality/gage_graphs.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/gage_layout.h"
#include "records/pane_graph_record.h"

namespace {

namespace gg = records::gage;

// Runs the three gage procedures on records built in memory, with a record class whose view update
// does nothing because no views exist here. Each benchmark calls start, fills a Record with data
// and options, and hands run a lambda that is the timed work: compute the record, build the texts,
// then build the graph panes. The builders get neither record nor pane as an argument, so run
// files the record under 0 and graph makes a pane current before each build. These registrations
// are pointers to local objects, which is why run clears them before it returns.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// The library may call a benchmark function several times while it settles the number of
// iterations, so this setup can be repeated within one process.
void start()
{
    modframework::moduleContext().useResourceModule("SOVRIN");
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
}

// Writes one row for each combination of operator, part and trial, with the trial changing
// fastest. The design is balanced: 25 parts give 18 x 25 x 3 = 1350 rows and 500 parts give 27000.
void fillStudy(Record& record, int parts)
{
    std::vector<double> operators, partNumbers, trials, x;
    for (int o = 1; o <= 18; ++o)
        for (int p = 1; p <= parts; ++p)
            for (int t = 1; t <= 3; ++t) {
                operators.push_back(o);
                partNumbers.push_back(p);
                trials.push_back(t);
                // Parts add 0.05 each and operators 0.3 each; the sine, within -1 and 1, stands in
                // for measurement error and repeats exactly from run to run. The first row is 50 +
                // 0.05 + 0.3 + sin(9.1), about 50.67.
                x.push_back(50.0 + 0.05 * p + 0.3 * o + std::sin(o * 7.1 + p * 1.3 + t * 0.7));
            }
    const auto put = [&](int entry, const char* name, const std::vector<double>& v) {
        records::VariableEntry& e = record.variableTable[static_cast<std::size_t>(entry)];
        e.expression = name;
        e.data = v;
        // The iterators are dereferenced at once, so v must not be empty; with at least one part
        // it never is. The limits and the count are stored beside the data and have to agree with
        // it.
        const auto [low, high] = std::minmax_element(v.begin(), v.end());
        e.minimum = *low;
        e.maximum = *high;
        e.count = static_cast<std::int32_t>(v.size());
    };
    put(gg::kEntryOperator, "operator", operators);
    put(gg::kEntryPart, "part", partNumbers);
    put(gg::kEntryTrial, "trial", trials);
    put(gg::kEntryMeasurement, "x", x);
    auto& w = record.optionBlock1;
    w[gg::kWordPlotPoints] = w[gg::kWordPlotLines] = w[gg::kWordIncludeInteraction] = 1;
    w[gg::kWordBoxHorizontal] = w[gg::kWordBoxOutlierSymbols] = w[gg::kWordBoxMeanMarker] = 1;
    w[gg::kWordBoxMedianNotch] = 1;
    record.setOptionValue(gg::kValueTolerance, 10.0);
    record.setOptionValue(gg::kValueStudyFactor, 5.15);
    record.setOptionValue(gg::kValueProcessSigma, 2.0);
    record.setOptionValue(gg::kValueConfidence, 95.0);
}

// The timed part is items alone. The panes are made once before the loop, so from the second
// iteration on the builders meet pane records that were already used.
template <class Items> void run(benchmark::State& state, Record& record, Items items)
{
    records::COrvanDoc casebook;
    modframework::moduleContext().setCasebook(&casebook);
    // The 0 is the same number that graph passes to the builders, and they can find the record by
    // it.
    modframework::fileRecord(0, &record, nullptr);
    std::array<records::PaneGraphRecord, 7> panes;
    for (auto _ : state)
        items(panes);
    // Graphs are released once, after timing, through the numbers the record holds; a zero entry
    // is skipped as holding no graph.
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    // The panes and the casebook end with this function and the record ends with the caller, so
    // the global pointers to them are cleared first.
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}

void graph(records::PaneGraphRecord& pane, int (*build)(records::PaneView*, int, int), int item)
{
    modframework::SetCurrentGraphRecord(&pane);
    build(nullptr, 0, item);
}

void BM_AverageAndRange(benchmark::State& state)
{
    start();
    Record record;
    record.procCode = gg::kAverageRangeCode;
    fillStudy(record, 25);
    run(state, record, [&](auto& panes) {
        quental::ComputeGageRecord(record);
        std::string text = quental::GageSummaryText(record) + quental::GageReportText(record);
        benchmark::DoNotOptimize(text.data());
        graph(panes[0], quental::BuildGageOperatorPlot, gg::kArOperatorPlotItem);
        // One builder makes both range charts; the item number tells the operators' chart from the
        // parts' chart.
        graph(panes[1], quental::BuildGageRangeChart, gg::kArOperatorRangeItem);
        graph(panes[2], quental::BuildGageRangeChart, gg::kArPartRangeItem);
        graph(panes[3], quental::BuildGageBoxPlot, gg::kArBoxPlotItem);
        graph(panes[4], quental::BuildGageRRPlot, gg::kArRRPlotItem);
    });
}
BENCHMARK(BM_AverageAndRange)->Unit(benchmark::kMillisecond);

void BM_Anova(benchmark::State& state)
{
    start();
    Record record;
    record.procCode = gg::kAnovaCode;
    fillStudy(record, 500);
    run(state, record, [&](auto& panes) {
        quental::ComputeGageRecord(record);
        std::string text =
            quental::GageSummaryText(record) + quental::GageAnovaText(record) + quental::GageReportText(record);
        benchmark::DoNotOptimize(text.data());
        graph(panes[0], quental::BuildGageOperatorPlot, gg::kAnovaOperatorPlotItem);
        graph(panes[1], quental::BuildGageBoxPlot, gg::kAnovaBoxPlotItem);
        graph(panes[2], quental::BuildGageRRPlot, gg::kAnovaRRPlotItem);
    });
}
BENCHMARK(BM_Anova)->Unit(benchmark::kMillisecond);

void BM_RangeMethod(benchmark::State& state)
{
    start();
    Record record;
    record.procCode = gg::kRangeCode;
    std::vector<double> a, b;
    for (int row = 0; row < 500; ++row) {
        a.push_back(10.0 + std::sin(row * 0.37));
        // The second value of a pair differs from the first by at most 0.1, which is small against
        // the tolerance of 1.0 set below.
        b.push_back(10.0 + std::sin(row * 0.37) + 0.1 * std::cos(row * 1.7));
    }
    for (int k = 0; k < 2; ++k) {
        records::VariableEntry& e = record.variableTable[static_cast<std::size_t>(k)];
        e.expression = k == 0 ? "a" : "b";
        e.data = k == 0 ? a : b;
        // Fixed limits that enclose both columns: a stays within 9 and 11, and b within 8.9 and
        // 11.1.
        e.minimum = 8.5;
        e.maximum = 11.5;
    }
    record.optionBlock1[gg::kWordPlotPoints] = record.optionBlock1[gg::kWordPlotLines] = 1;
    record.optionBlock1[gg::kWordBoxOutlierSymbols] = record.optionBlock1[gg::kWordBoxHorizontal] = 1;
    record.setOptionValue(gg::kValueTolerance, 1.0);
    record.setOptionValue(gg::kValueStudyFactor, 5.15);
    run(state, record, [&](auto& panes) {
        quental::ComputeRangeRecord(record);
        std::string text = quental::RangeMethodSummaryText(record);
        benchmark::DoNotOptimize(text.data());
        graph(panes[0], quental::BuildRangeMethodOperatorPlot, gg::kRangeOperatorPlotItem);
        graph(panes[1], quental::BuildRangeMethodRangeChart, gg::kRangeChartItem);
        graph(panes[2], quental::BuildRangeMethodBoxPlot, gg::kRangeBoxPlotItem);
    });
}
BENCHMARK(BM_RangeMethod)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
