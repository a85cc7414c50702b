// The control charts drawn: the first chart (item 8) and the second (item 9), with their
// points, connecting line, centre line, limits (constant or per subgroup), warning lines,
// overlay lines and the legend of the limits.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/graph_builder.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/chart_constants.h"
#include "modules/quality/chart_graphs.h"
#include "modules/quality/chart_record.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace ids = resource_ids::sovrin;

namespace quental {
namespace {

namespace mf = modframework;

using records::kMissing;
// The pane's tools: identify, locate, brushing, scaling and Exclude (bit 22); the label
// column's panes leave out the one that reads tick labels from the positions.
constexpr std::uint32_t kChartTools = 0x40BB17;
// Differs from the mask above in bit 8 (0x100) alone.
constexpr std::uint32_t kLabelledChartTools = 0x40BA17;

// Markers and lines are numbered separately and their values overlap: 1 is both the within marker
// and the connecting line, 11 both the original-data marker and the centre line. A marker belongs
// in addPoints and a line style in addLine; the compiler will not notice a mix-up, as both are
// plain ints.
enum Style : int {
    kNoMarker = 0,
    kWithinMarker = 1,
    kExcludedMarker = 2,
    kOriginalMarker = 11,
    kBeyondMarker = 13,
    kConnectingLine = 1,
    kInnerWarningLine = 3,
    kLimitLine = 6,
    kOuterWarningLine = 8,
    kCentreLine = 11,
    kOverlayLine = 18,
};

// Missing values, NaN and infinities all count as absent, so whatever passes this test is a finite
// number that can go into an axis range or a line.
bool graphsPresent(double v)
{
    return !records::isMissing(v) && std::isfinite(v);
}

// An index past the end reads as missing, so that vectors of different lengths, or empty ones, can
// be walked with one subgroup index.
double graphsAt(const std::vector<double>& values, std::size_t i)
{
    return i < values.size() ? values[i] : kMissing;
}

// No flags at all, or too few of them, means not flagged.
bool graphsFlagged(const std::vector<std::int32_t>* flags, std::size_t i)
{
    return flags && i < flags->size() && (*flags)[i] != 0;
}

std::string trimmedFixed(double value)
{
    return mf::FormatLegendNumber(value);
}

// The span of the values added so far. low and high mean something only once empty is false, so
// callers test it before they scale an axis.
struct Range {
    double low = 0.0;
    double high = 0.0;
    bool empty = true;
    void add(double v)
    {
        if (!graphsPresent(v))
            return;
        // The first value sets both ends; otherwise the initial zeros would pull the range to 0,
        // and values of 10 and 12 would give 0 to 12.
        low = empty ? v : std::min(low, v);
        high = empty ? v : std::max(high, v);
        empty = false;
    }
};

// A limit as one line of steps one subgroup wide over the included subgroups, centred on each,
// the last one carried to the axis end; or one line across the axis.
void addLimit(orvan::PaneGraphBuilder& g, const std::vector<double>& positions,
              const std::vector<std::size_t>& graphsAt, const std::vector<double>& values, double constant,
              bool perSubgroup, double start, double end, int style)
{
    // Subgroups at 1 and 2 with limits 8 and 9 give the points (0.5, 8), (1.5, 8), (1.5, 9), (2.5,
    // 9): flat steps joined by a riser halfway between the subgroups.
    std::vector<double> xs;
    std::vector<double> ys;
    // A constant limit reads neither values nor the subgroup list, so a caller may pass empty
    // values with perSubgroup false.
    if (!perSubgroup) {
        if (!graphsPresent(constant))
            return;
        xs = {start, end};
        ys = {constant, constant};
        g.addLine(xs, ys, style);
        return;
    }
    for (std::size_t k = 0; k < graphsAt.size(); ++k) {
        // values runs parallel to the list of included subgroups and is read by k, while positions
        // is read by the subgroup's own index. Passing a full per-subgroup vector as values would
        // shift the limits as soon as one subgroup is excluded.
        const double v = values[k];
        if (!graphsPresent(v))
            continue;
        const double x = positions[graphsAt[k]];
        xs.insert(xs.end(), {x - 0.5, x + 0.5});
        ys.insert(ys.end(), {v, v});
    }
    if (xs.empty())
        return;
    // The max only ever lengthens the last step: one that already reaches past the axis end is
    // kept.
    xs.back() = std::max(xs.back(), end);
    g.addLine(xs, ys, style);
}

// The graph's Commentator paragraph, sent after the pane is finished.
void finishChartPane(records::PaneView* view, int slot, records::CProcDoc& record, int item)
{
    mf::FinishGraphPane(view, slot);
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

// The statistic's points: beyond the limits, within them, the line through the included ones,
// and the excluded ones (at 0 where they have no value).
void addSubgroupPoints(orvan::PaneGraphBuilder& g, const std::vector<double>& positions, const std::vector<double>& values,
                       const std::vector<std::size_t>& included, const std::vector<std::size_t>& excluded,
                       const std::vector<std::int32_t>* beyondFlags)
{
    // Gathers the subgroups that pass keep and adds them in one marker style. The parameter
    // graphsAt hides the function of that name, which is why the function is called with its
    // namespace. Each point carries its subgroup index as its row.
    const auto points = [&](const std::vector<std::size_t>& graphsAt, int marker, auto keep) {
        std::vector<double> px, py;
        std::vector<std::int32_t> rows;
        for (std::size_t i : graphsAt) {
            if (!keep(i))
                continue;
            px.push_back(quental::graphsAt(positions, i));
            py.push_back(graphsPresent(quental::graphsAt(values, i)) ? values[i] : 0.0);
            rows.push_back(static_cast<std::int32_t>(i));
        }
        if (!px.empty())
            g.addPoints(px, py, rows, 0, marker);
    };
    points(included, kBeyondMarker, [&](std::size_t i) { return graphsFlagged(beyondFlags, i); });
    points(included, kWithinMarker, [&](std::size_t i) { return !graphsFlagged(beyondFlags, i); });
    // Excluded subgroups are left out of the line, so it runs straight from the neighbour before
    // to the neighbour after. values is read without a test here: included may list only subgroups
    // that have a value.
    std::vector<double> lx, ly;
    for (std::size_t i : included) {
        lx.push_back(quental::graphsAt(positions, i));
        ly.push_back(values[i]);
    }
    if (!lx.empty())
        g.addLine(lx, ly, kConnectingLine);
    points(excluded, kExcludedMarker, [](std::size_t) { return true; });
}

// The x axis as scaled: its start and end.
struct AxisSpan {
    double start;
    double end;
};

// Ticks, titles and both axes of a chart over the subgroups. With a label column the x axis
// shows each subgroup's label under its position (in two rows when more than five lie flat);
// rotated labels stand upright.
AxisSpan addSubgroupAxes(orvan::PaneGraphBuilder& g, records::CProcDoc& record, std::size_t count,
                         const std::vector<double>& positions, bool labelled, bool rotate)
{
    // The tick counts are set before the scale is read back. The record holds an axis as an offset
    // and a length, so an offset of 0 and a factor of 10 make an axis from 0 to 10; without a
    // record both stay 0.
    g.setTickCounts();
    records::PaneGraphRecord* pane = g.record();
    const double start = pane ? pane->axisScales[0].offset : 0.0;
    const double length = pane ? pane->axisScales[0].factor : 0.0;
    if (pane) {
        // Bit value 2 of the frame word stands the x-axis labels upright.
        pane->Frameon = rotate ? (pane->Frameon | 2) : (pane->Frameon & ~2);
    }
    if (labelled)
        g.SetAxisTickCounts(1, 2, 0, 0);
    g.AddGraphTitles();
    if (!labelled) {
        g.AddGraphAxis(1, 1, 1);
    } else {
        g.AddGraphAxis(1, 1, 0);
        // One row of labels below the ticks (twice their length when they point outwards); the
        // even subgroups' labels three rows lower when many lie flat.
        const double tick = pane ? pane->Ticlgth / 1000.0 : 0.0;
        const double row = pane ? 1.2 * pane->TXSize[orvan::kXTickLabelText - 1] / 385.0 : 0.0;
        // Heights here are fractions of the plot, negative below the axis. With a Ticlgth of 20
        // and a text size of 10, tick is 0.02 and row about 0.031, so the labels stand at about
        // -0.051, or -0.071 when the axis style is -1 and the ticks point outwards.
        const double below = -tick - row - (pane && pane->AXStyle[0] == -1 ? tick : 0.0);
        const bool staggered = count > 5 && !rotate;
        for (std::size_t i = 0; i < count && i < positions.size(); ++i) {
            // i counts from 0, so an odd i is the second, fourth or sixth subgroup, and those are
            // the ones lowered.
            const double y = below - (staggered && i % 2 == 1 ? 3.0 * row : 0.0);
            // A label's x is also a fraction of the axis: position 5 on an axis from 0 to 10 is
            // placed at 0.5. A zero length would divide by zero, so the label then goes to 0.
            g.AddGraphText(mf::TrimBlanks(LabelOf(record, i)), orvan::kXTickLabelText,
                           length != 0.0 ? (graphsAt(positions, i) - start) / length : 0.0, y, 0.0);
        }
    }
    g.AddGraphAxis(2, 1, 1);
    return {start, start + length};
}
} // namespace

// Draws the first chart when chart is negative and the second otherwise. One pass over the
// subgroups finds the axis ranges and the counts. The scales are set from those, and only then are
// the axes, points, limits, warning lines, overlays and legend added, because the lines across the
// plot need the start and end of the axis as scaled. The result is 1 on every path, also when the
// slot has no record.
int BuildChartGraph(records::PaneView* view, int slot, int item, int chart)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
    if (record->errorMessageId != 0) {
        mf::AddGraphText(mf::LoadResString(ids::kNoOutputDataError), orvan::kMessageText, 0.0, 1.0, 0.0);
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const int kind = ChartKindOf(*record);
    // Only the first chart of a CuSum kind has its own drawing; its second chart goes on below
    // like the others.
    if (chart < 0 && cc::isCusumKind(kind))
        return BuildCusumChartGraph(view, slot, item, chart);
    const bool second = chart >= 0;
    const ChartSettings s = SettingsOf(*record);
    const cc::Results& r = record->results<cc::Results>();
    const std::vector<double>& x = VectorOf(*record, second ? cc::kVecStat2 : cc::kVecStat1);
    const std::vector<double>& upper = VectorOf(*record, second ? cc::kVecUpper2 : cc::kVecUpper1);
    const std::vector<double>& lower = VectorOf(*record, second ? cc::kVecLower2 : cc::kVecLower1);
    const std::vector<double>& rawUpper = VectorOf(*record, second ? cc::kVecRawUpper2 : cc::kVecRawUpper1);
    const std::vector<double>& rawLower = VectorOf(*record, second ? cc::kVecRawLower2 : cc::kVecRawLower1);
    const std::vector<double>& positions = VectorOf(*record, cc::kVecNumbers);
    const std::vector<double>& original = VectorOf(*record, cc::kVecOverlay1);
    const std::vector<std::int32_t>* beyondFlags = record->columnTable[second ? cc::kVecBeyond2 : cc::kVecBeyond1].flags();
    const std::vector<std::int32_t>* excludedFlags = record->exclusionEntry.flags();
    const double ucl = second ? r.ucl2 : r.ucl1;
    const double cl = second ? r.cl2 : r.cl1;
    const double lcl = second ? r.lcl2 : r.lcl1;
    const double rawUcl = r.unclamped[second ? 3 : 0];
    const double rawCl = r.unclamped[second ? 4 : 1];
    const double rawLcl = r.unclamped[second ? 5 : 2];
    const double u = s.multiples[second ? 2 : 0];
    const double l = s.multiples[second ? 3 : 1];
    const bool labelled = !mf::TrimBlanks(record->variableTable[cc::kEntryLabels].expression).empty();
    // Limits are stepped when the sizes differ and the average size is not used in their place.
    // Kinds numbered above kC have stepped limits whatever these options say, so the order of the
    // kind constants matters here.
    const bool perSubgroup =
        (record->optionBlock1[cc::kWordUseAverageSize] == 0 && record->optionBlock1[cc::kWordConstantSize] == 0) ||
        kind > cc::kC;
    // For moving-average and EWMA kinds the first overlay vector is drawn as the original data;
    // further down the same vector is the source of the moving-average line. The kind decides how
    // it is read.
    const bool showOriginal = !second && (cc::isMovingAverageKind(kind) || cc::isEwmaKind(kind)) &&
                              record->optionBlock1[cc::kWordPlotOriginal] != 0;
    const bool individualsSecond = second && cc::isIndividualsKind(kind);

    // The count is stored as a double: adding 0.5 before the cut rounds it to the nearest whole
    // number, and the max keeps a negative one from turning into a huge unsigned value.
    const std::size_t count = static_cast<std::size_t>(std::max(r.subgroupCount + 0.5, 0.0));
    Range ys;
    Range xs;
    std::vector<std::size_t> included;
    int beyond = 0;
    int excluded = 0;
    for (std::size_t i = 0; i < count && i < x.size(); ++i) {
        const bool out = graphsFlagged(excludedFlags, i);
        if (!graphsPresent(x[i])) {
            // An excluded subgroup without a moving range is still counted and gets a point at 0,
            // so 0 has to be inside the y range. Other subgroups without a value are passed over.
            if (individualsSecond && out) {
                ++excluded;
                ys.add(0.0);
                xs.add(graphsAt(positions, i));
            }
            continue;
        }
        // Excluded subgroups widen the axes as well, since their points are drawn, but they leave
        // the loop before the beyond-limit count.
        ys.add(x[i]);
        if (showOriginal)
            ys.add(graphsAt(original, i));
        xs.add(graphsAt(positions, i));
        if (out) {
            ++excluded;
            continue;
        }
        included.push_back(i);
        const double up = graphsAt(upper, i);
        const double low = graphsAt(lower, i);
        // Strict comparisons: a point lying exactly on a limit is not beyond it. A missing limit
        // on one side leaves only the other side to be tested.
        if ((graphsPresent(low) && x[i] < low) || (graphsPresent(up) && x[i] > up))
            ++beyond;
    }
    // Adding a missing centre has no effect, so no test is needed.
    ys.add(cl);
    for (std::size_t i : included) {
        if (graphsPresent(u))
            ys.add(perSubgroup ? graphsAt(upper, i) : ucl);
        if (graphsPresent(l))
            ys.add(perSubgroup ? graphsAt(lower, i) : lcl);
    }
    // The loop above adds nothing when no subgroup is included, so constant limits are added once
    // more here. Stepped limits have no single value; the missing value stands in for them and is
    // ignored by add.
    if (graphsPresent(u))
        ys.add(perSubgroup ? kMissing : ucl);
    if (graphsPresent(l))
        ys.add(perSubgroup ? kMissing : lcl);
    // Without any subgroup the axis runs from 1 to 2, because the scale needs some width.
    if (xs.empty) {
        xs.add(1.0);
        xs.add(2.0);
    }
    if (ys.empty)
        ys.add(0.0);
    // Labels make the axis a character axis; otherwise the type of the numbers column is used, or
    // 'N' when that column has none.
    const char xType = labelled ? 'C' : (record->columnTable[cc::kVecNumbers].type ? record->columnTable[cc::kVecNumbers].type : 'N');
    g.SetAxisScale(1, xs.low, xs.high, xType);
    g.SetAxisScale(2, ys.low, ys.high, 'N');
    // Stored before the pane is finished, because finishChartPane passes the record on to the
    // commentary.
    record->paneResults[static_cast<std::size_t>(second ? cc::kPaneChart2Beyond : cc::kPaneChart1Beyond)] = beyond;
    record->paneResults[static_cast<std::size_t>(second ? cc::kPaneChart2Excluded : cc::kPaneChart1Excluded)] =
        excluded;
    g.SetGridLineCounts();

    // Titles: the chart's, " for " the variable, the axes'.
    int title = ids::kXBarChart;
    // The X-bar titles are the starting values and stay for any first chart that matches none of
    // the branches below.
    int yTitle = ids::kXBarStatistic;
    if (second) {
        title = kind == cc::kXbarS            ? ids::kSChart
                : kind == cc::kXbarS2         ? ids::kSSquaredChart
                : cc::isIndividualsKind(kind) ? ids::kMr2Chart
                                              : ids::kRangeChart;
        yTitle = kind == cc::kXbarS            ? ids::kSStatistic
                 : kind == cc::kXbarS2         ? ids::kSSquaredStatistic
                 : cc::isIndividualsKind(kind) ? ids::kMr2Statistic
                                               : ids::kRangeStatistic;
    } else if (kind == cc::kIndividuals) {
        title = ids::kXChart;
        yTitle = ids::kXStatistic;
    } else if (cc::isAttributeKind(kind)) {
        // The attribute charts' string ids run in the order of the kinds, two apart for the chart
        // titles and one apart for the statistics. The kind after kP thus takes kPChart + 2 and
        // kPStatistic + 1, and new strings must not break these sequences.
        title = ids::kPChart + 2 * (kind - cc::kP);
        yTitle = ids::kPStatistic + (kind - cc::kP);
    } else if (cc::isMovingAverageKind(kind)) {
        title = ids::kMaChart;
        yTitle = ids::kMaStatistic;
    } else if (cc::isEwmaKind(kind)) {
        title = ids::kEwmaChart;
        yTitle = ids::kEwmaStatistic;
    }
    const bool observations = record->optionBlock1[cc::kWordInputForm] == 0;
    std::string forLine;
    if (observations) {
        g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[cc::kEntryObservations].expression), 1);
        forLine = mf::LoadResString(ids::kFor1);
    } else if (!second) {
        g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[cc::kEntryStatistic].expression), 2);
        forLine = mf::LoadResString(ids::kFor2);
    } else {
        g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[cc::kEntryDispersion].expression), 3);
        forLine = mf::LoadResString(ids::kFor3);
    }
    g.graphTitle = mf::LoadResString(title) + forLine;
    g.xAxisTitle = mf::LoadResString(cc::countsObservations(kind) ? ids::kObservation : ids::kSubgroup);
    g.yAxisTitle = mf::LoadResString(yTitle);
    const AxisSpan axis = addSubgroupAxes(g, *record, count, positions, labelled,
                                          record->optionBlock1[static_cast<std::size_t>(second ? cc::kWordRotateLabels2
                                                                                               : cc::kWordRotateLabels1)] != 0);
    records::PaneGraphRecord* pane = g.record();
    const double start = axis.start;
    const double end = axis.end;

    // The points: beyond, within, the connecting line, excluded.
    std::vector<std::size_t> excludedAt;
    // The same condition as in the range loop above, so the excluded points drawn agree with the
    // count stored for the pane.
    for (std::size_t i = 0; i < count && i < x.size(); ++i)
        if (graphsFlagged(excludedFlags, i) && (graphsPresent(x[i]) || individualsSecond))
            excludedAt.push_back(i);
    addSubgroupPoints(g, positions, x, included, excludedAt, beyondFlags);
    std::vector<double> px, py;
    std::vector<std::int32_t> rows;
    const auto flush = [&](int line, int marker) {
        if (!px.empty())
            g.addPoints(px, py, rows, line, marker);
        px.clear();
        py.clear();
        rows.clear();
    };

    // The centre line and the limits.
    if (graphsPresent(cl)) {
        const double cx[] = {start, end};
        const double cy[] = {cl, cl};
        g.addLine(cx, cy, kCentreLine);
    }
    // Picks a vector's entries for the included subgroups, in their order, which is the layout
    // addLimit expects of its values.
    const auto valuesAt = [&](const std::vector<double>& v) {
        std::vector<double> out;
        for (std::size_t i : included)
            out.push_back(graphsAt(v, i));
        return out;
    };
    // The sigma multiple is the switch: a missing multiple means that no limit is drawn on that
    // side, whatever the limit vectors hold.
    if (graphsPresent(u))
        addLimit(g, positions, included, valuesAt(upper), ucl, perSubgroup, start, end, kLimitLine);
    if (graphsPresent(l))
        addLimit(g, positions, included, valuesAt(lower), lcl, perSubgroup, start, end, kLimitLine);

    // Warning lines: given values under control to standard with given limits, else at the
    // warning sigma's share of the unclamped distance from the centre.
    const bool given = s.controlToStandard && s.specifyLimits;
    const int firstWord = second ? cc::kWordOuterWarning2 : cc::kWordOuterWarning1;
    const int sigmaValue = second ? cc::kValueOuterSigma2 : cc::kValueOuterSigma1;
    const int givenValue = second ? cc::kValueGivenOuterUpper2 : cc::kValueGivenOuterUpper1;
    // w is 0 for the outer line and 1 for the inner one, whose switch and sigma are stored right
    // after the outer one's. Given values lie as outer upper, outer lower, inner upper, inner
    // lower, so the inner lower line reads givenValue + 3.
    for (int w = 0; w < 2; ++w) {
        if (record->optionBlock1[static_cast<std::size_t>(firstWord + w)] == 0)
            continue;
        const int style = w == 0 ? kOuterWarningLine : kInnerWarningLine;
        const double sigma = record->optionValue(sigmaValue + w);
        for (int side = 0; side < 2; ++side) {
            const double multiple = side == 0 ? u : l;
            if (!graphsPresent(multiple))
                continue;
            if (given) {
                addLimit(g, positions, included, {}, record->optionValue(givenValue + 2 * w + side), false, start, end,
                         style);
                continue;
            }
            const double share = side == 0 ? sigma / multiple : sigma / -multiple;
            const std::vector<double>& raw = side == 0 ? rawUpper : rawLower;
            std::vector<double> line;
            for (std::size_t i : included)
                line.push_back(graphsPresent(graphsAt(raw, i)) && graphsPresent(rawCl)
                                   ? cl + (graphsAt(raw, i) - rawCl) * share
                                   : kMissing);
            const double rawConstant = side == 0 ? rawUcl : rawLcl;
            double constant =
                graphsPresent(rawConstant) && graphsPresent(rawCl) ? cl + (rawConstant - rawCl) * share : kMissing;
            // A lower warning line that would reach the clamped limit is left out.
            const double drawn = side == 0 ? ucl : lcl;
            // Restates the share in terms of the limit as drawn. With a centre of 4, a raw lower
            // limit of -2 clamped to 0 and a share of 2/3, it is (-6 / -4) * 2/3 = 1: the warning
            // line would fall on the drawn limit and is dropped. The test drawn != cl keeps the
            // division from having a zero divisor.
            const double scale = graphsPresent(drawn) && drawn != cl && graphsPresent(rawConstant)
                                     ? (rawConstant - rawCl) / (drawn - cl) * share
                                     : 0.0;
            if (side == 1 && scale >= 1.0)
                constant = kMissing;
            addLimit(g, positions, included, line, constant, perSubgroup, start, end, style);
        }
    }
    // The overlay lines.
    if (kind < cc::kMaIndividuals || second) {
        const int maWord = second ? cc::kWordMaLine2 : cc::kWordMaLine1;
        const int ewmaWord = second ? cc::kWordEwmaLine2 : cc::kWordEwmaLine1;
        const std::pair<int, int> overlays[] = {{maWord, second ? cc::kVecMa2 : cc::kVecOverlay1},
                                                {ewmaWord, second ? cc::kVecEwma2 : cc::kVecEwma1}};
        // Each overlay has its own switch and vector. Excluded subgroups and missing entries are
        // skipped, so the line bridges the gap instead of breaking.
        for (const auto& [switchWord, vector] : overlays) {
            if (record->optionBlock1[static_cast<std::size_t>(switchWord)] == 0)
                continue;
            const std::vector<double>& v = VectorOf(*record, vector);
            std::vector<double> lx, ly;
            for (std::size_t i : included)
                if (graphsPresent(graphsAt(v, i))) {
                    lx.push_back(graphsAt(positions, i));
                    ly.push_back(graphsAt(v, i));
                }
            if (!lx.empty())
                g.addLine(lx, ly, kOverlayLine);
        }
    }
    if (showOriginal) {
        // Runs over all subgroups, so the original value of an excluded one is shown too, as long
        // as both it and the chart's statistic are present.
        for (std::size_t i = 0; i < count && i < x.size(); ++i) {
            if (!graphsPresent(x[i]) || !graphsPresent(graphsAt(original, i)))
                continue;
            px.push_back(graphsAt(positions, i));
            py.push_back(original[i]);
            rows.push_back(static_cast<std::int32_t>(i));
        }
        flush(0, kOriginalMarker);
    }

    // The legend: the constant limits with the digits of the pane, in room kept right of the plot.
    if (pane)
        pane->legendFlag = 1;
    for (int line = 10; line <= 12; ++line)
        g.SetGraphTitleLine(" ", line);
    const int size = pane ? pane->TXSize[orvan::kLegendText - 1] : 0;
    const int colour = pane ? pane->TXColor[orvan::kLegendText - 1] : 0;
    const int font = pane ? pane->TXFont[orvan::kLegendText - 1] : 0;
    g.SetGraphTitleLine(trimmedFixed(cl), 11);
    g.AddStyledGraphText(mf::LoadResString(ids::kCenterlineB), 1.1, 0.8, 0.0, size, colour, font, 0, 3);
    if (graphsPresent(u)) {
        g.SetGraphTitleLine(mf::LoadResString(ids::kUcl) + trimmedFixed(ucl), 10);
        g.AddStyledGraphText("{A}", 1.1, 0.95, 0.0, size, colour, font, 0, 3);
    }
    if (graphsPresent(l)) {
        g.SetGraphTitleLine(mf::LoadResString(ids::kLcl) + trimmedFixed(lcl), 12);
        g.AddStyledGraphText("{C}", 1.1, 0.65, 0.0, size, colour, font, 0, 3);
    }
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, labelled ? kLabelledChartTools : kChartTools);
    finishChartPane(view, slot, *record, item);
    return 1;
}

