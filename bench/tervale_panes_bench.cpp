// The Weibull analysis on 32767 rows in 20 groups with censoring, by maximum likelihood, and
// Life Tables (Times) on the same rows with their times rounded into ties: the computation into
// the record and all the analysis' panes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/basic3/distfit_analysis.h"
#include "modules/basic3/distfit_graphs.h"
#include "modules/basic3/distfit_panes.h"
#include "modules/basic3/life_times_analysis.h"
#include "modules/basic3/subset_analysis.h"
#include "modules/basic3/subset_panes.h"
#include "modules/basic3/subset_save.h"
#include "modules/basic3/weibull_analysis.h"
#include "modules/basic3/weibull_panes.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "records/distfit_layout.h"
#include "records/life_tables_layout.h"
#include "records/subset_layout.h"
#include "records/weibull_layout.h"

namespace {

using namespace records::weibull;

// Times whole analyses as a user would see them: the computation into a record, then the text and
// graph panes made from it. A Filed object sets up the module context and graphics, files the
// record in slot 0 and loads it with Weibull rows; each benchmark then adapts that record to its
// own procedure before the timed loop. Graph functions are handed neither the record nor a pane,
// so the record must be filed, and the pane record made current, before each of those calls.
// Record itself answers view updates by doing nothing.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

constexpr int kRows = 32767;

// Weibull times whose shape and scale change with the group; every seventh row censored.
void fill(Record& record)
{
    // These three vectors are parallel: index i holds the time, censoring code and group of one
    // row.
    std::vector<double> times(kRows), codes(kRows), groups(kRows);
    for (int i = 0; i < kRows; ++i) {
        const int g = i % 20;
        // Both divisions by 20 are whole-number divisions, so u is the middle of step i / 20 out
        // of 1639 equal steps. It runs from 0.5 / 1639 to 1638.5 / 1639 and never reaches 0 or 1,
        // where the time would be zero or infinite.
        const double u = (i / 20 + 0.5) / (kRows / 20 + 1.0);
        // This inverts the Weibull distribution function, with scale 50 + 5g and shape 1.2 + 0.1g.
        // Row 16380 has g = 0 and u = 819.5 / 1639 = 0.5, which gives 50 * 0.693^(1 / 1.2), about
        // 36.8. In group 19 the scale is 145 and the shape 3.1.
        times[static_cast<std::size_t>(i)] = (50 + 5 * g) * std::pow(-std::log1p(-u), 1.0 / (1.2 + 0.1 * g));
        // 7 and 20 share no factor, so the censored rows wander through all 20 groups instead of
        // falling into the same few.
        codes[static_cast<std::size_t>(i)] = i % 7 == 3 ? 1 : 0;
        groups[static_cast<std::size_t>(i)] = g + 1;
    }
    record.rowsAtSetup = kRows;
    record.procCode = kWeibullProcCode;
    record.variableTable[kAData].expression = "T";
    // Minimum and maximum have to be taken before the vector is moved into the table below,
    // because the local vector can no longer be relied on to hold the times after that.
    record.variableTable[kAData].minimum = *std::min_element(times.begin(), times.end());
    record.variableTable[kAData].maximum = *std::max_element(times.begin(), times.end());
    record.variableTable[kAData].data = std::move(times);
    record.variableTable[kACensoring].expression = "C";
    record.variableTable[kACensoring].data = std::move(codes);
    record.variableTable[kAGroup].expression = "G";
    record.variableTable[kAGroup].data = std::move(groups);
    record.optionBlock1[kOptMethod] = kMaximumLikelihood;
    record.optionBlock1[kOptHistogramResolution] = kDefaultResolution;
    // The function resolutions sit in five consecutive option words, addressed from the first one.
    for (int k = 0; k < 5; ++k)
        record.optionBlock1[kOptFunctionResolution + k] = kDefaultResolution;
    record.setOptionValue(kValueTailFirst, kNothingChosen);
    // The loop below indexes this array up to kListLength - 1, so kListLength must not exceed the
    // five areas given here.
    const double areas[] = {0.01, 0.1, 0.5, 0.9, 0.99};
    for (int k = 0; k < kListLength; ++k)
        record.setOptionValue(kValueCriticalFirst + k, areas[k]);
}

// The record filled and filed in slot 0 with the module's context and a graphics engine, for
// as long as a benchmark runs.
struct Filed {
    Filed()
    {
        // The members are already constructed when this body runs, so their addresses can be
        // handed out. The graphics engine is started before its defaults and globals are set.
        modframework::moduleContext().useResourceModule("MARLOCK");
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        modframework::moduleContext().setCasebook(&casebook);
        // The slot receives the address of the record, so filling it afterwards, and the changes
        // each benchmark makes later, happen on the filed object itself.
        modframework::fileRecord(0, &record, nullptr);
        fill(record);
    }
    ~Filed()
    {
        // The graphs are found through the numbers kept in the record, with 0 meaning that there
        // is none. The benchmarks' pane arrays cannot serve here: they are declared after the
        // Filed object and so are destroyed before it.
        for (int number : record.graphNumbers)
            if (number != 0)
                lumira::KillGraph(number);
        // The context, the slot and the current graph record hold plain pointers. They are cleared
        // while the members still exist, so that the next benchmark does not start with addresses
        // of dead objects.
        modframework::SetCurrentGraphRecord(nullptr);
        modframework::moduleContext().setCasebook(nullptr);
        modframework::fileRecord(0, nullptr, nullptr);
    }
    // Mutable lets the benchmarks declare Filed const and still take a changeable reference to the
    // record.
    mutable Record record;
    records::COrvanDoc casebook;
};

void BM_WeibullAnalysis(benchmark::State& state)
{
    const Filed filed;
    Record& record = filed.record;
    std::array<records::PaneGraphRecord, 7> panes;
    for (auto _ : state) {
        tervale::ComputeWeibullAnalysis(record);
        benchmark::DoNotOptimize(tervale::WeibullSummaryText(record));
        benchmark::DoNotOptimize(tervale::WeibullTailAreasText(record));
        benchmark::DoNotOptimize(tervale::WeibullCriticalValuesText(record));
        // Item numbers are consecutive, and the distance from kPlotItem selects the pane record.
        // The array has 7 entries, so the last function item may lie at most 6 above the plot
        // item.
        for (int item = kPlotItem; item <= kLastFunctionItem; ++item) {
            modframework::SetCurrentGraphRecord(&panes[static_cast<std::size_t>(item - kPlotItem)]);
            if (item == kPlotItem)
                tervale::WeibullPlotPane(nullptr, 0, item);
            else if (item == kHistogramItem)
                tervale::WeibullHistogramPane(nullptr, 0, item);
            else
                tervale::WeibullDistributionPane(nullptr, 0, item);
        }
    }
}
BENCHMARK(BM_WeibullAnalysis)->Unit(benchmark::kMillisecond);

void BM_LifeTimes(benchmark::State& state)
{
    namespace lt = records::life_tables;
    const Filed filed;
    Record& record = filed.record;
    record.procCode = lt::kTimesProcCode;
    // The times are changed in place in the record. Rounding produces the ties and adding 1 keeps
    // them above zero: 36.8 becomes 37 and then 38.
    for (double& t : *record.variableTable[lt::kAData].numbers())
        t = std::round(t) + 1;
    // The three percentages come out as 75, 50 and 25.
    for (int k = 0; k < 3; ++k)
        record.setOptionValue(lt::kValuePercentFirst + k, 75.0 - 25 * k);
    std::array<records::PaneGraphRecord, 3> panes;
    for (auto _ : state) {
        tervale::ComputeLifeTimes(record);
        benchmark::DoNotOptimize(tervale::LifeTimesSummaryText(record));
        benchmark::DoNotOptimize(tervale::LifeTimesPercentilesText(record));
        benchmark::DoNotOptimize(tervale::LifeTimesComparisonText(record));
        for (int item = lt::kSurvivalItem; item <= lt::kHazardItem; ++item) {
            modframework::SetCurrentGraphRecord(&panes[static_cast<std::size_t>(item - lt::kSurvivalItem)]);
            tervale::LifeTimesPlotPane(nullptr, 0, item);
        }
    }
}
BENCHMARK(BM_LifeTimes)->Unit(benchmark::kMillisecond);

// Every distribution fitted to the rows' times, brought into its support, with and without every
// seventh row censored (left and right in turn), and all the panes of each fit.
void BM_DistributionFitting(benchmark::State& state)
{
    namespace df = records::distfit;
    const bool censored = state.range(0) != 0;
    const Filed filed;
    Record& record = filed.record;
    // This has to be a copy. The data in the record is replaced for each distribution, and each
    // replacement starts again from these untouched times.
    const std::vector<double> times = *record.variableTable[df::kAData].numbers();
    std::vector<double> codes(times.size(), 0.0);
    for (std::size_t i = 0; i < codes.size(); i += 7)
        codes[i] = i % 2 ? 1 : -1;
    record.procCode = censored ? df::kCensoredProcCode : df::kUncensoredProcCode;
    record.optionBlock1[df::kOptCensoredData] = censored ? 1 : 0;
    record.variableTable[df::kACensoring].data = codes;
    record.optionBlock1[df::kOptResolution1] = 250;
    record.optionBlock1[df::kOptResolution2] = 250;
    record.optionBlock1[df::kOptFunctionPane2] = 1;
    record.optionBlock1[df::kOptDensityMethod] = 1;
    record.optionBlock1[df::kOptDensityResolution] = 60;
    record.optionBlock1[df::kOptDensityWidth] = 60;
    record.optionBlock1[df::kOptNppLine] = 1;
    record.optionBlock1[df::kOptNppDirection] = 1;
    record.optionBlock1[df::kOptDfDepth] = 1;
    record.setOptionValue(df::kValueToleranceConfidence, 95.0);
    record.setOptionValue(df::kValueTolerancePopulation, 99.73);
    record.setOptionValue(df::kValueDfConfidence, 95.0);
    std::array<records::PaneGraphRecord, 7> panes;
    // One pass covers all the distributions, and reshaping the values for each is part of the
    // measured time.
    for (auto _ : state) {
        for (int kind = 0; kind < tervale::kFitKindCount; ++kind) {
            using K = tervale::FitKind;
            const auto k = static_cast<K>(kind);
            std::vector<double> values = times;
            const double top = *std::max_element(times.begin(), times.end());
            // With top as the largest time, Beta values stay between 0 and 1, and Binomial values
            // run from 0 to at most 9, below the count of 10 set further down. Pareto and F values
            // lie above 1 and reach 2 at the largest time.
            for (double& x : values) {
                // The order of the tests matters: Bernoulli and Binomial have rules of their own
                // and must be caught before the general rule for discrete kinds. That rule turns a
                // time of 36.8 into 3, or into 6 for NegativeBinomial, whose values must not fall
                // below the 3 set as its parameter.
                if (k == K::Beta)
                    x = x / (top + 1);
                else if (k == K::Bernoulli)
                    x = x < 60 ? 1 : 0;
                else if (k == K::Binomial)
                    x = std::floor(10 * x / (top + 1));
                else if (tervale::IsDiscreteKind(k))
                    x = std::floor(x / 10) + (k == K::NegativeBinomial ? 3 : 0);
                else if (k == K::Pareto || k == K::F)
                    x = 1 + x / top;
            }
            record.variableTable[df::kAData].data = std::move(values);
            record.optionBlock1[df::kOptDistribution] = kind;
            record.setOptionValue(df::kValueParams + 1, k == K::Binomial ? 10 : 3);
            // The tail choice, the message and the class count are reset before each fit, so that
            // what the previous distribution left there is not carried over.
            record.setOptionValue(df::kValueTailFirst, df::kNothingChosen);
            record.errorMessageId = 0;
            record.optionBlock1[df::kOptClassCount] = 0;
            tervale::ComputeDistributionFit(record);
            benchmark::DoNotOptimize(tervale::DistFitSummaryText(record));
            benchmark::DoNotOptimize(tervale::DistFitTailAreasText(record));
            benchmark::DoNotOptimize(tervale::DistFitCriticalValuesText(record));
            benchmark::DoNotOptimize(tervale::DistFitGoodnessText(record));
            // These three texts are made for the uncensored procedure alone.
            if (!censored) {
                benchmark::DoNotOptimize(tervale::DistFitNormalityText(record));
                benchmark::DoNotOptimize(tervale::DistFitToleranceText(record));
                benchmark::DoNotOptimize(tervale::DistFitDistributionFreeText(record));
            }
            // The two procedures number their items differently, so the range is chosen first and
            // the pane index counted from its start. Both ranges must fit into the 7 pane records.
            const int first = censored ? df::kCensoredHistogramItem : df::kDensityTraceItem;
            const int last = censored ? df::kCensoredFunctions2Item : df::kFunctions2Item;
            for (int item = first; item <= last; ++item) {
                modframework::SetCurrentGraphRecord(&panes[static_cast<std::size_t>(item - first)]);
                // The histogram is tested first because the next test sends the remaining items of
                // the censored procedure to the function plots. Uncensored items below
                // kFunctions1Item go on to the density trace, symmetry, normal and Weibull plots.
                if (item == (censored ? df::kCensoredHistogramItem : df::kHistogramItem))
                    tervale::DistFitHistogramPane(nullptr, 0, item);
                else if (censored || item >= df::kFunctions1Item)
                    tervale::DistFitFunctionsPane(nullptr, 0, item);
                else if (item == df::kDensityTraceItem)
                    tervale::DistFitDensityTracePane(nullptr, 0, item);
                else if (item == df::kSymmetryItem)
                    tervale::DistFitSymmetryPlotPane(nullptr, 0, item);
                else if (item == df::kNormalPlotItem)
                    tervale::DistFitNormalProbPlotPane(nullptr, 0, item);
                else
                    tervale::DistFitWeibullPlotPane(nullptr, 0, item);
            }
        }
    }
    record.variableTable[df::kAData].data = times;
}
BENCHMARK(BM_DistributionFitting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Subset Analysis with 1000 levels (Arg 0) and Row-Wise Statistics over 128 columns (Arg 1), on
// 32767 rows each: the computation, all nine panes and the Save Results columns of every
// statistic.
void BM_SubsetAndRowwise(benchmark::State& state)
{
    namespace ss = records::subset;
    const bool rowwise = state.range(0) != 0;
    const Filed filed;
    Record& record = filed.record;
    // The copy must be taken before the loop below frees the data of the variable table; both
    // layouts are then filled from it through the column table.
    const std::vector<double> times = *record.variableTable[kAData].numbers();
    for (auto& entry : record.variableTable)
        entry.freeData();
    if (rowwise) {
        record.procCode = ss::kRowwiseProcCode;
        record.columnCount = ss::kMaxRowwiseColumns;
        for (int c = 0; c < ss::kMaxRowwiseColumns; ++c) {
            // Column c is the series moved up by c rows, with the first c values wrapped round to
            // the end, so row 0 of column 2 holds times[2]. The columns share the same values, yet
            // the values within a row differ.
            std::vector<double> column(times);
            std::rotate(column.begin(), column.begin() + c, column.end());
            record.columnTable[static_cast<std::size_t>(c)].data = std::move(column);
        }
    } else {
        record.procCode = ss::kSubsetProcCode;
        std::vector<double> codes(kRows);
        // 7919 and 1000 share no factor, so any 1000 consecutive rows meet each level once, in
        // scattered order: rows 0, 1 and 2 get 0, 919 and 838. Levels end up with 32 or 33 rows.
        // The largest product, 32766 * 7919, is about 259 million and still fits an int.
        for (int i = 0; i < kRows; ++i)
            codes[static_cast<std::size_t>(i)] = (i * 7919) % 1000;
        record.columnTable[ss::kBData].data = times;
        record.columnTable[ss::kBData].minimum = *std::min_element(times.begin(), times.end());
        record.columnTable[ss::kBData].maximum = *std::max_element(times.begin(), times.end());
        record.columnTable[ss::kBCodes].data = std::move(codes);
    }
    for (int w = ss::kOptShowFirst; w <= ss::kOptShowLast; ++w)
        record.optionBlock1[static_cast<std::size_t>(w)] = 1;
    // A braced list in a range-for needs elements of one type. The cast and the unary plus signs
    // turn the option names into int even where they are enumerators.
    for (int w : {static_cast<int>(ss::kOptMeansPoints), ss::kOptMeansPoints + 1, ss::kOptMeansPoints + 2, ss::kOptMeansPoints + 3,
                  +ss::kOptIntervals, +ss::kOptShowData, +ss::kOptBoxNotch, +ss::kOptBoxOutliers, +ss::kOptBoxMean})
        record.optionBlock1[static_cast<std::size_t>(w)] = 1;
    record.setOptionValue(ss::kValueLevel, 95.0);
    std::array<records::PaneGraphRecord, 6> panes;
    for (auto _ : state) {
        // A message left by the previous pass is cleared before the record is computed again.
        record.errorMessageId = 0;
        if (rowwise)
            tervale::ComputeRowwiseStatistics(record);
        else
            tervale::ComputeSubsetAnalysis(record);
        benchmark::DoNotOptimize(tervale::SubsetSummaryText(record));
        benchmark::DoNotOptimize(tervale::SubsetStatisticsText(record, 70));
        benchmark::DoNotOptimize(tervale::SubsetMeansTableText(record));
        for (int item = ss::kScatterItem; item <= ss::kBoxPlotItem; ++item) {
            modframework::SetCurrentGraphRecord(&panes[static_cast<std::size_t>(item - ss::kScatterItem)]);
            tervale::SubsetGraphPane(nullptr, 0, item);
        }
        benchmark::DoNotOptimize(tervale::SubsetSavedResults(record));
    }
}
BENCHMARK(BM_SubsetAndRowwise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
