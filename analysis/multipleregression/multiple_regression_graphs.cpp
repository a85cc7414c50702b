// The graph panes of Multiple Regression. The per-row values come from the same diagnostics the
// residual tables list; the panes only place them.

#include "analysis/multipleregression/multiple_regression_graphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/distributions/wrappers.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/least_squares.h"
#include "kit/sample_statistics.h"
#include "kit/smoothing.h"
#include "analysis/multipleregression/multiple_regression_analysis.h"
#include "analysis/multipleregression/multiple_regression_save.h"
#include "analysis/multipleregression/multiple_regression_strings.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

namespace strings = multireg_strings;
using namespace records::multipleregression;
using records::isMissing;
using records::kMissing;

// Builds the graphs of a fit already held in the record: component effects, observed against
// predicted values, residuals, and the fitted line with optional limits. Each pane hands
// BuildGraphPane a callback that leaves at once unless the graph builder is building. The callback
// reads the rows through multiRegRows, sets scales and titles, draws the axes and then adds its
// points through a Series. Reference lines that span the frame come after drawBothAxes, because
// their ends are read back with axisFrame. Small helpers turn absent columns, short vectors and
// missing cells into kMissing or a skipped row.
constexpr std::uint32_t kPlotTools = 0x40BB17;
constexpr std::uint32_t kResidualPlotTools = 0xC0BB17;
constexpr int kNotJoined = 0;
constexpr int kPlainLine = 1;
constexpr int kLimitSegment = 6;
constexpr int kDataMarker = 1;
constexpr int kExcludedMarker = 2;
constexpr int kNoMarker = 0;

// The points of a series as the graph's block of points holds them (x, y, row), written once
// here and copied there in one piece; room for `most` points.
class Series {
public:
    // The array starts uninitialised, so only the first size() points may be read. add does not
    // check the room either: the caller must pass the largest number of points it can add, which
    // the panes do by giving a row count.
    explicit Series(std::size_t most) : values_(std::make_unique_for_overwrite<double[]>(3 * most)) {}
    void add(double x, double y, std::int32_t row)
    {
        double* point = values_.get() + 3 * count_++;
        point[0] = x;
        point[1] = y;
        point[2] = static_cast<double>(row);
    }
    std::size_t size() const { return count_; }
    double x(std::size_t i) const { return values_[3 * i]; }
    double y(std::size_t i) const { return values_[3 * i + 1]; }
    std::size_t row(std::size_t i) const { return static_cast<std::size_t>(values_[3 * i + 2]); }
    std::span<const double> packed() const { return {values_.get(), 3 * count_}; }

private:
    std::unique_ptr<double[]> values_;
    std::size_t count_ = 0;
};

// Both ends stay kMissing until a value that is not missing arrives, so an empty range is handed
// on as missing rather than as 0. Adding 4, a missing value and -1 leaves low at -1 and high at 4.
struct Range {
    double low = kMissing, high = kMissing;
    void add(double v)
    {
        if (isMissing(v))
            return;
        low = isMissing(low) ? v : std::min(low, v);
        high = isMissing(high) ? v : std::max(high, v);
    }
};

// Frame positions on a logarithmic axis are powers of ten, while points are added in data units. A
// frame end of 2 becomes 100 on a logarithmic axis and stays 2 on a linear one. Without a graph
// record the axis counts as linear.
double axisValue(const PaneGraphBuilder& g, int axis, double frameValue)
{
    return g.record() && g.record()->logarithmic[axisIndex(axis)] != 0 ? std::pow(10.0, frameValue) : frameValue;
}

void addLine(PaneGraphBuilder& g, double x0, double y0, double x1, double y1, int line)
{
    const std::vector<std::int32_t> rows(2, kConstructionRow);
    g.addPoints(std::vector<double>{x0, x1}, std::vector<double>{y0, y1}, rows, line, kNoMarker);
}

