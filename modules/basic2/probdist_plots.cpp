// Probability Distributions' graph items 8 to 12: the density (or probabilities), distribution
// function, survival function, its logarithm and the hazard of every active set, one curve per
// set, with a legend of the sets' parameters. The tails are the framework's, each computed
// directly, so that far out the log survival and the hazard keep their points instead of the
// gaps a survival taken as 1 - P would leave.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/probdist.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/pane_view.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;

// Gives 200 equal steps with both ends of the axis included.
constexpr int kCurvePoints = 201;
// Indexed by item - 8, so the order must follow the graph items.
constexpr int kVerticalTitles[] = {ids::kDensityAxis, ids::kCumulativeAxis, ids::kSurvivalAxis, ids::kLogSurvivalAxis,
                                   ids::kHazardAxis};
constexpr int kFirstLegendRow = 10;
constexpr std::uint32_t kPlotFeatures = 0xBB00;

// A parameter as the legend writes it: a whole number from 0 up in integer form.
std::string legendValue(double value)
{
    // The upper bound keeps the cast to int in range, and the result of at most 10 digits fits the
    // buffer. So 5.0 is written "5", while 0.5 and -2 go to the general format, as does NaN, which
    // fails the comparisons.
    if (value >= 0 && value == std::trunc(value) && value < 2147483647.0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        return text;
    }
    return mf::FormatNumber(value, 16);
}

} // namespace

double ProbdistPlotValue(const ProbdistSettings& settings, int set, int item, double x)
{
    // A lambda, so that the tail is evaluated only for the items that need it.
    const auto survival = [&] { return ProbdistUpperTail(settings, set, x); };
    switch (item) {
    case 8:
        // Outside the support the density has no value: the curve has a gap there.
        return ProbdistDensity(settings, set, x);
    case 9:
        return ProbdistCdf(settings, set, x);
    case 10:
        return survival();
    case 11: {
        const double s = survival();
        // A tail of 0 has no finite logarithm and becomes a gap; a tail of 0.01 plots at about
        // -4.605.
        return s > 0 ? std::log(s) : records::kMissing;
    }
    case 12: {
        // For a count the tail leaves out x itself: a Bernoulli with probability 0.5 has hazard
        // 0.5 / 0.5 = 1 at 0, and none at 1, where the tail is 0.
        const double d = ProbdistDensity(settings, set, x);
        const double s = survival();
        if (records::isMissing(d))
            return records::kMissing;
        // Both are accurate however small, so the ratio is too: no cut-off for small densities.
        return s > 0 && d > 0 ? d / s : records::kMissing;
    }
    default:
        return records::kMissing;
    }
}

