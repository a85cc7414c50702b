// The paragraph toolkit: word wrapping, numbers, trimming, and the sentence templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "commentary/library_state.h"
#include "commentary/notarin.h"
#include "commentary/paragraph.h"
#include "commentary/word_wrap.h"
#include "platform/resource_module.h"
#include "platform/settings.h"
#include "records/missing_value.h"
#include "resources/HOLTRIM/holtrim_ids.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

using notarin::WrapText;

TEST_F(CommentaryTest, WrapBreaksAtTheLastBlankAndKeepsTheTextsLineEnds)
{
    struct Case {
        const char* text;
        int width;
        const char* wrapped;
    };
    const Case cases[] = {
        {"aaaa bbbb cccc dddd\r\n", 10, "aaaa bbbb\r\ncccc dddd\r\n"},
        // A line that ends at the text's own line end may hold width + 1 characters.
        {"aaaaa bbbbb\r\n", 10, "aaaaa bbbbb\r\n"},
        {"No interpretation available.", 50, "No interpretation available."},
        // Only the blank at the break and those after it go.
        {"aaaa bbbb   cccc", 10, "aaaa bbbb \r\ncccc"},
        {"ab\r\n\r\n   cd ef\r\n", 10, "ab\r\n\r\n   cd ef\r\n"},
        // Blanks past the width before a line end break the line there: the line end then
        // closes an empty line.
        {"aaaa bbbbb  \r\n\r\n   cc", 10, "aaaa bbbbb\r\n\r\n\r\n   cc"},
        {"aaaa bbbbb  ", 10, "aaaa bbbbb\r\n"},
        {"aaaa bbbbbb  \r\n", 10, "aaaa\r\nbbbbbb  \r\n"},
        {"", 10, ""},
        // A word longer than the width is cut, and nothing of an earlier line comes back.
        {"ab cd\r\nxxxxxxxxxxxxxxxxxxxx", 10, "ab cd\r\nxxxxxxxxxx\r\nxxxxxxxxxx"},
        {"one abcdefghijklmnopqrstuvwxy two three", 10, "one\r\nabcdefghij\r\nklmnopqrst\r\nuvwxy two\r\nthree"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width), c.wrapped) << c.text;
}

TEST_F(CommentaryTest, WrapNeverLosesNorRepeatsTextAndKeepsBrokenLinesWithinTheWidth)
{
    std::string text = "   Intervals for " + std::string(90, 'V') + " and " + std::string(23, 'W') + ".\r\n";
    text += "ab cd\r\n" + std::string(47, 'x') + " y " + std::string(12, 'z') + "\r\n\r\n   The end of it.";
    const auto withoutBreaks = [](std::string s) {
        s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; }), s.end());
        return s;
    };
    for (int width : {1, 5, 10, 23, 50, 70}) {
        const std::string wrapped = WrapText(text, width);
        EXPECT_EQ(withoutBreaks(wrapped), withoutBreaks(text)) << width;
        std::size_t lineStart = 0;
        for (std::size_t end; (end = wrapped.find("\r\n", lineStart)) != std::string::npos; lineStart = end + 2)
            EXPECT_LE(end - lineStart, std::size_t(width) + 1) << width << ": " << wrapped.substr(lineStart, end);
    }
}

TEST_F(CommentaryTest, WrapWidthZeroIsThePageWidthAndNoWidthExceedsSeventy)
{
    // Words of ten letters after the first end at columns 70 and 140.
    std::string text = std::string(10, 'a');
    for (int i = 0; i < 20; ++i)
        text += " " + std::string(9, 'b');
    ASSERT_EQ(notarin::GetPageWidth(), 80);
    const std::string at70 = WrapText(text, 70);
    EXPECT_EQ(WrapText(text, 0), at70);
    EXPECT_EQ(WrapText(text, 200), at70);
    EXPECT_EQ(at70.find("\r\n"), 70u);
    EXPECT_NE(WrapText(text, 50), at70);
}

