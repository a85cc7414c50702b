// The graph panes of Simple Regression: the fitted model with its limits, observed against
// predicted values and the three residual plots. The points come from the fit's plain
// functions; the panes only place them.

#include "analysis/simpleregression/simple_regression_graphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/smoothing.h"
#include "analysis/simpleregression/simple_regression_analysis.h"
#include "analysis/simpleregression/simple_regression_fit.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {

namespace layout = records::simpleregression;
using records::isMissing;
using records::kMissing;

namespace {

namespace ids = resource_ids::wexlar;

// Tool words handed to BuildGraphPane. The residual plots' value is the fitted plots' value with
// bit 0x800000 added.
constexpr std::uint32_t kFittedPlotTools = 0x40BB17;
constexpr std::uint32_t kResidualPlotTools = 0xC0BB17;
// Line codes for addPoints; the upper and lower curve of a limit pair share one code.
constexpr int kNotJoined = 0;
constexpr int kPlainLine = 1;
constexpr int kMeanLimitLine = 2;
constexpr int kPredictionLimitLine = 3;
constexpr int kDataMarker = 1;
constexpr int kExcludedMarker = 2;
constexpr int kNoMarker = 0;

using Series = PointSeries;

void addSeries(PaneGraphBuilder& g, const Series& s, int line, int marker)
{
    g.addPoints(s.x, s.y, s.rows, line, marker);
}

// A value of a scaled axis back in data units (the frame of a logarithmic axis is in powers of 10).
double axisValue(const PaneGraphBuilder& g, int axis, double frameValue)
{
    // A frame value of 2 on a logarithmic axis comes back as 100; on a linear axis, or when the
    // builder has no record, the value is returned unchanged.
    return g.record() && g.record()->logarithmic[axisIndex(axis)] != 0 ? std::pow(10.0, frameValue) : frameValue;
}

bool limitsShown(const AnalysisRecord& record, int word)
{
    // The option alone is not enough. With two rows no residual degrees of freedom remain and
    // SimpleRegPredictWith gives missing limits, and with sse 0 the limits would have no width. n
    // is stored as a double, so adding 0.5 before the cast rounds it: 2.9999 counts as 3 rows, not
    // 2.
    const layout::Results& fit = simpleRegResults(record);
    return record.optionBlock1[static_cast<std::size_t>(word)] != 0 && static_cast<int>(fit.n + 0.5) > 2 &&
           fit.sse > 0.0;
}

// The rows of the fit and the excluded rows with both values, each at (x of the row, y).
template <class XOf> void dataAndExcluded(const SimpleRegData& data, XOf xOf, Series& used, Series& excluded)
{
    // The shorter column sets the row count, so neither span is read past its end. A row with X or
    // Y missing goes into neither series, and the exclusion list may be shorter than the data or
    // empty: rows past its end count as not excluded. Each point keeps its zero-based row index.
    const std::size_t rows = std::min(data.x.size(), data.y.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (data.used(i))
            used.add(xOf(i), data.y[i], static_cast<std::int32_t>(i));
        else if (i < data.excluded.size() && data.excluded[i] != 0 && !isMissing(data.x[i]) && !isMissing(data.y[i]))
            excluded.add(xOf(i), data.y[i], static_cast<std::int32_t>(i));
    }
}

double fittedAt(const layout::Results& fit, int model, double x)
{
    // The missing test has to come before the arithmetic, because the missing value is an ordinary
    // number. With a = 1 and b = 2 an X outside the domain would otherwise give 1 + 2 * -32768 =
    // -65535 and be transformed back as if it were a prediction.
    const double tx = SimpleRegTransform(x, model, kSideX);
    return isMissing(tx) ? kMissing : SimpleRegBackTransform(fit.a + fit.b * tx, model);
}

} // namespace

