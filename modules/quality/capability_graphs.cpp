// The process capability analysis' graph panes: the capability plot (the histogram with the
// fitted density, the limits, the natural process limits and the indices) and the
// probability plot of the data against the fitted distribution's quantiles.

#include "modules/quality/capability_graphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/graph_axes.h"
#include "kit/numeric_profile.h"
#include "kit/sample_statistics.h"
#include "modules/framework/distribution_kinds.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/variables.h"
#include "modules/quality/capability_analysis.h"
#include "records/analysis_record.h"
#include "records/capability_layout.h"
#include "records/entry_points.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace cap = records::capability;
namespace mf = modframework;
using records::isMissing;
using records::kMissing;

// Feature masks that finishPane hands to the frame. The capability plot has one of its own; the
// probability plot takes one of the other two according to its orientation.
constexpr std::uint32_t kCapabilityPlotTools = 0xBB00;
constexpr std::uint32_t kVerticalPlotTools = 0xB915;
constexpr std::uint32_t kHorizontalPlotTools = 0xBA15;
// addPoints takes a line style and then a point marker, with 0 for the one not wanted: the curves
// and limit lines pass (style, 0), the observations (0, marker).
constexpr int kCurveLine = 1;
constexpr int kTargetLine = 6;
constexpr int kNaturalLine = 11;
constexpr int kPointMarker = 1;
constexpr int kBarStyle = 1;

// Stricter than a test for the missing value alone: an infinite value merged into an axis range
// would leave the axis without a usable scale.
bool graphsPresent(double v)
{
    return !isMissing(v) && std::isfinite(v);
}

std::string graphsDataName(const records::CProcDoc& record)
{
    return mf::TrimBlanks(record.variableTable[cap::kEntryData].expression);
}

// Opens the pane and files its graph number under the item. The index is item - kFirstGraphItem
// cast to an unsigned type, so item must not lie below kFirstGraphItem.
int beginPane(records::CProcDoc& record, int item)
{
    const int number = mf::BeginGraphPane(record.keepScaling, record.rowsAtSetup);
    record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    return number;
}

// A graph that holds only the message: the analysis is in error.
int messagePane(records::PaneView* view, int slot, records::CProcDoc& record, int item, int message)
{
    // The pane is opened and finished as for a real plot, so the record still gets its graph
    // number. finishPane is passed by: no tools are set and no interpretation is requested.
    beginPane(record, item);
    mf::AddGraphText(mf::LoadResString(message), orvan::kMessageText, 0.0, 1.0, 0.0);
    mf::FinishGraphPane(view, slot);
    return 1;
}

// The pane's tools, the graph to the engine, and the Commentator following the pane.
int finishPane(records::PaneView* view, int slot, records::CProcDoc& record, int item, std::uint32_t tools)
{
    // Without a frame for the slot the tools are left alone, and the pane is still finished and
    // interpreted.
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, tools);
    mf::FinishGraphPane(view, slot);
    // The text lands in a local buffer that is dropped on return. The call comes last because the
    // interpretation can read results the pane builder has just stored, such as the capability
    // plot's natural limits.
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
    return 1;
}

// Row tags for points that stand for no observation, such as the density curve and the limit
// lines. Pass the number of points, so that each one gets its tag.
std::vector<std::int32_t> constructionRows(std::size_t n)
{
    return std::vector<std::int32_t>(n, orvan::kConstructionRow);
}

} // namespace

// For a multiple of 6, half is 3: a normal fit with mean 10 and standard deviation 2 gives 4 and
// 16. Another distribution takes its quantiles at the normal tail below -3, about 0.00135, and at
// 1 minus that, about 0.99865, so both cases leave the same share outside.
NaturalLimits NaturalProcessLimits(int distribution, const cap::Results& results, double sigmaMultiple)
{
    const double half = sigmaMultiple / 2;
    if (distribution == cap::kNormal)
        return {results.fitParams[0] - half * results.fitParams[1], results.fitParams[0] + half * results.fitParams[1]};
    // The distribution number of the settings is used directly as a DistributionKind, so the two
    // numberings must agree.
    const auto kind = static_cast<mf::DistributionKind>(distribution);
    const mf::DistributionParams params = FittedParameters(distribution, results);
    // The lower point from the lower tail, the upper from the upper (by symmetry of the normal).
    const double tail = mf::NormalCdf(-half);
    return {mf::DistributionQuantile(kind, params, tail), mf::DistributionQuantile(kind, params, 1.0 - tail)};
}

