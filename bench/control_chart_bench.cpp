// The control charts on 32767 observations: X-bar and R in subgroups of 5, the EWMA and the
// CuSum individuals charts, computed into the record with every pane: the summary, the reports,
// the runs tests, the capability indices, both charts, the tolerance chart and the OC curve. And
// the multivariate T-squared chart of four variables on 32767 rows with its summary, report,
// chart (points and glyphs) and key glyph.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/quality/chart_graphs.h"
#include "modules/quality/chart_record.h"
#include "modules/quality/mvchart_analysis.h"
#include "modules/quality/mvchart_graphs.h"
#include "modules/quality/mvchart_interpret.h"
#include "records/mvchart_layout.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"

namespace {

namespace cc = records::controlchart;

// Times control charts with their reports and graphs, on a record that lives in memory and ignores
// view updates. The three univariate benchmarks share fill and run and differ in the chart kind,
// which also decides which panes are built. The multivariate benchmark has its own data and loop
// but follows the same course: start the graphics, file the record and casebook, then compute,
// write the texts and draw in each pass. Graph builders draw for whichever graph record was made
// current last. After the loop the graphs are killed and the framework's pointers to locals are
// cleared.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Sets the options of the EWMA, CuSum and moving average charts whatever the kind, so one function
// serves each univariate benchmark. The specification limits are left to run.
void fill(Record& record, int kind, int rows)
{
    std::vector<double> x;
    for (int row = 0; row < rows; ++row)
        x.push_back(100.0 + 10.0 * std::sin(row * 0.37) + std::cos(row * 1.3));
    record.rowsAtSetup = rows;
    record.optionBlock1[cc::kWordChartKind] = kind;
    record.optionBlock1[cc::kWordUseAverageSize] = 1;
    record.optionBlock1[cc::kWordMaOrder1] = 5;
    record.optionBlock1[cc::kWordMaOrder2] = 3;
    // Alternates the signs over four consecutive values: 3, -3, 3, -3, an upper and a lower
    // multiple for each of two charts.
    for (int k = 0; k < 4; ++k)
        record.setOptionValue(cc::kValueUpperSigma1 + k, k % 2 == 0 ? 3.0 : -3.0);
    // Marked as missing, not set to zero, since zero would be a number in its own right.
    for (int k : {cc::kValueStdMean, cc::kValueStdSigma})
        record.setOptionValue(k, records::kMissing);
    record.setOptionValue(cc::kValueLambda1, 0.1);
    record.setOptionValue(cc::kValueLambda2, 0.1);
    record.setOptionValue(cc::kValueCusumAlpha, 0.05);
    record.setOptionValue(cc::kValueCusumBeta, 0.05);
    record.setOptionValue(cc::kValueCusumShift, 1.0);
    record.optionBlock1[cc::kWordTolPoints] = 1;
    record.optionBlock1[cc::kWordTolNominal] = 1;
    record.variableTable[cc::kEntryObservations].expression = "x";
    record.variableTable[cc::kEntryObservations].data = x;
    // Individuals charts get no sizes. For the others a single 5 stands for the size of each
    // subgroup; 5 does not divide 32767, which leaves 6553 full subgroups and 2 rows over.
    if (!cc::isIndividualsKind(kind)) {
        record.variableTable[cc::kEntrySizes].expression = "5";
        record.variableTable[cc::kEntrySizes].data = std::vector<double>{5.0};
    }
}

void run(benchmark::State& state, int kind)
{
    modframework::moduleContext().useResourceModule("SOVRIN");
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    Record record;
    records::COrvanDoc casebook;
    modframework::moduleContext().setCasebook(&casebook);
    modframework::fileRecord(0, &record, nullptr);
    fill(record, kind, 32767);
    // The observations lie between 89 and 111, so they fall inside the limits 85 and 115, around
    // the nominal value 100.
    record.setOptionValue(cc::kValueUsl, 115.0);
    record.setOptionValue(cc::kValueNominal, 100.0);
    record.setOptionValue(cc::kValueLsl, 85.0);
    std::array<records::PaneGraphRecord, 4> panes;
    for (auto _ : state) {
        // Takes the number 0 under which the record was filed above, not the record itself, so the
        // filing has to come first. The texts below read the same record.
        quental::ComputeSubgroupStatistics(0, kind, 1);
        std::string text = quental::ChartSummaryText(record) + quental::SubgroupReportsText(record) +
                           quental::CapabilityText(record);
        // The test relies on the numeric order of the chart kinds: those up to kC get the runs
        // tests. A new kind has to be numbered with this in mind.
        if (kind <= cc::kC)
            text += quental::RunsTestsText(record);
        benchmark::DoNotOptimize(text.data());
        modframework::SetCurrentGraphRecord(&panes[0]);
        quental::BuildChartGraph(nullptr, 0, 8, -1);
        modframework::SetCurrentGraphRecord(&panes[1]);
        quental::BuildChartGraph(nullptr, 0, 9, kind);
        // The item number of the OC curve depends on the kind: the tolerance chart takes 10 for
        // X-bar and R and moves the curve to 11, while elsewhere the curve is 10. CuSum kinds
        // build neither.
        if (kind == cc::kXbarR) {
            modframework::SetCurrentGraphRecord(&panes[2]);
            quental::BuildToleranceChartGraph(nullptr, 0, 10, kind);
            modframework::SetCurrentGraphRecord(&panes[3]);
            quental::BuildOCCurveGraph(nullptr, 0, 11, kind);
        } else if (!cc::isCusumKind(kind)) {
            modframework::SetCurrentGraphRecord(&panes[3]);
            quental::BuildOCCurveGraph(nullptr, 0, 10, kind);
        }
    }
    // Entries of zero hold no graph. The others are killed while the record that lists their
    // numbers still exists.
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    // These pointers refer to locals of this call; clearing them keeps the framework from holding
    // on to destroyed objects when the benchmark function is called again.
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}

void BM_XbarAndRange(benchmark::State& state)
{
    run(state, cc::kXbarR);
}
BENCHMARK(BM_XbarAndRange)->Unit(benchmark::kMillisecond);

void BM_EwmaIndividuals(benchmark::State& state)
{
    run(state, cc::kEwmaIndividuals);
}
BENCHMARK(BM_EwmaIndividuals)->Unit(benchmark::kMillisecond);

void BM_CusumIndividuals(benchmark::State& state)
{
    run(state, cc::kCusumIndividuals);
}
BENCHMARK(BM_CusumIndividuals)->Unit(benchmark::kMillisecond);

void BM_MultivariateChart(benchmark::State& state)
{
    namespace mv = records::mvchart;
    modframework::moduleContext().useResourceModule("SOVRIN");
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    Record record;
    records::COrvanDoc casebook;
    modframework::moduleContext().setCasebook(&casebook);
    modframework::fileRecord(0, &record, nullptr);
    constexpr int kRows = 32767;
    record.rowsAtSetup = kRows;
    record.variableCount = 4;
    for (int k = 0; k < 4; ++k) {
        std::vector<double> x;
        // The cosine term is common to the four columns with weights 1 to 4, which correlates
        // them. The sine's frequency and the period of the remainder, 3 to 6 rows, change with k,
        // so no column is a multiple of another and the covariance matrix can be inverted.
        for (int row = 0; row < kRows; ++row)
            x.push_back(10.0 * std::sin(row * (0.37 + 0.1 * k)) + std::cos(row * 1.3) * (k + 1) + row % (k + 3));
        auto& variable = record.variableTable[static_cast<std::size_t>(k)];
        variable.expression = "x" + std::to_string(k + 1);
        // The extremes have to be taken before x is moved into the record, since a moved vector
        // can no longer be relied on to hold its values.
        variable.minimum = *std::min_element(x.begin(), x.end());
        variable.maximum = *std::max_element(x.begin(), x.end());
        variable.data = std::move(x);
    }
    record.optionBlock1[mv::kWordReportShowsData] = 1;
    record.setOptionValue(mv::kValueAlphaPercent, 5.0);
    std::array<records::PaneGraphRecord, 2> panes;
    for (auto _ : state) {
        quental::ComputeMvChart(record, true);
        std::string text = quental::MvSummaryText(record) + quental::MvReportText(record) +
                           quental::MvchartInterpret(record, mv::kSummaryItem);
        benchmark::DoNotOptimize(text.data());
        // Draws the chart twice from one computation, first with the glyph option off and then
        // with it on. Both go to the same graph record, so the second drawing works on what the
        // first left there. The option must be set before the builder runs.
        for (const int glyphs : {0, 1}) {
            record.optionBlock1[mv::kWordChartGlyphs] = glyphs;
            modframework::SetCurrentGraphRecord(&panes[0]);
            quental::BuildTSquaredChartGraph(nullptr, 0, mv::kChartItem);
        }
        modframework::SetCurrentGraphRecord(&panes[1]);
        quental::BuildKeyGlyphGraph(nullptr, 0, mv::kKeyGlyphItem);
    }
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_MultivariateChart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
