/*
 * Checks the conversions between Windows-1252 and UTF-8; the one back to Windows-1252 returns an
 * empty optional for malformed or unrepresentable text.
 */
#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace {

TEST(TextEncoding, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // Includes the bytes Windows-1252 leaves unassigned, such as 0x81, which must also come back
    // unchanged.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const auto back = platform::utf8ToCp1252(platform::cp1252ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(TextEncoding, ConvertsTheCharactersThatDifferFromLatin1)
{
    EXPECT_EQ(platform::cp1252ToUtf8("\x80 5\xB0"), "\u20AC 5\u00B0");
    EXPECT_EQ(platform::utf8ToCp1252("\u201Cq\u201D"), std::optional<std::string>("\x93q\x94"));
}

TEST(TextEncoding, RefusesWhatWindows1252CannotHold)
{
    EXPECT_FALSE(platform::utf8ToCp1252("\u4E2D").has_value());      // a CJK character
    EXPECT_FALSE(platform::utf8ToCp1252("\xC3").has_value());        // cut sequence
    EXPECT_FALSE(platform::utf8ToCp1252("\xC0\xAF").has_value());    // overlong form
    // Well-formed, but a four-byte character outside the code page.
    EXPECT_FALSE(platform::utf8ToCp1252("\xF0\x9F\x98\x80").has_value());
}

}  // namespace
