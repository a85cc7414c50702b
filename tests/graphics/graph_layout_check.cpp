#include "tests/graphics/graph_layout_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "graphics/device_objects.h"
#include "graphics/graph.h"
#include "graphics/legend_layout.h"
#include "graphics/lumira.h"
#include "graphics/plot_elements.h"
#include "graphics/text_arrangement.h"
#include "platform/canvas_outputs.h"
#include "platform/canvas_recording.h"

namespace orvan::test {
namespace {

// The text of a line of the graph as the engine draws it.
std::string lineText(const records::GraphRecord& record, std::size_t line)
{
    const auto& text = record.displayLines[line];
    const double length = record.placements[line].length;
    std::string shown(text.data(), text.size());
    if (length > 0.0)
        shown.resize(static_cast<std::size_t>(std::min<double>(length, text.size())));
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
}

// The kind of element each text line belongs to.
std::vector<std::pair<int, std::string>> linesByKind(const records::GraphRecord& record)
{
    std::vector<std::pair<int, std::string>> lines;
    const std::size_t filled = std::min({static_cast<std::size_t>(std::max(record.textLineCount, 0)),
                                         record.displayLines.size(), record.placements.size()});
    std::size_t line = 0;
    for (const auto& element : record.textElements)
        for (int k = 0; k < std::abs(element.lineCount) && line < filled; ++k, ++line)
            lines.emplace_back(element.kind, lineText(record, line));
    return lines;
}

// The kind of element a text line belongs to.
int kindOfLine(const records::GraphRecord& record, std::size_t line)
{
    std::size_t first = 0;
    for (const auto& element : record.textElements) {
        first += static_cast<std::size_t>(std::abs(element.lineCount));
        if (line < first)
            return element.kind;
    }
    return 0;
}

// The text without the blanks around it.
std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A drawn text may have been cut, at its end or at its start, marked with "...".
bool drawnAs(std::string_view drawn, std::string_view line)
{
    drawn = trimmed(drawn);
    line = trimmed(line);
    if (drawn == line)
        return true;
    return drawn.size() > 3 && ((drawn.ends_with("...") && line.starts_with(drawn.substr(0, drawn.size() - 3))) ||
                                (drawn.starts_with("...") && line.ends_with(drawn.substr(3))));
}

// The box of a drawn text: its extent as the canvas measured it for the engine's layout.
platform::Rect boxOf(const platform::Primitive& p, platform::Canvas& measuring)
{
    platform::Font upright = p.font;
    upright.escapement = 0;
    measuring.selectFont(upright);
    const platform::Size extent = measuring.textExtent(p.text);
    const int w = extent.width;
    const int h = extent.height;
    const platform::Point at = p.points.empty() ? platform::Point{} : p.points.front();
    if (p.font.escapement != 0) {
        // Turned a quarter counterclockwise and hung from its top left: it runs upwards.
        return {at.x, at.y - w, at.x + h, at.y};
    }
    platform::Rect box;
    box.left = p.textAlign.horizontal == platform::HAlign::Left     ? at.x
               : p.textAlign.horizontal == platform::HAlign::Centre ? at.x - w / 2
                                                                    : at.x - w;
    box.right = box.left + w;
    box.top = p.textAlign.vertical == platform::VAlign::Top ? at.y : at.y - h;
    box.bottom = box.top + h;
    return box;
}

// Whether a line from a to b runs through the inside of the box, its outer pixels aside: the
// points of the line stepped pixel by pixel.
bool lineThrough(const platform::Rect& box, platform::Point a, platform::Point b)
{
    const int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
    for (int k = 0; k <= steps; ++k) {
        const double x = a.x + (b.x - a.x) * static_cast<double>(k) / steps;
        const double y = a.y + (b.y - a.y) * static_cast<double>(k) / steps;
        if (x > box.left + 1 && x < box.right - 2 && y > box.top + 1 && y < box.bottom - 2)
            return true;
    }
    return false;
}

// The span a box takes along the direction (ux, uy).
std::pair<double, double> spanAlong(const platform::Rect& r, double ux, double uy)
{
    const double a = r.left * ux + r.top * uy;
    const double b = r.right * ux + r.top * uy;
    const double c = r.left * ux + r.bottom * uy;
    const double d = r.right * ux + r.bottom * uy;
    return {std::min({a, b, c, d}), std::max({a, b, c, d})};
}

bool overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const DrawnText& t)
{
    return "\"" + t.text + "\" (kind " + std::to_string(t.kind) + ", " + std::to_string(t.box.left) + "," +
           std::to_string(t.box.top) + " to " + std::to_string(t.box.right) + "," + std::to_string(t.box.bottom) + ")";
}

// The eight corners of a three-dimensional graph's box on the pane (the floor and walls the gap
// wider than the plot), as the engine projects them, numbered by bits: 1 high x, 2 high y, 4 top.
std::vector<platform::Point> boxCorners(const lumira::Graph& graph, platform::Size size)
{
    const auto& s = graph.settings;
    const records::Port& port = lumira::drawnPort(graph);
    const auto& c = s.rotation;
    const double g = 0.001 * s.ticGap;
    std::vector<platform::Point> corners;
    for (int k = 0; k < 8; ++k) {
        const double x = ((k & 1) ? 1.0 + g : -g) - 0.5;
        const double y = ((k & 2) ? 1.0 + g : -g) - 0.5;
        const double z = ((k & 4) ? 1.0 : 0.0) - 0.5;
        const double px = x * c[0] + y * c[1] + c[6];
        const double py = x * c[2] + y * c[3] + z * c[4] + c[5];
        corners.push_back({static_cast<int>(std::lround((px - port.left) / port.width * size.width)),
                           static_cast<int>(std::lround((1.0 - (py - port.bottom) / port.height) * size.height))});
    }
    return corners;
}

// The outline of the box on the pane: the convex hull of its corners (monotone chain).
std::vector<platform::Point> boxOutline(const lumira::Graph& graph, platform::Size size)
{
    std::vector<platform::Point> corners = boxCorners(graph, size);
    std::sort(corners.begin(), corners.end(),
              [](const platform::Point& a, const platform::Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    const auto cross = [](const platform::Point& o, const platform::Point& a, const platform::Point& b) {
        return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
    };
    std::vector<platform::Point> hull(2 * corners.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0)
            --k;
        hull[k++] = corners[i];
    }
    for (std::size_t i = corners.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], corners[i - 1]) <= 0)
            --k;
        hull[k++] = corners[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Whether the box's inside and the outline's inside share more than their edges (the axes that
// part convex shapes: the box's two and the outline's edge normals).
bool overlapsOutline(const platform::Rect& box, const std::vector<platform::Point>& outline)
{
    if (outline.size() < 3)
        return false;
    const std::vector<platform::Point> corners = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    std::vector<std::pair<long long, long long>> axes = {{1, 0}, {0, 1}};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const platform::Point& a = outline[i];
        const platform::Point& b = outline[(i + 1) % outline.size()];
        axes.emplace_back(b.y - a.y, a.x - b.x);
    }
    for (const auto& [ax, ay] : axes) {
        const auto span = [&](const std::vector<platform::Point>& points) {
            long long low = ax * points.front().x + ay * points.front().y;
            long long high = low;
            for (const platform::Point& p : points) {
                low = std::min(low, ax * p.x + ay * p.y);
                high = std::max(high, ax * p.x + ay * p.y);
            }
            return std::pair{low, high};
        };
        const auto [boxLow, boxHigh] = span(corners);
        const auto [lineLow, lineHigh] = span(outline);
        if (boxHigh <= lineLow || lineHigh <= boxLow)
            return false;
    }
    return true;
}

// The legend's entries as drawn: its lines set at one height (legend texts, and free texts set
// right of a flat graph's plot, the charts' limits), top first, with the samples set beside them.
struct LegendEntry {
    double y = 0.0;
    double x = 0.0;
    std::vector<std::string> lines;
    std::vector<platform::Rect> drawn;
    std::vector<std::string> shownAs; // the drawn texts
    bool samplesSet = false;
    std::vector<platform::Rect> samples;
    std::vector<bool> filled; // per sample: a box, which its filling must show in
};

std::vector<LegendEntry> drawnLegend(const lumira::Graph& graph, const std::vector<DrawnText>& texts)
{
    const records::GraphRecord& record = graph.record;
    const bool flat = !record.threeDimensional();
    const double gap = 0.001 * graph.settings.ticGap;
    const auto setAt = [&](const DrawnText& t) {
        return t.line < record.placements.size() ? record.placements[t.line] : records::TextPlacement{};
    };
    const auto inLegend = [&](const DrawnText& t) {
        return t.line != kNoLine && (t.kind == 12 || (flat && t.kind == 0 && setAt(t).x > 1.0 + gap));
    };
    std::vector<LegendEntry> legend;
    const auto lines = linesByKind(record);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const DrawnText probe{lines[line].second, lines[line].first, line, {}, {}, false, {}};
        if (!inLegend(probe) || lines[line].second.find_first_not_of(' ') == std::string::npos ||
            lines[line].second == "~~")
            continue;
        const records::TextPlacement& at = record.placements[line];
        auto entry = std::find_if(legend.begin(), legend.end(),
                                  [&](const LegendEntry& e) { return std::abs(e.y - at.y) < 1e-4; });
        if (entry == legend.end()) {
            entry = legend.insert(legend.end(), LegendEntry{});
            entry->y = at.y;
            entry->x = at.x;
        }
        entry->lines.push_back(lines[line].second);
        entry->x = std::min(entry->x, at.x);
    }
    std::sort(legend.begin(), legend.end(), [](const LegendEntry& a, const LegendEntry& b) { return a.y > b.y; });
    for (const DrawnText& t : texts)
        if (inLegend(t))
            for (LegendEntry& e : legend)
                if (std::abs(e.y - setAt(t).y) < 1e-4) {
                    e.drawn.push_back(t.box);
                    e.shownAs.push_back(t.text);
                }
    // A sample belongs to the entry at its height whose text starts right of it.
    const auto entryOf = [&](double x, double y) -> LegendEntry* {
        for (LegendEntry& e : legend)
            if (std::abs(e.y - y) < 1e-3 && x <= e.x + 0.01 && x >= e.x - 0.15)
                return &e;
        return nullptr;
    };
    lumira::forEachLegendSample(record, [&](double x, double y) {
        if (LegendEntry* e = entryOf(x, y))
            e->samplesSet = true;
    });
    for (const lumira::DrawnSample& sample : graph.legendSamples)
        for (LegendEntry& e : legend)
            if (std::abs(e.y - sample.y) < 1e-3) {
                e.samples.push_back(sample.box);
                e.filled.push_back(sample.filled);
            }
    return legend;
}

// The plot area of a flat graph drawn at that size, with the gap around it.
std::optional<platform::Rect> plotArea(const lumira::Graph& graph, platform::Size size)
{
    const auto& s = graph.settings;
    const records::Port& port = lumira::drawnPort(graph); // the port drawn with, low panes' own
    if (graph.record.threeDimensional() || s.secondAxis.equalScale != 0 || port.width == 0.0 || port.height == 0.0)
        return std::nullopt;
    const double gap = 0.001 * s.ticGap;
    const auto x = [&](double v) {
        return static_cast<int>(std::lround((v - port.left) / port.width * size.width));
    };
    const auto y = [&](double v) {
        return static_cast<int>(std::lround((1.0 - (v - port.bottom) / port.height) * size.height));
    };
    return platform::Rect{x(-gap), y(1.0 + gap), x(1.0 + gap), y(-gap)};
}

// Whether the graph draws a pie (wedges: bar series of negative style) and the place, in plot
// units, lies outside every wedge's disc.
bool outsideItsPie(const records::GraphRecord& record, double x, double y)
{
    bool pie = false;
    std::size_t next = 0;
    for (const records::SeriesEntry& series : record.barSeries) {
        const std::size_t first = next;
        next = std::min(record.rectangles.size(), next + static_cast<std::size_t>(std::abs(series.count)));
        if (series.style >= 0 || series.count < 0)
            continue;
        for (std::size_t i = first; i < next; ++i) {
            const records::RectangleEntry& w = record.rectangles[i];
            const double turn = (w.x1 + w.y1) * 3.14159265358979323846;
            const double cx = 0.5 + w.y2 / 100.0 * std::sin(turn);
            const double cy = 0.5 + w.y2 / 100.0 * std::cos(turn);
            if (std::hypot(x - cx, y - cy) <= w.x2 / 200.0)
                return false;
            pie = true;
        }
    }
    return pie;
}

// The pixels across and down of the widest disc a pie's wedges are cut from, as the graph is
// drawn at that size; none for a graph without a pie.
std::optional<std::pair<double, double>> pieSize(const lumira::Graph& graph, platform::Size size)
{
    const records::Port& port = lumira::drawnPort(graph);
    if (graph.record.threeDimensional() || port.width == 0.0 || port.height == 0.0)
        return std::nullopt;
    std::optional<std::pair<double, double>> widest;
    std::size_t next = 0;
    for (const records::SeriesEntry& series : graph.record.barSeries) {
        const std::size_t first = next;
        next = std::min(graph.record.rectangles.size(), next + static_cast<std::size_t>(std::abs(series.count)));
        if (series.style >= 0 || series.count < 0)
            continue;
        for (std::size_t i = first; i < next; ++i) {
            const double diameter = graph.record.rectangles[i].x2 / 100.0;
            const std::pair<double, double> disc{diameter / port.width * size.width,
                                                 diameter / port.height * size.height};
            if (!widest || disc.first > widest->first)
                widest = disc;
        }
    }
    return widest;
}

bool isMessageGraph(const records::GraphRecord& record)
{
    return std::any_of(record.textElements.begin(), record.textElements.end(),
                       [](const records::TextElement& e) { return e.kind == 20; });
}

std::string entryName(const LegendEntry& e)
{
    return "legend entry \"" + e.lines.front() + "\"";
}

// What the entry's drawn texts cover.
platform::Rect lineBoxOf(const LegendEntry& e)
{
    platform::Rect box = e.drawn.front();
    for (const platform::Rect& r : e.drawn)
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    return box;
}

// What a name cut short to `drawn` no longer says (nothing: it still says what it is).
std::string cutNameFault(std::string_view line, std::string_view drawn, bool heading)
{
    line = trimmed(line);
    drawn = trimmed(drawn);
    const bool atEnd = drawn.ends_with("...") && !line.ends_with("...");
    const bool atStart = !atEnd && drawn.starts_with("...") && !line.starts_with("...");
    if (drawn == line || (!atEnd && !atStart))
        return {};
    const std::string_view kept = trimmed(atEnd ? drawn.substr(0, drawn.size() - 3) : drawn.substr(3));
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto inNumber = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ','; };
    if (std::none_of(kept.begin(), kept.end(), alnum))
        return "nothing is left of it";
    // Where the kept part meets the part cut away.
    const std::size_t keptAt = atEnd ? line.find(kept) : line.rfind(kept);
    if (keptAt == std::string_view::npos)
        return {};
    const char keptEdge = atEnd ? kept.back() : kept.front();
    const std::size_t cutAt = atEnd ? keptAt + kept.size() : keptAt;
    const char cutEdge = atEnd ? (cutAt < line.size() ? line[cutAt] : ' ') : (cutAt > 0 ? line[cutAt - 1] : ' ');
    if (std::isdigit(static_cast<unsigned char>(keptEdge)) && inNumber(cutEdge))
        return "a number is cut";
    // A heading keeps its start ("...=0" says of what nothing) and its first word whole.
    if (heading && atStart)
        return "a heading is cut at its start";
    if (heading) {
        const auto wordEnd = std::find_if_not(std::find_if(line.begin(), line.end(), alnum), line.end(), alnum);
        if (cutAt < static_cast<std::size_t>(wordEnd - line.begin()))
            return "not a word of the heading is left whole";
    }
    return {};
}

} // namespace