TEST(CommentaryNumbers, SixSignificantDigitsWithAtLeastOneDecimal)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {records::kMissing, ""},
        {0.0, "0.0"},
        {10.0, "10.0"},
        {0.000001, "0.000001"},
        {999999.0, "999999.0"},
        {1234567.0, "1.23457E6"},
        {1e7, "1.E7"},
        {0.00000099, "9.9E-7"},
        {-0.5, "-0.5"},
        {3.14159265, "3.14159"},
        {(1.0 - 0.05) * 100.0, "95.0"},
        {-0.52978, "-0.52978"},
        {120000.0, "120000.0"},
        {-2.5e300, "-2.5E300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notarin::FormatNumber(c.value, 16, '.', true), c.text) << c.value;
    EXPECT_EQ(notarin::FormatNumber(-0.25, 16, ',', false), "-,25");
    EXPECT_EQ(notarin::FormatNumber(0.0, 16, ',', false), ",0");
    EXPECT_EQ(notarin::FormatNumber(-1234567.0, 9, '.', true), "");
}

TEST_F(CommentaryTest, NumbersFollowTheInternationalSettingsReadAtStartUp)
{
    auto& intl = platform::winIni();
    intl.writeString("Intl", "sDecimal", ",");
    intl.writeInt("Intl", "iLzero", 0);
    notarin::restartLibrary();
    EXPECT_EQ(notarin::FormatNumber(0.5, 16), ",5");
    intl.remove("Intl", "sDecimal");
    intl.remove("Intl", "iLzero");
    notarin::restartLibrary();
    EXPECT_EQ(notarin::FormatNumber(0.5, 16), "0.5");
}

TEST(CommentaryText, TrimmingRemovesBlanksOnlyAtTheEnds)
{
    std::string text = "  a b  ";
    notarin::TrimBlanksInPlace(text);
    EXPECT_EQ(text, "a b");
    EXPECT_EQ(notarin::TrimBlanks("\tx \t "), "\tx \t");
    EXPECT_EQ(notarin::TrimBlanks("   "), "");
}

// Every sentence of the one-variable paragraphs exists, and a sentence used as a format holds
// exactly the holes its builder fills, a name (s) or counts (d), and no lone percent sign; a
// sentence used unchanged holds no hole and no doubled percent sign.
TEST(CommentarySentences, OneVariableSentencesHoldExactlyTheHolesTheirBuilderFills)
{
    const std::map<int, std::string> formats = {
        {7011, "s"}, {7021, "s"}, {7071, "s"}, {7031, "s"}, {7041, "s"},  {7042, "d"}, {7049, "d"}, {7053, "s"},
        {7057, "s"}, {7072, "s"}, {7073, "s"}, {7082, "s"}, {7083, "s"},  {7085, "s"}, {7091, "s"}, {7100, "s"},
        {7110, "d"}, {7113, "d"}, {7114, "d"}, {7115, "d"}, {7116, "dd"}, {7121, "s"}, {7122, "s"}, {7123, "d"},
        {7130, "d"}, {7131, "s"}, {7134, "s"}, {7151, "s"}, {7161, "s"},  {7190, "s"},
    };
    const auto& holtrim = platform::loadResourceModule("HOLTRIM");
    const std::regex percent("%[%sd]?");
    for (const auto& range : resource_ids::holtrim::kOneVariableSentences) {
        for (int id = range.first; id <= range.last; ++id) {
            ASSERT_TRUE(holtrim.hasString(id)) << id;
            const std::string text = holtrim.loadString(id);
            std::string holes;  // s and d in order, % for a doubled and ? for a lone percent sign
            for (auto it = std::sregex_iterator(text.begin(), text.end(), percent); it != std::sregex_iterator(); ++it)
                holes += it->length() == 1 ? '?' : it->str()[1];
            const auto format = formats.find(id);
            if (format != formats.end()) {
                holes.erase(std::remove(holes.begin(), holes.end(), '%'), holes.end());
                EXPECT_EQ(holes, format->second) << id << ": " << text;
            } else {
                EXPECT_EQ(holes.find_first_of("sd%"), std::string::npos) << id << ": " << text;
            }
            EXPECT_LE(text.size(), 209u) << id;
        }
    }
}

}  // namespace
}  // namespace commentary_test
