#include "platform/canvas_painter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygon>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <numbers>
#include <strings.h>

#include "platform/opentype_layout.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

QColor qtColour(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
// The 32-bit pixel of an opaque colour, as qtColour(c).rgba() gives it.
QRgb qtPixel(Colour c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }
QRect qtRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// The faces the program asks for by name that this system has under other names.
struct FaceHint {
    const char* face;
    QFont::StyleHint hint;
};
constexpr FaceHint kFaceHints[] = {
    {"Courier New", QFont::TypeWriter}, {"Courier", QFont::TypeWriter}, {"Terminal", QFont::TypeWriter},
    {"Fixedsys", QFont::TypeWriter},    {"Modern", QFont::TypeWriter},  {"Lucida Console", QFont::TypeWriter},
    {"Times New Roman", QFont::Serif},  {"Times", QFont::Serif},        {"Roman", QFont::Serif},
    {"Script", QFont::Cursive},
};

QFont::StyleHint styleHintFor(const std::string& face, int pitchAndFamily)
{
    if ((pitchAndFamily & 0x03) == kFixedPitch)
        return QFont::TypeWriter;
    for (const FaceHint& f : kFaceHints)
        if (strcasecmp(f.face, face.c_str()) == 0)
            return f.hint;
    switch (pitchAndFamily & 0xF0) {
    case kFamilyRoman: return QFont::Serif;
    case kFamilyModern: return QFont::TypeWriter;
    case kFamilyScript: return QFont::Cursive;
    default: return QFont::SansSerif;
    }
}

const char* genericFamily(QFont::StyleHint hint)
{
    switch (hint) {
    case QFont::TypeWriter: return "monospace";
    case QFont::Serif: return "serif";
    case QFont::Cursive: return "cursive";
    default: return "sans-serif";
    }
}

// The dash lengths of the familiar one-pixel styled pens.
QList<qreal> dashPattern(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

constexpr Qt::BrushStyle kHatchPatterns[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

// With a pen, the outline runs on the inner edge of right and bottom, as on the familiar
// devices; without one, the fill covers the whole rectangle.
QRect shapeRect(const Rect& d, bool outlined)
{
    if (!outlined)
        return QRect(d.left, d.top, d.width(), d.height());
    return QRect(d.left, d.top, std::max(0, d.width() - 1), std::max(0, d.height() - 1));
}

// The angle (degrees, counterclockwise from three o'clock) at which the ellipse in r meets
// the ray from its centre through p, as the parameter of the ellipse that QPainterPath takes.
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

// The text as the toolkit takes it. Windows-1252 is Latin-1 but for the bytes 0x80 to 0x9F:
// a text without them is taken as it stands (the names and numbers of a graph's thousands of
// labels), the others through UTF-8.
QString qtString(std::string_view text)
{
    const bool latin1 = std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 && byte <= 0x9F;
    });
    if (latin1)
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromStdString(cp1252ToUtf8(text));
}

constexpr char32_t kFirstPrintable = 0x20; // the space
constexpr std::size_t kPrintables = 95;     // to the tilde

// The advances of the printable ASCII characters that add up to the width of any text of them:
// the character has a glyph of the font's own, which no substitution or positioning of the
// font's layout tables may act on (with kerning off, as qtFontFor sets it), and a whole-pixel
// advance. -1 for the others; all -1 where the font has layout tables of another kind.
std::array<std::int16_t, kPrintables> summableAdvances(const QFont& font, const QFontMetrics& metrics,
                                                       const QPaintDevice& device)
{
    std::array<std::int16_t, kPrintables> advances;
    advances.fill(-1);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return advances;
    for (const char* tag : {"morx", "mort", "kerx", "trak"})
        if (!raw.fontTable(tag).isEmpty())
            return advances;
    QString printable;
    for (std::size_t i = 0; i < kPrintables; ++i)
        printable += QChar(static_cast<char16_t>(kFirstPrintable + i));
    const QList<quint32> glyphs = raw.glyphIndexesForString(printable);
    if (static_cast<std::size_t>(glyphs.size()) != kPrintables)
        return advances;
    const std::vector<std::uint32_t> ids(glyphs.begin(), glyphs.end());
    const QByteArray gsub = raw.fontTable("GSUB");
    const QByteArray gpos = raw.fontTable("GPOS");
    const std::vector<bool> substituted =
        layoutMayActOn(std::string_view(gsub.constData(), static_cast<std::size_t>(gsub.size())), false, ids);
    const std::vector<bool> moved =
        layoutMayActOn(std::string_view(gpos.constData(), static_cast<std::size_t>(gpos.size())), true, ids);
    const QFontMetricsF exact(font, &device);
    QString all;
    int sum = 0;
    for (std::size_t i = 0; i < kPrintables; ++i) {
        if (ids[i] == 0 || substituted[i] || moved[i])
            continue;
        const QChar c(static_cast<char16_t>(kFirstPrintable + i));
        const int whole = metrics.horizontalAdvance(c);
        if (exact.horizontalAdvance(c) != whole || whole < 0 || whole > 4096)
            continue;
        advances[i] = static_cast<std::int16_t>(whole);
        all += c;
        sum += whole;
    }
    // The characters found, in one text, measure as their sum, or none is used.
    if (!all.isEmpty() && metrics.horizontalAdvance(all) != sum)
        advances.fill(-1);
    return advances;
}

// The advances found once in the program for each font at each resolution: finding them costs
// about as much as shaping a hundred texts, and a graph's fonts are the same at every drawing.
std::array<std::int16_t, kPrintables> keptAdvances(const Font& logical, const QFont& font, const QFontMetrics& metrics,
                                                   const QPaintDevice& device)
{
    struct Kept {
        Font font;
        int dpiX = 0;
        int dpiY = 0;
        std::array<std::int16_t, kPrintables> advances{};
    };
    constexpr std::size_t kKept = 64;
    static std::mutex lock;
    static std::deque<Kept> kept;
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    {
        const std::lock_guard guard(lock);
        for (const Kept& k : kept)
            if (k.font == logical && k.dpiX == dpiX && k.dpiY == dpiY)
                return k.advances;
    }
    const auto advances = summableAdvances(font, metrics, device);
    const std::lock_guard guard(lock);
    if (kept.size() >= kKept)
        kept.pop_front();
    kept.push_back({logical, dpiX, dpiY, advances});
    return advances;
}

}  // namespace