namespace {

bool tallLines = false;
double paneScale = 1.0;

// The recording canvas, its lines a fifth taller than its fonts' height while TallLines lives.
class MeasuringCanvas : public platform::RecordingCanvas {
public:
    explicit MeasuringCanvas(platform::Size size)
        : platform::RecordingCanvas(platform::DeviceCaps::forSize(size.width, size.height))
    {
    }

protected:
    platform::TextMetrics measureFont(const platform::Font& font) const override
    {
        platform::TextMetrics m = platform::RecordingCanvas::measureFont(font);
        if (platform::Canvas* real = machineFonts()) {
            real->selectFont(font);
            m = real->textMetrics();
        }
        if (tallLines) {
            const int leading = (m.height + 4) / 5;
            m.height += leading;
            m.ascent += leading - leading / 2;
            m.descent += leading / 2;
            m.internalLeading += leading;
        }
        return m;
    }

    int measureText(const platform::Font& font, std::string_view text) const override
    {
        if (platform::Canvas* real = machineFonts()) {
            real->selectFont(font);
            return real->textExtent(text).width;
        }
        return platform::RecordingCanvas::measureText(font, text);
    }

private:
    // With ORVAN_LAYOUT_MACHINE_FONTS set, texts are measured with the fonts this machine draws
    // pictures with, in place of the fixed-pitch model: what the checks then find is what a
    // picture of this machine shows (the tests' verdicts hold for the model alone).
    static platform::Canvas* machineFonts()
    {
        static const bool wanted = std::getenv("ORVAN_LAYOUT_MACHINE_FONTS") != nullptr;
        if (!wanted)
            return nullptr;
        static platform::ImageOutput image(platform::Size{16, 16});
        return &image.canvas();
    }
};

} // namespace

TallLines::TallLines()
{
    tallLines = true;
}

TallLines::~TallLines()
{
    tallLines = false;
}

PaneScale::PaneScale(double scale) : outer_(paneScale)
{
    paneScale = scale;
}

PaneScale::~PaneScale()
{
    paneScale = outer_;
}

