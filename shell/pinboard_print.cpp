/*
 * Draws Pinboard pages on a printer's canvas or into a metafile. For paper, PrintPinboardCommand
 * gives the print job a layout callback that counts the pages and calls PrintPage for the one
 * wanted, which places the header, makes the page current and prints its cells. For a picture,
 * recordPage sends the current page through the same cell code, with the metafile as both
 * measuring and output canvas. On either path four margin fractions are narrowed in turn, from
 * page to cell to graph. The cell code reads the model's current page, so a page must be shown
 * before its cells are printed.
 */
#include "shell/pinboard_print.h"

#include <algorithm>
#include <cmath>

#include "analysis/framework/program_messages.h"
#include "commentary/notarin.h"
#include "graphics/lumira.h"
#include "platform/exceptions.h"
#include "platform/metafile_writer.h"
#include "platform/picture_clipboard.h"
#include "platform/print_job.h"
#include "shell/casebook_document.h"
#include "shell/pinboard_window.h"
#include "shell/print_jobs.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

// The cell sizes the page's fractions give in a frame of that size; a fraction of 1 or more
// takes what its column (or the row of columns) has left.
void cellSizes(const PinboardPage& page, int cell, int width, int height, int (&widths)[3], int (&heights)[3])
{
    // Each size is rounded, then held to what is left, so the three can never exceed the total. A
    // total of 100 with three fractions of 0.333 gives 33, 33, 33 and one unit over, which goes to
    // the last size that is not zero: 33, 33, 34.
    const auto share = [](int total, const double* fractions, int(&sizes)[3]) {
        int left = total;
        int last = -1;
        for (int k = 0; k < 3; ++k) {
            const double fraction = fractions[k];
            int size = fraction >= 1.0 ? left : static_cast<int>(std::lround(std::max(fraction, 0.0) * total));
            size = std::clamp(size, 0, left);
            sizes[k] = size;
            left -= size;
            if (size > 0)
                last = k;
        }
        // With all three sizes at zero nobody gets the remainder; the sizes stay zero and
        // cellMargins then refuses the cell.
        if (last >= 0)
            sizes[last] += left;
    };
    share(width, page.columnFractions.data(), widths);
    // Cells are numbered row by row, so a column's cells lie three apart: cell 5 is in column 2,
    // whose height fractions are entries 2, 5 and 8.
    const int column = cell % 3;
    const double heightFractions[3] = {page.cellHeightFractions[static_cast<std::size_t>(column)],
                                       page.cellHeightFractions[static_cast<std::size_t>(3 + column)],
                                       page.cellHeightFractions[static_cast<std::size_t>(6 + column)]};
    share(height, heightFractions, heights);
}

// The cells' area in pixels: the window's while it is shown at its size; a hidden or minimised
// window stands for a screen page, so that its picture is not the size of an icon.
platform::Size pinboardArea(const CVxgalFrame& frame)
{
    if (frame.isVisible() && !frame.isMinimized() && frame.width() > 0 && frame.height() > 0)
        return {frame.width(), frame.height()};
    return {800, 600};
}

// Trailing blanks would count in the longest line and shrink the fitted font for nothing. A line
// left empty stays in the list, because the ones after it are placed by their index.
std::vector<std::string> cellLines(const std::string& text)
{
    std::vector<std::string> lines = printLines(text);
    for (std::string& line : lines)
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
    return lines;
}

// The page's part of a job, the same for each of its cells. The margins are fractions measured
// inwards from their own side: a right margin of 0.1 ends the area at nine tenths of the width.
// The insets are percentages, handed on to the graph printing as they are.
struct CellPrint {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    int verticalInset = 0;
    int horizontalInset = 0;
    // For a metafile the text keeps its stored height instead of being fitted, and graphs are
    // printed without a measuring canvas.
    bool metafile = false;
};

