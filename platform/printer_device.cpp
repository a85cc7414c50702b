/*
 * Runs a print job whose caller decides when pages change. The optional output marks the state: it
 * is filled by startDoc, required by canvas() and newPage(), and emptied by endDoc, after which
 * another job can start.
 */
#include "platform/printer_device.h"

#include <QPageLayout>
#include <QPrinter>

#include <optional>
#include <string>

#include "platform/canvas_outputs.h"
#include "platform/text_encoding.h"

namespace platform {

PrintDevice::~PrintDevice() = default;

struct PrinterDevice::Impl {
    explicit Impl(QPrinter& p) : printer(p) {}
    QPrinter& printer;
    std::optional<PrinterOutput> output;
};

PrinterDevice::PrinterDevice(QPrinter& printer) : impl_(std::make_unique<Impl>(printer)) {}

PrinterDevice::~PrinterDevice()
{
    // A job still open is finished, not abandoned; after an earlier endDoc this does nothing.
    endDoc(false);
}

DeviceCaps PrinterDevice::pageCaps() const
{
    QPrinter& printer = impl_->printer;
    const int dpi = printer.resolution();
    // Read from the page layout alone, so it works before startDoc; pixels are at the printer's
    // own resolution.
    const QRect area = printer.pageLayout().paintRectPixels(dpi);
    DeviceCaps caps =
        DeviceCaps::forSize(area.width(), area.height(), dpi, dpi, printer.colorMode() == QPrinter::GrayScale);
    caps.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return caps;
}

bool PrinterDevice::startDoc(std::string_view title)
{
    if (impl_->output)
        return false;
    // The job's title must reach the printer before its first page is begun.
    impl_->printer.setDocName(QString::fromStdString(cp1252ToUtf8(title)));
    impl_->output.emplace(impl_->printer);
    if (!impl_->output->isActive()) {
        // Emptying the output lets a later startDoc try again.
        impl_->output.reset();
        return false;
    }
    return true;
}

Canvas& PrinterDevice::canvas()
{
    return impl_->output->canvas();
}

bool PrinterDevice::newPage()
{
    return impl_->output && impl_->output->newPage();
}

void PrinterDevice::endDoc(bool abandon)
{
    if (!impl_->output)
        return;
    // The abort has to come while the job is still open, before finish() closes it.
    if (abandon)
        impl_->printer.abort();
    impl_->output->finish();
    impl_->output.reset();
}

} // namespace platform