// The CuSum chart: the cumulative sums with the V-mask, whose arms run back from the mask
// subgroup and meet at its vertex one lead distance beyond it.
int BuildCusumChartGraph(records::PaneView* view, int slot, int item, int /*chart*/)
{
    // Follows the same steps as BuildChartGraph, but with a centre fixed at 0 and a V-mask in
    // place of constant or stepped limits. The mask's geometry comes from VMaskOf; the arms'
    // heights are the stored upper and lower vectors.
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (record->errorMessageId != 0) {
        record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
            mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
        mf::AddGraphText(mf::LoadResString(ids::kNoOutputDataError), orvan::kMessageText, 0.0, 1.0, 0.0);
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const int kind = ChartKindOf(*record);
    const ChartSettings s = SettingsOf(*record);
    const cc::Results& r = record->results<cc::Results>();
    const std::vector<double>& sums = VectorOf(*record, cc::kVecStat1);
    const std::vector<double>& upper = VectorOf(*record, cc::kVecUpper1);
    const std::vector<double>& lower = VectorOf(*record, cc::kVecLower1);
    const std::vector<double>& positions = VectorOf(*record, cc::kVecNumbers);
    const std::vector<std::int32_t>* beyondFlags = record->columnTable[cc::kVecBeyond1].flags();
    const std::vector<std::int32_t>* excludedFlags = record->exclusionEntry.flags();
    const bool labelled = !mf::TrimBlanks(record->variableTable[cc::kEntryLabels].expression).empty();
    // Cutting the count to the length of sums lets the loops below read sums[i] without a bounds
    // test.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(r.subgroupCount + 0.5, 0.0)), sums.size());
    const VMask mask = VMaskOf(*record);

    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
    Range xs;
    Range ys;
    std::vector<std::size_t> included;
    std::vector<std::size_t> excluded;
    for (std::size_t i = 0; i < count; ++i) {
        // Both the sum and the position must be present, because the arms and the ranges read them
        // directly for the subgroups listed here.
        if (!graphsPresent(sums[i]) || !graphsPresent(graphsAt(positions, i)))
            continue;
        xs.add(positions[i]);
        ys.add(sums[i]);
        (graphsFlagged(excludedFlags, i) ? excluded : included).push_back(i);
    }
    // The vertex usually lies right of the last subgroup, so the axis has to be widened to keep
    // the tip of the mask in view.
    if (mask.valid)
        xs.add(mask.vertexX);
    if (xs.empty) {
        xs.add(1.0);
        xs.add(2.0);
    }
    // Zero is added first, so the range cannot be empty. The y axis is then made symmetric about
    // the centre line: sums from -3 to 7 give an axis from -7 to 7.
    ys.add(0.0);
    const double reach = std::max(std::fabs(ys.low), std::fabs(ys.high));
    const char xType = labelled ? 'C' : (record->columnTable[cc::kVecNumbers].type ? record->columnTable[cc::kVecNumbers].type : 'N');
    g.SetAxisScale(1, xs.low, xs.high, xType);
    g.SetAxisScale(2, -reach, reach, 'N');
    g.SetGridLineCounts();

    const bool observations = record->optionBlock1[cc::kWordInputForm] == 0;
    if (observations)
        g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[cc::kEntryObservations].expression), 1);
    else
        g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[cc::kEntryStatistic].expression), 3);
    g.graphTitle = mf::LoadResString(ids::kCuSumChart) + mf::LoadResString(observations ? ids::kFor1 : ids::kFor3);
    g.xAxisTitle = mf::LoadResString(kind == cc::kCusumIndividuals ? ids::kObservation : ids::kSubgroup);
    g.yAxisTitle = mf::LoadResString(ids::kCuSum);
    const AxisSpan axis = addSubgroupAxes(g, *record, count, positions, labelled,
                                          record->optionBlock1[cc::kWordRotateLabels1] != 0);

    addSubgroupPoints(g, positions, sums, included, excluded, beyondFlags);
    {
        const double zx[] = {axis.start, axis.end};
        const double zy[] = {0.0, 0.0};
        g.addLine(zx, zy, kCentreLine);
    }
    if (mask.valid) {
        // One arm runs through the limit values of the included subgroups up to and including the
        // mask subgroup, then to the vertex at the height of the mask subgroup's sum. Subgroups
        // after the mask subgroup have no part in it.
        const auto arm = [&](const std::vector<double>& values) {
            std::vector<double> ax, ay;
            for (std::size_t i : included) {
                if (i > mask.index || !graphsPresent(graphsAt(values, i)))
                    continue;
                ax.push_back(positions[i]);
                ay.push_back(values[i]);
            }
            ax.push_back(mask.vertexX);
            ay.push_back(mask.sum);
            g.addLine(ax, ay, kLimitLine);
        };
        // Each arm follows the switch of its own sigma multiple, so a one-sided mask is possible;
        // the horizontal lead line is drawn in either case.
        if (graphsPresent(s.multiples[0]))
            arm(upper);
        if (graphsPresent(s.multiples[1]))
            arm(lower);
        const double lx[] = {mask.maskX, mask.vertexX};
        const double ly[] = {mask.sum, mask.sum};
        g.addLine(lx, ly, kLimitLine);
    }
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, labelled ? kLabelledChartTools : kChartTools);
    finishChartPane(view, slot, *record, item);
    return 1;
}

