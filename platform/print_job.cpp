#include "platform/print_job.h"

#include <QPrinter>

#include <system_error>

#include "platform/canvas_outputs.h"

namespace platform {

PrintResult printPages(QPrinter& printer, const PageLayout& layout)
{
    PrintResult result;
    PrinterOutput output(printer);
    if (!output.isActive()) {
        result.error = "The printer could not be started.";
        return result;
    }
    Canvas& canvas = output.canvas();
    result.pages = layout(canvas, PagePass{});
    if (result.pages <= 0)
        result.error = "There is nothing to print: the page has no room below its header.";
    for (int page = 1; page <= result.pages; ++page) {
        if (page > 1 && !output.newPage()) {
            result.error = "The printer stopped before the last page.";
            break;
        }
        layout(canvas, PagePass{&canvas, page});
    }
    output.finish();
    return result;
}

PrintResult printToPdf(const std::filesystem::path& file, const PageLayout& layout)
{
    std::filesystem::path partial = file;
    partial.replace_filename("." + file.filename().string() + ".printing");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(partial.string()));
    PrintResult result = printPages(printer, layout);
    std::error_code error;
    if (result.error.empty()) {
        std::filesystem::rename(partial, file, error);
        if (error)
            result.error = "Cannot write " + file.string() + ".";
    }
    if (!result.error.empty())
        std::filesystem::remove(partial, error);
    return result;
}

} // namespace platform