// Works in a fixed order: the axis ranges come first, because the bars are placed through the axis
// frames, then the titles, the bars, the curve and the vertical lines. Besides drawing, it stores
// the natural limits in the results, where capabilityPlotText reads them. The return value is 1 on
// each path, also when the slot has no record.
int BuildCapabilityPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    if (record->errorMessageId != 0)
        return messagePane(view, slot, *record, item, ids::kNoOutputDataError);
    cap::Results& r = record->results<cap::Results>();
    const int distribution = CapabilitySettingsOf(*record).distribution;
    const CapabilityTargets targets = TargetsOf(*record);
    const bool upper = record->optionBlock1[cap::kWordHasUpper] != 0;
    const bool lower = record->optionBlock1[cap::kWordHasLower] != 0;
    // Both natural limits are computed whatever specification limits are in use; further down a
    // side is drawn and stored only when it has a specification limit.
    const NaturalLimits natural = NaturalProcessLimits(distribution, r, record->optionValue(cap::kValueSigmaMultiple));
    const HistogramLayout layout = CapabilityHistogram(*record);
    // At least one class, since k divides the range in the class width and in the density's scale.
    const int k = std::max(layout.classes, 1);
    // A null column is tabulated as an empty span, which leaves the limits and titles to be drawn
    // without data.
    const std::vector<double>* data = record->variableTable[cap::kEntryData].numbers();
    const orvan::FrequencyCounts counts = orvan::TabulateFrequencies(
        data ? std::span<const double>(*data) : std::span<const double>(), layout.lower, layout.upper, k);

    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    beginPane(*record, item);
    // The x axis has to hold the histogram and the nominal value at least. Taking the minimum and
    // maximum over both histogram ends works in whichever order they come.
    double low = std::min({layout.lower, layout.upper, targets.nominal});
    double high = std::max({layout.lower, layout.upper, targets.nominal});
    for (const double v :
         {upper ? targets.upper : kMissing, lower ? targets.lower : kMissing, natural.lower, natural.upper})
        if (graphsPresent(v)) {
            // A side without a specification limit enters as missing and is skipped, while a
            // finite natural limit widens the axis even on a side where it will not be drawn.
            low = std::min(low, v);
            high = std::max(high, v);
        }
    g.SetAxisScale(1, low, high, 'N');
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);

    const auto kind = static_cast<mf::DistributionKind>(distribution);
    const mf::DistributionParams params = FittedParameters(distribution, r);
    // The loop below divides by points - 1, so the number read here has to be at least 2.
    const int points = cap::kDensityPointLimits.read(record->optionBlock1[cap::kWordDensityPoints]);
    // Turns a density into the expected count of a bar: sample count times class width. With 100
    // values and 10 classes from 0 to 20 the factor is 100 * 20 / 10 = 200, so a density of 0.04
    // is drawn at height 8, comparable with the bars.
    const double scale = r.sampleCount * (layout.upper - layout.lower) / k;
    std::vector<double> xs, ys;
    double top = 0.0;
    for (int i = 0; i < points; ++i) {
        // The first point falls on the axis origin and the last on its far end, so the curve spans
        // the whole axis and not just the histogram.
        const double at = x.origin + i * x.span / (points - 1);
        const double density = mf::DistributionDensity(kind, params, at) * scale;
        xs.push_back(at);
        // A density that is not finite is kept as a missing point, so that xs and ys stay of equal
        // length, and it is held out of top, which it would make infinite.
        ys.push_back(std::isfinite(density) ? density : kMissing);
        if (std::isfinite(density))
            top = std::max(top, density);
    }
    for (const int c : counts.classes)
        top = std::max(top, static_cast<double>(c));
    // With no counts and no positive density the axis still gets a range, 0 to 1, instead of an
    // empty one.
    g.SetAxisScale(2, 0.0, top > 0.0 ? top : 1.0, 'N');

    // Titles: the indices go to lines 10 to 16, the limits to lines 2 to 4.
    for (int line = 10; line <= 16; ++line)
        g.SetGraphTitleLine(" ", line);
    if (record->optionBlock1[cap::kWordDisplayIndices] != 0) {
        int line = 10;
        for (int index = 0; index < cap::kIndexCount; ++index) {
            const double value = r.indices[static_cast<std::size_t>(index)];
            if (record->optionBlock1[static_cast<std::size_t>(cap::kWordIndexShown + index)] == 0 ||
                !graphsPresent(value))
                continue;
            // The label's message id is kCp + index, so the messages must stand in the order of
            // the index constants.
            const int width = index == cap::kK ? 20 : 16;
            g.SetGraphTitleLine(mf::LoadResString(ids::kCp + index) +
                                    mf::TrimBlanks(mf::FormatFixed(value, width, mf::LegendDecimals())),
                                line++);
        }
    }
    g.SetGraphTitleLine(graphsDataName(*record), 1);
    // The three values are written whether or not a side is in use; the subtitle below adds the
    // lower and upper pieces only for the sides that have a limit.
    g.SetGraphTitleLine(mf::FormatNumber(targets.lower, 16), 2);
    g.SetGraphTitleLine(mf::FormatNumber(targets.nominal, 16), 3);
    g.SetGraphTitleLine(mf::FormatNumber(targets.upper, 16), 4);
    g.graphTitle = mf::LoadResString(ids::kProcessCapabilityFor);
    g.subtitle = (lower ? mf::LoadResString(ids::kLsl2) : std::string()) + mf::LoadResString(ids::kNominal3) +
                 (upper ? mf::LoadResString(ids::kUsl4) : std::string());
    g.xAxisTitle = "{1}";
    g.yAxisTitle = mf::LoadResString(ids::kAxisFrequency);
    g.setTickCounts();
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
    // Read after the y scale is set, since the bars and the vertical lines are measured against
    // this frame.
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);

    std::vector<records::RectangleEntry> bars;
    const double width = (layout.upper - layout.lower) / k;
    // The rectangles go in as positions along the axes, through x.at and y.at, whereas addPoints
    // is given plain data values. Bar j runs from layout.lower + j * width to the start of bar j +
    // 1.
    for (int j = 0; j < k; ++j)
        bars.push_back({x.at(layout.lower + j * width), y.at(0.0), x.at(layout.lower + (j + 1) * width),
                        y.at(counts.classes[static_cast<std::size_t>(j)])});
    g.addRegions(kBarStyle, bars);
    g.addPoints(xs, ys, constructionRows(xs.size()), kCurveLine, 0);
    // A vertical line of two points from the foot of the y axis. The height is in axis units: the
    // full span for the specification and nominal lines, half of it for the natural limits.
    const auto vertical = [&](double at, double height, int style) {
        const double lx[] = {at, at};
        const double ly[] = {y.origin, y.origin + height};
        g.addPoints(lx, ly, constructionRows(2), style, 0);
    };
    if (upper)
        vertical(targets.upper, y.span, kTargetLine);
    vertical(targets.nominal, y.span, kTargetLine);
    if (lower)
        vertical(targets.lower, y.span, kTargetLine);
    // Cleared first, so that a limit from an earlier drawing does not survive when its side is
    // switched off. They must be set before finishPane, which starts the interpretation.
    r.naturalUpper = r.naturalLower = kMissing;
    if (upper && graphsPresent(natural.upper)) {
        vertical(natural.upper, y.span / 2, kNaturalLine);
        r.naturalUpper = natural.upper;
    }
    if (lower && graphsPresent(natural.lower)) {
        vertical(natural.lower, y.span / 2, kNaturalLine);
        r.naturalLower = natural.lower;
    }
    // The index text takes over the legend's size, colour and font, or zeros when there is no pane
    // record. kLegendText counts from 1 and the arrays from 0.
    records::PaneGraphRecord* pane = g.record();
    const int size = pane ? pane->TXSize[orvan::kLegendText - 1] : 0;
    const int colour = pane ? pane->TXColor[orvan::kLegendText - 1] : 0;
    const int font = pane ? pane->TXFont[orvan::kLegendText - 1] : 0;
    // One placeholder for each index, {A} first, stepping down by 0.15 from 0.95: the second
    // stands at 0.80 and the third at 0.65.
    for (int j = 0; j < cap::kIndexCount; ++j) {
        const std::string hole = std::string("{") + static_cast<char>('A' + j) + "}";
        g.AddStyledGraphText(hole, 1.1, 0.95 - 0.15 * j, 0.0, size, colour, font, 0, 3);
    }
    return finishPane(view, slot, *record, item, kCapabilityPlotTools);
}

