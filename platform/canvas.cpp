/*
 * Keeps a drawing state and maps logical coordinates to device ones through a window and a
 * viewport, each with an origin and an extent. Drawing calls are filtered here and handed to
 * drawPolyline, drawPolygon, drawShape and drawText with their coordinates still logical. The
 * clip, by contrast, is kept in device coordinates. Text is measured with the font scaled to the
 * device, and the result is turned back into logical units. save and restore stack the whole
 * state, so mapping, tools, clip and position return together.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// a * b / c rounded half away from zero, kept within int.
int mulDiv(long long a, long long b, long long c)
{
    // A zero divisor gives 0 instead of a division fault, so a resolution of 0 yields a size of 0
    // mm.
    if (c == 0)
        return 0;
    // The product must fit long long. The widest use here, a difference of two ints times an int
    // extent, stays just below 2^63.
    long long product = a * b;
    const bool negative = (product < 0) != (c < 0);
    product = std::llabs(product);
    const long long divisor = std::llabs(c);
    // Adding half the divisor to the magnitude rounds halves up, and the sign is put back
    // afterwards: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4.
    long long quotient = (product + divisor / 2) / divisor;
    if (negative)
        quotient = -quotient;
    return static_cast<int>(std::clamp<long long>(quotient, INT_MIN, INT_MAX));
}

// Zero counts as positive, so multiplying by the result never yields zero.
int signOf(int v) { return v < 0 ? -1 : 1; }

// A scaled coordinate moved by the viewport's origin, held within the device limit.
int deviceOffset(int scaled, int origin)
{
    // Widened before adding, because the scaled value may already lie at the end of the int range.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(scaled) + origin, -kDeviceLimit, kDeviceLimit));
}

// Edges arrive swapped when an extent is negative, as with a y axis that points up.
Rect normalised(Rect r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

}  // namespace

DeviceCaps DeviceCaps::forSize(int width, int height, int dpiX, int dpiY, bool monochrome)
{
    DeviceCaps caps;
    caps.width = width;
    caps.height = height;
    caps.dpiX = dpiX;
    caps.dpiY = dpiY;
    // An inch is 25.4 mm, written as 254 / 10 to stay in integers: 960 pixels at 96 dpi give 960 *
    // 254 / 960 = 254 mm.
    caps.widthMM = mulDiv(width, 254, dpiX * 10LL);
    caps.heightMM = mulDiv(height, 254, dpiY * 10LL);
    caps.monochrome = monochrome;
    return caps;
}

Canvas::Canvas(const DeviceCaps& caps) : caps_(caps) {}
Canvas::~Canvas() = default;

// Each setter returns the value it replaces, so a caller can put it back, as fillRect does.
Pen Canvas::selectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush Canvas::selectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font Canvas::selectFont(const Font& font) { return std::exchange(state_.font, font); }
Colour Canvas::setTextColour(Colour colour) { return std::exchange(state_.textColour, colour); }
Colour Canvas::setBackgroundColour(Colour colour) { return std::exchange(state_.backgroundColour, colour); }
BackgroundMode Canvas::setBackgroundMode(BackgroundMode mode) { return std::exchange(state_.backgroundMode, mode); }
TextAlign Canvas::setTextAlign(TextAlign align) { return std::exchange(state_.textAlign, align); }
RasterOp Canvas::setRasterOp(RasterOp op) { return std::exchange(state_.rasterOp, op); }

MapMode Canvas::setMapMode(MapMode mode)
{
    const MapMode previous = std::exchange(state_.mapMode, mode);
    // Text mode is one to one, so both extents are reset; the origins stay. Other modes start from
    // the extents in force.
    if (mode == MapMode::Text) {
        state_.windowExt = {1, 1};
        state_.viewportExt = {1, 1};
    }
    adjustIsotropic();
    return previous;
}

Point Canvas::setWindowOrg(Point origin) { return std::exchange(state_.windowOrg, origin); }
Point Canvas::setViewportOrg(Point origin) { return std::exchange(state_.viewportOrg, origin); }

Size Canvas::setExtent(Size& target, Size extent)
{
    const Size previous = target;
    // Extents are ignored in Text mode, so the mode has to be set first. A zero extent is refused
    // since it would serve as a divisor; the old extent is returned either way.
    if (state_.mapMode != MapMode::Text && extent.width != 0 && extent.height != 0) {
        target = extent;
        adjustIsotropic();
    }
    return previous;
}

Size Canvas::setWindowExt(Size extent) { return setExtent(state_.windowExt, extent); }
Size Canvas::setViewportExt(Size extent) { return setExtent(state_.viewportExt, extent); }

// Shrinks the viewport on one axis until both scales agree; the window extent is never changed.
// Window 100 x 100 with viewport 200 x 100 compares 20000 with 10000, so the width becomes 100.
// The viewport does not grow back by itself: a window of 200 x 100 set next makes it 100 x 50, so
// set the window extent before the viewport extent.
void Canvas::adjustIsotropic()
{
    if (state_.mapMode != MapMode::Isotropic)
        return;
    Size& v = state_.viewportExt;
    const Size& w = state_.windowExt;
    // Compare |v.x / w.x| with |v.y / w.y| without dividing; the larger scale gives way.
    const long long xScale = std::llabs(static_cast<long long>(v.width) * w.height);
    const long long yScale = std::llabs(static_cast<long long>(v.height) * w.width);
    // The sign is kept so the axis does not flip, and the size stays at least 1 so that toLogical
    // has a divisor.
    if (xScale > yScale)
        v.width = signOf(v.width) * std::max(1, std::abs(mulDiv(w.width, v.height, w.height)));
    else if (yScale > xScale)
        v.height = signOf(v.height) * std::max(1, std::abs(mulDiv(w.height, v.width, w.width)));
}

Point Canvas::scaledToDevice(Point p) const
{
    const CanvasState& s = state_;
    // With window origin 10, extents 100 to 200 and viewport origin 5, x = 60 becomes 50 * 200 /
    // 100 + 5 = 105.
    return {deviceOffset(mulDiv(p.x - static_cast<long long>(s.windowOrg.x), s.viewportExt.width, s.windowExt.width),
                         s.viewportOrg.x),
            deviceOffset(mulDiv(p.y - static_cast<long long>(s.windowOrg.y), s.viewportExt.height, s.windowExt.height),
                         s.viewportOrg.y)};
}

Rect Canvas::toDevice(const Rect& r) const
{
    const Point a = toDevice(Point{r.left, r.top});
    const Point b = toDevice(Point{r.right, r.bottom});
    return normalised({a.x, a.y, b.x, b.y});
}

// Inverse of scaledToDevice up to rounding: at a scale of one half, 3 maps to 2 and comes back as
// 4.
Point Canvas::toLogical(Point p) const
{
    const CanvasState& s = state_;
    return {mulDiv(p.x - static_cast<long long>(s.viewportOrg.x), s.windowExt.width, s.viewportExt.width) + s.windowOrg.x,
            mulDiv(p.y - static_cast<long long>(s.viewportOrg.y), s.windowExt.height, s.viewportExt.height) +
                s.windowOrg.y};
}

int Canvas::logicalWidth(int deviceWidth) const
{
    // A length, not a position: the origins play no part, and a flipped axis still gives a
    // positive result.
    return std::abs(mulDiv(deviceWidth, state_.windowExt.width, state_.viewportExt.width));
}

int Canvas::logicalHeight(int deviceHeight) const
{
    return std::abs(mulDiv(deviceHeight, state_.windowExt.height, state_.viewportExt.height));
}

Font Canvas::deviceFont() const
{
    Font font = state_.font;
    if (font.height != 0) {
        // Absolute extents keep the sign of the font height whichever way the y axis points.
        const int h = mulDiv(font.height, std::abs(state_.viewportExt.height), std::abs(state_.windowExt.height));
        // Zero would select the default height in measureFont, so a height scaled away becomes 1
        // with its sign: -3 at one tenth gives -1.
        font.height = h != 0 ? h : signOf(font.height);
    }
    return font;
}

int Canvas::devicePenWidth() const
{
    if (state_.pen.width <= 0)
        return 1;
    // Equal extents scale a width to itself.
    if (state_.viewportExt.width == state_.windowExt.width && state_.windowExt.width != 0)
        return state_.pen.width;
    // Only the horizontal scale counts, and a thin pen never drops below one device pixel.
    return std::max(1, std::abs(mulDiv(state_.pen.width, state_.viewportExt.width, state_.windowExt.width)));
}

void Canvas::intersectClipRect(const Rect& logical)
{
    Rect r = toDevice(logical);
    if (state_.clip) {
        const Rect& c = *state_.clip;
        r = {std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right),
             std::min(r.bottom, c.bottom)};
        // Rectangles that do not meet leave right below left. Clip 0 to 10 with 20 to 30 gives
        // left 20 and right 10; raising right to 20 makes it empty instead of inverted.
        r.right = std::max(r.right, r.left);
        r.bottom = std::max(r.bottom, r.top);
    }
    // Stored in device units, so a later change of mapping does not move it.
    state_.clip = r;
    clipIntersected(logical);
}

void Canvas::save()
{
    saved_.push_back(state_);
    stateSaved();
}

void Canvas::restore()
{
    // A restore without a matching save does nothing, and stateRestored is not called for it.
    if (saved_.empty())
        return;
    state_ = std::move(saved_.back());
    saved_.pop_back();
    stateRestored();
}

void Canvas::moveTo(Point p) { state_.position = p; }

void Canvas::lineTo(Point p)
{
    const Point line[2] = {state_.position, p};
    drawPolyline(line);
    // The next lineTo continues from here. polyline, by contrast, neither reads nor moves the
    // position.
    state_.position = p;
}

void Canvas::polyline(std::span<const Point> points)
{
    if (points.size() >= 2)
        drawPolyline(points);
}

void Canvas::polygon(std::span<const Point> points)
{
    // Two points are enough here as well; fewer are dropped.
    if (points.size() >= 2)
        drawPolygon(points);
}

// Rectangle and ellipse have no use for the start and end points and pass empty ones.
void Canvas::rectangle(const Rect& r) { drawShape(ShapeKind::Rectangle, r, {}, {}); }
void Canvas::ellipse(const Rect& bounds) { drawShape(ShapeKind::Ellipse, bounds, {}, {}); }
void Canvas::arc(const Rect& bounds, Point start, Point end) { drawShape(ShapeKind::Arc, bounds, start, end); }
void Canvas::chord(const Rect& bounds, Point start, Point end) { drawShape(ShapeKind::Chord, bounds, start, end); }
void Canvas::pie(const Rect& bounds, Point start, Point end) { drawShape(ShapeKind::Pie, bounds, start, end); }

void Canvas::fillRect(const Rect& r, const Brush& brush)
{
    // The null pen suppresses the outline, so only the brush shows; both tools are put back
    // afterwards.
    const Pen pen = selectPen({PenStyle::Null, 0, kBlack});
    const Brush previous = selectBrush(brush);
    rectangle(r);
    selectBrush(previous);
    selectPen(pen);
}

void Canvas::textOut(Point p, std::string_view text)
{
    if (!text.empty())
        drawText(p, text);
}

Size Canvas::textExtent(std::string_view text) const
{
    const Font font = deviceFont();
    // Measured at device size first, so the extent reflects the rounded font height that
    // deviceFont gives.
    return {logicalWidth(measureText(font, text)), logicalHeight(measureFont(font).height)};
}

TextMetrics Canvas::textMetrics() const
{
    const TextMetrics m = measureFont(deviceFont());
    // The values are given by position, so their order must follow TextMetrics; heights use the
    // vertical scale and widths the horizontal one.
    return {logicalHeight(m.height),          logicalHeight(m.ascent),
            logicalHeight(m.descent),         logicalHeight(m.internalLeading),
            logicalHeight(m.externalLeading), logicalWidth(m.averageCharWidth),
            logicalWidth(m.maxCharWidth)};
}

// Estimates metrics from the height alone. Height 16 gives descent 3, ascent 13, average width 8
// and maximum width 16; ascent is the remainder, so the two always add up to the height.
TextMetrics Canvas::measureFont(const Font& font) const
{
    const int h = font.height != 0 ? std::abs(font.height) : 16;
    TextMetrics m;
    m.height = h;
    m.descent = h / 5;
    m.ascent = h - m.descent;
    m.averageCharWidth = (h + 1) / 2;
    m.maxCharWidth = h;
    return m;
}

int Canvas::measureText(const Font& font, std::string_view text) const
{
    // Each byte counts as one average width: 5 bytes at height 16 measure 5 * 8 = 40.
    return static_cast<int>(text.size()) * measureFont(font).averageCharWidth;
}

}  // namespace platform
