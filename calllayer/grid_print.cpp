/*
 * Turns a block of grid cells into a print job. printGrid decodes the options record, settles
 * which columns and rows to print, derives the page geometry from the printer's resolution and the
 * scaled font, and cuts the block into pages before the first one is drawn. PageDrawer then paints
 * one page at a time from that geometry, which printGrid must have filled in beforehand. Once
 * startDoc has succeeded, each way out passes through endDoc, with true when the job stops early
 * and false when it is complete.
 */
#include "calllayer/grid_print.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "calllayer/number_fit.h"
#include "platform/canvas.h"
#include "platform/printer_device.h"

namespace tobrin {
namespace {

// The screen resolution the cell font's height is given in.
constexpr int kScreenDpi = 96;
// A margin pair that leaves no room becomes this share of the page on each side.
constexpr double kFallbackShare = 0.4;

// Builds the value byte by byte, lowest byte first, so neither the machine's byte order nor the
// record's unaligned offsets (30, 34 and so on) matter.
std::int32_t int32At(const PrintOptionsRecord& record, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(record[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

std::int16_t int16At(const PrintOptionsRecord& record, std::size_t offset)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(record[offset]) |
                                     static_cast<std::uint16_t>(static_cast<std::uint16_t>(record[offset + 1]) << 8));
}

// Negative, infinite and NaN values come back as 0, so a margin can't push the page area outside
// the paper.
double floatAt(const PrintOptionsRecord& record, std::size_t offset)
{
    // The bits are copied, not converted: the integer holds the float's pattern, not its value.
    const auto bits = static_cast<std::uint32_t>(int32At(record, offset));
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) && value >= 0.0f ? value : 0.0;
}

// Both margins are replaced even if just one is too large. On a page of 1000 units, 700 and 400
// add up to 1100, so each becomes 400 and 200 units stay free.
void fitMargins(int page, int& first, int& second)
{
    if (first + second > page) {
        first = static_cast<int>(kFallbackShare * page);
        second = first;
    }
}

// Finds the last row with text in the given columns, or 0 when there is none. Each column is
// searched upwards from its extent and only down to the best row so far: once column 1 has given
// 12, a column with extent 9 is not read at all.
int lastTextRow(const GridControl& grid, int firstColumn, int lastColumn)
{
    int last = 0;
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = std::min(grid.textExtent(c), grid.maxRows()); r > last; --r)
            if (!grid.cellTextView(c, r).empty()) {
                last = r;
                break;
            }
    return last;
}

// A column with nothing but a header text counts here, although lastTextRow ignores headers.
int lastTextColumn(const GridControl& grid)
{
    for (int c = grid.maxColumns(); c >= 1; --c)
        if (!grid.cellTextView(c, kHeaderRow).empty() || lastTextRow(grid, c, c) > 0)
            return c;
    return 0;
}

// One printed page: a band of columns over a run of rows.
struct PageBlock {
    // Counted from 1, with both ends included.
    int firstColumn, lastColumn, firstRow, lastRow;
};

// Keeps references to the grid, canvas and options, so these must outlive it.
class PageDrawer {
public:
    PageDrawer(const GridControl& grid, platform::Canvas& canvas, const GridPrintOptions& options)
        : grid_(grid), canvas_(canvas), options_(options)
    {
    }

    int charWidth = 1;
    int hPad = 1;
    int vPad = 1;
    int rowHeight = 1;
    int rowHeaderWidth = 0;
    int left = 0;
    int top = 0;

    // Rounds the width to whole characters, at least one, and adds the padding of both sides. With
    // charWidth 10 and hPad 5, a width of 8.6 gives 9 * 10 + 10 = 100 units.
    int columnWidth(int column) const
    {
        const double characters = grid_.columnWidth(column);
        return std::max(1, static_cast<int>(std::lround(characters))) * charWidth + 2 * hPad;
    }