// Works out where the V-mask stands: the mask subgroup, its sum, and the vertex at the lead
// distance beyond it. When the mask cannot be placed, it returns early without setting valid, so
// callers must test that before using the other values; lead is filled in either way.
VMask VMaskOf(records::CProcDoc& record)
{
    VMask mask;
    const ChartSettings s = SettingsOf(record);
    const cc::Results& r = record.results<cc::Results>();
    const std::vector<double>& sums = VectorOf(record, cc::kVecStat1);
    const std::vector<double>& positions = VectorOf(record, cc::kVecNumbers);
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(r.subgroupCount + 0.5, 0.0)), sums.size());
    // The spacing of the subgroups in x units, from the first two with a sum and a position.
    std::size_t first = count;
    // Stays 1 when fewer than two subgroups qualify. Otherwise the difference in x is divided by
    // the difference in index: positions 1 and 5 at indices 0 and 2 give a spacing of 2 for each
    // subgroup.
    double dx = 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!graphsPresent(sums[i]) || !graphsPresent(graphsAt(positions, i)))
            continue;
        if (first == count) {
            first = i;
            continue;
        }
        dx = (positions[i] - positions[first]) / static_cast<double>(i - first);
        break;
    }
    // Under control to standard the given sigma is used, not the estimate.
    const double sigma = s.controlToStandard ? s.stdSigma : r.sigma;
    const double shift = s.cusumShift * sigma;
    // The lead is counted in subgroups. An alpha and beta of 0.05, a shift of 1 sigma and an
    // average size of 5 give 2/5 * ln(38), about 1.46; with a spacing of 2 the vertex then stands
    // about 2.9 x units beyond the mask subgroup.
    mask.lead = 2.0 * sigma * sigma / (r.averageSize * shift * shift) * std::log(2.0 * (1.0 - s.cusumBeta) / s.cusumAlpha);
    const int position = record.optionBlock1[cc::kWordVmaskPosition];
    // The stored position counts from 1, so 0 or a number past the last subgroup means no mask. A
    // sigma of 0 makes the lead 0/0, which the finiteness test catches.
    if (position < 1 || static_cast<std::size_t>(position) > count || !std::isfinite(mask.lead) || !graphsPresent(dx))
        return mask;
    mask.index = static_cast<std::size_t>(position - 1);
    mask.maskX = graphsAt(positions, mask.index);
    mask.sum = sums[mask.index];
    mask.vertexX = mask.maskX + mask.lead * dx;
    mask.valid = graphsPresent(mask.maskX) && graphsPresent(mask.sum);
    return mask;
}

