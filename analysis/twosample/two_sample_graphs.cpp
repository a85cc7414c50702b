// The graph panes of Two-Sample Comparison: back-to-back histograms, density traces,
// box-and-whisker plots, quantile curves and a quantile-quantile plot of the two samples.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/axis_scaling.h"
#include "kit/distributions/wrappers.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/guarded_math.h"
#include "kit/sample_statistics.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "analysis/twosample/two_sample_strings.h"
#include "analysis/twosample/two_sample_tests.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace str = twosample_strings;
namespace layout = records::twosample;
using records::isMissing;

constexpr std::uint32_t kBackToBackTools = 47872;
constexpr std::uint32_t kTracesTools = 47872;
// TwoSampleBoxPlotPane picks between these two by the box direction, so the tools fit the axis
// that carries the values.
constexpr std::uint32_t kBoxAlongXTools = 2144528;
constexpr std::uint32_t kBoxAlongYTools = 2144784;
constexpr std::uint32_t kQuantileCurveTools = 47392;
constexpr std::uint32_t kQQTools = 47200;

constexpr int kSample1Bars = 1;
constexpr int kSample2Bars = 7;
constexpr int kSolid = 1;
constexpr int kDashed = 6;
// These markers have second uses: qqBody draws its points with the outside marker, and boxBody
// draws the means with the far one. A change here shows there too.
constexpr int kOutsideMarker = 1;
constexpr int kFarMarker = 20;
constexpr int kFillStyle = 20;
constexpr int kMaxClasses = 1000;
constexpr int kLegendEntries = 20;
constexpr int kFirstLegendLine = 10;
constexpr double kLegendHalfLine = 0.03;
// The two-sample figure is One-Variable Analysis' box at half its width: the box 0.4 either
// side of its centre, the notch turning at 0.25, the whisker caps 0.1.
constexpr double kFigureScale = 0.5;

// The spans look into the record's own vectors, so this must not outlive them or be kept across a
// new computation. They may still contain missing values, which the users have to skip, while
// counts comes from the entries.
struct TwoSamples {
    std::span<const double> values[2];
    std::string names[2];
    int counts[2] = {0, 0};
    double lower = 0.0; // the smaller of the minima
    double upper = 0.0; // the larger of the maxima
    bool coded = false;
    std::string dataColumn;
};

// Reads entries 0 and 1 directly as the samples, so it depends on kEntrySample1 and kEntrySample2
// keeping those places.
TwoSamples samplesOf(const AnalysisRecord& r)
{
    TwoSamples s;
    for (std::size_t i = 0; i < 2; ++i) {
        const records::VariableEntry& e = r.variableTable[i];
        if (const std::vector<double>* v = e.numbers())
            s.values[i] = *v;
        s.names[i] = e.expression;
        s.counts[i] = e.count;
    }
    // An empty sample can have missing limits here; buildGraph turns away a count below 1 before a
    // body uses lower or upper.
    s.lower = std::min(r.variableTable[0].minimum, r.variableTable[1].minimum);
    s.upper = std::max(r.variableTable[0].maximum, r.variableTable[1].maximum);
    s.coded = r.optionBlock1[layout::kWordInputForm] == layout::kCodedForm;
    s.dataColumn = r.variableTable[layout::kEntryFirstField].expression;
    return s;
}

using Body = void (*)(AnalysisRecord& record, const TwoSamples& s, PaneGraphBuilder& g);

// Shared frame of the five graph panes: BuildGraphPane calls back with the record, the samples are
// gathered anew, and the body draws them. Body is a plain function pointer, so what a body needs
// must come through its arguments.
int buildGraph(records::PaneView* view, int slot, int item, std::uint32_t tools, Body body)
{
    return BuildGraphPane(view, slot, item, tools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        // Without a graph under construction and its pane record there is nothing to draw on; the
        // bodies use g.record() without testing it again.
        if (!g.building() || !g.record())
            return;
        const TwoSamples s = samplesOf(record);
        if (s.counts[0] < 1 || s.counts[1] < 1)
            return;
        body(record, s, g);
    });
}

void tickBoth(PaneGraphBuilder& g)
{
    tickAxis(g, 1);
    tickAxis(g, 2);
}

