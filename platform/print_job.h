#pragma once

// Runs a page layout as a print job: a counting pass first, then one pass per page, on a
// printer, into a print preview or into a PDF file.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/print_pages.h"
#include "records/export.h"

class QPrinter;

namespace platform {

// Counts the pages (pass without output) or draws one; returns the page count.
using PageLayout = std::function<int(Canvas& measuring, PagePass pass)>;

struct PrintResult {
    int pages = 0;
    std::string error; // why nothing was printed; empty on success
};

// Prints on a printer that is set up (a preview's printer too). No page is drawn when the
// layout has none; the printer is always released.
ORVAN_EXPORT PrintResult printPages(QPrinter& printer, const PageLayout& layout);

// Prints into a PDF file of the printer's default page size: the file is written whole or not
// at all.
ORVAN_EXPORT PrintResult printToPdf(const std::filesystem::path& file, const PageLayout& layout);

} // namespace platform
