#pragma once

// The drawing surface of the program: graphs, print-outs and pictures are drawn through a
// Canvas, whatever they end up on (a window, an image, an SVG or PDF file, a printer page, a
// metafile or, in tests, a list of primitives). It keeps the model of a Windows device context:
// the current pen, brush and font are selected by value, coordinates are integer logical units
// that the mapping (map mode, window and viewport) turns into integer device units, texts are
// Windows-1252 and align on their reference point, and outlines can be drawn by exclusive-or.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace platform {

// A colour as 0x00BBGGRR, the layout stored in settings and files.
using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue)
{
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr Colour kBlack = rgb(0, 0, 0);
inline constexpr Colour kWhite = rgb(255, 255, 255);

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Device coordinates lie within this far of the origin, whatever the logical ones and the
// mapping: far beyond any device, and near enough that a device rectangle's width and height,
// and the pixel past its edge, stay within int.
inline constexpr int kDeviceLimit = 1 << 29;

// Right and bottom lie just outside the rectangle: {0, 0, 10, 10} covers ten by ten units.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The numbers are the familiar pen styles, which graph settings store as style code - 1.
enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;  // logical units; 0 means one device pixel
    Colour colour = kBlack;
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid = 0, Hollow = 1, Hatched = 2 };

// The numbers are the familiar hatch styles, which graph settings store as fill type - 2.
enum class Hatch {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,   // falling from top left to bottom right
    BackwardDiagonal = 3,  // rising from bottom left to top right
    Cross = 4,
    DiagonalCross = 5
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = kWhite;
    Hatch hatch = Hatch::Horizontal;  // for Hatched only
    friend bool operator==(const Brush&, const Brush&) = default;

    static Brush solid(Colour c) { return {BrushStyle::Solid, c, Hatch::Horizontal}; }
    static Brush hollow() { return {BrushStyle::Hollow, kBlack, Hatch::Horizontal}; }
    static Brush hatched(Hatch h, Colour c) { return {BrushStyle::Hatched, c, h}; }
};

inline constexpr int kAnsiCharSet = 0;
inline constexpr int kSymbolCharSet = 2;
inline constexpr int kOemCharSet = 255;

// Pitch in the low two bits, family in the high four, as a logical-font record has them.
inline constexpr int kFixedPitch = 0x01;
inline constexpr int kFamilyRoman = 0x10;
inline constexpr int kFamilySwiss = 0x20;
inline constexpr int kFamilyModern = 0x30;
inline constexpr int kFamilyScript = 0x40;

inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightBold = 700;

struct Font {
    std::string face;         // Windows-1252, at most 31 characters reach a metafile
    int height = 0;           // logical units: above 0 the character cell, below 0 the em; 0 a default
    int escapement = 0;       // tenths of a degree, counterclockwise; the baseline turns with it
    int weight = kWeightNormal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = kAnsiCharSet;
    int pitchAndFamily = 0;
    friend bool operator==(const Font&, const Font&) = default;
};

// Of the selected font, in logical units.
struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// What the device tells about itself, in device units.
struct ORVAN_EXPORT DeviceCaps {
    int width = 0;          // drawable width in device units
    int height = 0;
    int dpiX = 96;          // device units per inch
    int dpiY = 96;
    int widthMM = 0;        // the drawable size in millimetres
    int heightMM = 0;
    bool monochrome = false;  // a two-colour device
    bool landscape = false;   // a printer's page turned to landscape

    static DeviceCaps forSize(int width, int height, int dpiX = 96, int dpiY = 96, bool monochrome = false);
};

enum class BackgroundMode { Transparent = 1, Opaque = 2 };

// The values are those a metafile stores.
enum class RasterOp { Not = 6, Xor = 7, Copy = 13 };

enum class MapMode { Text = 1, Isotropic = 7, Anisotropic = 8 };

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Baseline, Bottom };

struct TextAlign {
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    friend bool operator==(const TextAlign&, const TextAlign&) = default;
};

enum class ShapeKind { Rectangle, Ellipse, Arc, Chord, Pie };

// Everything a canvas draws with. The clip is kept in device units.
struct CanvasState {
    Pen pen;
    Brush brush;
    Font font;
    Colour textColour = kBlack;
    Colour backgroundColour = kWhite;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    TextAlign textAlign;
    RasterOp rasterOp = RasterOp::Copy;
    MapMode mapMode = MapMode::Text;
    Point windowOrg;
    Size windowExt{1, 1};
    Point viewportOrg;
    Size viewportExt{1, 1};
    Point position;  // where lineTo starts
    std::optional<Rect> clip;
};

