// The box-and-whisker plot: Tukey's box from the quartiles with a line at the median, whiskers
// to the extremes (or to the extremes within the inner fences, the points beyond them marked),
// an optional notch around the median and a marker at the mean.

#include <algorithm>
#include <array>
#include <vector>

#include "analysis/framework/analysis_record.h"
#include "analysis/framework/program_context.h"
#include "kit/guarded_math.h"
#include "kit/distributions/wrappers.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graph_frame.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using records::isMissing;

constexpr double kBox = 0.8;   // half the box's width across the data axis
constexpr double kStrip = 0.5; // half the width at the median, where the notch turns
constexpr double kCap = 0.2;   // half the width of a whisker's end
constexpr int kOutlineStyle = 1;
constexpr int kOutsideMarker = 1;
constexpr int kFarMarker = 20;
constexpr int kFillStyle = 20;

} // namespace

std::array<BoxFigurePoint, 23> BoxOutline(const BoxWhisker& b)
{
    const double L = b.low, H = b.high, M = b.median, nL = b.notchLow, nH = b.notchHigh;
    return {{{L, -kCap},  {L, kCap},    {L, 0},      {b.q1, 0},     {b.q1, kBox}, {nL, kBox},
             {M, kStrip}, {M, -kStrip}, {M, kStrip}, {nH, kBox},    {b.q3, kBox}, {b.q3, 0},
             {H, 0},      {H, kCap},    {H, -kCap},  {H, 0},        {b.q3, 0},    {b.q3, -kBox},
             {nH, -kBox}, {M, -kStrip}, {nL, -kBox}, {b.q1, -kBox}, {b.q1, 0}}};
}

std::array<std::array<BoxFigurePoint, 4>, 7> BoxFill(const BoxWhisker& b)
{
    const double M = b.median;
    double nL = b.notchLow, nH = b.notchHigh;
    double c = kBox, c2 = kBox;
    if (nL < b.q1) {
        c = M <= nL ? kStrip : kBox - (kBox - kStrip) * (b.q1 - nL) / (M - nL);
        nL = b.q1;
    }
    if (nH > b.q3) {
        c2 = nH <= M ? kStrip : kBox - (kBox - kStrip) * (nH - b.q3) / (nH - M);
        nH = b.q3;
    }
    return {{
        {{{b.q1, -kBox}, {nL, -kBox}, {nL, kBox}, {b.q1, kBox}}},
        {{{nH, -kBox}, {b.q3, -kBox}, {b.q3, kBox}, {nH, kBox}}},
        {{{nL, -kStrip}, {nH, -kStrip}, {nH, kStrip}, {nL, kStrip}}},
        {{{nL, kStrip}, {M, kStrip}, {M, kStrip}, {nL, c}}},
        {{{nH, kStrip}, {M, kStrip}, {M, kStrip}, {nH, c2}}},
        {{{nL, -kStrip}, {M, -kStrip}, {M, -kStrip}, {nL, -c}}},
        {{{nH, -kStrip}, {M, -kStrip}, {M, -kStrip}, {nH, -c2}}},
    }};
}

BoxWhisker ComputeBoxWhisker(std::span<const double> values, const StatisticResults& statistics, bool flagOutside,
                             bool notch)
{
    BoxWhisker b;
    b.q1 = statistics[kStatLowerQuartile];
    b.median = statistics[kStatMedian];
    b.q3 = statistics[kStatUpperQuartile];
    b.mean = statistics[kStatAverage];
    const double iqr = b.q3 - b.q1;
    b.lowerInner = b.q1 - 1.5 * iqr;
    b.upperInner = b.q3 + 1.5 * iqr;
    b.lowerOuter = b.q1 - 3.0 * iqr;
    b.upperOuter = b.q3 + 3.0 * iqr;

    bool first = true;
    for (const double v : values) {
        if (isMissing(v))
            continue;
        b.low = first ? v : std::min(b.low, v);
        b.high = first ? v : std::max(b.high, v);
        first = false;
    }
    if (flagOutside) {
        // Whiskers grow from the median to the farthest values within the inner fences.
        b.low = b.high = b.median;
        for (const double v : values) {
            if (isMissing(v))
                continue;
            if (v < b.lowerOuter)
                ++b.farOutside;
            else if (v < b.lowerInner)
                ++b.outside;
            else if (v < b.low)
                b.low = v;
            if (v > b.upperOuter)
                ++b.farOutside;
            else if (v > b.upperInner)
                ++b.outside;
            else if (v > b.high)
                b.high = v;
        }
    }

    b.notchLow = b.notchHigh = b.median;
    if (notch) {
        // A 95 % interval for the median: its standard error 1.25 sigma / sqrt(n), with sigma
        // estimated as IQR / 1.35.
        const double n = statistics[kStatCount];
        const double g = 1.25 * iqr / (1.35 * SafeSqrt(n)) * InverseNormal(0.975);
        b.notchLow = b.median - g;
        b.notchHigh = b.median + g;
    }
    return b;
}

