/*
 * Ties a canvas to each of four destinations, with the device and the canvas held together in an
 * Impl. Image, PDF and printer are drawn by a PainterCanvas on a Qt paint device, SVG by an
 * SvgCanvas that yields text. The constructors set up the device first, because the canvas starts
 * painting on it as soon as it is made. Saving ends the canvas, then hands the finished bytes from
 * memory to writeDrawingFile; the printer output has no file, and finish ends its painting.
 */
#include "platform/canvas_outputs.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <optional>

#include "platform/canvas_file.h"
#include "platform/canvas_painter.h"
#include "platform/canvas_svg.h"
#include "platform/exceptions.h"

namespace platform {
namespace {

void writeBuffer(const std::filesystem::path& file, const QBuffer& buffer)
{
    const QByteArray& data = buffer.data();
    writeDrawingFile(file, {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<size_t>(data.size())});
}

constexpr int kImageDpi = 96;
// 96 dots per inch / 0.0254 metres per inch = 3779.5, rounded up.
constexpr int kDotsPerMetreAt96 = 3780;

}  // namespace

// Members are destroyed in reverse order, so the canvas ends its painter while the image still
// exists.
struct ImageOutput::Impl {
    QImage image;
    std::optional<PainterCanvas> canvas;
};

ImageOutput::ImageOutput(Size size, Colour background) : impl_(std::make_unique<Impl>())
{
    // At least one pixel each way, as a QImage without width or height is null and cannot be
    // painted on.
    impl_->image = QImage(std::max(1, size.width), std::max(1, size.height), QImage::Format_RGB32);
    impl_->image.setDotsPerMeterX(kDotsPerMetreAt96);
    impl_->image.setDotsPerMeterY(kDotsPerMetreAt96);
    impl_->image.fill(QColor(redOf(background), greenOf(background), blueOf(background)));
    // Comes after the fill because PainterCanvas keeps the address of the image's pixels. The
    // final true lets Xor and Not act on them; the PDF and printer canvases pass false and draw
    // both as plain copies.
    impl_->canvas.emplace(impl_->image, DeviceCaps::forSize(size.width, size.height, kImageDpi, kImageDpi), true);
}

ImageOutput::~ImageOutput() = default;
Canvas& ImageOutput::canvas() { return *impl_->canvas; }

const QImage& ImageOutput::image()
{
    // Ending again does nothing, so image() and savePng() may follow each other in either order.
    impl_->canvas->end();
    return impl_->image;
}

void ImageOutput::savePng(const std::filesystem::path& file)
{
    // A bitmap that could not be had (a null image) or a PNG the encoder gave up on is short of
    // memory, never a picture: nothing is written, and a file of that name stays as it was.
    const QImage& picture = image();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        throw MemoryError();
    writeBuffer(file, buffer);
}

struct SvgOutput::Impl {
    std::optional<SvgCanvas> canvas;
};

SvgOutput::SvgOutput(Size size, int dpi) : impl_(std::make_unique<Impl>())
{
    impl_->canvas.emplace(Size{std::max(1, size.width), std::max(1, size.height)}, std::max(1, dpi));
}

SvgOutput::~SvgOutput() = default;
Canvas& SvgOutput::canvas() { return *impl_->canvas; }

void SvgOutput::save(const std::filesystem::path& file)
{
    const std::string& text = impl_->canvas->finish();
    writeDrawingFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The order matters: on destruction the canvas stops painting first, then the writer goes, and
// last the buffer it writes into.
struct PdfOutput::Impl {
    QBuffer buffer;
    std::optional<QPdfWriter> writer;
    std::optional<PainterCanvas> canvas;
};

PdfOutput::PdfOutput(Size pageSize, int dpi) : impl_(std::make_unique<Impl>())
{
    pageSize = {std::max(1, pageSize.width), std::max(1, pageSize.height)};
    dpi = std::max(1, dpi);
    impl_->buffer.open(QIODevice::WriteOnly);
    QPdfWriter& writer = impl_->writer.emplace(&impl_->buffer);
    writer.setResolution(dpi);
    // Units to millimetres: 3000 units at 300 dpi are 3000 * 25.4 / 300 = 254 mm. ExactMatch keeps
    // Qt from replacing the size with a standard one that is merely close.
    const QSizeF millimetres(pageSize.width * 25.4 / dpi, pageSize.height * 25.4 / dpi);
    writer.setPageLayout(QPageLayout(QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    impl_->canvas.emplace(writer, DeviceCaps::forSize(writer.width(), writer.height(), dpi, dpi), false);
}

PdfOutput::~PdfOutput() = default;
Canvas& PdfOutput::canvas() { return *impl_->canvas; }
void PdfOutput::newPage() { impl_->writer->newPage(); }

// Ending the painter completes the document in the buffer, so it must come before the bytes are
// read. A repeated save gets the kept result of end() and writes the same bytes.
void PdfOutput::save(const std::filesystem::path& file)
{
    // A document the writer could not finish is no PDF: nothing is written.
    if (!impl_->canvas->end() || impl_->buffer.data().isEmpty())
        throw MemoryError();
    writeBuffer(file, impl_->buffer);
}

struct PrinterOutput::Impl {
    explicit Impl(QPrinter& p) : printer(p) {}
    // Belongs to the caller and must outlive this object, whose canvas may still end its painter
    // on it in the destructor.
    QPrinter& printer;
    std::optional<PainterCanvas> canvas;
};

PrinterOutput::PrinterOutput(QPrinter& printer) : impl_(std::make_unique<Impl>(printer))
{
    const int dpi = printer.resolution();
    const QRect area = printer.pageLayout().paintRectPixels(dpi);
    // A printer set to greyscale is reported as a monochrome device.
    DeviceCaps caps =
        DeviceCaps::forSize(area.width(), area.height(), dpi, dpi, printer.colorMode() == QPrinter::GrayScale);
    caps.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    impl_->canvas.emplace(printer, caps, false);
}

PrinterOutput::~PrinterOutput() = default;
Canvas& PrinterOutput::canvas() { return *impl_->canvas; }
// Also false once finish has ended the painter.
bool PrinterOutput::isActive() const { return impl_->canvas->painter().isActive(); }
bool PrinterOutput::newPage() { return impl_->printer.newPage(); }
void PrinterOutput::finish() { impl_->canvas->end(); }

}  // namespace platform
