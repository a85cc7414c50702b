/*
 * Turns drawing calls into the text of one SVG document, built up in out_. A shape becomes path
 * data, which gathers in path_ while the style stays the same; the style itself stands on an open
 * g element. Text is written at once, after any waiting path, so the painting order is kept. Clip
 * and hatch definitions go straight into out_ when first needed, which is why a style is completed
 * before its group tag is begun. finish writes what is waiting and closes the document, and
 * drawing after it has no effect.
 */
#include "platform/canvas_svg.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/canvas_painter.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

void appendInt(std::string& out, long long v)
{
    char buffer[24];
    // to_chars writes no terminating zero, so the append stops at the returned pointer. The
    // longest 64-bit value takes 20 characters with its sign, which fits the buffer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, end);
}

// To a tenth of a device unit, which no picture of whole units resolves further.
void appendNumber(std::string& out, double v)
{
    // The sign is written apart because the whole part alone would lose it: -0.3 gives -3 tenths,
    // whose whole part is 0, and comes out as -0.3. A whole value gets no decimal point, so 3.0 is
    // written as 3.
    const long long tenths = std::llround(v * 10);
    if (tenths < 0)
        out += '-';
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    appendInt(out, magnitude / 10);
    if (magnitude % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + magnitude % 10);
    }
}

void appendColour(std::string& out, Colour c)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += '#';
    for (const int part : {redOf(c), greenOf(c), blueOf(c)}) {
        out += kDigits[part >> 4];
        out += kDigits[part & 15];
    }
}

// Text for XML: the program's characters in UTF-8 with the markup characters escaped; control
// characters, which XML cannot hold, are left out.
void appendEscaped(std::string& out, std::string_view utf8)
{
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // The bytes of a multi-byte UTF-8 character are 0x80 and above. Where char is signed
            // they would compare as negative and be dropped without the cast.
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
}

// The dash lengths of the one-pixel styled pens, as the painter canvas draws them.
const char* dashArray(PenStyle style)
{
    // Null means that no dash attribute is to be written.
    switch (style) {
    case PenStyle::Dash:
        return "18 6";
    case PenStyle::Dot:
        return "3 3";
    case PenStyle::DashDot:
        return "9 6 3 6";
    case PenStyle::DashDotDot:
        return "9 3 3 3 3 3";
    default:
        return nullptr;
    }
}

// The 8 by 8 tiles of the hatches, aligned on the device origin as the bitmap's are: each row
// of the tile as eight bits, the leftmost pixel highest.
constexpr std::array<std::array<std::uint8_t, 8>, 6> kHatchTiles = {{
    {0, 0, 0, 0xFF, 0, 0, 0, 0},                      // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // falling diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // rising diagonal
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
}};

// An outline is stroked along pixel centres, so it spans one pixel less than the bounds. For left
// 5 and width 10 the rectangle is 9 wide; moved by the caller's half pixel it runs from 5.5 to
// 14.5, and a one-pixel stroke covers 5 to 15, just as the unoutlined fill does. Empty bounds stay
// at zero instead of turning negative.
QRect shapeRect(const Rect& d, bool outlined)
{
    if (!outlined)
        return QRect(d.left, d.top, d.width(), d.height());
    return QRect(d.left, d.top, std::max(0, d.width() - 1), std::max(0, d.height() - 1));
}

// The angle in degrees, counter-clockwise from the right, in the form QPainterPath takes for arcs:
// measured on the circle that is stretched into the ellipse. With half axes 100 and 50, a point
// 100 right of and 50 above the centre gives atan2(5000, 5000), or 45 degrees, not the 26.6 of the
// plain direction. The least half axis of 0.5 keeps a flat rectangle from wiping out a coordinate.
qreal ellipseAngle(const QRectF& r, Point p)
{
    const qreal a = std::max<qreal>(r.width() / 2, 0.5);
    const qreal b = std::max<qreal>(r.height() / 2, 0.5);
    const qreal dx = p.x - r.center().x();
    const qreal dy = r.center().y() - p.y;
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(dy * a, dx * b) * 180 / std::numbers::pi;
}

// Steps after the first point, relative: h and v where one coordinate stays.
void appendSteps(std::string& d, std::span<const Point> points)
{
    // Steps are whole numbers because device points are; only the starting point written by the
    // caller carries the half-pixel offset.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const int dx = points[i].x - points[i - 1].x;
        const int dy = points[i].y - points[i - 1].y;
        if (dy == 0) {
            d += 'h';
            appendInt(d, dx);
        } else if (dx == 0) {
            d += 'v';
            appendInt(d, dy);
        } else {
            d += 'l';
            appendInt(d, dx);
            // A minus sign already parts the two numbers, so l3-4 needs no space while l3 4 does.
            if (dy >= 0)
                d += ' ';
            appendInt(d, dy);
        }
    }
}

