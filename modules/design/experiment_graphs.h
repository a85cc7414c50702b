#pragma once

// The graph panes of the analysis of an experiment: the frame they share (the message panes,
// the label offsets, the normal-probability scale, the critical value of the effects and the
// factor of a main effect by position), the values the effect plots draw, worked out apart from
// the graphs, and the pane builders of items 8 to 14.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "modules/design/effects_fit.h"
#include "records/analysis_record.h"
#include "records/experiment_record.h"

namespace records {
class PaneView;
struct PaneGraphRecord;
} // namespace records

namespace dumarel {

// ---- The frame ---------------------------------------------------------------------------------

// Begins the item's graph and keeps its number in the record; 0 when there is no graph.
int BeginExperimentGraph(records::CProcDoc& record, int item);
// A graph pane that says only the message (a string of the module).
int ExperimentMessagePane(records::PaneView* view, int slot, records::CProcDoc& record, int item, int messageId);
// Sets the item's features in its window, hands the graph over and asks for the Commentator's
// paragraph of the item.
void FinishExperimentGraph(records::PaneView* view, int slot, records::CProcDoc& record, int item, unsigned features);

// Where texts under the x axis and left of the y axis stand, in plot-frame units.
struct LabelOffsets {
    double below = 0.0;       // o(x): the offset of the x axis
    double left = 0.0;        // o(y): the offset of the y axis
    double height = 0.0;      // h: the height of a row of x-axis tick labels
    double xLabelSize = 0.0;  // z(x)
    double yLabelSize = 0.0;  // z(y)
    double row() const { return below - height; }
};
LabelOffsets LabelOffsetsOf(const records::PaneGraphRecord& pane);

// A movable label of the graph being built, in the tick labels' look, by placement code:
// 3 starts at the point, 5 ends at it, 7 centred under it.
void PlaceLabel(const std::string& text, int label, double x, double y, int placement);

// The axis as a normal-probability scale, percentages from 0.1 to 99.9 (after SetAxisScale).
void SetProbabilityScale(int axis);

// The two-sided critical value of the effects at alpha (percent): the t quantile on the error
// or pure-error d.f. the tests use, the normal quantile with external sigma; missing without d.f.
double EffectCriticalValue(const records::CProcDoc& record, const EffectsFit& fit, double alphaPercent);

// The factor (0-based) of the main effect at `position` (1-based) among the effect labels; a
// position beyond the main effects stands for factor position - 1.
int FactorOfMainEffect(const std::vector<std::string>& labels, int coefficientCount, int position);

// A factor's range for the plots: its experiment levels, -1 and +1 for a factor of text levels
// or of one level.
struct FactorRange {
    double low = -1.0;
    double high = 1.0;
    double centre() const { return (low + high) / 2.0; }
};
FactorRange FactorRangeOf(const records::ExperimentRecord& experiment, int factor);

// ---- The effect plots' values ------------------------------------------------------------------

// The Pareto chart: each effect's bar, the ascending order of the bars (stable), the line.
struct ParetoBars {
    bool standardized = false;
    double critical = -32768.0;     // missing when not standardized or without d.f.
    std::vector<double> values;     // per effect 1 to n
    std::vector<int> order;         // ascending
    int beyond = 0;                 // bars longer than the critical value
};
ParetoBars ComputeParetoBars(const EffectsFit& fit, bool standardize, double critical);

// The normal or half-normal plot of the effects: the plotted values in effect order, their
// ascending order with the score of each position, and the fitted line score = a + b v
// (b missing when the line degenerates; it is then drawn at the median).
struct EffectsProbability {
    std::vector<double> values;
    std::vector<int> order;
    std::vector<double> scores;
    double median = -32768.0;
    double intercept = -32768.0;
    double slope = -32768.0;
    int kept = 0; // the values the line is fitted to
};
EffectsProbability ComputeEffectsProbability(const EffectsFit& fit, bool halfNormal);

// The fitted response along each line of the main effects or interaction plot: 31 points from
// the low to the high level of the factor on the axis, the other factors at their centres.
struct EffectLine {
    int factor = 0;        // on the axis
    int heldFactor = -1;   // the interaction's second factor, held at a level
    int heldHigh = 0;
    std::vector<double> values;
};
struct EffectLines {
    std::vector<EffectLine> lines;
    std::vector<std::array<int, 2>> pairs; // the interaction plot's factor pairs, drawn in order
    double lowest = -32768.0;
    double highest = -32768.0;
};
// The chosen factors (bit f of `mask`) whose main effect is in the model.
EffectLines ComputeMainEffectLines(const EffectsFit& fit, const records::ExperimentRecord& experiment,
                                   const std::vector<std::string>& terms, const std::vector<std::int32_t>& included,
                                   int mask);
// The included two-factor interactions of two chosen factors, the second held low then high.
EffectLines ComputeInteractionLines(const EffectsFit& fit, const records::ExperimentRecord& experiment,
                                    const std::vector<std::string>& terms, const std::vector<std::int32_t>& included,
                                    int mask, bool reverse);

// ---- The panes ---------------------------------------------------------------------------------

int DOEFitParetoPane(records::PaneView* view, int slot, int item);
int DOEFitMainEffectsPane(records::PaneView* view, int slot, int item);
int DOEFitInteractionPane(records::PaneView* view, int slot, int item);
int DOEFitEffectsNormalPlotPane(records::PaneView* view, int slot, int item);
int DOEFitEffectsHalfNormalPlotPane(records::PaneView* view, int slot, int item);

// ---- The response plots --------------------------------------------------------------------------

enum ResponsePlotType : int { kSurfacePlotType = 0, kContourPlotType = 1, kSquarePlotType = 2, kCubePlotType = 3 };

// The options of a response-plot pane (item 12 or 13).
struct ResponsePaneOptions {
    int type = 0;
    bool typeChanged = false;
    int factors = 16; // x in bits 0-3, y in bits 4-7, the cube's third factor from bit 8
    int hDivisions = 10;
    int vDivisions = 10;
    int surfaceFlags = 0; // bit 0 Show Points, bit 1 Contours Below
    int surfaceStyle = 0; // 0 wire frame, 1 solid, 2 contoured
    int painted = 0;      // contours: 0 lines, 1 painted regions
    int resolution = 21;
    int levelCount = 11;
    int contour = 0; // the option value of From (To and By follow)
};
ResponsePaneOptions ReadResponsePaneOptions(const records::CProcDoc& record, int item);

// Every factor whose hold value is unset gets its levels as its plot range and their middle
// as its hold value (a text-level factor of a screening design: its low level).
void SetResponsePlotDefaults(records::CProcDoc& record, const records::ExperimentRecord& experiment);

// The fitted model on a grid: (nx + 1) x (ny + 1) values, point (i, j) at i + j (nx + 1), x from
// xLow to xLow + xExtent, y likewise, the other factors at `settings`; the smallest and largest.
struct ResponseGridSpan {
    double xLow = 0.0, xExtent = 1.0, yLow = 0.0, yExtent = 1.0;
};
struct ResponseGrid {
    std::vector<double> values;
    double minimum = -32768.0;
    double maximum = -32768.0;
};
ResponseGrid EvaluateResponseGrid(const EffectsFit& fit, const std::vector<double>& low, const std::vector<double>& high,
                                  int xFactor, int yFactor, int nx, int ny, std::vector<double> settings,
                                  const ResponseGridSpan& span);

// The contour levels of the pane over minimum to maximum (the response's range where missing),
// From, To and By kept in the pane's options; the number of levels.
int ComputeResponseContourLevels(records::CProcDoc& record, double minimum, double maximum, int item);

// The fitted values at the corners of the square of x and y (z < 0) or of the cube, the other
// factors held: corners (0,0), (1,0), (1,1), (0,1), on the cube first at z low, then high.
struct CornerValue {
    double value = 0.0;
    double x = 0.0, y = 0.0, z = 0.0;
    int placement = 0;
};
std::vector<CornerValue> CornerValues(const EffectsFit& fit, const records::ExperimentRecord& experiment, int x, int y,
                                      int z, const std::vector<double>& hold);

int DOEFitSurfacePane(records::PaneView* view, int slot, int item);
int DOEFitSolidSurfacePane(records::PaneView* view, int slot, int item);
int DOEFitContourPane(records::PaneView* view, int slot, int item);
int DOEFitPaintedContourPane(records::PaneView* view, int slot, int item);
int DOEFitSquarePlotPane(records::PaneView* view, int slot, int item);
int DOEFitCubePlotPane(records::PaneView* view, int slot, int item);
// The builder the pane's plot type chooses.
int DOEFitResponsePane(records::PaneView* view, int slot, int item);

// ---- The diagnostic plots -------------------------------------------------------------------------

// The runs with both an observed value and a residual, in row order; a residual that is round-off
// of the observed values' spread is 0, while the prediction (observed less residual) keeps the
// residual as the fit gave it.
struct DiagnosticPoint {
    int row = 0;
    double observed = 0.0;
    double residual = 0.0;
    double prediction = 0.0;
};
std::vector<DiagnosticPoint> DiagnosticPoints(const std::vector<double>& observed, const std::vector<double>& residuals);

// The residuals present in ascending order with their rows and normal scores
// (i - 0.375) / (m + 0.25), and the reference line score = (e - median) slope, slope the
// reciprocal of 0.7407407 times the interquartile range (missing when that range is 0).
struct ResidualProbability {
    std::vector<int> rows;
    std::vector<double> values;
    std::vector<double> scores;
    double median = -32768.0;
    double slope = -32768.0;
};
ResidualProbability ComputeResidualProbability(const std::vector<double>& residuals);

// The probability that the two-sided t test (critical value c, df) finds a true effect of the
// given size with this standard error: 1 + T(-c - effect/se) - T(c - effect/se).
double EffectPowerAt(double effect, double standardError, double critical, double df);

int DOEDiagObservedPredictedPane(records::PaneView* view, int slot, int item);
// versus: 1 the predicted values, 2 the run order, 0 the factor of the chosen main effect.
int DOEDiagResidualPlotPane(records::PaneView* view, int slot, int item, int versus);
int DOEDiagResidualNormalPlotPane(records::PaneView* view, int slot, int item);
int DOEFitPowerCurvePane(records::PaneView* view, int slot, int item);
// The plot of the pane's kind; the mixture analysis builds no power curve.
int DOEDiagnosticPane(records::PaneView* view, int slot, int item, bool mixture);

} // namespace dumarel