// A legend line sample of each trace beside its legend entry. On a logarithmic X axis the
// frame holds decades, so the ends are placed in data units when asked.
void legendLines(PaneGraphBuilder& g, int firstEntry, bool logarithmicX)
{
    // The frames are read here, so both axis scales must be set before the call.
    const records::PaneGraphRecord& r = *g.record();
    const AxisFrame x = axisFrame(g, 1);
    const AxisFrame y = axisFrame(g, 2);
    const bool decades = logarithmicX && r.logarithmic[axisIndex(1)] != 0;
    // Turns a fraction of the frame into an X value. With an origin of 0 and a span of 2 decades,
    // the fraction 0.5 gives 1 and so the data value 10.
    const auto xAt = [&](double fraction) {
        const double v = x.origin + x.span * fraction;
        return decades ? std::pow(10.0, v) : v;
    };
    const std::array<std::int32_t, 2> rows{kLegendSymbolRow, kLegendSymbolRow};
    for (int i = 0; i < 2; ++i) {
        // The rows must follow the same formula as the legend texts. With Legpos[1] at 0.9, a row
        // height Legpos[3] of 0.05 and firstEntry 1, the lines lie at 0.85 and 0.80 of the Y
        // frame.
        const double at = y.origin + y.span * (r.Legpos[1] - (firstEntry + i) * r.Legpos[3]);
        const std::array<double, 2> xs{xAt(r.Legpos[0] - kLegendHalfLine), xAt(r.Legpos[0] + kLegendHalfLine)};
        g.addPoints(xs, std::array<double, 2>{at, at}, rows, i == 0 ? kSolid : kDashed, 0);
    }
}

void histogramBody(AnalysisRecord& r, const TwoSamples& s, PaneGraphBuilder& g)
{
    auto& words = r.optionBlock1;
    int classes = words[layout::kWordClassCount];
    double low = r.optionValue(layout::kValueLowerLimit);
    double high = r.optionValue(layout::kValueUpperLimit);
    // Stored classes are used only when the count is within 1 to kMaxClasses and the range is not
    // empty. Otherwise count and limits are chosen together, so a stored count is never paired
    // with new limits.
    if (classes < 1 || classes > kMaxClasses || !(high > low)) {
        const double span = s.upper - s.lower;
        double labelScale = 1.0;
        // A margin of 5 percent of the span is added at each end before rounding to a neat scale:
        // samples from 10 to 30 ask for 9 to 31.
        ComputeNiceScale(s.lower - 0.05 * span, s.upper + 0.05 * span, low, high, labelScale);
        // Sturges' rule on the smaller sample, so that it is not spread over too many classes: 50
        // values give 3.322 * 1.699 + 1 = 6.64, rounded up to 7 classes.
        classes = static_cast<int>(std::ceil(3.322 * SafeLog10(std::min(s.counts[0], s.counts[1])) + 1.0));
        classes = std::clamp(classes, 1, kMaxClasses);
        // Stored in the record so that later draws keep the same classes until takeInput sets the
        // count back to 0.
        words[layout::kWordClassCount] = classes;
        r.setOptionValue(layout::kValueLowerLimit, low);
        r.setOptionValue(layout::kValueUpperLimit, high);
    }
    const bool relative = words[layout::kWordHistogramRelative] != 0;
    const bool cumulative = words[layout::kWordHistogramCumulative] != 0;
    std::vector<double> heights[2];
    double largest = 0.0;
    for (std::size_t i = 0; i < 2; ++i) {
        // Both samples are counted over the same limits and classes, so that opposite bars cover
        // the same interval.
        const FrequencyCounts counts = TabulateFrequencies(s.values[i], low, high, classes);
        heights[i] = HistogramHeights(counts.classes, s.counts[i], relative, cumulative);
        for (const double h : heights[i])
            largest = std::max(largest, h);
    }
    g.SetAxisScale(1, low, high, 'N');
    // The scale is symmetric, with zero in the middle: a tallest bar of 12 in either sample gives
    // -12 to 12.
    g.SetAxisScale(2, -largest, largest, 'N');
    g.SetGridLineCounts();
    tickBoth(g);
    // The first name becomes the graph title and the second the X axis title, so each stands on
    // the side of its own bars.
    g.SetGraphTitleLine(s.names[0], 1);
    g.SetGraphTitleLine(s.names[1], 2);
    g.SetGraphTitleLine(programContext().loadString(relative ? ids::kAxisPercentage : ids::kAxisFrequency), 3);
    g.graphTitle = "{1}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{3}";
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 9999); // the counts below the axis without their sign

    const AxisFrame x = axisFrame(g, 1);
    const AxisFrame y = axisFrame(g, 2);
    // Limits 0 and 50 with 10 classes give a width of 5, so the bar with j = 2 runs from 10 to 15.
    const double w = (high - low) / classes;
    for (std::size_t i = 0; i < 2; ++i) {
        std::vector<records::RectangleEntry> bars;
        for (int j = 0; j < classes; ++j) {
            const double h = heights[i][static_cast<std::size_t>(j)];
            // The second sample's heights are negated only here, for drawing; the stored heights
            // stay positive.
            bars.push_back({x.at(low + j * w), y.at(0.0), x.at(low + (j + 1) * w), y.at(i == 0 ? h : -h)});
        }
        g.addRegions(i == 0 ? kSample1Bars : kSample2Bars, bars);
    }
}