QFont qtFontFor(const Font& deviceFont, const QPaintDevice* device)
{
    std::string face = deviceFont.face;
    while (!face.empty() && face.back() == ' ')
        face.pop_back();
    const QFont::StyleHint hint = styleHintFor(face, deviceFont.pitchAndFamily);
    QStringList families;
    if (!face.empty())
        families << QString::fromStdString(cp1252ToUtf8(face));
    families << QString::fromLatin1(genericFamily(hint));

    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setFixedPitch(hint == QFont::TypeWriter);
    const int weight = deviceFont.weight > 0 ? deviceFont.weight : kWeightNormal;
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setItalic(deviceFont.italic);
    font.setUnderline(deviceFont.underline);
    font.setStrikeOut(deviceFont.strikeOut);
    // Whole-pixel advances without kerning: widths add up character by character, as the
    // layouts of fixed-width panes expect.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);

    int em = -deviceFont.height;
    if (deviceFont.height >= 0) {
        // A positive height is the character cell; find the em that gives that cell.
        const int cell = deviceFont.height > 0 ? deviceFont.height : 16;
        font.setPixelSize(100);
        const QFontMetricsF reference(font, device);
        const qreal referenceCell = reference.ascent() + reference.descent();
        em = referenceCell > 0 ? static_cast<int>(std::lround(cell * 100 / referenceCell)) : cell;
    }
    font.setPixelSize(std::max(1, em));
    return font;
}

std::string summedCharacters(const Font& font, const QPaintDevice& device)
{
    const QFont qfont = qtFontFor(font, &device);
    const auto advances = keptAdvances(font, qfont, QFontMetrics(qfont, &device), device);
    std::string summed;
    for (std::size_t i = 0; i < kPrintables; ++i)
        if (advances[i] >= 0)
            summed += static_cast<char>(kFirstPrintable + i);
    return summed;
}

PainterCanvas::PainterCanvas(QPaintDevice& device, const DeviceCaps& caps, bool rasterOps)
    : Canvas(caps), device_(device), rasterOps_(rasterOps)
{
    painter_.begin(&device);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // One device pixel to a unit: on a screen that scales, the engine widens the pen as well.
    raster_ = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster &&
              device.devicePixelRatioF() == 1.0;
    if (raster_) {
        deviceWidth_ = device.width();
        deviceHeight_ = device.height();
    }
    // The pixels the raster engine draws into, where a solid run can be written straight: the
    // engine took the image's own buffer when the painter began (constBits gives that buffer,
    // where bits would copy an image shared since).
    if (raster_ && device.devType() == QInternal::Image) {
        const auto& image = static_cast<const QImage&>(device);
        if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
            image.format() == QImage::Format_ARGB32_Premultiplied) {
            pixels_ = const_cast<uchar*>(image.constBits());
            bytesPerLine_ = image.bytesPerLine();
        }
    }
}

