// The power curve (item 8) of the hypothesis tests and of the sample sizes: the probability of
// rejecting the null hypothesis at the chosen level and alternative against the true value, 51
// points over the horizontal axis as it was finally scaled.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/hyptest.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/pane_view.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace ids = resource_ids::kiplar;

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::hyptest;

// 51 points make 50 equal steps; an axis from 0 to 100 is sampled at 0, 2, 4 and so on up to 100.
constexpr int kCurvePoints = 51;
constexpr std::uint32_t kPlotFeatures = 0xBB00;

std::string plotsText(int id) { return mf::LoadResString(id); }
std::string plotsNumber(double value) { return mf::FormatNumber(value, 16); }

// Title line 1: the level, and the deviations or pooled figure the curve assumes.
std::string settingsLine(const HypothesisInput& in, const PowerSettings& settings)
{
    // The level is always shown. One-sample tests other than the means test, and the two-sample
    // test of deviations, add nothing to it, and the second deviation appears only when the two
    // are not pooled.
    std::string text = plotsText(ids::kAlphaEquals) + plotsNumber(in.alpha);
    if (in.kind == kMeans) {
        text += plotsText(ids::kSigmaEquals) + plotsNumber(settings.plotParameter);
        if (in.twoSamples && !in.equalVariances)
            text += plotsText(ids::kAndWord) + plotsNumber(settings.plotSigma2);
    } else if (in.twoSamples && in.kind == kProportions) {
        text += plotsText(ids::kPooledProportionEquals) + plotsNumber(settings.plotParameter);
    } else if (in.twoSamples && in.kind == kRates) {
        text += plotsText(ids::kPooledRateEquals) + plotsNumber(settings.plotParameter);
    }
    return text;
}

} // namespace

// Returns 0 without drawing when the slot has no record or the item is not the power curve. The
// error state is not examined here, as BuildCurvePane turns it into a message.
int BuildHyptestPlot(records::PaneView* view, int slot, int item)
{
    const records::CProcDoc* record = mf::recordOf(slot);
    if (!record || item != kPowerCurveItem)
        return 0;
    const HypothesisInput in = HypothesisInputOf(*record);
    const PowerSettings settings = PowerSettingsOf(*record);
    return BuildPowerCurvePane(view, slot, item, in, settings, settingsLine(in, settings));
}

int BuildPowerCurvePane(records::PaneView* view, int slot, int item, const HypothesisInput& in,
                        const PowerSettings& settings, const std::string& titleLine)
{
    PowerRange range;
    // When no range can be found, a null pointer is passed on in its place, which BuildCurvePane
    // shows as the sample being too small. The lambda captures by reference, which holds because
    // the curve is evaluated before that call returns.
    const bool drawn = PowerCurveRange(in, settings, range);
    const int kind = in.kind >= 0 && in.kind <= 3 ? in.kind : 0;
    // The axis titles are found by adding the kind to the first id, so each run of four must stay
    // consecutive and in kind order.
    return BuildCurvePane(
        view, slot, item, drawn ? &range : nullptr, [&](double x) { return RejectionProbability(in, settings, x); },
        titleLine, (in.twoSamples ? ids::kTrueDifferenceInMeans : ids::kTrueMeanAxis) + kind);
}

// Draws any power function over a requested range; the caller supplies the curve, the first title
// line and the horizontal title's id. Returns 0 only without a record: a pane that holds just a
// message still counts as built.
int BuildCurvePane(records::PaneView* view, int slot, int item, const PowerRange* range,
                   const std::function<double(double)>& power, const std::string& titleLine, int horizontalTitle)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // The graph is begun and its number filed before the error check, because the message is drawn
    // into that graph as well.
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record->keepScaling, record->rowsAtSetup);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (record->errorMessageId != 0 || !range) {
        g.addMessage(plotsText(record->errorMessageId != 0 ? ids::kNoOutputDataError : kTooSmallString));
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    mf::SetAxisScale(1, range->lower, range->upper, 'N');
    // Power is a probability, so the vertical axis is fixed at 0 to 1 whatever the curve's values.
    mf::SetAxisScale(2, 0, 1, 'N');
    mf::SetGridLineCounts();
    // Must follow the scaling calls: the points are spread over the axis as it now stands, which
    // can differ from the requested range.
    const orvan::AxisFrame horizontal = orvan::axisFrame(g, 1);
    std::vector<double> xs(kCurvePoints), ys(kCurvePoints);
    for (int i = 0; i < kCurvePoints; ++i) {
        // With origin 10 and span 100, point 25 lies at 10 + 25 * 100 / 50 = 60 and the last one
        // at 110, the axis's far end.
        const double x = horizontal.origin + i * horizontal.span / (kCurvePoints - 1);
        xs[static_cast<std::size_t>(i)] = x;
        ys[static_cast<std::size_t>(i)] = power(x);
    }
    mf::SetGraphTitleLine(titleLine, 1);
    mf::SetGraphTitleLine(plotsText(horizontalTitle), 2);
    // The markers 1 and 2 stand for the title lines set just above, so the settings appear under
    // the title and the tested parameter along the horizontal axis.
    mf::SetGraphTitles(plotsText(ids::kPowerCurveTitle), "{1}", "{2}", plotsText(ids::kPowerAxis));
    g.setTickCounts();
    mf::AddGraphTitles();
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    // The points are computed and belong to no row of the data, so each carries the construction
    // mark in place of a row number.
    const std::vector<std::int32_t> marks(xs.size(), orvan::kConstructionRow);
    g.addPoints(xs, ys, marks, 1, 0);
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, kPlotFeatures);
    mf::FinishGraphPane(view, slot);
    // Reached only when a curve was drawn; the message branch returns earlier and sends nothing.
    SendToCommentator(*record, item);
    return 1;
}

} // namespace duvale
