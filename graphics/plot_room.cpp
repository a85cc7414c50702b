#include "graphics/plot_room.h"

#include <algorithm>
#include <string_view>

namespace lumira {
namespace {

using platform::Rect;

// The plot keeps at least this many lines of the smallest text in height.
constexpr int kPlotLines = 3;

Rect windowOf(const PlotContext& ctx)
{
    const auto& s = ctx.settings();
    const platform::Point low = ctx.projector.map(0.0, 0.0);
    const platform::Point high = ctx.projector.map(s.windowWidth, s.windowHeight);
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

// The plot area of a flat graph with the gap around it.
Rect flatPlot(const PlotContext& ctx)
{
    const double g = 0.001 * ctx.settings().ticGap;
    const platform::Point low = ctx.projector.projectFlat(-g, -g);
    const platform::Point high = ctx.projector.projectFlat(1.0 + g, 1.0 + g);
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

// The height of a line of the text at the smaller of its look's size and the readable one: the
// least room it takes without being cut.
int readableLine(PlotContext& ctx, const PlacedText& t)
{
    platform::Font font = t.font;
    font.height = std::min(t.lookHeight, readableTextHeight());
    ctx.objects.font(font);
    return ctx.canvas().textExtent(lineTextOf(ctx.record(), t.line)).height;
}

// Of a flat graph: how many pixels the x-axis title set under the plot lacks for a row of its
// own below the texts under the plot (its tick labels, label scale and the rows of labels a pane
// sets there).
int lackUnderPlot(PlotContext& ctx, const TextPlan& plan, const Rect& plot, const Rect& window)
{
    const auto& record = ctx.record();
    const PlacedText* title = nullptr;
    for (const PlacedText& t : plan.placed)
        if (t.kind == kXTitle && !t.rotated && t.line < record.placements.size() && record.placements[t.line].y < 0.0 &&
            lineTextOf(record, t.line).find_first_not_of(' ') != std::string::npos)
            title = &t;
    if (!title)
        return 0;
    int clear = plot.bottom;
    for (const PlacedText& t : plan.placed) {
        if (t.text.empty() || !(t.kind == kXLabel || t.kind == kXScale || t.kind < 0))
            continue;
        const Rect box = boxOf(t);
        if (box.left < plot.right + 1 && plot.left - 1 < box.right && (box.top + box.bottom) / 2 > plot.bottom)
            clear = std::max(clear, box.bottom);
    }
    return std::max(0, clear + kTextGap + readableLine(ctx, *title) + kTextMargin - window.bottom);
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
    const Rect window = windowOf(ctx);
    const Rect plot = flatPlot(ctx);
    const int lack = lackUnderPlot(ctx, plan, plot, window);
    const int least = kPlotLines * readableTextHeight();
    const int height = plot.height();
    if (lack <= 0 || height <= least)
        return std::nullopt;
    const int kept = std::max(least, height - lack);
    return lowerPlot(port, 0.001 * s.ticGap, static_cast<double>(kept) / height);
}

} // namespace lumira
