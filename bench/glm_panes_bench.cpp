// General Linear Models' report texts (summary, coefficients, least squares means, comparisons)
// and graph panes of a four-factor model with interactions on 32767 rows, and its response plots
// on fine grids.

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
#include "modules/regression/glm_comparisons.h"
#include "modules/regression/glm_means.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_plots.h"
#include "modules/regression/glm_summary_panes.h"
#include "modules/regression/response_model.h"
#include "modules/regression/response_plots.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"

namespace {

// Times what General Linear Models produces after its fit, using a record class that ignores view
// updates because there are no views. Each benchmark files a Record under 0, has fill put data and
// options into it, and calls GLMCompute once before the loop, so the fit is not part of the
// measured time. The text functions take the record itself, while the graph builders are given the
// number 0 and draw for whichever pane record is current. Changes of options inside the loops
// select the next output without a new fit. At the end the global pointers are cleared before the
// local objects they refer to are destroyed.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Puts the response into variableTable[0] and the factors into the first four entries of
// columnTable, categorical ones first. The option counts of two and two rely on that order.
void fill(Record& record, int rows)
{
    std::vector<double> a, b, c, d, y;
    for (int row = 0; row < rows; ++row) {
        a.push_back(row % 3);
        b.push_back((row / 3) % 4);
        c.push_back(std::sin(row * 0.37) * 10.0);
        d.push_back(std::cos(row * 0.11) * 5.0 + row * 1e-4);
        // back() reads the factor values pushed just above for the same row, so y has to be
        // appended last.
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
    // Pointers spare a second copy of the columns before they are assigned to the record.
    std::vector<double>* columns[] = {&a, &b, &c, &d};
    for (int k = 0; k < 4; ++k) {
        record.columnTable[static_cast<std::size_t>(k)].expression = names[k];
        record.columnTable[static_cast<std::size_t>(k)].data = *columns[k];
    }
    // One model term to a line, separated by carriage return and line feed. The letters A to D
    // follow the order of the columns, whose own names are in lower case.
    record.columnTable[briskel::kBModelText].expression = "A\r\nB\r\nC\r\nD\r\nA*B\r\nA*C\r\nB*D\r\nC*D";
}

void BM_GlmReportTexts(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("PELNOR");
    Record record;
    // The record is filed by address before it is filled. What matters is that both steps come
    // before GLMCompute, which is told only numbers and not which record to use.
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

// Dunnett's comparisons against the first level (the table read beside the program) and the
// user's contrasts with the multivariate t.
void BM_GlmTableComparisons(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("PELNOR");
    Record record;
    modframework::fileRecord(0, &record, nullptr);
    fill(record, 32767);
    briskel::GLMCompute(0, 1);
    record.optionBlock1[briskel::kOptComparedFactor] = 1;
    record.optionBlock1[briskel::kOptComparisonMethod] = 7;
    // The vector has the full size kHypothesisDoubles, with zeros wherever no coefficient is
    // given.
    std::vector<double> h(briskel::kHypothesisDoubles, 0.0);
    // Two contrasts, each a 1 and a -1 that sum to zero. Taken four to a row, one for each level
    // of b, they set the first level against the second and the first against the third.
    h[0] = 1;
    h[1] = -1;
    h[4] = 1;
    h[6] = -1;
    briskel::SetHypothesisMatrix(record, h);
    for (auto _ : state) {
        // Type and method are set again in each iteration because the second half leaves them at 2
        // and 4; without this the next pass would repeat the contrasts in place of Dunnett's
        // comparisons.
        record.optionBlock1[briskel::kOptComparisonType] = 1;
        record.optionBlock1[briskel::kOptComparisonMethod] = 7;
        std::string text = briskel::GlmComparisonsText(record);
        record.optionBlock1[briskel::kOptComparisonType] = 2;
        record.optionBlock1[briskel::kOptComparisonMethod] = 4;
        text += briskel::GlmComparisonsText(record);
        benchmark::DoNotOptimize(text.data());
    }
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_GlmTableComparisons)->Unit(benchmark::kMillisecond);

// The scatterplot, means plot (a categorical factor with intervals, then the fitted curve of a
// quantitative one) and the interaction plot of the 32767-row fit.
void BM_GlmPlots(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("PELNOR");
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    Record record;
    records::COrvanDoc casebook;
    modframework::moduleContext().setCasebook(&casebook);
    modframework::fileRecord(0, &record, nullptr);
    fill(record, 32767);
    briskel::GLMCompute(0, 1);
    // Three panes serve four builds: the two means plots share the middle one.
    std::array<records::PaneGraphRecord, 3> panes;
    for (auto _ : state) {
        modframework::SetCurrentGraphRecord(&panes[0]);
        briskel::BuildGLMScatterplot(nullptr, 0, briskel::kScatterplotItem);
        modframework::SetCurrentGraphRecord(&panes[1]);
        // The factor is chosen by its position from 0: here a, a categorical factor, and further
        // down 2, which is c, a quantitative one.
        record.optionBlock1[briskel::kOptMeansFactor] = 0;
        briskel::BuildMeansPlot(nullptr, 0, briskel::kMeansPlotItem);
        record.optionBlock1[briskel::kOptMeansFactor] = 2;
        briskel::BuildMeansPlot(nullptr, 0, briskel::kMeansPlotItem);
        modframework::SetCurrentGraphRecord(&panes[2]);
        briskel::BuildInteractionPlot(nullptr, 0, briskel::kInteractionPlotItem);
    }
    // The graphs stay alive through the loop and are released once after it; a zero marks an entry
    // without a graph.
    for (int number : record.graphNumbers)
        if (number != 0)
            lumira::KillGraph(number);
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_GlmPlots)->Unit(benchmark::kMillisecond);

// The surface (divisions 100) and the painted contours (resolution 100) of the two quantitative
// factors, the categorical ones averaged.
void BM_GlmResponsePlots(benchmark::State& state)
{
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    modframework::moduleContext().useResourceModule("PELNOR");
    records::COrvanDoc casebook;
    records::PaneGraphRecord pane;
    modframework::moduleContext().setCasebook(&casebook);
    modframework::SetCurrentGraphRecord(&pane);
    Record record;
    // This benchmark also sets the procedure code and the limits of the data, which the other
    // three leave as the record was made.
    record.procCode = briskel::kGlmProcCode;
    modframework::fileRecord(0, &record, nullptr);
    fill(record, 32767);
    // The 0 means the response in variableTable, not the first factor; 2 and 3 are the
    // quantitative factors c and d in columnTable. The categorical factors get no limits.
    for (int k : {0, 2, 3}) {
        auto& entry = k == 0 ? record.variableTable[0] : record.columnTable[static_cast<std::size_t>(k)];
        const std::vector<double>& values = *entry.numbers();
        entry.minimum = *std::min_element(values.begin(), values.end());
        entry.maximum = *std::max_element(values.begin(), values.end());
    }
    briskel::GLMCompute(0, 1);
    // Each option number from the first to the last of this range, both included, is marked as not
    // given by the user.
    for (int k = briskel::kValueLowFirst; k <= briskel::kValueContourBy; ++k)
        record.setOptionValue(k, briskel::kResponseMissing);
    briskel::ResponsePlotOptions surface;
    surface.hDivisions = surface.vDivisions = 100;
    surface.resolution = 100;
    surface.selection = 16;
    // Copied once the surface's options are complete, so both plots share divisions, resolution
    // and selection and differ just in type and style.
    briskel::ResponsePlotOptions contours = surface;
    contours.plotType = briskel::kContourPlot;
    contours.contourStyle = 1;
    briskel::WriteResponseOptions(record, 0, surface);
    briskel::WriteResponseOptions(record, 1, contours);
    for (auto _ : state) {
        // Both builds work on the one current pane, so a single graph number is left to release
        // after the loop.
        briskel::BuildResponsePane(nullptr, 0, 11);
        briskel::BuildResponsePane(nullptr, 0, 12);
        benchmark::DoNotOptimize(pane.graphNumber);
    }
    lumira::KillGraph(pane.graphNumber);
    modframework::SetCurrentGraphRecord(nullptr);
    modframework::moduleContext().setCasebook(nullptr);
    modframework::fileRecord(0, nullptr, nullptr);
}
BENCHMARK(BM_GlmResponsePlots)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
