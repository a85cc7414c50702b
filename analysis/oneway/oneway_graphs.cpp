// The graph panes of One-Way ANOVA and Multiple-Sample Comparison: the values by group, the
// means with their intervals, box-and-whisker plots by group and the residuals against the
// group, the group mean and the observation. Mode 0 takes the groups from the levels of the
// factor, mode 1 from the sample columns.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/distributions/wrappers.h"
#include "kit/graph_axes.h"
#include "kit/number_text.h"
#include "kit/sample_statistics.h"
#include "kit/string_helpers.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/oneway/oneway_analysis.h"
#include "analysis/oneway/oneway_graphs.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::oneway;
using records::isMissing;

// Unscoped so that the plain int the builder tables pass compares with it directly.
enum Mode { kOneWayMode = 0, kMultiSampleMode = 1 };

constexpr int kPointsMarker = 1;
constexpr int kMeanMarker = 5;
constexpr int kFarMarker = 20;
constexpr int kJoined = 1;
constexpr int kFillStyle = 20;
// These are positions in the builder tables. Item 13, the plot against the observation, has no
// constant and is what remains when neither of the two matches.
constexpr int kLevelResidualItem = 11;
constexpr int kMeanResidualItem = 12;

// Across a box, in units of the space of one group: the box, the notch at the median, the caps.

using GraphBody = void (*)(AnalysisRecord& record, const GroupTables& t, PaneGraphBuilder& g, int item, int mode);

// The frame of every pane here: the data error is the frame's; the body sees the tables.
int buildGraph(records::PaneView* view, int slot, int item, std::uint32_t mask, int mode, GraphBody body,
               GroupParts parts = GroupParts::All)
{
    // The tables are loaded inside the callback, so only when a graph is really being built. They
    // live until the body returns, which keeps the spans the body takes from them valid. Without
    // groups the body is not called; the bodies rely on at least one, for example when they divide
    // by k or look for the smallest mean.
    return BuildGraphPane(view, slot, item, mask, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building())
            return;
        const GroupTables t = groupTablesOf(record, parts);
        if (t.levelCount < 1)
            return;
        body(record, t, g, item, mode);
    });
}

// Names are stored blank-padded to 20 characters; the padding would push a label off its tick and
// inflate the longest length boxBody measures.
std::string trimmedName(const GroupTables& t, int group)
{
    return TrimBlanks(t.name(group));
}

// Each group's name below the level axis at j / (k + 1).
void levelLabels(PaneGraphBuilder& g, const GroupTables& t)
{
    // The places are fractions of the axis and have to agree with levelAxis. With k = 3 the axis
    // runs from 0 to 4 and the labels stand at 0.25, 0.5 and 0.75, which are the axis values 1, 2
    // and 3 where the groups' points lie.
    const int k = t.levelCount;
    for (int j = 1; j <= k; ++j)
        g.AddGraphText(trimmedName(t, j - 1), kXTickLabelText, static_cast<double>(j) / (k + 1), -0.05, 0.0);
}

void responseTitles(PaneGraphBuilder& g, const AnalysisRecord& record)
{
    // The axis titles refer to these lines by number: "{1}" gives the response and "{2}" the
    // factor.
    g.SetGraphTitleLine(record.columnTable[0].expression, 1);
    g.SetGraphTitleLine(record.columnTable[1].expression, 2);
}

// The range of the values of all sample columns.
std::pair<double, double> columnsRange(const AnalysisRecord& record, int k)
{
    // The first column sets both ends, since starting from 0 would pull 0 into the range. Columns
    // of 5 to 9 and 7 to 12 give 5 to 12.
    double low = 0.0, high = 0.0;
    for (int c = 0; c < k; ++c) {
        const records::VariableEntry& e = record.columnTable[static_cast<std::size_t>(c)];
        low = c == 0 ? e.minimum : std::min(low, e.minimum);
        high = c == 0 ? e.maximum : std::max(high, e.maximum);
    }
    return {low, high};
}