// Gives an empty span both for a column number outside the list and for a column without numbers;
// read through at, such a column is missing in every row. The span refers to the record's own
// vector and must not outlive it.
std::span<const double> columnValues(const AnalysisRecord& record, int column)
{
    if (column < 0 || column >= record.columnCount)
        return {};
    const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(column)].numbers();
    return values ? std::span<const double>(*values) : std::span<const double>{};
}

// A stored column choice that points past the current list of columns falls back to the first.
int chosenColumn(const AnalysisRecord& record, int word)
{
    return records::multipleregression::plottedColumn(record.optionBlock1[static_cast<std::size_t>(word)],
                                                      record.columnCount);
}

double at(std::span<const double> values, std::size_t row)
{
    return row < values.size() ? values[row] : kMissing;
}

// Callers test this before they index y and fitted directly or subtract them. A row without an
// observed value fails here even when it has a predicted one.
bool hasFit(const MultiRegRows& rows, std::size_t r)
{
    return r < rows.y.size() && r < rows.fitted.size() && !isMissing(rows.y[r]) && !isMissing(rows.fitted[r]);
}

bool isExcluded(const MultiRegRows& rows, std::size_t r)
{
    return r < rows.excluded.size() && rows.excluded[r] != 0;
}

// A series of many points goes into the graph's block of points, which the engine takes as it
// stands, rather than through the point arrays and a copy of them.
void addSeries(PaneGraphBuilder& g, const Series& series, int line, int marker)
{
    g.addPackedBlockPoints(series.packed(), line, marker);
}

} // namespace

int MultiRegComponentPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kPlotTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const int column = chosenColumn(record, kWordComponentColumn);
        const records::VariableEntry& xEntry = record.columnTable[static_cast<std::size_t>(column)];
        const records::VariableEntry& yEntry = record.variableTable[kEntryDependent];
        // The constant, when fitted, takes place 0 among the coefficients and the means, which
        // moves the columns up by one: column 2 is term 3 with a constant and term 2 without.
        const std::size_t term = static_cast<std::size_t>(column + (record.optionBlock1[kWordConstant] != 0 ? 1 : 0));
        const double b = multiRegResults(record).coefficients[term];
        const std::vector<double>* means = record.variableTable[kEntryMeans].numbers();
        const double mean = means && term < means->size() ? (*means)[term] : 0.0;
        const std::span<const double> xs = columnValues(record, column);
        const MultiRegRows rows = multiRegRows(record);

        Series used(rows.fitted.size()), excluded(rows.fitted.size());
        Range values;
        for (std::size_t r = 0; r < rows.fitted.size(); ++r) {
            if (!hasFit(rows, r) || isMissing(at(xs, r)))
                continue;
            // The centred effect of the term plus the row's residual. With b = 2, mean 5, x = 8, y
            // = 21 and a fitted value of 20 it is 2 * 3 + 1 = 7. The line has 6 at that x, so the
            // point stands off it by the residual.
            const double v = b * (xs[r] - mean) + (rows.y[r] - rows.fitted[r]);
            values.add(v);
            if (MultiRegRowUsed(rows, r))
                used.add(xs[r], v, static_cast<std::int32_t>(r));
            else if (isExcluded(rows, r))
                excluded.add(xs[r], v, static_cast<std::int32_t>(r));
        }
        g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, static_cast<char>(xEntry.type));
        g.SetAxisScale(2, values.low, values.high, 'N');
        g.SetGraphTitleLine(xEntry.expression, 1);
        g.SetGraphTitleLine(yEntry.expression, 2);
        g.xAxisTitle = "{1}";
        g.yAxisTitle = programContext().loadString(strings::kComponentAxis);
        g.graphTitle = programContext().loadString(strings::kComponentTitle);
        drawBothAxes(g);
        addSeries(g, used, kNotJoined, kDataMarker);
        if (record.optionBlock1[kWordExcludedCount] > 0)
            addSeries(g, excluded, kNotJoined, kExcludedMarker);
        const AxisFrame h = axisFrame(g, 1);
        const double low = axisValue(g, 1, h.origin), high = axisValue(g, 1, h.end());
        addLine(g, low, b * (low - mean), high, b * (high - mean), kPlainLine);
        record.paneResultDoubles[kTestCentring] = mean;
    });
}

int MultiRegObservedPredictedPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kPlotTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const records::VariableEntry& yEntry = record.variableTable[kEntryDependent];
        const MultiRegRows rows = multiRegRows(record);
        // One range serves both axes, so an observed value equal to its prediction has the same
        // place on each scale. With observed values from 2 to 10 and fitted values from 1 to 9,
        // both axes are given 1 to 10.
        Range range;
        range.add(yEntry.minimum);
        range.add(yEntry.maximum);
        for (const double f : rows.fitted)
            range.add(f);
        g.SetAxisScale(1, range.low, range.high, static_cast<char>(yEntry.type));
        g.SetAxisScale(2, range.low, range.high, static_cast<char>(yEntry.type));
        g.SetGraphTitleLine(yEntry.expression, 1);
        g.xAxisTitle = programContext().loadString(strings::kPredictedAxis);
        g.yAxisTitle = programContext().loadString(strings::kObservedAxis);
        g.graphTitle = programContext().loadString(strings::kObservedPredictedTitle);
        drawBothAxes(g);

        Series used(rows.fitted.size()), excluded(rows.fitted.size());
        for (std::size_t r = 0; r < rows.fitted.size(); ++r) {
            if (!hasFit(rows, r))
                continue;
            if (MultiRegRowUsed(rows, r))
                used.add(rows.fitted[r], rows.y[r], static_cast<std::int32_t>(r));
            else if (isExcluded(rows, r))
                excluded.add(rows.fitted[r], rows.y[r], static_cast<std::int32_t>(r));
        }
        addSeries(g, used, kNotJoined, kDataMarker);
        if (record.optionBlock1[kWordExcludedCount] > 0)
            addSeries(g, excluded, kNotJoined, kExcludedMarker);
        const AxisFrame h = axisFrame(g, 1), v = axisFrame(g, 2);
        // The line of equality is cut to the stretch both frames share. With a horizontal axis
        // from 0 to 10 and a vertical one from 2 to 12 it would go from (2, 2) to (10, 10).
        const double lo = std::max(axisValue(g, 1, h.origin), axisValue(g, 2, v.origin));
        const double hi = std::min(axisValue(g, 1, h.end()), axisValue(g, 2, v.end()));
        addLine(g, lo, lo, hi, hi, kPlainLine);
    });
}

