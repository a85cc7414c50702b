// The effects fit of a four-factor second-order model (the response-surface candidates: main
// effects, two-factor interactions and squares) on 32767 runs of a three-level design, alone
// and as the analysis of the experiment runs it with its seven text panes; the graph panes of
// the same fit: the effect plots, the four surface and contour builders on a mesh of 100 by 100
// divisions and a contour grid of resolution 100, and the six diagnostic plots.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "datasheet/experiment_file.h"
#include "graphics/lumira.h"
#include "modules/design/effect_terms.h"
#include "modules/design/effects_fit.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_graphs.h"
#include "modules/framework/module_graph_pane.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/experiment_layout.h"
#include "records/experiment_record.h"

namespace {

// Makes the same input on every call, since nothing in it is random. The coded settings are stored
// run by run, four to a run, so factor f of run r is at r * 4 + f; fill relies on that layout when
// it splits them into columns.
dumarel::EffectsFitInput secondOrder(int runs)
{
    dumarel::EffectsFitInput input;
    input.factors = 4;
    input.factorNames = {"A", "B", "C", "D"};
    for (int run = 0; run < runs; ++run) {
        // The sine of the run number stands in for noise: repeated settings get different
        // responses, so the model cannot reproduce the data exactly and an error sum of squares is
        // left.
        double y = 50.0 + std::sin(run * 1.7);
        int code = run;
        for (int f = 0; f < 4; ++f) {
            // The base-3 digits of the run number, lowest first, choose the levels -1, 0 and 1.
            // Run 5 has the digits 2, 1, 0, 0 and so the settings 1, 0, -1, -1. The 81
            // combinations repeat, so 32767 runs hold 404 full sets and the first 43 runs of
            // another.
            const double x = code % 3 - 1.0;
            code /= 3;
            input.coded.push_back(x);
            // The slopes are 1 to 4 for A to D and each square has the coefficient -0.5; no
            // interaction goes into the response. Run 5 gets 50 + sin(8.5) + 0.5 + 0 - 3.5 - 4.5.
            y += (f + 1) * x - 0.5 * x * x;
        }
        input.response.push_back(y);
        // Blocks 1 to 4 alternate by run. As 4 and 81 have no common factor, each block meets all
        // 81 combinations within 324 runs.
        input.blocks.push_back(1.0 + run % 4);
    }
    input.candidates = dumarel::BuildEffectTerms(4, 2, true);
    // One flag for each candidate, so the terms have to be built first.
    input.included.assign(input.candidates.size(), 1);
    return input;
}

void BM_EffectsFitSecondOrder(benchmark::State& state)
{
    // Built ahead of the loop, so that only the fit is timed.
    const dumarel::EffectsFitInput input = secondOrder(32767);
    for (auto _ : state) {
        const dumarel::EffectsFit fit = dumarel::FitEffects(input);
        if (fit.error != 0)
            state.SkipWithError("the fit failed");
        benchmark::DoNotOptimize(fit.errorSS);
    }
}
BENCHMARK(BM_EffectsFitSecondOrder)->Unit(benchmark::kMillisecond);

// A record without windows: the empty override makes a request to update the views do nothing.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// The same runs as the record's loaded columns of a response-surface experiment whose factors
// run from -1 to 1 and which holds no stored design.
void fill(Record& record, records::ExperimentRecord& experiment, const dumarel::EffectsFitInput& input)
{
    const int runs = static_cast<int>(input.response.size());
    experiment.designClass = records::kResponseSurfaceDesign;
    experiment.factorCount = 4;
    experiment.designWordK = -1;
    // With limits of -1 and 1 the actual factor settings equal the coded ones, which lets the
    // coded values below be used as column data without conversion.
    for (std::size_t f = 0; f < 4; ++f) {
        experiment.lowLevel[f] = -1.0;
        experiment.highLevel[f] = 1.0;
        experiment.factorNames[f][0] = static_cast<char>('A' + f);
    }
    // The class, the factor count, the limits and the names are already in the experiment at this
    // call; the data columns are filled in after it.
    dumarel::SetExperimentDefaults(record, &experiment, "y", "bench.kdx");
    record.rowsAtSetup = runs;
    record.variableTable[0].expression = "y";
    record.variableTable[0].data = input.response;
    record.variableTable[0].count = runs;
    // The blocks take column 0, which is why factor f goes to column f + 1 below.
    record.columnTable[0].data = input.blocks;
    for (std::size_t f = 0; f < 4; ++f) {
        std::vector<double> column;
        // Picks every fourth value, starting at f: factor C (f = 2) in run 5 is element 22, which
        // is -1. The 4 has to match the factor count in secondOrder.
        for (int run = 0; run < runs; ++run)
            column.push_back(input.coded[static_cast<std::size_t>(run) * 4 + f]);
        record.columnTable[f + 1].data = column;
    }
}

void BM_ExperimentFitAndPanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("FENWIX");
    Record record;
    records::ExperimentRecord experiment;
    // The fit and its lookup in the loop both go by slot 0, where the record is placed here.
    modframework::fileRecord(0, &record, nullptr);
    fill(record, experiment, secondOrder(32767));
    for (auto _ : state) {
        // Refitted in every iteration, so the time covers the fit as well as the seven texts.
        dumarel::FitExperimentRecord(0, record, &experiment);
        if (record.errorMessageId != 0)
            state.SkipWithError("the fit failed");
        // Looked up again after each refit instead of keeping a pointer from an earlier pass.
        const dumarel::EffectsFit* fit = dumarel::ExperimentFitOf(0);
        std::string text = dumarel::ExperimentSummaryText(record, fit, &experiment).text +
                           dumarel::ExperimentAnovaText(record, fit, &experiment).text +
                           dumarel::ExperimentCoefficientsText(record, fit, &experiment).text +
                           dumarel::ExperimentCorrelationText(record, fit).text +
                           dumarel::ExperimentPredictionsText(record, fit, &experiment).text +
                           dumarel::ExperimentSteepestAscentText(record, fit, &experiment).text +
                           dumarel::ExperimentInfluenceText(record, fit, &experiment).text;
        benchmark::DoNotOptimize(text.data());
    }
    // The record is a local variable, so slot 0 is cleared before it goes out of scope and leaves
    // a dangling pointer.
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_ExperimentFitAndPanes)->Unit(benchmark::kMillisecond);

