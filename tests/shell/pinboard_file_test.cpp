// The Pinboard file's bytes, the reader's refusals, and where a printed page puts its header
// lines and cells.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/canvas_recording.h"
#include "shell/pinboard_format.h"
#include "shell/pinboard_print.h"
#include "shell/server_item.h"
#include "tests/shell/pinboard_file_fixture.h"

namespace orvan::test {
namespace {

// The reason is handed over on success too, and is then expected to be empty, so a test can check
// both outcomes through the same string.
std::optional<PinboardFileContents> read(const std::vector<std::byte>& bytes, std::string* why = nullptr)
{
    std::string error;
    auto contents = readPinboardBytes(bytes, error);
    if (why)
        *why = error;
    return contents;
}

template <class T> T wordAt(const std::vector<std::byte>& bytes, std::size_t at)
{
    T value{};
    // Copied byte by byte because the path and text lengths leave later words at unaligned
    // offsets. The caller must make sure that the whole value lies inside the bytes.
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

TEST(PinboardFile, TheLayoutIsThatOfTheFormatAndReadsBackWhole)
{
    const PinboardFileContents contents = samplePinboard();
    const std::vector<std::byte> bytes = writePinboardBytes(contents);
    const std::size_t path = contents.casebookPath.size();
    // The file opens with the path's length and the path, followed by the number of pages. The
    // sample path has 19 characters, so the page count is at byte 23.
    ASSERT_EQ(wordAt<std::uint32_t>(bytes, 0), path);
    ASSERT_EQ(wordAt<std::uint32_t>(bytes, 4 + path), 2u);
    // The second page's layout code and its cells per row, at their offsets in its record.
    const std::size_t second = 8 + path + 380;
    EXPECT_EQ(wordAt<std::int32_t>(bytes, second), 9);
    // The three cells-per-column words begin at 356 and take 12 bytes, which puts the cells per
    // row at 368.
    EXPECT_EQ(wordAt<std::int32_t>(bytes, second + 368), 2);
    std::size_t at = 8 + path + 2 * 380;
    ASSERT_EQ(wordAt<std::uint32_t>(bytes, at), 4u);
    at += 4;
    // The text item: its 36-byte header, the length and the text.
    EXPECT_EQ(wordAt<std::int32_t>(bytes, at + 4), 3);
    EXPECT_EQ(wordAt<std::uint32_t>(bytes, at + 12), 777u);
    // The word at offset 24 says whether the item is a graph, and what follows the header depends
    // on it: a text length or a presence word.
    EXPECT_EQ(wordAt<std::int32_t>(bytes, at + 24), 0);
    EXPECT_EQ(wordAt<std::uint32_t>(bytes, at + 36), contents.items[0].item.text.size());
    // 36 bytes of header, 4 of length, then the text without padding or a closing zero.
    at += 40 + contents.items[0].item.text.size();
    // The two-dimensional graph: presence, the eleven counts, 2096 bytes of settings, then the
    // record's sections by the size rule (no z array).
    EXPECT_EQ(wordAt<std::int32_t>(bytes, at + 24), 1);
    EXPECT_NE(wordAt<std::uint32_t>(bytes, at + 36), 0u);
    const std::size_t counts = at + 40;
    const records::SectionCounts c = contents.items[1].graph->record.counts();
    EXPECT_EQ(wordAt<std::uint32_t>(bytes, counts + 12), 3u);
    EXPECT_EQ(wordAt<std::uint32_t>(bytes, counts + 20), static_cast<std::uint32_t>(c.points));
    // Eleven counts of 4 bytes end at 44, where the settings begin with the background colour.
    EXPECT_EQ(wordAt<std::int32_t>(bytes, counts + 44), contents.items[1].graph->settings.backColor);
    // With the counts sampleGraph asks for this is 6692 bytes, of which 100 + 256 + 5120 do not
    // depend on any count. A point takes 20 bytes here: x, y and a label number.
    const std::uint64_t sections = 100 + 32ull * c.rectangles + 8ull * c.barSeries + 24ull * c.matrixRows +
                                   12ull * c.pointSeries + 20ull * c.points + 96ull * c.facets + 8ull * c.facetSeries +
                                   44ull * c.textElements + 64ull * c.textLineCount + 256 + 5120 +
                                   160ull * c.textLineCapacity;
    at = counts + 44 + 2096 + sections;
    // The item whose graph the engine no longer had: presence word 0 and nothing after it.
    EXPECT_EQ(wordAt<std::uint32_t>(bytes, at + 36), 0u);
    at += 40;
    const records::SectionCounts z = contents.items[3].graph->record.counts();
    // A matrix row grows from 24 to 32 bytes and a point from 20 to 28, one more double each.
    // Comparing with the total size also proves that nothing follows the last item.
    EXPECT_EQ(bytes.size(), at + 36 + 4 + 44 + 2096 + 100 + 32ull * z.matrixRows + 28ull * z.points + 256 + 5120);

    const auto back = read(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->casebookPath, contents.casebookPath);
    EXPECT_EQ(back->pages, contents.pages);
    ASSERT_EQ(back->items.size(), contents.items.size());
    for (std::size_t k = 0; k < contents.items.size(); ++k) {
        EXPECT_EQ(back->items[k].item, contents.items[k].item) << k;
        EXPECT_EQ(back->items[k].graph.has_value(), contents.items[k].graph.has_value()) << k;
    }
    // Writing again what was read covers the fields not compared one by one: a value lost in
    // reading would change the bytes.
    EXPECT_EQ(writePinboardBytes(*back), bytes);
    const records::GraphRecord& r = back->items[3].graph->record;
    EXPECT_EQ(r.z, contents.items[3].graph->record.z);
    // Compares the whole substitution storage as raw bytes, including the parts the sample never
    // filled.
    EXPECT_EQ(std::memcmp(&back->items[1].graph->record.substitutions, &contents.items[1].graph->record.substitutions,
                          sizeof r.substitutions),
              0);
    EXPECT_EQ(back->items[1].graph->settings.faceNames, contents.items[1].graph->settings.faceNames);
    EXPECT_EQ(back->items[1].graph->settings.callerDoubles, contents.items[1].graph->settings.callerDoubles);
}

TEST(PinboardFile, EveryTruncationIsRefused)
{
    const std::vector<std::byte> bytes = writePinboardBytes(samplePinboard());
    // Tries each prefix, from the empty file to one byte short. This covers cuts inside a word as
    // well as cuts exactly between two sections, and each must come with a reason.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string why;
        EXPECT_FALSE(
            read(std::vector<std::byte>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)), &why))
            << size;
        EXPECT_FALSE(why.empty()) << size;
    }
}

