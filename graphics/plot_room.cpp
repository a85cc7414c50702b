#include "graphics/plot_room.h"

#include <algorithm>
#include <string_view>

namespace lumira {
namespace {

using platform::Rect;

// The plot keeps at least this many lines of the smallest text in height.
constexpr int kPlotLines = 3;

// The plot area of a flat graph with the gap around it.
Rect flatPlot(const PlotContext& ctx)
{
    const double g = 0.001 * ctx.settings().ticGap;
    const platform::Point low = ctx.projector.projectFlat(-g, -g);
    const platform::Point high = ctx.projector.projectFlat(1.0 + g, 1.0 + g);
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

// The port whose plot is `ratio` times as high, its top edge (with the gap) where it was.
records::Port lowerPlot(const records::Port& port, double gap, double ratio)
{
    records::Port lowered = port;
    const double top = 1.0 + gap;
    lowered.height = port.height / ratio;
    lowered.bottom = top - (top - port.bottom) / ratio;
    return lowered;
}

} // namespace

bool samePort(const records::Port& a, const records::Port& b)
{
    return a.left == b.left && a.width == b.width && a.bottom == b.bottom && a.height == b.height;
}

std::optional<records::Port> portWithRoomForTexts(PlotContext& ctx, const TextPlan& plan)
{
    const auto& s = ctx.settings();
    const records::Port& port = ctx.projector.port();
    if (ctx.threeD() || s.secondAxis.equalScale != 0 || port.width == 0.0 || port.height == 0.0)
        return std::nullopt;
    const Rect plot = flatPlot(ctx);
    const int lack = plan.room.lackUnderPlot;
    const int least = kPlotLines * readableTextHeight();
    const int height = plot.height();
    if (lack <= 0 || height <= least)
        return std::nullopt;
    const int kept = std::max(least, height - lack);
    return lowerPlot(port, 0.001 * s.ticGap, static_cast<double>(kept) / height);
}

} // namespace lumira
