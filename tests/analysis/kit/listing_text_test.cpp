// A pane text of a head, a listing written line by line and a tail: its lines as a window asks
// for them, and its whole text byte for byte as the text written out at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kit/listing_text.h"
#include "records/pane_view.h"

namespace orvan {
namespace {

// Listed line k is "k squared: k*k".
class Squares final : public ListingText {
public:
    using ListingText::ListingText;

protected:
    void appendListed(std::size_t k, std::string& out) const override
    {
        out += std::to_string(k) + " squared: " + std::to_string(k * k);
    }
};

// The lines a window shows of a written text: split at CR LF, a last piece without one kept.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

TEST(ListingText, LinesAndWholeTextAgreeWithTheTextWrittenAtOnce)
{
    struct Case {
        const char* what;
        std::string head;
        std::size_t listed;
        std::vector<std::string> tails;
        std::string expected;
    };
    const Case cases[] = {
        {"head, listing and tail", "Title\r\n\r\n", 3, {"----\r\n", "\r\n"},
         "Title\r\n\r\n0 squared: 0\r\n1 squared: 1\r\n2 squared: 4\r\n----\r\n\r\n"},
        {"a tail whose last line has no line end", "T\r\n", 2, {"Commentator says so."},
         "T\r\n0 squared: 0\r\n1 squared: 1\r\nCommentator says so."},
        {"nothing listed", "T\r\n", 0, {"end\r\n"}, "T\r\nend\r\n"},
        {"no head, no tail", "", 2, {}, "0 squared: 0\r\n1 squared: 1\r\n"},
        {"a lone CR stays in its line", "a\rb\r\n", 1, {"c\r"}, "a\rb\r\n0 squared: 0\r\nc\r"},
    };
    for (const Case& c : cases) {
        Squares text(c.head, c.listed, 20);
        for (const std::string& tail : c.tails)
            text.appendTail(tail);
        EXPECT_EQ(text.text(), c.expected) << c.what;
        const std::vector<std::string> expected = linesOf(c.expected);
        ASSERT_EQ(text.lineCount(), expected.size()) << c.what;
        // Asked for out of order, as scrolling asks.
        for (std::size_t k = expected.size(); k-- > 0;)
            EXPECT_EQ(text.line(k), expected[k]) << c.what << ", line " << k;
        std::size_t longest = 0;
        for (const std::string& line : expected)
            longest = std::max(longest, line.size());
        EXPECT_GE(text.longestLine(), longest) << c.what;
        EXPECT_GE(text.textSize(), c.expected.size()) << c.what;
    }
}

// The first `run` listed lines written at once, as a listing does whose whole text is cheaper in
// one pass; a run may claim more lines than there are.
class RunSquares final : public ListingText {
public:
    RunSquares(std::string head, std::size_t listed, std::size_t run) : ListingText(std::move(head), listed, 20), run_(run) {}

protected:
    void appendListed(std::size_t k, std::string& out) const override
    {
        out += std::to_string(k) + " squared: " + std::to_string(k * k);
    }
    std::size_t appendListedRun(std::size_t listed, std::string& out) const override
    {
        for (std::size_t k = 0; k < std::min(run_, listed); ++k)
            (out += "run ") += std::to_string(k) + "\r\n";
        return run_;
    }

private:
    std::size_t run_;
};

TEST(ListingText, TheWholeTextTakesTheLinesWrittenAtOnceThenTheRestLineByLine)
{
    struct Case {
        std::size_t listed;
        std::size_t run;
        std::string expected;
    };
    const Case cases[] = {
        {3, 0, "H\r\n0 squared: 0\r\n1 squared: 1\r\n2 squared: 4\r\nT\r\n"},
        {3, 2, "H\r\nrun 0\r\nrun 1\r\n2 squared: 4\r\nT\r\n"},
        {3, 3, "H\r\nrun 0\r\nrun 1\r\nrun 2\r\nT\r\n"},
        {2, 5, "H\r\nrun 0\r\nrun 1\r\nT\r\n"},
        {0, 4, "H\r\nT\r\n"},
    };
    for (const Case& c : cases) {
        RunSquares text("H\r\n", c.listed, c.run);
        text.appendTail("T\r\n");
        EXPECT_EQ(text.text(), c.expected) << c.listed << " listed, a run of " << c.run;
        if (c.listed > 0) {
            EXPECT_EQ(text.line(1), "0 squared: 0") << "lines in view are written one by one";
        }
    }
}

// A pane that keeps no lines is handed the whole text.
TEST(ListingText, APaneThatKeepsNoLinesGetsTheWholeText)
{
    class WrittenPane final : public records::PaneView {
    public:
        void setPaneText(const std::string& text) override { shown = text; }
        platform::Window* paneWindow() override { return nullptr; }
        void invalidatePane() override {}
        std::string shown;
    };
    auto text = std::make_shared<Squares>("Head\r\n", 2, 20);
    text->appendTail("Tail\r\n");
    WrittenPane pane;
    EXPECT_EQ(StorePaneLines(&pane, text), 1);
    EXPECT_EQ(pane.shown, "Head\r\n0 squared: 0\r\n1 squared: 1\r\nTail\r\n");
    EXPECT_EQ(StorePaneLines(nullptr, text), 0);
}

} // namespace
} // namespace orvan