// A convex polygon turned clockwise on the device, so that joined fills add up under the
// nonzero rule; nothing for one that is not convex.
std::optional<std::vector<Point>> clockwiseConvex(std::vector<Point> points)
{
    const std::size_t n = points.size();
    if (n < 3)
        return std::nullopt;
    int sign = 0;
    long long area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        const Point& c = points[(i + 2) % n];
        // Adds up twice the signed area, which is positive for clockwise since y grows downwards:
        // (0,0), (10,0), (10,10) gives 100. The products are taken in 64 bits because large
        // coordinates would overflow an int.
        area += static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
        const long long cross =
            static_cast<long long>(b.x - a.x) * (c.y - b.y) - static_cast<long long>(b.y - a.y) * (c.x - b.x);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        // Turns to both sides rule the polygon out. Points on a straight run give 0 and do not
        // count either way.
        if (s != 0 && sign != 0 && s != sign)
            return std::nullopt;
        if (s != 0)
            sign = s;
    }
    if (area < 0)
        std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

SvgCanvas::SvgCanvas(Size size, int dpi)
    : Canvas(DeviceCaps::forSize(size.width, size.height, dpi, dpi)), measuring_(1, 1, QImage::Format_RGB32)
{
    // The one-pixel image is never drawn on; it gives font measuring the resolution of the
    // document. 96 dpi becomes 3779.5 dots per metre, rounded to 3780.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    measuring_.setDotsPerMeterX(dotsPerMetre);
    measuring_.setDotsPerMeterY(dotsPerMetre);
    out_.reserve(1 << 16);
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    // The picture's size on paper; at the screen's resolution its units are pixels.
    const auto appendLength = [&](int units) {
        if (dpi == 96) {
            appendInt(out_, units);
            return;
        }
        // At 300 dpi, 1000 units are 84667 thousandths of a millimetre, written as 84.667mm.
        // Adding 1000 to the remainder and cutting the first digit keeps leading zeros, so 5
        // becomes 005.
        const long long thousandths = std::llround(units * 25400.0 / dpi);
        appendInt(out_, thousandths / 1000);
        out_ += '.';
        const std::string fraction = std::to_string(1000 + thousandths % 1000).substr(1);
        out_ += fraction;
        out_ += "mm";
    };
    appendLength(size.width);
    out_ += "\" height=\"";
    appendLength(size.height);
    // The view box is in device units, so coordinates are written unscaled whatever the size on
    // paper.
    out_ += "\" viewBox=\"0 0 ";
    appendInt(out_, size.width);
    out_ += ' ';
    appendInt(out_, size.height);
    // These are defaults for the whole picture. Joined fills override the fill rule in shape, and
    // preserved space keeps runs of blanks in texts.
    out_ += "\" xml:space=\"preserve\" fill-rule=\"evenodd\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
}

SvgCanvas::~SvgCanvas() = default;

const std::string& SvgCanvas::finish()
{
    // The waiting path belongs inside the open group, so it is written before the closing tag.
    // Calling again returns the same text without closing twice.
    if (!finished_) {
        flushPath();
        if (groupOpen_)
            out_ += "</g>\n";
        out_ += "</svg>\n";
        finished_ = true;
    }
    return out_;
}

bool SvgCanvas::stroked() const
{
    return state().pen.style != PenStyle::Null;
}

std::string SvgCanvas::clipAttribute()
{
    const std::optional<Rect>& clip = state().clip;
    if (!clip)
        return {};
    const auto key = std::make_tuple(clip->left, clip->top, clip->right, clip->bottom);
    // The number is the map's size before the insertion, so the first clip is c0, and an equal
    // rectangle met later reuses its definition.
    auto [at, added] = clips_.try_emplace(key, static_cast<int>(clips_.size()));
    if (added) {
        out_ += "<clipPath id=\"c";
        appendInt(out_, at->second);
        out_ += "\"><rect x=\"";
        appendInt(out_, clip->left);
        out_ += "\" y=\"";
        appendInt(out_, clip->top);
        out_ += "\" width=\"";
        // An inverted clip is written with zero size, since SVG does not allow a negative width or
        // height.
        appendInt(out_, std::max(0, clip->width()));
        out_ += "\" height=\"";
        appendInt(out_, std::max(0, clip->height()));
        out_ += "\"/></clipPath>\n";
    }
    std::string attribute = " clip-path=\"url(#c";
    appendInt(attribute, at->second);
    attribute += ")\"";
    return attribute;
}

