// General Linear Models' graph panes of the fitted model: the scatterplot of the response
// against a factor, the means plot of a factor (least squares means with intervals, or the
// fitted curve of a quantitative factor) and the interaction plot of a two-factor interaction.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/graph_builder.h"
#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace briskel {

inline constexpr int kScatterplotItem = 8;
inline constexpr int kMeansPlotItem = 9;
inline constexpr int kInteractionPlotItem = 10;

void BuildGLMScatterplot(records::PaneView* view, int slot, int item);
void BuildMeansPlot(records::PaneView* view, int slot, int item);
void BuildInteractionPlot(records::PaneView* view, int slot, int item);

// Starts the item's graph; false (after drawing the data-error message) when the fit failed.
bool BeginRegressionGraph(records::CProcDoc& record, int item);

// A Plot of Fitted Model: the response against one variable, the others held (named with their
// values in the legend), the observations when the model has no other variable, and the model's
// curve over the X axis as scaled, in `intervals` steps (a missing value leaves a gap out).
struct FittedCurvePlot {
    using Points = orvan::PointSeries;
    std::string xName, yName;
    bool xScaled = false, yScaled = false;
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    char xType = 'N', yType = 'N';
    std::vector<std::string> held;
    Points included, excluded;
    int intervals = 100;
    std::function<double(double x)> model;
    // With the observations the pane offers the commands of a scatterplot, else of a curve.
    bool withObservations = false;
};
// Draws the plot on a graph begun by the caller and finishes it.
void DrawFittedCurvePlot(records::PaneView* view, int slot, int item, const FittedCurvePlot& plot);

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
