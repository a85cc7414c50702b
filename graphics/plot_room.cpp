#include "graphics/plot_room.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace lumira {
namespace {

using platform::Rect;

// The plot keeps at least this many lines of the smallest text in height.
constexpr int kPlotLines = 3;

// The box of a three-dimensional graph keeps at least this many lines of the smallest text in
// height, and each step back from it leaves it this part of its size.
constexpr int kBoxLines = 5;
constexpr double kBoxStep = 0.85;

// Whether the texts around a box lacked room: a title, an axis title, tick label or label scale
// that the arrangement left out.
bool lackAroundBox(const TextPlan& plan)
{
    return std::any_of(plan.placed.begin(), plan.placed.end(), [](const PlacedText& t) {
        return t.leftOut && t.kind >= kTitle && t.kind <= kSecondYScale && t.kind != kLegend && t.kind != 13;
    });
}

// The port that shows the plot `ratio` times as large about the port's middle.
records::Port scaledPort(const records::Port& port, double ratio)
{
    const double width = port.width / ratio;
    const double height = port.height / ratio;
    return {port.left + (port.width - width) / 2.0, width, port.bottom + (port.height - height) / 2.0, height};
}

// The port whose plot is `ratio` times as high, the edge at `kept` (in plot units: its top with
// the gap, 1 + gap, or its bottom, -gap) where it was.
records::Port lowerPlot(const records::Port& port, double kept, double ratio)
{
    records::Port lowered = port;
    lowered.height = port.height / ratio;
    lowered.bottom = kept - (kept - port.bottom) / ratio;
    return lowered;
}

// The port whose plot, `width` pixels wide with its gap, gives up `left` and `right` pixels at
// its sides.
records::Port narrowerPlot(const records::Port& port, double gap, int width, int left, int right)
{
    const double span = 1.0 + 2.0 * gap;
    const double perUnit = width / span;
    const double narrowedPerUnit = (width - left - right) / span;
    const double edge = (-gap - port.left) * perUnit; // the plot's left edge, in pixels
    records::Port narrowed = port;
    narrowed.width = port.width * perUnit / narrowedPerUnit;
    narrowed.left = -gap - (edge + left) / narrowedPerUnit;
    return narrowed;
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
    if (s.secondAxis.equalScale != 0 || port.width == 0.0 || port.height == 0.0)
        return std::nullopt;
    if (ctx.threeD()) {
        // The box stands back, smaller, where the texts around it had no room.
        if (!lackAroundBox(plan))
            return std::nullopt;
        const std::vector<platform::Point> outline = boxOutline(ctx.projector, 0.001 * s.ticGap);
        const auto [low, high] = std::minmax_element(outline.begin(), outline.end(),
                                                     [](const auto& a, const auto& b) { return a.y < b.y; });
        if (outline.empty() || (high->y - low->y) * kBoxStep < kBoxLines * readableTextHeight())
            return std::nullopt;
        return scaledPort(port, kBoxStep);
    }
    const double gap = 0.001 * s.ticGap;
    const Rect plot = plotFrame(ctx.projector, gap);
    std::optional<records::Port> roomier;
    const int lack = plan.room.lackUnderPlot;
    const int least = kPlotLines * readableTextHeight();
    const int height = plot.height();
    int kept = height;
    if (lack > 0 && height > least) {
        kept = std::max(least, height - lack);
        roomier = lowerPlot(port, 1.0 + gap, static_cast<double>(kept) / height);
    }
    // The titles above it take what is left down to that height, from its top.
    const int above = plan.room.lackAbovePlot;
    if (above > 0 && kept > least) {
        const int lowered = std::max(least, kept - above);
        roomier = lowerPlot(roomier.value_or(port), -gap, static_cast<double>(lowered) / kept);
    }
    // Names beside the plot: at most half the width it has on the stored port goes to them.
    const int width = plot.width();
    int left = std::max(plan.room.lackLeftOfPlot, 0);
    int right = std::max(plan.room.lackRightOfPlot, 0);
    const double storedWidth = s.port.width != 0.0 ? width * port.width / s.port.width : 0.0;
    const int most = std::max(0, width - static_cast<int>(std::ceil(storedWidth / 2.0)));
    if (left + right > most) {
        left = left * most / (left + right);
        right = most - left;
    }
    // A legend beside the plot takes room from its width, down to a plot of a third of the width
    // the stored port gives it: a narrower plot would lose more than the legend gains. The legend
    // makes its texts smaller for what is still short.
    const int side = plan.room.lackBesidePlot;
    const int narrowest = std::max(least, static_cast<int>(storedWidth / 3.0));
    if (side > 0)
        right += std::max(0, std::min(side, width - left - right - narrowest));
    if (storedWidth > 0.0 && left + right > 0 && left + right < width)
        roomier = narrowerPlot(roomier.value_or(port), gap, width, left, right);
    return roomier;
}

} // namespace lumira