std::string SvgCanvas::hatchPattern(const Brush& brush)
{
    const auto hatch = static_cast<std::size_t>(brush.hatch);
    // In opaque mode the background colour lies between the hatch lines.
    std::optional<Colour> background;
    if (state().backgroundMode == BackgroundMode::Opaque)
        background = state().backgroundColour;
    // The background is part of the key, and is empty in transparent mode, so one hatch over two
    // backgrounds makes two patterns.
    const auto key = std::make_tuple(static_cast<int>(hatch), brush.colour, background);
    auto [at, added] = patterns_.try_emplace(key, static_cast<int>(patterns_.size()));
    if (added) {
        out_ += "<pattern id=\"p";
        appendInt(out_, at->second);
        // The tile takes nothing of the group it is written in.
        out_ += "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\" stroke=\"none\">";
        if (background) {
            out_ += "<rect width=\"8\" height=\"8\" fill=\"";
            appendColour(out_, *background);
            out_ += "\"/>";
        }
        out_ += "<path fill=\"";
        appendColour(out_, brush.colour);
        out_ += "\" d=\"";
        const auto& tile = kHatchTiles[hatch];
        // Each set bit becomes a one-pixel square. In row 3 of the falling diagonal, 0x10 equals
        // 0x80 shifted by 3, which writes M3 3h1v1h-1z.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (tile[static_cast<std::size_t>(y)] & (0x80 >> x)) {
                    out_ += 'M';
                    appendInt(out_, x);
                    out_ += ' ';
                    appendInt(out_, y);
                    out_ += "h1v1h-1z";
                }
        out_ += "\"/></pattern>\n";
    }
    std::string reference = "url(#p";
    appendInt(reference, at->second);
    reference += ')';
    return reference;
}

// Besides returning the attributes, this may write pattern and clip definitions to out_, and it
// sets underlayStroke_ for the shape about to be drawn.
std::string SvgCanvas::shapeStyle(bool filled)
{
    const CanvasState& s = state();
    std::string style = "fill=\"";
    if (!filled || s.brush.style == BrushStyle::Hollow)
        style += "none";
    else if (s.brush.style == BrushStyle::Hatched && static_cast<std::size_t>(s.brush.hatch) < kHatchTiles.size())
        style += hatchPattern(s.brush);
    else
        appendColour(style, s.brush.colour);
    style += "\" stroke=\"";
    // Cleared for each shape, so that only a one-pixel dashed pen in opaque mode leaves a colour
    // here.
    underlayStroke_.clear();
    if (!stroked()) {
        style += "none\"";
    } else {
        appendColour(style, s.pen.colour);
        style += '"';
        const int width = devicePenWidth();
        // A width of 1 is SVG's default and is left out. Dashes apply at that width only; a wider
        // styled pen is drawn solid.
        if (width != 1) {
            style += " stroke-width=\"";
            appendInt(style, width);
            style += '"';
        } else if (const char* dashes = dashArray(s.pen.style)) {
            style += " stroke-dasharray=\"";
            style += dashes;
            style += '"';
            // The bitmap paints the gaps of dashes with the background colour in opaque mode.
            if (s.backgroundMode == BackgroundMode::Opaque)
                appendColour(underlayStroke_, s.backgroundColour);
        }
    }
    style += clipAttribute();
    return style;
}

void SvgCanvas::useGroup(const std::string& style, const std::string& underlay)
{
    // With nothing changed, the new path data can join what is already waiting.
    if (groupOpen_ && style == group_ && underlay == pathUnderlay_)
        return;
    // The waiting path was drawn with the old underlay and in the old group, so it must be written
    // before either is replaced.
    flushPath();
    pathUnderlay_ = underlay;
    // Only the underlay differs. It is written on the path, not on the group, so the group can
    // stay open.
    if (groupOpen_ && style == group_)
        return;
    if (groupOpen_)
        out_ += "</g>\n";
    out_ += "<g ";
    out_ += style;
    out_ += ">\n";
    group_ = style;
    groupOpen_ = true;
}