void scaleResponse(PaneGraphBuilder& g, const AnalysisRecord& record, const GroupTables& t, int axis, int mode)
{
    // A single response hands its own column type to the axis; several sample columns need not
    // share one, so they use 'N'.
    if (mode == kOneWayMode) {
        const records::VariableEntry& e = record.columnTable[0];
        g.SetAxisScale(axis, e.minimum, e.maximum, static_cast<char>(e.type));
    } else {
        const auto [low, high] = columnsRange(record, t.levelCount);
        g.SetAxisScale(axis, low, high, 'N');
    }
}

// A level axis from 0 to k + 1, one tick per group and one at each end.
void levelAxis(PaneGraphBuilder& g, int k)
{
    g.SetAxisTicks(1, 0.0, k + 1.0, 1.0, 0, 0);
}

// The vertical axis with its numbers and the level axis with the names in their place.
void drawLevelAxes(PaneGraphBuilder& g)
{
    tickAxis(g, 2);
    g.SetAxisTickCounts(1, 2, 0, 0);
    g.AddGraphAxis(2, 1, 1);
    g.AddGraphAxis(1, 1, 0);
}

// Every used value as GroupPoints lists them: visit(group, value, row, x).
template <class Visit>
void eachGroupPoint(const records::CProcDoc& record, const GroupTables& t, int mode, Visit&& visit)
{
    // In mode 0 the points come in row order with the groups mixed, and x is the row number
    // counted from 1, so skipped rows leave gaps. A row outside the analysis has level -32768 and
    // drops out at the test for a negative level. The group passed on is below levelCount in both
    // modes, and the visitors index by it unchecked.
    if (mode == kOneWayMode) {
        const std::vector<double>* values = record.columnTable[0].numbers();
        if (!values)
            return;
        for (std::size_t row = 0; row < values->size() && row < t.rowLevels.size(); ++row) {
            const std::int32_t level = t.rowLevels[row];
            if (level < 0 || level >= t.levelCount || isMissing((*values)[row]))
                continue;
            visit(static_cast<int>(level), (*values)[row], static_cast<std::int32_t>(row), row + 1.0);
        }
        return;
    }
    // In mode 1 x runs on across the columns and counts only values that are present. With 3
    // values in the first column, the second column starts at x = 4, and the last x is the number
    // of all points. The row still counts within its own column.
    std::size_t count = 0;
    for (int c = 0; c < t.levelCount; ++c) {
        const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(c)].numbers();
        if (!values)
            continue;
        for (std::size_t row = 0; row < values->size(); ++row)
            if (!isMissing((*values)[row]))
                visit(c, (*values)[row], static_cast<std::int32_t>(row), ++count + 0.0);
    }
}

// At most as many points as eachGroupPoint visits.
std::size_t groupPointCapacity(const records::CProcDoc& record, const GroupTables& t, int mode)
{
    // Missing values are counted too, so this is an upper bound meant for reserving room, not the
    // number of points.
    if (mode == kOneWayMode) {
        const std::vector<double>* values = record.columnTable[0].numbers();
        return values ? std::min(values->size(), t.rowLevels.size()) : 0;
    }
    std::size_t capacity = 0;
    for (int c = 0; c < t.levelCount; ++c)
        if (const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(c)].numbers())
            capacity += values->size();
    return capacity;
}

// A series of points, its room taken at once.
struct Series {
    // The three vectors run in parallel: entry i of each belongs to the same point, and add is
    // what keeps them equally long.
    explicit Series(std::size_t capacity)
    {
        xs.reserve(capacity);
        ys.reserve(capacity);
        rows.reserve(capacity);
    }
    void add(double x, double y, std::int32_t row)
    {
        xs.push_back(x);
        ys.push_back(y);
        rows.push_back(row);
    }
    void addTo(PaneGraphBuilder& g, int lineStyle, int marker) const
    {
        if (!xs.empty())
            g.addPoints(xs, ys, rows, lineStyle, marker);
    }
    std::vector<double> xs, ys;
    std::vector<std::int32_t> rows;
};

