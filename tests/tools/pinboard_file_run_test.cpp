// orvan-run's Pinboard files: a Pinboard saved, read by a walk of the file's layout, opened and
// saved again, refused when damaged, kept with its Casebook, printed and written as a metafile.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// The arguments given before the analysis' own come first: sheet steps such as --answer.
Finished run(const std::vector<std::string>& arguments, const std::vector<std::string>& before = {})
{
    QStringList list;
    for (const std::string& argument : before)
        list << QString::fromStdString(argument);
    list << "--data" << QString::fromStdString((fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string())
         << "--command"
         << "32788"
         << "--field"
         << "1=mpg"
         << "--commentator"
         << "off";
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return runOrvan(list);
}

// The file walked by its layout alone, as another reader of it would: every count and length
// taken as it stands, and the walk must end on the file's last byte.
struct Walked {
    bool whole = false;
    std::string path;
    std::uint32_t pages = 0;
    struct Item {
        std::int32_t page = 0, cell = 0, linked = 0, graph = 0, first = 0, last = 0;
        std::string text;
        std::uint32_t counts[11] = {};
        std::int32_t substitutionLengths[64] = {};
    };
    std::vector<Item> items;
};

Walked walk(const std::string& bytes)
{
    Walked w;
    std::size_t at = 0;
    bool ok = true;
    const auto word = [&]() -> std::uint32_t {
        std::uint32_t v = 0;
        if (at + 4 > bytes.size())
            return ok = false, 0;
        std::memcpy(&v, bytes.data() + at, 4);
        at += 4;
        return v;
    };
    const auto skip = [&](std::uint64_t n) {
        if (n > bytes.size() - std::min(at, bytes.size()))
            ok = false;
        else
            at += n;
    };
    const std::uint32_t length = word();
    if (ok && length <= bytes.size() - at)
        w.path = bytes.substr(at, length);
    skip(length);
    w.pages = word();
    skip(380ull * w.pages);
    const std::uint32_t items = word();
    for (std::uint32_t k = 0; ok && k < items; ++k) {
        Walked::Item item;
        std::int32_t header[9];
        for (auto& v : header)
            v = static_cast<std::int32_t>(word());
        item.page = header[0];
        item.cell = header[1];
        item.linked = header[5];
        item.graph = header[6];
        item.first = header[7];
        item.last = header[8];
        if (item.graph == 0) {
            const std::uint32_t t = word();
            if (ok && t <= bytes.size() - at)
                item.text = bytes.substr(at, t);
            skip(t);
        } else if (word() != 0) {
            for (auto& c : item.counts)
                c = word();
            std::int32_t threeD = 0;
            if (ok && at + 36 <= bytes.size())
                std::memcpy(&threeD, bytes.data() + at + 32, 4);
            skip(2096);
            const auto* c = item.counts;
            const std::uint64_t before8 = 100 + 32ull * c[0] + 8ull * c[1] + 8ull * c[2] * c[3] + 12ull * c[4] +
                                          c[5] * (threeD ? 28ull : 20ull) + 96ull * c[6] + 8ull * c[7] + 44ull * c[8] +
                                          64ull * c[10];
            skip(before8);
            if (ok && at + 256 <= bytes.size())
                std::memcpy(item.substitutionLengths, bytes.data() + at, 256);
            skip(256 + 5120 + 160ull * c[9]);
        }
        w.items.push_back(item);
    }
    w.whole = ok && at == bytes.size();
    return w;
}

class PinboardFileRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("orvan-pinfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(PinboardFileRun, ASavedPinboardReadsToItsLastByteAndSavesAgainTheSame)
{
    const Finished saved =
        run({"--items", "2", "--pin", "8@1.0", "--pin", "2:1-4@1.3", "--save-pinboard", file("p.vxg")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string bytes = readFile(file("p.vxg"));
    const Walked w = walk(bytes);
    ASSERT_TRUE(w.whole);
    EXPECT_EQ(w.path, "UNTITLED");
    EXPECT_EQ(w.pages, 1u);
    ASSERT_EQ(w.items.size(), 2u);
    const Walked::Item& graph = w.items[0];
    EXPECT_EQ(graph.graph, 1);
    EXPECT_EQ(graph.cell, 0);
    EXPECT_EQ(graph.counts[3], 3u);
    EXPECT_GT(graph.counts[9], 0u);
    EXPECT_LE(graph.counts[10], graph.counts[9]);
    // The text item holds lines 1 to 4 of pane 2 as the run printed them.
    const Walked::Item& text = w.items[1];
    EXPECT_EQ(text.graph, 0);
    EXPECT_EQ(text.cell, 3);
    EXPECT_EQ(text.first, 1);
    EXPECT_EQ(text.last, 4);
    const std::size_t pane = saved.out.find("=== item 2: ");
    ASSERT_NE(pane, std::string::npos) << saved.out;
    const std::size_t start = saved.out.find('\n', pane) + 1;
    std::size_t end = start;
    for (int line = 0; line < 4; ++line)
        end = saved.out.find('\n', end) + 1;
    EXPECT_EQ(text.text, saved.out.substr(start, end - start));

    // Opened and saved again: the same bytes. A truncated copy is refused with a message.
    const Finished again = run({"--pinboard-file", file("p.vxg"), "--pinboard-list", "--save-pinboard", file("q.vxg")});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("item 1.3 text source 2 linked 0 lines 1-4\n"), std::string::npos) << again.out;
    EXPECT_EQ(readFile(file("q.vxg")), bytes);
    std::ofstream(file("cut.vxg"), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 7));
    const Finished cut = run({"--pinboard-file", file("cut.vxg")});
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("Cannot open the Pinboard"), std::string::npos) << cut.err;

    // The reserved name and another extension are refused, nothing written.
    const Finished reserved = run({"--save-pinboard", file("pinboard.VXG")});
    EXPECT_EQ(reserved.status, 1);
    EXPECT_NE(reserved.err.find("PINBOARD is not a valid Pinboard name."), std::string::npos) << reserved.err;
    const Finished other = run({"--save-pinboard", file("p.txt")});
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.err.find("File extension must be VXG."), std::string::npos) << other.err;
    EXPECT_FALSE(fs::exists(file("pinboard.VXG")));
    EXPECT_FALSE(fs::exists(file("p.txt")));
}