class ORVAN_EXPORT Canvas {
public:
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Drawing objects and attributes; each setter returns the previous value, so a caller
    // can put it back when done.
    Pen selectPen(const Pen& pen);
    Brush selectBrush(const Brush& brush);
    Font selectFont(const Font& font);
    Colour setTextColour(Colour colour);
    Colour setBackgroundColour(Colour colour);
    BackgroundMode setBackgroundMode(BackgroundMode mode);
    TextAlign setTextAlign(TextAlign align);
    RasterOp setRasterOp(RasterOp op);
    const CanvasState& state() const { return state_; }

    // Mapping from logical to device units. Extents count only in the isotropic and
    // anisotropic modes; in the isotropic mode the viewport shrinks on one axis so that both
    // axes keep the same scale. Setting the text mode resets the extents to 1 by 1.
    MapMode setMapMode(MapMode mode);
    Point setWindowOrg(Point origin);
    Size setWindowExt(Size extent);
    Point setViewportOrg(Point origin);
    Size setViewportExt(Size extent);
    Point toDevice(Point logical) const
    {
        // Most often the window's units are the device's: a point only moves, which is what the
        // scaling gives when the extents are equal, without its divisions.
        const CanvasState& s = state_;
        if (s.windowExt == s.viewportExt && s.windowExt.width != 0 && s.windowExt.height != 0)
            return {moved(logical.x, s.windowOrg.x, s.viewportOrg.x), moved(logical.y, s.windowOrg.y, s.viewportOrg.y)};
        return scaledToDevice(logical);
    }
    Rect toDevice(const Rect& logical) const;
    Point toLogical(Point device) const;

    // Clipping narrows to a rectangle (logical units); save and restore bracket it together
    // with every other attribute, objects included.
    void intersectClipRect(const Rect& logical);
    void save();
    void restore();

    void moveTo(Point p);
    void lineTo(Point p);
    void polyline(std::span<const Point> points);
    void polygon(std::span<const Point> points);  // outlined with the pen, filled with the brush
    void rectangle(const Rect& r);
    void ellipse(const Rect& bounds);
    // Elliptic arcs within the bounds, counterclockwise from the ray through start to the ray
    // through end (both from the centre). A chord closes the arc with a straight line, a pie
    // with two radii.
    void arc(const Rect& bounds, Point start, Point end);
    void chord(const Rect& bounds, Point start, Point end);
    void pie(const Rect& bounds, Point start, Point end);
    // Fills with the given brush, without outline, leaving the selected objects alone.
    void fillRect(const Rect& r, const Brush& brush);
    void textOut(Point p, std::string_view text);

    // In logical units, for the selected font; an extent ignores the escapement.
    Size textExtent(std::string_view text) const;
    TextMetrics textMetrics() const;
    const DeviceCaps& deviceCaps() const { return caps_; }

    // The selected font with its height in device units.
    Font deviceFont() const;
    // A pen width in device pixels (at least 1).
    int devicePenWidth() const;

protected:
    explicit Canvas(const DeviceCaps& caps);

    // The primitives, in logical units; the current state says how to draw them.
    virtual void drawPolyline(std::span<const Point> points) = 0;
    virtual void drawPolygon(std::span<const Point> points) = 0;
    virtual void drawShape(ShapeKind kind, const Rect& bounds, Point start, Point end) = 0;
    virtual void drawText(Point p, std::string_view text) = 0;

    // Told after the fact, for backends that pass attributes on as they change.
    virtual void stateSaved() {}
    virtual void stateRestored() {}
    virtual void clipIntersected(const Rect& /*logical*/) {}

    // Measuring with a font given in device units. The default is a fixed-pitch model that
    // every machine measures alike (for the recording canvas and the metafile writer): the
    // cell height h (|height|, or 16 for 0) holds an ascent of h - h/5 and a descent of h/5,
    // and every character is (h + 1) / 2 wide.
    virtual TextMetrics measureFont(const Font& font) const;
    virtual int measureText(const Font& font, std::string_view text) const;

private:
    static int moved(int v, int from, int to)
    {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) - from + to, -kDeviceLimit, kDeviceLimit));
    }
    Point scaledToDevice(Point logical) const;
    Size setExtent(Size& target, Size extent);
    void adjustIsotropic();
    int logicalWidth(int deviceWidth) const;
    int logicalHeight(int deviceHeight) const;

    DeviceCaps caps_;
    CanvasState state_;
    std::vector<CanvasState> saved_;
};

}  // namespace platform
