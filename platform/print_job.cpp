/*
 * Drives a page layout twice over: one pass without output to learn the page count, then one
 * drawing pass per page. PDF jobs run the same way on a printer that writes to a temporary file
 * beside the target. That file takes the target's name only after a job without error or
 * cancellation.
 */
#include "platform/print_job.h"

#include <QPageLayout>
#include <QPrinter>

#include <system_error>

#include "platform/canvas_outputs.h"

namespace platform {

PrintResult printPages(QPrinter& printer, const PageLayout& layout, const KeepPrinting& keepGoing)
{
    PrintResult result;
    PrinterOutput output(printer);
    if (!output.isActive()) {
        result.error = "The printer could not be started.";
        return result;
    }
    Canvas& canvas = output.canvas();
    result.pages = layout(canvas, PagePass{});
    // Both failures give a count below 1, so the loop is skipped and control still reaches
    // finish().
    if (result.pages == kNoRoomOnPage)
        result.error = "The page has no room for a line below its header.";
    else if (result.pages <= 0)
        result.error = "There is nothing to print.";
    for (int page = 1; page <= result.pages; ++page) {
        if (keepGoing && !keepGoing()) {
            result.cancelled = true;
            break;
        }
        // Starting the output has already opened page 1, so only later pages ask for a new one.
        if (page > 1 && !output.newPage()) {
            result.error = "The printer stopped before the last page.";
            break;
        }
        layout(canvas, PagePass{&canvas, page});
    }
    output.finish();
    return result;
}

PrintResult printToPdf(const std::filesystem::path& file, const PageLayout& layout, const QPageLayout* page,
                       const KeepPrinting& keepGoing)
{
    return printJobToPdf(
        file, [&](QPrinter& printer) { return printPages(printer, layout, keepGoing); }, page);
}

PrintResult printJobToPdf(const std::filesystem::path& file, const PrinterJob& job, const QPageLayout* page)
{
    std::filesystem::path partial = file;
    // For report.pdf this gives .report.pdf.printing in the same folder, which keeps the rename
    // within one directory.
    partial.replace_filename("." + file.filename().string() + ".printing");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(partial.string()));
    if (page)
        printer.setPageLayout(*page);
    std::error_code error;
    PrintResult result;
    try {
        result = job(printer);
    } catch (...) {
        // A job that ended in an exception (memory running out) leaves no half-written file.
        std::filesystem::remove(partial, error);
        throw;
    }
    if (result.error.empty() && !result.cancelled) {
        std::filesystem::rename(partial, file, error);
        if (error)
            result.error = "Cannot write " + file.string() + ".";
    }
    // A failed rename has set result.error by now, so its temporary file is removed here too.
    if (!result.error.empty() || result.cancelled)
        std::filesystem::remove(partial, error);
    return result;
}

} // namespace platform
