#pragma once

// The canvas that writes SVG text itself. It draws what the painter canvas draws into a bitmap
// (canvas_painter.h), in a compact form: the style of a run of shapes is written once for the
// run, runs of outlines (and of filled shapes that cannot differ when joined) become one path,
// and coordinates are whole device units, with a half unit added to outlines so that they lie
// on the pixels the bitmap lights. Used only inside the platform library.

#include <QFont>
#include <QImage>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/canvas.h"

namespace platform {

class SvgCanvas : public Canvas {
public:
    SvgCanvas(Size size, int dpi);
    ~SvgCanvas() override;

    // The whole document; the canvas draws nothing after it.
    const std::string& finish();

protected:
    void drawPolyline(std::span<const Point> points) override;
    void drawPolygon(std::span<const Point> points) override;
    void drawShape(ShapeKind kind, const Rect& bounds, Point start, Point end) override;
    void drawText(Point p, std::string_view text) override;
    TextMetrics measureFont(const Font& font) const override;
    int measureText(const Font& font, std::string_view text) const override;

private:
    struct FontInfo {
        QFont qfont;
        std::string attributes; // family, size, weight, style, decoration
        int ascent = 0;
        int descent = 0;
    };

    // A shape's path in device units, and whether it may share one path element with the
    // shapes of the same style around it.
    void shape(const std::string& path, bool filled, bool joinable);
    std::string shapeStyle(bool filled);
    std::string clipAttribute();
    std::string hatchPattern(const Brush& brush);
    void useGroup(const std::string& style, const std::string& underlay);
    void flushPath();
    const FontInfo& fontInfo(const Font& deviceFont) const;
    bool stroked() const;

    QImage measuring_; // fonts are measured for a device of the picture's resolution
    std::string out_;
    std::string group_; // the style of the open group
    bool groupOpen_ = false;
    std::string path_; // the joined path not yet written
    // Dashes on an opaque background: their gaps take the background colour, painted first.
    std::string underlayStroke_; // of the shape being drawn
    std::string pathUnderlay_;   // of the joined path
    bool finished_ = false;
    std::map<std::tuple<int, int, int, int>, int> clips_;
    std::map<std::tuple<int, Colour, std::optional<Colour>>, int> patterns_;
    mutable std::optional<Font> cachedFont_;
    mutable FontInfo cachedInfo_;
};

} // namespace platform
