/*
 * Takes a regression graph through three stages: one call opens the pane graph and stores its
 * number in the record, the plot is added through the shared graph builder, and a last call sets
 * the pane's tools and closes the graph. The fitted curve plot expects an open graph and does the
 * last two stages itself. It adds the axes before the curve, because the curve is sampled over the
 * X axis as read back from the builder.
 */
#include "modules/regression/regression_graphs.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_graph_pane.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;
namespace mf = modframework;

using records::kMissing;

constexpr std::uint32_t kScatterTools = 4242199;
constexpr std::uint32_t kCurveTools = 47872;
constexpr int kFirstLegendLine = 10;
constexpr int kObservations = 1;
constexpr int kExcludedObservations = 2;

} // namespace

// The graph is begun before the failure is tested, so that the error text has a graph to go on.
// item is used as an index into graphNumbers and must be a graph item. On false the graph is still
// open, and finishing it is left to the caller.
bool BeginRegressionGraph(records::CProcDoc& record, int item)
{
    record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] =
        mf::BeginGraphPane(record.keepScaling, record.rowsAtSetup);
    if (record.errorMessageId == 0)
        return true;
    mf::AddGraphText(mf::LoadResString(ids::kNoOutputDataError), orvan::kMessageText, 0.0, 1.0, 0.0);
    return false;
}

void FinishRegressionGraph(records::PaneView* view, int slot, int item, std::uint32_t tools)
{
    if (tools != 0)
        if (records::AnalysisFrame* frame = mf::frameOf(slot))
            frame->setPaneFeatureMask(item, tools);
    mf::FinishGraphPane(view, slot);
}

void DrawFittedCurvePlot(records::PaneView* view, int slot, int item, const FittedCurvePlot& plot)
{
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (plot.xScaled)
        g.SetAxisScale(1, plot.xLow, plot.xHigh, plot.xType);
    if (plot.yScaled)
        g.SetAxisScale(2, plot.yLow, plot.yHigh, plot.yType);
    g.SetGridLineCounts();
    g.SetGraphTitleLine("Plot of Fitted Model", 3);
    g.SetGraphTitleLine(plot.xName, 2);
    g.SetGraphTitleLine(plot.yName, 1);
    g.graphTitle = "{3}";
    g.xAxisTitle = "{2}";
    g.yAxisTitle = "{1}";
    if (!plot.held.empty() && g.record()) {
        records::PaneGraphRecord& r = *g.record();
        r.legendFlag = 1;
        for (std::size_t n = 0; n < plot.held.size(); ++n) {
            g.SetGraphTitleLine(plot.held[n], kFirstLegendLine + static_cast<int>(n));
            const std::string entry{'{', static_cast<char>('A' + n), '}'};
            g.AddGraphText(entry, orvan::kLegendText, r.Legpos[0] + r.Legpos[2],
                           r.Legpos[1] - (static_cast<double>(n) + 1) * r.Legpos[3], 0.0);
        }
    }
    orvan::tickAxis(g, 1);
    orvan::tickAxis(g, 2);
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphTitles();
    g.AddGraphAxis(2, 1, 1);
    if (plot.withObservations && !plot.included.x.empty())
        g.addPoints(plot.included.x, plot.included.y, plot.included.rows, 0, kObservations);
    if (plot.withObservations && !plot.excluded.x.empty())
        g.addPoints(plot.excluded.x, plot.excluded.y, plot.excluded.rows, 0, kExcludedObservations);
    const orvan::AxisFrame across = orvan::axisFrame(g, 1);
    std::vector<double> xs, ys;
    for (int i = 0; i <= plot.intervals && plot.model; ++i) {
        // With intervals = 100 the curve gets up to 101 points, both axis ends included; at i =
        // 25, x lies a quarter of the span past the origin. intervals must be at least 1.
        const double x = across.origin + across.span * i * (1.0 / plot.intervals);
        const double y = plot.model(x);
        if (y == kMissing || !std::isfinite(y))
            continue;
        xs.push_back(x);
        ys.push_back(y);
    }
    if (!xs.empty())
        g.addPoints(xs, ys, std::vector<std::int32_t>(xs.size(), orvan::kConstructionRow), 1, 0);
    FinishRegressionGraph(view, slot, item, plot.withObservations ? kScatterTools : kCurveTools);
}

} // namespace briskel