namespace {

constexpr std::uint32_t kCurveTools = 0xBB00;

// A graph holding one message in place of the pane.
int refusedPane(records::PaneView* view, int slot, records::CProcDoc& record, int item, int message)
{
    // Begins and finishes the pane by itself, so a caller must not have begun one already; it
    // returns 1 so that the caller can return its result directly.
    record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record.keepScaling, record.rowsAtSetup);
    mf::AddGraphText(mf::LoadResString(message), orvan::kMessageText, 0.0, 1.0, 0.0);
    mf::FinishGraphPane(view, slot);
    return 1;
}

// The chance that a normal statistic of spread s about x falls within [l, u] (either may be
// missing), each tail taken on the side where it is small.
double normalWithin(double x, double s, double u, double l)
{
    if (graphsPresent(u) && graphsPresent(l)) {
        // Both forms are equal on paper and differ in rounding. With limits -3 and 3, a spread of
        // 1 and a level of -10, the first form takes the difference of two tiny tails, at -7 and
        // -13, and keeps its digits; the second would subtract two numbers that are both nearly 1.
        if (x < 0.5 * (u + l))
            return mf::NormalCdf((x - l) / s) - mf::NormalCdf((x - u) / s);
        return mf::NormalCdf((u - x) / s) - mf::NormalCdf((l - x) / s);
    }
    // With a single limit the answer is one tail: below the upper limit, or above the lower one.
    return graphsPresent(u) ? mf::NormalCdf((u - x) / s) : mf::NormalCdf((x - l) / s);
}

