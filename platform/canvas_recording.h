#pragma once

// A canvas that keeps what is drawn on it, in device units, for tests of everything that draws:
// each primitive with the pen, brush, font and text attributes it was drawn with. Text is
// measured with the fixed-pitch model of Canvas, so positions are the same on every machine.

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

enum class PrimitiveKind { Polyline, Polygon, Rectangle, Ellipse, Arc, Chord, Pie, Text };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Polyline;
    std::vector<Point> points;  // the vertices; for a text its reference point
    Rect bounds;                // shapes: the bounding rectangle, normalised
    Point start;                // arcs, chords and pies: the points on the two rays
    Point end;
    Pen pen;                    // width in device pixels
    Brush brush;
    Font font;                  // height in device units
    std::string text;
    Colour textColour = kBlack;
    Colour backgroundColour = kWhite;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    TextAlign textAlign;
    RasterOp rasterOp = RasterOp::Copy;
    std::optional<Rect> clip;
};

class ORVAN_EXPORT RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(const DeviceCaps& caps = DeviceCaps::forSize(640, 480));
    ~RecordingCanvas() override;

    const std::vector<Primitive>& primitives() const { return primitives_; }
    void clear() { primitives_.clear(); }

protected:
    void drawPolyline(std::span<const Point> points) override;
    void drawPolygon(std::span<const Point> points) override;
    void drawShape(ShapeKind kind, const Rect& bounds, Point start, Point end) override;
    void drawText(Point p, std::string_view text) override;

private:
    Primitive& add(PrimitiveKind kind);

    std::vector<Primitive> primitives_;
};

}  // namespace platform