namespace {

using Segment = std::array<platform::Point, 2>;

// A straight piece of a line drawn, with the pen it was drawn with; a stroke of a marker (a plus or
// a cross: two-point lines drawn one after another about one middle) told apart.
struct DrawnLine {
    Segment ends;
    platform::Pen pen;
    bool markerStroke = false;
};

// The pieces of the polylines drawn with a visible pen, in drawing order.
std::vector<DrawnLine> linesOf(const std::vector<platform::Primitive>& primitives)
{
    std::vector<DrawnLine> lines;
    for (const platform::Primitive& p : primitives) {
        if (p.kind != platform::PrimitiveKind::Polyline || p.pen.style == platform::PenStyle::Null)
            continue;
        for (std::size_t k = 1; k < p.points.size(); ++k)
            lines.push_back({{p.points[k - 1], p.points[k]}, p.pen, false});
    }
    const auto middleOf = [](const DrawnLine& l) {
        return platform::Point{l.ends[0].x + l.ends[1].x, l.ends[0].y + l.ends[1].y}; // twice the middle
    };
    const auto strokesOfOneMarker = [&](const DrawnLine& a, const DrawnLine& b) {
        const platform::Point ma = middleOf(a);
        const platform::Point mb = middleOf(b);
        const long long cross = static_cast<long long>(a.ends[1].x - a.ends[0].x) * (b.ends[1].y - b.ends[0].y) -
                                static_cast<long long>(a.ends[1].y - a.ends[0].y) * (b.ends[1].x - b.ends[0].x);
        return std::abs(ma.x - mb.x) <= 2 && std::abs(ma.y - mb.y) <= 2 && cross != 0;
    };
    for (std::size_t k = 0; k < lines.size(); ++k)
        lines[k].markerStroke = (k > 0 && strokesOfOneMarker(lines[k - 1], lines[k])) ||
                                (k + 1 < lines.size() && strokesOfOneMarker(lines[k], lines[k + 1]));
    return lines;
}

// A marker is no wider or taller than this.
constexpr int kLargestMarker = 24;

// The boxes of the markers drawn, with the colour of their pens: small squares, circles and
// polygons (a plus or a cross, two lines, is not kept).
std::vector<std::pair<platform::Rect, platform::Colour>> markersOf(const std::vector<platform::Primitive>& primitives)
{
    std::vector<std::pair<platform::Rect, platform::Colour>> markers;
    for (const platform::Primitive& p : primitives) {
        platform::Rect box = p.bounds;
        if (p.kind == platform::PrimitiveKind::Polygon && !p.points.empty()) {
            box = {p.points[0].x, p.points[0].y, p.points[0].x, p.points[0].y};
            for (const platform::Point& q : p.points)
                box = {std::min(box.left, q.x), std::min(box.top, q.y), std::max(box.right, q.x),
                       std::max(box.bottom, q.y)};
        } else if (p.kind != platform::PrimitiveKind::Rectangle && p.kind != platform::PrimitiveKind::Ellipse) {
            continue;
        }
        if (box.width() <= kLargestMarker && box.height() <= kLargestMarker)
            markers.emplace_back(box, p.pen.colour);
    }
    return markers;
}

// The texts drawn for the graph at that size, in drawing order; and, where drawnLines is given,
// there every straight piece of the lines drawn (of each polyline drawn with a visible pen), and
// where drawnMarkers is given, the boxes of the markers drawn.
std::vector<DrawnText>
drawnTextsAndLines(int graphNumber, platform::Size size, std::vector<DrawnLine>* drawnLines,
                   std::vector<std::pair<platform::Rect, platform::Colour>>* drawnMarkers = nullptr)
{
    MeasuringCanvas canvas(size);
    lumira::Redraw(graphNumber, nullptr, canvas, paneScale, 0, nullptr, 0);
    if (drawnLines)
        *drawnLines = linesOf(canvas.primitives());
    if (drawnMarkers)
        *drawnMarkers = markersOf(canvas.primitives());
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    const auto lines = graph ? linesByKind(graph->record) : std::vector<std::pair<int, std::string>>{};
    // A line the drawing left out is not the one a text of the same words shows.
    const auto leftOut = [&](std::size_t line) {
        return graph && line < graph->textShifts.size() && graph->textShifts[line].leftOut;
    };
    std::vector<DrawnText> texts;
    std::size_t next = 0;
    for (const platform::Primitive& p : canvas.primitives()) {
        if (p.kind != platform::PrimitiveKind::Text || p.text.find_first_not_of(' ') == std::string::npos)
            continue;
        DrawnText t{p.text,
                    0,
                    kNoLine,
                    boxOf(p, canvas),
                    p.points.empty() ? platform::Point{} : p.points.front(),
                    p.font.escapement != 0,
                    p.font};
        for (std::size_t k = next; k < lines.size(); ++k)
            if (!leftOut(k) && drawnAs(p.text, lines[k].second)) {
                // Of lines alike (a label repeated under the axis, its repeats thinned out), the one
                // set nearest where it is drawn along a flat graph's width.
                if (graph && !graph->record.threeDimensional()) {
                    const records::Port& port = lumira::drawnPort(*graph);
                    const auto across = [&](std::size_t line) {
                        return std::abs((graph->record.placements[line].x - port.left) / port.width * size.width -
                                        t.at.x);
                    };
                    for (std::size_t j = k + 1;
                         port.width != 0.0 && j < lines.size() && lines[j].first == lines[k].first; ++j)
                        if (!leftOut(j) && lines[j].second == lines[k].second && across(j) < across(k))
                            k = j;
                }
                t.kind = lines[k].first;
                t.line = k;
                next = k + 1;
                break;
            }
        texts.push_back(t);
    }
    return texts;
}

// The edges of a three-dimensional graph's box drawn on the pane, inner ones and those of its
// outline: the lines drawn from a corner of the box to the next along one axis.
std::vector<Segment> drawnBoxEdges(const std::vector<DrawnLine>& drawn, const std::vector<platform::Point>& corners)
{
    std::vector<Segment> lines;
    for (const DrawnLine& l : drawn)
        lines.push_back(l.ends);
    const auto cornerAt = [&](const platform::Point& p) {
        for (std::size_t c = 0; c < corners.size(); ++c)
            if (std::abs(p.x - corners[c].x) <= 1 && std::abs(p.y - corners[c].y) <= 1)
                return static_cast<int>(c);
        return -1;
    };
    std::vector<Segment> edges;
    for (const Segment& line : lines) {
        const int a = cornerAt(line[0]);
        const int b = cornerAt(line[1]);
        if (a >= 0 && b >= 0 && std::popcount(static_cast<unsigned>(a ^ b)) == 1 &&
            std::none_of(edges.begin(), edges.end(), [&](const Segment& e) {
                return (e[0] == line[0] && e[1] == line[1]) || (e[0] == line[1] && e[1] == line[0]);
            }))
            edges.push_back(line);
    }
    return edges;
}

} // namespace

std::vector<DrawnText> drawnTexts(int graphNumber, platform::Size size)
{
    return drawnTextsAndLines(graphNumber, size, nullptr);
}

std::optional<platform::Point> placeOnPane(int graphNumber, platform::Size size, std::size_t line)
{
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    if (!graph || graph->record.threeDimensional() || line >= graph->record.placements.size())
        return std::nullopt;
    const records::Port& port = lumira::drawnPort(*graph);
    if (port.width == 0.0 || port.height == 0.0)
        return std::nullopt;
    const records::TextPlacement& p = graph->record.placements[line];
    return platform::Point{static_cast<int>(std::lround((p.x - port.left) / port.width * size.width)),
                           static_cast<int>(std::lround((1.0 - (p.y - port.bottom) / port.height) * size.height))};
}

std::vector<platform::Rect> drawnMarkers(int graphNumber, platform::Size size)
{
    MeasuringCanvas canvas(size);
    lumira::Redraw(graphNumber, nullptr, canvas, paneScale, 0, nullptr, 0);
    std::vector<platform::Rect> markers;
    for (const auto& marker : markersOf(canvas.primitives()))
        markers.push_back(marker.first);
    return markers;
}

