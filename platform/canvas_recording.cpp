/*
 * Keeps drawing calls as Primitive records instead of painting them. The draw methods call add,
 * which appends a record with a copy of the canvas state at that moment, then fill in the geometry
 * in device units. Later state changes leave earlier records as they were.
 */
#include "platform/canvas_recording.h"

namespace platform {

RecordingCanvas::RecordingCanvas(const DeviceCaps& caps) : Canvas(caps) {}
RecordingCanvas::~RecordingCanvas() = default;

// The reference points into primitives_, so it holds only until the next add or clear.
Primitive& RecordingCanvas::add(PrimitiveKind kind)
{
    const CanvasState& s = state();
    Primitive& p = primitives_.emplace_back();
    p.kind = kind;
    p.pen = s.pen;
    p.pen.width = devicePenWidth();
    p.brush = s.brush;
    p.font = deviceFont();
    p.textColour = s.textColour;
    p.backgroundColour = s.backgroundColour;
    p.backgroundMode = s.backgroundMode;
    p.textAlign = s.textAlign;
    p.rasterOp = s.rasterOp;
    p.clip = s.clip;
    return p;
}

void RecordingCanvas::drawPolyline(std::span<const Point> points)
{
    Primitive& p = add(PrimitiveKind::Polyline);
    for (const Point& point : points)
        p.points.push_back(toDevice(point));
}

void RecordingCanvas::drawPolygon(std::span<const Point> points)
{
    Primitive& p = add(PrimitiveKind::Polygon);
    for (const Point& point : points)
        p.points.push_back(toDevice(point));
}

void RecordingCanvas::drawShape(ShapeKind kind, const Rect& bounds, Point start, Point end)
{
    // Indexed by the value of kind, so the entries must follow the order of the ShapeKind
    // enumerators.
    static constexpr PrimitiveKind kKinds[] = {PrimitiveKind::Rectangle, PrimitiveKind::Ellipse, PrimitiveKind::Arc,
                                               PrimitiveKind::Chord, PrimitiveKind::Pie};
    Primitive& p = add(kKinds[static_cast<int>(kind)]);
    p.bounds = toDevice(bounds);
    if (kind != ShapeKind::Rectangle && kind != ShapeKind::Ellipse) {
        p.start = toDevice(start);
        p.end = toDevice(end);
    }
}

void RecordingCanvas::drawText(Point point, std::string_view text)
{
    Primitive& p = add(PrimitiveKind::Text);
    p.points.push_back(toDevice(point));
    p.text = text;
}

}  // namespace platform