PainterCanvas::~PainterCanvas() { end(); }

bool PainterCanvas::end()
{
    if (!painter_.isActive())
        return ended_;
    ended_ = painter_.end();
    return ended_;
}

PainterCanvas::FontEntry::FontEntry(const Font& logical, const QPaintDevice& device)
    : font(logical), qfont(qtFontFor(logical, &device)), metrics(qfont, &device), device(&device)
{
}

std::optional<int> PainterCanvas::FontEntry::summedWidth(std::string_view text)
{
    // A font that measures a text or two (a title) measures them whole.
    constexpr int kMeasuredFirst = 16;
    if (!advances) {
        if (++measured < kMeasuredFirst)
            return std::nullopt;
        advances = keptAdvances(font, qfont, metrics, *device);
    }
    int width = 0;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < kFirstPrintable || code >= kFirstPrintable + kPrintables)
            return std::nullopt;
        const int advance = (*advances)[code - kFirstPrintable];
        if (advance < 0)
            return std::nullopt;
        width += advance;
    }
    return width;
}

PainterCanvas::FontEntry& PainterCanvas::fontEntry(const Font& deviceFont) const
{
    // Few enough that a search costs nothing beside a text's measuring.
    constexpr std::size_t kKeptFonts = 16;
    if (!fonts_.empty() && fonts_.back()->font == deviceFont)
        return *fonts_.back();
    auto found = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& e) { return e->font == deviceFont; });
    std::unique_ptr<FontEntry> entry;
    if (found != fonts_.end()) {
        entry = std::move(*found);
        fonts_.erase(found);
    } else {
        entry = std::make_unique<FontEntry>(deviceFont, device_);
        if (fonts_.size() >= kKeptFonts)
            fonts_.erase(fonts_.begin());
    }
    fonts_.push_back(std::move(entry));
    return *fonts_.back();
}

void PainterCanvas::prepare(bool withBrush)
{
    const CanvasState& s = state();
    // Thousands of primitives in a row are drawn with the same objects (the points and boxes of
    // a large graph): the painter keeps them.
    Applied now{s.pen, s.pen.style == PenStyle::Null ? 0 : devicePenWidth(), withBrush, s.brush, s.backgroundMode,
                s.backgroundColour, s.rasterOp, s.clip};
    if (applied_ == now)
        return;
    applied_ = now;
    if (s.pen.style == PenStyle::Null) {
        painter_.setPen(Qt::NoPen);
    } else {
        const int width = now.penWidth;
        QPen pen(qtColour(s.pen.colour));
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        // Styled pens wider than one pixel draw solid, as on the familiar devices; so do
        // styles this system does not know.
        if (const QList<qreal> dashes = dashPattern(s.pen.style); width == 1 && !dashes.isEmpty())
            pen.setDashPattern(dashes);
        painter_.setPen(pen);
    }
    if (!withBrush || s.brush.style == BrushStyle::Hollow)
        painter_.setBrush(Qt::NoBrush);
    else if (const auto hatch = static_cast<std::size_t>(s.brush.hatch);
             s.brush.style == BrushStyle::Hatched && hatch < std::size(kHatchPatterns))
        painter_.setBrush(QBrush(qtColour(s.brush.colour), kHatchPatterns[hatch]));
    else
        painter_.setBrush(QBrush(qtColour(s.brush.colour)));

    painter_.setBackgroundMode(s.backgroundMode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(QBrush(qtColour(s.backgroundColour)));

    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (rasterOps_ && s.rasterOp == RasterOp::Xor)
        mode = QPainter::RasterOp_SourceXorDestination;
    else if (rasterOps_ && s.rasterOp == RasterOp::Not)
        mode = QPainter::RasterOp_NotDestination;
    painter_.setCompositionMode(mode);

    if (s.clip)
        painter_.setClipRect(qtRect(*s.clip));
    else
        painter_.setClipping(false);
}

QPolygon PainterCanvas::devicePolygon(std::span<const Point> points) const
{
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points) {
        const Point d = toDevice(p);
        polygon << QPoint(d.x, d.y);
    }
    return polygon;
}