void SvgCanvas::flushPath()
{
    if (path_.empty())
        return;
    // The same path goes out first as a solid line in the background colour, overriding the
    // group's dashes; the dashed line then lies on top and the colour shows in its gaps.
    if (!pathUnderlay_.empty()) {
        out_ += "<path stroke=\"";
        out_ += pathUnderlay_;
        out_ += "\" stroke-dasharray=\"none\" d=\"";
        out_ += path_;
        out_ += "\"/>\n";
    }
    out_ += "<path d=\"";
    out_ += path_;
    out_ += "\"/>\n";
    path_.clear();
}

void SvgCanvas::shape(const std::string& path, bool filled, bool joinable)
{
    // This must come before useGroup, as it sets the underlay passed there and may write
    // definitions that cannot stand inside a tag.
    std::string style = shapeStyle(filled);
    // Joined fills must not cancel where shapes overlap.
    if (joinable && filled && state().brush.style != BrushStyle::Hollow)
        style += " fill-rule=\"nonzero\"";
    useGroup(style, underlayStroke_);
    // A shape that cannot join gets a path element of its own: flushing before parts it from
    // earlier shapes of the same style, flushing after from later ones.
    if (!joinable)
        flushPath();
    path_ += path;
    if (!joinable)
        flushPath();
}

void SvgCanvas::drawPolyline(std::span<const Point> points)
{
    // A lone point has no line to draw, and a null pen leaves nothing visible.
    if (finished_ || points.size() < 2 || !stroked())
        return;
    std::vector<Point> device(points.begin(), points.end());
    for (Point& p : device)
        p = toDevice(p);
    // The half pixel puts the stroke's centre in the middle of the pixel. The points (3,4),
    // (10,4), (10,9) become M3.5 4.5h7v5.
    std::string d = "M";
    appendNumber(d, device[0].x + 0.5);
    d += ' ';
    appendNumber(d, device[0].y + 0.5);
    appendSteps(d, device);
    // Outlines of one colour and width look the same drawn one by one or as one path.
    shape(d, false, true);
}

void SvgCanvas::drawPolygon(std::span<const Point> points)
{
    if (finished_ || points.empty())
        return;
    std::vector<Point> device(points.begin(), points.end());
    for (Point& p : device)
        p = toDevice(p);
    const CanvasState& s = state();
    const bool hollow = s.brush.style == BrushStyle::Hollow;
    // A fill joins others where outline and fill are of one solid colour, or there is no outline.
    const bool sameColours =
        !stroked() || (s.brush.style == BrushStyle::Solid && s.pen.colour == s.brush.colour && !dashArray(s.pen.style));
    // One path paints its whole fill before its whole stroke, so in a joined path a later fill
    // could not cover an earlier outline. That shows only when the two differ in colour. A hollow
    // polygon has no fill and always joins.
    bool joinable = hollow;
    if (!hollow && sameColours)
        if (auto turned = clockwiseConvex(device)) {
            // The check works on a copy, so a polygon it turns down keeps its own points and is
            // written as a separate path.
            device = std::move(*turned);
            joinable = true;
        }
    // Without an outline the fill's edges lie on pixel borders, so nothing is shifted.
    const double offset = stroked() ? 0.5 : 0.0;
    std::string d = "M";
    appendNumber(d, device[0].x + offset);
    d += ' ';
    appendNumber(d, device[0].y + offset);
    appendSteps(d, device);
    d += 'z';
    shape(d, true, joinable);
}