int MultiRegResidualPlotPane(records::PaneView* view, int slot, int item, int variant)
{
    return BuildGraphPane(view, slot, item, kResidualPlotTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const records::VariableEntry& yEntry = record.variableTable[kEntryDependent];
        const int column = chosenColumn(record, kWordResidualColumn);
        const records::VariableEntry& xEntry = record.columnTable[static_cast<std::size_t>(column)];
        const std::span<const double> xs = columnValues(record, column);
        const MultiRegRows rows = multiRegRows(record);
        // The type words of the three variants lie side by side, so the variant is added to the
        // first. Even when Studentized residuals are chosen, the plot falls back to plain ones
        // unless the fit has more than one residual degree of freedom and a positive error sum;
        // the axis title follows the same flag.
        const bool studentized = record.optionBlock1[static_cast<std::size_t>(kWordResidualType10 + variant)] != 0 &&
                                 rows.residualDf > 1 && rows.sse > 0.0;

        Series plotted(rows.fitted.size());
        double largest = 0.0;
        for (std::size_t r = 0; r < rows.fitted.size(); ++r) {
            const MultiRegRowDiagnostics d = MultiRegResiduals(rows, r, studentized);
            if (!d.used)
                continue;
            const double value = studentized ? d.studentized : d.residual;
            // A row whose deleted fit has no error, or whose leverage is 1, has no Studentized
            // residual to place: the tables' stand-in codes would only stretch the axis.
            if (isMissing(value) || value == kUnboundedInfluence)
                continue;
            const double x = variant == 0 ? at(xs, r) : variant == 1 ? rows.fitted[r] : static_cast<double>(r + 1);
            // The greatest distance from 0 sets both ends of the vertical axis, which keeps the
            // zero line in the middle: values of -1.5 and 3.2 give -3.2 to 3.2. With nothing
            // plotted both ends are 0.
            largest = std::max(largest, std::fabs(value));
            plotted.add(x, value, static_cast<std::int32_t>(r));
        }

        g.graphTitle = programContext().loadString(strings::kResidualPlotTitle);
        g.SetGraphTitleLine(
            programContext().loadString(studentized ? strings::kStudentizedAxis : strings::kResidualAxis), 1);
        g.yAxisTitle = "{1}";
        switch (variant) {
        case 0:
            g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, static_cast<char>(xEntry.type));
            g.SetGraphTitleLine(xEntry.expression, 2);
            g.xAxisTitle = "{2}";
            break;
        case 1:
            g.SetAxisScale(1, yEntry.minimum, yEntry.maximum, static_cast<char>(yEntry.type));
            g.SetGraphTitleLine(yEntry.expression, 2);
            g.xAxisTitle = programContext().loadString(strings::kPredictedOfYAxis);
            break;
        default:
            // Points were added in rising row order, so the last one has the greatest row number.
            // The empty case is tested first because size() - 1 would wrap round.
            g.SetAxisScale(1, 0.0, plotted.size() == 0 ? 0.0 : plotted.x(plotted.size() - 1), 'N');
            g.xAxisTitle = programContext().loadString(strings::kRowNumberAxis);
            break;
        }
        g.SetAxisScale(2, -largest, largest, 'N');
        drawBothAxes(g);

        addSeries(g, plotted, kNotJoined, kDataMarker);
        const AxisFrame h = axisFrame(g, 1);
        addLine(g, axisValue(g, 1, h.origin), 0.0, axisValue(g, 1, h.end()), 0.0, kPlainLine);

        const int method = g.record()->smoothingMethod;
        if (method > 0) {
            // Without room for the smoother's work the plot goes without its curve.
            try {
                // The smoother gets one cell per data row, with kMissing where no point was
                // plotted, so a cell's index is still its row. If rows 0 and 2 of 4 were plotted,
                // cells 1 and 3 stay missing. Rows at or past count are passed over, and a
                // negative row count becomes 0.
                const std::size_t count = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
                std::vector<double> sx(count, kMissing), sy(count, kMissing);
                for (std::size_t i = 0; i < plotted.size(); ++i)
                    if (plotted.row(i) < count) {
                        sx[plotted.row(i)] = plotted.x(i);
                        sy[plotted.row(i)] = plotted.y(i);
                    }
                AddSmoothCurve(g, sx, sy, method, g.record()->smoothingSpan);
            } catch (const std::bad_alloc&) {
            }
        }
    });
}

int MultiRegFittedModelPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildGraphPane(view, slot, item, kPlotTools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const records::VariableEntry& yEntry = record.variableTable[kEntryDependent];
        const int column = chosenColumn(record, kWordFittedPlotColumn);
        const records::VariableEntry& xEntry = record.columnTable[static_cast<std::size_t>(column)];
        const std::span<const double> xs = columnValues(record, column);
        const int axis = record.optionBlock1[kWordFittedPlotAxis];
        const int limits = record.optionBlock1[kWordFittedPlotLimits];
        const MultiRegRows rows = multiRegRows(record);
        const auto xOf = [&](std::size_t r) {
            return axis == 0 ? at(xs, r) : axis == 1 ? rows.fitted[r] : static_cast<double>(r + 1);
        };

        g.SetGraphTitleLine(yEntry.expression, 1);
        g.yAxisTitle = "{1}";
        switch (axis) {
        case 0:
            g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, static_cast<char>(xEntry.type));
            g.SetGraphTitleLine(xEntry.expression, 2);
            break;
        case 1:
            g.SetAxisScale(1, yEntry.minimum, yEntry.maximum, static_cast<char>(yEntry.type));
            g.SetGraphTitleLine(programContext().loadString(strings::kFittedModelPredictedAxis), 2);
            break;
        default:
            g.SetAxisScale(1, 0.0, static_cast<double>(record.optionBlock1[kWordLastUsedRow]), 'N');
            g.SetGraphTitleLine(programContext().loadString(strings::kFittedModelRowAxis), 2);
            break;
        }
        g.xAxisTitle = "{2}";
        g.SetAxisScale(2, yEntry.minimum, yEntry.maximum, static_cast<char>(yEntry.type));
        g.graphTitle = programContext().loadString(strings::kFittedModelTitle);
        drawBothAxes(g);

        Series used(rows.fitted.size());
        // Collects each row with a predicted value, also one that has no observed value or was
        // left out by the user. Such rows belong to the line and can get limits, though only used
        // rows are drawn as points.
        std::vector<std::size_t> fittedRows;
        fittedRows.reserve(rows.fitted.size());
        for (std::size_t r = 0; r < rows.fitted.size(); ++r) {
            if (isMissing(rows.fitted[r]))
                continue;
            fittedRows.push_back(r);
            if (MultiRegRowUsed(rows, r))
                used.add(xOf(r), rows.y[r], static_cast<std::int32_t>(r));
        }
        addSeries(g, used, kNotJoined, kDataMarker);

        // The line through the fitted values, by X with missing values last and equal ones in
        // row order.
        Series line(fittedRows.size());
        if (axis == 0) {
            std::vector<double> lineXs(fittedRows.size());
            for (std::size_t i = 0; i < fittedRows.size(); ++i)
                lineXs[i] = at(xs, fittedRows[i]);
            // SortValues gives positions in lineXs, not data rows, so each is looked up in
            // fittedRows. With fittedRows 0, 3, 5 and X values 7, 2, 4, the order 1, 2, 0 visits
            // rows 3, 5 and 0.
            for (const int i : SortValues(lineXs, true)) {
                const std::size_t r = fittedRows[static_cast<std::size_t>(i)];
                line.add(lineXs[static_cast<std::size_t>(i)], rows.fitted[r], kConstructionRow);
            }
        } else {
            // No sorting is needed here: row numbers already rise, and with predicted values on
            // both axes the points lie on one straight line.
            for (const std::size_t r : fittedRows)
                line.add(xOf(r), rows.fitted[r], kConstructionRow);
        }
        addSeries(g, line, kPlainLine, kNoMarker);

        // Points and line are already in the graph, so leaving here only drops the limits.
        if (limits < 1 || limits > 4 || rows.residualDf <= 1 || rows.sse <= 0.0)
            return;
        // The option is a percentage and the limits are two-sided, so half of the remainder goes
        // to each tail: 95 gives a level of 0.95 and the quantile at 0.975.
        const double level = record.optionValue(kValueConfidence) / 100.0;
        const double tc = TQuantile(level + (1.0 - level) / 2.0, rows.residualDf);
        const double mse = rows.sse / rows.residualDf;
        // The choice answers two questions at once: 1 is forecast limits and 2 limits for the
        // mean, both for all fitted rows; 3 and 4 are the same pair for prediction rows only.
        const bool forecast = limits == 1 || limits == 3;
        const bool predictionRowsOnly = limits >= 3;
        for (const std::size_t r : fittedRows) {
            const bool predictionRow = isMissing(at(rows.y, r)) || isExcluded(rows, r);
            if (predictionRowsOnly && !predictionRow)
                continue;
            // The same standard errors as the reports table and the saved limits: a weighted fit's
            // leverage carries the row's weight, which they take out again.
            const PredictionErrors errors =
                PredictionStandardErrors(at(rows.leverages, r), MultiRegRowWeight(rows, r), mse);
            if (isMissing(errors.mean))
                continue;
            // Half the length of the row's own vertical segment. With tc = 2, a standard error of
            // 1.5 and a fitted value of 10 it is 3, and the segment runs from 7 to 13.
            const double d = tc * (forecast ? errors.forecast : errors.mean);
            addLine(g, xOf(r), rows.fitted[r] - d, xOf(r), rows.fitted[r] + d, kLimitSegment);
        }
    });
}

} // namespace orvan