// A large graph draws thousands of parts narrower than a pixel (a box for each of thousands of
// rows): on the device their points stand in one column or one row, or all on one pixel. With a
// solid pen one pixel wide the toolkit's raster engine draws nothing for a line or an outline
// that stays on one point, and fills nothing inside an outline that encloses nothing. It draws
// the pixels from the lowest point to the highest
//  - for a closed outline, unless it ends with two more steps back onto its first point, its
//    highest;
//  - for an open line whose last step climbs to its highest point, or whose last point lies
//    strictly between its lowest and highest and whose first point is not its highest.
// Other lines may leave out the pixel of their first or last point. Those pixels filled as a
// rectangle are the same at a fraction of the cost. Anything else, or a device that records
// what is drawn (a picture file, a printer), is drawn as it stands.
bool PainterCanvas::drawnAsRun(std::span<const Point> points, bool closed)
{
    const CanvasState& s = state();
    if (!raster_ || s.pen.style != PenStyle::Solid || (rasterOps_ && s.rasterOp != RasterOp::Copy) ||
        painter_.testRenderHint(QPainter::Antialiasing) || painter_.transform().type() != QTransform::TxNone ||
        devicePenWidth() != 1)
        return false;
    const Point first = toDevice(points.front());
    Point last = first, beforeLast = first;
    int left = first.x, right = first.x, top = first.y, bottom = first.y;
    for (const Point& p : points.subspan(1)) {
        beforeLast = last;
        last = toDevice(p);
        left = std::min(left, last.x);
        right = std::max(right, last.x);
        top = std::min(top, last.y);
        bottom = std::max(bottom, last.y);
        if (left != right && top != bottom)
            return false;
    }
    // Within the device: the engine clips lines that leave it in its own way.
    if (left < 0 || top < 0 || right >= deviceWidth_ || bottom >= deviceHeight_)
        return false;
    if (left == right && top == bottom)
        return true;
    const auto along = [column = left == right](Point p) { return column ? p.y : p.x; };
    const int lowest = left == right ? top : left;
    const int highest = left == right ? bottom : right;
    const bool sameRun = closed ? !(last == first && beforeLast == first && along(first) == highest)
                                : (along(last) == highest && along(beforeLast) != highest) ||
                                      (along(last) > lowest && along(last) < highest && along(first) != highest);
    if (!sameRun)
        return false;
    const QRect run(left, top, right - left + 1, bottom - top + 1);
    // An opaque colour copied over whole pixels is the colour itself: written straight into an
    // image of 32-bit pixels, unless the clip cuts the run (the painter's own clip then).
    if (pixels_ && painter_.opacity() == 1.0 &&
        (!s.clip || qtRect(*s.clip).contains(run))) {
        const QRgb pixel = qtPixel(s.pen.colour);
        for (int y = top; y <= bottom; ++y) {
            QRgb* line = pixelLine(y);
            std::fill(line + left, line + right + 1, pixel);
        }
        return true;
    }
    prepare(closed);
    // The same brush object each time: the raster engine sets up its filling again only for a
    // brush it has not just filled with.
    if (!runBrush_ || runBrush_->first != s.pen.colour)
        runBrush_.emplace(s.pen.colour, QBrush(qtColour(s.pen.colour)));
    painter_.fillRect(run, runBrush_->second);
    return true;
}

void PainterCanvas::drawPolyline(std::span<const Point> points)
{
    if (drawnAsRun(points, false))
        return;
    prepare(false);
    painter_.drawPolyline(devicePolygon(points));
}

void PainterCanvas::drawPolygon(std::span<const Point> points)
{
    if (drawnAsRun(points, true))
        return;
    prepare(true);
    painter_.drawPolygon(devicePolygon(points), Qt::OddEvenFill);
}

// A large graph draws thousands of small rectangles (its markers). With a solid pen one pixel
// wide the toolkit's raster engine draws the outline of QRect r on the pixels from its left to
// left + width and from its top to top + height (its edges one pixel further right and down than
// the rectangle's own), and fills the pixels inside it with a solid brush; a rectangle of no
// width and no height it leaves alone. A rectangle wholly inside an image of 32-bit pixels (and
// its clip) is written straight into it, the same pixels at a fraction of the cost.
bool PainterCanvas::rectangleWritten(const QRect& r)
{
    const CanvasState& s = state();
    if (!pixels_ || s.pen.style != PenStyle::Solid || (rasterOps_ && s.rasterOp != RasterOp::Copy) ||
        (s.brush.style != BrushStyle::Hollow && s.brush.style != BrushStyle::Solid) ||
        (r.width() == 0 && r.height() == 0) || painter_.testRenderHint(QPainter::Antialiasing) ||
        painter_.transform().type() != QTransform::TxNone || painter_.opacity() != 1.0 || devicePenWidth() != 1)
        return false;
    const QRect covered(r.left(), r.top(), r.width() + 1, r.height() + 1);
    if (covered.left() < 0 || covered.top() < 0 || covered.right() >= deviceWidth_ ||
        covered.bottom() >= deviceHeight_ ||
        (s.clip && !qtRect(*s.clip).contains(covered)))
        return false;
    const QRgb edge = qtPixel(s.pen.colour);
    const bool filled = s.brush.style == BrushStyle::Solid;
    const QRgb inside = qtPixel(s.brush.colour);
    const int left = covered.left(), right = covered.right();
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        QRgb* line = pixelLine(y);
        if (y == covered.top() || y == covered.bottom()) {
            std::fill(line + left, line + right + 1, edge);
            continue;
        }
        line[left] = edge;
        line[right] = edge;
        if (filled && right - left > 1)
            std::fill(line + left + 1, line + right, inside);
    }
    return true;
}