void SvgCanvas::drawShape(ShapeKind kind, const Rect& bounds, Point start, Point end)
{
    if (finished_)
        return;
    const CanvasState& s = state();
    const bool outlined = stroked();
    const double offset = outlined ? 0.5 : 0.0;
    const QRect r = shapeRect(toDevice(bounds), outlined);
    const bool filled = kind != ShapeKind::Arc;
    const bool hollow = !filled || s.brush.style == BrushStyle::Hollow;
    const bool sameColours =
        !outlined || (s.brush.style == BrushStyle::Solid && s.pen.colour == s.brush.colour && !dashArray(s.pen.style));
    std::string d = "M";
    if (kind == ShapeKind::Rectangle) {
        appendNumber(d, r.x() + offset);
        d += ' ';
        appendNumber(d, r.y() + offset);
        // Right, down and back left is clockwise, the direction that joined fills share.
        d += 'h';
        appendInt(d, r.width());
        d += 'v';
        appendInt(d, r.height());
        d += 'h';
        appendInt(d, -r.width());
        d += 'z';
        shape(d, true, hollow || sameColours);
        return;
    }
    if (kind == ShapeKind::Ellipse) {
        // Two half arcs, clockwise like the other joined fills.
        std::string radii;
        appendNumber(radii, r.width() / 2.0);
        radii += ' ';
        appendNumber(radii, r.height() / 2.0);
        // Starts at the middle of the left side and goes over the top and back underneath. An
        // outlined rectangle at 10,20 of size 40 by 30 gives M10.5 35.5a20 15 0 1 1 40 0a20 15 0 1
        // 1 -40 0z.
        appendNumber(d, r.x() + offset);
        d += ' ';
        appendNumber(d, r.y() + r.height() / 2.0 + offset);
        d += 'a' + radii + " 0 1 1 ";
        appendInt(d, r.width());
        d += " 0a" + radii + " 0 1 1 ";
        appendInt(d, -r.width());
        d += " 0z";
        shape(d, true, hollow || sameColours);
        return;
    }
    // Arcs, chords and pies as the painter canvas builds them.
    const QRectF rf(r);
    const qreal from = ellipseAngle(rf, toDevice(start));
    qreal sweep = ellipseAngle(rf, toDevice(end)) - from;
    // The sweep runs counter-clockwise from start to end, so it must be positive: from 170 to -170
    // degrees gives -340, which becomes 20. Equal angles become 360, the full ellipse.
    if (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    // Starting at the centre makes arcTo add the first side of the pie, and closing adds the
    // second. A chord starts on the ellipse, so closing it draws the straight line between its
    // ends.
    if (kind == ShapeKind::Pie)
        path.moveTo(rf.center());
    else
        path.arcMoveTo(rf, from);
    path.arcTo(rf, from, sweep);
    if (kind != ShapeKind::Arc)
        path.closeSubpath();
    // The path's own first element brings the move, so the M set above is dropped.
    d.clear();
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += 'M';
            break;
        case QPainterPath::LineToElement:
            d += 'L';
            break;
        // A curve is one such element and two data elements, so a single C is followed by three
        // points.
        case QPainterPath::CurveToElement:
            d += 'C';
            break;
        case QPainterPath::CurveToDataElement:
            d += ' ';
            break;
        }
        appendNumber(d, e.x + offset);
        d += ' ';
        appendNumber(d, e.y + offset);
    }
    // QPainterPath has no element for closing, so the closing command has to be added here.
    if (kind != ShapeKind::Arc)
        d += 'z';
    // These run counter-clockwise, unlike the joined fills, so they join only when nothing is
    // filled.
    shape(d, filled, hollow);
}

const SvgCanvas::FontInfo& SvgCanvas::fontInfo(const Font& deviceFont) const
{
    // One font is remembered. The returned reference is to that single entry, and a call with
    // another font overwrites what it shows.
    if (cachedFont_ && *cachedFont_ == deviceFont)
        return cachedInfo_;
    FontInfo info;
    info.qfont = qtFontFor(deviceFont, &measuring_);
    const QFontMetrics metrics(info.qfont, &measuring_);
    info.ascent = metrics.ascent();
    info.descent = metrics.descent();
    // The family the bitmap was drawn with, then the kind of face for a viewer without it.
    std::string& a = info.attributes;
    a = "font-family=\"";
    // The family name comes from the system and stands inside a quoted attribute, so it is escaped
    // like text.
    appendEscaped(a, QFontInfo(info.qfont).family().toStdString());
    switch (info.qfont.styleHint()) {
    case QFont::TypeWriter:
        a += ",monospace";
        break;
    case QFont::Serif:
        a += ",serif";
        break;
    case QFont::Cursive:
        a += ",cursive";
        break;
    default:
        a += ",sans-serif";
        break;
    }
    a += "\" font-size=\"";
    appendInt(a, info.qfont.pixelSize());
    a += '"';
    // Normal is the weight SVG assumes, so only others are written.
    if (const int weight = info.qfont.weight(); weight != QFont::Normal) {
        a += " font-weight=\"";
        appendInt(a, weight);
        a += '"';
    }
    if (info.qfont.italic())
        a += " font-style=\"italic\"";
    if (info.qfont.underline() || info.qfont.strikeOut()) {
        a += " text-decoration=\"";
        a +=
            info.qfont.underline() ? (info.qfont.strikeOut() ? "underline line-through" : "underline") : "line-through";
        a += '"';
    }
    cachedInfo_ = std::move(info);
    cachedFont_ = deviceFont;
    return cachedInfo_;
}