void scatterBody(AnalysisRecord& record, const GroupTables& t, PaneGraphBuilder& g, int, int mode)
{
    levelAxis(g, t.levelCount);
    scaleResponse(g, record, t, 2, mode);
    AnalysisContext& context = programContext();
    if (mode == kOneWayMode) {
        responseTitles(g, record);
        g.graphTitle = context.loadString(ids::kOneWayScatterTitle);
        g.xAxisTitle = "{2}";
        g.yAxisTitle = "{1}";
    } else {
        // The two axis titles are the strings right after the graph title, so the three ids must
        // stay consecutive. residualBody uses the second one as well.
        g.graphTitle = context.loadString(ids::kSampleScatterTitle);
        g.xAxisTitle = context.loadString(ids::kSampleScatterTitle + 1);
        g.yAxisTitle = context.loadString(ids::kSampleScatterTitle + 2);
    }
    g.SetGridLineCounts();
    levelLabels(g, t);
    g.AddGraphTitles();
    drawLevelAxes(g);
    Series series(groupPointCapacity(record, t, mode));
    eachGroupPoint(record, t, mode,
                   [&](int group, double value, std::int32_t row, double) { series.add(group + 1.0, value, row); });
    series.addTo(g, 0, kPointsMarker);
}

void meansBody(AnalysisRecord& record, const GroupTables& t, PaneGraphBuilder& g, int, int mode)
{
    AnalysisContext& context = programContext();
    const int k = t.levelCount;
    // The stored number picks title strings by offset, so it is held to 0 through 8, from None to
    // Bonferroni.
    const int kind = std::clamp(record.optionBlock1[layout::kWordIntervalKind], 0, 8);
    const double level = record.optionValue(layout::kValueConfidence);
    levelAxis(g, k);
    if (mode == kOneWayMode) {
        responseTitles(g, record);
        g.xAxisTitle = "{2}";
        g.yAxisTitle = "{1}";
    } else {
        g.xAxisTitle = context.loadString(ids::kMeansPlotSample);
        g.yAxisTitle = context.loadString(ids::kMeansPlotSample + 1);
    }
    std::string title;
    // Kinds 0 to 2 have no confidence level and use a complete title. The others are put together
    // around the level: kind 5 at 95 percent takes the string at kMeansPlotKind + 2 after the
    // number.
    if (kind <= 2) {
        title = context.loadString(ids::kMeansPlotWhole + kind);
    } else {
        title = context.loadString(ids::kMeansPlotAnd) + FormatNumber(level, 16) +
                context.loadString(ids::kMeansPlotPercent) + context.loadString(ids::kMeansPlotKind + kind - 3);
    }
    g.SetGraphTitleLine(title, 3);
    g.graphTitle = "{3}";

    // The plot is computed before the axis is scaled because its low and high take in the means
    // and both ends of every interval.
    const MeansPlot plot = ComputeMeansPlot(t, kind, level);
    g.SetAxisScale(2, plot.low, plot.high, 'N');
    g.SetGridLineCounts();
    levelLabels(g, t);
    g.AddGraphTitles();
    drawLevelAxes(g);

    std::vector<double> xs, ys;
    // A mean belongs to no single row, so its point carries kConstructionRow where data points
    // carry their row.
    std::vector<std::int32_t> rows;
    for (int i = 0; i < k; ++i) {
        xs.push_back(i + 1.0);
        ys.push_back(t.means[static_cast<std::size_t>(i)]);
        rows.push_back(kConstructionRow);
    }
    g.addPoints(xs, ys, rows, 0, kMeanMarker);
    if (kind == 0)
        return;
    // A group without an interval got its mean as both ends from ComputeMeansPlot, so its bar has
    // no length.
    for (int i = 0; i < k; ++i)
        addIntervalBar(g, i + 1.0, plot.lower[static_cast<std::size_t>(i)], plot.upper[static_cast<std::size_t>(i)]);
}

