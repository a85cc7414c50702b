#include "graphics/plot_room.h"
#include "records/option_limits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace lumira {
namespace {

using platform::Rect;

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

// The port whose plot, `width` by `height` pixels with its gap, is square: the longer way gives
// up what the shorter lacks, about its middle. None where it is square already.
std::optional<records::Port> squarePlot(const records::Port& port, int width, int height)
{
    if (std::abs(width - height) <= 1 || width <= 0 || height <= 0)
        return std::nullopt;
    const double ratio = static_cast<double>(std::min(width, height)) / std::max(width, height);
    records::Port square = port;
    if (width > height) {
        square.width = port.width / ratio;
        square.left = port.left - (square.width - port.width) / 2.0;
    } else {
        square.height = port.height / ratio;
        square.bottom = port.bottom - (square.height - port.height) / 2.0;
    }
    return square;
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

// The port on which what the port shows at `from` (pixels of a window of that size) stands at
// `to`: each way the mapping stays linear, only its scale and offset change.
records::Port portMoving(const records::Port& port, const Rect& from, const Rect& to, platform::Size window)
{
    records::Port moved = port;
    // Along one way: the port's start and span, the window's pixels, and the pixels from a to b
    // (counted from the port's start) that are to stand from a2 to b2.
    const auto along = [](double& start, double& span, int pixels, int a, int b, int a2, int b2) {
        const double ua = start + a * span / pixels;
        const double ub = start + b * span / pixels;
        span = (ub - ua) * pixels / (b2 - a2);
        start = ua - a2 * span / pixels;
    };
    along(moved.left, moved.width, window.width, from.left, from.right, to.left, to.right);
    // Pixels run down, the port's units up: counted from the window's foot.
    along(moved.bottom, moved.height, window.height, window.height - from.bottom, window.height - from.top,
          window.height - to.bottom, window.height - to.top);
    return moved;
}

// The port on which a three-dimensional box gives the texts around it the room they lack (its
// axis titles beyond the rows of their labels, the line that says its legend is left out), as a
// flat plot gives its own: from the side where each lacks it, down to a box of three lines of the
// smallest text across each way; none when they lack none or the box can give no more.
std::optional<records::Port> portGivingTextsRoom(const PlotContext& ctx, const TextRoom& room,
                                                 const std::vector<platform::Point>& outline)
{
    if (outline.empty())
        return std::nullopt;
    Rect box{outline.front().x, outline.front().y, outline.front().x, outline.front().y};
    for (const platform::Point& p : outline)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    const int least = kPlotLines * readableTextHeight();
    // What one way can give: no more than leaves it `least`, shared between its two sides.
    const auto give = [least](int span, int& low, int& high) {
        low = std::max(low, 0);
        high = std::max(high, 0);
        const int most = std::max(0, span - least);
        if (low + high > most) {
            low = low * most / (low + high);
            high = most - low;
        }
        return low + high > 0;
    };
    int top = room.lackAboveBox;
    int bottom = room.lackUnderBox;
    int left = room.lackLeftOfBox;
    int right = room.lackRightOfBox;
    const bool lower = give(box.height(), top, bottom);
    const bool narrower = give(box.width(), left, right);
    if (!lower && !narrower)
        return std::nullopt;
    const auto& s = ctx.settings();
    return portMoving(ctx.projector.port(), box,
                      {box.left + left, box.top + top, box.right - right, box.bottom - bottom},
                      {s.windowWidth, s.windowHeight});
}

} // namespace

bool drawsAPie(const records::GraphRecord& record)
{
    return std::any_of(record.barSeries.begin(), record.barSeries.end(),
                       [](const records::SeriesEntry& series) { return series.style < 0 && series.count > 0; });
}

bool samePort(const records::Port& a, const records::Port& b)
{
    return a.left == b.left && a.width == b.width && a.bottom == b.bottom && a.height == b.height;
}

std::optional<records::Port> portWithRoomForTexts(PlotContext& ctx, const TextPlan& plan)
{
    const auto& s = ctx.settings();
    const records::Port& port = ctx.projector.port();
    // A port of no number (a damaged file's) shows nothing to make room in.
    if (s.secondAxis.equalScale != 0 || port.width == 0.0 || port.height == 0.0 ||
        !std::isfinite(port.left + port.width + port.bottom + port.height))
        return std::nullopt;
    if (ctx.threeD()) {
        const std::vector<platform::Point> outline =
            boxOutline(ctx.projector, 0.001 * records::kTickGapLimits.read(s.ticGap));
        if (const std::optional<records::Port> roomier = portGivingTextsRoom(ctx, plan.room, outline))
            return roomier;
        // The box stands back, smaller, where the other texts around it had no room.
        if (!lackAroundBox(plan))
            return std::nullopt;
        const auto [low, high] = std::minmax_element(outline.begin(), outline.end(),
                                                     [](const auto& a, const auto& b) { return a.y < b.y; });
        if (outline.empty() || (high->y - low->y) * kBoxStep < kBoxLines * readableTextHeight())
            return std::nullopt;
        return scaledPort(port, kBoxStep);
    }
    const double gap = 0.001 * records::kTickGapLimits.read(s.ticGap);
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
    int tall = kept;
    if (above > 0 && kept > least) {
        tall = std::max(least, kept - above);
        roomier = lowerPlot(roomier.value_or(port), -gap, static_cast<double>(tall) / kept);
    }
    // Names beside the plot: at most half the width it has on the stored port goes to them.
    const int width = plot.width();
    int left = std::max(plan.room.lackLeftOfPlot, 0);
    int right = std::max(plan.room.lackRightOfPlot, 0);
    // Held within a device's reach, so that the pixels below count in ints; none where the stored
    // port is no number.
    constexpr double kFarthest = 1 << 28;
    const double stored = s.port.width != 0.0 ? width * port.width / s.port.width : 0.0;
    const double storedWidth = std::isnan(stored) ? 0.0 : std::clamp(stored, -kFarthest, kFarthest);
    const int most = std::max(0, width - static_cast<int>(std::ceil(storedWidth / 2.0)));
    if (left + right > most) {
        left = left * most / (left + right);
        right = most - left;
    }
    // A legend beside the plot takes room from its width, down to a plot of a third of the width
    // the stored port gives it: a narrower plot would lose more than the legend gains; a pie keeps
    // at least half its height across, squeezed narrower its slices no longer show their shares.
    // The legend makes its texts smaller for what is still short.
    const int side = plan.room.lackBesidePlot;
    const bool pie = drawsAPie(ctx.record());
    int narrowest = std::max(least, static_cast<int>(storedWidth / 3.0));
    if (pie)
        narrowest = std::max(narrowest, tall / 2);
    if (side > 0)
        right += std::max(0, std::min(side, width - left - right - narrowest));
    // Names under the plot that took more rows for want of width are set again on the narrower
    // plot before it gives up any height: there they may need other rows.
    if (storedWidth > 0.0 && left + right > 0 && left + right < width)
        roomier = narrowerPlot(plan.namesInMoreRows ? port : roomier.value_or(port), gap, width, left, right);
    // A pie stays round: its plot is as wide as it is high, whatever the window's shape.
    if (pie)
        if (const std::optional<records::Port> round = roundPiePort(s, roomier.value_or(port), ctx.render))
            roomier = round;
    return roomier;
}

std::optional<records::Port> roundPiePort(const records::GraphSettings& settings, const records::Port& port,
                                          const RenderState& render)
{
    if (settings.secondAxis.equalScale != 0 || port.width == 0.0 || port.height == 0.0)
        return std::nullopt;
    const Projector projector(settings, port, false, render.mapping, render.printing(), render.hPageScale,
                              render.vPageScale);
    const Rect frame = plotFrame(projector, 0.001 * records::kTickGapLimits.read(settings.ticGap));
    return squarePlot(port, frame.width(), frame.height());
}

} // namespace lumira