void SvgCanvas::drawText(Point p, std::string_view text)
{
    if (finished_)
        return;
    const CanvasState& s = state();
    const Font font = deviceFont();
    const FontInfo& info = fontInfo(font);
    // Measures with the same font, so info above still refers to the right entry.
    const int width = measureText(font, text);
    // The offsets are along and across the line of text. SVG places text by its baseline, so top
    // alignment moves down by the ascent and bottom alignment up by the descent; a width of 80
    // gives -40 centred and -80 at the right.
    int dx = 0;
    if (s.textAlign.horizontal == HAlign::Centre)
        dx = -width / 2;
    else if (s.textAlign.horizontal == HAlign::Right)
        dx = -width;
    int dy = 0;
    if (s.textAlign.vertical == VAlign::Top)
        dy = info.ascent;
    else if (s.textAlign.vertical == VAlign::Bottom)
        dy = -info.descent;
    const Point d = toDevice(p);

    std::string style = "fill=\"";
    appendColour(style, s.textColour);
    style += "\" ";
    style += info.attributes;
    // The clip goes on the group, not on the text element, so the transform of turned text does
    // not turn the clip with it.
    style += clipAttribute();
    useGroup(style, {});

    // Turned text stands on its reference point; the painter turns clockwise for a positive angle.
    std::string placement;
    int x = d.x + dx;
    int y = d.y + dy;
    if (font.escapement != 0) {
        // The escapement is in tenths of a degree, counter-clockwise, while SVG turns clockwise
        // for positive angles, hence the minus. 900 gives matrix(0,-1,1,0,x,y), text running
        // upwards.
        const double radians = -font.escapement / 10.0 * std::numbers::pi / 180;
        const auto part = [](double v) {
            // Rounding to four places removes tiny remainders such as the cosine of a right angle,
            // and the test for zero avoids writing -0. Trailing zeros and a bare point are then
            // cut, so 1.000000 becomes 1.
            const double rounded = std::round(v * 10000) / 10000;
            std::string text = std::to_string(rounded == 0 ? 0.0 : rounded);
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.')
                text.pop_back();
            return text;
        };
        placement = " transform=\"matrix(" + part(std::cos(radians)) + "," + part(std::sin(radians)) + "," +
                    part(-std::sin(radians)) + "," + part(std::cos(radians)) + "," + std::to_string(d.x) + "," +
                    std::to_string(d.y) + ")\"";
        // The matrix already moves the origin to the reference point, so only the alignment
        // offsets remain.
        x = dx;
        y = dy;
    }
    // Opaque mode fills the text's line with the background colour first.
    if (s.backgroundMode == BackgroundMode::Opaque) {
        out_ += "<rect";
        out_ += placement;
        out_ += " fill=\"";
        appendColour(out_, s.backgroundColour);
        out_ += "\" x=\"";
        appendInt(out_, x);
        out_ += "\" y=\"";
        // y is the baseline, so the box starts one ascent above it and reaches one descent below.
        appendInt(out_, y - info.ascent);
        out_ += "\" width=\"";
        appendInt(out_, width);
        out_ += "\" height=\"";
        appendInt(out_, info.ascent + info.descent);
        out_ += "\"/>\n";
    }
    out_ += "<text";
    out_ += placement;
    out_ += " x=\"";
    appendInt(out_, x);
    out_ += "\" y=\"";
    appendInt(out_, y);
    out_ += "\">";
    appendEscaped(out_, cp1252ToUtf8(text));
    out_ += "</text>\n";
}

TextMetrics SvgCanvas::measureFont(const Font& font) const
{
    const FontInfo& info = fontInfo(font);
    const QFontMetrics m(info.qfont, &measuring_);
    TextMetrics t;
    t.ascent = m.ascent();
    t.descent = m.descent();
    t.height = t.ascent + t.descent;
    // The part of the line height beyond the em: ascent 15 and descent 4 with a pixel size of 16
    // leave 3.
    t.internalLeading = std::max(0, t.height - info.qfont.pixelSize());
    // A font may report a negative leading, which counts as none.
    t.externalLeading = std::max(0, m.leading());
    t.averageCharWidth = m.horizontalAdvance(QLatin1Char('x'));
    t.maxCharWidth = m.maxWidth();
    return t;
}

int SvgCanvas::measureText(const Font& font, std::string_view text) const
{
    // Converts the text as drawText does, so the width used for alignment and background is that
    // of the characters written.
    return QFontMetrics(fontInfo(font).qfont, &measuring_)
        .horizontalAdvance(QString::fromStdString(cp1252ToUtf8(text)));
}

} // namespace platform