TEST_F(PinboardFileRun, APinboardSavedWithItsCasebookKeepsItsLinks)
{
    const Finished saved =
        run({"--pin", "2:1-4@1.3:link", "--save-pinboard", file("links.vxg"), "--save-casebook", file("book.vxp")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(walk(readFile(file("links.vxg"))).path, file("book.vxp"));
    const Finished reopened = run({"--casebook", file("book.vxp"), "--pinboard-list"});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_NE(reopened.out.find("item 1.3 text source 2 linked 1 lines 1-4\n"), std::string::npos) << reopened.out;
    // Without its Casebook the same file drops the link (and, asked, does not load it).
    const Finished alone = run({"--pinboard-file", file("links.vxg"), "--pinboard-list"}, {"--answer", "7"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_NE(alone.out.find("item 1.3 text source 2 linked 0 lines 1-4\n"), std::string::npos) << alone.out;
}

// The record functions of a placeable metafile, after its 22-byte header and 18-byte header.
std::vector<std::uint16_t> metafileRecords(const std::string& bytes)
{
    std::vector<std::uint16_t> functions;
    std::size_t at = 22 + 18;
    while (at + 6 <= bytes.size()) {
        std::uint32_t words = 0;
        std::uint16_t function = 0;
        std::memcpy(&words, bytes.data() + at, 4);
        std::memcpy(&function, bytes.data() + at + 4, 2);
        functions.push_back(function);
        if (words < 3)
            break;
        at += 2ull * words;
    }
    return functions;
}

TEST_F(PinboardFileRun, PagesPrintAndTheCurrentPageBecomesAMetafile)
{
    const auto drawing = [](const std::string& wmf) {
        const auto records = metafileRecords(wmf);
        return std::count_if(records.begin(), records.end(), [](std::uint16_t f) {
            return f == 0x0325 || f == 0x0324 || f == 0x041B || f == 0x0521 || f == 0x0a32 || f == 0x0538;
        });
    };
    // The dialog opens on the page shown; All pages prints both.
    const Finished shown = run({"--pin", "2:1-4@1.3", "--pin", "8@2.0", "--print", "pinboard=" + file("shown.pdf")});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(pdfPages(file("shown.pdf")), 1);
    const Finished all = run({"--pin", "2:1-4@1.3", "--pin", "8@2.0", "--print-dialog", "1056=1", "--print",
                              "pinboard=" + file("all.pdf")});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(pdfPages(file("all.pdf")), 2);

    // A graph on page 3 and page 1 shown: its metafile has nothing drawn. Printing page 3
    // alone leaves page 3 the current page, whose metafile has the graph.
    const std::vector<std::string> third = {"--pin", "8@3.0", "--pinboard-command", "121"};
    std::vector<std::string> arguments = third;
    arguments.insert(arguments.end(), {"--pinboard-metafile", file("first.wmf")});
    ASSERT_EQ(run(arguments).status, 0);
    arguments = third;
    arguments.insert(arguments.end(),
                     {"--print-dialog", "1058=1", "--print-dialog", "1152=3", "--print-dialog", "1153=3", "--print",
                      "pinboard=" + file("three.pdf"), "--pinboard-metafile", file("third.wmf")});
    const Finished printed = run(arguments);
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(pdfPages(file("three.pdf")), 1);
    const std::string wmf = readFile(file("third.wmf"));
    ASSERT_GT(wmf.size(), 40u);
    std::uint32_t key = 0;
    std::memcpy(&key, wmf.data(), 4);
    EXPECT_EQ(key, 0x9AC6CDD7u);
    EXPECT_GT(drawing(wmf), 0);
    EXPECT_EQ(drawing(readFile(file("first.wmf"))), 0);
}

// A graph drawn on a page leaves the printer's text alignment as it found it: the page's header
// and a text cell after the graph start where they do on a page without a graph. Page 1 holds
// a graph (cell 0) and the summary (cell 1), page 2 the summary alone in the same cell, and the
// page setup prints a header line on each: every run of text of page 2 stands on page 1 at the
// same place.
TEST_F(PinboardFileRun, TextsAfterAGraphStandWhereTheyDoOnAPageWithoutOne)
{
    const Finished printed = run({"--items", "1", "--pin", "9@1.0", "--pin", "2@1.1", "--pin", "2@2.1", "--page-setup",
                                  "107=1", "--print-dialog", "1056=1", "--print", "pinboard=" + file("pages.pdf")});
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::vector<std::vector<PdfTextRun>> pages = pdfTextRuns(file("pages.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    // The graph's own texts come between the header and the summary on page 1.
    ASSERT_GT(pages[0].size(), pages[1].size());
    ASSERT_GT(pages[1].size(), 3u);
    for (const PdfTextRun& text : pages[1]) {
        const bool same = std::any_of(pages[0].begin(), pages[0].end(), [&](const PdfTextRun& other) {
            return other.glyphs == text.glyphs && other.x == text.x && other.y == text.y;
        });
        EXPECT_TRUE(same) << "page 2's text " << text.glyphs << " at " << text.x << ", " << text.y;
    }
    // The header's first line starts each page, at the same place.
    EXPECT_EQ(pages[0].front().glyphs, pages[1].front().glyphs);
    EXPECT_EQ(pages[0].front().x, pages[1].front().x);
}

} // namespace
} // namespace orvan::test