TEST(PinboardFile, CountsAndPlacesThatCannotBeAreRefused)
{
    const PinboardFileContents sample = samplePinboard();
    const std::size_t path = sample.casebookPath.size();
    const std::size_t items = 8 + path + 2 * 380;
    const std::size_t firstItem = items + 4;
    // Relies on the first item being the text and the second the flat graph: the graph item starts
    // after the text item's 40 bytes and its text.
    const std::size_t graphItem = firstItem + 40 + sample.items[0].item.text.size();
    const std::size_t counts = graphItem + 40;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t word;
    };
    // Each case overwrites one 32-bit word. The limits are tested just beyond the edge where there
    // is one: cells run from 0 to 8, so 9 is refused, and 0x80000000 is the first count that no
    // longer fits in an int32.
    const Case cases[] = {
        {"path longer than the file", 0, 0x7FFFFFF0u},
        {"more pages than bytes", 4 + path, 0x00FFFFFFu},
        {"cells per column over 3", 8 + path + 356, 4},
        {"more items than bytes", items, 0xFFFFFFFFu},
        {"item on page 0", firstItem, 0},
        {"item past the last page", firstItem, 3},
        {"cell 9", firstItem + 4, 9},
        {"text longer than the file", firstItem + 36, 1000000},
        {"point-row width 5", counts + 12, 5},
        {"more lines than the capacity", counts + 40, 1000},
        {"a count past int32", counts + 20, 0x80000000u},
        {"a section count the file cannot hold", counts, 100000},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, so that only one word is wrong at a time.
        std::vector<std::byte> bytes = writePinboardBytes(sample);
        std::memcpy(bytes.data() + c.at, &c.word, 4);
        std::string why;
        EXPECT_FALSE(read(bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // One byte too many is damage as well: the file must end exactly after its last item.
    std::vector<std::byte> longer = writePinboardBytes(sample);
    longer.push_back(std::byte{0});
    EXPECT_FALSE(read(longer));
}

// A text's length and a page's cell sizes that are no number (NaN, either infinity) make the
// file damaged, with the reader's reason; a number of any size does not.
TEST(PinboardFile, ALengthOrCellSizeThatIsNoNumberIsRefused)
{
    struct Case {
        const char* what;
        std::function<void(PinboardFileContents&, double)> damage;
    };
    const Case cases[] = {
        {"a text's length",
         [](PinboardFileContents& c, double v) { c.items[1].graph->record.placements[2].length = v; }},
        {"a column's share", [](PinboardFileContents& c, double v) { c.pages[1].columnFractions[1] = v; }},
        {"a cell's height", [](PinboardFileContents& c, double v) { c.pages[0].cellHeightInRowFractions[4] = v; }},
    };
    // Three values that are no number and one very large number go through the same path, and
    // std::isfinite gives the expected outcome for both the result and the reason. 1e300 must be
    // accepted.
    for (const Case& c : cases)
        for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(), 1e300}) {
            PinboardFileContents contents = samplePinboard();
            // The first case writes through the optional graph of the second item, so its presence
            // is checked before the damage is done.
            ASSERT_TRUE(contents.items.size() > 1 && contents.items[1].graph) << "the sample's second item is a graph";
            c.damage(contents, value);
            std::string why;
            EXPECT_EQ(read(writePinboardBytes(contents), &why).has_value(), std::isfinite(value))
                << c.what << " " << value;
            EXPECT_EQ(why.empty(), std::isfinite(value)) << c.what << " " << value;
        }
}

