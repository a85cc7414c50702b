/*
 * Breaks sheets, text and analysis panes into numbered pages of fixed-width lines, and computes
 * where a graph sits on its page. Each layout selects the scaled font, derives the page geometry
 * from it and takes the header block off the lines available. Page numbers come out the same
 * whether a pass counts or draws, because the writer merely drops lines that belong to other
 * pages. Callers can therefore count once and then ask for each page separately.
 */
#include "platform/print_pages.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// Must match the field width in the "%-8d" format of the row numbers, or the names no longer stand
// above their columns.
constexpr int kRowNumberWidth = 8;
constexpr int kPaneGap = 4; // empty lines between two panes sharing a page
constexpr double kFallbackShare = 0.4;

// A margin pair in device units; when the two do not leave room, each takes 0.4 of the page.
void fitMargins(int page, int& first, int& second)
{
    // On a page of 1000, margins of 600 and 500 become 400 each and leave 200 between them.
    if (first + second > page) {
        first = static_cast<int>(kFallbackShare * page);
        second = first;
    }
}

std::string cut(const std::string& text, int length)
{
    // The comparison is signed and the length is clamped, so a negative length gives an empty
    // string instead of a huge unsigned count.
    return static_cast<int>(text.size()) > length ? text.substr(0, static_cast<std::size_t>(std::max(0, length)))
                                                  : text;
}

std::string padded(const std::string& text, int width)
{
    // Cutting to width - 1 keeps at least one blank between columns: "abcdefg" in width 6 becomes
    // "abcde" and a space.
    std::string field = cut(text, width - 1);
    field.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return field;
}

// Writes the lines of one layout pass: slot s of a page lies s + 1 line heights below the top
// margin; only the pass's page is drawn.
class PageWriter {
public:
    PageWriter(const PageGeometry& g, PagePass pass) : g_(g), pass_(pass) {}

    bool drawing(int page) const { return pass_.output && pass_.page > 0 && page == pass_.page; }
    void line(int page, int slot, const std::string& text, int offset = 0) const
    {
        if (drawing(page) && !text.empty())
            pass_.output->textOut({g_.left, g_.top + (slot + 1) * g_.lineHeight + offset}, cut(text, g_.charsPerLine));
    }
    // The header block from slot 0; returns the next free slot.
    int header(int page, const std::vector<std::string>& block) const
    {
        int slot = 0;
        for (const std::string& text : block)
            line(page, slot++, text);
        return slot;
    }

private:
    // Held by reference, so the geometry must outlive the writer.
    const PageGeometry& g_;
    PagePass pass_;
};

} // namespace

ScaledPageFont::ScaledPageFont(Canvas& measuring, Canvas* output, const Font& screenFont, int screenDpiY)
    : measuring_(measuring), output_(output)
{
    Font font = screenFont;
    // A height of 16 at 96 dpi becomes 16 * 600 / 96 = 100 on a 600 dpi device; the product is
    // formed in long long so that it cannot overflow an int.
    if (screenDpiY > 0)
        font.height = static_cast<int>(static_cast<long long>(font.height) * measuring.deviceCaps().dpiY / screenDpiY);
    previous_ = measuring_.selectFont(font);
    // When both are the same canvas, a second selection would save the scaled font as the previous
    // one, and the destructor would leave it selected.
    if (output_ && output_ != &measuring_)
        outputPrevious_ = output_->selectFont(font);
}

ScaledPageFont::~ScaledPageFont()
{
    measuring_.selectFont(previous_);
    if (output_ && output_ != &measuring_)
        output_->selectFont(outputPrevious_);
}

std::optional<PageGeometry> pageGeometry(Canvas& measuring, const PageSettings& settings)
{
    const DeviceCaps& caps = measuring.deviceCaps();
    PageGeometry g;
    g.left = static_cast<int>(settings.leftMargin * caps.dpiX);
    g.right = static_cast<int>(settings.rightMargin * caps.dpiX);
    g.top = static_cast<int>(settings.topMargin * caps.dpiY);
    g.bottom = static_cast<int>(settings.bottomMargin * caps.dpiY);
    fitMargins(caps.width, g.left, g.right);
    fitMargins(caps.height, g.top, g.bottom);
    // Measures whatever font is selected now, so callers create their ScaledPageFont first.
    const TextMetrics m = measuring.textMetrics();
    g.externalLeading = m.externalLeading;
    g.lineHeight = m.height + m.externalLeading;
    if (m.averageCharWidth <= 0 || g.lineHeight <= 0)
        return std::nullopt;
    g.charsPerLine = (caps.width - g.left - g.right) / m.averageCharWidth;
    g.linesPerPage = (caps.height - g.top - g.bottom) / g.lineHeight;
    return g;
}

std::vector<std::string> headerBlock(const PageSettings& settings)
{
    std::vector<std::string> block;
    for (const std::string* text : {&settings.header, &settings.fileLine, &settings.dateLine})
        if (!text->empty())
            block.push_back(*text);
    // The two empty strings draw nothing but count in block.size(), which is how the layouts
    // reserve the gap.
    if (!block.empty())
        block.insert(block.end(), 2, std::string());
    return block;
}