namespace {

// The standard normal quantiles of the plotting positions (i - 0.375) / (n + 0.25), i = 1 to n,
// as the normal distribution's quantile function finds them: the same for every sample of n
// values, so those of the last n are kept (a recomputation of changed values of the same count
// finds them again).
const std::vector<double>& normalScores(double count)
{
    // One set of scores for each thread. The starting count of -1 matches no sample, so the first
    // call fills it. The returned reference is good until the same thread asks for another count.
    struct Kept {
        double count = -1.0;
        std::vector<double> scores;
    };
    static thread_local Kept last;
    if (last.count != count) {
        // Marked invalid while it is refilled: if the resize or a quantile throws, the half-filled
        // scores are not taken for a finished set on the next call.
        last.count = -1.0;
        const mf::DistributionParams standard{0.0, 1.0, 0.0, 0.0};
        // A count of zero or less gives an empty set. For a count of 10 the first plotting
        // position is 0.625 / 10.25, about 0.061.
        const std::size_t n = count > 0.0 ? static_cast<std::size_t>(count) : 0;
        last.scores.resize(n);
        for (std::size_t i = 1; i <= n; ++i)
            last.scores[i - 1] = mf::DistributionQuantile(mf::DistributionKind::Normal, standard,
                                                          (static_cast<double>(i) - 0.375) / (count + 0.25));
        last.count = count;
    }
    return last.scores;
}

} // namespace

