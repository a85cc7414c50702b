// The polynomial regression's graph panes: the fitted model with its limits (item 8), observed
// against predicted (item 9), and the residuals against X, the predicted value and the row number
// (items 10 to 12) with the pane's smoother.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/basic2/duvale_graphs.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/preg_compute.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/cursor.h"
#include "records/missing_value.h"
#include "records/pane_view.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;
using namespace records::preg;
using records::isMissing;
using records::kMissing;

// These numbers are the last two arguments of addPoints, the line style and then the marker;
// curves pass 0 as their marker.
constexpr int kNotJoined = 0;
constexpr int kDataMarker = 1;
constexpr int kExcludedMarker = 2;
constexpr int kFittedLine = 1;
constexpr int kConfidenceLine = 2;
constexpr int kPredictionLine = 3;
constexpr std::uint32_t kScatterTools = 4242199;
constexpr std::uint32_t kResidualTools = 12630807;

char typeOf(const records::VariableEntry& entry)
{
    // An entry without a type counts as 'N', the type the residual and row number axes also use.
    return entry.type != 0 ? entry.type : 'N';
}

bool excludedRow(const PolynomialData& data, std::size_t r)
{
    // A row past the end of the exclusion list is not excluded, so the length must be checked
    // before the element is read.
    return r < data.excluded.size() && data.excluded[r] != 0;
}

// The studentized residuals are plotted when the item asks for them and the fit has the
// degrees of freedom and the variation for them.
bool studentizedPlotted(const records::CProcDoc& record, const PolynomialFit& fit, int item)
{
    // Items 10 to 12 have consecutive options. With one residual degree of freedom none is left
    // after a row is deleted, and with a residual sum of 0 there is no variance to divide by.
    // PregInterpret repeats these conditions for its text.
    return record.optionBlock1[static_cast<std::size_t>(kOptResidualKind + item - 10)] == 1 && fit.residualDf > 1 &&
           fit.residualSS > 0.0;
}

} // namespace

// Draws the points first and then samples the curve and its limits over the span of the finished x
// axis, so the curve runs the full width of the graph and not only between the data. The result is
// 1 whether or not the graph could be started.
int BuildPregFittedModelPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = nullptr;
    if (!StartGraph(view, slot, item, record))
        return 1;
    const PolynomialFit fit = PregFitOf(*record);
    const PolynomialData data = PregDataOf(*record);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const records::VariableEntry& x = record->columnTable[kBX];
    const records::VariableEntry& y = record->variableTable[kAY];
    g.SetAxisScale(1, x.minimum, x.maximum, typeOf(x));
    g.SetAxisScale(2, y.minimum, y.maximum, typeOf(y));
    g.SetGraphTitleLine(mf::TrimBlanks(x.expression), 1);
    g.SetGraphTitleLine(mf::TrimBlanks(y.expression), 2);
    g.graphTitle = mf::LoadResString(ids::kFittedTitle);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    orvan::drawBothAxes(g);

    // The limits rest on the residual mean square: without degrees of freedom it has no divisor,
    // and at 0 both limits would fall onto the curve.
    const bool limits = fit.residualDf > 0 && fit.residualSS > 0.0;
    Results& results = record->results<Results>();
    // The record keeps what was really drawn, not what was asked for; section 8 of PregInterpret
    // chooses its sentences by these two flags.
    results.confidenceLimitsDrawn = limits && record->optionBlock1[kOptShowConfidenceLimits] ? 1 : 0;
    results.predictionLimitsDrawn = limits && record->optionBlock1[kOptShowPredictionLimits] ? 1 : 0;
    Series points;
    Series excluded;
    // A row neither used nor excluded, such as one without a weight above 0, is in neither series.
    // Excluded rows are tested for missing values here, because the exclusion flag says nothing
    // about them.
    for (std::size_t r = 0; r < fit.fitted.size(); ++r) {
        if (PolynomialRowUsed(data, r))
            points.add(data.x[r], data.y[r], static_cast<std::int32_t>(r));
        else if (excludedRow(data, r) && !isMissing(data.x[r]) && !isMissing(data.y[r]))
            excluded.add(data.x[r], data.y[r], static_cast<std::int32_t>(r));
    }
    g.addPoints(points.x, points.y, points.rows, kNotJoined, kDataMarker);
    if (record->optionBlock1[kOptExcludedCount] > 0)
        g.addPoints(excluded.x, excluded.y, excluded.rows, kNotJoined, kExcludedMarker);

    // At least two points keep the divisor m - 1 below from being 0.
    const int m = std::clamp(record->optionBlock1[kOptCurvePoints], 2, 200);
    const orvan::AxisFrame axis = orvan::axisFrame(g, 1);
    // The option holds a percentage and TwoSidedT takes a fraction: 95 becomes 0.95. One level
    // serves both the confidence and the prediction limits.
    const double t = TwoSidedT(record->optionValue(kValuePredictionLevel) / 100.0, fit.residualDf);
    const double mse = fit.residualDf > 0 ? fit.residualSS / fit.residualDf : 0.0;
    // A fit read back from the record has no triangle, and PolynomialLeverage needs one; this
    // second fit supplies it.
    const PolynomialFit& full = PregFitWithoutRows(data);
    Series curve, upperMean, lowerMean, upperNew, lowerNew;
    for (int j = 0; j < m; ++j) {
        // The first point lies on the axis origin and the last on its end: origin 0, span 10 and 5
        // points give 0, 2.5, 5, 7.5 and 10.
        const double x0 = axis.origin + j * axis.span / (m - 1);
        const double yhat = PolynomialValue(fit.coefficients, x0);
        curve.add(x0, yhat, orvan::kConstructionRow);
        const double leverage = PolynomialLeverage(full, x0);
        const double v = isMissing(leverage) ? 0.0 : leverage;
        // The mean's variance is leverage times mean square; a new observation adds its own
        // variance, the 1 in the next line. With leverage 0.25 and mean square 4 the errors are 1
        // and about 2.24. The cut at 0 keeps a negative argument out of the square root.
        const double sMean = std::sqrt(std::max(v, 0.0) * mse);
        const double sNew = std::sqrt(std::max(1.0 + v, 0.0) * mse);
        upperMean.add(x0, yhat + t * sMean, orvan::kConstructionRow);
        lowerMean.add(x0, yhat - t * sMean, orvan::kConstructionRow);
        upperNew.add(x0, yhat + t * sNew, orvan::kConstructionRow);
        lowerNew.add(x0, yhat - t * sNew, orvan::kConstructionRow);
    }
    g.addPoints(curve.x, curve.y, curve.rows, kFittedLine, 0);
    if (results.confidenceLimitsDrawn) {
        g.addPoints(upperMean.x, upperMean.y, upperMean.rows, kConfidenceLine, 0);
        g.addPoints(lowerMean.x, lowerMean.y, lowerMean.rows, kConfidenceLine, 0);
    }
    if (results.predictionLimitsDrawn) {
        g.addPoints(upperNew.x, upperNew.y, upperNew.rows, kPredictionLine, 0);
        g.addPoints(lowerNew.x, lowerNew.y, lowerNew.rows, kPredictionLine, 0);
    }
    FinishGraph(view, *record, slot, item, kScatterTools);
    return 1;
}