void densityBody(AnalysisRecord& r, const TwoSamples& s, PaneGraphBuilder& g)
{
    const auto& words = r.optionBlock1;
    // Out-of-range words are brought into range for this draw only, and the record keeps what it
    // had. At least 20 points also keeps the divisor points - 1 above zero.
    const int points = std::clamp(words[layout::kWordDensityResolution], 20, 200);
    const int width = std::clamp(words[layout::kWordDensityWidth], 10, 90);
    const bool cosine = words[layout::kWordDensityMethod] == 1;
    records::PaneGraphRecord& pane = *g.record();
    pane.legendFlag = 1;
    // The X scale comes first because the grid of the traces is laid over its frame; the Y scale
    // has to wait until the highest density is known.
    g.SetAxisScale(1, s.lower, s.upper, 'N');
    const AxisFrame x = axisFrame(g, 1);
    // Dividing by points - 1 puts the last point on the end of the axis: 30 points over a span of
    // 58 are 2 apart.
    const double step = x.span / (points - 1);
    // The width is a percentage of the X frame, not of the data's range: 60 over a span of 50
    // gives 30.
    const double h = 0.01 * width * x.span;
    std::vector<double> xs(static_cast<std::size_t>(points));
    for (int k = 0; k < points; ++k)
        xs[static_cast<std::size_t>(k)] = x.origin + k * step;
    std::vector<double> traces[2];
    double top = 0.0;
    for (std::size_t i = 0; i < 2; ++i) {
        // Both traces use the same grid and width, so their heights can be compared point by
        // point.
        traces[i] =
            DensityTrace(TwoSampleSorted(r, static_cast<int>(i)), s.counts[i], x.origin, step, points, h, cosine);
        for (const double d : traces[i])
            top = std::max(top, d);
    }
    g.legendTitle = programContext().loadString(str::kVariablesLegend);
    g.AddGraphText(g.legendTitle, kLegendText, pane.Legpos[0], pane.Legpos[1], 0.0);
    g.SetGraphTitleLine(s.names[0], kFirstLegendLine);
    g.SetGraphTitleLine(s.names[1], kFirstLegendLine + 1);
    // Writes the placeholders {A} to {T}, one row apart; only the first two title lines are given
    // names here.
    for (int i = 0; i < kLegendEntries; ++i) {
        const std::string entry{'{', static_cast<char>('A' + i), '}'};
        g.AddGraphText(entry, kLegendText, pane.Legpos[0] + pane.Legpos[2], pane.Legpos[1] - (i + 1) * pane.Legpos[3],
                       0.0);
    }
    g.SetAxisScale(2, 0.0, top, 'N');
    g.SetGridLineCounts();
    g.yAxisTitle = programContext().loadString(ids::kDensityAxisTitle);
    g.graphTitle = programContext().loadString(str::kDensityTitle);
    tickBoth(g);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
    // The trace points are computed and belong to no data row, so they carry the construction mark
    // instead of a row number.
    const std::vector<std::int32_t> rows(xs.size(), kConstructionRow);
    g.addPoints(xs, traces[0], rows, kSolid, 0);
    g.addPoints(xs, traces[1], rows, kDashed, 0);
    // Entry 1 matches the (i + 1) row offset of the legend texts above; changing one without the
    // other parts the lines from their names.
    legendLines(g, 1, false);
}