void PainterCanvas::drawShape(ShapeKind kind, const Rect& bounds, Point start, Point end)
{
    const QRect r = shapeRect(toDevice(bounds), state().pen.style != PenStyle::Null);
    if (kind == ShapeKind::Rectangle && rectangleWritten(r))
        return;
    prepare(kind != ShapeKind::Arc);
    if (kind == ShapeKind::Rectangle) {
        painter_.drawRect(r);
        return;
    }
    if (kind == ShapeKind::Ellipse) {
        painter_.drawEllipse(r);
        return;
    }
    const QRectF rf(r);
    const qreal from = ellipseAngle(rf, toDevice(start));
    qreal sweep = ellipseAngle(rf, toDevice(end)) - from;
    if (sweep <= 0)
        sweep += 360;  // counterclockwise; equal rays give the whole ellipse
    QPainterPath path;
    if (kind == ShapeKind::Pie)
        path.moveTo(rf.center());
    else
        path.arcMoveTo(rf, from);
    path.arcTo(rf, from, sweep);
    if (kind == ShapeKind::Arc) {
        painter_.strokePath(path, painter_.pen());
        return;
    }
    path.closeSubpath();
    painter_.drawPath(path);
}

void PainterCanvas::drawText(Point p, std::string_view text)
{
    prepare(false);
    const CanvasState& s = state();
    const Font font = deviceFont();
    const FontEntry& entry = fontEntry(font);
    const QFont& qfont = entry.qfont;
    const QFontMetrics& metrics = entry.metrics;
    const QString string = qtString(text);

    // Offsets from the reference point to the start of the baseline, in the text's own frame.
    // The width counts only for a text not set from its left end.
    const int width = s.textAlign.horizontal == HAlign::Left ? 0 : metrics.horizontalAdvance(string);
    int dx = 0;
    if (s.textAlign.horizontal == HAlign::Centre)
        dx = -width / 2;
    else if (s.textAlign.horizontal == HAlign::Right)
        dx = -width;
    int dy = 0;
    if (s.textAlign.vertical == VAlign::Top)
        dy = metrics.ascent();
    else if (s.textAlign.vertical == VAlign::Bottom)
        dy = -metrics.descent();

    const Point d = toDevice(p);
    painter_.save();
    painter_.setFont(qfont);
    painter_.setPen(qtColour(s.textColour));
    painter_.translate(d.x, d.y);
    if (font.escapement != 0)
        painter_.rotate(-font.escapement / 10.0);
    painter_.drawText(QPoint(dx, dy), string);
    painter_.restore();
}

TextMetrics PainterCanvas::measureFont(const Font& font) const
{
    // Asked for with every text measured (its line height).
    FontEntry& entry = fontEntry(font);
    if (entry.textMetrics)
        return *entry.textMetrics;
    const QFont& qfont = entry.qfont;
    const QFontMetrics& m = entry.metrics;
    TextMetrics t;
    t.ascent = m.ascent();
    t.descent = m.descent();
    t.height = t.ascent + t.descent;
    t.internalLeading = std::max(0, t.height - qfont.pixelSize());
    t.externalLeading = std::max(0, m.leading());
    t.averageCharWidth = m.horizontalAdvance(QLatin1Char('x'));  // the customary definition
    t.maxCharWidth = m.maxWidth();
    entry.textMetrics = t;
    return t;
}

int PainterCanvas::measureText(const Font& font, std::string_view text) const
{
    FontEntry& entry = fontEntry(font);
    if (const std::optional<int> summed = entry.summedWidth(text))
        return *summed;
    return entry.metrics.horizontalAdvance(qtString(text));
}

}  // namespace platform