    void draw(const PageBlock& block, int bodyTop) const
    {
        // The column edges, one more than there are columns: column k of the band lies between
        // xs[k] and xs[k + 1]. With left 50, a row header of 30 and widths 100 and 60 they are 80,
        // 180 and 240.
        std::vector<int> xs{left + rowHeaderWidth};
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            xs.push_back(xs.back() + columnWidth(c));
        int y = bodyTop;
        if (options_.columnHeaders) {
            for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
                std::string name = grid_.cellText(c, kHeaderRow);
                if (name.empty())
                    name = std::to_string(c);
                const std::size_t k = static_cast<std::size_t>(c - block.firstColumn);
                cellText(name, xs[k], xs[k + 1], y, platform::HAlign::Centre);
            }
            y += rowHeight;
        }
        const int firstRowTop = y;
        for (int r = block.firstRow; r <= block.lastRow; ++r) {
            if (options_.rowHeaders)
                cellText(std::to_string(r), left, left + rowHeaderWidth, y, platform::HAlign::Left);
            for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
                const std::size_t k = static_cast<std::size_t>(c - block.firstColumn);
                std::string text = grid_.cellText(c, r);
                // A number too wide for its cell is rounded to fit, as the window shows it.
                if (grid_.holdsNumbers(c) && !text.empty())
                    text = fittedNumberText(text, grid_.numberFormat().decimal, xs[k + 1] - xs[k] - 2 * hPad,
                                            [this](std::string_view t) { return canvas_.textExtent(t).width; });
                cellText(text, xs[k], xs[k + 1], y, platform::HAlign::Left);
            }
            y += rowHeight;
        }
        // Ruled last, when y has reached the bottom edge of the last row.
        if (options_.gridLines)
            rule(xs, bodyTop, firstRowTop, y);
    }

private:
    void cellText(const std::string& text, int x0, int x1, int y, platform::HAlign align) const
    {
        if (text.empty())
            return;
        const int room = x1 - x0 - 2 * hPad;
        const int width = canvas_.textExtent(text).width;
        int x = x0 + hPad;
        // A text wider than the room makes this offset negative; the maximum taken when drawing
        // moves it back to the left padding, so that its beginning stays visible.
        if (align == platform::HAlign::Centre)
            x = x0 + hPad + (room - width) / 2;
        // Clipping regions only ever shrink by intersection, so without the restore the next cell
        // would have no visible area left.
        canvas_.save();
        // A text longer than its cell is cut at the cell's edge.
        canvas_.intersectClipRect({x0 + 1, y, x1 - 1, y + rowHeight});
        canvas_.textOut({std::max(x, x0 + hPad), y + vPad}, text);
        canvas_.restore();
    }

    void rule(const std::vector<int>& xs, int bodyTop, int firstRowTop, int bottom) const
    {
        const int x0 = options_.rowHeaders ? left : xs.front();
        // The body is a whole number of row heights tall, so the last line falls exactly on the
        // bottom edge.
        for (int y = bodyTop; y <= bottom; y += rowHeight) {
            canvas_.moveTo({x0, y});
            canvas_.lineTo({xs.back(), y});
        }
        // The outer edge of the row numbers starts below the column headers, which leaves the
        // corner cell open on its left.
        if (options_.rowHeaders) {
            canvas_.moveTo({x0, firstRowTop});
            canvas_.lineTo({x0, bottom});
        }
        for (int x : xs) {
            canvas_.moveTo({x, bodyTop});
            canvas_.lineTo({x, bottom});
        }
    }

    const GridControl& grid_;
    platform::Canvas& canvas_;
    const GridPrintOptions& options_;
};

} // namespace

GridPrintOptions readPrintOptions(const PrintOptionsRecord& record)
{
    GridPrintOptions o;
    o.gridLines = int32At(record, 0) != 0;
    o.columnHeaders = int32At(record, 16) != 0;
    o.rowHeaders = int32At(record, 20) != 0;
    // Unlike the flags above, exactly 1 is needed here; other values mean down the rows first.
    o.acrossFirst = int16At(record, 28) == 1;
    o.area = {int32At(record, 30), int32At(record, 34), int32At(record, 38), int32At(record, 42)};
    o.leftMargin = floatAt(record, 50);
    o.topMargin = floatAt(record, 54);
    o.rightMargin = floatAt(record, 58);
    o.bottomMargin = floatAt(record, 62);
    return o;
}