// Puts predicted values on the x axis and observed ones on the y axis, both over the same range,
// so that the diagonal marks a perfect prediction.
int BuildPregObservedPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = nullptr;
    if (!StartGraph(view, slot, item, record))
        return 1;
    const PolynomialFit fit = PregFitOf(*record);
    const PolynomialData data = PregDataOf(*record);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const records::VariableEntry& y = record->variableTable[kAY];
    const records::VariableEntry& fitted = record->variableTable[kAFitted];
    // A missing bound gives way to the other one; the result is missing only when both are.
    const auto lowest = [](double a, double b) { return isMissing(a) ? b : isMissing(b) ? a : std::min(a, b); };
    const auto highest = [](double a, double b) { return isMissing(a) ? b : isMissing(b) ? a : std::max(a, b); };
    const double lo = lowest(y.minimum, fitted.minimum);
    const double hi = highest(y.maximum, fitted.maximum);
    g.SetAxisScale(1, lo, hi, typeOf(y));
    g.SetAxisScale(2, lo, hi, typeOf(y));
    g.SetGraphTitleLine(mf::TrimBlanks(y.expression), 1);
    g.graphTitle = mf::LoadResString(ids::kPredictedTitle + 2);
    g.xAxisTitle = mf::LoadResString(ids::kPredictedTitle);
    g.yAxisTitle = mf::LoadResString(ids::kPredictedTitle + 1);
    orvan::drawBothAxes(g);
    Series points;
    Series excluded;
    for (std::size_t r = 0; r < fit.fitted.size(); ++r) {
        // A used row has both values. An excluded row can still have a prediction, since fitted
        // values exist for every row with X present, and it is then shown with its own marker.
        if (PolynomialRowUsed(data, r))
            points.add(fit.fitted[r], data.y[r], static_cast<std::int32_t>(r));
        else if (excludedRow(data, r) && !isMissing(fit.fitted[r]) && !isMissing(data.y[r]))
            excluded.add(fit.fitted[r], data.y[r], static_cast<std::int32_t>(r));
    }
    g.addPoints(points.x, points.y, points.rows, kNotJoined, kDataMarker);
    if (record->optionBlock1[kOptExcludedCount] > 0)
        g.addPoints(excluded.x, excluded.y, excluded.rows, kNotJoined, kExcludedMarker);
    const orvan::AxisFrame xAxis = orvan::axisFrame(g, 1);
    const orvan::AxisFrame yAxis = orvan::axisFrame(g, 2);
    Series diagonal;
    // The diagonal covers only the stretch the two axes share: with x from 0 to 10 and y from 2 to
    // 12 it runs from (2, 2) to (10, 10).
    const double s = std::max(xAxis.origin, yAxis.origin);
    const double e = std::min(xAxis.end(), yAxis.end());
    diagonal.add(s, s, orvan::kConstructionRow);
    diagonal.add(e, e, orvan::kConstructionRow);
    g.addPoints(diagonal.x, diagonal.y, diagonal.rows, kFittedLine, 0);
    FinishGraph(view, *record, slot, item, kScatterTools);
    return 1;
}