std::vector<std::string> layoutFaults(int graphNumber, platform::Size size)
{
    std::vector<std::string> faults;
    std::vector<DrawnLine> lines;
    std::vector<std::pair<platform::Rect, platform::Colour>> drawnMarkerBoxes;
    const std::vector<DrawnText> texts = drawnTextsAndLines(graphNumber, size, &lines, &drawnMarkerBoxes);
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    if (!graph)
        return {"no graph"};
    const records::GraphRecord& record = graph->record;
    // A message drawn in place of the graph is all there is: its lines keep inside the pane.
    const bool message = std::any_of(record.textElements.begin(), record.textElements.end(),
                                     [](const records::TextElement& e) { return e.kind == 20; });

    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(texts[i].box, texts[j].box))
                faults.push_back(describe(texts[i]) + " overlaps " + describe(texts[j]));

    // A label of the data stands apart from the tick labels and label scales beside it on its line
    // (a quarter of their line): closer, the two read as one ("0.6CFMG").
    for (const DrawnText& label : texts) {
        if (!lumira::isItemLabel(label.kind) || label.turned)
            continue;
        for (const DrawnText& t : texts) {
            const bool axisText = (t.kind >= 6 && t.kind <= 11) || t.kind == 14 || t.kind == 15;
            if (!axisText || t.turned || overlap(label.box, t.box))
                continue;
            const int apart = std::max(2, std::min(label.box.height(), t.box.height()) / 4);
            const bool sameLine = label.box.top < t.box.bottom && t.box.top < label.box.bottom;
            if (sameLine && label.box.left < t.box.right + apart && t.box.left < label.box.right + apart)
                faults.push_back(describe(label) + " runs into " + describe(t));
        }
    }

    // Nor does it stand within a line of a title on its row: nearer, it reads as part of the title
    // ("Piechart for Rural Male 7.15%").
    for (const DrawnText& label : texts) {
        if (!lumira::isItemLabel(label.kind) || label.turned)
            continue;
        for (const DrawnText& title : texts) {
            if (title.kind != 1 && title.kind != 2)
                continue;
            const int line = std::min(label.box.height(), title.box.height());
            const bool sameLine = label.box.top < title.box.bottom && title.box.top < label.box.bottom;
            if (sameLine && label.box.left < title.box.right + line && title.box.left < label.box.right + line)
                faults.push_back(describe(label) + " stands less than a line from " + describe(title));
        }
    }

    const platform::Rect pane{0, 0, size.width, size.height};
    for (const DrawnText& t : texts)
        if (t.box.left < pane.left || t.box.top < pane.top || t.box.right > pane.right || t.box.bottom > pane.bottom)
            faults.push_back(describe(t) + " leaves the pane");

    if (message)
        return faults;

    const auto& s = graph->settings;
    const bool flat = !record.threeDimensional();
    const double gap = 0.001 * s.ticGap;
    const auto setAt = [&](const DrawnText& t) {
        return t.line < record.placements.size() ? record.placements[t.line] : records::TextPlacement{};
    };
    // The legend: its texts, and free texts set right of the plot (the charts' limits).
    const auto inLegend = [&](const DrawnText& t) {
        return t.line != kNoLine && (t.kind == 12 || (flat && t.kind == 0 && setAt(t).x > 1.0 + gap));
    };
    // The plot area of a flat graph, with the gap around it: nothing lies on it but the data's own
    // texts (free texts, point labels, a legend set on the plot).
    if (const std::optional<platform::Rect> area = plotArea(*graph, size)) {
        const platform::Rect plot = *area;
        for (const DrawnText& t : texts) {
            const bool dataText = t.kind <= 0 || (t.kind >= 16 && t.kind <= 18) || t.kind == 13 ||
                                  (t.kind == 12 && setAt(t).x <= 1.0 + gap);
            if (!dataText && overlap(t.box, plot))
                faults.push_back(describe(t) + " lies on the plot");
        }
        // A label of a point on the plot stands within its frame, not across a frame line.
        for (const DrawnText& t : texts) {
            const records::TextPlacement p = setAt(t);
            const bool onPlot = p.x > -gap && p.x < 1.0 + gap && p.y > -gap && p.y < 1.0 + gap;
            const bool inside = t.box.left >= plot.left && t.box.right <= plot.right && t.box.top >= plot.top &&
                                t.box.bottom <= plot.bottom;
            if (lumira::isItemLabel(t.kind) && t.line != kNoLine && onPlot && !inside && overlap(t.box, plot) &&
                t.box.width() < plot.width() && t.box.height() < plot.height())
                faults.push_back(describe(t) + " runs across the plot's frame");
        }
        // The x-axis title has a row of its own under the tick labels below the plot, never theirs:
        // the plot gives up the room for it, and only a plot already as low as three lines of its
        // labels lets it go.
        std::optional<platform::Rect> labels;
        for (const DrawnText& t : texts)
            if (t.kind == 6 && t.box.top >= plot.bottom - 1)
                labels = labels ? platform::Rect{std::min(labels->left, t.box.left), std::min(labels->top, t.box.top),
                                                 std::max(labels->right, t.box.right),
                                                 std::max(labels->bottom, t.box.bottom)}
                                : t.box;
        // Labels a pane sets in two rows under the plot, every second one lower, are drawn so: the
        // lower row at least half a line under the upper one (a pane too low for two whole rows
        // may close them up), and not thinned away while the upper row stands.
        std::size_t first = 0;
        for (const records::TextElement& element : record.textElements) {
            const std::size_t count = static_cast<std::size_t>(std::abs(element.lineCount));
            const std::size_t end = std::min(first + count, record.placements.size());
            std::optional<double> rowY[2];
            bool staggered = element.kind == 6 && end > first + 2;
            for (std::size_t line = first; staggered && line < end; ++line) {
                std::optional<double>& y = rowY[(line - first) % 2];
                if (y && std::abs(*y - record.placements[line].y) > 1e-6)
                    staggered = false;
                y = y.value_or(record.placements[line].y);
            }
            staggered = staggered && rowY[0] && rowY[1] && std::abs(*rowY[0] - *rowY[1]) > 1e-6;
            if (staggered) {
                const std::size_t lowerParity = *rowY[1] < *rowY[0] ? 1 : 0;
                std::optional<int> upperTop;
                std::optional<int> lowerTop;
                int line = 0;
                for (const DrawnText& t : texts) {
                    if (t.line < first || t.line >= end)
                        continue;
                    std::optional<int>& top = (t.line - first) % 2 == lowerParity ? lowerTop : upperTop;
                    top = std::min(top.value_or(t.box.top), t.box.top);
                    line = std::max(line, t.box.height());
                }
                // Each row draws every label it has room for: one thinned out of its row whose place
                // there, at the size its row is drawn, stands a quarter line clear of the labels
                // drawn beside it had room.
                // Where a label is drawn along the axis follows its place as two drawn ones do.
                const DrawnText* a = nullptr;
                const DrawnText* b = nullptr;
                for (const DrawnText& t : texts)
                    if (t.line >= first && t.line < end) {
                        if (!a)
                            a = &t;
                        else if (std::abs(record.placements[t.line].x - record.placements[a->line].x) > 1e-9)
                            b = &t;
                    }
                const auto across = [&](std::size_t line) {
                    const double pa = record.placements[a->line].x;
                    const double pb = record.placements[b->line].x;
                    return a->at.x + (record.placements[line].x - pa) * (b->at.x - a->at.x) / (pb - pa);
                };
                for (std::size_t missing = first; missing < end; ++missing) {
                    const std::string name = lineText(record, missing);
                    if (name.empty() || !b ||
                        std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.line == missing; }))
                        continue;
                    const auto model = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) {
                        return t.line >= first && t.line < end && (t.line - first) % 2 == (missing - first) % 2;
                    });
                    if (model == texts.end())
                        continue;
                    MeasuringCanvas measuring(size);
                    measuring.selectFont(model->font);
                    const int w = measuring.textExtent(name).width;
                    const int at = static_cast<int>(std::lround(across(missing)));
                    // Hung from its reference point as the drawn label of its row is.
                    const int left =
                        at - static_cast<int>(std::lround(static_cast<double>(model->at.x - model->box.left) * w /
                                                          std::max(model->box.width(), 1)));
                    // Or slid right, less than half the way to the next tick of either row (a
                    // pixel less: its place along the axis is found to a pixel), inside the window,
                    // where the rows stand apart (rows pressed together are thinned as one).
                    const bool pressed = upperTop && lowerTop && *lowerTop - *upperTop < line;
                    int pitch = std::numeric_limits<int>::max();
                    for (const std::size_t n : {missing - 1, missing + 1})
                        if (n >= first && n < end) {
                            const int d = static_cast<int>(std::lround(std::abs(across(n) - across(missing))));
                            if (d > 0)
                                pitch = std::min(pitch, d);
                        }
                    const int slides =
                        pressed || pitch == std::numeric_limits<int>::max() ? 0 : std::max(0, (pitch - 1) / 2 - 1);
                    bool room = false;
                    for (int slide = 0; slide <= slides && !room; ++slide) {
                        const platform::Rect box{left + slide, model->box.top, left + slide + w, model->box.bottom};
                        // (a pixel more: its place along the axis is found to a pixel)
                        const int apart = std::max(2, std::min(box.height(), box.width()) / 4) + 1;
                        const int edge = size.width - (slide > 0 ? lumira::kTextMargin : 0);
                        room = box.left >= 0 && box.right <= edge &&
                               std::none_of(texts.begin(), texts.end(), [&](const DrawnText& t) {
                                   // A label of its row, or of the other row pressed up onto its own.
                                   const bool beside = t.line >= first && t.line < end &&
                                                       ((t.line - first) % 2 == (missing - first) % 2 ||
                                                        (box.top < t.box.bottom && t.box.top < box.bottom)) &&
                                                       box.left < t.box.right + apart && t.box.left < box.right + apart;
                                   return beside || overlap(box, t.box);
                               });
                    }
                    if (room)
                        faults.push_back("the label \"" + name + "\" is thinned out of its row, which has room for it");
                }
                // Names that two rows cannot hold may take turns down more rows: there each keeps
                // half a line above or below its neighbours.
                std::vector<int> tops;
                for (const DrawnText& t : texts)
                    if (t.line >= first && t.line < end &&
                        std::none_of(tops.begin(), tops.end(), [&](int top) { return std::abs(top - t.box.top) <= 2; }))
                        tops.push_back(t.box.top);
                bool oneRow = upperTop && lowerTop && 2 * (*lowerTop - *upperTop) < line;
                if (tops.size() > 2) {
                    oneRow = false;
                    for (const DrawnText& t : texts)
                        for (const DrawnText& u : texts)
                            oneRow = oneRow || (t.line >= first && u.line == t.line + 1 && u.line < end &&
                                                2 * std::abs(u.box.top - t.box.top) < line);
                }
                if (upperTop && !lowerTop)
                    faults.push_back("the lower row of the labels set in two rows is not drawn");
                else if (oneRow)
                    faults.push_back("the labels set in two rows are drawn in one row");
            }
            first += count;
        }
        for (const DrawnText& t : texts)
            if (labels && t.kind == 3 && !t.turned && t.box.top < labels->bottom)
                faults.push_back(describe(t) + " stands in the row of the tick labels");
        if (labels && plot.height() > 3 * labels->height())
            for (std::size_t line = 0; line < graph->textShifts.size() && line < record.placements.size(); ++line)
                if (graph->textShifts[line].leftOut && kindOfLine(record, line) == 3 && record.placements[line].y < 0.0)
                    faults.push_back("the x-axis title \"" + lineText(record, line) + "\" is left out over a plot " +
                                     std::to_string(plot.height()) + " pixels high");
    }

    // Nothing lies on the box of a three-dimensional graph but the data's own texts.
    const records::Port& port = lumira::drawnPort(*graph);
    if (!flat && s.secondAxis.equalScale == 0 && port.width != 0.0 && port.height != 0.0) {
        const std::vector<platform::Point> outline = boxOutline(*graph, size);
        for (const DrawnText& t : texts) {
            const bool dataText = t.kind <= 0 || (t.kind >= 16 && t.kind <= 18) || t.kind == 13;
            if (!dataText && overlapsOutline(t.box, outline))
                faults.push_back(describe(t) + " lies on the box");
        }
    }

    // A three-dimensional graph's axis titles keep their place as a flat plot's do: the box stands
    // back for them, and only a box already as low as three lines of the smallest text lets one go
    // ("cyl" left out of a low pane's column chart, where the bar chart beside it kept its own).
    if (!flat && s.secondAxis.equalScale == 0 && port.width != 0.0 && port.height != 0.0) {
        constexpr int kBoxLines = 3;
        const std::vector<platform::Point> outline = boxOutline(*graph, size);
        const auto [low, high] =
            std::minmax_element(outline.begin(), outline.end(),
                                [](const platform::Point& a, const platform::Point& b) { return a.y < b.y; });
        const int boxHeight = outline.empty() ? 0 : high->y - low->y;
        int line = 0;
        for (const DrawnText& t : texts)
            if (t.kind >= 6 && t.kind <= 8)
                line = line == 0 ? t.box.height() : std::min(line, t.box.height());
        if (line > 0 && boxHeight > kBoxLines * line)
            for (std::size_t k = 0; k < graph->textShifts.size() && k < record.placements.size(); ++k) {
                const int kind = kindOfLine(record, k);
                if (graph->textShifts[k].leftOut && kind >= 3 && kind <= 5 && !lineText(record, k).empty())
                    faults.push_back("the axis title \"" + lineText(record, k) + "\" is left out beside a box " +
                                     std::to_string(boxHeight) + " pixels high");
            }
    }

    // The markers of the data drawn: small squares, circles and polygons, and the strokes of a
    // plus or a cross; the legend's samples are their entries' own.
    std::vector<platform::Rect> markers;
    {
        // Drawn in the colour of the markers of a series that has them (a bar as small is not one).
        std::vector<platform::Colour> markerColours;
        for (const records::PointSeries& series : record.pointSeries)
            if (series.count > 0 && series.pointStyle > 0)
                markerColours.push_back(lumira::colourOf(s.pointColors[lumira::styleEntry(series.pointStyle)]));
        const auto markerColour = [&](const platform::Colour& c) {
            return std::find(markerColours.begin(), markerColours.end(), c) != markerColours.end();
        };
        for (const auto& [m, pen] : drawnMarkerBoxes)
            if (markerColour(pen) && std::none_of(graph->legendSamples.begin(), graph->legendSamples.end(),
                                                  [&](const auto& sample) { return overlap(m, sample.box); }))
                markers.push_back(m);
        for (const DrawnLine& l : lines) {
            const platform::Rect m{std::min(l.ends[0].x, l.ends[1].x), std::min(l.ends[0].y, l.ends[1].y),
                                   std::max(l.ends[0].x, l.ends[1].x), std::max(l.ends[0].y, l.ends[1].y)};
            if (l.markerStroke && markerColour(l.pen.colour) && m.width() <= kLargestMarker &&
                m.height() <= kLargestMarker)
                markers.push_back(m);
        }
    }
    // A label's point: where it is drawn, less what the arrangement moved it by and its offset.
    const auto shiftOf = [&](const DrawnText& t) {
        return t.line < graph->textShifts.size() ? graph->textShifts[t.line] : lumira::TextShift{};
    };
    const auto pointOf = [&](const DrawnText& t) {
        const records::TextPlacement p = setAt(t);
        const lumira::TextShift shift = shiftOf(t);
        return platform::Point{t.at.x - shift.dx - static_cast<int>(std::lround(p.xOffset)),
                               t.at.y - shift.dy - static_cast<int>(std::lround(p.yOffset))};
    };
    const auto centreOf = [](const platform::Rect& m) {
        return platform::Point{(m.left + m.right) / 2, (m.top + m.bottom) / 2};
    };
    // A marker drawn about the point (points drawn at one place are one point).
    const auto markerOf = [&](const platform::Rect& m, const platform::Point& point) {
        return std::abs(m.left + m.right - 2 * point.x) <= 4 && std::abs(m.top + m.bottom - 2 * point.y) <= 4;
    };

    // A name (not a value) keyed to a point of a plot of markers.
    const auto isName = [&](const DrawnText& t) {
        return t.kind < 0 && t.line != kNoLine && !t.turned && !markers.empty() && lumira::wordyText(t.text);
    };
    // Where no place near its point is clear of the lines, a name stays where it was set, by its
    // point: a line through it misleads less than a name by another point.
    const auto standsAsSet = [&](const DrawnText& t) {
        const lumira::TextShift shift = shiftOf(t);
        return isName(t) && shift.dx == 0 && shift.dy == 0;
    };

    // A label of a point of a three-dimensional graph has no edge of the box drawn through it, of
    // its outline or inside it: read through the line, "Rape" on the top edge is struck out. Where
    // the pane has no room for the label off the edges, it is left out.
    if (!flat && s.secondAxis.equalScale == 0 && port.width != 0.0 && port.height != 0.0) {
        const std::vector<platform::Point> outline = boxOutline(*graph, size);
        std::vector<Segment> edges = drawnBoxEdges(lines, boxCorners(*graph, size));
        for (std::size_t k = 0; k < outline.size(); ++k)
            edges.push_back({outline[k], outline[(k + 1) % outline.size()]});
        for (const DrawnText& t : texts) {
            if (!lumira::isItemLabel(t.kind) || t.line == kNoLine || standsAsSet(t))
                continue;
            for (const Segment& edge : edges)
                if (lineThrough(t.box, edge[0], edge[1])) {
                    faults.push_back(describe(t) + " has the box's edge from " + std::to_string(edge[0].x) + "," +
                                     std::to_string(edge[0].y) + " to " + std::to_string(edge[1].x) + "," +
                                     std::to_string(edge[1].y) + " drawn through it");
                    break;
                }
        }
    }

    // No line drawn runs through a text: read through it, "A=1.0" on a triangle's edge is struck
    // out. Left out of this are the grid (a scale under the data across the whole plot, at a pitch
    // narrower than many a name: a label stands on it and is read over it), the strokes of the
    // data's markers, and the legend's samples (their entries' own checks).
    {
        const platform::Colour grid = lumira::colourOf(s.gridColor);
        const auto inSample = [&](const Segment& l) {
            return std::any_of(graph->legendSamples.begin(), graph->legendSamples.end(), [&](const auto& sample) {
                const platform::Rect r{sample.box.left - 1, sample.box.top - 1, sample.box.right + 1,
                                       sample.box.bottom + 1};
                const auto in = [&](const platform::Point& p) {
                    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
                };
                return in(l[0]) && in(l[1]);
            });
        };
        for (const DrawnText& t : texts)
            for (const DrawnLine& l : lines)
                if (!standsAsSet(t) && std::max(l.ends[0].x, l.ends[1].x) > t.box.left &&
                    std::min(l.ends[0].x, l.ends[1].x) < t.box.right &&
                    std::max(l.ends[0].y, l.ends[1].y) > t.box.top &&
                    std::min(l.ends[0].y, l.ends[1].y) < t.box.bottom && !l.markerStroke &&
                    !(s.gridType != 0 && l.pen.colour == grid) && !inSample(l.ends) &&
                    lineThrough(t.box, l.ends[0], l.ends[1])) {
                    faults.push_back(describe(t) + " has a line from " + std::to_string(l.ends[0].x) + "," +
                                     std::to_string(l.ends[0].y) + " to " + std::to_string(l.ends[1].x) + "," +
                                     std::to_string(l.ends[1].y) + " drawn through it");
                    break;
                }
    }

    // No label of the data lies over another point's marker (its own point's it stands beside):
    // there it reads as that point's name.
    for (const DrawnText& t : texts) {
        if (!lumira::isItemLabel(t.kind) || t.line == kNoLine || t.turned)
            continue;
        const platform::Point point = pointOf(t);
        // Over its middle, half its width and height across: a text on its rim leaves it seen.
        for (const platform::Rect& m : markers) {
            const int dx = m.width() / 4;
            const int dy = m.height() / 4;
            const platform::Point c = centreOf(m);
            if (c.x - dx < t.box.right - 2 && c.x + dx > t.box.left && c.y - dy < t.box.bottom - 2 &&
                c.y + dy > t.box.top && !markerOf(m, point)) {
                faults.push_back(describe(t) + " lies over the marker at " + std::to_string(c.x) + "," +
                                 std::to_string(c.y));
                break;
            }
        }
    }

    // A name of a point (a point's label, the names at a biplot's arrow tips) stands next to its
    // own point: within a line of it (or as near as it was set), nearer its point than any other
    // point's marker, and in no row or column of tick labels nor a title's row, where it would be
    // read as another point's name, a tick label or a part of the title.
    {
        const auto distance = [](const platform::Rect& r, const platform::Point& p) {
            const double dx = std::max({r.left - p.x, 0, p.x - r.right});
            const double dy = std::max({r.top - p.y, 0, p.y - r.bottom});
            return std::hypot(dx, dy);
        };
        // The band each axis' tick labels take across the line they stand along, and how far along
        // it they reach: a flat graph's rows and columns, a box's slanted rows.
        struct TickRow {
            double nx, ny;    // across the row
            double low, high; // the labels' span across
            double from, to;  // and along
        };
        std::vector<TickRow> rows;
        for (const int kind : {6, 7, 8, 14}) {
            std::vector<const DrawnText*> labels;
            for (const DrawnText& t : texts)
                if (t.kind == kind && !t.turned)
                    labels.push_back(&t);
            if (labels.empty())
                continue;
            double nx = kind == 6 ? 0.0 : 1.0;
            double ny = kind == 6 ? 1.0 : 0.0;
            if (!flat) {
                if (labels.size() < 2)
                    continue;
                const double ax = labels.front()->at.x;
                const double ay = labels.front()->at.y;
                const double length = std::hypot(labels.back()->at.x - ax, labels.back()->at.y - ay);
                if (length < 1.0)
                    continue;
                nx = (ay - labels.back()->at.y) / length;
                ny = (labels.back()->at.x - ax) / length;
            }
            TickRow row{nx, ny, 1e300, -1e300, 1e300, -1e300};
            for (const DrawnText* label : labels) {
                const auto [low, high] = spanAlong(label->box, nx, ny);
                const auto [from, to] = spanAlong(label->box, -ny, nx);
                row = {nx, ny, std::min(row.low, low), std::max(row.high, high), std::min(row.from, from),
                       std::max(row.to, to)};
            }
            rows.push_back(row);
        }
        const auto inRow = [&](const platform::Rect& r, const TickRow& row) {
            const auto [low, high] = spanAlong(r, row.nx, row.ny);
            const auto [from, to] = spanAlong(r, -row.ny, row.nx);
            // A line beyond the row's ends it still reads as one of them ("0 Assault").
            const double line = r.height();
            return low < row.high - 1 && row.low + 1 < high && from < row.to + line && row.from - line < to;
        };
        for (const DrawnText& t : texts) {
            if (!isName(t))
                continue;
            const platform::Point point = pointOf(t);
            const lumira::TextShift shift = shiftOf(t);
            const bool asSet = standsAsSet(t);
            const double own = distance(t.box, point);
            const double line = t.box.height();
            const platform::Rect set{t.box.left - shift.dx, t.box.top - shift.dy, t.box.right - shift.dx,
                                     t.box.bottom - shift.dy};
            if (own > std::max(line, distance(set, point)) + 1.0)
                faults.push_back(describe(t) + " stands " + std::to_string(std::lround(own)) +
                                 " pixels from its point at " + std::to_string(point.x) + "," +
                                 std::to_string(point.y));
            for (const platform::Rect& m : markers)
                if (!asSet && !markerOf(m, point) && distance(t.box, centreOf(m)) + 1.5 < own) {
                    faults.push_back(describe(t) + " stands nearer the marker at " + std::to_string(centreOf(m).x) +
                                     "," + std::to_string(centreOf(m).y) + " than its point at " +
                                     std::to_string(point.x) + "," + std::to_string(point.y));
                    break;
                }
            for (const TickRow& row : rows)
                if (inRow(t.box, row)) {
                    faults.push_back(describe(t) + " stands in a row of tick labels");
                    break;
                }
            for (const DrawnText& title : texts)
                if ((title.kind == 1 || title.kind == 2) && t.box.top < title.box.bottom - 1 &&
                    title.box.top + 1 < t.box.bottom) {
                    faults.push_back(describe(t) + " stands in the row of " + describe(title));
                    break;
                }
        }
    }

    // A three-dimensional graph's axis title stands beside the row of its axis' tick labels, not
    // in it ("cyl" between "4" and "6" reads "cyl6"): across the line through the labels, the
    // title and the labels keep apart.
    if (!flat)
        for (const DrawnText& title : texts) {
            if (title.kind < 3 || title.kind > 5)
                continue;
            std::vector<const DrawnText*> labels;
            for (const DrawnText& t : texts)
                if (t.kind == title.kind + 3)
                    labels.push_back(&t);
            if (labels.size() < 2)
                continue;
            const double fx = labels.front()->at.x;
            const double fy = labels.front()->at.y;
            const double lx = labels.back()->at.x;
            const double ly = labels.back()->at.y;
            const double length = std::hypot(lx - fx, ly - fy);
            if (length < 1.0)
                continue;
            const double nx = (fy - ly) / length;
            const double ny = (lx - fx) / length;
            const auto span = [&](const platform::Rect& r) { return spanAlong(r, nx, ny); };
            double low = span(labels.front()->box).first;
            double high = span(labels.front()->box).second;
            for (const DrawnText* label : labels) {
                low = std::min(low, span(label->box).first);
                high = std::max(high, span(label->box).second);
            }
            const auto [titleLow, titleHigh] = span(title.box);
            if (titleLow < high && titleHigh > low)
                faults.push_back(describe(title) + " stands in the row of its axis' tick labels");
        }

    // No other text lies on a legend's sample (the line, marker or box beside an entry).
    for (const DrawnText& t : texts)
        if (!inLegend(t))
            for (const lumira::DrawnSample& sample : graph->legendSamples)
                if (overlap(t.box, sample.box))
                    faults.push_back(describe(t) + " lies on the legend's sample at " +
                                     std::to_string(sample.box.left) + "," + std::to_string(sample.box.top));

    const std::vector<LegendEntry> legend = drawnLegend(*graph, texts);
    if (legend.empty())
        return faults;
    std::size_t shown = 0;
    for (const LegendEntry& e : legend)
        if (!e.drawn.empty())
            ++shown;
    const LegendEntry* above = nullptr;
    for (const LegendEntry& e : legend) {
        if (e.drawn.size() != e.lines.size() && shown > 0)
            faults.push_back(entryName(e) + " left out while the rest of the legend is drawn");
        if (e.drawn.empty()) {
            if (!e.samples.empty())
                faults.push_back(entryName(e) + ": its sample is drawn without its text");
            continue;
        }
        const platform::Rect box = lineBoxOf(e);
        if (e.samplesSet && e.samples.empty())
            faults.push_back(entryName(e) + " is drawn without its sample");
        for (const platform::Rect& sample : e.samples) {
            const int middle = (sample.top + sample.bottom) / 2;
            if (middle < box.top || middle >= box.bottom)
                faults.push_back(entryName(e) + ": its sample (" + std::to_string(sample.left) + "," +
                                 std::to_string(sample.top) + " to " + std::to_string(sample.right) + "," +
                                 std::to_string(sample.bottom) + ") is not on the line of its text (" +
                                 std::to_string(box.top) + " to " + std::to_string(box.bottom) + ")");
        }
        // An entry stands below the one set above it, or at the top of a column right of it.
        if (above && lineBoxOf(*above).top >= box.top && box.left < lineBoxOf(*above).right)
            faults.push_back(entryName(e) + " is drawn above " + entryName(*above) + ", which is set above it");
        above = &e;
    }
    return faults;
}