// The chance that a count falls within [l, u] (in counts; either may be missing): P(X <= floor u)
// less P(X <= ceil l - 1), from the lower and upper tails of the count's distribution.
template <class Lower, class Upper> double countWithin(double u, double l, Lower lower, Upper upper)
{
    // A lower limit of 0 or less shuts out no count and is treated as none. With limits 2.3 and
    // 7.8 the counts 3 to 7 are inside, and the result is P(X <= 7) - P(X <= 2).
    const bool hasLow = graphsPresent(l) && std::ceil(l) >= 1.0;
    if (graphsPresent(u) && std::floor(u) < 0.0)
        return 0.0;
    // With only a lower limit, the upper tail is asked for directly: the chance of ceil l or more.
    // That avoids taking a lower tail near 1 away from 1.
    if (!graphsPresent(u))
        return hasLow ? upper(std::ceil(l)) : 1.0;
    const double below = lower(std::floor(u));
    // The max keeps the chance from going below 0 when rounding or a lower limit above the upper
    // one makes the difference negative.
    return hasLow ? std::max(below - lower(std::ceil(l) - 1.0), 0.0) : below;
}

} // namespace

// Gathers what the OC curve needs from the record: limits, centre, and the spread of the plotted
// statistic. OcAcceptance then works from this model alone, so both the scale of the limits and
// that of the spread must be settled here.
OcCurveModel OcCurveOf(records::CProcDoc& record)
{
    OcCurveModel m;
    const int kind = ChartKindOf(record);
    const ChartSettings s = SettingsOf(record);
    const cc::Results& r = record.results<cc::Results>();
    m.kind = kind;
    m.normalized = s.normalize;
    m.upper = graphsPresent(s.multiples[0]) ? r.ucl1 : kMissing;
    // The lower limit is taken before clamping. A limit whose multiple is switched off becomes
    // missing, and the chance is then taken one-sided.
    m.lower = graphsPresent(s.multiples[1]) ? r.rawLcl1 : kMissing;
    m.centre = r.cl1;
    m.size = r.averageSize;
    double sigma = r.sigma;
    if (s.controlToStandard && !s.specifyLimits)
        sigma = s.stdSigma;
    // The number of observations one plotted value is worth. With 5 per subgroup, a moving average
    // of order 5 counts as 25, and an EWMA with lambda 0.1 as 5 * 1.9 / 0.1 = 95, the long-run
    // value once the start has worn off.
    double effective = r.averageSize;
    if (cc::isMovingAverageKind(kind))
        effective *= s.maOrder1;
    else if (cc::isEwmaKind(kind))
        effective *= (2.0 - s.lambda1) / s.lambda1;
    const bool attribute = cc::isAttributeKind(kind);
    // An attribute chart's sigma is taken as the spread of the statistic itself; for the others it
    // is the process sigma and has to be divided by the root of the effective size.
    m.spread = attribute ? sigma : sigma / std::sqrt(effective);
    if (m.normalized) {
        // The level is the shift in process sigmas; attribute charts are read on the normal
        // scale there, as their limits are.
        if (!attribute) {
            // Normalized limits count in spreads of the statistic, while the x axis counts in
            // process sigmas. With an effective size of 25, a limit of 3 becomes 0.6 and the
            // spread 0.2, so the limit is still three spreads away.
            if (graphsPresent(m.upper))
                m.upper /= std::sqrt(effective);
            if (graphsPresent(m.lower))
                m.lower /= std::sqrt(effective);
            m.spread = 1.0 / std::sqrt(effective);
        } else {
            m.spread = 1.0;
        }
        m.centre = 0.0;
    }
    return m;
}