void residualBody(AnalysisRecord& record, const GroupTables& t, PaneGraphBuilder& g, int item, int mode)
{
    AnalysisContext& context = programContext();
    const int k = t.levelCount;
    // The residuals against the level, the level's mean or the observation.
    Series series(groupPointCapacity(record, t, mode));
    // The largest absolute residual, gathered while the points are collected, so the points must
    // come before the axis scale. Residuals of -3 and 2 give an axis from -3 to 3, with the zero
    // line in the middle.
    double d = 0.0;
    eachGroupPoint(record, t, mode, [&](int group, double value, std::int32_t row, double x) {
        const double mean = t.means[static_cast<std::size_t>(group)];
        const double residual = value - mean;
        d = std::max(d, std::fabs(residual));
        series.add(item == kLevelResidualItem ? group + 1.0 : item == kMeanResidualItem ? mean : x, residual, row);
    });
    // Only the first k means count. The iterators may be dereferenced because buildGraph stops
    // when there is no group.
    const auto [lowMean, highMean] = std::minmax_element(t.means.begin(), t.means.begin() + k);
    if (item == kLevelResidualItem) {
        // Fixed from 0 to k + 1 in both analyses, so that the names stand under their groups.
        levelAxis(g, k);
    } else if (item == kMeanResidualItem) {
        g.SetAxisScale(1, *lowMean, *highMean,
                       mode == kOneWayMode ? static_cast<char>(record.columnTable[0].type) : 'N');
    } else {
        // The axis must reach the largest x of eachGroupPoint. In mode 0 that is a row number,
        // which can exceed N: 7 used values spread over 10 rows may have x = 10. In mode 1 x is a
        // running count, so N is enough.
        const int last = mode == kOneWayMode ? record.optionBlock1[layout::kWordScannedRows] : t.observationCount;
        g.SetAxisScale(1, 0.0, last, 'N');
    }
    g.SetAxisScale(2, -d, d, 'N');
    if (mode == kOneWayMode) {
        responseTitles(g, record);
        // Item 12 takes the string at kResidualPredicted and item 13 the one after it.
        g.xAxisTitle =
            item == kLevelResidualItem ? std::string("{2}") : context.loadString(ids::kResidualPredicted + item - 12);
        g.graphTitle = context.loadString(ids::kResidualTitle);
    } else {
        // Starts with the title for the observation plot; the other two items replace it.
        int xTitle = ids::kSampleResidualNumber;
        if (item == kLevelResidualItem)
            xTitle = ids::kSampleScatterTitle + 1;
        else if (item == kMeanResidualItem)
            xTitle = ids::kSampleResidualMean;
        g.xAxisTitle = context.loadString(xTitle);
        g.graphTitle = context.loadString(ids::kSampleResidualTitle);
    }
    g.yAxisTitle = context.loadString(ids::kResidualAxis);
    g.SetGridLineCounts();
    if (item == kLevelResidualItem)
        levelLabels(g, t);
    g.AddGraphTitles();
    tickAxis(g, 2);
    if (item == kLevelResidualItem)
        g.SetAxisTickCounts(1, 2, 0, 0);
    else if (item != kLevelResidualItem)
        tickAxis(g, 1);
    g.AddGraphAxis(2, 1, 1);
    g.AddGraphAxis(1, 1, item == kLevelResidualItem ? 0 : 1);

    // The frame is read only after the axis has been scaled. The zero line runs from one end of it
    // to the other as two joined points without a marker.
    const AxisFrame across = axisFrame(g, 1);
    const std::vector<std::int32_t> two(2, kConstructionRow);
    g.addPoints(std::array<double, 2>{across.origin, across.end()}, std::array<double, 2>{0.0, 0.0}, two, kJoined, 0);
    series.addTo(g, 0, kPointsMarker);
}