// The median notch of a two-sample comparison: intervals whose overlap reads as a 95 percent
// test of equal medians.
void twoSampleNotch(BoxWhisker& b, int count)
{
    // For normal data the interquartile range is about 1.35 standard deviations and the median's
    // standard error about 1.25 of them over the root of n. The factor 0.5 * (1 + 1/sqrt 2) lies
    // midway between 1/sqrt 2, right for equal errors, and 1, right when one error dominates.
    // Together h is about 1.549 * iqr / sqrt n: a range of 10 with 25 values gives 3.1, so a
    // median of 50 has the notch 46.9 to 53.1.
    const double iqr = b.q3 - b.q1;
    const double h = 0.5 * InverseNormal(0.975) * (1.0 + 1.0 / SafeSqrt(2.0)) * 1.25 * iqr / (1.35 * SafeSqrt(count));
    b.notchLow = b.median - h;
    b.notchHigh = b.median + h;
}

void boxBody(AnalysisRecord& r, const TwoSamples& s, PaneGraphBuilder& g)
{
    const auto& words = r.optionBlock1;
    const bool alongX = words[layout::kWordBoxDirection] != 0;
    const bool flag = words[layout::kWordBoxOutliers] != 0;
    const bool notch = words[layout::kWordBoxNotch] != 0;
    // Asks only for the five statistics set here, which are what the box computation is given to
    // work from.
    StatisticRequests requests{};
    for (const int st : {kStatCount, kStatAverage, kStatMedian, kStatLowerQuartile, kStatUpperQuartile})
        requests[static_cast<std::size_t>(st)] = 1;
    std::array<BoxWhisker, 2> boxes;
    int outside = 0, far = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        const StatisticResults st = ComputeSummaryStatistics(s.values[i], requests);
        // Whiskers grow from the median to the farthest values within the inner fences.
        boxes[i] = ComputeBoxWhisker(s.values[i], st, flag, false);
        // Comes after ComputeBoxWhisker because it replaces the notch limits in the finished box.
        if (notch)
            twoSampleNotch(boxes[i], s.counts[i]);
        outside += boxes[i].outside;
        far += boxes[i].farOutside;
    }
    r.sortedFlag = 0;
    r.paneResults[layout::kResultBoxOutside] = outside;
    r.paneResults[layout::kResultBoxFarOutside] = far;
    // Two closed intervals overlap when each starts no later than the other ends, so notches that
    // just touch count as overlapping. 46.9 to 53.1 and 52 to 58 give 1. Without notches this
    // result is left as it was.
    if (notch)
        r.paneResults[layout::kResultNotchesOverlap] =
            boxes[0].notchLow <= boxes[1].notchHigh && boxes[1].notchLow <= boxes[0].notchHigh ? 1 : 0;

    // The direction only swaps the two axes; from here on the figure is worked out as a value and
    // an offset across the box.
    const int valueAxis = alongX ? 1 : 2;
    const int categoryAxis = alongX ? 2 : 1;
    g.SetAxisScale(valueAxis, s.lower, s.upper, 'N');
    g.SetAxisScale(categoryAxis, -1.0, 1.0, 'N');
    g.record()->tickTables[axisIndex(categoryAxis)][0] = 2;
    g.SetGraphTitleLine(s.names[0], 1);
    g.SetGraphTitleLine(s.names[1], 2);
    // Only the data-and-code form has one column name that fits both samples; with two columns the
    // value axis gets a blank title.
    const std::string valueTitle = s.coded ? s.dataColumn : std::string(" ");
    g.SetGraphTitleLine(alongX ? valueTitle : " ", 4);
    g.SetGraphTitleLine(alongX ? " " : valueTitle, 5);
    g.xAxisTitle = "{4}";
    g.yAxisTitle = "{5}";
    g.graphTitle = programContext().loadString(ids::kGroupBoxTitle);
    g.SetGridLineCounts();
    g.AddGraphTitles();
    tickAxis(g, valueAxis);
    g.AddGraphAxis(valueAxis, 1, 1);
    g.SetAxisTickCounts(categoryAxis, 2, 0, 1);

    // Sample 1 above sample 2 with the values along X, left of it along Y.
    const auto centre = [&](std::size_t i) {
        // Along X the centres are 0.5 and -0.5, along Y -0.5 and 0.5, which halves the category
        // scale of -1 to 1 evenly.
        return (alongX ? 1.0 - static_cast<double>(i) : static_cast<double>(i)) - 0.5;
    };
    std::vector<double> xs, ys;
    std::vector<std::int32_t> rows;
    const auto add = [&](std::size_t i, BoxFigurePoint p, std::int32_t row) {
        // An offset of 0.8 around the centre 0.5 lands at 0.5 + 0.8 * 0.5 = 0.9, still inside the
        // axis end at 1.
        const double across = centre(i) + p.offset * kFigureScale;
        xs.push_back(alongX ? p.value : across);
        ys.push_back(alongX ? across : p.value);
        rows.push_back(row);
    };
    // Sends the collected points as one series and empties the buffers for the next. An empty
    // collection adds no series.
    const auto series = [&](int lineStyle, int marker) {
        if (!xs.empty())
            g.addPoints(xs, ys, rows, lineStyle, marker);
        xs.clear();
        ys.clear();
        rows.clear();
    };
    // Each outline is sent as its own series, so no line is drawn from one box to the other.
    for (std::size_t i = 0; i < 2; ++i) {
        for (const BoxFigurePoint& p : BoxOutline(boxes[i]))
            add(i, p, kConstructionRow);
        series(kSolid, 0);
    }
    // Collects the values beyond the inner or the outer fences of both samples, for each sample
    // first those below and then those above. The points keep their real row numbers, which links
    // them to the data.
    const auto beyond = [&](bool outer, int marker) {
        for (std::size_t i = 0; i < 2; ++i) {
            const BoxWhisker& b = boxes[i];
            const double lo = outer ? b.lowerOuter : b.lowerInner;
            const double hi = outer ? b.upperOuter : b.upperInner;
            for (int pass = 0; pass < 2; ++pass)
                for (std::size_t row = 0; row < s.values[i].size(); ++row) {
                    const double v = s.values[i][row];
                    // Missing values are ruled out before the comparison, since a missing mark
                    // must not be plotted as an extreme value.
                    if (!isMissing(v) && (pass == 0 ? v < lo : v > hi))
                        add(i, {v, 0.0}, static_cast<std::int32_t>(row));
                }
        }
        series(0, marker);
    };
    // Values beyond the outer fences also lie beyond the inner ones, so this series includes them,
    // and the next one draws the far marker over theirs. That is why far values alone are enough
    // to start it.
    if (outside + far > 0)
        beyond(false, kOutsideMarker);
    if (far > 0)
        beyond(true, kFarMarker);
    if (words[layout::kWordBoxMean] != 0) {
        for (std::size_t i = 0; i < 2; ++i)
            add(i, {boxes[i].mean, 0.0}, kConstructionRow);
        series(0, kFarMarker);
    }

    // The fills are placed in frame coordinates, unlike the series above, which are given in data
    // values.
    const AxisFrame along = axisFrame(g, valueAxis);
    const AxisFrame across = axisFrame(g, categoryAxis);
    std::vector<records::FacetEntry> parts;
    for (std::size_t i = 0; i < 2; ++i)
        for (const auto& corners : BoxFill(boxes[i])) {
            records::FacetEntry part;
            for (std::size_t c = 0; c < corners.size(); ++c) {
                const double a = along.at(corners[c].value);
                const double b = across.at(centre(i) + corners[c].offset * kFigureScale);
                // Corners are stored as x and y in turn, so corner 1 takes places 2 and 3; the
                // direction decides which of the two is the value.
                part.values[2 * c] = alongX ? a : b;
                part.values[2 * c + 1] = alongX ? b : a;
            }
            parts.push_back(part);
        }
    g.addShapes(kFillStyle, parts);

    // The labels stand at the box centres as fractions of the frame: a centre of 0.5 on the scale
    // -1 to 1 is 1.5 / 2 = 0.75. The -0.05 puts them just outside the axis.
    if (alongX) {
        g.AddGraphText("{1}", kYTickLabelText, -0.05, 0.75, 0.0);
        g.AddGraphText("{2}", kYTickLabelText, -0.05, 0.25, 0.0);
    } else {
        g.AddGraphText("{1}", kXTickLabelText, 0.25, -0.05, 0.0);
        g.AddGraphText("{2}", kXTickLabelText, 0.75, -0.05, 0.0);
    }
}

