// The plots of the values themselves: the one-dimensional scatterplot, the quantile plot, the
// normal probability plot and the symmetry plot. The last three walk the record's order index.

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/warnings.h"
#include "kit/distributions/wrappers.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graph_frame.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

using records::isMissing;
using records::kMissing;

namespace ids = resource_ids::wexlar;

// New scatterplots spread their points up and down by half the plot's height.
constexpr int kScatterJitter = 50;
constexpr int kMarkerStyle = 1;
constexpr int kLineStyle = 1;

// The percentages that label the normal plot's probability axis; spaced evenly, they lie
// within 2 % of the axis' length of their normal scores.
constexpr std::array<double, 9> kPercentageTicks = {0.1, 1, 5, 20, 50, 80, 95, 99, 99.9};

} // namespace

// Draws each value that is not missing at height 0, in row order rather than sorted order. The
// vertical spread comes from the pane's Vjitter and not from the coordinates, so equal values
// share one point here. A column of 4, missing, 7 gives the points (4, 0) and (7, 0), tagged with
// rows 0 and 2.
int OneVarScatterplotPane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarGraph(view, slot, item, kScatterplotTools, [&](OneVarPaneData& data, PaneGraphBuilder& g) {
        records::PaneGraphRecord& pane = *g.record();
        // A graph that reloaded its texts keeps the jitter the user chose for it.
        const bool newGraph = !pane.elementHeaders.has_value();
        const records::VariableEntry& variable = data.record().variableTable[0];
        g.SetAxisScale(1, variable.minimum, variable.maximum, variable.type);
        g.SetAxisScale(2, -1.0, 1.0, 'N');
        pane.tickTables[1][0] = 2;
        pane.tickTables[1][2] = 2;
        if (newGraph)
            pane.Vjitter = kScatterJitter;
        g.xAxisTitle = "{1}";
        g.graphTitle = programContext().loadString(ids::kScatterplotTitle);
        g.SetGridLineCounts();
        tickAxis(g, 1);
        g.SetAxisTickCounts(2, 2, 0, 0);
        g.AddGraphTitles();
        g.AddGraphAxis(1, 1, 1);

        std::vector<double> xs, ys;
        // Grows in step with xs and ys. Once a missing value is skipped, a point's place in xs is
        // no longer its row, so the row has to be kept beside it.
        std::vector<std::int32_t> rows;
        const std::span<const double> values = data.values();
        for (std::size_t row = 0; row < values.size(); ++row) {
            if (isMissing(values[row]))
                continue;
            xs.push_back(values[row]);
            ys.push_back(0.0);
            rows.push_back(static_cast<std::int32_t>(row));
        }
        g.addPoints(xs, ys, rows, 0, kMarkerStyle);
    });
}

// Plots the sorted values along X against their fraction of the sample up Y. The order index is
// built once ahead of the graph, as a trial, and asked for again inside the callback, which works
// on its own data object.
int OneVarQuantilePlotPane(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = analysisRecord(slot);
    OneVarPaneData check(record);
    // The order of this test matters: errorMessageId is read through the record pointer only once
    // valid() has passed.
    if (check.valid() && record->errorMessageId == 0) {
        // The order index is made before the graph starts: without memory for it there is no graph.
        try {
            // The returned rows are dropped; the call is made so that a failed allocation shows up
            // here, where it ends in a warning and 0 before BuildOneVarGraph is entered.
            check.ascendingRows();
        } catch (const std::bad_alloc&) {
            programContext().showWarning(ids::kInsufficientMemory);
            return 0;
        }
    }
    return BuildOneVarGraph(view, slot, item, kQuantilePlotTools, [&](OneVarPaneData& data, PaneGraphBuilder& g) {
        const std::vector<int> order = data.ascendingRows();
        const records::VariableEntry& variable = data.record().variableTable[0];
        g.SetAxisScale(1, variable.minimum, variable.maximum, variable.type);
        g.SetAxisScale(2, 0.0, 1.0, 'N');
        g.xAxisTitle = "{1}";
        g.yAxisTitle = programContext().loadString(ids::kQuantileAxisTitle);
        g.graphTitle = programContext().loadString(ids::kQuantilePlotTitle);
        drawBothAxes(g);

        // The same order goes to the positions and to addPoints as row tags, so point i and tag i
        // belong to one row.
        const PlottingPositions points = QuantilePlotPositions(data.values(), order);
        g.addPoints(points.values, points.positions, order, 0, kMarkerStyle);
    });
}

// The order must list valid row indexes by ascending value; nothing is checked here. Values 7, 3,
// 5 with order 1, 2, 0 give 3, 5, 7 at 1/6, 1/2 and 5/6. The half step keeps each fraction
// strictly between 0 and 1, and an empty order returns empty lists without dividing by m.
PlottingPositions QuantilePlotPositions(std::span<const double> values, std::span<const int> order)
{
    // The i-th smallest of m values at the fraction (i + 0.5) / m, i from 0.
    const double m = static_cast<double>(order.size());
    PlottingPositions points;
    for (std::size_t i = 0; i < order.size(); ++i) {
        points.values.push_back(values[static_cast<std::size_t>(order[i])]);
        points.positions.push_back((static_cast<double>(i) + 0.5) / m);
    }
    return points;
}