void boxBody(AnalysisRecord& record, const GroupTables& t, PaneGraphBuilder& g, int, int mode)
{
    AnalysisContext& context = programContext();
    const auto& words = record.optionBlock1;
    const bool horizontal = words[layout::kWordBoxDirection] != 0;
    if (mode == kOneWayMode && t.observationCount < 2) {
        g.addMessage(context.loadString(ids::kNotEnoughData));
        return;
    }
    const int k = t.levelCount;
    // GroupPoints supplies each value with its row for the markers, while the kept order of the
    // used values saves sorting every group again. That order needs the grouped values, so this
    // pane loads all parts.
    const std::vector<GroupPoint> points = GroupPoints(record, t, mode);
    const std::vector<BoxWhisker> boxes =
        ComputeGroupBoxes(points, t, mode, usedValueOrder(record, t), words[layout::kWordBoxOutliers] != 0,
                          words[layout::kWordBoxNotch] != 0);
    int outside = 0, far = 0;
    for (const BoxWhisker& b : boxes) {
        outside += b.outside;
        far += b.farOutside;
    }
    record.paneResults[layout::kResultBoxOutside] = outside;
    record.paneResults[layout::kResultBoxFarOutside] = far;

    const int dataAxis = horizontal ? 1 : 2;
    const int crossAxis = horizontal ? 2 : 1;
    scaleResponse(g, record, t, dataAxis, mode);
    // The groups share a cross axis from -1 to 1 instead of the 0 to k + 1 of the other plots, so
    // the labels below are placed by centre and not by levelLabels.
    g.SetAxisScale(crossAxis, -1.0, 1.0, 'N');
    g.record()->tickTables[axisIndex(crossAxis)][0] = k + 1;
    std::string levelsTitle, valuesTitle;
    if (mode == kOneWayMode) {
        levelsTitle = record.columnTable[1].expression;
        valuesTitle = record.columnTable[0].expression;
    } else {
        levelsTitle = context.loadString(ids::kMeansPlotSample);
        valuesTitle = context.loadString(ids::kMeansPlotSample + 1);
    }
    // The lines are swapped with the direction, so that "{1}" is the title of the horizontal axis
    // and "{2}" that of the vertical one either way.
    g.SetGraphTitleLine(horizontal ? valuesTitle : levelsTitle, 1);
    g.SetGraphTitleLine(horizontal ? levelsTitle : valuesTitle, 2);
    g.graphTitle = context.loadString(ids::kGroupBoxTitle);
    g.SetGridLineCounts();
    std::size_t longest = 0;
    // Splits -1 to 1 into k equal parts and gives the middle of part j. With k = 3 the centres are
    // -2/3, 0 and 2/3, and their labels stand at 1/6, 1/2 and 5/6 of the axis. Horizontal boxes
    // take the opposite sign, so that the first group is at the top.
    const auto centre = [&](int j) {
        const double c = (2.0 * j + 1.0 - k) / k;
        return horizontal ? -c : c;
    };
    for (int j = 0; j < k; ++j) {
        const std::string name = trimmedName(t, j);
        longest = std::max(longest, name.size());
        const double at = (centre(j) + 1.0) / 2.0;
        if (horizontal)
            g.AddGraphText(name, kYTickLabelText, -0.05, at, 0.0);
        else
            g.AddGraphText(name, kXTickLabelText, at, -0.05, 0.0);
    }
    g.AddGraphTitles();
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    tickAxis(g, dataAxis);
    g.SetAxisTickCounts(crossAxis, 2, 0, 0);
    g.AddGraphAxis(dataAxis, 1, 1);
    // With names on the vertical axis the last argument grows with the longest one: 8 characters
    // give -10.
    g.AddGraphAxis(crossAxis, 1, horizontal ? -2 - static_cast<int>(longest) : 0);

    // Half the distance between two centres, which are 2 / k apart. Offsets from -1 to 1 therefore
    // stay within the space of one group.
    const double d = 1.0 / k;
    std::vector<double> xs, ys;
    std::vector<std::int32_t> rows;
    const auto add = [&](int j, BoxFigurePoint p, std::int32_t row) {
        const double across = centre(j) + p.offset * d;
        xs.push_back(horizontal ? p.value : across);
        ys.push_back(horizontal ? across : p.value);
        rows.push_back(row);
    };
    // Sends what add has gathered as one series and empties the buffers for the next. Each box
    // outline is sent by itself, since a joined series over several boxes would draw lines between
    // them.
    const auto series = [&](int lineStyle, int marker) {
        if (!xs.empty())
            g.addPoints(xs, ys, rows, lineStyle, marker);
        xs.clear();
        ys.clear();
        rows.clear();
    };
    for (int j = 0; j < k; ++j) {
        for (const BoxFigurePoint& p : BoxOutline(boxes[static_cast<std::size_t>(j)]))
            add(j, p, kConstructionRow);
        series(kJoined, 0);
    }
    // Each group's points in their order.
    std::vector<std::vector<std::size_t>> members(static_cast<std::size_t>(k));
    // The lists are needed only for points beyond the fences and stay empty when there are none;
    // beyond is then not called either.
    if (outside + far > 0)
        for (std::size_t i = 0; i < points.size(); ++i)
            members[static_cast<std::size_t>(points[i].group)].push_back(i);
    // Each group's values below its fences first, then those above.
    const auto beyond = [&](bool outer, int marker) {
        for (int j = 0; j < k; ++j) {
            const BoxWhisker& b = boxes[static_cast<std::size_t>(j)];
            // The comparisons below are strict, so a value exactly on a fence is not marked.
            const double lo = outer ? b.lowerOuter : b.lowerInner;
            const double hi = outer ? b.upperOuter : b.upperInner;
            for (const std::size_t i : members[static_cast<std::size_t>(j)])
                if (points[i].value < lo)
                    add(j, {points[i].value, 0.0}, points[i].row);
            for (const std::size_t i : members[static_cast<std::size_t>(j)])
                if (points[i].value > hi)
                    add(j, {points[i].value, 0.0}, points[i].row);
        }
        series(0, marker);
    };
    if (outside + far > 0)
        beyond(false, kPointsMarker);
    // The first pass already took in everything beyond the inner fences, so a value beyond the
    // outer ones gets this marker in addition to its point.
    if (far > 0)
        beyond(true, kFarMarker);
    // The mean is drawn at offset 0, in the middle of the box, with the marker also used for far
    // outside points.
    if (words[layout::kWordBoxMean] != 0) {
        for (int j = 0; j < k; ++j)
            add(j, {boxes[static_cast<std::size_t>(j)].mean, 0.0}, kConstructionRow);
        series(0, kFarMarker);
    }

    // Shapes are given in frame coordinates, not data values, so both frames are read once the
    // axes are scaled. Corner c fills values 2c and 2c + 1 with its horizontal and vertical place,
    // and the direction decides which of a and b is which.
    const AxisFrame along = axisFrame(g, dataAxis);
    const AxisFrame across = axisFrame(g, crossAxis);
    std::vector<records::FacetEntry> parts;
    for (int j = 0; j < k; ++j) {
        for (const auto& corners : BoxFill(boxes[static_cast<std::size_t>(j)])) {
            records::FacetEntry part;
            for (std::size_t c = 0; c < corners.size(); ++c) {
                const double a = along.at(corners[c].value);
                const double b = across.at(centre(j) + corners[c].offset * d);
                part.values[2 * c] = horizontal ? a : b;
                part.values[2 * c + 1] = horizontal ? b : a;
            }
            parts.push_back(part);
        }
    }
    g.addShapes(kFillStyle, parts);
}