int printGrid(const GridControl& grid, std::string_view title, const PrintOptionsRecord& record,
              platform::PrintDevice& printer, const GridPrintCalls& calls)
{
    const GridPrintOptions options = readPrintOptions(record);
    const int firstColumn = std::max(1, options.area.firstColumn);
    // The columns are settled before the rows, because an open row end is searched for in these
    // columns alone.
    const int lastColumn =
        options.area.lastColumn >= 1 ? std::min(options.area.lastColumn, grid.maxColumns()) : lastTextColumn(grid);
    const int firstRow = std::max(1, options.area.firstRow);
    const int lastRow = options.area.lastRow >= 1 ? std::min(options.area.lastRow, grid.maxRows())
                                                  : lastTextRow(grid, firstColumn, lastColumn);
    // Left before startDoc, so an empty block opens no print job.
    if (firstColumn > lastColumn || firstRow > lastRow)
        return 0;

    const platform::DeviceCaps caps = printer.pageCaps();
    int left = static_cast<int>(options.leftMargin * caps.dpiX);
    int right = static_cast<int>(options.rightMargin * caps.dpiX);
    int top = static_cast<int>(options.topMargin * caps.dpiY);
    int bottom = static_cast<int>(options.bottomMargin * caps.dpiY);
    fitMargins(caps.width, left, right);
    fitMargins(caps.height, top, bottom);

    if (!printer.startDoc(title))
        return 0;
    platform::Canvas& canvas = printer.canvas();
    platform::Font font = grid.font();
    if (font.face.empty()) {
        font.face = "Courier New";
        font.pitchAndFamily = platform::kFixedPitch | platform::kFamilyModern;
    }
    if (font.height == 0)
        font.height = 16;
    // The cell font is sized for the screen.
    font.height = static_cast<int>(static_cast<long long>(font.height) * caps.dpiY / kScreenDpi);
    canvas.selectFont(font);
    const platform::TextMetrics metrics = canvas.textMetrics();

    // All sizes below come from the font just selected, so it has to be selected before they are
    // measured.
    PageDrawer drawer(grid, canvas, options);
    drawer.charWidth = std::max(1, metrics.averageCharWidth);
    drawer.hPad = std::max(1, drawer.charWidth / 2);
    drawer.vPad = std::max(1, metrics.height / 6);
    drawer.rowHeight = metrics.height + 2 * drawer.vPad;
    drawer.left = left;
    drawer.top = top;
    // Sized for the longest row number of the whole job, so the columns start at the same place on
    // each page. A last row of 120 takes three digits plus one spare character.
    if (options.rowHeaders)
        drawer.rowHeaderWidth =
            (static_cast<int>(std::to_string(lastRow).size()) + 1) * drawer.charWidth + 2 * drawer.hPad;

    // The length is asked once, for page 1, and decides for the whole job whether room is kept for
    // a header and whether it is drawn.
    const int headerLength = calls.header ? calls.header(canvas, 0, 1) : 0;
    const int headerHeight = headerLength > 0 ? metrics.height + metrics.externalLeading + drawer.rowHeight / 2 : 0;
    const int bodyTop = top + headerHeight;
    // With a page height of 6600, a bottom margin of 300, bodyTop 500, column headers and rows of
    // 132, 5668 units remain, which hold 42 rows.
    const int rowsPerPage =
        (caps.height - bottom - bodyTop - (options.columnHeaders ? drawer.rowHeight : 0)) / drawer.rowHeight;
    if (rowsPerPage < 1) {
        printer.endDoc(true);
        return 0;
    }

    // Bands of columns as wide as the page takes, at least one column each.
    const int room = caps.width - left - right - drawer.rowHeaderWidth;
    std::vector<std::pair<int, int>> bands;
    // With room for 500 and widths of 200, 250 and 100, the first two share a band (450) and the
    // third starts another. A column wider than the room still gets a band, which keeps the loop
    // advancing.
    for (int c = firstColumn; c <= lastColumn;) {
        int end = c;
        int used = drawer.columnWidth(c);
        while (end < lastColumn && used + drawer.columnWidth(end + 1) <= room)
            used += drawer.columnWidth(++end);
        bands.emplace_back(c, end);
        c = end + 1;
    }
    // Rows 1 to 100 at 42 a page give the runs 1-42, 43-84 and 85-100.
    std::vector<std::pair<int, int>> runs;
    for (int r = firstRow; r <= lastRow; r += rowsPerPage)
        runs.emplace_back(r, std::min(lastRow, r + rowsPerPage - 1));
    std::vector<PageBlock> pages;
    if (options.acrossFirst) {
        for (const auto& run : runs)
            for (const auto& band : bands)
                pages.push_back({band.first, band.second, run.first, run.second});
    } else {
        for (const auto& band : bands)
            for (const auto& run : runs)
                pages.push_back({band.first, band.second, run.first, run.second});
    }

    for (std::size_t k = 0; k < pages.size(); ++k) {
        const int page = static_cast<int>(k) + 1;
        // The first page is drawn without a newPage call.
        if (page > 1 && !printer.newPage()) {
            printer.endDoc(true);
            return 0;
        }
        // Asked right before each page is drawn, so that a cancel while the last one went out
        // stops the job here.
        if (calls.keepGoing && !calls.keepGoing(canvas)) {
            printer.endDoc(true);
            return 0;
        }
        // A positive length also proves that calls.header is set, so it can be called without
        // another test.
        if (headerLength > 0) {
            // The header is drawn at the page's top left corner inside the margins.
            const platform::Point previous = canvas.setViewportOrg({left, top});
            calls.header(canvas, 2, page);
            canvas.setViewportOrg(previous);
        }
        // The drawer's coordinates already include the margins, so the origin must be back in its
        // old place by now.
        drawer.draw(pages[k], bodyTop);
    }
    printer.endDoc(false);
    return 1;
}

} // namespace tobrin