// One cell of a page: its graphs, the later ones over the first, or its text.
void PrintCell(CVxgalFrame& frame, int cell, platform::Canvas& measuring, platform::Canvas& output,
               const CellPrint& job, const COrvanDoc& casebook, const platform::PageSettings& settings)
{
    PinboardModel& model = frame.model();
    const PinboardPage& page = model.page(model.currentPage());
    // The pixel sizes serve only as proportions and for the collapsed-cell test; cellMargins
    // divides them by their sums, so the window's size does not set the size on paper.
    const platform::Size area = pinboardArea(frame);
    int widths[3];
    int heights[3];
    cellSizes(page, cell, area.width, area.height, widths, heights);
    // Working copies: the job is shared by the page's cells, and each must start again from the
    // page's margins.
    double left = job.left;
    double right = job.right;
    double top = job.top;
    double bottom = job.bottom;
    if (!cellMargins(cell, widths, heights, left, right, top, bottom))
        return;
    if (model.CellHasGraph(model.currentPage(), cell)) {
        // Every graph of the cell lands on the same area: the Casebook's vertical size keeps the
        // top edge, its horizontal size keeps the graph centred.
        if (casebook.verticalSize != 100)
            bottom += (1.0 - top - bottom) * (1.0 - 0.01 * casebook.verticalSize);
        if (casebook.horizontalSize != 100) {
            // Half the width given up goes to each side. With margins of 0.1 and a size of 50
            // percent, t is 0.8 * 0.5 / 2 = 0.2, so both margins become 0.3 and the graph keeps
            // 0.4 of the page.
            const double t = (1.0 - left - right) * (1.0 - 0.01 * casebook.horizontalSize) / 2.0;
            left += t;
            right += t;
        }
        // Margins are rounded to whole percents, while the area's height and width below are cut
        // down. Margins of 0.333 on both sides give 33 and 33 with an area width of 33.
        const auto hundredths = [](double fraction) { return static_cast<int>(fraction * 100.0 + 0.5); };
        const int areaHeight = static_cast<int>((1.0 - top - bottom) * 100.0);
        const int areaWidth = static_cast<int>((1.0 - left - right) * 100.0);
        bool first = true;
        for (const PinboardItem& item : model.items()) {
            // Only live graphs of this cell on the current page count; snapshots, text items and
            // items without a graph number are passed over.
            if (item.snapshot || item.graph != 1 || item.graphNumber == 0 || item.page != model.currentPage() ||
                item.cell != cell)
                continue;
            lumira::PrintGallery(output, nullptr, item.graphNumber, hundredths(left), hundredths(top),
                                 hundredths(right), hundredths(bottom), areaHeight, 0,
                                 lumira::printOutputMode(measuring.deviceCaps()), first ? 0 : 1, 8,
                                 first ? 1 : 0, areaWidth, casebook.blackAndWhite, job.verticalInset, job.verticalInset,
                                 job.horizontalInset, job.horizontalInset, job.metafile ? 0 : 1,
                                 job.metafile ? nullptr : &measuring);
            // Cleared only after a graph has been printed, so that skipped items do not use up the
            // first graph's arguments.
            first = false;
        }
        // A cell that has a graph ends here, and no text item in it is printed.
        return;
    }
    for (const PinboardItem& item : model.items()) {
        if (item.snapshot || item.graph != 0 || item.page != model.currentPage() || item.cell != cell)
            continue;
        const std::vector<std::string> lines = cellLines(item.text);
        int longest = 0;
        for (const std::string& line : lines)
            longest = std::max(longest, static_cast<int>(line.size()));
        const platform::DeviceCaps caps = measuring.deviceCaps();
        platform::Font font = settings.font;
        int lineHeight = 0;
        if (!job.metafile) {
            // Brings the font from screen to printer resolution: a height of 16 at 96 dots per
            // inch becomes 16 * 600 / 96 = 100 on a 600 dot printer. The product is formed in 64
            // bits so that it cannot overflow, and without a screen resolution the height is used
            // as it stands.
            const int stored =
                settings.screenDpiY > 0
                    ? static_cast<int>(static_cast<long long>(std::abs(font.height)) * caps.dpiY / settings.screenDpiY)
                    : std::abs(font.height);
            const int width = static_cast<int>((1.0 - left - right) * caps.width);
            const int height = static_cast<int>((1.0 - top - bottom) * caps.height);
            // The longest line is counted three characters longer than it is, which keeps some
            // room at the right. Each trial selects its font into the measuring canvas, so the
            // metrics are those of the printer and not of the screen.
            font.height = CGalleryView::fittedHeight(
                stored, longest + 3, static_cast<int>(lines.size()), width, height, [&](int size) {
                    platform::Font trial = font;
                    trial.height = size;
                    measuring.selectFont(trial);
                    const platform::TextMetrics m = measuring.textMetrics();
                    return std::pair<int, int>(m.averageCharWidth, m.height + m.externalLeading);
                });
            // The line step must come from the font finally chosen, so that font is selected and
            // measured once more. The measuring canvas keeps it afterwards; PrintPage puts the
            // earlier font back when the page is done.
            measuring.selectFont(font);
            const platform::TextMetrics m = measuring.textMetrics();
            lineHeight = m.height + m.externalLeading;
        } else {
            // No fitting for a metafile: the stored height is used without its sign, and lines
            // follow each other at exactly that distance.
            font.height = std::abs(font.height);
            lineHeight = font.height;
        }
        // The font, colours and background mode set here are undone by the restore after the last
        // line, so they do not carry over to the next item.
        output.save();
        output.selectFont(font);
        output.setTextColour(platform::kBlack);
        output.setBackgroundColour(platform::kWhite);
        output.setBackgroundMode(platform::BackgroundMode::Opaque);
        // The fractions become device units of the measuring canvas, so the output canvas must use
        // the same units. For a metafile the two are one canvas.
        const int x = static_cast<int>(left * caps.width + 0.5);
        const int y = static_cast<int>(top * caps.height + 0.5);
        // Empty lines draw nothing but still take their step, since the height follows from the
        // index.
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (!lines[k].empty())
                output.textOut({x, y + lineHeight * static_cast<int>(k)}, lines[k]);
        output.restore();
    }
}