// Each group's order statistics of QuartileRanks, read from the used values' order in one pass:
// the used values lie group after group, counts[j] of them in group j, in both modes. None when
// the counts do not add up to the used values or do not match the groups' points, so that the
// caller sorts.
std::vector<std::array<double, 6>> groupQuartileValues(const std::vector<std::vector<double>>& groups,
                                                       const GroupTables& t, std::span<const int> usedOrder)
{
    // An empty result stands for an order or counts that do not fit, such as an order of another
    // length; ComputeGroupBoxes then has the statistics sorted out from the values.
    const std::span<const double> used = usedValues(t);
    if (usedOrder.size() != used.size() || t.counts.size() < groups.size())
        return {};
    std::vector<std::size_t> ends; // each group's end among the used values
    std::vector<std::array<int, 6>> ranks;
    std::size_t end = 0;
    for (std::size_t j = 0; j < groups.size(); ++j) {
        // The positions can be assigned to groups only if the counts describe the same groups as
        // the points, so one mismatch gives up the shortcut for all groups.
        if (static_cast<std::size_t>(std::max(t.counts[j], 0)) != groups[j].size())
            return {};
        end += groups[j].size();
        ends.push_back(end);
        ranks.push_back(QuartileRanks(static_cast<int>(groups[j].size())));
    }
    if (end != used.size())
        return {};
    std::vector<std::array<double, 6>> values(groups.size());
    std::vector<int> seen(groups.size(), 0);
    for (const int position : usedOrder) {
        const auto p = static_cast<std::size_t>(position);
        if (p >= used.size())
            return {};
        // The group is the first whose end lies above the position. Counts of 3 and 2 give ends 3
        // and 5, so position 3 belongs to group 1. An empty group repeats the end before it and is
        // passed over.
        const auto j = static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), p) - ends.begin());
        // The order ascends over all values, so the n-th value met in a group is the n-th smallest
        // of that group. Ranks therefore count from 1.
        const int rank = ++seen[j];
        // Runs through all six without stopping, because in a small group several of the wanted
        // ranks can be the same.
        for (std::size_t i = 0; i < 6; ++i)
            if (ranks[j][i] == rank)
                values[j][i] = used[p];
    }
    return values;
}

} // namespace

