// The text routines of the modules: names and expressions, locale numbers, dialog numbers.

#include <gtest/gtest.h>

#include <string>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"

namespace modframework {
namespace {

TEST(ModuleText, NamesAndExpressions)
{
    // Quotes protect the blanks between them and are themselves dropped, as the next two cases
    // show.
    EXPECT_EQ(RemoveBlanksOutsideQuotes("  log( X 1 ) "), "log(X1)");
    EXPECT_EQ(RemoveBlanksOutsideQuotes("\"my col\""), "my col");
    EXPECT_EQ(RemoveBlanksOutsideQuotes("'a b'+ c"), "a b+c");
    std::string text = "  a b ";
    // The return value is not the length of what is left: it is 3 while the text becomes the two
    // characters "ab".
    EXPECT_EQ(RemoveBlanksOutsideQuotesInPlace(text), 3);
    EXPECT_EQ(text, "ab");
    // Only the space counts as a blank here. A leading tab survives trimming, and a text holding a
    // tab is not blank.
    EXPECT_EQ(TrimBlanks("\tA "), "\tA");
    EXPECT_TRUE(IsBlankString(""));
    EXPECT_TRUE(IsBlankString("   "));
    EXPECT_FALSE(IsBlankString(" \t "));
    // The explicit length 8 keeps the embedded NUL in the string. Field 1, counted from 0, is its
    // second four characters, and the NUL ends it after "cd". Trailing blanks are kept, as the
    // next case shows.
    EXPECT_EQ(GetFixedString(std::string("ab  cd\0e", 8), 4, 1), "cd");
    EXPECT_EQ(GetFixedString("ab  cd  ", 4, 0), "ab  ");
    // 5 is 101 in binary, so bit 2, counted from 0, is set. Position 33 lies beyond a 32-bit int
    // and reads as 0.
    EXPECT_EQ(IsBitSet(5, 2), 1);
    EXPECT_EQ(IsBitSet(5, 33), 0);

    struct Name {
        const char* name;
        bool valid;
    };
    const Name names[] = {
        {"_x.1", true},
        {"#a$%?@", true},
        {"1abc", false},
        {"a-b", false},
        {"", false},
        // A blank or a 33rd character would end up in the column's name: refused.
        {"a b", false},
        {"abcdefghijklmnopqrstuvwxyz123456", true},
        {"abcdefghijklmnopqrstuvwxyz1234567", false},
    };
    for (const Name& n : names)
        EXPECT_EQ(ValidateColumnName(n.name), n.valid) << n.name;
}

TEST(ModuleText, LocaleAndDialogNumbers)
{
    // This is a reference into the shared module context, so each change of the decimal character
    // governs the calls after it.
    orvan::IntlSettings& intl = moduleContext().profile().intl;
    intl.decimal = ',';
    std::string text = "1,5";
    EXPECT_EQ(ParseLocaleNumber(text), 1.5);
    // The caller's string is changed too: the locale's decimal character becomes a point.
    EXPECT_EQ(text, "1.5");
    intl.decimal = '.';
    text = "1,5";
    // With a point as decimal character the comma ends the number, so only the 1 is read.
    EXPECT_EQ(ParseLocaleNumber(text), 1);
    text = "  -2.5e1x";
    // Leading blanks are skipped and reading stops at the x: -2.5e1 is -25. A text without a
    // number gives 0, not an error.
    EXPECT_EQ(ParseLocaleNumber(text), -25);
    text = "abc";
    EXPECT_EQ(ParseLocaleNumber(text), 0);

    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    // Every spelling of zero is a number; a "+" before another sign is none.
    const Case cases[] = {{" 1e3\t", true, 1000}, {".5", true, 0.5},   {"-0", true, 0}, {".0", true, 0},
                          {"+0", true, 0},        {"12abc", false, 0}, {"", false, 0},  {"inf", false, 0},
                          {"+-5", false, 0},      {"--5", false, 0},   {"+", false, 0}, {"+.5", true, 0.5},
                          {" +5 ", true, 5}};
    for (const Case& c : cases) {
        // Starting at -1 shows that an accepted zero was really written.
        double value = -1;
        EXPECT_EQ(ParseDoubleText(c.text, value), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    long whole = 0;
    EXPECT_TRUE(ParseIntText(" 42 ", true, whole));
    EXPECT_EQ(whole, 42);
    EXPECT_FALSE(ParseIntText("7.5", true, whole));
    for (const char* zero : {"-0", "+0", " 0\t"}) {
        // The 5 must be overwritten, or an accepted zero could be a leftover.
        whole = 5;
        EXPECT_TRUE(ParseIntText(zero, true, whole)) << zero;
        EXPECT_EQ(whole, 0) << zero;
    }
    // With false as the second argument a negative number is refused.
    EXPECT_FALSE(ParseIntText("-3", false, whole));
    for (const char* twoSigns : {"+-5", "+-0", "-+5", "++5"})
        EXPECT_FALSE(ParseIntText(twoSigns, true, whole)) << twoSigns;
}

} // namespace
} // namespace modframework