void printCells(CVxgalFrame& frame, platform::Canvas& measuring, platform::Canvas& output, const CellPrint& job,
                const COrvanDoc& casebook, const platform::PageSettings& settings)
{
    for (int cell = 0; cell < kPinboardCells; ++cell)
        if (frame.model().IsCellOccupied(cell))
            PrintCell(frame, cell, measuring, output, job, casebook, settings);
}

platform::PageSettings pinboardSettings(const COrvanDoc& casebook)
{
    return casebookPageSettings(casebook, shell().dataSheetFont);
}

} // namespace

std::optional<PinboardPageFrame> pinboardPageFrame(platform::Canvas& measuring, const platform::PageSettings& settings,
                                                   int horizontalSize, int verticalSize)
{
    // Measures with the font selected in the measuring canvas, which the caller must therefore
    // have set before.
    const auto geometry = platform::pageGeometry(measuring, settings);
    const platform::DeviceCaps caps = measuring.deviceCaps();
    // The fractions below divide by these three values, so a zero in one of them means that there
    // is no page frame.
    if (!geometry || geometry->linesPerPage <= 0 || caps.width <= 0 || caps.height <= 0)
        return std::nullopt;
    const platform::PageGeometry& g = *geometry;
    PinboardPageFrame frame;
    // Cuts the text to the printed line. With no characters per line nothing is written, but the
    // callers still count the row, so its space stays reserved.
    const auto write = [&](int row, const std::string& text) {
        if (g.charsPerLine <= 0)
            return;
        frame.header.push_back({{g.left, g.top + row * g.lineHeight},
                                text.substr(0, std::min(text.size(), static_cast<std::size_t>(g.charsPerLine)))});
    };
    // Counts the rows used so far. Rows start at 1, leaving row 0 blank, and a missing line leaves
    // no gap: with only a file line and a date they take rows 1 and 2.
    int k = 0;
    if (!settings.header.empty()) {
        k = 1;
        write(1, settings.header);
    }
    if (!settings.fileLine.empty()) {
        ++k;
        write(k, settings.fileLine);
    }
    if (!settings.dateLine.empty()) {
        write(k + 1, settings.dateLine);
        ++k;
    }
    // The cells begin two rows below the last header row, which leaves one row blank between them.
    // Three header lines make k 5, or a tenth of a page of 50 lines on top of the top margin.
    // Without a header the cells start at the margin itself.
    if (k != 0)
        k += 2;
    frame.left = static_cast<double>(g.left) / caps.width;
    frame.right = static_cast<double>(g.right) / caps.width;
    frame.top = static_cast<double>(k) / g.linesPerPage + static_cast<double>(g.top) / caps.height;
    frame.bottom = static_cast<double>(g.bottom) / caps.height;
    // What the graph size leaves over is halved in whole percents: a size of 85 gives 7 on each
    // side.
    frame.horizontalInset = (100 - horizontalSize) / 2;
    frame.verticalInset = (100 - verticalSize) / 2;
    return frame;
}