std::vector<std::string> legendFaults(int graphNumber, platform::Size size, bool keepLegend)
{
    // Pixels each way: inside its outline, two repeats of a hatching (every 8 pixels, fixed to the
    // device), whatever its place, so that it shows more than one hatch line each way.
    constexpr int kSmallestKey = 18;
    // Pixels each way of a marker's key: smaller, a square, a triangle and a circle look alike.
    constexpr int kSmallestMarker = 7;
    constexpr int kSampleGap = 3;   // pixels between a sample and its text
    constexpr int kFrameClearance = 4; // pixels between the frame and a key's box
    constexpr double kReach = 0.2;  // how far from its entries (plot units) a key may stand
    const std::vector<DrawnText> texts = drawnTexts(graphNumber, size);
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    if (!graph)
        return {"no graph"};
    const records::GraphRecord& record = graph->record;
    if (isMessageGraph(record))
        return {};
    std::vector<std::string> faults;
    const auto at = [](const platform::Rect& r) {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + ")";
    };

    // A label of the data set beside the plot (a slice's share outside its pie, a label right of
    // the frame) is not drawn over the plot's frame and the data.
    if (const std::optional<platform::Rect> plot = plotArea(*graph, size)) {
        const double gap = 0.001 * graph->settings.ticGap;
        for (const DrawnText& t : texts) {
            if (t.line >= record.placements.size() || !lumira::isItemLabel(t.kind))
                continue;
            const records::TextPlacement& p = record.placements[t.line];
            // A share set in a corner of the frame, outside its pie, is beside the plot too.
            const bool beside =
                p.x < -gap || p.x > 1.0 + gap || p.y < -gap || p.y > 1.0 + gap || outsideItsPie(record, p.x, p.y);
            if (beside && overlap(t.box, *plot))
                faults.push_back(describe(t) + " is set beside the plot but drawn on it " + at(*plot));
        }
    }
    // Labels of the data off a flat plot, side by side on a line, stand a quarter line apart:
    // closer they read as one ("4.27%2.56%").
    const std::optional<platform::Rect> plot = plotArea(*graph, size);
    std::vector<const DrawnText*> besidePlot;
    for (const DrawnText& t : texts)
        if (lumira::isItemLabel(t.kind) && t.line != kNoLine && !t.turned && plot && !overlap(t.box, *plot))
            besidePlot.push_back(&t);
    for (const DrawnText* a : besidePlot)
        for (const DrawnText* b : besidePlot) {
            const int apart = std::max(a->box.height(), b->box.height()) / 4;
            // On one line: not a row set a part of a line lower than the one before it.
            const bool sameLine = 4 * std::abs(a->box.top - b->box.top) < std::min(a->box.height(), b->box.height());
            if (a != b && sameLine && a->box.left <= b->box.left && b->box.left < a->box.right + apart)
                faults.push_back(describe(*a) + " runs into " + describe(*b));
        }

    const std::vector<LegendEntry> legend = drawnLegend(*graph, texts);
    // A pie stays round, whatever the pane's shape, and a legend beside it leaves it room: in a
    // pane of some height (a small window's, 150 pixels) one that would squeeze it to fewer than
    // four lines of its shares across goes, with its note (VADeaths' five slices were a 45-pixel
    // oval beside their keys).
    if (const auto pie = pieSize(*graph, size)) {
        const auto [across, down] = *pie;
        if (std::abs(across - down) > 1.5)
            faults.push_back("the pie is drawn " + std::to_string(std::lround(across)) + " pixels across and " +
                             std::to_string(std::lround(down)) + " down");
        int line = 0;
        for (const DrawnText* t : besidePlot)
            line = std::max(line, t->box.height());
        const bool legendStands =
            std::any_of(legend.begin(), legend.end(), [](const LegendEntry& e) { return !e.drawn.empty(); });
        if (legendStands && size.height >= 150 && std::min(across, down) < 4 * line)
            faults.push_back("the pie beside the legend is " + std::to_string(std::lround(std::min(across, down))) +
                             " pixels across, fewer than four lines of its shares");
    }
    if (legend.empty())
        return faults;
    // Where a label of the data set beside the plot has no room, a legend beside it gives up its
    // own: the plot then has the room for the label. Not where the pane keeps its legend, nor for
    // a share over or under a pie, whose room a legend beside it does not take: a round pie in a
    // low pane has no room for every share around it, legend or none.
    if (plot && std::any_of(legend.begin(), legend.end(), [](const LegendEntry& e) { return !e.drawn.empty(); })) {
        const double gap = 0.001 * graph->settings.ticGap;
        const auto lines = linesByKind(record);
        for (std::size_t line = 0; line < lines.size() && line < record.placements.size(); ++line) {
            const records::TextPlacement& p = record.placements[line];
            const bool beside =
                p.x < -gap || p.x > 1.0 + gap || p.y < -gap || p.y > 1.0 + gap || outsideItsPie(record, p.x, p.y);
            const bool awayFromLegend = keepLegend || (pieSize(*graph, size) && (p.y < -gap || p.y > 1.0 + gap));
            if (lumira::isItemLabel(lines[line].first) && beside && !awayFromLegend &&
                !trimmed(lines[line].second).empty() &&
                std::none_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.line == line; }))
                faults.push_back("the label \"" + std::string(trimmed(lines[line].second)) +
                                 "\" set beside the plot is left out while the legend stands");
        }
    }
    // Nor does one stand a line or less above or below the legend's texts, where it reads as an
    // entry of it without a key.
    std::optional<platform::Rect> column;
    for (const LegendEntry& e : legend)
        if (!e.drawn.empty()) {
            const platform::Rect box = lineBoxOf(e);
            column = column ? platform::Rect{std::min(column->left, box.left), std::min(column->top, box.top),
                                             std::max(column->right, box.right), std::max(column->bottom, box.bottom)}
                            : box;
        }
    if (column)
        for (const DrawnText* t : besidePlot) {
            const int line = t->box.height();
            const bool below = t->box.top >= column->bottom && t->box.top < column->bottom + line;
            const bool above = t->box.bottom <= column->top && t->box.bottom > column->top - line;
            if (t->box.left < column->right && column->left < t->box.right && (below || above))
                faults.push_back(describe(*t) + " stands in the legend's column " + at(*column) +
                                 " like an entry without a key");
        }
    // Nor does one stand beside the legend's keys and names on their line nearer than half its line,
    // more than a key stands from its own name: there the key reads as the label's ("16.43%" and
    // the key of "60-64").
    for (const DrawnText* t : besidePlot)
        for (const LegendEntry& e : legend) {
            if (e.drawn.empty())
                continue;
            std::vector<platform::Rect> parts = e.samples;
            parts.push_back(lineBoxOf(e));
            const int apart = t->box.height() / 2;
            for (const platform::Rect& r : parts)
                if (t->box.top < r.bottom && r.top < t->box.bottom && t->box.left < r.right + apart &&
                    r.left < t->box.right + apart && !overlap(t->box, r)) {
                    faults.push_back(describe(*t) + " stands against the legend's entry \"" + e.lines.front() +
                                     "\" at " + at(r));
                    break;
                }
        }
    // Keys stand beside the legend's entries, in the units its texts are set in.
    lumira::forEachLegendSample(record, [&](double x, double y) {
        if (std::none_of(legend.begin(), legend.end(), [&](const LegendEntry& e) {
                return std::abs(e.x - x) <= kReach && std::abs(e.y - y) <= kReach;
            }))
            faults.push_back("a legend key set at (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") stands beside no entry of the legend");
    });

    bool keyed = false;
    bool drawn = false;
    std::vector<platform::Rect> samples;
    for (const LegendEntry& e : legend) {
        keyed = keyed || e.samplesSet;
        drawn = drawn || !e.drawn.empty();
        samples.insert(samples.end(), e.samples.begin(), e.samples.end());
        for (std::size_t k = 0; k < e.samples.size(); ++k) {
            if (e.filled[k] && (e.samples[k].width() < kSmallestKey || e.samples[k].height() < kSmallestKey))
                faults.push_back(entryName(e) + ": its key " + at(e.samples[k]) +
                                 " is too small for its hatching to show as one");
            // A line's key lies flat; a marker's has a height.
            if (!e.filled[k] && e.samples[k].height() > 1 &&
                (e.samples[k].width() < kSmallestMarker || e.samples[k].height() < kSmallestMarker))
                faults.push_back(entryName(e) + ": its marker " + at(e.samples[k]) +
                                 " is too small for its shape to be told");
        }
        if (e.drawn.empty())
            continue;
        const platform::Rect box = lineBoxOf(e);
        for (const platform::Rect& sample : e.samples)
            if ((sample.left + sample.right) / 2 < box.left && box.left - sample.right < kSampleGap)
                faults.push_back(entryName(e) + ": its sample " + at(sample) + " runs into its text " + at(box));
    }
    // A key stands nearer its own name than any other text on its line; beside the plot plainly so:
    // the labels of a right-hand axis less than twice as far read as naming it ("300□ mpg"), the
    // letters' own margins evening out the pixel or two between.
    const auto apart = [](const platform::Rect& a, const platform::Rect& b) {
        return std::max({a.left - b.right, b.left - a.right, 0});
    };
    for (const LegendEntry& e : legend) {
        if (e.drawn.empty())
            continue;
        if (e.samples.empty())
            continue;
        // The key as one: a marker on its line's sample.
        platform::Rect key = e.samples.front();
        for (const platform::Rect& sample : e.samples)
            key = {std::min(key.left, sample.left), std::min(key.top, sample.top), std::max(key.right, sample.right),
                   std::max(key.bottom, sample.bottom)};
        const platform::Rect name = lineBoxOf(e);
        for (const DrawnText& t : texts) {
            const int times = plot && t.box.left >= plot->right && t.kind != lumira::kLegend ? 2 : 1;
            if (std::find(e.drawn.begin(), e.drawn.end(), t.box) == e.drawn.end() && key.top < t.box.bottom &&
                t.box.top < key.bottom &&
                (apart(key, t.box) <= apart(key, name) || apart(key, t.box) < times * apart(key, name)))
                faults.push_back(entryName(e) + ": its key " + at(key) +
                                 (times == 2 ? " stands less than twice as far from " : " stands as near ") +
                                 describe(t) + (times == 2 ? " as from its own name " : " as its own name ") + at(name));
        }
    }
    // The graph's titles stand a line's gap from the legend's texts and keys on their rows: nearer,
    // a title runs on into it ("...for DriversKil Cycle").
    for (const DrawnText& title : texts) {
        if (title.kind != 1 && title.kind != 2)
            continue;
        for (const LegendEntry& e : legend) {
            std::vector<platform::Rect> parts = e.drawn;
            parts.insert(parts.end(), e.samples.begin(), e.samples.end());
            for (const platform::Rect& part : parts) {
                const int line = std::min(title.box.height(), lineBoxOf(e).height());
                const platform::Rect around{title.box.left - line, title.box.top, title.box.right + line,
                                            title.box.bottom};
                if (!e.drawn.empty() && overlap(around, part)) {
                    faults.push_back(describe(title) + " stands less than a line from " + entryName(e) + " " +
                                     at(part));
                    break;
                }
            }
        }
    }
    // A key beside the plot stands clear of its frame: drawn against it, its marker reads as a
    // mark on the frame.
    if (plot && drawn)
        for (const platform::Rect& sample : samples)
            if ((sample.left + sample.right) / 2 > plot->right && sample.left - plot->right < kFrameClearance)
                faults.push_back("a legend key " + at(sample) + " touches the plot's frame " + at(*plot));
    // Nor does a key beside a three-dimensional box stand on its edges, nor the legend among the
    // texts of its axes: a marker on an edge reads as a point of the data, a tick label between
    // the keys as an entry.
    if (record.threeDimensional() && drawn) {
        const std::vector<platform::Point> outline = boxOutline(*graph, size);
        for (const platform::Rect& sample : samples) {
            const platform::Rect around{sample.left - kFrameClearance + 1, sample.top - kFrameClearance + 1,
                                        sample.right + kFrameClearance - 1, sample.bottom + kFrameClearance - 1};
            if (overlapsOutline(around, outline))
                faults.push_back("a legend key " + at(sample) + " touches the box's edge");
        }
        std::optional<platform::Rect> block;
        const auto add = [&](const platform::Rect& r) {
            block = block ? platform::Rect{std::min(block->left, r.left), std::min(block->top, r.top),
                                           std::max(block->right, r.right), std::max(block->bottom, r.bottom)}
                          : r;
        };
        for (const LegendEntry& e : legend) {
            for (const platform::Rect& r : e.drawn)
                add(r);
            for (const platform::Rect& r : e.samples)
                add(r);
        }
        for (const DrawnText& t : texts) {
            const bool axisText = (t.kind >= 3 && t.kind <= 11) || t.kind == 14 || t.kind == 15;
            if (axisText && block &&
                overlap(t.box, {block->left - kFrameClearance + 1, block->top, block->right + kFrameClearance - 1,
                                block->bottom}))
                faults.push_back(describe(t) + " stands among the legend's entries " + at(*block));
        }
    }
    // The line that says the legend is left out stands off a three-dimensional box as well.
    if (record.threeDimensional() && !drawn)
        for (const DrawnText& t : texts)
            if (t.text == kLegendLeftOut && overlapsOutline(t.box, boxOutline(*graph, size)))
                faults.push_back(describe(t) + " lies on the box");
    for (const DrawnText& t : texts)
        for (const platform::Rect& sample : samples)
            if (overlap(t.box, sample))
                faults.push_back(describe(t) + " lies on a legend sample " + at(sample));
    // Names of keyed entries that differ are drawn so that they can be told apart.
    for (std::size_t a = 0; a < legend.size(); ++a)
        for (std::size_t b = a + 1; b < legend.size(); ++b)
            if (legend[a].samplesSet && legend[b].samplesSet && !legend[a].drawn.empty() &&
                legend[a].lines != legend[b].lines && legend[a].shownAs == legend[b].shownAs)
                faults.push_back(entryName(legend[a]) + " and " + entryName(legend[b]) + " are both drawn as \"" +
                                 legend[a].shownAs.front() + "\"");
    // A name cut short still says something: not cut to nothing, nor inside a number ("9..." of
    // "95.0% limits" reads as a value), and a heading keeps its first word ("Clu..." names nothing).
    for (const LegendEntry& e : legend)
        for (std::size_t k = 0; k < e.shownAs.size() && k < e.lines.size(); ++k)
            if (const std::string fault = cutNameFault(e.lines[k], e.shownAs[k], !e.samplesSet); !fault.empty())
                faults.push_back(entryName(e) + " is cut to \"" + e.shownAs[k] + "\": " + fault);
    // The line that says so stands in no title's row, where it reads as a part of the title
    // ("Season  Legend: no room").
    for (const DrawnText& note : texts)
        if (note.text == kLegendLeftOut)
            for (const DrawnText& t : texts)
                if (t.kind >= 1 && t.kind <= 5 && !t.turned && t.box.top < note.box.bottom &&
                    note.box.top < t.box.bottom)
                    faults.push_back(describe(note) + " stands in the row of " + describe(t));
    // Nor, in a pane of a small window's height or more, a line or less from a label of the data,
    // nor in the row of one beside the plot: the two read as one ("25.05%" over it, or "Legend: no
    // room   25.05%"). A lower pane may have no other place for it.
    for (const DrawnText& note : texts)
        if (note.text == kLegendLeftOut && size.height >= 150)
            for (const DrawnText& t : texts) {
                const int line = note.box.height();
                if (!lumira::isItemLabel(t.kind) || t.turned)
                    continue;
                if (overlap({t.box.left - line, t.box.top - line, t.box.right + line, t.box.bottom + line}, note.box))
                    faults.push_back(describe(note) + " stands a line or less from " + describe(t));
                else if (plot && !overlap(t.box, *plot) && t.box.top < note.box.bottom && note.box.top < t.box.bottom)
                    faults.push_back(describe(note) + " stands in the row of " + describe(t));
            }
    // A legend of keyed entries names the lines of the graph: it stays where the pane must keep
    // it, and where it has to go a pane of some room (a line across, three lines down) says so.
    constexpr platform::Size kRoomForANote{200, 48};
    if (keyed && !drawn) {
        if (keepLegend)
            faults.push_back("the legend (" + entryName(legend.front()) + " ...) is left out");
        else if (size.width >= kRoomForANote.width && size.height >= kRoomForANote.height &&
                 std::none_of(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text == kLegendLeftOut; }))
            faults.push_back("the legend (" + entryName(legend.front()) + " ...) is left out without a word");
    }
    return faults;
}

