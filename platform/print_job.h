#pragma once

// Runs a page layout as a print job: a counting pass first, then one pass per page, on a
// printer, into a print preview or into a PDF file.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/print_pages.h"
#include "records/export.h"

class QPageLayout;
class QPrinter;

namespace platform {

// Counts the pages (pass without output) or draws one; returns the page count.
using PageLayout = std::function<int(Canvas& measuring, PagePass pass)>;

struct PrintResult {
    int pages = 0;
    std::string error;      // why nothing was printed; empty on success
    bool cancelled = false; // the user ended the job before its last page
};

// Asked before each page: false ends the job.
using KeepPrinting = std::function<bool()>;

// Prints on a printer that is set up (a preview's printer too). No page is drawn when the
// layout has none; the printer is always released.
ORVAN_EXPORT PrintResult printPages(QPrinter& printer, const PageLayout& layout, const KeepPrinting& keepGoing = {});

// Prints into a PDF file of the printer's default page size: the file is written whole or not
// at all. A page layout given sets the page's size, orientation and margins.
ORVAN_EXPORT PrintResult printToPdf(const std::filesystem::path& file, const PageLayout& layout,
                                    const QPageLayout* page = nullptr, const KeepPrinting& keepGoing = {});

// A job that drives the printer itself (see printer_device.h).
using PrinterJob = std::function<PrintResult(QPrinter& printer)>;

// Runs such a job into a PDF file, written whole or not at all, as printToPdf does.
ORVAN_EXPORT PrintResult printJobToPdf(const std::filesystem::path& file, const PrinterJob& job,
                                       const QPageLayout* page = nullptr);

} // namespace platform