void quantileBody(AnalysisRecord& r, const TwoSamples& s, PaneGraphBuilder& g)
{
    records::PaneGraphRecord& pane = *g.record();
    pane.legendFlag = 1;
    g.SetAxisScale(1, s.lower, s.upper, 'N');
    g.SetAxisScale(2, 0.0, 1.0, 'N');
    // With data and codes the legend is headed by the data column, because the names below it are
    // only the code levels.
    g.SetGraphTitleLine(s.coded ? s.dataColumn : programContext().loadString(str::kVariablesLegend), 4);
    g.legendTitle = "{4}";
    g.AddGraphText("{4}", kLegendText, pane.Legpos[0], pane.Legpos[1], 0.0);
    g.SetGraphTitleLine(s.names[0], 1);
    g.SetGraphTitleLine(s.names[1], 2);
    // Counts from 1 so that the names share their rows with the lines that legendLines draws for
    // entries 1 and 2.
    for (int i = 1; i <= 2; ++i)
        g.AddGraphText(i == 1 ? "{1}" : "{2}", kLegendText, pane.Legpos[0] + pane.Legpos[2],
                       pane.Legpos[1] - i * pane.Legpos[3], 0.0);
    g.SetGridLineCounts();
    g.yAxisTitle = programContext().loadString(ids::kQuantileAxisTitle);
    g.graphTitle = programContext().loadString(str::kQuantileTitle);
    tickBoth(g);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::span<const double> sorted = TwoSampleSorted(r, static_cast<int>(i));
        std::vector<double> fractions;
        // The half step keeps the fractions inside 0 and 1: four values get 0.125, 0.375, 0.625
        // and 0.875.
        for (std::size_t k = 0; k < sorted.size(); ++k)
            fractions.push_back((static_cast<double>(k) + 0.5) / static_cast<double>(sorted.size()));
        const std::vector<std::int32_t> rows(sorted.size(), kConstructionRow);
        g.addPoints(sorted, fractions, rows, i == 0 ? kSolid : kDashed, 0);
    }
    r.sortedFlag = 0;
    // The X axis may be logarithmic here, so the ends of the legend lines have to be turned back
    // into data units.
    legendLines(g, 1, true);
}