std::vector<DrawnLegendEntry> drawnLegendEntries(int graphNumber, platform::Size size)
{
    const std::vector<DrawnText> texts = drawnTexts(graphNumber, size);
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    if (!graph)
        return {};
    std::vector<DrawnLegendEntry> entries;
    for (const LegendEntry& e : drawnLegend(*graph, texts)) {
        if (e.drawn.empty())
            continue;
        DrawnLegendEntry entry{e.shownAs.front()};
        // A line sample is drawn flat, a marker (or a box) has a height.
        for (const platform::Rect& sample : e.samples)
            ++(sample.height() <= 1 && sample.width() > 1 ? entry.lines : entry.markers);
        entries.push_back(entry);
    }
    return entries;
}

bool legendLeftOut(int graphNumber, platform::Size size)
{
    const std::vector<DrawnText> texts = drawnTexts(graphNumber, size);
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    if (!graph || isMessageGraph(graph->record))
        return false;
    const std::vector<LegendEntry> legend = drawnLegend(*graph, texts);
    return std::any_of(legend.begin(), legend.end(), [](const LegendEntry& e) { return e.samplesSet; }) &&
           std::all_of(legend.begin(), legend.end(), [](const LegendEntry& e) { return e.drawn.empty(); });
}

std::vector<std::string> linesLeftOut(int graphNumber, bool labelsOnly)
{
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    if (!graph)
        return {"no graph"};
    const auto lines = linesByKind(graph->record);
    std::vector<std::string> leftOut;
    for (std::size_t line = 0; line < lines.size() && line < graph->textShifts.size(); ++line)
        if (graph->textShifts[line].leftOut && (!labelsOnly || lumira::isItemLabel(lines[line].first)) &&
            !trimmed(lines[line].second).empty())
            leftOut.emplace_back(trimmed(lines[line].second));
    return leftOut;
}

