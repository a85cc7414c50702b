// Logistic Regression's own graph panes: the Plot of Fitted Model and the Logit Plot (items 8
// and 9), Prediction Capability (item 12) and Prediction Histograms (item 13), with the plain
// computations behind them.
#pragma once

#include <string>
#include <vector>

#include "modules/regression/logistic_compute.h"
#include "modules/regression/logistic_panes.h"
#include "modules/regression/logistic_result.h"
#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace briskel {

struct PlotRows;

// eta of the stored fit at one point: per factor its value, or for a categorical factor its
// plotted level position (the level number plus 1; taken to the nearest whole number, a
// position outside the levels is the reference level). The constant, then every included
// column's coefficient times its value there.
double EvaluateLinearPredictor(const LogisticResult& fit, const std::vector<LogisticFactor>& factors,
                               const std::vector<double>& point);

// The trimmed label of a categorical factor's level (0-based); the first level's past the end.
std::string GetLevelLabel(const LogisticFactor& factor, int level);

// The low, high and hold values of the first twelve factors: each one still unset gets its
// default (a categorical factor 1, its level count and its first level; a quantitative one its
// smallest and largest value and its mean over the fitted rows), a value already set stays.
void SetLogisticPlotDefaults(records::CProcDoc& record);

// The Prediction Capability curves: at 51 cutoffs from `from` over `extent`, the percentages of
// all, TRUE and FALSE cases classified correctly (a probability below the cutoff predicts FALSE),
// and the first cutoff with the highest total.
struct CapabilityCurves {
    std::vector<double> cutoff, total, correctTrue, correctFalse;
    int best = -1;
};
CapabilityCurves PredictionCapabilityCurves(const std::vector<LogisticCase>& cases, double from, double extent);

// The Prediction Histograms' counts: `classes` classes over (low, high], each case's TRUE and
// FALSE weight in the first class whose upper limit reaches its probability; running sums when
// cumulative. The totals count every case, in a class or not.
struct HistogramCounts {
    std::vector<double> trueCounts, falseCounts;
    double totalTrue = 0, totalFalse = 0;
};
HistogramCounts PredictionHistogramCounts(const std::vector<LogisticCase>& cases, int classes, double low,
                                          double high, bool cumulative);

// The cases the plots count: a fitted probability, a response and a sample size, not excluded,
// a nonzero row weight.
std::vector<LogisticCase> LogisticPlotCases(const records::CProcDoc& record);

int BuildLogisticFittedModelPlot(records::PaneView* view, int slot, int item);
int BuildPredictionCapabilityPlot(records::PaneView* view, int slot, int item);
int BuildPredictionHistogramsPlot(records::PaneView* view, int slot, int item);

// The rows the shared plots read: residuals in log odds for proportions fitted by weighted least
// squares, and item 11 the observed versus predicted plot in log odds.
inline constexpr int kLogOddsPlotItem = 11;
bool LogisticPlotRows(const records::CProcDoc& record, PlotRows& rows);

} // namespace briskel