// A page of 1000 by 1100 units at 100 per inch; the recording canvas's fixed-pitch font.
platform::RecordingCanvas printerPage()
{
    return platform::RecordingCanvas(platform::DeviceCaps::forSize(1000, 1100, 100, 100));
}

// On the page above, half an inch is 50 units and one inch is 100, which gives the 50 and 100
// expected for the header positions below.
platform::PageSettings settings(std::string header, std::string file, std::string date)
{
    platform::PageSettings s;
    s.topMargin = 0.5;
    s.bottomMargin = 0.5;
    s.leftMargin = 1.0;
    s.rightMargin = 1.0;
    s.header = std::move(header);
    s.fileLine = std::move(file);
    s.dateLine = std::move(date);
    s.font.height = 20;
    return s;
}

TEST(PinboardPrinting, HeaderLinesSetWhereTheCellsBegin)
{
    platform::RecordingCanvas page = printerPage();
    // The font is selected before the page is measured, so that line height and characters per
    // line are those of the printed text.
    page.selectFont(settings("", "", "").font);
    const auto geometry = platform::pageGeometry(page, settings("", "", ""));
    ASSERT_TRUE(geometry);
    const int line = geometry->lineHeight;
    const double lines = geometry->linesPerPage;
    struct Case {
        const char* header;
        const char* file;
        const char* date;
        std::vector<int> rows; // of the lines written, in lines below the top margin
        int cellsAfter;        // lines the cells start below the top margin
    };
    // Header lines begin one line below the margin and leave out the empty ones without a gap. The
    // cells start two lines after the last: three lines written give 5, one gives 3. Without any
    // header no space is kept.
    const Case cases[] = {
        {"", "", "", {}, 0},
        {"", "", "12/14/26 05:30", {1}, 3},
        {"Report", "", "", {1}, 3},
        {"Report", "book (data)", "12/14/26", {1, 2, 3}, 5},
        {"", "book (data)", "12/14/26", {1, 2}, 4},
    };
    for (const Case& c : cases) {
        const auto frame = pinboardPageFrame(page, settings(c.header, c.file, c.date), 100, 50);
        ASSERT_TRUE(frame) << c.header << c.date;
        ASSERT_EQ(frame->header.size(), c.rows.size()) << c.header << c.date;
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            EXPECT_EQ(frame->header[k].at.x, 100);
            EXPECT_EQ(frame->header[k].at.y, 50 + c.rows[k] * line) << k;
        }
        // Margins come back as shares of the page: the header's lines over the lines per page,
        // plus 50 of 1100 units for the top margin itself.
        EXPECT_DOUBLE_EQ(frame->top, c.cellsAfter / lines + 50.0 / 1100.0) << c.header << c.date;
        EXPECT_DOUBLE_EQ(frame->left, 0.1);
        EXPECT_DOUBLE_EQ(frame->right, 0.1);
        EXPECT_DOUBLE_EQ(frame->bottom, 50.0 / 1100.0);
    }
    // The date alone is the first header line.
    const auto dated = pinboardPageFrame(page, settings("", "", "12/14/26 05:30"), 100, 50);
    EXPECT_EQ(dated->header[0].text, "12/14/26 05:30");
    // Default graph sizes: no inset across, a quarter of the cell above and below; odd sizes
    // truncate towards zero.
    EXPECT_EQ(dated->horizontalInset, 0);
    EXPECT_EQ(dated->verticalInset, 25);
    // The inset is half of what the graph leaves free: (100 - 81) / 2 = 9.5, cut to 9, and 0 for a
    // graph of full height.
    const auto odd = pinboardPageFrame(page, settings("", "", ""), 81, 100);
    EXPECT_EQ(odd->horizontalInset, 9);
    EXPECT_EQ(odd->verticalInset, 0);
    // A header longer than the printed line is cut to what fits.
    const std::string wide(500, 'x');
    const auto cut = pinboardPageFrame(page, settings(wide, "", ""), 100, 50);
    // The expected length comes from the page's own geometry, so the test holds for whatever width
    // the font has.
    EXPECT_EQ(static_cast<int>(cut->header[0].text.size()), geometry->charsPerLine);
}

