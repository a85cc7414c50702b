// The control charts drawn: the first chart (item 8) and the second (item 9), with their
// points, connecting line, centre line, limits (constant or per subgroup), warning lines,
// overlay lines and the legend of the limits.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/graph_builder.h"
#include "modules/framework/graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/chart_graphs.h"
#include "modules/quality/chart_record.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"

namespace quental {
namespace {

namespace mf = modframework;

constexpr double kMissing = records::kMissing;
constexpr int kNoOutput = 1101;
// The pane's tools: identify, locate, brushing, scaling and Exclude (bit 22); the label
// column's panes leave out the one that reads tick labels from the positions.
constexpr std::uint32_t kChartTools = 0x40BB17;
constexpr std::uint32_t kLabelledChartTools = 0x40BA17;
constexpr int kLegendDecimals = 2;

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

bool present(double v)
{
    return !records::isMissing(v) && std::isfinite(v);
}

double at(const std::vector<double>& values, std::size_t i)
{
    return i < values.size() ? values[i] : kMissing;
}

bool flagged(const std::vector<std::int32_t>* flags, std::size_t i)
{
    return flags && i < flags->size() && (*flags)[i] != 0;
}

std::string trimmedFixed(double value)
{
    return mf::TrimBlanks(mf::FormatFixed(value, 16, kLegendDecimals));
}

struct Range {
    double low = 0.0;
    double high = 0.0;
    bool empty = true;
    void add(double v)
    {
        if (!present(v))
            return;
        low = empty ? v : std::min(low, v);
        high = empty ? v : std::max(high, v);
        empty = false;
    }
};

// A limit as steps one subgroup wide over the included subgroups, the last one carried to the
// axis end; or one line across the axis.
void addLimit(orvan::PaneGraphBuilder& g, const std::vector<double>& positions, const std::vector<std::size_t>& at,
              const std::vector<double>& values, double constant, bool perSubgroup, double start, double end,
              int style)
{
    std::vector<double> xs;
    std::vector<double> ys;
    if (!perSubgroup) {
        if (!present(constant))
            return;
        xs = {start, end};
        ys = {constant, constant};
        g.addLine(xs, ys, style);
        return;
    }
    for (std::size_t k = 0; k < at.size(); ++k) {
        const std::size_t i = at[k];
        const double v = values[k];
        if (!present(v))
            continue;
        const double x = positions[i];
        double right = x + 0.5;
        if (k + 1 == at.size() && right < end)
            right = end;
        const double step[] = {x - 0.5, right};
        const double level[] = {v, v};
        g.addLine(step, level, style);
    }
}


// The graph's Commentator paragraph, sent after the pane is finished.
void finishChartPane(records::PaneView* view, int slot, records::CProcDoc& record, int item)
{
    mf::FinishGraphPane(view, slot);
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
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
                         const std::vector<double>& positions, const std::vector<double>& values, bool labelled,
                         bool rotate)
{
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
        const bool staggered = count > 5 && !rotate;
        int n = 0;
        for (std::size_t i = 0; i < count && i < values.size(); ++i) {
            if (!present(values[i]))
                continue;
            const double y = -0.05 - (staggered && n % 2 == 1 ? 0.05 : 0.0);
            g.AddGraphText(mf::TrimBlanks(LabelOf(record, i)), orvan::kXTickLabelText,
                           length != 0.0 ? (at(positions, i) - start) / length : 0.0, y, 0.0);
            ++n;
        }
    }
    g.AddGraphAxis(2, 1, 1);
    return {start, start + length};
}
} // namespace

