/*
 * Gives the default printer a measuring-only canvas and turns font descriptions into screen fonts.
 * defaultPrinterInformation asks Qt for the default printer, reads its page and resolution into
 * device capabilities, and hands both to a canvas whose drawing methods do nothing. That canvas
 * owns the printer and measures fonts and texts against it, so the results are in the printer's
 * dots; screenFont uses the same font conversion with no device.
 */
#include "platform/printer_information.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "platform/canvas_painter.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

class PrinterInformation : public Canvas {
public:
    PrinterInformation(std::unique_ptr<QPrinter> printer, const DeviceCaps& caps)
        : Canvas(caps), printer_(std::move(printer))
    {
    }

protected:
    void drawPolyline(std::span<const Point>) override {}
    void drawPolygon(std::span<const Point>) override {}
    void drawShape(ShapeKind, const Rect&, Point, Point) override {}
    void drawText(Point, std::string_view) override {}

    TextMetrics measureFont(const Font& font) const override
    {
        const QFont qfont = qtFontFor(font, printer_.get());
        const QFontMetrics m(qfont, printer_.get());
        TextMetrics t;
        t.ascent = m.ascent();
        t.descent = m.descent();
        t.height = t.ascent + t.descent;
        // Clamped because ascent and descent can add up to less than the pixel size: 14 high at
        // size 16 gives 0, 19 at 16 gives 3.
        t.internalLeading = std::max(0, t.height - qfont.pixelSize());
        t.externalLeading = std::max(0, m.leading());
        t.averageCharWidth = m.horizontalAdvance(QLatin1Char('x'));
        t.maxCharWidth = m.maxWidth();
        return t;
    }

    int measureText(const Font& font, std::string_view text) const override
    {
        return QFontMetrics(qtFontFor(font, printer_.get()), printer_.get())
            .horizontalAdvance(QString::fromStdString(cp1252ToUtf8(text)));
    }

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace

QFont screenFont(const Font& font)
{
    return qtFontFor(font, nullptr);
}

std::unique_ptr<Canvas> defaultPrinterInformation()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    // The capabilities are filled in before the printer is moved into the canvas, since the
    // pointer is null after that.
    const int dpiX = printer->logicalDpiX();
    const int dpiY = printer->logicalDpiY();
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    DeviceCaps caps = DeviceCaps::forSize(page.width(), page.height(), dpiX, dpiY);
    caps.landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
    return std::make_unique<PrinterInformation>(std::move(printer), caps);
}

}  // namespace platform