// Every x adds one entry to each series, so all stay the same length and share an index. An x
// outside the model's domain keeps its place with missing values in the fitted and limit series.
// The t quantile depends only on the fit and the level, so it is worked out once before the loop.
SimpleRegCurves SimpleRegFittedCurves(const layout::Results& fit, int model, std::span<const double> xs, double level)
{
    SimpleRegCurves c;
    const double t = SimpleRegLimitQuantile(fit, level);
    for (const double x : xs) {
        c.x.push_back(x);
        const std::optional<SimpleRegPrediction> p = SimpleRegPredictWith(fit, model, x, t);
        c.fitted.push_back(p ? p->predicted : kMissing);
        // The first series of each pair holds the larger value at every point.
        c.upperMean.push_back(p ? p->upperMean : kMissing);
        c.lowerMean.push_back(p ? p->lowerMean : kMissing);
        c.upperPrediction.push_back(p ? p->upperPrediction : kMissing);
        c.lowerPrediction.push_back(p ? p->lowerPrediction : kMissing);
    }
    return c;
}

// One point per used row, in row order. The horizontal value is X for variant 0, the fitted value
// for variant 1 and the row number for the others.
std::vector<SimpleRegResidualPoint> SimpleRegResidualPoints(const SimpleRegData& data, const layout::Results& fit,
                                                            int model, int variant, bool studentized)
{
    std::vector<SimpleRegResidualPoint> points;
    const std::size_t rows = std::min(data.x.size(), data.y.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (!data.used(i))
            continue;
        const SimpleRegRowDiagnostics d = SimpleRegDiagnose(fit, model, data.x[i], data.y[i]);
        // The plain residual is on the Y scale, the studentized one on the transformed scale. A
        // row whose deleted standard error is 0 would carry the unbounded value; it is placed at 0
        // instead, so it cannot stretch the vertical axis, whose range follows the largest
        // absolute residual.
        double r = d.residual;
        if (studentized)
            r = d.deletedStandardError > 0.0 ? d.studentized : 0.0;
        // Row numbers are counted from 1 on the plot while the stored row index starts at 0, so
        // index 0 is drawn at 1.
        const double x = variant == 0 ? data.x[i] : variant == 1 ? d.fitted : static_cast<double>(i + 1);
        points.push_back({x, r, static_cast<std::int32_t>(i)});
    }
    return points;
}

int SimpleRegFittedPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kFittedPlotTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const records::VariableEntry& yEntry = record.variableTable[0];
        const records::VariableEntry& xEntry = record.columnTable[0];
        const layout::Results& fit = simpleRegResults(record);
        const int model = record.optionBlock1[layout::kWordModel];
        // Scales come from the whole columns' ranges, not just the used rows. They are set before
        // drawBothAxes, and the frame is read after it, so the curve follows the axis as drawn.
        g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, static_cast<char>(xEntry.type));
        g.SetAxisScale(2, yEntry.minimum, yEntry.maximum, static_cast<char>(yEntry.type));
        g.SetGraphTitleLine(xEntry.expression, 1);
        g.SetGraphTitleLine(yEntry.expression, 2);
        g.xAxisTitle = "{1}";
        g.yAxisTitle = "{2}";
        g.graphTitle = programContext().loadString(ids::kSimpleRegFittedPlotTitle);
        drawBothAxes(g);

        const bool mean = limitsShown(record, layout::kWordConfidenceLimits);
        const bool prediction = limitsShown(record, layout::kWordPredictionLimits);
        // Records whether the limits are really drawn, not whether they were asked for: with the
        // option on but only two rows the result is 0.
        record.paneResults[layout::kResultPlotConfidenceLimits] = mean ? 1 : 0;
        record.paneResults[layout::kResultPlotPredictionLimits] = prediction ? 1 : 0;

        const SimpleRegData data = simpleRegData(record);
        Series used, excluded;
        dataAndExcluded(
            data, [&](std::size_t i) { return data.x[i]; }, used, excluded);
        addSeries(g, used, kNotJoined, kDataMarker);
        if (record.optionBlock1[layout::kWordExcludedRows] > 0)
            addSeries(g, excluded, kNotJoined, kExcludedMarker);

        // The curve spreads evenly over the horizontal axis, beyond the data where the axis does.
        const AxisFrame frame = axisFrame(g, 1);
        // At least two points are needed because points - 1 divides the span. With origin 0, span
        // 10 and 5 points the frame values are 0, 2.5, 5, 7.5 and 10. On a logarithmic axis the
        // even steps are in powers of 10, so origin 0, span 2 and 3 points give x = 1, 10 and 100.
        const int points = std::clamp(record.optionBlock1[layout::kWordCurvePoints], 2, 10000);
        std::vector<double> xs;
        for (int k = 0; k < points; ++k)
            xs.push_back(axisValue(g, 1, frame.origin + k * frame.span / (points - 1)));
        const SimpleRegCurves c = SimpleRegFittedCurves(fit, model, xs, record.optionValue(layout::kValueConfidence));
        // Curve points belong to no data row, so each carries kConstructionRow in place of a row
        // index.
        const std::vector<std::int32_t> curveRows(c.x.size(), kConstructionRow);
        g.addPoints(c.x, c.fitted, curveRows, kPlainLine, kNoMarker);
        if (mean) {
            g.addPoints(c.x, c.upperMean, curveRows, kMeanLimitLine, kNoMarker);
            g.addPoints(c.x, c.lowerMean, curveRows, kMeanLimitLine, kNoMarker);
        }
        if (prediction) {
            g.addPoints(c.x, c.upperPrediction, curveRows, kPredictionLimitLine, kNoMarker);
            g.addPoints(c.x, c.lowerPrediction, curveRows, kPredictionLimitLine, kNoMarker);
        }
    });
}

int SimpleRegObservedPredictedPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kFittedPlotTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const records::VariableEntry& yEntry = record.variableTable[0];
        const layout::Results& fit = simpleRegResults(record);
        const int model = record.optionBlock1[layout::kWordModel];
        // Both axes take the range of Y, since predicted and observed values are on the same
        // scale.
        g.SetAxisScale(1, yEntry.minimum, yEntry.maximum, static_cast<char>(yEntry.type));
        g.SetAxisScale(2, yEntry.minimum, yEntry.maximum, static_cast<char>(yEntry.type));
        g.SetGraphTitleLine(yEntry.expression, 1);
        g.xAxisTitle = programContext().loadString(ids::kSimpleRegPredictedAxis);
        g.yAxisTitle = programContext().loadString(ids::kSimpleRegObservedAxis);
        g.graphTitle = programContext().loadString(ids::kSimpleRegObservedPredictedTitle);
        drawBothAxes(g);

        const SimpleRegData data = simpleRegData(record);
        Series used, excluded;
        // Excluded rows are placed by the fit that left them out. One whose X lies outside the
        // model's domain gets a missing horizontal value.
        dataAndExcluded(
            data, [&](std::size_t i) { return fittedAt(fit, model, data.x[i]); }, used, excluded);
        addSeries(g, used, kNotJoined, kDataMarker);
        if (record.optionBlock1[layout::kWordExcludedRows] > 0)
            addSeries(g, excluded, kNotJoined, kExcludedMarker);

        // The line of equality, where predicted equals observed, runs from the lower of the two
        // axis starts to the higher of the two ends, in data units. Axes of 0 to 10 and 2 to 12
        // give a line from (0, 0) to (12, 12).
        const AxisFrame h = axisFrame(g, 1), v = axisFrame(g, 2);
        const double lo = std::min(axisValue(g, 1, h.origin), axisValue(g, 2, v.origin));
        const double hi = std::max(axisValue(g, 1, h.end()), axisValue(g, 2, v.end()));
        const std::vector<std::int32_t> lineRows(2, kConstructionRow);
        g.addPoints(std::vector<double>{lo, hi}, std::vector<double>{lo, hi}, lineRows, kPlainLine, kNoMarker);
    });
}