bool cellMargins(int cell, const int (&widths)[3], const int (&heights)[3], double& left, double& right, double& top,
                 double& bottom)
{
    const int column = cell % 3;
    const int row = cell / 3;
    // The cell number is tested before it is used to index the sizes. On a refusal the caller's
    // margins are still unchanged.
    if (cell < 0 || cell >= kPinboardCells || widths[column] < 5 || heights[row] < 5)
        return false;
    const double width = widths[0] + widths[1] + widths[2];
    const double height = heights[0] + heights[1] + heights[2];
    // Taken before a margin moves, since both sides must share out the same free space. For cell 4
    // with widths 200, 400, 200 and side margins of 0.1, across is 0.8 and each side gains 0.8 *
    // 200 / 800 = 0.2, leaving the cell 0.4, half the free width.
    const double across = 1.0 - left - right;
    const double down = 1.0 - top - bottom;
    int before = 0;
    for (int k = 0; k < column; ++k)
        before += widths[k];
    int after = 0;
    for (int k = column + 1; k < 3; ++k)
        after += widths[k];
    left += across * before / width;
    right += across * after / width;
    // The same sums again for the rows above and below the cell.
    before = after = 0;
    for (int k = 0; k < row; ++k)
        before += heights[k];
    for (int k = row + 1; k < 3; ++k)
        after += heights[k];
    top += down * before / height;
    bottom += down * after / height;
    return true;
}

void PrintPage(CVxgalFrame& frame, platform::Canvas& measuring, platform::Canvas& output, int page,
               const platform::PageSettings& settings, const COrvanDoc& casebook)
{
    // The interpretive text of the cells is laid out for this printer's page width.
    notarin::SetPageWidth(&measuring);
    // The header font, scaled to the printer. Its height keeps its sign here, whereas the cell
    // text takes the absolute height.
    platform::Font font = settings.font;
    if (settings.screenDpiY > 0)
        font.height =
            static_cast<int>(static_cast<long long>(font.height) * measuring.deviceCaps().dpiY / settings.screenDpiY);
    // Both canvases get the same font, so the rows measured on one fit the text written on the
    // other. The earlier fonts are put back at the end.
    const platform::Font measuringBefore = measuring.selectFont(font);
    const platform::Font outputBefore = output.selectFont(font);
    const auto placed = pinboardPageFrame(measuring, settings, casebook.horizontalSize, casebook.verticalSize);
    // If the page cannot be laid out, nothing is drawn, but the page still becomes the current
    // one.
    if (placed) {
        output.setTextColour(platform::kBlack);
        output.setBackgroundMode(platform::BackgroundMode::Transparent);
        for (const PinboardPageFrame::Line& line : placed->header)
            output.textOut(line.at, line.text);
    }
    PinboardModel& model = frame.model();
    // An enlarged cell gives its own page back its arrangement before another page is shown.
    model.RestoreEnlarged();
    model.ShowPage(page);
    frame.HidePalette(1);
    if (placed)
        printCells(frame, measuring, output,
                   {placed->left, placed->right, placed->top, placed->bottom, placed->verticalInset,
                    placed->horizontalInset, false},
                   casebook, settings);
    measuring.selectFont(measuringBefore);
    output.selectFont(outputBefore);
}

