/*
 * Finds what lies under the pointer in a graph and turns the drag that follows into a new frame
 * position, moved texts or user shapes. MouseDown marks an element and may start a capture,
 * MouseMove records the pointer, and MouseUp applies the result; they share one ToolState and rely
 * on that order. Locating and brushing rows work on flags in the analysis record instead: one
 * function sets a flag for each row, then drawHighlightPass draws the affected points. The overlay
 * functions just compute handles and outlines from the current state.
 */
#include "graphics/graph_tools.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "graphics/device_objects.h"
#include "graphics/engine.h"
#include "graphics/plot_elements.h"
#include "graphics/plot_geometry.h"
#include "graphics/text_layout.h"
#include "graphics/viewpoint.h"
#include "platform/canvas_recording.h"
#include "platform/window_metrics.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/option_limits.h"

namespace lumira {
namespace {

constexpr double kBand = 0.02;                      // plot units around a point, a line or a frame edge
constexpr int kPixelReach = 5;                      // a projected point is hit this close
constexpr int kHandleHalf = 5;                      // handles are 10 by 10 pixels
constexpr records::ColorRef kHighlightColour = 255; // rgb(255 0 0)
constexpr int kNoPointOfRow = 1030;
constexpr std::size_t kShapeSeries = 25; // the spare facet series of a copied graph hold the user's shapes
constexpr int kFirstShapeKind = 9;       // a user shape's mark: 9 + its shape code
constexpr int kLastShapeKind = 13;

// A run of entries that belongs to one series: start is an index into the shared array, and the
// run ends before start + count.
struct Range {
    std::int64_t start = 0;
    std::int64_t count = 0;
};

// The entries each series owns, counted over the magnitude of every count, shown or hidden.
template <class Series> std::vector<Range> rangesOf(const std::vector<Series>& series, std::int64_t total)
{
    std::vector<Range> ranges;
    std::int64_t start = 0;
    for (const auto& s : series) {
        // Counts that ask for more than is left are cut, so no range passes the end. With 10
        // entries and counts 4, -3 and 5 the ranges start at 0, 4 and 7 and hold 4, 3 and 3. A
        // series without entries still gets a range, which keeps the indices of both vectors
        // equal.
        const std::int64_t count =
            std::clamp<std::int64_t>(std::llabs(s.count), 0, std::max<std::int64_t>(0, total - start));
        ranges.push_back({start, count});
        start += count;
    }
    return ranges;
}

Projector projectorOf(const Graph& graph)
{
    return Projector(graph.settings, drawnPort(graph), graph.record.threeDimensional(), DeviceMapping{}, false, 1.0,
                     1.0);
}

double gapOf(const Graph& graph)
{
    // The setting is in thousandths of a plot unit: a value of 20 puts the frame 0.02 outside the
    // plot area.
    return records::kTickGapLimits.read(graph.settings.ticGap) * 0.001;
}

// The pointer in plot units, with the letterbox of equal scaling taken off first.
PlotPoint plotPosition(const Graph& graph, int px, int py)
{
    const auto& s = graph.settings;
    const records::Port& port = drawnPort(graph);
    const double w = s.windowWidth;
    const double h = s.windowHeight;
    double x = px;
    double y = py;
    // With equal scaling the graph fills only a centred part of the window, and this stretches
    // that part back over the full width or height. In a window of 800 by 400 with a port of 1 by
    // 1, k is 0.5 and m is 200, so pixel 200 becomes 0 and pixel 600 becomes 799.
    if (s.secondAxis.equalScale != 0 && port.width != 0.0 && port.height != 0.0 && w > 0 && h > 0) {
        const double fw = w / port.width;
        const double fh = h / port.height;
        if (fw > fh) {
            const double k = fh / fw;
            const double m = (1.0 - k) * w / 2.0;
            x = px + std::trunc(m * (px - 0.5 - m - k * w / 2.0) / (k * w / 2.0));
        } else if (fh > fw) {
            const double k = fw / fh;
            const double m = (1.0 - k) * h / 2.0;
            y = py + std::trunc(m * (py - 0.5 - m - k * h / 2.0) / (k * h / 2.0));
        }
    }
    // Pixel rows count downwards and plot units upwards, hence h - y. A window without a size
    // gives 0 instead of a division by zero.
    return {w > 0 ? x / w * port.width + port.left : 0.0, h > 0 ? (h - y) / h * port.height + port.bottom : 0.0, 0.0};
}

bool near(double a, double b)
{
    return std::abs(a - b) <= kBand;
}

// The box of one text line about its anchor, as the renderer places it.
platform::Rect lineBox(const Graph& graph, const records::TextElement& element, std::size_t line,
                       const Projector& projector)
{
    // The line must be a valid index into placements; it is not checked here. hitTexts and
    // MouseDown take it from elementLines.
    const auto& p = graph.record.placements[line];
    const TextLook look = textLookOf(element, graph.settings, graph.record.threeDimensional());
    // In three dimensions a text is anchored in space, except for the legend (kind 12), which
    // stands on the flat page.
    const platform::Point anchor = graph.record.threeDimensional() && element.kind != 12
                                       ? projector.project({p.x, p.y, p.z})
                                       : projector.projectFlat(p.x, p.y);
    // Lines without a stored shift get a zero one, so the box also works when textShifts is
    // shorter than the placements.
    const TextShift shift = line < graph.textShifts.size() ? graph.textShifts[line] : TextShift{};
    const int ax = anchor.x + deviceCoordinate(p.xOffset) + shift.dx;
    const int ay = anchor.y + deviceCoordinate(p.yOffset) + shift.dy;
    const int w = deviceCoordinate(std::abs(p.width));
    const int h = deviceCoordinate(std::abs(p.height));
    // A rotated line is taken as position 6 whatever its own position is: left edge on the anchor,
    // box below it.
    const int position = look.font.angle != 0 ? 6 : look.refPosition;
    platform::Rect r{};
    // The remainder by 3 gives the horizontal place: 0 starts at the anchor, 1 is centred on it
    // and 2 ends at it. Positions of 6 and more lie below the anchor and smaller ones above, so 4
    // means centred and above.
    switch (position % 3) {
    case 0:
        r.left = ax, r.right = ax + w;
        break;
    case 1:
        // The right edge uses w - w / 2 to keep odd widths whole: for w = 5 the box runs from ax -
        // 2 to ax + 3.
        r.left = ax - w / 2, r.right = ax + w - w / 2;
        break;
    default:
        r.left = ax - w, r.right = ax;
        break;
    }
    if (position >= 6)
        r.top = ay, r.bottom = ay + h;
    else
        r.top = ay - h, r.bottom = ay;
    return r;
}

bool inside(const platform::Rect& r, int x, int y)
{
    // The edges count as inside, so even a box without width or height can be hit on its own
    // pixel.
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

platform::Rect unite(const platform::Rect& a, const platform::Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

platform::Rect handleAt(platform::Point c, int half = kHandleHalf)
{
    return {c.x - half, c.y - half, c.x + half, c.y + half};
}

bool isShapeKind(int kind)
{
    return kind >= kFirstShapeKind && kind <= kLastShapeKind;
}

// Client pixels and plot units as the user shapes take them: over the whole window.
PlotPoint shapePlotPoint(const Graph& graph, platform::Point p)
{
    const auto& s = graph.settings;
    const records::Port& port = drawnPort(graph);
    const double w = s.windowWidth;
    const double h = s.windowHeight;
    if (w <= 0 || h <= 0)
        return {};
    // Unlike plotPosition this does not take the letterbox off. shapePixel is the exact reverse
    // apart from rounding, and a change to one needs the same change in the other: in a window 400
    // high with a port from 0 to 1, row 100 is 0.75, and 0.75 is row 100 again.
    return {port.left + port.width / w * p.x, (1.0 - p.y / h) * port.height + port.bottom, 0.0};
}

platform::Point shapePixel(const Graph& graph, double x, double y)
{
    const auto& s = graph.settings;
    const records::Port& port = drawnPort(graph);
    const double w = s.windowWidth;
    const double h = s.windowHeight;
    if (port.width == 0.0 || port.height == 0.0)
        return {};
    return {static_cast<int>(std::lround((x - port.left) / port.width * w)),
            static_cast<int>(std::lround(h - (y - port.bottom) / port.height * h))};
}

// A shape's handles in plot units: 0 and 1 its two points, 2 (first x, second y), 3 (second x,
// first y).
PlotPoint shapeHandle(const records::FacetEntry& entry, int handle)
{
    const auto& v = entry.values;
    // Handles 0 and 1 are opposite corners, and so are 2 and 3. MouseDown relies on these pairs to
    // choose the corner that stays.
    switch (handle) {
    case 0:
        return {v[0], v[1], 0.0};
    case 1:
        return {v[2], v[3], 0.0};
    case 2:
        return {v[0], v[3], 0.0};
    default:
        return {v[2], v[1], 0.0};
    }
}

// The first of the spare facet series that hold the user shapes; the series count when the graph
// has none.
std::size_t firstShapeSeries(const Graph& graph)
{
    const std::size_t n = graph.record.facetSeries.size();
    // Returning the series count makes loops that run from here to the end do nothing. With 40
    // series the shapes start at series 15.
    if (graph.number < kFirstEngineNumber || n < kShapeSeries)
        return n;
    return n - kShapeSeries;
}

// The points of the matrix rows or of the point arrays.
struct PointSource {
    // Lets the hit tests and the drawing treat both stores alike. It holds a reference, so it must
    // not outlive the record.
    const records::GraphRecord& record;
    bool matrix;

    std::int64_t count() const { return matrix ? record.matrixRows() : record.pointCount(); }
    PlotPoint at(std::int64_t i) const
    {
        const auto n = static_cast<std::size_t>(i);
        if (matrix) {
            const auto w = static_cast<std::size_t>(record.rowWidth);
            // A row starts with x and y and ends with its mark. The third column is z only from a
            // width of 4 on; in a row of three it is the mark itself.
            return {record.matrix[n * w], record.matrix[n * w + 1], w >= 4 ? record.matrix[n * w + 2] : 0.0};
        }
        return {record.x[n], record.y[n], n < record.z.size() ? record.z[n] : 0.0};
    }
    // The mark ties a point to its data row. A negative one names no row: -2 is a legend sample,
    // and -1 stands in when the point has no label.
    double mark(std::int64_t i) const
    {
        const auto n = static_cast<std::size_t>(i);
        if (matrix)
            return record.matrix[n * static_cast<std::size_t>(record.rowWidth) + record.rowWidth - 1];
        return n < record.labels.size() ? record.labels[n] : -1.0;
    }
    // Rounds to the nearest row, but only for marks of 0 or more: a mark of -1 would be cut to row
    // 0. hitPoints therefore tests the sign before it calls this.
    int row(std::int64_t i) const { return static_cast<int>(mark(i) + 0.5); }
};

bool missing(const PlotPoint& p, bool threeD)
{
    // A missing z matters only in three dimensions; a flat graph still draws the point.
    return records::isMissing(p.x) || records::isMissing(p.y) || (threeD && records::isMissing(p.z));
}

records::CProcDoc* ownerOf(const Graph& graph)
{
    if (graph.settings.ownerIndex < 0)
        return nullptr;
    return engine().store.owner(graph.settings.ownerIndex);
}

records::CProcDoc* ownerOfSlot(int slot)
{
    return slot < 0 ? nullptr : engine().store.owner(slot);
}

// A flags block of one 16-bit flag a row, zeroed; an existing block stays as it is.
bool ensureHighlightFlags(records::CProcDoc& owner, int rowCount)
{
    // An existing block keeps its size even when rowCount differs, so users of the flags go by the
    // size of the block and not by rowCount.
    if (!owner.resultBlock.empty())
        return true;
    // Without a block and without rows there is nothing to flag. Callers answer a false result by
    // switching pointMarkFlag off.
    if (rowCount <= 0)
        return false;
    owner.resultBlock.assign(static_cast<std::size_t>(rowCount), 0);
    owner.pointMarkCount = rowCount;
    return true;
}

void clearFlags(records::CProcDoc& owner)
{
    std::fill(owner.resultBlock.begin(), owner.resultBlock.end(), std::int16_t{0});
}

std::string trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    // A text of blanks becomes empty, so a blank label can still be matched by a blank search
    // text.
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string folded(std::string s)
{
    // Folds the letters A to Z only; other characters are compared as they are, whatever the
    // locale.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Sets flag 1 for each row whose label equals the text, after clearing the old flags. The block
// must have been made before, since its size limits the rows; LocateLabel2 sees to that.
void markByLabel(records::CProcDoc& owner, const std::string& text)
{
    clearFlags(owner);
    const auto& label = owner.labelEntry;
    const auto rows = owner.resultBlock.size();
    if (label.type == 'C') {
        const std::string* chars = label.characters();
        const auto width = static_cast<std::size_t>(std::max(0, label.width));
        if (!chars || width == 0)
            return;
        const std::string wanted = folded(trimmed(text));
        // Labels lie end to end in slots of equal width: with width 8, row 2 is at characters 16
        // to 23. The condition stops before a last slot that is not complete.
        for (std::size_t r = 0; r < rows && (r + 1) * width <= chars->size(); ++r)
            if (folded(trimmed(std::string_view(*chars).substr(r * width, width))) == wanted)
                owner.resultBlock[r] = 1;
        return;
    }
    const std::vector<double>* values = label.numbers();
    if (!values)
        return;
    std::string number = trimmed(text);
    // The user types the decimal sign set in the engine, while strtod is given a point.
    std::replace(number.begin(), number.end(), engine().intl.decimal, '.');
    char* end = nullptr;
    const double wanted = std::strtod(number.c_str(), &end);
    // strtod leaves end at the start when it finds no number. The flags then stay cleared, rather
    // than marking rows that hold 0.
    if (end == number.c_str())
        return;
    for (std::size_t r = 0; r < rows && r < values->size(); ++r)
        if ((*values)[r] == wanted)
            owner.resultBlock[r] = 1;
}

// Stores the change as well as the selection, so that a repaint touches just the points that
// differ. 1 is newly selected and 0 newly released; 3 was selected and stays so, 2 was not and
// stays so. drawHighlightPass draws 1 and 0 and turns 3 back into 1 and 2 into 0.
bool brushFlags(records::CProcDoc& owner, double low, double high, int rowCount)
{
    if (!ensureHighlightFlags(owner, rowCount)) {
        owner.pointMarkFlag = 0;
        return false;
    }
    // Only the rows the brushing variable has values for take part; without its data nothing is
    // brushed.
    const std::vector<double>* values = owner.brushEntry.numbers();
    if (!values) {
        owner.pointMarkFlag = 0;
        return false;
    }
    const std::size_t rows = std::min(owner.resultBlock.size(), values->size());
    for (std::size_t i = 0; i < rows; ++i) {
        const double v = (*values)[i];
        // Limits in reverse order select what lies outside them: low 8 and high 3 take values
        // below 3 or above 8. In normal order both limits belong to the selection.
        const bool selected = high >= low ? (low <= v && v <= high) : (v < high || v > low);
        auto& f = owner.resultBlock[i];
        // A row that was selected before becomes 3 and is not drawn again. In the other branch a
        // row that was already unselected becomes 2 for the same reason.
        if (selected)
            f = f == 1 ? 3 : 1;
        else
            f = f == 0 ? 2 : 0;
    }
    owner.pointMarkFlag = 1;
    return true;
}

// A canvas on the window for an incremental repaint; without a window the drawing goes nowhere.
template <class Draw> void onWindow(platform::CanvasWidget* window, Draw draw)
{
    // A hook that returns no canvas is not an error: the code goes on to the window's own context.
    if (engine().windowCanvas) {
        if (platform::Canvas* canvas = engine().windowCanvas(window)) {
            draw(*canvas);
            return;
        }
    }
    if (window) {
        auto context = platform::windowDrawingContext(*window);
        draw(*context);
        platform::updateWindow(*window);
        return;
    }
    // The drawing must run even without a window, because the highlight passes also update the
    // flags and report whether a flagged point was found.
    platform::RecordingCanvas nowhere(platform::DeviceCaps::forSize(1, 1));
    draw(nowhere);
}

// Drops the mark in both places that hold it, the tool state and the store, and updates the window
// so that the handles go. A drag in progress is not ended here.
void clearMarkState()
{
    auto& t = toolState();
    t.mark.kind = 0;
    engine().store.markedGraph = 0;
    if (t.drag.window)
        platform::updateWindow(*t.drag.window);
}

// Ends the analysis' highlight when the user picks a point: in two dimensions the flags go.
void endHighlightOnPick(Graph& graph, bool twoD)
{
    records::CProcDoc* owner = ownerOf(graph);
    if (!owner)
        return;
    // In two dimensions the block is emptied, so the next locate or brush makes a new one. In
    // three dimensions the flags stay and just the switch below goes off.
    if (twoD && owner->pointMarkFlag != 0 && !owner->resultBlock.empty()) {
        clearFlags(*owner);
        owner->resultBlock.clear();
    }
    // The window is repainted only if a highlight was on; otherwise there is nothing to take away.
    if (owner->pointMarkFlag != 0) {
        owner->pointMarkFlag = 0;
        if (toolState().drag.window)
            platform::invalidateWindow(*toolState().drag.window);
    }
}

bool hitTexts(Graph& graph, int px, int py, const Projector& projector, bool sixteen)
{
    const auto& record = graph.record;
    const auto lines = elementLines(record);
    for (std::size_t e = 0; e < lines.size(); ++e) {
        const auto& element = record.textElements[e];
        // Kinds 16 and 17 are tested in a second call, after the data, so that points, lines and
        // bars under them can still be hit.
        const bool late = element.kind == 16 || element.kind == 17;
        if (late != sixteen)
            continue;
        // While callerWord is 0 the legend cannot be picked, and the click falls through to what
        // lies behind it.
        if (element.kind == 12 && graph.settings.callerWord == 0)
            continue;
        for (std::size_t line = lines[e].first; line < lines[e].first + lines[e].count; ++line) {
            if (!inside(lineBox(graph, element, line, projector), px, py))
                continue;
            auto& m = toolState().mark;
            m.kind = 1;
            m.element = static_cast<int>(e);
            // first is the element's first line in the whole record, and line is the hit line
            // counted from there. changeText later uses first to store the new lines.
            m.first = static_cast<int>(lines[e].first);
            m.detail = element.kind;
            m.line = static_cast<int>(line - lines[e].first);
            return true;
        }
    }
    return false;
}

bool hitPoints(Graph& graph, int px, int py, const PlotPoint& at, const Projector& projector)
{
    const auto& record = graph.record;
    const bool threeD = record.threeDimensional();
    // Matrix rows are searched before the point arrays. The first hit wins, so of two points on
    // one spot the earlier one is marked.
    for (const bool matrix : {true, false}) {
        const PointSource points{record, matrix};
        if (points.count() == 0)
            continue;
        const auto ranges = rangesOf(record.pointSeries, points.count());
        for (std::size_t n = 0; n < ranges.size(); ++n) {
            if (record.pointSeries[n].pointStyle <= 0)
                continue;
            for (std::int64_t i = ranges[n].start; i < ranges[n].start + ranges[n].count; ++i) {
                const PlotPoint p = points.at(i);
                if (missing(p, threeD))
                    continue;
                // Flat graphs compare in plot units, and so do the legend samples of a 3-D graph,
                // whose coordinates belong to the page. Other 3-D points are projected and
                // compared in pixels.
                const bool plotUnits = !threeD || (matrix && points.mark(i) == -2.0);
                bool hit = false;
                if (plotUnits) {
                    hit = near(at.x, p.x) && near(at.y, p.y);
                } else {
                    const platform::Point d = projector.project(p);
                    hit = std::abs(d.x - px) <= kPixelReach && std::abs(d.y - py) <= kPixelReach;
                }
                if (!hit)
                    continue;
                endHighlightOnPick(graph, plotUnits);
                auto& m = toolState().mark;
                m.kind = 3;
                m.element = static_cast<int>(n);
                // Counted from the start of the series and not of the store; computeHandles adds
                // the start again to find the point.
                m.first = static_cast<int>(i - ranges[n].start);
                // The detail is the data row that MouseDown returns and lights up; -1 stands for a
                // point without a row.
                m.detail = points.mark(i) < 0 ? -1 : points.row(i);
                return true;
            }
        }
    }
    return false;
}

bool hitSeriesLines(Graph& graph, const PlotPoint& at, const Projector& projector)
{
    const auto& record = graph.record;
    const bool threeD = record.threeDimensional();
    const auto& port = drawnPort(graph);
    const double w = graph.settings.windowWidth;
    const double h = graph.settings.windowHeight;
    // In three dimensions both ends are projected to pixels and turned back into plot units, so
    // one distance test serves both sorts of graph. The letterbox is not touched here.
    const auto toPlot = [&](const PlotPoint& p) -> PlotPoint {
        if (!threeD || w <= 0 || h <= 0)
            return p;
        const platform::Point d = projector.project(p);
        return {d.x / w * port.width + port.left, (h - d.y) / h * port.height + port.bottom, 0.0};
    };
    for (const bool matrix : {true, false}) {
        const PointSource points{record, matrix};
        const auto ranges = rangesOf(record.pointSeries, points.count());
        for (std::size_t n = 0; n < ranges.size(); ++n) {
            if (record.pointSeries[n].lineStyle <= 0)
                continue;
            // Starts at the second point, since each step tests the segment from the point before.
            // A series of one point has no line to hit.
            for (std::int64_t i = ranges[n].start + 1; i < ranges[n].start + ranges[n].count; ++i) {
                PlotPoint a = points.at(i - 1);
                PlotPoint b = points.at(i);
                // A missing end leaves a gap in the line, so the segments on both sides of that
                // point cannot be hit.
                if (missing(a, threeD) || missing(b, threeD))
                    continue;
                a = toPlot(a);
                b = toPlot(b);
                bool hit = false;
                // The distance is measured up and down first and then sideways, because a steep
                // line would fail the first test alone. From (0, 0) to (0.1, 1) with the pointer
                // at (0.06, 0.5), the line is 0.1 away vertically but 0.01 away horizontally,
                // which is a hit. The unequal ends also keep the divisor from being zero.
                if (a.x != b.x && at.x >= std::min(a.x, b.x) && at.x <= std::max(a.x, b.x))
                    hit = near(at.y, a.y + (b.y - a.y) * (at.x - a.x) / (b.x - a.x));
                if (!hit && a.y != b.y && at.y >= std::min(a.y, b.y) && at.y <= std::max(a.y, b.y))
                    hit = near(at.x, a.x + (b.x - a.x) * (at.y - a.y) / (b.y - a.y));
                if (!hit)
                    continue;
                auto& m = toolState().mark;
                m.kind = 4;
                m.element = static_cast<int>(n);
                // Names the end point of the hit segment, so it is at least 1.
                m.first = static_cast<int>(i - ranges[n].start);
                m.detail = -1;
                return true;
            }
        }
    }
    return false;
}

platform::Rect boundsOf(const std::vector<platform::Point>& corners)
{
    // Needs at least one corner, which gives the rectangle to grow from; starting from zeros would
    // draw the window's origin into it.
    platform::Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners)
        r = unite(r, {c.x, c.y, c.x, c.y});
    return r;
}

double scaledForAxis(const Graph& graph, int axis, double v, bool& usable)
{
    const auto& s = graph.settings;
    const auto a = static_cast<std::size_t>(axis);
    // On a logarithmic axis a value of 0 or less has no place. The flag is only ever cleared here,
    // so the caller sets it to true once and can then scale several values.
    if (s.axisTypes[a] == 1) {
        if (v <= 0.0) {
            usable = false;
            return 0.0;
        }
        v = std::log10(v);
    }
    const auto& pair = s.scales[a];
    // Maps into plot units: on a logarithmic axis with offset 1 and factor 4, the value 1000
    // becomes 3 and then 0.5. With a factor of 0 the value is passed on unscaled.
    return pair.factor != 0.0 ? (v - pair.offset) / pair.factor : v;
}

// A facet's four corners: (x, y, z) three doubles each in three dimensions, (x, y) two each in two.
std::array<PlotPoint, 4> facetCorners(const records::FacetEntry& entry, bool threeD)
{
    const auto& v = entry.values;
    // The corners use the first 12 values in three dimensions and the first 8 in two.
    const std::size_t stride = threeD ? 3 : 2;
    std::array<PlotPoint, 4> corners;
    for (std::size_t c = 0; c < 4; ++c)
        corners[c] = {v[c * stride], v[c * stride + 1], threeD ? v[c * stride + 2] : 0.0};
    return corners;
}

// The centre of a marker of a marker series, which is held in data units; empty when a
// logarithmic axis cannot show it.
std::optional<PlotPoint> markerCentre(const Graph& graph, const records::FacetEntry& entry)
{
    bool usable = true;
    const double x = scaledForAxis(graph, 0, entry.values[0], usable);
    const double y = scaledForAxis(graph, 1, entry.values[1], usable);
    if (!usable)
        return std::nullopt;
    return PlotPoint{x, y, 0.0};
}

bool hitFacets(Graph& graph, int px, int py, const Projector& projector)
{
    const auto& record = graph.record;
    const bool threeD = record.threeDimensional();
    // The last 25 series of a copied graph are left out, because hitUserShapes looks after them.
    const std::size_t shapes = graph.number >= kFirstEngineNumber ? kShapeSeries : 0;
    const std::size_t usable = record.facetSeries.size() > shapes ? record.facetSeries.size() - shapes : 0;
    const auto ranges = rangesOf(record.facetSeries, static_cast<std::int64_t>(record.facets.size()));
    auto& m = toolState().mark;
    // Tests the rectangle around the four corners, not the facet's own outline, so a slanted facet
    // is also hit a little outside its edges.
    const auto facetHit = [&](std::size_t entry) {
        const auto corners = facetCorners(record.facets[entry], threeD);
        std::vector<platform::Point> pixels;
        for (const PlotPoint& c : corners)
            pixels.push_back(threeD ? projector.project(c) : projector.projectFlat(c.x, c.y));
        return inside(boundsOf(pixels), px, py);
    };
    if (threeD) {
        // Each series is tested over its own entries, from the last series to the first.
        for (std::size_t n = usable; n-- > 0;)
            for (std::int64_t i = ranges[n].start + ranges[n].count; i-- > ranges[n].start;)
                if (facetHit(static_cast<std::size_t>(i))) {
                    // For facets, first is an index into the whole facets array, unlike the
                    // series-based index that hitPoints stores.
                    m.kind = 7, m.element = static_cast<int>(n), m.first = static_cast<int>(i), m.detail = -1;
                    return true;
                }
        return false;
    }
    for (std::size_t n = 0; n < usable; ++n) {
        // A negative style marks a series of markers: one centre in data units for each entry, not
        // four corners. They are searched from the last to the first.
        if (record.facetSeries[n].style < 0) {
            for (std::int64_t i = ranges[n].start + ranges[n].count; i-- > ranges[n].start;) {
                const auto& v = record.facets[static_cast<std::size_t>(i)].values;
                const auto centre = markerCentre(graph, record.facets[static_cast<std::size_t>(i)]);
                if (!centre)
                    continue;
                const platform::Point c = projector.projectFlat(centre->x, centre->y);
                // The reach is in pixels and at least 1, so that very small markers can still be
                // picked.
                const int reach = std::max(1, static_cast<int>(v[2] + 0.5));
                if (std::abs(c.x - px) <= reach && std::abs(c.y - py) <= reach) {
                    m.kind = 7, m.element = static_cast<int>(n), m.first = static_cast<int>(i);
                    // The fourth value of a marker is rounded and becomes the detail, which
                    // MouseDown returns for this kind of mark.
                    m.detail = static_cast<int>(v[3] + 0.5);
                    return true;
                }
            }
            continue;
        }
        for (std::int64_t i = ranges[n].start; i < ranges[n].start + ranges[n].count; ++i)
            if (facetHit(static_cast<std::size_t>(i))) {
                m.kind = 7, m.element = static_cast<int>(n), m.first = static_cast<int>(i), m.detail = -1;
                return true;
            }
    }
    return false;
}

// Shapes are picked by their handles alone; a click on the outline between them does not count. A
// spare series holds one shape, so just its first entry is read.
bool hitUserShapes(Graph& graph, const PlotPoint& at)
{
    const auto& record = graph.record;
    const auto ranges = rangesOf(record.facetSeries, static_cast<std::int64_t>(record.facets.size()));
    auto& m = toolState().mark;
    for (std::size_t n = firstShapeSeries(graph); n < record.facetSeries.size(); ++n) {
        if (ranges[n].count == 0)
            continue;
        const int shape = record.facetSeries[n].style;
        if (shape < 0 || shape > kLastShapeKind - kFirstShapeKind)
            continue;
        const auto entry = static_cast<std::size_t>(ranges[n].start);
        // Shape 0 is a line with its two ends, while the others also have the two remaining
        // corners of their rectangle.
        for (int handle = 0; handle < (shape == 0 ? 2 : 4); ++handle) {
            const PlotPoint h = shapeHandle(record.facets[entry], handle);
            if (near(at.x, h.x) && near(at.y, h.y)) {
                m.kind = kFirstShapeKind + shape, m.element = static_cast<int>(n), m.handle = handle;
                m.first = static_cast<int>(entry), m.detail = -1;
                return true;
            }
        }
    }
    return false;
}

bool hitBars(Graph& graph, const PlotPoint& at)
{
    const auto& record = graph.record;
    const auto ranges = rangesOf(record.barSeries, static_cast<std::int64_t>(record.rectangles.size()));
    for (std::size_t n = 0; n < ranges.size(); ++n) {
        const int style = record.barSeries[n].style;
        const int magnitude = std::abs(style);
        // Series with a style magnitude from 100 to 999 cannot be picked.
        if (magnitude >= 100 && magnitude <= 999)
            continue;
        for (std::int64_t i = ranges[n].start; i < ranges[n].start + ranges[n].count; ++i) {
            const auto& r = record.rectangles[static_cast<std::size_t>(i)];
            bool hit = false;
            // Styles below 1 are wedges, where x1 and y1 are the start and end as parts of a full
            // turn, x2 the diameter and y2 the offset from the centre. Other styles are plain
            // rectangles.
            if (style < 1) {
                // Moves the origin to the middle of the page and doubles the scale, so that a
                // radius of 1 reaches the edge of the plot area.
                const double dx = (at.x - 0.5) * 2.0;
                const double dy = (at.y - 0.5) * 2.0;
                const double radius = std::sqrt(dx * dx + dy * dy);
                // The factor is 1 / (2 pi), which turns the angle into a part of a full turn. The
                // middle itself is given angle 0.
                const double a = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dy, dx) * 0.15915494309189535;
                // Changes to a clockwise turn that starts at the top: up (0.25) gives 0, right (0)
                // gives 0.25, down (-0.25) gives 0.5 and left (0.5) gives 0.75. The first branch
                // keeps the result from going negative.
                const double t = a > 0.25 ? 1.25 - a : 0.25 - a;
                hit = r.x1 <= t && t <= r.y1 && r.y2 / 100.0 <= radius && radius <= r.y2 / 100.0 + r.x2 / 100.0;
            } else {
                hit = r.x1 <= at.x && at.x <= r.x2 && r.y1 <= at.y && at.y <= r.y2;
            }
            if (hit) {
                auto& m = toolState().mark;
                m.kind = 2, m.element = static_cast<int>(n), m.first = static_cast<int>(i), m.detail = -1;
                return true;
            }
        }
    }
    return false;
}

int frameZone(const PlotPoint& at, double g)
{
    const bool right = near(at.x, 1.0 + g);
    const bool left = near(at.x, -g);
    const bool top = near(at.y, 1.0 + g);
    const bool bottom = near(at.y, -g);
    // Corners are tested before edges, since a point at a corner lies near two edges and would
    // otherwise be taken for one of them. 0 means that no edge is near; 21 to 28 are the zones
    // that frameOutline and MouseUp resolve.
    if (right && top)
        return 21;
    if (right && bottom)
        return 22;
    if (left && top)
        return 23;
    if (left && bottom)
        return 24;
    if (right)
        return 25;
    if (left)
        return 26;
    if (top)
        return 27;
    if (bottom)
        return 28;
    return 0;
}

// Appends the handles of the marked element in pixels and draws nothing. It reads the current
// mark, whose first field means something different for each kind, as the hit tests set it.
void computeHandles(Graph& graph, DragOverlay& overlay)
{
    const auto& m = toolState().mark;
    const Projector projector = projectorOf(graph);
    const auto& record = graph.record;
    switch (m.kind) {
    case 1: {
        // Uses the box that MouseDown saved and MouseUp moves along, not a fresh measurement. Text
        // handles are smaller than the rest: 6 by 6 pixels.
        const auto& box = toolState().drag.textBox;
        for (const platform::Point c : {platform::Point{box.left, box.top}, platform::Point{box.right, box.top},
                                        platform::Point{box.left, box.bottom}, platform::Point{box.right, box.bottom}})
            overlay.handles.push_back(handleAt(c, 3));
        break;
    }
    case 3: {
        for (const bool matrix : {true, false}) {
            const PointSource points{record, matrix};
            const auto ranges = rangesOf(record.pointSeries, points.count());
            // The mark does not say which store the point came from. The matrix is tried first, as
            // in hitPoints, and the arrays are used when it has no such point.
            if (static_cast<std::size_t>(m.element) < ranges.size() && points.count() > 0) {
                const std::int64_t i = ranges[static_cast<std::size_t>(m.element)].start + m.first;
                if (i < points.count()) {
                    // A legend sample of a 3-D graph stands on the flat page, where it is drawn.
                    const PlotPoint p = points.at(i);
                    const bool flat = record.threeDimensional() && points.mark(i) == -2.0;
                    overlay.handles.push_back(handleAt(flat ? projector.projectFlat(p.x, p.y) : projector.project(p)));
                    return;
                }
            }
        }
        break;
    }
    case 2: {
        const auto ranges = rangesOf(record.barSeries, static_cast<std::int64_t>(record.rectangles.size()));
        if (static_cast<std::size_t>(m.element) >= ranges.size())
            break;
        const auto& range = ranges[static_cast<std::size_t>(m.element)];
        const bool wedges = record.barSeries[static_cast<std::size_t>(m.element)].style < 1;
        // Each bar of the series gets a handle, not just the one that was hit, because a change of
        // style reaches them all.
        for (std::int64_t i = range.start; i < range.start + range.count; ++i) {
            const auto& r = record.rectangles[static_cast<std::size_t>(i)];
            if (wedges) {
                // Out from the centre along the middle of the wedge (start, end, diameter, explosion).
                const double angle = std::numbers::pi / 2.0 - 2.0 * std::numbers::pi * (r.x1 + r.y1) / 2.0;
                // Wedge positions run clockwise from the top, so a wedge from 0 to 0.5 has its
                // middle at 0.25 and angle 0, pointing right. A diameter of 80 without explosion
                // puts the handle 0.2 from the centre, half way out.
                const double reach = r.x2 / 400.0 + r.y2 / 100.0;
                overlay.handles.push_back(
                    handleAt(projector.projectFlat(0.5 + reach * std::cos(angle), 0.5 + reach * std::sin(angle))));
            } else {
                overlay.handles.push_back(handleAt(projector.projectFlat((r.x1 + r.x2) / 2.0, (r.y1 + r.y2) / 2.0)));
            }
        }
        break;
    }
    case 4: {
        for (const bool matrix : {true, false}) {
            const PointSource points{record, matrix};
            const auto ranges = rangesOf(record.pointSeries, points.count());
            if (static_cast<std::size_t>(m.element) >= ranges.size())
                continue;
            const auto& range = ranges[static_cast<std::size_t>(m.element)];
            // A store in which the series is empty or too short is passed over, so the handles
            // come from the one that holds the hit segment.
            if (range.count == 0 || m.first >= range.count)
                continue;
            const std::int64_t last = range.start + range.count - 1;
            // The two handles stand on the first and last point of the whole series, whichever
            // segment was hit.
            overlay.handles.push_back(handleAt(projector.project(points.at(range.start))));
            overlay.handles.push_back(handleAt(projector.project(points.at(last))));
            return;
        }
        break;
    }
    case -1: {
        const double g = gapOf(graph);
        for (const auto& [x, y] :
             {std::pair{-g, -g}, std::pair{1 + g, -g}, std::pair{1 + g, 1 + g}, std::pair{-g, 1 + g}})
            overlay.handles.push_back(handleAt(projector.projectFlat(x, y)));
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        if (static_cast<std::size_t>(m.first) < record.facets.size())
            for (int handle = 0; handle < (m.kind == kFirstShapeKind ? 2 : 4); ++handle) {
                const PlotPoint h = shapeHandle(record.facets[static_cast<std::size_t>(m.first)], handle);
                // Goes through shapePixel and not the projector, so that the handles use the same
                // whole-window mapping by which EndLine stored the shape.
                overlay.handles.push_back(handleAt(shapePixel(graph, h.x, h.y)));
            }
        break;
    case 7: {
        if (static_cast<std::size_t>(m.first) >= record.facets.size() ||
            static_cast<std::size_t>(m.element) >= record.facetSeries.size())
            break;
        const auto& entry = record.facets[static_cast<std::size_t>(m.first)];
        const bool threeD = record.threeDimensional();
        // Markers of a flat graph have one centre, which goes through the axis scaling; it gets no
        // handle if a logarithmic axis cannot show it.
        if (!threeD && record.facetSeries[static_cast<std::size_t>(m.element)].style < 0) {
            if (const auto centre = markerCentre(graph, entry))
                overlay.handles.push_back(handleAt(projector.projectFlat(centre->x, centre->y)));
            break;
        }
        PlotPoint centre;
        // The handle stands at the mean of the four corners, each counting for a quarter.
        for (const PlotPoint& c : facetCorners(entry, threeD)) {
            centre.x += c.x / 4;
            centre.y += c.y / 4;
            centre.z += c.z / 4;
        }
        overlay.handles.push_back(
            handleAt(threeD ? projector.project(centre) : projector.projectFlat(centre.x, centre.y)));
        break;
    }
    default:
        break;
    }
}

// The frame rectangle in pixels, the edges a resize names at the pointer.
platform::Rect frameOutline(const Graph& graph, int zone, platform::Point press, platform::Point at)
{
    const Projector projector = projectorOf(graph);
    const double g = gapOf(graph);
    const platform::Point lb = projector.projectFlat(-g, -g);
    const platform::Point rt = projector.projectFlat(1 + g, 1 + g);
    // Pixel rows grow downwards, so the upper right corner supplies the top and the lower left one
    // the bottom.
    platform::Rect r{lb.x, rt.y, rt.x, lb.y};
    const int dx = at.x - press.x;
    const int dy = at.y - press.y;
    switch (zone) {
    // Zone 0 moves the whole frame by the distance dragged. The other zones set the one or two
    // edges they name to the pointer and leave the rest.
    case 0:
        return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    case 21:
        r.right = at.x, r.top = at.y;
        break;
    case 22:
        r.right = at.x, r.bottom = at.y;
        break;
    case 23:
        r.left = at.x, r.top = at.y;
        break;
    case 24:
        r.left = at.x, r.bottom = at.y;
        break;
    case 25:
        r.right = at.x;
        break;
    case 26:
        r.left = at.x;
        break;
    case 27:
        r.top = at.y;
        break;
    case 28:
        r.bottom = at.y;
        break;
    default:
        break;
    }
    return r;
}

// Takes the legend's samples along when its text is moved; without this they would stay behind.
// Marks of -2 tell sample points from data points in both stores, and the bar style tells the
// sample boxes.
void moveLegendSamples(records::GraphRecord& record, double dx, double dy)
{
    const auto w = static_cast<std::size_t>(record.rowWidth);
    for (std::size_t r = 0; r + w <= record.matrix.size(); r += w)
        if (record.matrix[r + w - 1] == -2.0) {
            record.matrix[r] += dx;
            record.matrix[r + 1] += dy;
        }
    for (std::size_t i = 0; i < record.labels.size() && i < record.x.size(); ++i)
        if (record.labels[i] == -2) {
            record.x[i] += dx;
            record.y[i] += dy;
        }
    const auto ranges = rangesOf(record.barSeries, static_cast<std::int64_t>(record.rectangles.size()));
    for (std::size_t n = 0; n < ranges.size(); ++n) {
        if (!isLegendBoxStyle(record.barSeries[n].style))
            continue;
        for (std::int64_t i = ranges[n].start; i < ranges[n].start + ranges[n].count; ++i) {
            auto& r = record.rectangles[static_cast<std::size_t>(i)];
            // Both corners move by the same amount, so the box keeps its size.
            r.x1 += dx, r.x2 += dx, r.y1 += dy, r.y2 += dy;
        }
    }
}

} // namespace

ToolState& toolState()
{
    static ToolState state = [] {
        // A pane can close while its graph still carries the mark or a drag.
        platform::setWindowGoneHandler([](platform::CanvasWidget* window) {
            DragState& drag = toolState().drag;
            if (drag.window == window) {
                drag.window = nullptr;
                drag.captured = false;
            }
        });
        return ToolState{};
    }();
    return state;
}

void hitTestGraph(Graph& graph, int px, int py)
{
    auto& m = toolState().mark;
    // Starts with an empty mark, so kind 0 afterwards means that nothing was hit. The graph number
    // is set in either case.
    m = GraphMark{0, 0, graph.number, 0, 0, -1, 0};
    const Projector projector = projectorOf(graph);
    // The order of the tests decides what wins where elements overlap: texts first, then points,
    // lines, facets and bars, then the frame's edges, late texts, user shapes and at last the
    // frame as a whole.
    if (hitTexts(graph, px, py, projector, false))
        return;
    const PlotPoint at = plotPosition(graph, px, py);
    const double g = gapOf(graph);
    // Takes in the gap and the band around it, so that the frame lines can also be picked from
    // just outside.
    const bool inFrame = at.x >= -(g + kBand) && at.x <= 1 + g + kBand && at.y >= -(g + kBand) && at.y <= 1 + g + kBand;
    if (hitPoints(graph, px, py, at, projector) || hitSeriesLines(graph, at, projector) ||
        hitFacets(graph, px, py, projector) || hitBars(graph, at))
        return;
    if (inFrame) {
        if (const int zone = frameZone(at, g)) {
            m.kind = -1, m.first = zone;
            return;
        }
    }
    if (hitTexts(graph, px, py, projector, true))
        return;
    if (hitUserShapes(graph, at))
        return;
    // Nothing else was hit inside the frame: zone 0 marks the whole graph, and a drag then moves
    // it.
    if (inFrame)
        m.kind = -1, m.first = 0;
}

// Pass 0 redraws released points in their own colour, and pass 1 draws selected ones in the
// highlight colour. Both also bring the brushing flags back to plain 0 and 1. Returns whether a
// point with flag 1 was met, and false when no highlight is on.
bool drawHighlightPass(Graph& graph, int pass, bool clearMark, platform::Canvas& canvas)
{
    records::CProcDoc* owner = ownerOf(graph);
    if (!owner || owner->resultBlock.empty() || owner->pointMarkFlag == 0)
        return false;
    if (clearMark && toolState().mark.kind != 0)
        clearMarkState();
    auto& flags = owner->resultBlock;
    const auto& s = graph.settings;
    const bool threeD = graph.record.threeDimensional();
    const Projector projector = projectorOf(graph);
    auto& e = engine();
    DeviceObjects objects(canvas,
                          {e.display.alwaysBlackAndWhite != 0, false, canvas.deviceCaps().monochrome, e.metafileMode});
    bool report = false;
    for (const bool matrix : {true, false}) {
        const PointSource points{graph.record, matrix};
        if (points.count() == 0)
            continue;
        const auto ranges = rangesOf(graph.record.pointSeries, points.count());
        for (std::size_t n = 0; n < ranges.size(); ++n) {
            const int style = std::min(graph.record.pointSeries[n].pointStyle, 20);
            // The first point speaks for its series: a negative mark there means that the points
            // belong to no data rows, as with legend samples.
            if (style <= 0 || ranges[n].count == 0 || points.mark(ranges[n].start) < 0)
                continue;
            const std::size_t k = styleEntry(style);
            const records::ColorRef colour = pass == 1 ? kHighlightColour : s.pointColors[k];
            objects.pen(1, 1, colour, pass == 1);
            const int size = std::max(1, s.pointSizes[k]);
            for (std::int64_t i = ranges[n].start; i < ranges[n].start + ranges[n].count; ++i) {
                const int row = points.row(i);
                // The block can be shorter than the data, so points whose row lies beyond it are
                // left alone.
                if (row < 0 || static_cast<std::size_t>(row) >= flags.size())
                    continue;
                auto& f = flags[static_cast<std::size_t>(row)];
                bool draw = false;
                if (f == 1)
                    report = true;
                if (pass == 0) {
                    // The decision is taken before the flag changes, so a 2 becomes 0 without
                    // being drawn for this point. Pass 1 treats 3 in the same way.
                    draw = f == 0;
                    if (f == 2)
                        f = 0;
                } else {
                    draw = f == 1;
                    if (f == 3)
                        f = 1;
                }
                const PlotPoint p = points.at(i);
                // The check comes after the flag update, so a row with missing values also gets
                // its plain flag back.
                if (!draw || missing(p, threeD))
                    continue;
                drawMarker(objects, projector.project(p), s.pointTypes[k], size, size, colour);
            }
        }
    }
    return report;
}

DragOverlay dragOverlayFor(const platform::CanvasWidget* window)
{
    DragOverlay overlay;
    auto& t = toolState();
    // A shape being drawn is reported even without a mark, because a new shape has none until it
    // is picked.
    overlay.shape = ShapeOutlineOf(window);
    if (t.mark.kind == 0 || t.drag.window != window)
        return overlay;
    Graph* graph = engine().store.lookup(t.mark.graph);
    if (!graph)
        return overlay;
    computeHandles(*graph, overlay);
    // Needs a capture that has moved, so a plain click shows handles without an outline. Frame and
    // text are the two kinds that have one here.
    if (t.drag.captured && t.drag.moved) {
        if (t.mark.kind == -1)
            overlay.outline = frameOutline(*graph, t.mark.first, t.drag.press, t.drag.last);
        else if (t.mark.kind == 1) {
            const int dx = t.drag.last.x - t.drag.press.x;
            const int dy = t.drag.last.y - t.drag.press.y;
            const auto& b = t.drag.textBox;
            overlay.outline = platform::Rect{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
        }
    }
    return overlay;
}

// ---- Exports ----------------------------------------------------------------------------------

int MouseDown(int graphNumber, platform::CanvasWidget* window, int x, int y)
{
    // Returns the detail of a marked point or facet, and -1 for other hits and for no hit. The
    // drag state it leaves is what MouseMove and MouseUp work from.
    auto& e = engine();
    auto& t = toolState();
    // The old mark must go before the drag takes over the new window, because clearing it updates
    // the window it was shown in.
    if (t.mark.kind != 0)
        clearMarkState();
    Graph* graph = e.store.find(graphNumber);
    if (!graph)
        return -1;
    t.drag.window = window;
    hitTestGraph(*graph, x, y);
    auto& m = t.mark;
    if (m.kind == 0) {
        t.drag.captured = false;
        return -1;
    }
    e.store.markedGraph = graphNumber;
    t.drag.moved = false;
    t.drag.press = t.drag.last = {x, y};
    if (m.kind == 1) {
        const Projector projector = projectorOf(*graph);
        const auto lines = elementLines(graph->record);
        const auto& element = graph->record.textElements[static_cast<std::size_t>(m.element)];
        const auto& span = lines[static_cast<std::size_t>(m.element)];
        std::optional<platform::Rect> box;
        for (std::size_t line = span.first; line < span.first + span.count; ++line) {
            // For kinds 16 and 17 just the line that was hit gets a box; other elements get one
            // box around all their lines.
            if ((element.kind == 16 || element.kind == 17) && line != span.first + static_cast<std::size_t>(m.line))
                continue;
            const auto b = lineBox(*graph, element, line, projector);
            box = box ? unite(*box, b) : b;
        }
        t.drag.textBox = box.value_or(platform::Rect{x, y, x, y});
    }
    // The mark counts rows from zero, while lightDataRow is passed the row counted from one.
    if (m.kind == 3 && m.detail >= 0)
        lightDataRow(m.detail + 1);
    // The frame and texts can be dragged, except for texts of kind 16 or 17. Points, lines, bars
    // and facets are marked without a capture.
    if (m.kind == -1 || (m.kind == 1 && m.detail != 16 && m.detail != 17)) {
        t.drag.captured = true;
        setDragCursor(true, m.kind == -1 ? m.first : 0);
    } else {
        t.drag.captured = false;
    }
    if (isShapeKind(m.kind) && static_cast<std::size_t>(m.first) < graph->record.facets.size()) {
        // The handle hit moves; the one opposite stays where it is.
        StartLine(graphNumber, window, x, y, m.kind - kFirstShapeKind);
        // The opposite of each handle by index: a drag of handle 2 keeps handle 3 in place. From
        // there the drag goes on like that of a new shape.
        constexpr int kOpposite[] = {1, 0, 3, 2};
        const PlotPoint stays =
            shapeHandle(graph->record.facets[static_cast<std::size_t>(m.first)], kOpposite[std::clamp(m.handle, 0, 3)]);
        t.drag.press = shapePixel(*graph, stays.x, stays.y);
    }
    if (window)
        platform::updateWindow(*window);
    return (m.kind == 3 || m.kind == 7) ? m.detail : -1;
}

void MouseMove(int graphNumber, platform::CanvasWidget* window, int x, int y)
{
    auto& t = toolState();
    if (!t.drag.captured)
        return;
    // A shape of 0 or more means that StartLine began the drag; MoveLine then keeps the state.
    if (t.drag.shape >= 0) {
        MoveLine(graphNumber, window, x, y, t.drag.shape);
        return;
    }
    t.drag.last = {x, y};
    t.drag.moved = true;
    if (window)
        platform::updateWindow(*window);
}

int MouseUp(int graphNumber, platform::CanvasWidget* window, int x, int y, std::array<double, 4>& out)
{
    // Returns -2 when nothing changed, -1 for a new frame position, and otherwise the index of the
    // moved element. out is filled with left, width, bottom and height for a frame, or the two
    // shifts for a text.
    auto& e = engine();
    auto& t = toolState();
    // Cleared on each release, so that ScaleChange acts only after a drag that really changed a
    // frame.
    t.drag.changedGraph = 0;
    if (!t.drag.captured)
        return -2;
    if (t.drag.shape >= 0) {
        EndLine(graphNumber, window, x, y, t.drag.shape);
        t.drag.press = t.drag.last;
        return t.mark.element;
    }
    // The capture ends before the checks below, so that none of their early returns leaves the
    // pointer captured.
    t.drag.captured = false;
    t.drag.moved = false;
    setDragCursor(false, 0);
    Graph* graph = e.store.find(t.mark.graph ? t.mark.graph : graphNumber);
    if (!graph)
        return -2;
    auto& s = graph->settings;
    auto& port = s.port;
    const double w = s.windowWidth;
    const double h = s.windowHeight;
    if (w <= 0 || h <= 0 || port.width == 0.0 || port.height == 0.0)
        return -2;
    double fx = 1.0;
    double fy = 1.0;
    // fx and fy are the parts of the window that equal scaling fills. For 800 by 400 pixels and a
    // port of 1 by 1, fx is 0.5, so one plot unit is 400 pixels in both directions.
    if (s.secondAxis.equalScale != 0) {
        const double rx = w / port.width;
        const double ry = h / port.height;
        if (rx > ry)
            fx = ry / rx;
        else
            fy = rx / ry;
    }
    const platform::Point press = t.drag.press;
    const auto& m = t.mark;
    const bool moved = press.x != x || press.y != y;
    // A click without movement marks the element but must not shift it or ask for a new layout.
    if (!moved)
        return -2;
    if (m.kind == -1) {
        if (m.first == 0) {
            // The port is the view onto the graph, so it moves against the pointer: 80 pixels to
            // the right at 400 pixels a unit lower port.left by 0.2, and the graph appears further
            // right.
            port.left += (press.x - x) / (fx * w / port.width);
            port.bottom += (y - press.y) / (fy * h / port.height);
        } else {
            const double g = gapOf(*graph);
            const Projector projector = projectorOf(*graph);
            const platform::Point lb = projector.projectFlat(-g, -g);
            const platform::Point rt = projector.projectFlat(1 + g, 1 + g);
            double left = lb.x, bottom = lb.y, right = rt.x, top = rt.y;
            const int zone = m.first;
            if (zone == 21 || zone == 22 || zone == 25)
                right = x;
            if (zone == 23 || zone == 24 || zone == 26)
                left = x;
            if (zone == 21 || zone == 23 || zone == 27)
                top = y;
            if (zone == 22 || zone == 24 || zone == 28)
                bottom = y;
            // An edge dragged past its opposite would give a zero or negative size and spoil the
            // divisions below, so the port stays as it was.
            if (right <= left || bottom <= top)
                return -2;
            // The frame lines stand the gap outside the plot area: inset by the gap at the new
            // scale, so that the edges the drag did not name keep their pixels.
            const double gx = (right - left) * g / (1.0 + 2.0 * g);
            const double gy = (bottom - top) * g / (1.0 + 2.0 * g);
            // An outline 440 pixels wide with a gap of 0.05 gives 440 * 0.05 / 1.1 = 20 on each
            // side, which leaves 400 for the plot area.
            left += gx, bottom -= gy, right -= gx, top += gy;
            // Solves for the port that puts the plot area on these pixels. With a window of 800
            // and an area from 200 to 600, the width is 800 / 400 = 2 and left is -0.5, so plot
            // position 0 is at pixel 200 again.
            port.width = w / (right - left) * fx;
            port.left = -left * port.width / (w * fx);
            port.height = h / (bottom - top) * fy;
            port.bottom = (bottom - h) / (h * fy) * port.height;
        }
        s.layoutNeeded = 1;
        t.drag.changedGraph = graph->number;
        // Kept so that ScaleChange can give the same port to a graph the caller names.
        t.drag.savedPort = port;
        out = {port.left, port.width, port.bottom, port.height};
        if (window)
            platform::invalidateWindow(*window);
        return -1;
    }
    if (m.kind == 1) {
        double dx = (x - press.x) / (fx * w) * port.width;
        // Pixels become plot units, with the sign turned for y because rows count downwards.
        double dy = (press.y - y) / (fy * h) * port.height;
        auto& record = graph->record;
        const auto lines = elementLines(record);
        const auto& span = lines[static_cast<std::size_t>(m.element)];
        const int kind = record.textElements[static_cast<std::size_t>(m.element)].kind;
        // In three dimensions a text other than the legend moves in the plane of x and z. Both
        // matrix entries are divisors below, so with a zero in either of them the plain shift is
        // used.
        const bool alongXZ = record.threeDimensional() && kind != 12 && s.rotation[0] != 0.0 && s.rotation[4] != 0.0;
        if (alongXZ) {
            const auto& c = s.rotation;
            // Finds the shift in space whose projection is the shift on the screen. With entries
            // 0.8, 0.2 and 0.5 and a drag of (0.08, 0.12), x moves by 0.1 and z by (0.12 - 0.02) /
            // 0.5 = 0.2.
            const double mx = dx / c[0];
            const double mz = (dy - c[2] * dx / c[0]) / c[4];
            // From here on dy holds the shift along z, and the loop below adds it to z instead of
            // y.
            dx = mx, dy = mz;
        }
        for (std::size_t line = span.first; line < span.first + span.count; ++line) {
            auto& p = record.placements[line];
            p.x += dx;
            if (alongXZ)
                p.z += dy;
            else
                p.y += dy;
        }
        if (kind == 12)
            moveLegendSamples(record, dx, dy);
        // The handles follow the text.
        auto& box = t.drag.textBox;
        box = {box.left + x - press.x, box.top + y - press.y, box.right + x - press.x, box.bottom + y - press.y};
        out[0] = dx;
        out[1] = dy;
        if (window)
            platform::invalidateWindow(*window);
        return m.element;
    }
    return -2;
}

// Begins a shape, either a new one or, called from MouseDown, one being changed. Setting shape to
// 0 or more is what sends the following moves and the release to MoveLine and EndLine. Returns 0
// and captures nothing for an unknown graph.
int StartLine(int graphNumber, platform::CanvasWidget* window, int x, int y, int shape)
{
    if (!engine().store.find(graphNumber))
        return 0;
    auto& d = toolState().drag;
    d.moved = false;
    d.press = d.last = {x, y};
    d.captured = true;
    d.shape = shape;
    d.window = window;
    setDragCursor(true, 0);
    return 1;
}

// Works only between StartLine and EndLine and returns 0 otherwise. The window is updated so that
// the outline follows the pointer; the record is not touched until EndLine.
int MoveLine(int /*graphNumber*/, platform::CanvasWidget* window, int x, int y, int /*shape*/)
{
    auto& d = toolState().drag;
    if (!d.captured || d.shape < 0)
        return 0;
    d.last = {x, y};
    d.moved = true;
    if (window)
        platform::updateWindow(*window);
    return 1;
}

int EndLine(int graphNumber, platform::CanvasWidget* window, int x, int y, int shape)
{
    auto& t = toolState();
    auto& d = t.drag;
    if (!d.captured || d.shape < 0)
        return 0;
    d.last = {x, y};
    // The drag is over whatever happens next, so a shape that finds no room does not keep the
    // pointer captured.
    d.captured = false;
    d.moved = false;
    d.shape = -1;
    setDragCursor(false, 0);
    // Each way out repaints, which takes the drag outline off the window. The 1 says that a drag
    // was ended, not that a shape was stored.
    const auto finish = [window] {
        if (window)
            platform::invalidateWindow(*window);
        return 1;
    };
    Graph* graph = engine().store.find(graphNumber);
    if (!graph)
        return finish();
    auto& record = graph->record;
    // A shape being moved keeps its series; a new one takes the first free spare series. Only a
    // shape's own mark names the series: another element's index is no shape's.
    std::size_t series = record.facetSeries.size();
    if (isShapeKind(t.mark.kind) && t.mark.graph == graphNumber) {
        series = static_cast<std::size_t>(t.mark.element);
    } else {
        for (std::size_t n = firstShapeSeries(*graph); n < record.facetSeries.size(); ++n)
            if (record.facetSeries[n].count == 0) {
                series = n;
                break;
            }
    }
    // Also catches the case of no free spare series, where series still equals the series count. A
    // series before the spare ones holds data and must not be overwritten.
    if (series < firstShapeSeries(*graph) || series >= record.facetSeries.size())
        return finish();
    // A shape without extent is not stored, so a mere click uses up no series.
    if (d.last.x == d.press.x && d.last.y == d.press.y)
        return finish();
    auto& header = record.facetSeries[series];
    const std::int32_t oldCount = header.count;
    // The count is set first because rangesOf cuts it to what the facets array can still hold. If
    // 0 comes back the array is full, and the old count is restored.
    header.count = 1;
    const auto ranges = rangesOf(record.facetSeries, static_cast<std::int64_t>(record.facets.size()));
    if (ranges[series].count != 1) {
        header.count = oldCount; // no entry left for it
        return finish();
    }
    header.style = shape;
    auto& v = record.facets[static_cast<std::size_t>(ranges[series].start)].values;
    // The corner that stayed becomes the first point and the release the second, so a changed
    // shape may have its points in another order than before.
    const PlotPoint from = shapePlotPoint(*graph, d.press);
    const PlotPoint to = shapePlotPoint(*graph, d.last);
    const auto colour = static_cast<double>(graph->settings.axisColors[0]);
    // Old values are wiped first, since a line and a closed shape use slots 9 and 10 for different
    // things.
    v = {};
    v[0] = from.x, v[1] = from.y, v[2] = to.x, v[3] = to.y;
    v[8] = colour;
    if (shape == 0) {
        v[9] = 1.0;  // line type
        v[10] = 1.0; // width
    } else {
        v[9] = shape == 3 || shape == 4 ? 1.0 : 0.0; // fill
        v[10] = colour;                              // outline
    }
    return finish();
}

std::optional<ShapeOutline> ShapeOutlineOf(const platform::CanvasWidget* window)
{
    const auto& d = toolState().drag;
    // Needs a shape drag that has moved in this very window, so other panes show no outline.
    if (!d.captured || d.shape < 0 || !d.moved || d.window != window)
        return std::nullopt;
    return ShapeOutline{d.shape, d.press, d.last};
}

int IsCaptured()
{
    return toolState().drag.captured ? 1 : 0;
}

void ResetHCursor()
{
    setDragCursor(false, 0);
}

void ClearMark()
{
    clearMarkState();
}

void ScaleChange(int graphNumber)
{
    auto& t = toolState();
    // Works only after a frame drag, because each MouseUp clears changedGraph first. The named
    // graph may be another one than the graph dragged; it then takes over the same view.
    if (t.drag.changedGraph == 0)
        return;
    auto& store = engine().store;
    Graph* graph = store.lookup(graphNumber);
    if (graph) {
        graph->settings.port = t.drag.savedPort;
        graph->settings.layoutNeeded = 1;
    }
}

// Flags a single row, counted from zero, and draws nothing. A row outside the block leaves all
// flags clear and the highlight switched off.
void LocateRow2(int slot, int row, int rowCount)
{
    records::CProcDoc* owner = ownerOfSlot(slot);
    if (!owner)
        return;
    if (!ensureHighlightFlags(*owner, rowCount)) {
        owner->pointMarkFlag = 0;
        return;
    }
    clearFlags(*owner);
    const bool valid = row >= 0 && static_cast<std::size_t>(row) < owner->resultBlock.size();
    if (valid)
        owner->resultBlock[static_cast<std::size_t>(row)] = 1;
    owner->pointMarkFlag = valid ? 1 : 0;
}

void LocateRow(platform::CanvasWidget* window, int row, int rowCount, int graphNumber)
{
    Graph* graph = engine().store.find(graphNumber);
    if (!graph)
        return;
    records::CProcDoc* owner = ownerOf(*graph);
    if (!owner)
        return;
    bool shown = false;
    // With the flags cleared, pass 0 paints the earlier highlight over in the points' own colours,
    // provided one was on. Only then is the new row flagged and drawn by pass 1; the other way
    // round, the new highlight would be lost.
    onWindow(window, [&](platform::Canvas& canvas) {
        clearFlags(*owner);
        drawHighlightPass(*graph, 0, true, canvas);
        LocateRow2(graph->settings.ownerIndex, row, rowCount);
        shown = drawHighlightPass(*graph, 1, true, canvas);
    });
    // Pass 1 reports false when no plotted point belongs to the row, for example when the row is
    // out of range.
    if (!shown)
        showEngineWarning(kNoPointOfRow);
}

void LocateLabel2(int slot, std::string text, int rowCount)
{
    records::CProcDoc* owner = ownerOfSlot(slot);
    if (!owner)
        return;
    if (!ensureHighlightFlags(*owner, rowCount)) {
        owner->pointMarkFlag = 0;
        return;
    }
    markByLabel(*owner, text);
    // The highlight is switched on even when no label matched; all flags are then 0.
    owner->pointMarkFlag = 1;
}

void LocateLabel(platform::CanvasWidget* window, int slot, std::string text, int rowCount, int graphNumber)
{
    Graph* graph = engine().store.find(graphNumber);
    records::CProcDoc* owner = ownerOfSlot(slot);
    if (!graph || !owner)
        return;
    // The same order as in LocateRow: take the old highlight away, set the new flags, draw them.
    // No warning follows when no label matches.
    onWindow(window, [&](platform::Canvas& canvas) {
        clearFlags(*owner);
        drawHighlightPass(*graph, 0, true, canvas);
        LocateLabel2(slot, text, rowCount);
        drawHighlightPass(*graph, 1, true, canvas);
    });
}

// Sets the flags alone and draws nothing. The 2 and 3 it may leave are settled by the next two
// highlight passes.
void BrushPoints2(int slot, double low, double high, int rowCount)
{
    if (records::CProcDoc* owner = ownerOfSlot(slot))
        brushFlags(*owner, low, high, rowCount);
}

int BrushPoints(platform::CanvasWidget* window, int slot, double low, double high, int rowCount, int graphNumber)
{
    Graph* graph = engine().store.find(graphNumber);
    if (!graph)
        return 0;
    // The flags come first here, because brushing stores what changed and both passes draw just
    // that. Both must run: pass 0 settles the flags of 2 and pass 1 those of 3.
    onWindow(window, [&](platform::Canvas& canvas) {
        BrushPoints2(slot, low, high, rowCount);
        drawHighlightPass(*graph, 0, true, canvas);
        drawHighlightPass(*graph, 1, true, canvas);
    });
    return 1;
}

void ReleaseHighlight(platform::CanvasWidget* window, int slot)
{
    records::CProcDoc* owner = ownerOfSlot(slot);
    if (!owner || owner->resultBlock.empty() || owner->pointMarkFlag == 0)
        return;
    // With all flags 0, pass 0 redraws the points normally. It has to run before the block is
    // emptied below, since drawHighlightPass does nothing without one.
    clearFlags(*owner);
    Graph* graph = engine().store.current();
    // Just the current graph is repainted, and only if it belongs to the same analysis.
    if (graph && ownerOf(*graph) == owner)
        onWindow(window, [&](platform::Canvas& canvas) { drawHighlightPass(*graph, 0, true, canvas); });
    owner->resultBlock.clear();
}

int PassInfo(int graphNumber, int which, const std::array<std::int32_t, 2>& pair)
{
    Graph* graph = engine().store.find(graphNumber);
    if (!graph)
        return 0;
    auto& s = graph->settings;
    switch (which) {
    case 0:
        s.viewAngles = pair;
        // The rotation is computed from the angles and must change with them, because text moves
        // in MouseUp use it.
        viewpoint(s.rotation, pair);
        break;
    case 1:
        s.jitter[0] = pair[0];
        s.jitter[1] = pair[1];
        break;
    case 2:
        s.passInfoWords = pair;
        break;
    default:
        break;
    }
    // 1 means that the graph was found; a value of which that is not handled changes nothing and
    // still gives 1.
    return 1;
}

} // namespace lumira

namespace lumira {

void setWindowCanvasHook(WindowCanvasHook hook)
{
    // Once a hook is set, onWindow asks it for a canvas before it opens the window's own context.
    engine().windowCanvas = std::move(hook);
}

std::vector<platform::Rect> MarkOverlay(const platform::CanvasWidget* window, bool& outlineLast)
{
    DragOverlay overlay = dragOverlayFor(window);
    // Tells the caller whether the last rectangle is the drag outline and not a handle, as the
    // list itself does not show the difference. Outlines of shapes come from ShapeOutlineOf and
    // are not included.
    outlineLast = overlay.outline.has_value();
    if (overlay.outline)
        overlay.handles.push_back(*overlay.outline);
    return overlay.handles;
}

} // namespace lumira