// The order of steps matters: the pane is begun before anything is added, the horizontal axis is
// scaled before the curves because their x values come from its frame, and the vertical axis after
// them because it needs their extremes. Returns 0 only without a record or for an item outside 8
// to 12; an analysis in error still gets a pane, and 1.
int BuildProbdistPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || item < 8 || item > 12)
        return 0;
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // The pane is finished here with the message alone, and the Commentator is not called.
    if (record->errorMessageId != 0) {
        g.addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const ProbdistSettings settings = SettingsOf(*record);
    const bool counts = IsCountDistribution(settings.distribution);

    // The horizontal range: the union of the active sets' ranges.
    double lower = 0, upper = 0;
    // Tells a real range from the initial zeros, which must not enter the union: sets covering 5
    // to 9 and 7 to 12 give 5 to 12, not 0 to 12.
    bool any = false;
    for (int i = 0; i < kSetCount; ++i) {
        if (!settings.active[static_cast<std::size_t>(i)])
            continue;
        const mf::PlotRange range = ProbdistPlotRange(settings, i);
        // One set without a finite range is left out, so it cannot spoil the axis for the others.
        if (!std::isfinite(range.lower) || !std::isfinite(range.upper))
            continue;
        lower = any ? std::min(lower, range.lower) : range.lower;
        upper = any ? std::max(upper, range.upper) : range.upper;
        any = true;
    }
    mf::SetAxisScale(1, any ? lower : records::kMissing, any ? upper : records::kMissing, 'N');
    const orvan::AxisFrame horizontal = orvan::axisFrame(g, 1);
    const int n = counts ? static_cast<int>(std::trunc(upper + 0.5) - std::trunc(lower + 0.5)) + 1 : kCurvePoints;
    if (g.record())
        g.record()->legendFlag = 1;

    // The curves, and the vertical range they need: from 0 to the largest value, or for the log
    // survival from the smallest to 0.
    double low = 0, high = 0;
    std::vector<std::vector<double>> xs(kSetCount), ys(kSetCount);
    for (int i = 0; i < kSetCount && n > 0; ++i) {
        if (!settings.active[static_cast<std::size_t>(i)])
            continue;
        for (int k = 0; k < n; ++k) {
            // The curve's points span the whole axis frame: k = 0 lies on its origin and k = 200
            // on its far end. Counts advance by 1 instead, so a count with a single point never
            // divides by n - 1 = 0.
            const double x = counts ? horizontal.origin + k : horizontal.origin + k * horizontal.span / (n - 1);
            const double y = ProbdistPlotValue(settings, i, item, x);
            // A value that cannot be plotted is still stored, as missing, which keeps xs and ys
            // equally long and leaves a gap in the curve; it does not touch the axis range.
            const bool present = std::isfinite(y) && !records::isMissing(y);
            xs[static_cast<std::size_t>(i)].push_back(x);
            ys[static_cast<std::size_t>(i)].push_back(present ? y : records::kMissing);
            if (present) {
                high = std::max(high, y);
                if (item == 11)
                    low = std::min(low, y);
            }
        }
    }
    mf::SetAxisScale(2, low, high, 'N');
    mf::SetGridLineCounts();
    // Read only after the axis is scaled; the legend below places its symbols with it.
    const orvan::AxisFrame vertical = orvan::axisFrame(g, 2);
    for (int i = 0; i < kSetCount; ++i) {
        const auto set = static_cast<std::size_t>(i);
        if (xs[set].empty())
            continue;
        const std::vector<std::int32_t> marks(xs[set].size(), orvan::kConstructionRow);
        // Counts pass the set's number in the last argument and curves in the one before; the
        // legend's samples below pass the same pair, so each matches its curve.
        g.addPoints(xs[set], ys[set], marks, counts ? 0 : i + 1, counts ? i + 1 : 0);
    }

    // Titles and legend.
    const std::string name = settings.distribution >= 0 && settings.distribution < kDistributionCount
                                 ? mf::LoadResString(kFirstDistributionName + settings.distribution)
                                 : std::string();
    mf::SetGraphTitleLine(name + " Distribution", 1);
    // Only item 8 has a title of its own for counts; the other items share theirs with the
    // continuous distributions.
    mf::SetGraphTitleLine(mf::LoadResString(item == 8 && counts ? ids::kProbabilityTitle : kVerticalTitles[item - 8]),
                          2);
    const CatalogueEntry& entry = CatalogueOf(settings.distribution);
    std::string header;
    // The index is held at the entry's last label, so a parameter count larger than the
    // catalogue's repeats that label and does not read past it.
    for (int j = 0; j < settings.parameterCount; ++j)
        header += (j > 0 ? "," : "") +
                  mf::LoadResString(entry.labels[static_cast<std::size_t>(std::min(j, entry.parameters - 1))]);
    mf::SetGraphTitleLine(header, 3);
    mf::SetGraphTitles("{1}", "", "x", "{2}");
    if (g.record()) {
        const records::PaneGraphRecord& r = *g.record();
        g.AddGraphText("{3}", orvan::kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
        for (int i = 0; i < kSetCount; ++i) {
            std::string row;
            if (settings.active[static_cast<std::size_t>(i)])
                for (int j = 0; j < settings.parameterCount; ++j)
                    row += (j > 0 ? "," : "") +
                           legendValue(settings.parameters[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]);
            // An inactive set stores an empty line and keeps its place, so the rows below it do
            // not move up.
            mf::SetGraphTitleLine(row, kFirstLegendRow + i);
            const std::string entryText{'{', static_cast<char>('A' + i), '}'};
            // Rows go down from the header in steps of Legpos[3]: with a header at 0.9 and steps
            // of 0.05, set 2 (i = 1) stands at 0.9 - 2 * 0.05 = 0.8.
            const double rowY = r.Legpos[1] - (i + 1) * r.Legpos[3];
            g.AddGraphText(entryText, orvan::kLegendText, r.Legpos[0] + r.Legpos[2], rowY, 0.0);
            if (!settings.active[static_cast<std::size_t>(i)])
                continue;
            // Legend positions are fractions of the axes, while points are given in axis units.
            // With an origin of 0 and a span of 0.4, the height 0.8 becomes 0.32.
            const double y = vertical.origin + vertical.span * rowY;
            if (counts) {
                g.addPoints(std::array<double, 1>{horizontal.origin + horizontal.span * r.Legpos[0]},
                            std::array<double, 1>{y}, std::array<std::int32_t, 1>{orvan::kLegendSymbolRow}, 0, i + 1);
            } else {
                // A short line across 0.06 of the axis width, centred on the legend's left
                // position, stands for the curve.
                g.addPoints(std::array<double, 2>{horizontal.origin + horizontal.span * (r.Legpos[0] - 0.03),
                                                  horizontal.origin + horizontal.span * (r.Legpos[0] + 0.03)},
                            std::array<double, 2>{y, y},
                            std::array<std::int32_t, 2>{orvan::kLegendSymbolRow, orvan::kLegendSymbolRow}, i + 1, 0);
            }
        }
    }
    g.setTickCounts();
    mf::AddGraphTitles();
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, kPlotFeatures);
    mf::FinishGraphPane(view, slot);
    // Reached only when the graph has been built and its pane finished.
    SendToCommentator(*record, item);
    return 1;
}

} // namespace duvale
