/*
 * Pins down how cell texts are checked, read as numbers and formatted, by column type letter and
 * locale. The three functions differ in strictness: validation judges the whole text, reading
 * takes the longest numeric start, and formatting produces the displayed form.
 */
#include <gtest/gtest.h>

#include "datasheet/cell_text.h"

namespace {

using namespace gridell;

TEST(CellText, ValidationFollowsTheColumnType)
{
    const SheetLocale locale;
    struct Case {
        const char* text;
        char type;
        bool valid;
    };
    // Dates need a real day and a two-digit year, so 2/29 passes for 96 but not for 97. T takes
    // exactly two parts and S three; hours may pass 24, but minutes stop below 60.
    const Case cases[] = {
        {"2/29/96", 'D', true},
        {"2/29/97", 'D', false},
        {"4/31/97", 'D', false},
        {"12/1/1997", 'D', false},
        {"12/ 1/97", 'D', true},
        {"12/1/", 'D', false},
        {"13/1/97", 'D', false},
        {"7/97", 'M', true},
        {"13/97", 'M', false},
        {"Q3/97", 'Q', true},
        {"Q5/97", 'Q', false},
        {"3/97", 'Q', false},
        {"25:30", 'T', true},
        {"10:60", 'T', false},
        {"10:30:00", 'T', false},
        {"1:02:03", 'S', true},
        {"1:02", 'S', false},
        {"1.5E3", 'N', true},
        {" -2 ", 'N', true},
        {".5", 'N', true},
        {"1.", '3', true},
        {"1 000", 'N', false},
        {"E5", 'N', false},
        {"1E", 'N', false},
        {"1.2.3", 'N', false},
        {"+7e-2", 'I', true},
        {"anything", 'C', true},
        // Beyond the range of a double is not a number; below it is 0.
        {"1e400", 'N', false},
        {"-1E+400", '2', false},
        {"1e-400", 'N', true},
        {"0.00001e310", 'N', true},
        {"1e99999999999999999999", 'N', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateCellText(c.text, c.type, locale), c.valid) << c.text << " as " << c.type;

    SheetLocale comma;
    // The locale's decimal sign replaces the point, so the point is then refused.
    comma.decimal = ',';
    EXPECT_TRUE(ValidateCellText("1,5", 'N', comma));
    EXPECT_FALSE(ValidateCellText("1.5", 'N', comma));
}

TEST(CellText, TextReadsAsTheNumberItBeginsWith)
{
    SheetLocale comma;
    comma.decimal = ',';
    EXPECT_EQ(TextToNumber("12abc", SheetLocale{}), 12.0);
    EXPECT_EQ(TextToNumber("abc", SheetLocale{}), 0.0);
    EXPECT_EQ(TextToNumber(" -2.5e1x", SheetLocale{}), -25.0);
    EXPECT_EQ(TextToNumber(".5", SheetLocale{}), 0.5);
    // An exponent without digits is dropped and the 1 before it still counts.
    EXPECT_EQ(TextToNumber("1e", SheetLocale{}), 1.0);
    EXPECT_EQ(TextToNumber("1,5", comma), 1.5);
    EXPECT_EQ(TextToNumber("-32768", SheetLocale{}), -32768.0);
    EXPECT_EQ(TextToNumber("1e-400", SheetLocale{}), 0.0);
}

TEST(CellText, DisplayFormsOfNumbers)
{
    SheetLocale noLeadingZero;
    noLeadingZero.leadingZero = 0;
    noLeadingZero.decimal = ',';
    struct Case {
        const char* text;
        char type;
        const char* shown;
    };
    // A digit as type gives the number of decimals. Halves round away from zero, so 0.125 becomes
    // 0.13 and -2.5 becomes -3. Blanks and -32768 pass through unformatted. With two decimals 1e18
    // would need 22 characters and shows as twenty asterisks instead.
    const Case cases[] = {{"2", '3', "2.000"},        {"2.0005", '3', "2.001"},  {"-2.0005", '3', "-2.001"},
                          {"0.125", '2', "0.13"},     {"2.5", 'I', "3"},         {"-2.5", 'I', "-3"},
                          {"3e9", 'I', "3000000000"}, {"12345", 'E', "1.2345E4"}, {"-0.0012", 'E', "-1.2E-3"},
                          {"  ", '3', "  "},          {"-32768", '2', "-32768"}, {"7", 'N', "7"},
                          {"1e18", '2', "********************"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatCellText(c.text, c.type, SheetLocale{}), c.shown) << c.text << " as " << c.type;
    // With leadingZero at 0 the zero before the decimal sign is left out, also after a minus.
    EXPECT_EQ(FormatCellText("0,5", '2', noLeadingZero), ",50");
    EXPECT_EQ(FormatCellText("-0,5", '1', noLeadingZero), "-,5");
}

}  // namespace
