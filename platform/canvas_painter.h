#pragma once

// The canvas over a QPainter that the window, image, SVG, PDF and printer outputs share. Used
// only inside the platform library.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

#include <optional>

#include "platform/canvas.h"

namespace platform {

class PainterCanvas : public Canvas {
public:
    // rasterOps: the device can combine pixels (exclusive-or); elsewhere outlines are drawn
    // plainly. The painter must be active on device.
    PainterCanvas(QPaintDevice& device, const DeviceCaps& caps, bool rasterOps);
    ~PainterCanvas() override;

    QPainter& painter() { return painter_; }
    void end();

protected:
    void drawPolyline(std::span<const Point> points) override;
    void drawPolygon(std::span<const Point> points) override;
    void drawShape(ShapeKind kind, const Rect& bounds, Point start, Point end) override;
    void drawText(Point p, std::string_view text) override;
    TextMetrics measureFont(const Font& font) const override;
    int measureText(const Font& font, std::string_view text) const override;

private:
    void prepare(bool withBrush);
    QPolygon devicePolygon(std::span<const Point> points) const;
    const QFont& qtFont(const Font& deviceFont) const;

    QPaintDevice& device_;
    QPainter painter_;
    bool rasterOps_;
    mutable std::optional<Font> cachedFont_;
    mutable QFont cachedQtFont_;
};

// The font that stands for a logical font on this system; its pixel size is the em height.
QFont qtFontFor(const Font& deviceFont, const QPaintDevice* device);

}  // namespace platform