// Walks the data in ascending order and pairs each value with its fitted quantile. The three
// vectors are filled together and stay of equal length; they are empty when the column holds no
// numbers.
ProbabilityPoints ProbabilityPlotPoints(records::CProcDoc& record)
{
    ProbabilityPoints points;
    const cap::Results& r = record.results<cap::Results>();
    const int distribution = CapabilitySettingsOf(record).distribution;
    const auto kind = static_cast<mf::DistributionKind>(distribution);
    const mf::DistributionParams params = FittedParameters(distribution, r);
    const std::vector<double>* data = record.variableTable[cap::kEntryData].numbers();
    if (!data)
        return points;
    // The computation's order of the data, or the data sorted here where the record keeps none.
    std::vector<int> sorted;
    // The stored order is used only if its length still fits the column, because its entries index
    // straight into the data.
    const bool kept = record.sortedFlag != 0 && record.sortIndex.size() == data->size();
    if (!kept)
        sorted = orvan::SortValues(*data, true);
    const std::vector<std::int32_t>& order = kept ? record.sortIndex : sorted;
    const auto c = static_cast<double>(r.sampleCount);
    // The normal and lognormal quantiles are the fitted location and scale applied to the
    // standard normal scores (the lognormal's to those of the logs), as the quantile function
    // applies them.
    const bool scaled = (kind == mf::DistributionKind::Normal || kind == mf::DistributionKind::Lognormal) &&
                        mf::ValidDistributionParameters(kind, params);
    // Static, so that the reference below has something to refer to. With no scores, each value
    // goes through the quantile function.
    static const std::vector<double> none;
    const std::vector<double>& scores = scaled ? normalScores(c) : none;
    points.values.reserve(order.size());
    points.quantiles.reserve(order.size());
    points.rows.reserve(order.size());
    std::size_t i = 0;
    for (const std::int32_t at : order) {
        const double v = (*data)[static_cast<std::size_t>(at)];
        // The order puts missing values last, so the first one ends the data.
        if (isMissing(v))
            break;
        ++i;
        double q = 0.0;
        // Taken when there are no scores, and also for a value beyond the sample count, which
        // keeps the index into the scores in range.
        if (i > scores.size())
            q = mf::DistributionQuantile(kind, params, (static_cast<double>(i) - 0.375) / (c + 0.25));
        else if (kind == mf::DistributionKind::Normal)
            q = params[0] + params[1] * scores[i - 1];
        else
            q = std::exp(params[2] + params[3] * scores[i - 1]);
        points.values.push_back(v);
        points.quantiles.push_back(q);
        points.rows.push_back(at);
    }
    return points;
}