// Pairs the i-th smallest value with the standard normal score of (i + 0.625) / (m + 0.25), i from
// 0. Four values get the probabilities 0.147, 0.382, 0.618 and 0.853, so their scores lie
// symmetrically about 0. The probability stays strictly inside 0 and 1, where the inverse normal
// is finite; a single value gets 0.5 and so the score 0.
PlottingPositions NormalPlotScores(std::span<const double> values, std::span<const int> order)
{
    const double m = static_cast<double>(order.size());
    PlottingPositions scores;
    for (std::size_t i = 0; i < order.size(); ++i) {
        scores.values.push_back(values[static_cast<std::size_t>(order[i])]);
        scores.positions.push_back(InverseNormal((static_cast<double>(i) + 1.0 - 0.375) / (m + 0.25)));
    }
    return scores;
}

// Pairs the values from the outside in: smallest with largest, second smallest with second
// largest, and so on. The input must be ascending. For 1, 2, 4, 7, 11 with median 4 the pairs are
// (3, 7) and (2, 3).
SymmetryPairs SymmetryPlotPairs(std::span<const double> sorted, double median)
{
    const std::size_t m = sorted.size();
    SymmetryPairs pairs;
    // The integer division leaves out the middle value of an odd sample, and gives no pairs for
    // fewer than two values.
    for (std::size_t i = 0; i < m / 2; ++i) {
        pairs.below.push_back(median - sorted[i]);
        pairs.above.push_back(sorted[m - 1 - i] - median);
    }
    return pairs;
}

// Returns the line z = slope * (v - centre), with v in data units and z in normal scores. A
// missing slope stands for a line that is vertical in v, which the caller draws separately. The
// quartile fit reads only the statistics; least squares reads v and z, which must have the same
// length.
NormalPlotLine FitNormalPlotLine(NormalLineFit fit, const StatisticResults& statistics, std::span<const double> v,
                                 std::span<const double> z)
{
    NormalPlotLine line;
    if (fit == NormalLineFit::Quartiles) {
        // A normal distribution's interquartile range is 1.35 standard deviations.
        line.centre = statistics[kStatMedian];
        const double iqr = statistics[kStatUpperQuartile] - statistics[kStatLowerQuartile];
        // The factor is 1 / 1.35, so the slope is one over the estimated standard deviation: a
        // range of 2.7 gives 1 / 2 = 0.5. A zero range has no finite slope and is marked missing.
        line.slope = iqr == 0.0 ? kMissing : 1.0 / (0.7407407407407407 * iqr);
        return line;
    }
    // The means below divide by the sample size, so an empty sample leaves here, as does a fit of
    // neither kind.
    if (fit != NormalLineFit::LeastSquares || v.empty())
        return {kMissing, 0.0};
    const auto n = static_cast<double>(v.size());
    double vbar = 0.0, zbar = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        vbar += v[i];
        zbar += z[i];
    }
    vbar /= n;
    zbar /= n;
    // Least squares of z on v, taken about the means. For v = 1, 2, 3 and z = -0.8, 0, 0.8, sxx is
    // 2 and sxz is 1.6, giving slope 0.8 through centre 2.
    double sxx = 0.0, sxz = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        sxx += (v[i] - vbar) * (v[i] - vbar);
        sxz += (v[i] - vbar) * (z[i] - zbar);
    }
    line.centre = vbar;
    // When all values are equal sxx is 0, and the missing slope takes the place of a division by
    // zero.
    line.slope = sxx > 0.0 ? sxz / sxx : kMissing;
    return line;
}

