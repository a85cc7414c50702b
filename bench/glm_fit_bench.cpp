// The general linear models fit of four factors with interactions on 32767 rows, and the
// regression report panes and residual plots built from it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/regression/glm_fit.h"
#include "kit/smoothing.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/regression_reports.h"

namespace {

// Generates a repeatable data set for a model with two categorical and two continuous factors, and
// feeds it to the fit and to what is derived from the fit. The first benchmark times FitGlm
// itself; the others fit once before their loops and time the later stages. Fitted values,
// leverages, the residual sum of squares and the parameter count pass from GlmFit into
// RegressionRows for the texts or into PlotRows for the plots. The observed values come from the
// input, so input and fit must belong together.
briskel::GlmInput fourFactors(int rows)
{
    briskel::GlmInput input;
    input.factors.assign(4, {});
    // Two counts for the first two factors, matching the codes below: a runs over 0 to 2 and b
    // over 0 to 3. Row 7 has a = 1 and b = 2, and the 12 combinations repeat every 12 rows.
    input.levelCounts = {3, 4};
    for (int row = 0; row < rows; ++row) {
        const double a = row % 3;
        const double b = (row / 3) % 4;
        const double c = std::sin(row * 0.37) * 10.0;
        const double d = std::cos(row * 0.11) * 5.0 + row * 1e-4;
        input.factors[0].push_back(a);
        input.factors[1].push_back(b);
        input.factors[2].push_back(c);
        input.factors[3].push_back(d);
        // Of the interactions in the model, C*D alone has an effect built in. The last sine is the
        // part the model leaves as residual.
        input.response.push_back(2.0 + a - 0.5 * b + 0.3 * c + 0.1 * c * d + std::sin(row * 1.7));
    }
    // The letters name the factors by their position in input.factors.
    input.modelLines = {"A", "B", "C", "D", "A*B", "A*C", "B*D", "C*D"};
    return input;
}

void BM_GlmFitFourFactors(benchmark::State& state)
{
    const briskel::GlmInput input = fourFactors(32767);
    for (auto _ : state) {
        briskel::GlmFit fit = briskel::FitGlm(input);
        benchmark::DoNotOptimize(fit.residualSS);
    }
}
BENCHMARK(BM_GlmFitFourFactors)->Unit(benchmark::kMillisecond);

// Reports (every column, so every row until the length limit), Unusual Residuals and
// Influential Points, each of which visits all 32767 rows.
void BM_RegressionReportPanes(benchmark::State& state)
{
    modframework::moduleContext().useResourceModule("PELNOR");
    const briskel::GlmInput input = fourFactors(32767);
    const briskel::GlmFit fit = briskel::FitGlm(input);
    briskel::RegressionRows rows;
    rows.response = "Y";
    rows.observed = input.response;
    rows.fitted = fit.fitted;
    rows.leverage = fit.leverage;
    rows.n = static_cast<int>(fit.rowsUsed);
    rows.sse = fit.residualSS;
    // Both parameter counts get the value of the same fit.
    rows.p = rows.pReports = fit.p;
    for (bool& on : rows.columns)
        on = true;
    for (auto _ : state) {
        // Fresh counts for each iteration, shared by the two texts that take them, so nothing
        // carries over from the iteration before.
        briskel::DiagnosticCounts counts;
        std::string text = briskel::ReportsText(rows);
        text += briskel::UnusualResidualsText(rows, counts);
        text += briskel::InfluentialPointsText(rows, counts);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_RegressionReportPanes)->Unit(benchmark::kMillisecond);

briskel::PlotRows plotRows(const briskel::GlmInput& input, const briskel::GlmFit& fit)
{
    briskel::PlotRows rows;
    rows.observed = input.response;
    rows.fitted = fit.fitted;
    rows.leverage = fit.leverage;
    rows.n = static_cast<int>(fit.rowsUsed);
    // Residual degrees of freedom: the rows used less the parameters estimated.
    rows.df = fit.rowsUsed - fit.p;
    rows.sse = fit.residualSS;
    rows.studentizedKind = true;
    return rows;
}

// The values of the residual plots: studentized residuals, their normal scores and least-squares
// line, and ten autocorrelations with their limits.
void BM_RegressionResidualPlots(benchmark::State& state)
{
    const briskel::GlmInput input = fourFactors(32767);
    const briskel::GlmFit fit = briskel::FitGlm(input);
    const briskel::PlotRows rows = plotRows(input, fit);
    for (auto _ : state) {
        const std::vector<double> values = briskel::ResidualPlotValues(rows);
        const briskel::NormalScores scores = briskel::ResidualNormalScores(values);
        const briskel::ProbabilityLine line = briskel::ResidualProbabilityLine(2, scores, 0, 0, 0);
        std::vector<double> sequence;
        // Values equal to -32768 are left out, since a number of that size would swamp the
        // autocorrelations. The rows on either side of a gap become neighbours in the sequence.
        // The normal scores above receive the unfiltered values.
        for (double v : values)
            if (v != -32768.0)
                sequence.push_back(v);
        const briskel::Autocorrelations acf = briskel::ResidualAutocorrelations(sequence, 10, 95.0);
        benchmark::DoNotOptimize(line.slope);
        benchmark::DoNotOptimize(acf.values.data());
    }
}
BENCHMARK(BM_RegressionResidualPlots)->Unit(benchmark::kMillisecond);

// The residual scatter's smoother against the fitted values, by kind at the default span of 50.
void BM_RegressionResidualSmoother(benchmark::State& state)
{
    const briskel::GlmInput input = fourFactors(32767);
    const briskel::GlmFit fit = briskel::FitGlm(input);
    const std::vector<double> values = briskel::ResidualPlotValues(plotRows(input, fit));
    for (auto _ : state) {
        const orvan::SmoothedCurve curve = orvan::SmoothCurve(fit.fitted, values, static_cast<int>(state.range(0)), 50);
        benchmark::DoNotOptimize(curve.y.data());
    }
}
// Registers four runs, with state.range(0) equal to 1, 2, 3 and 4 in turn as the kind of smoother.
BENCHMARK(BM_RegressionResidualSmoother)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