int layoutSheetPages(Canvas& measuring, const PageSettings& settings, const SheetPrintSource& sheet, PagePass pass)
{
    const ScaledPageFont font(measuring, pass.output, settings.font, settings.screenDpiY);
    const auto geometry = pageGeometry(measuring, settings);
    if (!geometry || sheet.names.empty())
        return 0;
    const PageGeometry& g = *geometry;
    const std::vector<std::string> block = headerBlock(settings);
    // Header block, title, an empty line, the names and the rule come before the rows.
    const int rowsPerPage = g.linesPerPage - static_cast<int>(block.size()) - 4;
    if (rowsPerPage < 1)
        return kNoRoomOnPage;
    const PageWriter writer(g, pass);
    const int columns = static_cast<int>(sheet.names.size());
    // The extra character is the blank that padded() leaves. A column without a given width
    // shrinks to that single blank.
    auto width = [&](int c) { return (c < static_cast<int>(sheet.widths.size()) ? sheet.widths[c] : 0) + 1; };
    const int rowCount = static_cast<int>(sheet.rows.size());
    // Rounds up: 120 rows at 52 per page give (120 + 51) / 52 = 3 pages. Without rows there is
    // still one page per band, showing the names.
    const int pagesPerBand = std::max(1, (rowCount + rowsPerPage - 1) / rowsPerPage);

    int page = 0;
    for (int bandStart = 0; bandStart < columns;) {
        // A band takes its first column even when that is wider than the page, so the loop always
        // advances; line() cuts the excess. With 80 characters and widths of 30, the band holds
        // two columns: 8 + 30 + 30 = 68, and a third would need 98.
        int bandEnd = bandStart + 1;
        int used = kRowNumberWidth + width(bandStart);
        while (bandEnd < columns && used + width(bandEnd) <= g.charsPerLine)
            used += width(bandEnd++);
        for (int part = 0; part < pagesPerBand; ++part) {
            ++page;
            if (!writer.drawing(page))
                continue;
            int slot = writer.header(page, block);
            // The title uses up its slot even when it is empty, so title, gap, names and rule
            // always fill the 4 lines taken off rowsPerPage.
            writer.line(page, slot++, sheet.titleLine ? sheet.titleLine(page) : std::string());
            ++slot;
            std::string names(kRowNumberWidth, ' ');
            for (int c = bandStart; c < bandEnd; ++c)
                names += padded(sheet.names[c], width(c));
            writer.line(page, slot++, names);
            writer.line(page, slot++, std::string(static_cast<std::size_t>(used), '-'));
            const int firstRow = part * rowsPerPage;
            for (int r = firstRow; r < std::min(rowCount, firstRow + rowsPerPage); ++r) {
                char number[32];
                std::snprintf(number, sizeof number, "%-8d", sheet.rows[r]);
                std::string text = number;
                for (int c = bandStart; c < bandEnd; ++c)
                    text += padded(sheet.cell ? sheet.cell(sheet.rows[r], c) : std::string(), width(c));
                writer.line(page, slot++, text, g.externalLeading);
            }
        }
        bandStart = bandEnd;
    }
    return page;
}

int layoutTextPages(Canvas& measuring, const PageSettings& settings, int lineCount,
                    const std::function<std::string(int index)>& line, PagePass pass)
{
    const ScaledPageFont font(measuring, pass.output, settings.font, settings.screenDpiY);
    const auto geometry = pageGeometry(measuring, settings);
    if (!geometry || lineCount <= 0)
        return 0;
    const std::vector<std::string> block = headerBlock(settings);
    const int body = geometry->linesPerPage - static_cast<int>(block.size());
    // A page with no line below its header would never get through the text: end the job.
    if (body < 1)
        return kNoRoomOnPage;
    const int pages = (lineCount + body - 1) / body;
    const PageWriter writer(*geometry, pass);
    // Comparing the pass's page with itself leaves only the test that the pass draws at all. A
    // page past the end draws nothing but still returns the count.
    if (writer.drawing(pass.page) && pass.page <= pages) {
        int slot = writer.header(pass.page, block);
        // Indexes start at 0 here: with 56 body lines, page 2 starts at index 56.
        const int first = (pass.page - 1) * body;
        for (int index = first; index < std::min(lineCount, first + body); ++index)
            writer.line(pass.page, slot++, line(index));
    }
    return pages;
}