namespace {

std::vector<std::string> notDrawn(int graphNumber, platform::Size size, bool tickLabelsOnly)
{
    const std::vector<DrawnText> texts = drawnTexts(graphNumber, size);
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    if (!graph)
        return {"no graph"};
    const auto lines = linesByKind(graph->record);
    std::vector<std::string> missing;
    for (std::size_t line = 0; line < lines.size(); ++line)
        if (lines[line].second.find_first_not_of(' ') != std::string::npos &&
            (!tickLabelsOnly || (lines[line].first >= 6 && lines[line].first <= 8)) &&
            std::none_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.line == line; }))
            missing.push_back(lines[line].second);
    return missing;
}

} // namespace

std::vector<std::string> linesNotDrawn(int graphNumber, platform::Size size)
{
    return notDrawn(graphNumber, size, false);
}

std::vector<std::string> tickLabelsNotDrawn(int graphNumber, platform::Size size)
{
    return notDrawn(graphNumber, size, true);
}

namespace {

// The names beside the graph's vertical axis at that size, each with its text as drawn (none: not
// drawn).
std::vector<std::pair<std::string, std::optional<std::string>>> namesBesideTheAxis(int graphNumber,
                                                                                   platform::Size size)
{
    const std::vector<DrawnText> texts = drawnTexts(graphNumber, size);
    const lumira::Graph* graph = lumira::GetGraphPointer(graphNumber);
    if (!graph)
        return {};
    const auto lines = linesByKind(graph->record);
    std::vector<std::pair<std::string, std::optional<std::string>>> names;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const auto& [kind, text] = lines[line];
        const auto letters = std::count_if(text.begin(), text.end(),
                                           [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
        if (kind != 7 || letters < 2)
            continue;
        const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.line == line; });
        names.emplace_back(text, drawn == texts.end() ? std::nullopt : std::optional(drawn->text));
    }
    return names;
}

} // namespace

std::vector<std::string> namesLeftOut(int graphNumber, platform::Size size)
{
    std::vector<std::string> missing;
    for (const auto& [name, drawn] : namesBesideTheAxis(graphNumber, size))
        if (!drawn)
            missing.push_back(name);
    return missing;
}

std::vector<std::string> namesCut(int graphNumber, platform::Size size)
{
    std::vector<std::string> cut;
    for (const auto& [name, drawn] : namesBesideTheAxis(graphNumber, size))
        if (drawn && drawn->find("...") != std::string::npos && name.find("...") == std::string::npos)
            cut.push_back(*drawn);
    return cut;
}

} // namespace orvan::test