// The points keep the order of eachGroupPoint, by row in mode 0 and column after column in mode 1.
std::vector<GroupPoint> GroupPoints(const records::CProcDoc& record, const GroupTables& t, int mode)
{
    std::vector<GroupPoint> points;
    points.reserve(groupPointCapacity(record, t, mode));
    eachGroupPoint(record, t, mode, [&](int group, double value, std::int32_t row, double x) {
        points.push_back({group, value, row, x});
    });
    return points;
}

MeansPlot ComputeMeansPlot(const GroupTables& t, int kind, double levelPercent)
{
    MeansPlot plot;
    const std::vector<MeanInterval> intervals = ComputeMeanIntervals(t, kind, levelPercent);
    const auto k = static_cast<std::size_t>(t.levelCount);
    for (std::size_t i = 0; i < k; ++i) {
        const double m = t.means[i];
        double lower = m, upper = m;
        // An interval counts only when both ends are there; otherwise both stay at the mean. A
        // mean of 10 with 8 to 12 and a mean of 15 without an interval give low 8 and high 15.
        if (kind != 0 && i < intervals.size() && !isMissing(intervals[i].lower) && !isMissing(intervals[i].upper)) {
            lower = intervals[i].lower;
            upper = intervals[i].upper;
        }
        plot.lower.push_back(lower);
        plot.upper.push_back(upper);
        plot.low = i == 0 ? std::min(lower, m) : std::min({plot.low, lower, m});
        plot.high = i == 0 ? std::max(upper, m) : std::max({plot.high, upper, m});
    }
    return plot;
}

std::vector<BoxWhisker> ComputeGroupBoxes(const records::CProcDoc& record, const GroupTables& t, int mode,
                                          bool flagOutside, bool notch)
{
    // For callers without a sorted order: it sorts the used values itself and leaves the record
    // unchanged. boxBody takes the other overload with the order kept in the record.
    return ComputeGroupBoxes(GroupPoints(record, t, mode), t, mode, SortValues(usedValues(t), true), flagOutside,
                             notch);
}