// The orientation decides which vector goes on which axis, which title line each axis refers to
// and which tools the pane gets; the points themselves are the same either way.
int BuildProbabilityPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    if (record->errorMessageId != 0)
        return messagePane(view, slot, *record, item, ids::kNoOutputDataError);
    const cap::Results& r = record->results<cap::Results>();
    const int distribution = CapabilitySettingsOf(*record).distribution;
    const bool vertical = record->optionBlock1[cap::kWordProbPlotVertical] != 0;
    const ProbabilityPoints points = ProbabilityPlotPoints(*record);
    const std::vector<double>& px = vertical ? points.values : points.quantiles;
    const std::vector<double>& py = vertical ? points.quantiles : points.values;
    const std::vector<std::int32_t>& rows = points.rows;

    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    beginPane(*record, item);
    // Data of type 'D' keep that type on both axes, since the quantiles are in the data's units;
    // other types are drawn as numbers.
    const char type = record->variableTable[cap::kEntryData].type == 'D' ? 'D' : 'N';
    // Both axes cover the observed range and not that of the quantiles, so equal values stand at
    // equal places on the two and a good fit follows the diagonal.
    g.SetAxisScale(1, r.minimum, r.maximum, type);
    g.SetAxisScale(2, r.minimum, r.maximum, type);
    std::string fitted =
        mf::LoadResString(ids::kExponential + distribution) + " (" + mf::FormatNumber(r.fitParams[0], 16);
    // The exponential is labelled with one parameter, the others with two. The list separator of
    // the user's number settings keeps them apart where the comma is the decimal sign.
    if (distribution != cap::kExponential)
        fitted += std::string(1, mf::moduleContext().numericProfile().intl.listSeparator) +
                  mf::FormatNumber(r.fitParams[1], 16);
    fitted += ")";
    g.SetGraphTitleLine(graphsDataName(*record), 1);
    g.SetGraphTitleLine(vertical ? graphsDataName(*record) : fitted, 2);
    g.SetGraphTitleLine(vertical ? fitted : graphsDataName(*record), 3);
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{3}";
    g.graphTitle = mf::LoadResString(ids::kProbabilityPlot);
    g.setTickCounts();
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
    g.addPoints(px, py, rows, 0, kPointMarker);
    if (record->optionBlock1[cap::kWordProbPlotLine] != 0) {
        // The line y = x across the axis of the observations.
        const orvan::AxisFrame along = orvan::axisFrame(g, vertical ? 1 : 2);
        // The same two numbers serve as x and as y, which puts both ends on the line y = x.
        const double ends[] = {along.origin, along.end()};
        g.addPoints(ends, ends, constructionRows(2), kCurveLine, 0);
    }
    return finishPane(view, slot, *record, item, vertical ? kVerticalPlotTools : kHorizontalPlotTools);
}

} // namespace quental