int layoutPinboardPages(CVxgalFrame& frame, platform::Canvas& measuring, const platform::PageSettings& settings,
                        const COrvanDoc& casebook, int first, int last, platform::PagePass pass)
{
    const int count = frame.model().GetPageCount();
    // Brings the range inside the pages there are. With five pages, 2 to 4 stays as it is, and 2
    // to 0 becomes 2 to 5.
    first = std::clamp(first, 1, count);
    last = last <= 0 ? count : std::clamp(last, first, count);
    // pass.page counts from 1 within the range, so for 2 to 4 a pass for page 1 prints Pinboard
    // page 2. A pass without an output canvas draws nothing and only gets the count, here 3.
    if (pass.output && pass.page >= 1 && pass.page <= last - first + 1)
        PrintPage(frame, measuring, *pass.output, first + pass.page - 1, settings, casebook);
    return last - first + 1;
}

namespace {

void recordPage(CVxgalFrame& frame, const COrvanDoc& casebook, platform::Size size, platform::MetafileCanvas& metafile)
{
    // In GDI the extents take effect only in a scalable mapping mode, so the mode is set first.
    // Equal window and viewport extents then make one unit one pixel.
    metafile.setMapMode(platform::MapMode::Anisotropic);
    metafile.setWindowExt(size);
    metafile.setViewportExt(size);
    const platform::PageSettings settings = pinboardSettings(casebook);
    // The margins stay zero: the picture has no header and its cells fill the whole frame.
    CellPrint job;
    job.horizontalInset = (100 - casebook.horizontalSize) / 2;
    job.verticalInset = (100 - casebook.verticalSize) / 2;
    job.metafile = true;
    printCells(frame, metafile, metafile, job, casebook, settings);
}

} // namespace

std::vector<std::uint8_t> pageMetafile(CVxgalFrame& frame, const COrvanDoc& casebook)
{
    const platform::Size size = pinboardArea(frame);
    platform::MetafileCanvas metafile(size);
    recordPage(frame, casebook, size, metafile);
    const auto header = platform::placeableHeader({0, 0, size.width, size.height}, 96);
    // A placeable metafile starts with its own header, so that goes in front of the recorded body.
    // Its bounds come from the same size as the recording.
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const std::vector<std::uint8_t> body = metafile.bytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

void CopyPageAsMetafile(CVxgalFrame& frame)
{
    if (const COrvanDoc* casebook = shell().casebookDocument)
        platform::putMetafileOnClipboard(pageMetafile(frame, *casebook));
}

bool writePageMetafile(CVxgalFrame& frame, const COrvanDoc& casebook, const std::filesystem::path& file)
{
    const platform::Size size = pinboardArea(frame);
    platform::MetafileCanvas metafile(size);
    recordPage(frame, casebook, size, metafile);
    // Only a file error turns into false; other exceptions go on to the caller.
    try {
        platform::writePlaceableMetafile(file, metafile, {0, 0, size.width, size.height}, 96);
    } catch (const platform::FileError&) {
        return false;
    }
    return true;
}

void PrintPinboardCommand(bool preview)
{
    ShellState& state = shell();
    CVxgalFrame* frame = state.pinboardFrame;
    if (!frame || !state.casebookDocument)
        return;
    PinboardModel& model = frame->model();
    // Printing reads the fractions stored in the page, so the window's present proportions are
    // stored first.
    model.StorePageLayout(model.page(model.currentPage()));
    CGalleryPrintDialog dialog(model.currentPage());
    // The page shown is what prints unless the user chooses otherwise; the range proposed is
    // every page.
    dialog.m_nRange = 1;
    dialog.m_nMaxPage = model.GetPageCount();
    dialog.m_nTo = dialog.m_nMaxPage;
    if (!preview && dialog.doModal() != 1)
        return;
    // A preview covers the whole Pinboard: a last page of 0 means through to the end in
    // layoutPinboardPages.
    const int first = preview ? 1 : dialog.firstPage();
    const int last = preview ? 0 : dialog.lastPage();
    const COrvanDoc& casebook = *state.casebookDocument;
    const platform::PageSettings settings = pinboardSettings(casebook);
    // The callback refers to this function's own variables, so it must not be called after this
    // function returns.
    const platform::PageLayout layout = [&](platform::Canvas& measuring, platform::PagePass pass) {
        return layoutPinboardPages(*frame, measuring, settings, casebook, first, last, pass);
    };
    runPrintJob(&dialog, PrintKind::Pinboard, layout, preview);
    // Printing made other pages current on the way, so the window must draw its cells anew.
    frame->repaintCells();
}

} // namespace orvan