int BuildChartGraph(records::PaneView* view, int slot, int item, int chart)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
    if (record->errorMessageId != 0) {
        mf::AddGraphText(mf::LoadResString(kNoOutput), orvan::kMessageText, 0.0, 1.0, 0.0);
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const int kind = ChartKindOf(*record);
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
    const bool perSubgroup =
        (record->optionBlock1[cc::kWordUseAverageSize] == 0 && record->optionBlock1[cc::kWordConstantSize] == 0) ||
        kind > cc::kC;
    const bool showOriginal = !second && (cc::isMovingAverageKind(kind) || cc::isEwmaKind(kind)) &&
                              record->optionBlock1[cc::kWordPlotOriginal] != 0;
    const bool individualsSecond = second && cc::isIndividualsKind(kind);

    const std::size_t count = static_cast<std::size_t>(std::max(r.subgroupCount + 0.5, 0.0));
    Range ys;
    Range xs;
    std::vector<std::size_t> included;
    int beyond = 0;
    int excluded = 0;
    for (std::size_t i = 0; i < count && i < x.size(); ++i) {
        const bool out = flagged(excludedFlags, i);
        if (!present(x[i])) {
            if (individualsSecond && out) {
                ++excluded;
                ys.add(0.0);
                xs.add(at(positions, i));
            }
            continue;
        }
        ys.add(x[i]);
        if (showOriginal)
            ys.add(at(original, i));
        xs.add(at(positions, i));
        if (out) {
            ++excluded;
            continue;
        }
        included.push_back(i);
        const double up = at(upper, i);
        const double low = at(lower, i);
        if ((present(low) && x[i] < low) || (present(up) && x[i] > up))
            ++beyond;
    }
    ys.add(cl);
    for (std::size_t i : included) {
        if (present(u))
            ys.add(perSubgroup ? at(upper, i) : ucl);
        if (present(l))
            ys.add(perSubgroup ? at(lower, i) : lcl);
    }
    if (present(u))
        ys.add(perSubgroup ? kMissing : ucl);
    if (present(l))
        ys.add(perSubgroup ? kMissing : lcl);
    if (xs.empty) {
        xs.add(1.0);
        xs.add(2.0);
    }
    if (ys.empty)
        ys.add(0.0);
    const char xType = labelled ? 'C' : (record->columnTable[cc::kVecNumbers].type ? record->columnTable[cc::kVecNumbers].type : 'N');
    g.SetAxisScale(1, xs.low, xs.high, xType);
    g.SetAxisScale(2, ys.low, ys.high, 'N');
    record->paneResults[static_cast<std::size_t>(second ? cc::kPaneChart2Beyond : cc::kPaneChart1Beyond)] = beyond;
    record->paneResults[static_cast<std::size_t>(second ? cc::kPaneChart2Excluded : cc::kPaneChart1Excluded)] =
        excluded;
    g.SetGridLineCounts();

    // Titles: the chart's, " for " the variable, the axes'.
    int title = 4434;
    int yTitle = 4483;
    if (second) {
        title = kind == cc::kXbarS ? 4439 : kind == cc::kXbarS2 ? 4441 : cc::isIndividualsKind(kind) ? 4443 : 4437;
        yTitle = kind == cc::kXbarS ? 4485 : kind == cc::kXbarS2 ? 4486 : cc::isIndividualsKind(kind) ? 4487 : 4484;
    } else if (kind == cc::kIndividuals) {
        title = 4418;
        yTitle = 4476;
    } else if (cc::isAttributeKind(kind)) {
        title = 4420 + 2 * (kind - cc::kP);
        yTitle = 4405 + (kind - cc::kP);
    } else if (cc::isMovingAverageKind(kind)) {
        title = 4477;
        yTitle = 4478;
    } else if (cc::isEwmaKind(kind)) {
        title = 4479;
        yTitle = 4480;
    }
    const bool observations = record->optionBlock1[cc::kWordInputForm] == 0;
    std::string forLine;
    if (observations) {
        g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[cc::kEntryObservations].expression), 1);
        forLine = mf::LoadResString(4490);
    } else if (!second) {
        g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[cc::kEntryStatistic].expression), 2);
        forLine = mf::LoadResString(4491);
    } else {
        g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[cc::kEntryDispersion].expression), 3);
        forLine = mf::LoadResString(4492);
    }
    g.graphTitle = mf::LoadResString(title) + forLine;
    g.xAxisTitle = mf::LoadResString(cc::countsObservations(kind) ? 4489 : 4488);
    g.yAxisTitle = mf::LoadResString(yTitle);
    const AxisSpan axis = addSubgroupAxes(g, *record, count, positions, x, labelled,
                                          record->optionBlock1[static_cast<std::size_t>(second ? cc::kWordRotateLabels2
                                                                                               : cc::kWordRotateLabels1)] != 0);
    records::PaneGraphRecord* pane = g.record();
    const double start = axis.start;
    const double end = axis.end;

    // The points: beyond, within, the connecting line, excluded.
    std::vector<double> px, py;
    std::vector<std::int32_t> rows;
    const auto flush = [&](int line, int marker) {
        if (!px.empty())
            g.addPoints(px, py, rows, line, marker);
        px.clear();
        py.clear();
        rows.clear();
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i : included) {
            if (flagged(beyondFlags, i) != (pass == 0))
                continue;
            px.push_back(at(positions, i));
            py.push_back(x[i]);
            rows.push_back(static_cast<std::int32_t>(i));
        }
        flush(0, pass == 0 ? kBeyondMarker : kWithinMarker);
    }
    {
        std::vector<double> lx, ly;
        for (std::size_t i : included) {
            lx.push_back(at(positions, i));
            ly.push_back(x[i]);
        }
        if (!lx.empty())
            g.addLine(lx, ly, kConnectingLine);
    }
    for (std::size_t i = 0; i < count && i < x.size(); ++i) {
        if (!flagged(excludedFlags, i) || (!present(x[i]) && !individualsSecond))
            continue;
        px.push_back(at(positions, i));
        py.push_back(present(x[i]) ? x[i] : 0.0);
        rows.push_back(static_cast<std::int32_t>(i));
    }
    flush(0, kExcludedMarker);

    // The centre line and the limits.
    if (present(cl)) {
        const double cx[] = {start, end};
        const double cy[] = {cl, cl};
        g.addLine(cx, cy, kCentreLine);
    }
    const auto valuesAt = [&](const std::vector<double>& v) {
        std::vector<double> out;
        for (std::size_t i : included)
            out.push_back(at(v, i));
        return out;
    };
    if (present(u))
        addLimit(g, positions, included, valuesAt(upper), ucl, perSubgroup, start, end, kLimitLine);
    if (present(l))
        addLimit(g, positions, included, valuesAt(lower), lcl, perSubgroup, start, end, kLimitLine);

    // Warning lines: given values under control to standard with given limits, else at the
    // warning sigma's share of the unclamped distance from the centre.
    const bool given = s.controlToStandard && s.specifyLimits;
    const int firstWord = second ? cc::kWordOuterWarning2 : cc::kWordOuterWarning1;
    const int sigmaValue = second ? cc::kValueOuterSigma2 : cc::kValueOuterSigma1;
    const int givenValue = second ? cc::kValueGivenOuterUpper2 : cc::kValueGivenOuterUpper1;
    for (int w = 0; w < 2; ++w) {
        if (record->optionBlock1[static_cast<std::size_t>(firstWord + w)] == 0)
            continue;
        const int style = w == 0 ? kOuterWarningLine : kInnerWarningLine;
        const double sigma = record->optionValue(sigmaValue + w);
        for (int side = 0; side < 2; ++side) {
            const double multiple = side == 0 ? u : l;
            if (!present(multiple))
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
                line.push_back(present(at(raw, i)) && present(rawCl) ? cl + (at(raw, i) - rawCl) * share : kMissing);
            const double rawConstant = side == 0 ? rawUcl : rawLcl;
            double constant = present(rawConstant) && present(rawCl) ? cl + (rawConstant - rawCl) * share : kMissing;
            // A lower warning line that would reach the clamped limit is left out.
            const double drawn = side == 0 ? ucl : lcl;
            const double scale = present(drawn) && drawn != cl && present(rawConstant)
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
        for (const auto& [switchWord, vector] : overlays) {
            if (record->optionBlock1[static_cast<std::size_t>(switchWord)] == 0)
                continue;
            const std::vector<double>& v = VectorOf(*record, vector);
            std::vector<double> lx, ly;
            for (std::size_t i : included)
                if (present(at(v, i))) {
                    lx.push_back(at(positions, i));
                    ly.push_back(at(v, i));
                }
            if (!lx.empty())
                g.addLine(lx, ly, kOverlayLine);
        }
    }
    if (showOriginal) {
        for (std::size_t i = 0; i < count && i < x.size(); ++i) {
            if (!present(x[i]) || !present(at(original, i)))
                continue;
            px.push_back(at(positions, i));
            py.push_back(original[i]);
            rows.push_back(static_cast<std::int32_t>(i));
        }
        flush(0, kOriginalMarker);
    }

    // The legend: the constant limits with two decimals, in room kept right of the plot.
    if (pane)
        pane->legendFlag = 1;
    for (int line = 10; line <= 12; ++line)
        g.SetGraphTitleLine(" ", line);
    const int size = pane ? pane->TXSize[orvan::kLegendText - 1] : 0;
    const int colour = pane ? pane->TXColor[orvan::kLegendText - 1] : 0;
    const int font = pane ? pane->TXFont[orvan::kLegendText - 1] : 0;
    g.SetGraphTitleLine(trimmedFixed(cl), 11);
    g.AddStyledGraphText(mf::LoadResString(4493), 1.1, 0.8, 0.0, size, colour, font, 0, 3);
    if (present(u)) {
        g.SetGraphTitleLine(mf::LoadResString(4494) + trimmedFixed(ucl), 10);
        g.AddStyledGraphText("{A}", 1.1, 0.95, 0.0, size, colour, font, 0, 3);
    }
    if (present(l)) {
        g.SetGraphTitleLine(mf::LoadResString(4495) + trimmedFixed(lcl), 12);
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
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (record->errorMessageId != 0) {
        record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
            mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
        mf::AddGraphText(mf::LoadResString(kNoOutput), orvan::kMessageText, 0.0, 1.0, 0.0);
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
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(r.subgroupCount + 0.5, 0.0)), sums.size());
    const VMask mask = VMaskOf(*record);

    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
    Range xs;
    Range ys;
    std::vector<std::size_t> included;
    std::vector<std::size_t> excluded;
    for (std::size_t i = 0; i < count; ++i) {
        if (!present(sums[i]) || !present(at(positions, i)))
            continue;
        xs.add(positions[i]);
        ys.add(sums[i]);
        (flagged(excludedFlags, i) ? excluded : included).push_back(i);
    }
    if (mask.valid)
        xs.add(mask.vertexX);
    if (xs.empty) {
        xs.add(1.0);
        xs.add(2.0);
    }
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
    g.graphTitle = mf::LoadResString(4481) + mf::LoadResString(observations ? 4490 : 4492);
    g.xAxisTitle = mf::LoadResString(kind == cc::kCusumIndividuals ? 4489 : 4488);
    g.yAxisTitle = mf::LoadResString(4482);
    const AxisSpan axis = addSubgroupAxes(g, *record, count, positions, sums, labelled,
                                          record->optionBlock1[cc::kWordRotateLabels1] != 0);

    std::vector<double> px, py;
    std::vector<std::int32_t> rows;
    const auto flush = [&](int marker) {
        if (!px.empty())
            g.addPoints(px, py, rows, 0, marker);
        px.clear();
        py.clear();
        rows.clear();
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i : included) {
            if (flagged(beyondFlags, i) != (pass == 0))
                continue;
            px.push_back(positions[i]);
            py.push_back(sums[i]);
            rows.push_back(static_cast<std::int32_t>(i));
        }
        flush(pass == 0 ? kBeyondMarker : kWithinMarker);
    }
    {
        std::vector<double> lx, ly;
        for (std::size_t i : included) {
            lx.push_back(positions[i]);
            ly.push_back(sums[i]);
        }
        if (!lx.empty())
            g.addLine(lx, ly, kConnectingLine);
    }
    for (std::size_t i : excluded) {
        px.push_back(positions[i]);
        py.push_back(sums[i]);
        rows.push_back(static_cast<std::int32_t>(i));
    }
    flush(kExcludedMarker);
    {
        const double zx[] = {axis.start, axis.end};
        const double zy[] = {0.0, 0.0};
        g.addLine(zx, zy, kCentreLine);
    }
    if (mask.valid) {
        const auto arm = [&](const std::vector<double>& values) {
            std::vector<double> ax, ay;
            for (std::size_t i : included) {
                if (i > mask.index || !present(at(values, i)))
                    continue;
                ax.push_back(positions[i]);
                ay.push_back(values[i]);
            }
            ax.push_back(mask.vertexX);
            ay.push_back(mask.sum);
            g.addLine(ax, ay, kLimitLine);
        };
        if (present(s.multiples[0]))
            arm(upper);
        if (present(s.multiples[1]))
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
    double dx = 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!present(sums[i]) || !present(at(positions, i)))
            continue;
        if (first == count) {
            first = i;
            continue;
        }
        dx = (positions[i] - positions[first]) / static_cast<double>(i - first);
        break;
    }
    const double sigma = s.controlToStandard ? s.stdSigma : r.sigma;
    const double shift = s.cusumShift * sigma;
    mask.lead = 2.0 * sigma * sigma / (r.averageSize * shift * shift) * std::log(2.0 * (1.0 - s.cusumBeta) / s.cusumAlpha);
    const int position = record.optionBlock1[cc::kWordVmaskPosition];
    if (position < 1 || static_cast<std::size_t>(position) > count || !std::isfinite(mask.lead) || !present(dx))
        return mask;
    mask.index = static_cast<std::size_t>(position - 1);
    mask.maskX = at(positions, mask.index);
    mask.sum = sums[mask.index];
    mask.vertexX = mask.maskX + mask.lead * dx;
    mask.valid = present(mask.maskX) && present(mask.sum);
    return mask;
}

} // namespace quental
