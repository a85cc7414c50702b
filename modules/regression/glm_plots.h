// General Linear Models' graph panes of the fitted model: the scatterplot of the response
// against a factor, the means plot of a factor (least squares means with intervals, or the
// fitted curve of a quantitative factor), the interaction plot of a two-factor interaction and
// its own residual plot.
#pragma once

#include <vector>

#include "modules/regression/regression_plots.h"
#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace briskel {

inline constexpr int kScatterplotItem = 8;
inline constexpr int kMeansPlotItem = 9;
inline constexpr int kInteractionPlotItem = 10;
inline constexpr int kSurfacePlotItem = 11;
inline constexpr int kContourPlotItem = 12;

void BuildGLMScatterplot(records::PaneView* view, int slot, int item);
void BuildMeansPlot(records::PaneView* view, int slot, int item);
void BuildInteractionPlot(records::PaneView* view, int slot, int item);
// The residual scatter: the saved results' residuals against the fitted values, the row number
// or a factor (a categorical one at its level number plus 1).
int BuildGLMResidualPlot(records::PaneView* view, int slot, int item, PlotRowsReader read);

// The model's two-factor interactions of categorical factors: effect indexes in model order.
std::vector<int> TwoFactorInteractions(const records::CProcDoc& record);

// The factor letters of an effect as factor indexes, in the order the effect names them.
std::vector<int> EffectFactors(const records::CProcDoc& record, int effect);

// The interval multiplier of the means and interaction plots for k groups (interval kinds as
// the interaction plot numbers them: 0 none, 1 confidence, 2 LSD, 3 Tukey HSD, 4 Scheffe,
// 5 Bonferroni); 0 without error degrees of freedom.
double PlotIntervalMultiplier(int kind, double df, int k, double confidence);

// The design point of a plot: categorical factors averaged, quantitative factors at their
// hold values. For a quantitative factor whose hold value is unset, every hold value of the
// record becomes its factor's mean first. A categorical factor leaves the hold values alone.
std::vector<double> PrepareHoldPoint(records::CProcDoc& record, int factor);

} // namespace briskel
