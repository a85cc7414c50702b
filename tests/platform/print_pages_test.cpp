/*
 * Runs the page layouts for data sheets, text and mixed panes on a recording canvas and compares
 * page counts, texts and positions with values worked out by hand. A layout called with an empty
 * PagePass counts pages without drawing; with a canvas and a page number it places that one page
 * and still returns the full count. The helpers fix paper, font and margins so that a line is 20
 * units high and a character 10 wide, which the expected numbers rest on. The last test checks the
 * arithmetic that places a graph, in percent of the page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas_recording.h"
#include "platform/print_pages.h"

namespace {

using platform::PagePass;
using platform::PageSettings;
using platform::RecordingCanvas;

// 100 units to the inch and a 20-unit font 10 units wide: 80 characters on 800 units, one line
// for every 20 units of height.
RecordingCanvas page(int height = 1200, int width = 800)
{
    // Height comes first in this helper but second in forSize, so page(1100, 850) is an upright
    // sheet 850 wide.
    return RecordingCanvas(platform::DeviceCaps::forSize(width, height, 100, 100));
}

// Zero margins leave the full 1200 by 800 units: 60 lines of 80 characters on the default page.
PageSettings noMargins()
{
    PageSettings s;
    s.topMargin = s.bottomMargin = s.leftMargin = s.rightMargin = 0;
    s.font.height = 20;
    s.screenDpiY = 100;
    return s;
}

std::vector<std::string> texts(const RecordingCanvas& canvas)
{
    std::vector<std::string> out;
    for (const auto& p : canvas.primitives())
        out.push_back(p.text);
    return out;
}

TEST(PageGeometry, MarginsThatDoNotFitTakeFortyPercentEach)
{
    struct Case {
        double left, right, top, bottom;
        int expectLeft, expectRight, expectTop, expectBottom;
    };
    // An 8.5 by 11 inch page at 100 units to the inch.
    const Case cases[] = {
        {5, 5, 0.5, 0.5, 340, 340, 50, 50},
        {0.1, 0.1, 6, 6, 10, 10, 440, 440},
        {1, 2, 0.25, 0.75, 100, 200, 25, 75},
    };
    // In the first case two margins of 5 inches ask for 1000 of 850 units, so each side gets 40 %
    // of 850, which is 340, and the 170 units left hold 17 characters. In the third case 100 and
    // 200 units fit and stay as they are, though they differ.
    for (const Case& c : cases) {
        RecordingCanvas canvas = page(1100, 850);
        PageSettings s = noMargins();
        s.leftMargin = c.left;
        s.rightMargin = c.right;
        s.topMargin = c.top;
        s.bottomMargin = c.bottom;
        canvas.selectFont(s.font);
        const auto g = platform::pageGeometry(canvas, s);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->left, c.expectLeft);
        EXPECT_EQ(g->right, c.expectRight);
        EXPECT_EQ(g->top, c.expectTop);
        EXPECT_EQ(g->bottom, c.expectBottom);
        EXPECT_EQ(g->charsPerLine, (850 - c.expectLeft - c.expectRight) / 10);
        EXPECT_EQ(g->linesPerPage, (1100 - c.expectTop - c.expectBottom) / 20);
    }
}

// Eight blanks for the row number, then each name in a field of 14.
std::string namesLine(const std::vector<std::string>& letters)
{
    // The trailing blanks count: five names make 8 + 5 * 14 = 78 characters, the length of the
    // dashed line under them. A sixth would need 92, and the page holds 80.
    std::string line(8, ' ');
    for (const std::string& l : letters)
        line += l + "-name" + std::string(8, ' ');
    return line;
}

struct Sheet {
    platform::SheetPrintSource source;
    Sheet(int columns, int rows)
    {
        for (int c = 0; c < columns; ++c) {
            source.names.push_back(std::string(1, static_cast<char>('A' + c)) + "-name");
            source.widths.push_back(13);
        }
        for (int r = 1; r <= rows; ++r)
            source.rows.push_back(r);
        // The value shows where it came from: row 1, column 5 gives 105. Rows count from 1 and
        // columns from 0.
        source.cell = [](int row, int column) { return std::to_string(row * 100 + column); };
        source.titleLine = [](int p) { return "File: data.kd3  Page " + std::to_string(p); };
    }
};

TEST(SheetPages, BandsOfFiveColumnsGoDownAllRowsBeforeTheNextBand)
{
    const Sheet sheet(12, 100); // 56 rows fit below the 4 lines above them
    RecordingCanvas counter = page();
    const int pages = platform::layoutSheetPages(counter, noMargins(), sheet.source, {});
    EXPECT_EQ(pages, 6); // bands of 5, 5 and 2 columns, two pages each
    EXPECT_TRUE(counter.primitives().empty());

    // Page 3 is the first page of the second band, since the first band's 100 rows take pages 1
    // and 2 with 56 and 44 rows.
    RecordingCanvas out = page();
    EXPECT_EQ(platform::layoutSheetPages(out, noMargins(), sheet.source, PagePass{&out, 3}), pages);
    const auto lines = texts(out);
    // Title, names and dashes are three texts over four slots, because the empty line after the
    // title leaves no record.
    ASSERT_EQ(lines.size(), 3u + 56u);
    EXPECT_EQ(lines[0], "File: data.kd3  Page 3");
    EXPECT_EQ(lines[1], namesLine({"F", "G", "H", "I", "J"}));
    EXPECT_EQ(lines[2], std::string(78, '-'));
    EXPECT_EQ(lines[3].substr(0, 25), "1       105           106");
    EXPECT_EQ(out.primitives()[0].points[0].y, 20); // slot 0 is one line below the top
    EXPECT_EQ(out.primitives()[1].points[0].y, 60); // an empty line after the title

    // Page 6 ends the job: the last two of the twelve columns, with rows 57 to 100.
    RecordingCanvas last = page();
    platform::layoutSheetPages(last, noMargins(), sheet.source, PagePass{&last, 6});
    const auto tail = texts(last);
    EXPECT_EQ(tail[1], namesLine({"K", "L"}));
    EXPECT_EQ(tail.back().substr(0, 8), "100     ");
    EXPECT_EQ(tail.size(), 3u + 44u);
}

TEST(SheetPages, HeaderAndDateComeFirstAndAPageWithoutRoomEndsTheJob)
{
    const Sheet sheet(2, 3);
    PageSettings s = noMargins();
    s.header = "Quarterly figures";
    s.dateLine = "Monday, 14 December 2026 04:30";
    RecordingCanvas out = page();
    EXPECT_EQ(platform::layoutSheetPages(out, s, sheet.source, PagePass{&out, 1}), 1);
    const auto lines = texts(out);
    EXPECT_EQ(lines[0], "Quarterly figures");
    EXPECT_EQ(lines[1], s.dateLine);
    EXPECT_EQ(lines[2], "File: data.kd3  Page 1");

    // 8 lines: the 4 header lines and 4 more leave no row.
    RecordingCanvas tiny = page(160);
    EXPECT_EQ(platform::layoutSheetPages(tiny, s, sheet.source, PagePass{&tiny, 1}), platform::kNoRoomOnPage);
    EXPECT_TRUE(tiny.primitives().empty());
}

TEST(TextPages, LinesFillPagesUnderTheHeaderBlockAndCutLongLines)
{
    auto line = [](int i) { return i == 0 ? std::string(100, 'x') : "line " + std::to_string(i + 1); };
    RecordingCanvas counter = page(1100); // 55 lines
    EXPECT_EQ(platform::layoutTextPages(counter, noMargins(), 111, line, {}), 3);

    std::vector<std::size_t> perPage;
    for (int p = 1; p <= 3; ++p) {
        RecordingCanvas out = page(1100);
        platform::layoutTextPages(out, noMargins(), 111, line, PagePass{&out, p});
        perPage.push_back(out.primitives().size());
        if (p == 1) {
            EXPECT_EQ(out.primitives()[0].text, std::string(80, 'x'));
        }
        if (p == 3) {
            EXPECT_EQ(out.primitives()[0].text, "line 111");
        }
    }
    EXPECT_EQ(perPage, (std::vector<std::size_t>{55, 55, 1}));

    PageSettings s = noMargins();
    s.header = "H";
    s.fileLine = "Casebook (cars.kd3)";
    s.dateLine = "date";
    RecordingCanvas out = page(1100);
    EXPECT_EQ(platform::layoutTextPages(out, s, 111, line, PagePass{&out, 2}), 3); // 50 lines a page
    const auto lines = texts(out);
    EXPECT_EQ((std::vector<std::string>(lines.begin(), lines.begin() + 4)),
              (std::vector<std::string>{"H", "Casebook (cars.kd3)", "date", "line 51"}));

    // Five header lines on a five-line page: the job ends instead of looping.
    RecordingCanvas tiny = page(100);
    EXPECT_EQ(platform::layoutTextPages(tiny, s, 111, line, PagePass{&tiny, 1}), platform::kNoRoomOnPage);
    EXPECT_EQ(platform::layoutTextPages(tiny, noMargins(), 0, line, {}), 0);
}

platform::PrintedTextPane pane(int lines, char tag)
{
    return {lines, [tag](int l) { return std::string(1, tag) + std::to_string(l); }};
}

TEST(PanePages, PanesShareAPageOnlyWhenSeveralPanesAreOnAndTheyFit)
{
    struct Case {
        bool multiple;
        int first, second;
        int pages;
    };
    // Four empty lines separate panes on a page of 60: 30 + 4 + 26 = 60 just fits, 30 + 4 + 27 =
    // 61 goes on to a second page. With several panes off, the second pane gets its own page
    // although 54 lines would fit.
    const Case cases[] = {{true, 30, 20, 1}, {true, 30, 27, 2}, {true, 30, 26, 1}, {false, 30, 20, 2}};
    for (const Case& c : cases) {
        PageSettings s = noMargins();
        s.multiplePanes = c.multiple;
        RecordingCanvas counter = page();
        EXPECT_EQ(platform::layoutPanes(counter, s, {pane(c.first, 'a'), pane(c.second, 'b')}, {}, 0, {}), c.pages)
            << c.first << "+" << c.second;
    }
    PageSettings s = noMargins();
    s.multiplePanes = true;
    RecordingCanvas out = page();
    platform::layoutPanes(out, s, {pane(30, 'a'), pane(20, 'b')}, {}, 0, PagePass{&out, 1});
    ASSERT_EQ(out.primitives().size(), 50u);
    EXPECT_EQ(out.primitives()[30].text, "b1");
    EXPECT_EQ(out.primitives()[30].points[0].y, (34 + 1) * 20); // after four empty lines
}

TEST(PanePages, ALongPaneContinuesWithTheHeaderOnEveryPageAndNumbersGoOn)
{
    PageSettings s = noMargins();
    s.header = "Report"; // 3 lines, 57 left
    RecordingCanvas counter = page();
    EXPECT_EQ(platform::layoutPanes(counter, s, {pane(130, 'a')}, {}, 4, {}), 7);
    RecordingCanvas out = page();
    platform::layoutPanes(out, s, {pane(130, 'a')}, {}, 4, PagePass{&out, 7});
    const auto lines = texts(out);
    ASSERT_EQ(lines.size(), 1u + 16u);
    EXPECT_EQ(lines[0], "Report");
    EXPECT_EQ(lines[1], "a115");

    // A selection of lines 3 to 5 prints only those.
    RecordingCanvas part = page();
    platform::PrintedTextPane selected = pane(10, 'a');
    selected.first = 3;
    selected.last = 5;
    platform::layoutPanes(part, noMargins(), {selected}, {}, 0, PagePass{&part, 1});
    EXPECT_EQ(texts(part), (std::vector<std::string>{"a3", "a4", "a5"}));

    // No line below the header: nothing is placed and the job ends.
    RecordingCanvas tiny = page(60);
    EXPECT_EQ(platform::layoutPanes(tiny, s, {pane(130, 'a')}, {}, 0, PagePass{&tiny, 1}), 0);
}

TEST(PanePages, GraphsShareAPageByTheirVerticalShare)
{
    std::vector<std::vector<double>> calls;
    // The drawing callback only notes its arguments, so the test sees what a graph is told about
    // its page: how many panes are placed, itself included, the percentage used before it, and the
    // share of the page's lines that hold text.
    auto graph = [&calls](int) {
        return platform::PrintedGraphPane{[&calls](platform::Canvas&, int placed, double used, double share) {
            calls.push_back({static_cast<double>(placed), used, share});
        }};
    };
    PageSettings s = noMargins();
    s.multiplePanes = true;
    RecordingCanvas counter = page();
    // At 50 % each, two graphs fill the first page and the third needs another.
    EXPECT_EQ(platform::layoutPanes(counter, s, {}, {graph(1), graph(2), graph(3)}, 0, {}), 2);
    // Under 26 lines of text (30 with the gap: half the page) one 50 % graph still fits.
    EXPECT_EQ(platform::layoutPanes(counter, s, {pane(26, 'a')}, {graph(1), graph(2)}, 0, {}), 2);
    EXPECT_EQ(platform::layoutPanes(counter, s, {pane(27, 'a')}, {graph(1)}, 0, {}), 2);

    for (int p = 1; p <= 2; ++p) {
        RecordingCanvas out = page();
        platform::layoutPanes(out, s, {pane(26, 'a')}, {graph(1), graph(2)}, 0, PagePass{&out, p});
    }
    // Two calls in all: the counting runs above draw no graph, and each drawing run calls just the
    // graph on its page.
    ASSERT_EQ(calls.size(), 2u);
    // The pane and this graph make 2. The text with its gap used 30 of 60 lines, or 50 %, but the
    // share counts the 26 lines without the gap.
    EXPECT_EQ(calls[0], (std::vector<double>{2, 50, 26.0 / 60}));
    EXPECT_EQ(calls[1], (std::vector<double>{1, 0, 0}));

    s.multiplePanes = false;
    EXPECT_EQ(platform::layoutPanes(counter, s, {pane(5, 'a')}, {graph(1), graph(2)}, 0, {}), 3);
}

// A graph takes its share of the room between the margins and below the lines above it: alone
// it is centred, sharing a page it goes below the graphs placed before it.
TEST(PanePages, AGraphIsPlacedInItsShareOfTheRoomBetweenTheMargins)
{
    struct Case {
        bool multiple;
        int placed;
        double used, lineShare;
        platform::GraphPlace expected;
    };
    // An 8.5 by 11 inch page at 100 units to the inch: half-inch sides (6 %), inch top and
    // bottom (9 %); graphs of 80 % of the width and 50 % of the height.
    const Case cases[] = {
        {false, 0, 0, 0, {14, 29, 86, 71, 41, 70}},
        {true, 1, 0, 0, {14, 9, 86, 50, 41, 70}},
        {true, 2, 50, 0.1, {14, 55, 86, 91, 36, 70}},
        {false, 1, 50, 0.1, {14, 37, 86, 73, 36, 70}},
    };
    // The sides leave 100 - 2 * 6 = 88 % of the width, and 80 % of that gives 70. Top and bottom
    // leave 82 % of the height, half of which is 41; with a tenth taken by lines, 73.8 remain and
    // the half is cut to 36.
    for (const Case& c : cases) {
        PageSettings s = noMargins();
        s.leftMargin = s.rightMargin = 0.5;
        s.topMargin = s.bottomMargin = 1;
        s.horizontalSize = 80;
        s.verticalSize = 50;
        s.multiplePanes = c.multiple;
        const platform::GraphPlace at =
            platform::graphPlace(platform::DeviceCaps::forSize(850, 1100, 100, 100), s, c.placed, c.used, c.lineShare);
        SCOPED_TRACE(testing::Message() << c.multiple << " " << c.placed << " " << c.used);
        EXPECT_EQ((std::vector<int>{at.left, at.top, at.right, at.bottom, at.height, at.width}),
                  (std::vector<int>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom,
                                    c.expected.height, c.expected.width}));
    }
}

} // namespace