// Draws the sorted values against their normal scores, with either one on the X axis, and adds the
// fitted line if one is chosen. The direction is read once, before the graph starts, and the
// callback reuses it, so tools, axes, titles and points agree. A null record counts as direction 0
// here.
int OneVarNormalPlotPane(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* record = analysisRecord(slot);
    // d = 1: the data along X and the percentages up the Y axis.
    const bool percentagesUp = record && record->optionBlock1[kWordNormalPlotDirection] != 0;
    const std::uint32_t tools = percentagesUp ? kNormalPlotVerticalTools : kNormalPlotHorizontalTools;
    return BuildOneVarGraph(view, slot, item, tools, [&](OneVarPaneData& data, PaneGraphBuilder& g) {
        AnalysisRecord& r = data.record();
        const StatisticResults statistics =
            data.statistics({kStatCount, kStatMedian, kStatLowerQuartile, kStatUpperQuartile});
        const std::vector<int> order = data.ascendingRows();
        const records::VariableEntry& variable = r.variableTable[0];
        const int dataAxis = percentagesUp ? 1 : 2;
        const int scoreAxis = percentagesUp ? 2 : 1;
        g.SetAxisScale(dataAxis, variable.minimum, variable.maximum, variable.type);
        // This 0 to 1 range is provisional; the normal score range written to the pane record
        // below replaces it before the axes are drawn.
        g.SetAxisScale(scoreAxis, 0.0, 1.0, 'N');
        g.SetGraphTitleLine(percentagesUp ? data.name() : programContext().loadString(ids::kAxisPercentage), 2);
        g.SetGraphTitleLine(percentagesUp ? programContext().loadString(ids::kAxisPercentage) : data.name(), 3);
        g.graphTitle = programContext().loadString(ids::kNormalPlotTitle);
        g.xAxisTitle = "{2}";
        g.yAxisTitle = "{3}";

        // The probability axis runs in normal scores from the 0.1 to the 99.9 percent point,
        // labelled with percentages.
        records::PaneGraphRecord& pane = *g.record();
        const std::size_t s = axisIndex(scoreAxis);
        // About -3.09, and the span about 6.18, since the two end points lie symmetrically about
        // 0.
        const double origin = InverseNormal(0.001);
        const double span = InverseNormal(0.999) - origin;
        pane.axisScales[s] = {origin, span};
        pane.dataRanges[s] = {origin, span};
        pane.tickSteps[s] = 1.0;
        // Slot 0 holds the number of ticks, 9, and the percentages follow from slot 1. The fill
        // clears whatever the table held before.
        auto& ticks = pane.tickTables[s];
        ticks.fill(0.0);
        ticks[0] = static_cast<double>(kPercentageTicks.size());
        std::copy(kPercentageTicks.begin(), kPercentageTicks.end(), ticks.begin() + 1);

        drawBothAxes(g);

        const PlottingPositions scores = NormalPlotScores(data.values(), order);
        const std::vector<double>& v = scores.values;
        const std::vector<double>& z = scores.positions;
        if (percentagesUp)
            g.addPoints(v, z, order, 0, kMarkerStyle);
        else
            g.addPoints(z, v, order, 0, kMarkerStyle);

        // Any other word in the options leaves the plot with its points and no line.
        const auto fit = static_cast<NormalLineFit>(r.optionBlock1[kWordNormalPlotLine]);
        if (fit != NormalLineFit::Quartiles && fit != NormalLineFit::LeastSquares)
            return;
        const NormalPlotLine line = FitNormalPlotLine(fit, statistics, v, z);
        const AxisFrame along = axisFrame(g, dataAxis);
        const AxisFrame across = axisFrame(g, scoreAxis);
        std::array<double, 2> lineV{}, lineZ{};
        if (isMissing(line.slope)) {
            // A line of no spread stands at the centre across the whole probability axis.
            lineV = {line.centre, line.centre};
            lineZ = {across.origin, across.end()};
        } else {
            lineV = {along.origin, along.end()};
            // The line is evaluated at both ends of the data axis: centre 10 and slope 0.5 on an
            // axis from 4 to 16 give the scores -3 and 3.
            lineZ = {line.slope * (along.origin - line.centre), line.slope * (along.end() - line.centre)};
        }
        if (percentagesUp)
            g.addLine(lineV, lineZ, kLineStyle);
        else
            g.addLine(lineZ, lineV, kLineStyle);
    });
}

// Plots each pair's distance above the median against its distance below.
int OneVarSymmetryPlotPane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarGraph(view, slot, item, kSymmetryPlotTools, [&](OneVarPaneData& data, PaneGraphBuilder& g) {
        const StatisticResults statistics = data.statistics({kStatCount, kStatMedian});
        const std::vector<double> sorted = data.sortedValues();
        const double M = statistics[kStatMedian];
        const records::VariableEntry& variable = data.record().variableTable[0];
        // The longer of the two tails scales both axes alike, so equal distances fall on the
        // diagonal. With median 4, minimum 1 and maximum 11 the extent is 7.
        const double extent = std::max(M - variable.minimum, variable.maximum - M);
        g.SetAxisScale(1, 0.0, extent, 'N');
        g.SetAxisScale(2, 0.0, extent, 'N');
        g.xAxisTitle = programContext().loadString(ids::kDistanceBelowMedianTitle);
        g.yAxisTitle = programContext().loadString(ids::kDistanceAboveMedianTitle);
        g.graphTitle = programContext().loadString(ids::kSymmetryPlotTitle);
        drawBothAxes(g);

        // A symmetric sample lies on the diagonal.
        const SymmetryPairs pairs = SymmetryPlotPairs(sorted, M);
        // A point here comes from two rows, so it carries kConstructionRow instead of a row
        // number.
        const std::vector<std::int32_t> marks(pairs.below.size(), kConstructionRow);
        g.addPoints(pairs.below, pairs.above, marks, 0, kMarkerStyle);
        const AxisFrame x = axisFrame(g, 1);
        const AxisFrame y = axisFrame(g, 2);
        const std::array<double, 2> diagonalX{x.origin, x.end()};
        const std::array<double, 2> diagonalY{y.origin, y.end()};
        g.addLine(diagonalX, diagonalY, kLineStyle);
    });
}

} // namespace orvan