int layoutPanes(Canvas& measuring, const PageSettings& settings, const std::vector<PrintedTextPane>& text,
                const std::vector<PrintedGraphPane>& graphs, int firstPage, PagePass pass)
{
    const ScaledPageFont font(measuring, pass.output, settings.font, settings.screenDpiY);
    const auto geometry = pageGeometry(measuring, settings);
    if (!geometry)
        return firstPage;
    const PageGeometry& g = *geometry;
    const std::vector<std::string> block = headerBlock(settings);
    const int lines = g.linesPerPage;
    // Every page needs a line below the header block, or a pane would never be placed.
    if (lines - static_cast<int>(block.size()) < 1)
        return firstPage;
    const PageWriter writer(g, pass);

    int page = firstPage;
    int slot = 0;
    bool started = false;
    // Counts up before writing the header, so the first page used is firstPage + 1 and page always
    // names the last one used.
    auto newPage = [&] {
        ++page;
        started = true;
        slot = writer.header(page, block);
    };

    bool textPrinted = false;
    for (const PrintedTextPane& pane : text) {
        const int end = pane.last > 0 ? std::min(pane.last, pane.lineCount) : pane.lineCount;
        const int n = end - pane.first + 1;
        if (n <= 0 || !pane.line)
            continue;
        int done = pane.first - 1;
        bool continuing = false;
        while (done < end) {
            // A pane shares the page only if it fits whole, gap included. With 60 lines and slot
            // 20, a pane of 30 needs 54 and starts at slot 24, while one of 40 needs 64 and gets a
            // new page.
            if (!started || continuing || !settings.multiplePanes || n + slot + kPaneGap > lines)
                newPage();
            else
                slot += kPaneGap;
            int last = end;
            // Only a pane on a fresh page can be split. With 60 lines and a 4-line header, 130
            // lines end at 56, 112 and 130. The room check above guarantees at least one line per
            // turn, so the loop ends.
            if (last - done + slot > lines)
                last = done + lines - slot;
            for (int l = done + 1; l <= last; ++l)
                writer.line(page, slot++, pane.line(l));
            done = last;
            continuing = true;
            textPrinted = true;
        }
    }

    double used = 0;
    int placed = 0;
    if (textPrinted) {
        used = static_cast<double>(slot + kPaneGap) / lines * 100.0;
        // Text counts as the page's first occupant, so a graph that fits becomes number 2 and
        // stays on this page.
        placed = settings.multiplePanes ? 1 : 0;
    }
    for (const PrintedGraphPane& graph : graphs) {
        // At 50 percent each, the first graph gets place 1 and a new page, the second finds 50
        // left and gets place 2, and the third finds 0 left and starts over at 1. Without sharing,
        // placed stays 0 and each graph opens a page.
        if (settings.multiplePanes) {
            if (100.0 - used < settings.verticalSize)
                placed = 1;
            else
                ++placed;
        }
        if (placed < 2) {
            used = 0;
            newPage();
        }
        if (writer.drawing(page) && graph.draw)
            graph.draw(*pass.output, placed, used, static_cast<double>(slot) / lines);
        used += settings.verticalSize;
    }
    return page;
}

GraphPlace graphPlace(const DeviceCaps& page, const PageSettings& settings, int placed, double used, double lineShare)
{
    GraphPlace place;
    if (page.width <= 0 || page.height <= 0)
        return place;
    int left = static_cast<int>(page.dpiX * settings.leftMargin);
    int right = static_cast<int>(page.dpiX * settings.rightMargin);
    int top = static_cast<int>(page.dpiY * settings.topMargin);
    int bottom = static_cast<int>(page.dpiY * settings.bottomMargin);
    fitMargins(page.width, left, right);
    fitMargins(page.height, top, bottom);
    auto percent = [](double share) { return static_cast<int>(share * 100.0 + 0.5); };
    // All four values are insets from their own edge until right and bottom are turned into
    // positions at the end.
    int l = percent(static_cast<double>(left) / page.width);
    int r = percent(static_cast<double>(right) / page.width);
    int b = percent(static_cast<double>(bottom) / page.height);
    int t = percent(static_cast<double>(top) / page.height + lineShare);
    const int roomHigh = 100 - b - t;
    const int roomWide = 100 - r - l;
    place.height = static_cast<int>(settings.verticalSize * roomHigh * 0.01);
    place.width = static_cast<int>(settings.horizontalSize * roomWide * 0.01);
    const int sideways = static_cast<int>((100 - settings.horizontalSize) * roomWide * 0.01 * 0.5);
    l += sideways;
    r += sideways;
    // With top inset 15, bottom inset 5 and a vertical size of 50, the room is 80 and the height
    // 40. Place 1 with used 0 spans 15 to 55, and place 2 with used 50 spans 55 to 95. A graph
    // alone gets 20 on both sides and spans 35 to 75.
    if (settings.multiplePanes && placed != 0) {
        t += static_cast<int>(used * roomHigh * 0.01);
        b += static_cast<int>((100 - used - settings.verticalSize) * roomHigh * 0.01);
    } else {
        const int centred = static_cast<int>((100 - settings.verticalSize) * roomHigh * 0.01 * 0.5);
        t += centred;
        b += centred;
    }
    place.left = l;
    place.top = t;
    place.right = 100 - r;
    place.bottom = 100 - b;
    return place;
}

} // namespace platform