int SimpleRegResidualPlotPane(records::PaneView* view, int slot, int item, int variant)
{
    return BuildGraphPane(view, slot, item, kResidualPlotTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const records::VariableEntry& yEntry = record.variableTable[0];
        const records::VariableEntry& xEntry = record.columnTable[0];
        const layout::Results& fit = simpleRegResults(record);
        const int model = record.optionBlock1[layout::kWordModel];
        // The variant is added to the first option word, so the three studentized options must
        // stay consecutive in the layout, in variant order. More than three rows are needed
        // because deleting one of three leaves two points, which a line fits exactly. When the
        // condition fails the plain residuals are plotted, and the axis title below follows the
        // same flag.
        const bool studentized =
            record.optionBlock1[static_cast<std::size_t>(layout::kWordStudentizedVsX + variant)] != 0 &&
            static_cast<int>(fit.n + 0.5) > 3 && fit.sse > 0.0;
        const SimpleRegData data = simpleRegData(record);
        const std::vector<SimpleRegResidualPoint> points =
            SimpleRegResidualPoints(data, fit, model, variant, studentized);
        // The missing value marks a range that has not started, so the first present x sets both
        // ends. Points with a missing x still count towards the largest residual.
        double largest = 0.0, xLow = kMissing, xHigh = kMissing;
        for (const SimpleRegResidualPoint& p : points) {
            largest = std::max(largest, std::fabs(p.residual));
            if (isMissing(p.x))
                continue;
            xLow = isMissing(xLow) ? p.x : std::min(xLow, p.x);
            xHigh = isMissing(xHigh) ? p.x : std::max(xHigh, p.x);
        }

        g.graphTitle = programContext().loadString(ids::kSimpleRegResidualPlotTitle);
        g.SetGraphTitleLine(
            programContext().loadString(studentized ? ids::kSimpleRegStudentizedAxis : ids::kSimpleRegResidualAxis), 1);
        g.yAxisTitle = "{1}";
        switch (variant) {
        case 0:
            g.SetAxisScale(1, xLow, xHigh, static_cast<char>(xEntry.type));
            g.SetGraphTitleLine(xEntry.expression, 2);
            g.xAxisTitle = "{2}";
            break;
        case 1:
            g.SetAxisScale(1, xLow, xHigh, static_cast<char>(yEntry.type));
            g.SetGraphTitleLine(yEntry.expression, 2);
            g.xAxisTitle = programContext().loadString(ids::kSimpleRegPredictedOfYAxis);
            break;
        default:
            // The row axis starts at 0 and ends at the last used row's number; without points it
            // collapses to 0 to 0.
            g.SetAxisScale(1, 0.0, isMissing(xHigh) ? 0.0 : xHigh, 'N');
            g.xAxisTitle = programContext().loadString(ids::kSimpleRegRowNumberAxis);
            break;
        }
        // The range is symmetric about 0: a largest absolute residual of 3.2 asks for -3.2 to 3.2.
        g.SetAxisScale(2, -largest, largest, 'N');
        drawBothAxes(g);

        Series plotted;
        for (const SimpleRegResidualPoint& p : points)
            plotted.add(p.x, p.residual, p.row);
        addSeries(g, plotted, kNotJoined, kDataMarker);
        const AxisFrame h = axisFrame(g, 1);
        const std::vector<std::int32_t> lineRows(2, kConstructionRow);
        // Reference line at residual 0 across the full width of the horizontal axis.
        g.addPoints(std::vector<double>{axisValue(g, 1, h.origin), axisValue(g, 1, h.end())},
                    std::vector<double>{0.0, 0.0}, lineRows, kPlainLine, kNoMarker);

        const int method = g.record()->smoothingMethod;
        if (method > 0) {
            // Without room for the smoother's work the plot goes without its curve.
            try {
                // The smoother's arrays are indexed by row, so rows without a point stay missing:
                // with 5 rows and points on rows 0, 2 and 4, entries 1 and 3 are missing. A
                // negative row count is raised to 0 before the cast, which would otherwise turn it
                // into a huge size, and points on rows beyond the count are skipped rather than
                // written past the end.
                const std::size_t rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
                std::vector<double> xs(rows, kMissing), rs(rows, kMissing);
                for (const SimpleRegResidualPoint& p : points)
                    if (static_cast<std::size_t>(p.row) < rows) {
                        xs[static_cast<std::size_t>(p.row)] = p.x;
                        rs[static_cast<std::size_t>(p.row)] = p.residual;
                    }
                AddSmoothCurve(g, xs, rs, method, g.record()->smoothingSpan);
            } catch (const std::bad_alloc&) {
            }
        }
    });
}

} // namespace orvan