// The chance that one plotted value falls within the limits when the process level is x. Means and
// normalized charts use the normal distribution; plain attribute charts turn limits and level into
// counts and sum a discrete distribution.
double OcAcceptance(const OcCurveModel& m, double x)
{
    if (!cc::isAttributeKind(m.kind) || m.normalized)
        return normalWithin(x, m.spread, m.upper, m.lower);
    // The binomial needs a whole number of trials, so an average size of 49.6 counts as 50.
    const double trials = std::round(m.size);
    switch (m.kind) {
    case cc::kP:
    case cc::kNp: {
        // Binomial counts of the rounded average size; the np chart's level is a mean count.
        const double p = std::clamp(m.kind == cc::kP ? x : x / trials, 0.0, 1.0);
        // Limits of the p chart are proportions and become counts here: 0.12 with 50 trials is 6.
        // Those of the np chart are counts already, and there it is the level that is divided by
        // the trials. The clamp on p covers levels at the ends of the axis that would give an
        // impossible chance.
        const double scale = m.kind == cc::kP ? trials : 1.0;
        return countWithin(
            graphsPresent(m.upper) ? m.upper * scale : kMissing, graphsPresent(m.lower) ? m.lower * scale : kMissing,
            [&](double k) { return k < 0.0 ? 0.0 : mf::BinomialLowerTail(k, trials, p); },
            [&](double k) { return k <= 0.0 ? 1.0 : mf::BinomialUpperTail(k, trials, p); });
    }
    default: {
        // Poisson counts: per unit for the u chart, of the whole subgroup for the c chart.
        const double scale = m.kind == cc::kU ? m.size : 1.0;
        // A u chart's level and limits are per unit and are multiplied by the average size: 1.2
        // defects per unit over 10 units make a mean of 12. The max keeps a negative level from
        // giving a negative mean.
        const double mean = std::max(x * scale, 0.0);
        return countWithin(
            graphsPresent(m.upper) ? m.upper * scale : kMissing, graphsPresent(m.lower) ? m.lower * scale : kMissing,
            [&](double k) { return PoissonCdf(mean, k); },
            [&](double k) { return k <= 0.0 ? 1.0 : mf::PoissonUpperTail(k, mean); });
    }
    }
}