TEST(PinboardPrinting, ACellTakesItsShareOfThePrintableArea)
{
    // Cells are numbered along the rows, three to a row: cell 4 is the middle column of the middle
    // row. Both sets of sizes add up to 400, the divisor in the cases below.
    const int widths[3] = {100, 200, 100};
    const int heights[3] = {300, 100, 0};
    struct Case {
        int cell;
        double left, right, top, bottom;
    };
    // Margins 0.1 on every side leave 0.8 across and down.
    const Case cases[] = {
        {0, 0.1, 0.1 + 0.8 * 300 / 400, 0.1, 0.1 + 0.8 * 100 / 400},
        {4, 0.1 + 0.8 * 100 / 400, 0.1 + 0.8 * 100 / 400, 0.1 + 0.8 * 300 / 400, 0.1},
        {5, 0.1 + 0.8 * 300 / 400, 0.1, 0.1 + 0.8 * 300 / 400, 0.1},
    };
    for (const Case& c : cases) {
        // The margins are read as the page's and overwritten with the cell's, so they start again
        // at 0.1 each time. Cell 0 has 100 of 400 across, so its right margin becomes 0.1 + 0.8 *
        // 0.75 = 0.7.
        double left = 0.1, right = 0.1, top = 0.1, bottom = 0.1;
        ASSERT_TRUE(cellMargins(c.cell, widths, heights, left, right, top, bottom)) << c.cell;
        EXPECT_DOUBLE_EQ(left, c.left) << c.cell;
        EXPECT_DOUBLE_EQ(right, c.right) << c.cell;
        EXPECT_DOUBLE_EQ(top, c.top) << c.cell;
        EXPECT_DOUBLE_EQ(bottom, c.bottom) << c.cell;
    }
    // A collapsed row prints nothing.
    double left = 0, right = 0, top = 0, bottom = 0;
    // Cell 7 lies in the third row, whose height is 0.
    EXPECT_FALSE(cellMargins(7, widths, heights, left, right, top, bottom));
    const int narrow[3] = {4, 200, 100};
    // A column need not be fully collapsed to be left out: a width of 4 is refused too.
    EXPECT_FALSE(cellMargins(3, narrow, heights, left, right, top, bottom));
}

TEST(ServerItem, NamesAndTheTextOfAPane)
{
    // The time is above the largest int32, so it must be printed as an unsigned number.
    EXPECT_EQ(CServerItem::itemNameOf('T', 4000000000u, 2), "T-4000000000-2");
    struct Case {
        const char* name;
        bool read;
        char kind;
        std::uint32_t time;
        std::uint32_t item;
    };
    // A name needs both dashes, and its numbers must be unsigned and fit in 32 bits. A refused
    // name still sets the outputs, to 'U' and zeros.
    const Case cases[] = {
        {"H-1765690000-9", true, 'H', 1765690000u, 9},
        {"T-5-1", true, 'T', 5, 1},
        {"T-5", false, 'U', 0, 0},
        {"T5-1", false, 'U', 0, 0},
        {"T--5-1", false, 'U', 0, 0},
        {"T-99999999999-1", false, 'U', 0, 0},
    };
    for (const Case& c : cases) {
        // Started with values that no case expects, so that outputs left untouched by a refused
        // name would be noticed.
        char kind = 'x';
        std::uint32_t time = 1;
        std::uint32_t item = 1;
        EXPECT_EQ(CServerItem::parseItemName(c.name, kind, time, item), c.read) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(time, c.time) << c.name;
        EXPECT_EQ(item, c.item) << c.name;
    }
    // Every line ended by CR LF, then one zero byte; no lines leave the zero byte alone.
    EXPECT_EQ(CServerItem::serverText({"Count = 32", "", "Mean = 20.09"}),
              std::string("Count = 32\r\n\r\nMean = 20.09\r\n\0", 29));
    // The length is given explicitly because a string made from a plain literal ends at the first
    // zero byte. The text above is 10 + 2, 0 + 2, 12 + 2 and the closing zero, 29 in all.
    EXPECT_EQ(CServerItem::serverText({}), std::string(1, '\0'));
}

} // namespace
} // namespace orvan::test