void qqBody(AnalysisRecord& r, const TwoSamples& s, PaneGraphBuilder& g)
{
    // Both axes get the same limits, so equal quantiles fall on the diagonal.
    g.SetAxisScale(1, s.lower, s.upper, 'N');
    g.SetAxisScale(2, s.lower, s.upper, 'N');
    g.SetGridLineCounts();
    g.SetGraphTitleLine(s.names[0], 1);
    g.SetGraphTitleLine(s.names[1], 2);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    g.graphTitle = programContext().loadString(str::kQQTitle);
    // Only the data-and-code form names the data column in the subtitle, since the axis titles
    // then show just the code levels.
    g.SetGraphTitleLine(s.coded ? programContext().loadString(ids::kJoinFor) + s.dataColumn : std::string(" "), 4);
    g.subtitle = "{4}";
    tickBoth(g);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
    // Takes the stored ascending copies, so the samples are not sorted again for this plot.
    const QuantilePairs q = QuantileQuantileSorted(TwoSampleSorted(r, 0), TwoSampleSorted(r, 1));
    r.sortedFlag = 0;
    g.addPoints(q.x, q.y, std::vector<std::int32_t>(q.x.size(), kConstructionRow), 0, kOutsideMarker);
    const AxisFrame x = axisFrame(g, 1);
    const AxisFrame y = axisFrame(g, 2);
    // The frames can differ from the limits asked for, so the line covers only the part they
    // share: X from 0 to 10 and Y from 2 to 12 give a diagonal from 2 to 10.
    const double a = std::max(x.origin, y.origin), b = std::min(x.end(), y.end());
    const std::array<double, 2> diagonal{a, b};
    g.addPoints(diagonal, diagonal, std::array<std::int32_t, 2>{kConstructionRow, kConstructionRow}, kSolid, 0);
}

} // namespace

int TwoSampleHistogramPane(records::PaneView* view, int slot, int item)
{
    return buildGraph(view, slot, item, kBackToBackTools, histogramBody);
}

int TwoSampleDensityTracePane(records::PaneView* view, int slot, int item)
{
    return buildGraph(view, slot, item, kTracesTools, densityBody);
}

int TwoSampleBoxPlotPane(records::PaneView* view, int slot, int item)
{
    // The direction is read before the build because the tools are an argument of buildGraph,
    // while boxBody reads the same word later. Without a record the tools for values along Y are
    // passed.
    const AnalysisRecord* record = analysisRecord(slot);
    const bool alongX = record && record->optionBlock1[layout::kWordBoxDirection] != 0;
    return buildGraph(view, slot, item, alongX ? kBoxAlongXTools : kBoxAlongYTools, boxBody);
}

int TwoSampleQuantilePlotPane(records::PaneView* view, int slot, int item)
{
    return buildGraph(view, slot, item, kQuantileCurveTools, quantileBody);
}

int TwoSampleQQPlotPane(records::PaneView* view, int slot, int item)
{
    return buildGraph(view, slot, item, kQQTools, qqBody);
}

} // namespace orvan