std::vector<BoxWhisker> ComputeGroupBoxes(std::span<const GroupPoint> points, const GroupTables& t, int,
                                          std::span<const int> usedOrder, bool flagOutside, bool notch)
{
    // A negative level count is raised to 0 before the cast, which would otherwise ask for an
    // enormous number of groups.
    const auto k = static_cast<std::size_t>(std::max(t.levelCount, 0));
    std::vector<std::vector<double>> groups(k);
    for (std::size_t j = 0; j < k && j < t.counts.size(); ++j)
        groups[j].reserve(static_cast<std::size_t>(std::max(t.counts[j], 0)));
    // The group is used as an index unchecked, so the points must come from the same tables as t.
    for (const GroupPoint& p : points)
        groups[static_cast<std::size_t>(p.group)].push_back(p.value);
    const std::vector<std::array<double, 6>> quartileValues = groupQuartileValues(groups, t, usedOrder);
    // The mean from the values in the points' order; the median and quartiles from the order
    // statistics the used values' order gave, where it gave them.
    StatisticRequests requests{};
    for (const int s : {kStatCount, kStatAverage})
        requests[static_cast<std::size_t>(s)] = 1;
    // Asks for the median and quartiles on top of the count and mean. It is used only when
    // groupQuartileValues returned nothing.
    StatisticRequests orderRequests = requests;
    for (const int s : {kStatMedian, kStatLowerQuartile, kStatUpperQuartile})
        orderRequests[static_cast<std::size_t>(s)] = 1;
    std::vector<BoxWhisker> boxes;
    for (std::size_t j = 0; j < k; ++j) {
        const std::vector<double>& values = groups[j];
        StatisticResults statistics;
        if (quartileValues.empty()) {
            statistics = ComputeSummaryStatistics(values, orderRequests);
        } else {
            // Only the count and mean are computed from the values here; SetQuartiles adds the
            // rest from the six order statistics.
            statistics = ComputeSummaryStatistics(values, requests);
            SetQuartiles(static_cast<int>(values.size()), quartileValues[j], statistics);
        }
        // With outside points flagged the whiskers reach the farthest values within the inner
        // fences.
        const BoxWhisker b = ComputeBoxWhisker(values, statistics, flagOutside && !values.empty(), notch);
        boxes.push_back(b);
    }
    return boxes;
}

int OneWayScatterPane(records::PaneView* view, int slot, int item, int mode)
{
    // Mode 1 reads its points from the sample columns, mode 0 through each row's level.
    return buildGraph(view, slot, item, 0x2BA57, mode, scatterBody,
                      mode == kMultiSampleMode ? GroupParts::PerGroup : GroupParts::All);
}

int OneWayMeansPlotPane(records::PaneView* view, int slot, int item, int mode)
{
    // Means, counts and standard deviations are per-group figures, so the larger per-value tables
    // are not copied in either mode.
    return buildGraph(view, slot, item, 0x2BA00, mode, meansBody, GroupParts::PerGroup);
}

int OneWayBoxPlotPane(records::PaneView* view, int slot, int item, int mode)
{
    // The direction is read ahead of the build because the mask handed to the frame depends on it.
    // Without a record the mask of the vertical layout is passed.
    const AnalysisRecord* record = analysisRecord(slot);
    const bool horizontal = record && record->optionBlock1[layout::kWordBoxDirection] != 0;
    return buildGraph(view, slot, item, horizontal ? 2144528u : 2144784u, mode, boxBody);
}

int OneWayResidualPlotPane(records::PaneView* view, int slot, int item, int mode)
{
    // The plot against the level has a mask of its own, as it shows names where the other two have
    // numbers. The parts follow the same rule as in the scatter plot, since both draw from
    // eachGroupPoint.
    return buildGraph(view, slot, item, item == kLevelResidualItem ? 0xBA77u : 0xBB77u, mode, residualBody,
                      mode == kMultiSampleMode ? GroupParts::PerGroup : GroupParts::All);
}

} // namespace orvan
