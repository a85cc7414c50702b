#pragma once

// The canvas over a QPainter that the window, image, SVG, PDF and printer outputs share. Used
// only inside the platform library.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class PainterCanvas : public Canvas {
public:
    // rasterOps: the device can combine pixels (exclusive-or); elsewhere outlines are drawn
    // plainly. The painter must be active on device.
    PainterCanvas(QPaintDevice& device, const DeviceCaps& caps, bool rasterOps);
    ~PainterCanvas() override;

    // Whoever draws on the painter directly may change its pen and brush: the next primitive
    // sets them again.
    QPainter& painter()
    {
        applied_.reset();
        return painter_;
    }
    // Ends the painting: false when the painter never began or its device could not finish.
    bool end();

protected:
    void drawPolyline(std::span<const Point> points) override;
    void drawPolygon(std::span<const Point> points) override;
    void drawShape(ShapeKind kind, const Rect& bounds, Point start, Point end) override;
    void drawText(Point p, std::string_view text) override;
    TextMetrics measureFont(const Font& font) const override;
    int measureText(const Font& font, std::string_view text) const override;

private:
    // What prepare last gave the painter, from the canvas state.
    struct Applied {
        Pen pen;
        int penWidth = 0;
        bool withBrush = false;
        Brush brush;
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        Colour backgroundColour = kWhite;
        RasterOp rasterOp = RasterOp::Copy;
        std::optional<Rect> clip;
        friend bool operator==(const Applied&, const Applied&) = default;
    };

    // A font as this system has it for the device, with its metrics: a graph draws and
    // measures thousands of texts in a few fonts, often by turns.
    struct FontEntry {
        FontEntry(const Font& logical, const QPaintDevice& device);
        // A text of printable ASCII characters whose advances add up to its width, as their sum.
        std::optional<int> summedWidth(std::string_view text);

        Font font;
        QFont qfont;
        QFontMetrics metrics;
        std::optional<TextMetrics> textMetrics;
        const QPaintDevice* device;
        // Texts measured so far; the advances of the characters from the space to the tilde,
        // -1 where a text holding the character is measured whole, taken once the font has
        // measured a few texts.
        int measured = 0;
        std::optional<std::array<std::int16_t, 95>> advances;
    };

    void prepare(bool withBrush);
    QPolygon devicePolygon(std::span<const Point> points) const;
    bool drawnAsRun(std::span<const Point> points, bool closed);
    bool rectangleWritten(const QRect& r);
    QRgb* pixelLine(int y) const
    {
        return reinterpret_cast<QRgb*>(pixels_ + static_cast<std::ptrdiff_t>(y) * bytesPerLine_);
    }
    FontEntry& fontEntry(const Font& deviceFont) const;

    QPaintDevice& device_;
    QPainter painter_;
    bool ended_ = false;
    bool rasterOps_;
    // Pixels drawn by the toolkit's raster engine (an image, a window): see drawnAsRun.
    bool raster_ = false;
    int deviceWidth_ = 0;
    int deviceHeight_ = 0;
    // An image of 32-bit pixels: its buffer and line length, for drawnAsRun.
    uchar* pixels_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    // The fonts last used, the latest last.
    mutable std::vector<std::unique_ptr<FontEntry>> fonts_;
    std::optional<Applied> applied_;
    // The brush drawnAsRun fills with, and the pen colour it is of.
    std::optional<std::pair<Colour, QBrush>> runBrush_;
};

// The font that stands for a logical font on this system; its pixel size is the em height.
ORVAN_EXPORT QFont qtFontFor(const Font& deviceFont, const QPaintDevice* device);

// The printable ASCII characters whose advances the canvas adds up to measure a text of them.
ORVAN_EXPORT std::string summedCharacters(const Font& font, const QPaintDevice& device);

}  // namespace platform
