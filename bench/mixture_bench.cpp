// The mixture fit of twelve components (the full cubic sequence of 364 candidate terms, then the
// quadratic model) on 32767 blends in four blocks, alone and as the analysis runs it with its
// first four panes; and the numbers behind the response plots (divisions 100, resolution 100)
// and the trace plot of that model.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/design/experiment_analysis.h"
#include "modules/design/mixture_analysis.h"
#include "modules/design/mixture_fit.h"
#include "modules/design/mixture_plot.h"
#include "modules/framework/contour_geometry.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/experiment_record.h"
#include "records/mixture_layout.h"

namespace {

constexpr int kComponents = 12;
constexpr int kRuns = 32767;

// Blends spread over the simplex (proportions of positive weights), a response with linear and
// pairwise blending and a little noise.
dumarel::MixtureFitInput blends()
{
    dumarel::MixtureFitInput input;
    input.components = kComponents;
    for (int i = 0; i < kComponents; ++i) {
        input.componentNames.emplace_back(1, static_cast<char>('A' + i));
        input.low.push_back(0.0);
        input.high.push_back(1.0);
    }
    for (int run = 0; run < kRuns; ++run) {
        std::vector<double> w(kComponents);
        double sum = 0.0;
        for (int i = 0; i < kComponents; ++i) {
            // The sine and cosine take away at most 1.5, so a weight is at least 0.1. The sum is
            // therefore above zero and the division below is well defined.
            w[static_cast<std::size_t>(i)] =
                1.6 + std::sin(run * 0.37 + i * 1.3) + 0.5 * std::cos(run * 0.011 * (i + 1));
            sum += w[static_cast<std::size_t>(i)];
        }
        double y = 100.0 + std::sin(run * 1.7);
        for (int i = 0; i < kComponents; ++i) {
            const double x = w[static_cast<std::size_t>(i)] / sum;
            // Values are stored run by run, so component i of a run is at run x 12 + i. The push
            // must come before the next statement, which reads the run's first component back,
            // even when i is 0.
            input.values.push_back(x);
            // Adds a linear part with coefficients 1 to 12 and a product with the first component,
            // weighted 0, 1 or 2. For i = 4 that is 5x plus 1 times x times the first proportion.
            y += (i + 1) * x + (i % 3) * x * input.values[static_cast<std::size_t>(run) * kComponents];
        }
        input.response.push_back(y);
        // The blocks 1 to 4 take turns. 32767 is 4 x 8191 + 3, so block 4 has 8191 runs and the
        // others 8192.
        input.blocks.push_back(1.0 + run % 4);
    }
    // One flag for each candidate term, all switched on. The 364 terms are 12 linear, 66 for
    // pairs, 66 cubic differences of pairs and 220 for triples.
    input.included.assign(dumarel::BuildMixtureTerms(kComponents).size(), 1);
    input.modelType = records::mixture::kQuadratic;
    return input;
}

void BM_MixtureFitTwelveComponents(benchmark::State& state)
{
    // The blends are made once, outside the timed loop, and the fit takes them unchanged in each
    // iteration.
    const dumarel::MixtureFitInput input = blends();
    for (auto _ : state) {
        const dumarel::MixtureFit fit = dumarel::FitScheffeModels(input);
        if (fit.error != 0)
            state.SkipWithError(("the fit failed: " + std::to_string(fit.error)).c_str());
        benchmark::DoNotOptimize(fit.model.errorSS);
    }
}
BENCHMARK(BM_MixtureFitTwelveComponents)->Unit(benchmark::kMillisecond);

// Refreshing views is a no-op here, so the analysis can run without any windows.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

void BM_MixtureFitAndPanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("FENWIX");
    const dumarel::MixtureFitInput input = blends();
    Record record;
    records::ExperimentRecord experiment;
    // The design repeats what blends produces: twelve components between 0 and 1 that add up to 1.
    experiment.designClass = records::kMixtureDesign;
    experiment.factorCount = kComponents;
    experiment.mixtureTotal = 1.0;
    for (std::size_t i = 0; i < kComponents; ++i) {
        experiment.lowLevel[i] = 0.0;
        experiment.highLevel[i] = 1.0;
        experiment.factorNames[i][0] = static_cast<char>('A' + i);
    }
    // The defaults go in first, and the settings after them replace some. In the other order the
    // defaults could overwrite the model type and the data.
    dumarel::SetExperimentDefaults(record, &experiment, "y", "bench.kdx");
    record.procCode = records::mixture::kMixtureExperimentCode;
    record.optionBlock1[records::experiment::kOptMixtureModelType] = records::mixture::kQuadratic;
    record.rowsAtSetup = kRuns;
    record.variableTable[0].expression = "y";
    record.variableTable[0].data = input.response;
    record.variableTable[0].count = kRuns;
    // Column 0 holds the blocks, so component i goes to column i + 1 and the twelve components
    // fill columns 1 to 12.
    record.columnTable[0].data = input.blocks;
    for (std::size_t i = 0; i < kComponents; ++i) {
        std::vector<double> column;
        // Turns the run-by-run values into one column: for component 2 it takes the elements 2,
        // 14, 26 and so on.
        for (std::size_t run = 0; run < kRuns; ++run)
            column.push_back(input.values[run * kComponents + i]);
        record.columnTable[i + 1].data = column;
    }
    for (auto _ : state) {
        // The fit is repeated in each iteration, and the four texts are built from the result it
        // returns, so the time covers both. A null pointer means that the fit failed.
        const dumarel::MixtureFit* fit = dumarel::FitMixtureModel(0, record, experiment);
        if (!fit)
            state.SkipWithError("the fit failed");
        std::string text = dumarel::MixtureSummaryText(record, fit, &experiment).text +
                           dumarel::MixtureAnovaText(record, fit, &experiment).text +
                           dumarel::MixtureModelText(record, fit).text +
                           dumarel::MixtureCorrelationText(record, fit).text;
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_MixtureFitAndPanes)->Unit(benchmark::kMillisecond);

void BM_MixturePlotNumbers(benchmark::State& state)
{
    // Fitted once before the loop, so the time covers the plot numbers and not the fit.
    const dumarel::MixtureFit fit = dumarel::FitScheffeModels(blends());
    dumarel::MixtureDesign design;
    design.low.assign(kComponents, 0.0);
    design.high.assign(kComponents, 1.0);
    // The plots span components 0, 1 and 2. The other nine are held at 0, which leaves the whole
    // total to those three.
    const std::vector<double> fixed(kComponents, 0.0);
    // The traces start from the centroid, where each component is 1/12.
    const std::vector<double> reference(kComponents, 1.0 / kComponents);
    for (auto _ : state) {
        const dumarel::MixtureGrid coarse = dumarel::FillMixtureGrid(fit, design, 0, 1, 2, 100, 100, fixed);
        const dumarel::MixtureGrid fine = dumarel::FillMixtureGrid(fit, design, 0, 1, 2, 99, 99, fixed);
        modframework::ContourRange range;
        // The contour levels come from the extremes of the coarse grid but are applied to the fine
        // one. The 99 divisions given to the counting and the building must match those of the
        // fine grid, since they tell how its values are laid out.
        const int levels = modframework::ComputeContourLevels(coarse.lowest, coarse.highest, 11, range);
        const int count = dumarel::CountTriangleContourBands(fine.values, levels, 99, 99);
        // Declared inside the loop, so the bands start empty in each iteration and their number
        // can be compared with the count below.
        modframework::PolygonElements bands;
        dumarel::BuildTriangleContourBands(fine.values, levels, 99, 99, modframework::ContourAxes{}, bands, false);
        modframework::PolygonElements cells;
        dumarel::BuildMixtureSurfaceCells(fit, design, 0, 1, 2, 100, 100, fixed, coarse.lowest, coarse.highest, cells);
        double traces = 0.0;
        // Twelve traces of 101 points from 0 to 1 make 1212 evaluations. They are summed so that
        // the compiler has to keep the work.
        for (int i = 0; i < kComponents; ++i)
            for (int step = 0; step <= 100; ++step)
                traces += dumarel::MixtureTraceValue(fit, design, reference, i, step / 100.0);
        // The bands are counted and built by separate functions from the same grid and levels, so
        // the two numbers have to agree.
        if (static_cast<std::size_t>(count) != bands.polygons.size())
            state.SkipWithError("the band count and the bands differ");
        benchmark::DoNotOptimize(traces);
        benchmark::DoNotOptimize(cells.polygons.data());
    }
}
BENCHMARK(BM_MixturePlotNumbers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