// The OC curve: the chance that the next statistic falls within the first chart's limits, as
// the process level moves; and a probe point on it for the Commentator.
int BuildOCCurveGraph(records::PaneView* view, int slot, int item, int kind)
{
    // The refusals come before a pane is begun, because refusedPane begins its own. After them the
    // curve is laid over the axis as scaled, and the probe values are stored before the pane is
    // finished.
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    if (record->errorMessageId != 0)
        return refusedPane(view, slot, *record, item, ids::kNoOutputDataError);
    const ChartSettings s = SettingsOf(*record);
    // Given limits rule the curve out only for kinds up to kIndividuals; the kinds after it go on.
    if (s.controlToStandard && s.specifyLimits && kind <= cc::kIndividuals)
        return refusedPane(view, slot, *record, item, ids::kNoOcCurveWithLimits);
    const OcCurveModel m = OcCurveOf(*record);
    // The negated comparison refuses a NaN spread as well as zero or a negative one; infinity
    // needs its own test.
    if (!(m.spread > 0.0) || !std::isfinite(m.spread))
        return refusedPane(view, slot, *record, item, ids::kNoOcCurveSigmaZero);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
    // Six spreads either side of the centre. A plain attribute level cannot be below 0, nor a
    // proportion above 1, so the range is cut there; a normalized level is a shift and may be
    // negative.
    double low = m.centre - 6.0 * m.spread;
    double high = m.centre + 6.0 * m.spread;
    if (cc::isAttributeKind(kind) && !m.normalized) {
        low = std::max(low, 0.0);
        if (kind == cc::kP)
            high = std::min(high, 1.0);
    }
    g.SetAxisScale(1, low, high, 'N');
    g.SetAxisScale(2, 0.0, 1.0, 'N');
    g.SetGridLineCounts();
    records::PaneGraphRecord* pane = g.record();
    // The axis as scaled can differ from the range asked for, so the curve takes its ends from the
    // record and falls back to the range when there is none.
    const double start = pane ? pane->axisScales[0].offset : low;
    const double length = pane ? pane->axisScales[0].factor : high - low;
    const double yStart = pane ? pane->axisScales[1].offset : 0.0;
    const double yLength = pane ? pane->axisScales[1].factor : 1.0;

    int title = ids::kOcCurveForXBar;
    if (kind == cc::kIndividuals)
        title = ids::kOcCurveForX;
    else if (cc::isAttributeKind(kind))
        title = ids::kOcCurveForP + (kind - cc::kP);
    else if (cc::isMovingAverageKind(kind))
        title = ids::kOcCurveForMa;
    else if (cc::isEwmaKind(kind))
        title = ids::kOcCurveForEwma;
    const int level = m.normalized                ? ids::kSigmaShift
                      : cc::isAttributeKind(kind) ? ids::kProcessProportion + (kind - cc::kP)
                                                  : ids::kProcessMeanLevel;
    g.SetGraphTitleLine(mf::LoadResString(level), 1);
    g.graphTitle = mf::LoadResString(title);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = mf::LoadResString(ids::kPrAccept);
    g.setTickCounts();
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);

    constexpr int kCurvePoints = 51;
    std::vector<double> xs, ys;
    // 51 points make 50 steps of 0.02 of the axis, so the last one falls on its end: from 10 with
    // a length of 5 they run to 15, 0.1 apart.
    for (int j = 0; j < kCurvePoints; ++j) {
        const double x = start + length * j * 0.02;
        xs.push_back(x);
        ys.push_back(OcAcceptance(m, x));
    }
    // The row -1 marks a point that belongs to no subgroup; the points are given a line style and
    // no marker, which shows them as a curve.
    g.addPoints(xs, ys, std::vector<std::int32_t>(xs.size(), -1), 1, 0);
    const double vx[] = {m.centre, m.centre};
    const double vy[] = {yStart, yStart + yLength};
    g.addLine(vx, vy, kLimitLine);

    const double quarter = start + 0.25 * length;
    const double threeQuarters = start + 0.75 * length;
    const double first = OcAcceptance(m, quarter);
    const double second = OcAcceptance(m, threeQuarters);
    // Of the levels at a quarter and at three quarters of the axis, the one with the smaller
    // chance is kept, as the curve says more there: 0.9 against 0.4 keeps the second. A tie keeps
    // the quarter.
    const bool later = second < first;
    record->paneResultDoubles[cc::kPaneOcProbeLevel] = later ? threeQuarters : quarter;
    record->paneResultDoubles[cc::kPaneOcProbeAcceptance] = later ? second : first;
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, kCurveTools);
    finishChartPane(view, slot, *record, item);
    return 1;
}

namespace {
constexpr std::uint32_t kToleranceTools = 0xBB17;
// The two tolerance masks are the control charts' masks without bit 22, so this pane does not
// offer Exclude; bit 8 separates them from each other as it does there.
constexpr std::uint32_t kLabelledToleranceTools = 0xBA17;
} // namespace

