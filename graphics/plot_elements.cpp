#include "graphics/plot_elements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

#include "graphics/text_layout.h"
#include "graphics/viewpoint.h"
#include "records/missing_value.h"
#include "records/option_limits.h"

namespace lumira {
namespace {

using records::AxisDescriptor;
using records::GraphRecord;
using records::GraphSettings;

// The steps of a probability axis between its 17 tick positions.
constexpr std::array<double, 16> kProbabilitySteps = {0.18229, 0.07871, 0.18437, 0.08143, 0.08489, 0.05306,
                                                      0.04063, 0.03453, 0.03159, 0.03089, 0.03283, 0.04051,
                                                      0.02977, 0.04864, 0.01586, 0.03};

constexpr records::ColorRef kBackFacingGrey = records::rgb(128, 128, 128);

// Where an axis of each kind stands: the axis it runs along (0 x, 1 y, 2 z) and the place of
// each coordinate: 'L' the low edge -g, 'H' the high edge 1 + g, '0' and '1' the box's floor
// and top ('-' the coordinate along the axis).
struct AxisPlace {
    int axis;
    char x, y, z;
};
constexpr std::array<AxisPlace, 12> kAxisPlaces = {{{0, '-', 'L', '0'},
                                                    {1, 'L', '-', '0'},
                                                    {2, 'L', 'L', '-'},
                                                    {0, '-', 'H', '0'},
                                                    {1, 'H', '-', '0'},
                                                    {2, 'H', 'L', '-'},
                                                    {0, '-', 'L', '1'},
                                                    {1, 'L', '-', '1'},
                                                    {2, 'L', 'H', '-'},
                                                    {0, '-', 'H', '1'},
                                                    {1, 'H', '-', '1'},
                                                    {2, 'H', 'H', '-'}}};

double placeOf(char code, double gap)
{
    switch (code) {
    case 'L':
        return -gap;
    case 'H':
        return 1.0 + gap;
    case '1':
        return 1.0;
    default:
        return 0.0;
    }
}

double& along(PlotPoint& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// The ends of the axis of a kind (1 to 12), along its edge of the plot area or box.
std::array<PlotPoint, 2> axisEnds(int kind, double g)
{
    const AxisPlace& place = kAxisPlaces[static_cast<std::size_t>(kind - 1)];
    PlotPoint from{placeOf(place.x, g), placeOf(place.y, g), placeOf(place.z, g)};
    PlotPoint to = from;
    along(from, place.axis) = place.axis == 2 ? 0.0 : -g;
    along(to, place.axis) = place.axis == 2 ? 1.0 : 1.0 + g;
    return {from, to};
}

// In three dimensions each axis is drawn along four edges of the box: its own and two more
// behind the data, and (with the frame on) the one in front of the data, last.
bool drawnAlongTheBox(const AxisDescriptor& descriptor)
{
    return descriptor.kind >= 1 && descriptor.kind <= 3 && descriptor.ticksOn != 0;
}
std::array<int, 4> boxEdgeKinds(int kind)
{
    switch (kind) {
    case 1:
        return {1, 4, 10, 7};
    case 2:
        return {2, 5, 8, 11};
    default:
        return {3, 9, 12, 6};
    }
}

double gapOf(const GraphSettings& s)
{
    return records::kTickGapLimits.read(s.ticGap) / 1000.0;
}
double tickLengthOf(const GraphSettings& s)
{
    return s.ticLength / 1000.0;
}

bool probabilityAxis(const GraphSettings& s, int axis)
{
    return axis == 1 && s.axisTypes[1] == 2;
}
bool logarithmicAxis(const GraphSettings& s, int axis)
{
    return s.axisTypes[static_cast<std::size_t>(axis)] == 1;
}

struct TickMarks {
    std::vector<double> major;
    std::vector<double> minor;
};

TickMarks tickPositions(const GraphSettings& s, int axis, int intervals, int minorPerMajor, int thinning)
{
    TickMarks marks;
    std::vector<double> majors;
    if (probabilityAxis(s, axis)) {
        intervals = static_cast<int>(kProbabilitySteps.size());
        double position = 0.0;
        majors.push_back(position);
        for (const double step : kProbabilitySteps)
            majors.push_back(position += step);
        minorPerMajor = 0;
    } else {
        if (intervals <= 0)
            return marks;
        for (int i = 0; i <= intervals; ++i)
            majors.push_back(static_cast<double>(i) / intervals);
    }
    for (int i = 0; i <= intervals; ++i) {
        if (thinning > 0 && (i == 0 || i == intervals))
            continue;
        if (thinning > 1 && (i - 1) % thinning != 0)
            continue;
        marks.major.push_back(majors[static_cast<std::size_t>(i)]);
    }
    if (probabilityAxis(s, axis))
        return marks;
    for (int i = 0; i < intervals; ++i) {
        if (logarithmicAxis(s, axis)) {
            if (minorPerMajor > 1)
                for (int j = 2; j <= 9; ++j)
                    marks.minor.push_back((i + std::log10(static_cast<double>(j))) / intervals);
        } else {
            for (int j = 1; j < minorPerMajor; ++j)
                marks.minor.push_back((i + static_cast<double>(j) / minorPerMajor) / intervals);
        }
    }
    return marks;
}

void line(PlotContext& ctx, const PlotPoint& a, const PlotPoint& b)
{
    const platform::Point points[2] = {ctx.projector.project(a), ctx.projector.project(b)};
    ctx.canvas().polyline(points);
}

// Where a series point is drawn. A legend sample stands beside its text on the flat page, in a
// three-dimensional graph too, as the legend's texts do (and as locating finds it).
platform::Point placeOf(const PlotContext& ctx, const PlotPoint& p, double mark)
{
    return ctx.threeD() && mark == -2.0 ? ctx.projector.projectFlat(p.x, p.y) : ctx.projector.project(p);
}

platform::Rect markerBox(platform::Point centre, int sx, int sy)
{
    return {centre.x - sx, centre.y - sy, centre.x + sx + 1, centre.y + sy + 1};
}

platform::Rect spanBox(platform::Point a, platform::Point b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

// The corners of a legend's box on the device. On the screen a box set in plot units of a low
// or narrow window would shrink to a line: it keeps at least the smallest text's height each
// way, about its middle, and two repeats of the hatchings (8 pixels each, fixed to the device)
// inside its outline wherever it falls, so that its filling still shows as one (a box of one
// hatch line reads as a line sample, and a black box hatched in white on a black pane is only
// its hatching).
std::array<platform::Point, 2> legendBoxCorners(const PlotContext& ctx, const records::RectangleEntry& r)
{
    platform::Point a = ctx.projector.projectFlat(r.x1, r.y1);
    platform::Point b = ctx.projector.projectFlat(r.x2, r.y2);
    if (ctx.render.printing())
        return {a, b};
    constexpr int kHatchRepeat = 8;
    const int least = std::max(readableTextHeight(), 2 * kHatchRepeat + 2);
    const auto widen = [least](int& low, int& high) {
        const bool ascending = low <= high;
        int from = std::min(low, high);
        int to = std::max(low, high);
        if (to - from < least) {
            from = (from + to - least) / 2;
            to = from + least;
        }
        low = ascending ? from : to;
        high = ascending ? to : from;
    };
    widen(a.x, b.x);
    widen(a.y, b.y);
    return {a, b};
}

// Whether this drawing of the series draws the legend's samples (or, sample false, the rest).
bool drawnNow(const PlotContext& ctx, bool sample)
{
    return ctx.samples == LegendSamples::Drawn || (ctx.samples == LegendSamples::Only) == sample;
}

// A legend sample set at (x, y) in plot units is drawn where its entry was moved, the box it
// takes there noted for the graph; false when its entry was left out (the sample is not drawn).
bool placeSample(PlotContext& ctx, double x, double y, std::span<platform::Point> points, platform::Rect box,
                 bool filled = false)
{
    if (!ctx.legend)
        return true;
    const std::optional<TextShift> shift = ctx.legend->shiftOf(x, y);
    if (!shift)
        return false;
    for (platform::Point& p : points) {
        p.x += shift->dx;
        p.y += shift->dy;
    }
    ctx.graph.legendSamples.push_back(
        {{box.left + shift->dx, box.top + shift->dy, box.right + shift->dx, box.bottom + shift->dy}, y, filled});
    return true;
}

// Grid line positions along one axis: count lines at k / intervals, the decade positions of a
// logarithmic axis with minor grid lines, or the inner steps of a probability axis; one more at
// 0 when the axes stand off the plot area.
std::vector<double> gridPositions(const GraphSettings& s, int axis, int count, int intervals)
{
    std::vector<double> positions;
    if (count <= 0)
        return positions;
    if (gapOf(s) != 0.0)
        positions.push_back(0.0);
    const bool logMinor = logarithmicAxis(s, axis) && s.axisMinor[static_cast<std::size_t>(axis)] == 1;
    double probability = 0.0;
    for (int k = 1; k <= count; ++k) {
        if (probabilityAxis(s, axis)) {
            if (k > static_cast<int>(kProbabilitySteps.size()) - 1)
                break;
            positions.push_back(probability += kProbabilitySteps[static_cast<std::size_t>(k - 1)]);
        } else if (intervals <= 0) {
            break;
        } else if (logMinor) {
            const int decade = (k - 1) / 9;
            const int j = (k - 1) % 9 + 2;
            positions.push_back((decade + std::log10(static_cast<double>(j))) / intervals);
        } else {
            positions.push_back(static_cast<double>(k) / intervals);
        }
    }
    return positions;
}

// The points of one series, from the matrix rows or from the point arrays.
class SeriesPoints {
public:
    SeriesPoints(const GraphRecord& record, bool matrix) : record_(record), matrix_(matrix) {}

    std::int64_t count() const { return matrix_ ? record_.matrixRows() : record_.pointCount(); }
    PlotPoint at(std::int64_t i) const
    {
        const auto n = static_cast<std::size_t>(i);
        if (matrix_) {
            const auto w = static_cast<std::size_t>(record_.rowWidth);
            const double* row = &record_.matrix[n * w];
            return {row[0], row[1], w >= 4 ? row[2] : 0.0};
        }
        return {record_.x[n], record_.y[n], record_.threeDimensional() && n < record_.z.size() ? record_.z[n] : 0.0};
    }
    double mark(std::int64_t i) const
    {
        const auto n = static_cast<std::size_t>(i);
        if (matrix_)
            return record_.matrix[n * static_cast<std::size_t>(record_.rowWidth) + record_.rowWidth - 1];
        return record_.labels[n];
    }

private:
    const GraphRecord& record_;
    bool matrix_;
};

struct SeriesRange {
    std::int64_t start = 0;
    std::int64_t count = 0;
    bool hidden = false;
};

// The entries each series takes of the rows or section entries that follow it, in order, held
// to the `total` there are; a negative count hides its entries.
template <class Series> std::vector<SeriesRange> seriesRanges(const std::vector<Series>& series, std::int64_t total)
{
    std::vector<SeriesRange> ranges;
    std::int64_t start = 0;
    for (const auto& entry : series) {
        const std::int64_t count =
            std::clamp<std::int64_t>(std::llabs(entry.count), 0, std::max<std::int64_t>(0, total - start));
        ranges.push_back({start, count, entry.count < 0});
        start += count;
    }
    return ranges;
}

// A point to draw: every coordinate present, not a row hidden in this drawing, and in the base
// graph's plot units when drawn over it.
bool usablePoint(const PlotContext& ctx, const SeriesPoints& points, std::int64_t i, PlotPoint& p)
{
    p = points.at(i);
    const bool threeD = ctx.threeD();
    if (records::isMissing(p.x) || records::isMissing(p.y) || (threeD && records::isMissing(p.z)))
        return false;
    if ((ctx.overlay || ctx.markerText) && points.mark(i) == -2.0)
        return false;
    if (ctx.overlay) {
        p.x = ctx.render.overlay.apply(0, p.x);
        p.y = ctx.render.overlay.apply(1, p.y);
        if (threeD)
            p.z = ctx.render.overlay.apply(2, p.z);
    }
    return true;
}

bool insideBand(const PlotPoint& p, bool threeD)
{
    return inBand(p.x) && inBand(p.y) && (!threeD || inBand(p.z));
}

// A style value that a shape keeps in a double.
int styleValue(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// A marker's half-size at the pass's size factor. A window makes the markers of a pane that
// shares its height smaller by that share, but below three pixels each way a square, a triangle
// and a circle look alike, and a legend's key no longer says which class is which: a marker
// asked that large or larger never shrinks below it.
constexpr int kReadableMarkerHalfSize = 3;
int markerHalfSize(int size, double factor)
{
    return std::max({1, deviceCoordinate(size * factor), std::min(size, kReadableMarkerHalfSize)});
}

template <class Entries>
std::vector<SeriesRange> entryRanges(const std::vector<records::SeriesEntry>& series, const Entries& entries)
{
    return seriesRanges(series, static_cast<std::int64_t>(entries.size()));
}

// The disc a wedge is cut from, in plot units: pulled out of the pie along its middle.
struct WedgeDisc {
    double cx = 0.0;
    double cy = 0.0;
    double radius = 0.0;
};
WedgeDisc discOf(const records::RectangleEntry& entry)
{
    const double middle = (entry.x1 + entry.y1) * std::numbers::pi; // (s + e) * 180 degrees
    const double explode = entry.y2 / 100.0;
    return {0.5 + explode * std::sin(middle), 0.5 + explode * std::cos(middle), entry.x2 / 200.0};
}

void drawWedge(PlotContext& ctx, const records::RectangleEntry& entry)
{
    const double start = entry.x1;
    const double end = entry.y1;
    // A wedge of no size would read as the whole pie.
    if (!(end > start))
        return;
    const auto [cx, cy, radius] = discOf(entry);
    const auto& projector = ctx.projector;
    const platform::Point a = projector.projectFlat(cx - radius, cy + radius);
    const platform::Point b = projector.projectFlat(cx + radius, cy - radius);
    const platform::Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (end - start >= 1.0) {
        ctx.canvas().ellipse(bounds);
        return;
    }
    // Points far out on the two rays, so that a thin wedge keeps two distinct rays on the device.
    const double far = radius * 1000.0;
    const auto rayPoint = [&](double fraction) {
        const double angle = fraction * 2.0 * std::numbers::pi; // clockwise from the top
        return projector.projectFlat(cx + far * std::sin(angle), cy + far * std::cos(angle));
    };
    // Clockwise from start to end is counterclockwise from end to start.
    ctx.canvas().pie(bounds, rayPoint(end), rayPoint(start));
}

void drawBar(PlotContext& ctx, records::RectangleEntry r, int style, bool legendBox)
{
    if (ctx.overlay) {
        const auto& o = ctx.render.overlay;
        r = {o.apply(0, r.x1), o.apply(1, r.y1), o.apply(0, r.x2), o.apply(1, r.y2)};
    }
    if (style < 100) {
        if (!inBand(r.x1) || !inBand(r.y1) || !inBand(r.x2) || !inBand(r.y2))
            return;
    } else if (ctx.markerText) {
        return;
    }
    std::array<platform::Point, 2> corners = {ctx.projector.projectFlat(r.x1, r.y1),
                                              ctx.projector.projectFlat(r.x2, r.y2)};
    if (legendBox)
        corners = legendBoxCorners(ctx, r);
    if (legendBox &&
        !placeSample(ctx, (r.x1 + r.x2) / 2.0, (r.y1 + r.y2) / 2.0, corners, spanBox(corners[0], corners[1]), true))
        return;
    const platform::Point a = corners[0];
    const platform::Point b = corners[1];
    if (a.x != b.x && a.y != b.y) {
        ctx.canvas().rectangle({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    } else {
        const platform::Point points[2] = {a, b};
        ctx.canvas().polyline(points);
    }
}

void drawBubbles(PlotContext& ctx, const SeriesRange& range, int style)
{
    // Filled bubbles are styled from -1001 down: -1002 takes the same entry as -2.
    const std::size_t k = styleEntry(style < -999 ? -(style + 1000) : -style);
    const auto& s = ctx.settings();
    ctx.objects.pen(1, s.outlineWidths[k], s.outlineColors[k]);
    if (style < -999)
        ctx.objects.brush(s.fillTypes[k], s.fillColors[k]);
    else
        ctx.objects.brush(0, 0);
    for (std::int64_t i = range.start; i < range.start + range.count; ++i) {
        const auto& v = ctx.record().facets[static_cast<std::size_t>(i)].values;
        double x = v[0];
        double y = v[1];
        const double r = v[2];
        if (records::isMissing(x) || records::isMissing(y) || records::isMissing(r))
            continue;
        if (logarithmicAxis(s, 0)) {
            if (!(x > 0.0))
                continue;
            x = std::log10(x);
        }
        if (logarithmicAxis(s, 1)) {
            if (!(y > 0.0))
                continue;
            y = std::log10(y);
        }
        x = (x - s.scales[0].offset) / s.scales[0].factor;
        y = (y - s.scales[1].offset) / s.scales[1].factor;
        if (!inBand(x) || !inBand(y))
            continue;
        const platform::Point c = ctx.projector.projectFlat(x, y);
        const double radius = std::max(1.0, r);
        const int rx = std::max(1, deviceCoordinate(radius * ctx.render.hSizeFactor));
        const int ry = std::max(1, deviceCoordinate(radius * ctx.render.vSizeFactor));
        ctx.canvas().ellipse({c.x - rx, c.y - ry, c.x + rx, c.y + ry});
    }
}

// The parts of a flat graph, as drawFacetSeries draws them, their corners projected a block of
// parts at a time and the brush chosen once: a graph may hold hundreds of thousands.
void drawFlatFacets(PlotContext& ctx, const SeriesRange& range, int fill, records::ColorRef colour)
{
    constexpr std::size_t kBlock = 256;
    std::array<PlotPoint, 4 * kBlock> corners;
    std::array<platform::Point, 4 * kBlock> device;
    const auto& facets = ctx.record().facets;
    const std::int64_t end = range.start + range.count;
    bool brushed = false;
    for (std::int64_t i = range.start; i < end;) {
        std::size_t n = 0;
        for (; n < kBlock && i < end; ++i) {
            const auto& v = facets[static_cast<std::size_t>(i)].values;
            if (std::any_of(v.begin(), v.begin() + 8, [](double value) { return records::isMissing(value); }))
                continue;
            for (std::size_t c = 0; c < 4; ++c) {
                PlotPoint& p = corners[4 * n + c];
                p = {v[2 * c], v[2 * c + 1], 0.0};
                if (ctx.overlay) {
                    p.x = ctx.render.overlay.apply(0, p.x);
                    p.y = ctx.render.overlay.apply(1, p.y);
                }
            }
            ++n;
        }
        if (n == 0)
            continue;
        ctx.projector.project(std::span<const PlotPoint>(corners.data(), 4 * n), device.data());
        if (!brushed) {
            ctx.objects.brush(fill, colour);
            brushed = true;
        }
        for (std::size_t j = 0; j < n; ++j)
            ctx.canvas().polygon(std::span<const platform::Point>(device.data() + 4 * j, 4));
    }
}

void drawFacetSeries(PlotContext& ctx, const SeriesRange& range, int style)
{
    const auto& s = ctx.settings();
    const bool solidStyle = style >= 1001;
    const std::size_t k = styleEntry(solidStyle ? style % 1000 : style);
    const bool threeD = ctx.threeD();
    const int fill = solidStyle ? 1 : s.fillTypes[k];
    if (solidStyle || (!threeD && fill >= 2))
        ctx.objects.nullPen();
    else
        ctx.objects.pen(1, s.outlineWidths[k], s.outlineColors[k]);
    if (!threeD && fill == 0)
        return;
    if (!threeD) {
        drawFlatFacets(ctx, range, fill, s.fillColors[k]);
        return;
    }
    const auto view = computeViewpoint(s.viewAngles[0], s.viewAngles[1]);
    ctx.graph.settings.rotation = view.rotation;
    ctx.depth = view.depth;
    for (std::int64_t i = range.start; i < range.start + range.count; ++i) {
        const auto& v = ctx.record().facets[static_cast<std::size_t>(i)].values;
        if (std::any_of(v.begin(), v.end(), [](double value) { return records::isMissing(value); }))
            continue;
        std::array<PlotPoint, 4> p;
        PlotPoint centroid;
        for (std::size_t c = 0; c < 4; ++c) {
            const double* q = &v[c * 3];
            p[c] = {q[0], q[1], q[2]};
            if (ctx.overlay) {
                p[c].x = ctx.render.overlay.apply(0, p[c].x);
                p[c].y = ctx.render.overlay.apply(1, p[c].y);
                p[c].z = ctx.render.overlay.apply(2, p[c].z);
            }
            centroid.x += p[c].x / 4;
            centroid.y += p[c].y / 4;
            centroid.z += p[c].z / 4;
        }
        records::ColorRef colour = s.fillColors[k];
        PlotPoint raised = centroid;
        raised.z += 0.01;
        if (ctx.projector.depth(raised, ctx.depth) > ctx.projector.depth(centroid, ctx.depth))
            colour = kBackFacingGrey;
        ctx.objects.brush(fill, colour);
        std::array<platform::Point, 4> device;
        ctx.projector.project(p, device.data());
        ctx.canvas().polygon(device);
    }
}

} // namespace

void drawAxis(PlotContext& ctx, int kind, const AxisDescriptor& descriptor)
{
    if (kind < 1 || kind > 12)
        return;
    const auto& s = ctx.settings();
    const AxisPlace& place = kAxisPlaces[static_cast<std::size_t>(kind - 1)];
    const int axis = place.axis;
    // Turned in a double: the smallest word has no opposite among them.
    double factor = s.axisStyles[static_cast<std::size_t>(axis)];
    if ((kind >= 4 && kind <= 6) || kind > 9)
        factor = -factor;
    const double g = gapOf(s);
    const double t = tickLengthOf(s);

    // The opposite y axis shows the ticks of the second y axis when there is one.
    AxisDescriptor ticks = descriptor;
    const auto& second = ctx.record().header.axes[4];
    if (((kind == 5 && !ctx.threeD()) || (kind == 12 && ctx.threeD())) && second.kind == 4) {
        ticks.majorIntervals = second.majorIntervals;
        ticks.minorPerMajor = second.minorPerMajor;
        ticks.tickThinning = second.tickThinning;
    }

    ctx.objects.pen(1, s.axisWidth, s.axisColors[static_cast<std::size_t>(axis)]);
    const PlotPoint base{placeOf(place.x, g), placeOf(place.y, g), placeOf(place.z, g)};
    const auto [from, to] = axisEnds(kind, g);
    line(ctx, from, to);

    if (factor == 0)
        return;
    const TickMarks marks = tickPositions(s, axis, ticks.majorIntervals, ticks.minorPerMajor, ticks.tickThinning);
    // x ticks stand along y, those of y and z along x.
    const int direction = axis == 0 ? 1 : 0;
    const auto tick = [&](double position, double length) {
        PlotPoint a = base;
        along(a, axis) = position;
        PlotPoint b = a;
        along(b, direction) += length;
        line(ctx, a, b);
    };
    for (const double position : marks.major)
        tick(position, factor * t);
    for (const double position : marks.minor)
        tick(position, factor * t / 2);
}

void drawGrid(PlotContext& ctx, const AxisDescriptor& descriptor)
{
    const auto& s = ctx.settings();
    if (s.gridType == 0)
        return;
    // Counted from 0 past the smallest word too.
    const std::int64_t type = std::int64_t{s.gridType} - 1;
    const int style = static_cast<int>(type / 3 + 1);
    const int direction = static_cast<int>(type % 3 + 1); // 1 horizontal, 2 vertical, 3 both
    ctx.objects.pen(style, s.gridWidth, s.gridColor);
    const double g = gapOf(s);
    const double t = tickLengthOf(s);
    const double dx = s.axisStyles[0] * t;
    const double dy = s.axisStyles[1] * t;
    const auto xs = gridPositions(s, 0, descriptor.ticksOn, descriptor.minorPerMajor);
    const auto ys = gridPositions(s, 1, descriptor.majorIntervals % 1000, descriptor.tickThinning % 1000);
    const bool vertical = direction != 1;
    const bool horizontal = direction != 2;
    // In a small window the lines of a dense grid (the ends of a probability axis) would merge
    // into a band over the data: a line closer than this to the last one drawn is left out.
    constexpr int kLeastGridSpacing = 3;
    constexpr int kNoLine = std::numeric_limits<int>::min() / 2;
    int last = kNoLine;
    const auto spaced = [&](int at) {
        if (!ctx.threeD() && std::abs(at - last) < kLeastGridSpacing)
            return false;
        last = at;
        return true;
    };
    if (vertical)
        for (const double x : xs)
            if (spaced(ctx.projector.projectFlat(x, 0.0).x))
                line(ctx, {x, -g + dx, 0.0}, {x, 1.0 + g - dx, 0.0});
    last = kNoLine;
    if (horizontal)
        for (const double y : ys)
            if (spaced(ctx.projector.projectFlat(0.0, y).y))
                line(ctx, {-g + dy, y, 0.0}, {1.0 + g - dy, y, 0.0});
    if (!ctx.threeD() || !ctx.backGrid)
        return;
    // The back walls are the ones farther from the viewer.
    const double backX = ctx.depth[0] > 0.0 ? 1.0 + g : -g;
    const double backY = ctx.depth[1] > 0.0 ? 1.0 + g : -g;
    const auto zs = gridPositions(s, 2, descriptor.majorIntervals / 1000, descriptor.tickThinning / 1000);
    if (vertical)
        for (const double x : xs)
            line(ctx, {x, backY, 0.0}, {x, backY, 1.0});
    if (horizontal) {
        for (const double y : ys)
            line(ctx, {backX, y, 0.0}, {backX, y, 1.0});
        for (const double z : zs) {
            line(ctx, {-g, backY, z}, {1.0 + g, backY, z});
            line(ctx, {backX, -g, z}, {backX, 1.0 + g, z});
        }
    }
}

void drawAxesAndGrids(PlotContext& ctx, bool grids)
{
    const auto& s = ctx.settings();
    const bool threeD = ctx.threeD();
    for (std::size_t d = 0; d < 4; ++d) {
        const AxisDescriptor& descriptor = ctx.record().header.axes[d];
        if (descriptor.kind == 0) {
            if (grids && s.gridType != 0 && (descriptor.ticksOn != 0 || descriptor.majorIntervals != 0))
                drawGrid(ctx, descriptor);
            continue;
        }
        if (descriptor.kind < 1 || descriptor.kind > 3 || descriptor.ticksOn == 0)
            continue;
        const int kind = descriptor.kind;
        if (threeD) {
            const std::array<int, 4> edges = boxEdgeKinds(kind);
            for (std::size_t k = 0; k < 3; ++k)
                drawAxis(ctx, edges[k], descriptor);
            continue;
        }
        drawAxis(ctx, kind, descriptor);
        if (kind != 3 && (s.frameOn == 1 || s.frameOn == 3))
            drawAxis(ctx, kind + 3, descriptor);
    }
}

void drawFrontEdges(PlotContext& ctx)
{
    for (const AxisDescriptor& descriptor : ctx.record().header.axes)
        if (drawnAlongTheBox(descriptor))
            drawAxis(ctx, boxEdgeKinds(descriptor.kind)[3], descriptor);
}

std::vector<std::array<platform::Point, 2>> drawnBoxEdges(const PlotContext& ctx)
{
    const auto& s = ctx.settings();
    std::vector<std::array<platform::Point, 2>> edges;
    if (!ctx.threeD())
        return edges;
    const bool front = s.frameOn == 1 || s.frameOn == 3;
    for (std::size_t d = 0; d < 4; ++d) {
        const AxisDescriptor& descriptor = ctx.record().header.axes[d];
        if (!drawnAlongTheBox(descriptor))
            continue;
        const std::array<int, 4> kinds = boxEdgeKinds(descriptor.kind);
        for (std::size_t k = 0; k < (front ? 4u : 3u); ++k) {
            const auto [from, to] = axisEnds(kinds[k], gapOf(s));
            edges.push_back({ctx.projector.project(from), ctx.projector.project(to)});
        }
    }
    return edges;
}

namespace {

// A canvas that keeps the straight pieces of the lines drawn on it with a visible pen, where they
// are set, and draws nothing.
class LineCatcher : public platform::Canvas {
public:
    explicit LineCatcher(const platform::DeviceCaps& caps) : platform::Canvas(caps) {}

    std::vector<std::array<platform::Point, 2>> lines;

protected:
    void drawPolyline(std::span<const platform::Point> points) override
    {
        if (state().pen.style == platform::PenStyle::Null)
            return;
        for (std::size_t k = 1; k < points.size(); ++k)
            lines.push_back({points[k - 1], points[k]});
    }
    void drawPolygon(std::span<const platform::Point>) override {}
    void drawShape(platform::ShapeKind, const platform::Rect&, platform::Point, platform::Point) override {}
    void drawText(platform::Point, std::string_view) override {}
};

// Draws what `draw` draws through a context like ctx onto another canvas, the legend's samples
// aside.
template <class Draw> void drawOnto(const PlotContext& ctx, platform::Canvas& canvas, Draw draw)
{
    DeviceObjects objects(canvas, ctx.objects.rules());
    PlotContext onto{ctx.graph, objects, ctx.projector, ctx.render};
    onto.overlay = ctx.overlay;
    onto.markerText = ctx.markerText;
    onto.depth = ctx.depth;
    onto.samples = LegendSamples::Deferred;
    draw(onto);
}

} // namespace

std::vector<std::array<platform::Point, 2>> drawnLines(const PlotContext& ctx)
{
    LineCatcher catcher(ctx.objects.canvas().deviceCaps());
    drawOnto(ctx, catcher, [&](PlotContext& lines) {
        drawAxesAndGrids(lines, false);
        drawSeriesLines(lines, true);
        drawSeriesLines(lines, false);
        const auto& s = ctx.settings();
        if (ctx.threeD() && (s.frameOn == 1 || s.frameOn == 3))
            drawFrontEdges(lines);
    });
    return std::move(catcher.lines);
}

namespace {

// A canvas that keeps the boxes of what is drawn on it (the pieces of the markers: a square, a
// circle, a polygon, each stroke of a plus or a cross), where they are set, and draws nothing.
class MarkerCatcher : public platform::Canvas {
public:
    explicit MarkerCatcher(const platform::DeviceCaps& caps) : platform::Canvas(caps) {}

    std::vector<platform::Rect> pieces;

protected:
    void drawPolyline(std::span<const platform::Point> points) override
    {
        if (state().pen.style != platform::PenStyle::Null)
            add(points);
    }
    void drawPolygon(std::span<const platform::Point> points) override { add(points); }
    void drawShape(platform::ShapeKind, const platform::Rect& bounds, platform::Point, platform::Point) override
    {
        pieces.push_back(bounds);
    }
    void drawText(platform::Point, std::string_view) override {}

private:
    void add(std::span<const platform::Point> points)
    {
        if (points.empty())
            return;
        platform::Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const platform::Point& p : points)
            r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
        pieces.push_back(r);
    }
};

} // namespace

std::vector<platform::Rect> drawnMarkers(const PlotContext& ctx)
{
    MarkerCatcher catcher(ctx.objects.canvas().deviceCaps());
    drawOnto(ctx, catcher, [](PlotContext& markers) {
        drawSeriesMarkers(markers, true);
        drawSeriesMarkers(markers, false);
    });
    return std::move(catcher.pieces);
}

void drawPlotArea(PlotContext& ctx)
{
    const auto& s = ctx.settings();
    const double g = gapOf(s);
    ctx.objects.pen(1, 1, s.backColor2);
    ctx.objects.brush(1, s.backColor2);
    if (!ctx.threeD()) {
        const platform::Point a = ctx.projector.project({-g, -g, 0.0});
        const platform::Point b = ctx.projector.project({1.0 + g, 1.0 + g, 0.0});
        ctx.canvas().rectangle({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        return;
    }
    const double lo = -g;
    const double hi = 1.0 + g;
    // The box's corners, numbered by bits: 1 high x, 2 high y, 4 top.
    std::array<platform::Point, 8> corner;
    for (int c = 0; c < 8; ++c)
        corner[static_cast<std::size_t>(c)] =
            ctx.projector.project({(c & 1) ? hi : lo, (c & 2) ? hi : lo, (c & 4) ? 1.0 : 0.0});
    constexpr std::array<std::array<int, 4>, 6> kFaces = {
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    for (const auto& face : kFaces) {
        const std::array<platform::Point, 4> points = {
            corner[static_cast<std::size_t>(face[0])], corner[static_cast<std::size_t>(face[1])],
            corner[static_cast<std::size_t>(face[2])], corner[static_cast<std::size_t>(face[3])]};
        ctx.canvas().polygon(points);
    }
}

bool hasPairRows(const GraphRecord& record)
{
    const SeriesPoints points(record, true);
    for (std::int64_t i = 0; i < points.count(); ++i)
        if (points.mark(i) == -2.0)
            return true;
    return false;
}

void drawSeriesLines(PlotContext& ctx, bool matrix, std::size_t firstSeries)
{
    const auto& s = ctx.settings();
    const auto& series = ctx.record().pointSeries;
    const SeriesPoints points(ctx.record(), matrix);
    const auto ranges = seriesRanges(series, points.count());
    const bool threeD = ctx.threeD();
    // One collector for every series: a graph may hold thousands of short ones.
    LineCollector collector(ctx.canvas(), ctx.projector);
    for (std::size_t n = firstSeries; n < ranges.size(); ++n) {
        const SeriesRange& range = ranges[n];
        const int style = series[n].lineStyle;
        if (range.hidden || range.count == 0 || style <= 0)
            continue;
        // A series that starts with a legend sample is the legend's: pairs of points.
        const bool connect = points.mark(range.start) != kLegendSampleMark;
        if (!drawnNow(ctx, !connect))
            continue;
        const std::size_t k = styleEntry(style);
        ctx.objects.pen(s.lineTypes[k], s.lineWidths[k], s.lineColors[k]);
        const std::int64_t end = range.start + range.count;
        if (!connect) {
            // Pairs of points, each drawn as a segment of its own.
            for (std::int64_t i = range.start; i + 1 < end; i += 2) {
                PlotPoint a;
                PlotPoint b;
                if (!usablePoint(ctx, points, i, a) || !usablePoint(ctx, points, i + 1, b))
                    continue;
                platform::Point ends[2] = {placeOf(ctx, a, points.mark(i)), placeOf(ctx, b, points.mark(i + 1))};
                if (points.mark(i) == kLegendSampleMark &&
                    !placeSample(ctx, (a.x + b.x) / 2.0, a.y, ends, spanBox(ends[0], ends[1])))
                    continue;
                ctx.canvas().polyline(ends);
            }
            continue;
        }
        bool havePrevious = false;
        PlotPoint previous;
        for (std::int64_t i = range.start; i < end; ++i) {
            PlotPoint p;
            if (!usablePoint(ctx, points, i, p))
                continue;
            if (havePrevious) {
                PlotPoint a = previous;
                PlotPoint b = p;
                if (clipSegment(a, b, threeD))
                    collector.segment(a, b);
            }
            previous = p;
            havePrevious = true;
        }
        collector.flush();
    }
}

void drawSeriesMarkers(PlotContext& ctx, bool matrix)
{
    const auto& s = ctx.settings();
    const auto& series = ctx.record().pointSeries;
    const SeriesPoints points(ctx.record(), matrix);
    const auto ranges = seriesRanges(series, points.count());
    const bool threeD = ctx.threeD();
    for (std::size_t n = 0; n < ranges.size(); ++n) {
        const SeriesRange& range = ranges[n];
        const int style = series[n].pointStyle;
        const bool connect = range.count > 0 && points.mark(range.start) != kLegendSampleMark;
        if (range.hidden || range.count == 0 || style <= 0 || !drawnNow(ctx, !connect))
            continue;
        const std::size_t k = styleEntry(style);
        const int type = s.pointTypes[k];
        const int sx = markerHalfSize(s.pointSizes[k], ctx.render.hSizeFactor);
        const int sy = markerHalfSize(s.pointSizes[k], ctx.render.vSizeFactor);
        ctx.objects.pen(1, 1, s.pointColors[k]);
        const std::int64_t end = range.start + range.count;
        if (threeD) {
            for (std::int64_t i = range.start; i < end; ++i) {
                PlotPoint p;
                if (!usablePoint(ctx, points, i, p) || (connect && !insideBand(p, threeD)))
                    continue;
                platform::Point c = placeOf(ctx, p, points.mark(i));
                if (points.mark(i) == kLegendSampleMark &&
                    !placeSample(ctx, p.x, p.y, std::span(&c, 1), markerBox(c, sx, sy)))
                    continue;
                drawMarker(ctx.objects, c, type, sx, sy, s.pointColors[k]);
            }
            continue;
        }
        // A flat graph's markers stand where project puts them: a block of points at a time.
        constexpr std::size_t kBlock = 256;
        std::array<PlotPoint, kBlock> at;
        std::array<platform::Point, kBlock> device;
        std::array<bool, kBlock> sample;
        for (std::int64_t i = range.start; i < end;) {
            std::size_t m = 0;
            for (; m < kBlock && i < end; ++i)
                if (usablePoint(ctx, points, i, at[m]) && (!connect || insideBand(at[m], false))) {
                    sample[m] = points.mark(i) == kLegendSampleMark;
                    ++m;
                }
            ctx.projector.project(std::span<const PlotPoint>(at.data(), m), device.data());
            for (std::size_t j = 0; j < m; ++j) {
                if (sample[j] &&
                    !placeSample(ctx, at[j].x, at[j].y, std::span(&device[j], 1), markerBox(device[j], sx, sy)))
                    continue;
                drawMarker(ctx.objects, device[j], type, sx, sy, s.pointColors[k]);
            }
        }
    }
}

std::vector<SampleSite> legendSampleSites(const PlotContext& ctx)
{
    std::vector<SampleSite> sites;
    const auto& s = ctx.settings();
    const auto& series = ctx.record().pointSeries;
    for (const bool matrix : {true, false}) {
        const SeriesPoints points(ctx.record(), matrix);
        const auto ranges = seriesRanges(series, points.count());
        for (std::size_t n = 0; n < ranges.size(); ++n) {
            const SeriesRange& range = ranges[n];
            if (range.hidden || range.count == 0 || points.mark(range.start) != kLegendSampleMark)
                continue;
            const std::int64_t end = range.start + range.count;
            const bool pairs = series[n].lineStyle > 0;
            const bool markers = series[n].pointStyle > 0;
            const std::size_t k = styleEntry(series[n].pointStyle);
            const int sx = markerHalfSize(s.pointSizes[k], ctx.render.hSizeFactor);
            const int sy = markerHalfSize(s.pointSizes[k], ctx.render.vSizeFactor);
            for (std::int64_t i = range.start; i < end; ++i) {
                PlotPoint p;
                if (points.mark(i) != kLegendSampleMark || !usablePoint(ctx, points, i, p))
                    continue;
                const platform::Point c = placeOf(ctx, p, kLegendSampleMark);
                if (markers)
                    sites.push_back({p.x, p.y, markerBox(c, sx, sy)});
                PlotPoint q;
                if (pairs && (i - range.start) % 2 == 0 && i + 1 < end && usablePoint(ctx, points, i + 1, q))
                    sites.push_back({(p.x + q.x) / 2.0, p.y, spanBox(c, placeOf(ctx, q, points.mark(i + 1)))});
            }
        }
    }
    const auto& bars = ctx.record().barSeries;
    const auto ranges = entryRanges(bars, ctx.record().rectangles);
    for (std::size_t n = 0; n < ranges.size(); ++n) {
        if (ranges[n].hidden || bars[n].style <= 0 || !isLegendBoxStyle(bars[n].style))
            continue;
        for (std::int64_t i = ranges[n].start; i < ranges[n].start + ranges[n].count; ++i) {
            const auto& r = ctx.record().rectangles[static_cast<std::size_t>(i)];
            const auto corners = legendBoxCorners(ctx, r);
            sites.push_back({(r.x1 + r.x2) / 2.0, (r.y1 + r.y2) / 2.0, spanBox(corners[0], corners[1])});
        }
    }
    return sites;
}

void drawMarker(DeviceObjects& objects, platform::Point c, int type, int sx, int sy, records::ColorRef colour)
{
    platform::Canvas& canvas = objects.canvas();
    const bool filled = type >= 9 && type <= 13;
    objects.brush(filled ? 1 : 0, colour);
    const platform::Rect box{c.x - sx, c.y - sy, c.x + sx, c.y + sy};
    const auto segment = [&](platform::Point a, platform::Point b) {
        const platform::Point points[2] = {a, b};
        canvas.polyline(points);
    };
    switch (type) {
    case 2:
    case 3:
    case 4:
        if (type != 3) {
            segment({c.x - sx, c.y}, {c.x + sx, c.y});
            segment({c.x, c.y - sy}, {c.x, c.y + sy});
        }
        if (type != 2) {
            segment({c.x - sx, c.y - sy}, {c.x + sx, c.y + sy});
            segment({c.x - sx, c.y + sy}, {c.x + sx, c.y - sy});
        }
        break;
    case 5:
    case 10: {
        const std::array<platform::Point, 4> diamond = {
            platform::Point{c.x, c.y - sy}, {c.x + sx, c.y}, {c.x, c.y + sy}, {c.x - sx, c.y}};
        canvas.polygon(diamond);
        break;
    }
    case 6:
    case 11: {
        const std::array<platform::Point, 3> up = {
            platform::Point{c.x, c.y - sy}, {c.x + sx, c.y + sy}, {c.x - sx, c.y + sy}};
        canvas.polygon(up);
        break;
    }
    case 7:
    case 12: {
        const std::array<platform::Point, 3> down = {
            platform::Point{c.x - sx, c.y - sy}, {c.x + sx, c.y - sy}, {c.x, c.y + sy}};
        canvas.polygon(down);
        break;
    }
    case 8:
    case 13:
        canvas.ellipse(box);
        break;
    default:
        canvas.rectangle(box);
        break;
    }
}

void drawBarsAndWedges(PlotContext& ctx)
{
    const auto& s = ctx.settings();
    const auto& series = ctx.record().barSeries;
    const auto ranges = entryRanges(series, ctx.record().rectangles);
    for (std::size_t n = 0; n < ranges.size(); ++n) {
        const SeriesRange& range = ranges[n];
        if (range.hidden || range.count == 0)
            continue;
        const int style = std::abs(series[n].style);
        const bool legendKeys = series[n].style > 0 && isLegendBoxStyle(style);
        if (!drawnNow(ctx, legendKeys))
            continue;
        const std::size_t k = styleEntry(style % 100);
        if (style >= 1001 && style < 1200) {
            ctx.objects.nullPen();
            ctx.objects.brush(1, s.fillColors[k]);
        } else if (style >= 1200) {
            ctx.objects.pen(1, s.outlineWidths[k], s.outlineColors[k]);
            ctx.objects.brush(0, 0);
        } else {
            // A hatched key outlined in the window's background shows its hatch lines alone and
            // reads as a line sample: its outline takes the hatching's colour.
            const bool unseenOutline = legendKeys && s.fillTypes[k] >= 2 && s.outlineColors[k] == s.backColor &&
                                       s.fillColors[k] != s.backColor;
            ctx.objects.pen(1, s.outlineWidths[k], unseenOutline ? s.fillColors[k] : s.outlineColors[k]);
            ctx.objects.brush(s.fillTypes[k], s.fillColors[k]);
        }
        for (std::int64_t i = range.start; i < range.start + range.count; ++i) {
            const auto& entry = ctx.record().rectangles[static_cast<std::size_t>(i)];
            if (series[n].style < 0)
                drawWedge(ctx, entry);
            else
                drawBar(ctx, entry, style, legendKeys);
        }
    }
}

bool besideThePie(const records::GraphRecord& record, double x, double y)
{
    const auto ranges = entryRanges(record.barSeries, record.rectangles);
    bool pie = false;
    for (std::size_t n = 0; n < ranges.size(); ++n) {
        if (record.barSeries[n].style >= 0 || ranges[n].hidden)
            continue;
        for (std::int64_t i = ranges[n].start; i < ranges[n].start + ranges[n].count; ++i) {
            const auto& entry = record.rectangles[static_cast<std::size_t>(i)];
            if (!(entry.y1 > entry.x1))
                continue;
            const WedgeDisc disc = discOf(entry);
            if (std::hypot(x - disc.cx, y - disc.cy) <= disc.radius)
                return false;
            pie = true;
        }
    }
    return pie;
}

void drawFacets(PlotContext& ctx, std::size_t shapeSeries)
{
    const auto& series = ctx.record().facetSeries;
    const auto ranges = entryRanges(series, ctx.record().facets);
    const std::size_t facetSeries = ranges.size() - std::min(shapeSeries, ranges.size());
    for (std::size_t n = 0; n < facetSeries; ++n) {
        const SeriesRange& range = ranges[n];
        if (range.hidden || range.count == 0)
            continue;
        const int style = series[n].style;
        if (style <= 0)
            drawBubbles(ctx, range, style);
        else
            drawFacetSeries(ctx, range, style);
    }
}

void drawUserShapes(PlotContext& ctx, std::size_t shapeSeries)
{
    const auto& series = ctx.record().facetSeries;
    const auto ranges = entryRanges(series, ctx.record().facets);
    for (std::size_t n = ranges.size() - std::min(shapeSeries, ranges.size()); n < ranges.size(); ++n) {
        const SeriesRange& range = ranges[n];
        if (range.hidden)
            continue;
        const int kind = series[n].style;
        for (std::int64_t i = range.start; i < range.start + range.count; ++i) {
            const auto& v = ctx.record().facets[static_cast<std::size_t>(i)].values;
            const auto u = static_cast<records::ColorRef>(styleValue(v[8]));
            const int style = styleValue(v[9]);
            const int w = styleValue(v[10]);
            const platform::Point a = ctx.projector.projectFlat(v[0], v[1]);
            const platform::Point b = ctx.projector.projectFlat(v[2], v[3]);
            if (kind == 0) {
                ctx.objects.pen(style, w, u);
                const platform::Point points[2] = {a, b};
                ctx.canvas().polyline(points);
                continue;
            }
            if (kind < 1 || kind > 4)
                continue;
            ctx.objects.pen(1, 1, w);
            ctx.objects.brush(style, u);
            const platform::Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
            if (kind == 2 || kind == 4)
                ctx.canvas().ellipse(box);
            else
                ctx.canvas().rectangle(box);
        }
    }
}

} // namespace lumira