int OneVarBoxPlotPane(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* record = analysisRecord(slot);
    const bool horizontal = record && record->optionBlock1[kWordBoxDirection] != 0;
    return BuildOneVarGraph(view, slot, item, horizontal ? kHorizontalBoxPlotTools : kVerticalBoxPlotTools,
                            [&](OneVarPaneData& data, PaneGraphBuilder& g) {
                                AnalysisRecord& r = data.record();
                                const auto& words = r.optionBlock1;
                                const StatisticResults statistics = data.statistics(
                                    {kStatCount, kStatAverage, kStatMedian, kStatLowerQuartile, kStatUpperQuartile});
                                const BoxWhisker b = ComputeBoxWhisker(
                                    data.values(), statistics, words[kWordBoxOutliers] != 0, words[kWordBoxNotch] != 0);
                                r.paneResults[kResultBoxOutside] = b.outside;
                                r.paneResults[kResultBoxFarOutside] = b.farOutside;

                                // The data run along the X axis when the box lies horizontally, else along Y.
                                const int dataAxis = horizontal ? 1 : 2;
                                const int crossAxis = horizontal ? 2 : 1;
                                const records::VariableEntry& variable = r.variableTable[0];
                                g.SetAxisScale(dataAxis, variable.minimum, variable.maximum, variable.type);
                                g.SetAxisScale(crossAxis, -1.0, 1.0, 'N');
                                g.record()->tickTables[axisIndex(crossAxis)][0] = 2;
                                g.xAxisTitle = "{1}";
                                g.yAxisTitle = "{2}";
                                g.SetGraphTitleLine(horizontal ? data.name() : " ", 1);
                                g.SetGraphTitleLine(horizontal ? " " : data.name(), 2);
                                g.graphTitle = programContext().loadString(ids::kBoxPlotTitle);
                                g.SetGridLineCounts();
                                tickAxis(g, dataAxis);
                                g.SetAxisTickCounts(crossAxis, 2, 0, 0);
                                g.AddGraphTitles();
                                g.AddGraphAxis(dataAxis, 1, 1);

                                std::vector<double> xs, ys;
                                std::vector<std::int32_t> rows;
                                const auto add = [&](BoxFigurePoint p, std::int32_t row) {
                                    xs.push_back(horizontal ? p.value : p.offset);
                                    ys.push_back(horizontal ? p.offset : p.value);
                                    rows.push_back(row);
                                };
                                const auto series = [&](int lineStyle, int markerStyle) {
                                    if (!xs.empty())
                                        g.addPoints(xs, ys, rows, lineStyle, markerStyle);
                                    xs.clear();
                                    ys.clear();
                                    rows.clear();
                                };
                                for (const BoxFigurePoint& p : BoxOutline(b))
                                    add(p, kConstructionRow);
                                series(kOutlineStyle, 0);

                                const std::span<const double> values = data.values();
                                const auto addBeyond = [&](auto beyond) {
                                    for (std::size_t row = 0; row < values.size(); ++row)
                                        if (!isMissing(values[row]) && beyond(values[row]))
                                            add({values[row], 0.0}, static_cast<std::int32_t>(row));
                                };
                                if (b.outside + b.farOutside > 0) {
                                    addBeyond([&](double v) { return v < b.lowerInner; });
                                    addBeyond([&](double v) { return v > b.upperInner; });
                                    series(0, kOutsideMarker);
                                }
                                if (b.farOutside > 0) {
                                    addBeyond([&](double v) { return v < b.lowerOuter; });
                                    addBeyond([&](double v) { return v > b.upperOuter; });
                                    series(0, kFarMarker);
                                }
                                if (words[kWordBoxMean] != 0) {
                                    add({b.mean, 0.0}, kConstructionRow);
                                    series(0, kFarMarker);
                                }

                                const AxisFrame along = axisFrame(g, dataAxis);
                                const AxisFrame across = axisFrame(g, crossAxis);
                                std::vector<records::FacetEntry> parts;
                                for (const auto& corners : BoxFill(b)) {
                                    records::FacetEntry part;
                                    for (std::size_t k = 0; k < corners.size(); ++k) {
                                        const double a = along.at(corners[k].value);
                                        const double c = across.at(corners[k].offset);
                                        part.values[2 * k] = horizontal ? a : c;
                                        part.values[2 * k + 1] = horizontal ? c : a;
                                    }
                                    parts.push_back(part);
                                }
                                g.addShapes(kFillStyle, parts);
                            });
}

} // namespace orvan