// The tolerance chart: every observation above its subgroup, a bar from each subgroup's
// smallest to its largest, the grand mean and the USL and LSL.
int BuildToleranceChartGraph(records::PaneView* view, int slot, int item, int /*kind*/)
{
    // Draws from the raw columns and not from the computed statistics, so it first has to rebuild
    // which row belongs to which subgroup. That takes three steps: order the rows, deal them out
    // by the subgroup sizes into placed, then derive ranges, points and bars from placed.
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    if (record->errorMessageId != 0)
        return refusedPane(view, slot, *record, item, ids::kNoOutputDataError);
    // Subgroup statistics hold no single observations to plot.
    if (record->optionBlock1[cc::kWordInputForm] != 0)
        return refusedPane(view, slot, *record, item, ids::kNoToleranceChartWithStats);
    const cc::Results& r = record->results<cc::Results>();
    const std::vector<double>& sizes = VectorOf(*record, cc::kVecSizes);
    const std::vector<double>& positions = VectorOf(*record, cc::kVecNumbers);
    const std::vector<std::int32_t>* excludedFlags = record->exclusionEntry.flags();
    const records::VariableEntry& observed = record->variableTable[cc::kEntryObservations];
    // A column without numbers becomes an empty vector, which the steps below read as no rows.
    const std::vector<double> values = observed.numbers() ? *observed.numbers() : std::vector<double>();
    const std::vector<double> numbers = [&] {
        const records::VariableEntry& entry = record->variableTable[cc::kEntrySizes];
        return entry.numbers() ? *entry.numbers() : std::vector<double>();
    }();
    const bool labelled = !mf::TrimBlanks(record->variableTable[cc::kEntryLabels].expression).empty();
    const double usl = record->optionValue(cc::kValueUsl);
    const double nominal = record->optionValue(cc::kValueNominal);
    const double lsl = record->optionValue(cc::kValueLsl);
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(r.subgroupCount + 0.5, 0.0)), sizes.size());
    // A subgroup with a missing or zero size takes no rows and gets neither a place on the axis
    // nor a bar.
    const auto used = [&](std::size_t i) { return graphsPresent(sizes[i]) && sizes[i] != 0.0; };

    // The rows in the order the subgroups take them: by subgroup number when a column of numbers
    // forms the subgroups, else as they stand.
    const auto rows = static_cast<std::size_t>(std::clamp(record->rowsAtSetup, 0, static_cast<int>(values.size())));
    std::vector<std::size_t> order(rows);
    for (std::size_t i = 0; i < rows; ++i)
        order[i] = i;
    int numbered = 0;
    for (double v : numbers)
        numbered += graphsPresent(v) ? 1 : 0;
    // A single number does not define a grouping, hence more than one. The sort must be stable, so
    // that rows of one subgroup keep their sheet order, and rows without a number go last: numbers
    // 2, 1, missing, 1 give the row order 1, 3, 0, 2.
    if (numbered > 1)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const double x = graphsAt(numbers, a);
            const double y = graphsAt(numbers, b);
            if (!graphsPresent(x) || !graphsPresent(y))
                return graphsPresent(x) && !graphsPresent(y);
            return x < y;
        });
    // Each observation's subgroup.
    std::vector<std::pair<std::size_t, std::size_t>> placed; // row, subgroup
    {
        // Deals the ordered rows out by size. Sizes 2, 0, 3 send the first two present values to
        // subgroup 0 and the next three to subgroup 2. A missing observation uses up no place, and
        // rows left over after the last subgroup are dropped. The sizes must therefore be those
        // counted over the same rows in the same order.
        std::size_t subgroup = 0;
        double left = 0.0;
        while (subgroup < count && !used(subgroup))
            ++subgroup;
        left = subgroup < count ? sizes[subgroup] : 0.0;
        for (std::size_t row : order) {
            if (subgroup >= count)
                break;
            if (!graphsPresent(values[row]))
                continue;
            placed.emplace_back(row, subgroup);
            if (--left <= 0.0) {
                // The next subgroup may be unused as well, so the skip is repeated before its size
                // is loaded.
                ++subgroup;
                while (subgroup < count && !used(subgroup))
                    ++subgroup;
                left = subgroup < count ? sizes[subgroup] : 0.0;
            }
        }
    }

    Range xs;
    Range ys;
    int included = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (used(i)) {
            xs.add(graphsAt(positions, i));
            // This counts observations, not subgroups: two included subgroups of size 5 add 10. An
            // excluded one still widens the x axis.
            if (!graphsFlagged(excludedFlags, i))
                included += static_cast<int>(sizes[i]);
        }
    for (const auto& [row, subgroup] : placed)
        ys.add(values[row]);
    // The three given levels are part of the y range, so their lines stay in view even when all
    // observations lie far from them; the nominal counts here also when its line is switched off.
    ys.add(lsl);
    ys.add(nominal);
    ys.add(usl);
    if (xs.empty) {
        xs.add(1.0);
        xs.add(2.0);
    }
    if (ys.empty)
        ys.add(0.0);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
    const char xType = labelled ? 'C' : (record->columnTable[cc::kVecNumbers].type ? record->columnTable[cc::kVecNumbers].type : 'N');
    g.SetAxisScale(1, xs.low, xs.high, xType);
    g.SetAxisScale(2, ys.low, ys.high, 'N');
    g.SetGridLineCounts();
    g.SetGraphTitleLine(mf::TrimBlanks(observed.expression), 1);
    g.graphTitle = mf::LoadResString(ids::kToleranceChartFor);
    g.xAxisTitle = mf::LoadResString(ids::kSubgroup);
    g.yAxisTitle = "{1}";
    std::vector<double> shown(count, kMissing);
    for (std::size_t i = 0; i < count; ++i)
        if (used(i))
            shown[i] = 1.0;
    const AxisSpan axis = addSubgroupAxes(g, *record, count, positions, labelled,
                                          record->optionBlock1[cc::kWordTolRotate] != 0);

    int beyond = 0;
    if (record->optionBlock1[cc::kWordTolPoints] != 0) {
        // The first pass takes the included subgroups and the second the excluded ones, as each
        // set has its own marker. Only the first counts observations beyond the USL or LSL. Points
        // carry their data-sheet row here, where the control charts use the subgroup index.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<double> px, py;
            std::vector<std::int32_t> marks;
            for (const auto& [row, subgroup] : placed) {
                if (graphsFlagged(excludedFlags, subgroup) != (pass == 1))
                    continue;
                const double v = values[row];
                px.push_back(graphsAt(positions, subgroup));
                py.push_back(v);
                marks.push_back(static_cast<std::int32_t>(row));
                if (pass == 0 && ((graphsPresent(usl) && v > usl) || (graphsPresent(lsl) && v < lsl)))
                    ++beyond;
            }
            if (!px.empty())
                g.addPoints(px, py, marks, 0, pass == 0 ? kWithinMarker : kExcludedMarker);
        }
    }
    const auto across = [&](double level, int style) {
        if (!graphsPresent(level))
            return;
        const double lx[] = {axis.start, axis.end};
        const double ly[] = {level, level};
        g.addLine(lx, ly, style);
    };
    across(r.centre, kConnectingLine);
    across(usl, kLimitLine);
    across(lsl, kLimitLine);
    if (record->optionBlock1[cc::kWordTolNominal] != 0)
        across(nominal, kLimitLine);
    // The bars are built from all placed observations, so they do not depend on the points being
    // switched on, and excluded subgroups have one too.
    std::vector<Range> bars(count);
    for (const auto& [row, subgroup] : placed)
        bars[subgroup].add(values[row]);
    for (std::size_t i = 0; i < count; ++i) {
        const Range& bar = bars[i];
        if (!used(i) || bar.empty)
            continue;
        const double bx[] = {graphsAt(positions, i), graphsAt(positions, i)};
        const double by[] = {bar.low, bar.high};
        g.addLine(bx, by, kConnectingLine);
    }
    // Stored before finishChartPane, which passes the record to the commentary.
    record->paneResults[cc::kPaneSpecBeyond] = beyond;
    record->paneResults[cc::kPaneToleranceObservations] = included;

    // The legend: the USL, nominal and LSL, empty where not given.
    records::PaneGraphRecord* pane = g.record();
    if (pane)
        pane->legendFlag = 1;
    const int size = pane ? pane->TXSize[orvan::kLegendText - 1] : 0;
    const int colour = pane ? pane->TXColor[orvan::kLegendText - 1] : 0;
    const int font = pane ? pane->TXFont[orvan::kLegendText - 1] : 0;
    const auto value = [&](double v) { return graphsPresent(v) ? trimmedFixed(v) : std::string(); };
    g.SetGraphTitleLine(value(nominal).empty() ? " " : value(nominal), 11);
    g.AddStyledGraphText(mf::LoadResString(ids::kNominalB), 1.1, 0.8, 0.0, size, colour, font, 0, 3);
    g.SetGraphTitleLine(value(usl).empty() ? " " : value(usl), 10);
    g.AddStyledGraphText(mf::LoadResString(ids::kUslA), 1.1, 0.95, 0.0, size, colour, font, 0, 3);
    g.SetGraphTitleLine(value(lsl).empty() ? " " : value(lsl), 12);
    g.AddStyledGraphText(mf::LoadResString(ids::kLslC), 1.1, 0.65, 0.0, size, colour, font, 0, 3);
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, labelled ? kLabelledToleranceTools : kToleranceTools);
    finishChartPane(view, slot, *record, item);
    return 1;
}

} // namespace quental