// The fitted experiment as the graph panes find it: the data sheet's experiment, the record in
// slot 0, a Casebook and the pane's graph record.
struct GraphBench {
    Record record;
    records::COrvanDoc casebook;
    records::PaneGraphRecord pane;
    // Copy of the data sheet's experiment, which the constructor overwrites and the destructor
    // puts back.
    records::ExperimentRecord saved;
    GraphBench()
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        modframework::moduleContext().useResourceModule("FENWIX");
        modframework::moduleContext().setCasebook(&casebook);
        modframework::fileRecord(0, &record, nullptr);
        modframework::SetCurrentGraphRecord(&pane);
        // A reference to the data sheet's own experiment, so the assignments below change it in
        // place. The copy into saved has to come before the reset, or the earlier contents would
        // be lost.
        records::ExperimentRecord& experiment = *gridell::GetExperiment();
        saved = experiment;
        experiment = records::ExperimentRecord{};
        fill(record, experiment, secondOrder(32767));
        // Fitted once here, outside the timed loops of the benchmarks that create a GraphBench.
        dumarel::FitExperimentRecord(0, record, &experiment);
    }
    // Undoes the constructor's global settings. The body runs before the members are destroyed, so
    // the pane, the record and the casebook still exist while the pointers to them are withdrawn.
    ~GraphBench()
    {
        lumira::KillGraph(pane.graphNumber);
        *gridell::GetExperiment() = saved;
        modframework::SetCurrentGraphRecord(nullptr);
        modframework::fileRecord(0, nullptr, nullptr);
        modframework::moduleContext().setCasebook(nullptr);
    }
};

void BM_ExperimentEffectGraphs(benchmark::State& state)
{
    GraphBench bench;
    if (bench.record.errorMessageId != 0)
        state.SkipWithError("the fit failed");
    // One iteration draws all five effect plots from the fit made in the constructor, so the time
    // is their sum.
    for (auto _ : state) {
        dumarel::DOEFitParetoPane(nullptr, 0, records::experiment::kParetoItem);
        dumarel::DOEFitMainEffectsPane(nullptr, 0, records::experiment::kMainEffectsItem);
        dumarel::DOEFitInteractionPane(nullptr, 0, records::experiment::kInteractionItem);
        dumarel::DOEFitEffectsNormalPlotPane(nullptr, 0, records::experiment::kEffectsPlotItem);
        dumarel::DOEFitEffectsHalfNormalPlotPane(nullptr, 0, records::experiment::kEffectsPlotItem);
    }
}
BENCHMARK(BM_ExperimentEffectGraphs)->Unit(benchmark::kMillisecond);

// The surface and contour builders, by plot type and style.
void BM_ExperimentResponseGraphs(benchmark::State& state)
{
    namespace ex = records::experiment;
    GraphBench bench;
    // A reference, not a copy: the settings must reach the record that sits in slot 0, because the
    // builders receive only the slot number.
    auto& w = bench.record.optionBlock1;
    w[ex::kOptHorizontalDivisions1] = w[ex::kOptVerticalDivisions1] = 100;
    w[ex::kOptContourResolution1] = 100;
    for (auto _ : state) {
        // All four calls pass the same item number; the function called, not the item, decides
        // between surface and contour and their styles.
        dumarel::DOEFitSurfacePane(nullptr, 0, ex::kFirstResponsePlotItem);
        dumarel::DOEFitSolidSurfacePane(nullptr, 0, ex::kFirstResponsePlotItem);
        dumarel::DOEFitContourPane(nullptr, 0, ex::kFirstResponsePlotItem);
        dumarel::DOEFitPaintedContourPane(nullptr, 0, ex::kFirstResponsePlotItem);
    }
}
BENCHMARK(BM_ExperimentResponseGraphs)->Unit(benchmark::kMillisecond);

void BM_ExperimentDiagnosticGraphs(benchmark::State& state)
{
    namespace ex = records::experiment;
    GraphBench bench;
    for (auto _ : state)
        for (int kind = 0; kind <= 5; ++kind) {
            // The pane function has no argument for the kind of plot, so the kind is written to
            // the record before each call. One iteration covers kinds 0 to 5.
            bench.record.optionBlock1[ex::kOptDiagnosticPlotKind] = kind;
            dumarel::DOEDiagnosticPane(nullptr, 0, ex::kDiagnosticItem, false);
        }
}
BENCHMARK(BM_ExperimentDiagnosticGraphs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