// Serves items 10, 11 and 12 as variants 0, 1 and 2, which differ only in the horizontal value,
// its axis and its titles. The residuals are gathered before the axes are scaled, because the
// vertical range and the row axis depend on them.
int BuildPregResidualPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = nullptr;
    if (!StartGraph(view, slot, item, record))
        return 1;
    const int variant = item - 10;
    const PolynomialFit fit = PregFitOf(*record);
    const PolynomialData data = PregDataOf(*record);
    const bool studentized = studentizedPlotted(*record, fit, item);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const records::VariableEntry& x = record->columnTable[kBX];
    const records::VariableEntry& y = record->variableTable[kAY];

    Series points;
    // Unlike the plotted series, these two are indexed by row and stay missing where no point is
    // drawn, so the smoother gets one place for every row.
    std::vector<double> smoothX(fit.fitted.size(), kMissing);
    std::vector<double> smoothY(fit.fitted.size(), kMissing);
    double largest = 0.0;
    std::size_t lastRow = 0;
    for (std::size_t r = 0; r < fit.fitted.size(); ++r) {
        if (!PolynomialRowUsed(data, r) || isMissing(fit.fitted[r]))
            continue;
        const RowResiduals d = PolynomialRowResiduals(data, fit, r);
        const double value = studentized ? d.studentized : d.residual;
        if (isMissing(value))
            continue;
        // Row numbers are shown from 1, while the point itself keeps the row index from 0.
        const double at = variant == 0 ? data.x[r] : variant == 1 ? fit.fitted[r] : static_cast<double>(r + 1);
        points.add(at, value, static_cast<std::int32_t>(r));
        smoothX[r] = at;
        smoothY[r] = value;
        if (value != kUndefinedStatistic)
            largest = std::max(largest, std::fabs(value));
        // Ends as the number of the last row plotted, which becomes the upper end of the row
        // number axis.
        lastRow = r + 1;
    }
    if (variant == 0)
        g.SetAxisScale(1, x.minimum, x.maximum, typeOf(x));
    else if (variant == 1) {
        // Predictions can lie beyond the observed values; the axis spans those plotted.
        const records::VariableEntry& fitted = record->variableTable[kAFitted];
        g.SetAxisScale(1, fitted.minimum, fitted.maximum, typeOf(y));
    } else
        g.SetAxisScale(1, 0.0, static_cast<double>(lastRow), 'N');
    // Equal bounds above and below put the zero line in the middle: a largest residual of 3.2 in
    // size gives -3.2 to 3.2.
    g.SetAxisScale(2, -largest, largest, 'N');
    g.SetGraphTitleLine(mf::LoadResString(studentized ? ids::kStudentizedTitle : ids::kResidualTitle), 1);
    g.graphTitle = mf::LoadResString(ids::kResidualGraphTitle);
    g.yAxisTitle = "{1}";
    if (variant == 0) {
        g.SetGraphTitleLine(mf::TrimBlanks(x.expression), 2);
        g.xAxisTitle = "{2}";
    } else if (variant == 1) {
        g.SetGraphTitleLine(mf::TrimBlanks(y.expression), 2);
        g.xAxisTitle = mf::LoadResString(ids::kPredictedAxis);
    } else {
        g.xAxisTitle = mf::LoadResString(ids::kRowNumberAxis);
    }
    orvan::drawBothAxes(g);
    g.addPoints(points.x, points.y, points.rows, kNotJoined, kDataMarker);
    AddZeroLine(g, kFittedLine);
    mf::AddSmootherCurve(smoothX, smoothY);
    FinishGraph(view, *record, slot, item, kResidualTools);
    return 1;
}

} // namespace duvale
