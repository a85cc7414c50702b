#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "datasheet/day_numbers.h"
#include "datasheet/sheet_locale.h"
#include "kit/number_text.h"
#include "platform/settings.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::kMissing;

IntlSettings withoutLeadingZero()
{
    IntlSettings intl;
    intl.leadingZero = false;
    return intl;
}

TEST(FormatNumber, SixSignificantDigitsInFixedOrExponentForm)
{
    struct Case {
        double value;
        int maxLength;
        const char* text;
    };
    const Case cases[] = {
        {kMissing, 20, ""},      {0.0, 20, "0.0"},         {-0.5, 20, "-0.5"},
        {999999.7, 20, "1.E6"},  {0.00000099, 20, "9.9E-7"}, {0.000001, 20, "0.000001"},
        {0.00123, 20, "0.00123"}, {123, 20, "123.0"},       {120000, 20, "120000.0"},
        {3.14159265, 20, "3.14159"}, {2.5, 20, "2.5"},     {1234567, 20, "1.23457E6"},
        {1e7, 20, "1.E7"},       {1.5e-7, 20, "1.5E-7"},    {-2.5e300, 20, "-2.5E300"}, {2.5e-12, 20, "2.5E-12"},
        {123.456, 5, ""},        {123.456, 7, "123.456"},
        // Where the fixed form does not fit, the exponent form may.
        {0.0000123457, 11, "1.23457E-5"},
        // Within 1e-12 of zero a statistic is round-off and writes as zero.
        {1e-13, 20, "0.0"},      {4.440892098500626e-16, 20, "0.0"}, {-1e-12, 20, "0.0"}, {1.0000001e-12, 20, "1.E-12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.maxLength, IntlSettings{}), c.text) << c.value;
    EXPECT_EQ(FormatNumber(0.0, 20, withoutLeadingZero()), ".0");
    EXPECT_EQ(FormatNumber(1e-13, 20, withoutLeadingZero()), ".0");
    EXPECT_EQ(FormatNumber(-0.5, 20, withoutLeadingZero()), "-.5");
    EXPECT_EQ(FormatNumberRight(2.5, 6, IntlSettings{}), "   2.5");
}

// One rule for every field of every pane: a number keeps a blank of its own beside the next
// column (before a right-aligned number, after a left-aligned one) and reaches the field's edge
// only where the layout sets a blank or ends the line; a number too long for its room takes the
// exponent form, and fewer digits where six do not fit, never its exponent alone.
TEST(NumberFields, KeepABlankOfTheirOwnOnlyBesideTheNextColumn)
{
    enum Writer { Right, Left, Fixed2, Fitted };
    struct Case {
        Writer writer;
        double value;
        int width;
        const char* column; // beside the next column
        const char* blank;  // beside a blank of the layout
    };
    const Case cases[] = {
        // One-Way ANOVA's within-groups mean square after its 208 degrees of freedom.
        {Right, 9.092565669e-06, 13, "   9.09257E-6", "0.00000909257"},
        {Right, 1.462953062e-05, 13, " 0.0000146295", " 0.0000146295"},
        // The path of steepest ascent's factor levels, each followed by a blank of the layout.
        {Left, -0.0254507, 10, "-0.025451 ", "-0.0254507"},
        {Left, 0.0164185, 10, "0.0164185 ", "0.0164185 "},
        // A huge F-ratio with two decimals.
        {Fixed2, 52849968.46, 11, "    5.285E7", "52849968.46"},
        {Fixed2, 100.0, 6, " 100.0", "100.00"},
        {Fixed2, 123.456, 6, " 123.5", "123.46"},
        {Fixed2, -0.05, 4, "****", "-.05"},
        {Fixed2, 123456789.0, 8, " 1.235E8", "1.2346E8"},
        // Fewer digits: the form that keeps the most, a whole number without its ".0" where
        // only that makes it fit ("123", not "1.E2"), with it wherever it fits.
        {Right, 123.456, 5, "  123", "123.5"},
        {Right, 123456.0, 8, "  123456", "123456.0"},
        {Right, -99.96, 4, "    ", "-100"},
        {Right, 0.0, 2, " 0", " 0"},
        {Right, kMissing, 6, "      ", "      "},
        // No room for a digit leaves no number: never an exponent without its mantissa.
        {Fitted, -0.05, 3, "", ""},
        {Fitted, 0.5, 2, "", ""},
    };
    const NumericProfile program = programNumericProfile();
    const NumericProfile module = moduleNumericProfile(IntlSettings{});
    for (const Case& c : cases) {
        for (const OpenSide side : {OpenSide::Column, OpenSide::Blank}) {
            const std::string expected = side == OpenSide::Column ? c.column : c.blank;
            for (const NumericProfile* profile : {&program, &module}) {
                std::string text;
                switch (c.writer) {
                case Right:
                    text = FormatNumberRight(c.value, c.width, *profile, NumberKind::Statistic, side);
                    EXPECT_EQ(FormatNumberRight(c.value, c.width, IntlSettings{}, side), text);
                    break;
                case Left:
                    text = FormatNumberLeft(c.value, c.width, *profile, NumberKind::Statistic, side);
                    EXPECT_EQ(FormatNumberLeft(c.value, c.width, IntlSettings{}, side), text);
                    break;
                case Fixed2:
                    text = FormatFixed(c.value, c.width, 2, *profile, side);
                    break;
                case Fitted:
                    text = FormatNumberFitted(c.value, c.width, *profile);
                    break;
                }
                EXPECT_EQ(text, expected)
                    << c.value << " in " << c.width << (side == OpenSide::Blank ? " after a blank" : "");
            }
        }
    }
    // What a right-aligned field follows: the line's start, a blank or a line end, or a column.
    EXPECT_EQ(OpenSideAfter(""), OpenSide::Blank);
    EXPECT_EQ(OpenSideAfter("Within groups   "), OpenSide::Blank);
    EXPECT_EQ(OpenSideAfter("Total\r\n"), OpenSide::Blank);
    EXPECT_EQ(OpenSideAfter("    208"), OpenSide::Column);
}

// A P-value or a tail area keeps its digits however small, in every form that writes one; what
// is 0 stays 0.
TEST(FormatNumber, AProbabilityKeepsItsDigitsHoweverSmall)
{
    const NumericProfile profile = programNumericProfile();
    const struct {
        double value;
        int width;
        const char* text;
    } cases[] = {{1.5261500000000001e-18, 16, "1.52615E-18"}, {-3.16081871345029e-15, 15, "-3.16082E-15"},
                 {1e-13, 20, "1.E-13"},                        {1.4464502055087609e-97, 12, "1.44645E-97"},
                 {0.0, 20, "0.0"},                             {0.25, 20, "0.25"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.width, NumberKind::Probability, IntlSettings{}), c.text) << c.value;
        EXPECT_EQ(FormatNumber(c.value, c.width, NumberKind::Probability, profile), c.text) << c.value;
        const std::string right = FormatNumberRight(c.value, c.width, NumberKind::Probability, IntlSettings{});
        EXPECT_EQ(right, std::string(c.width - std::string(c.text).size(), ' ') + c.text);
        EXPECT_EQ(FormatNumberLeft(c.value, c.width, profile, NumberKind::Probability).rfind(c.text, 0), 0u);
    }
    EXPECT_EQ(FormatNumber(1.5e-18, 16, NumberKind::Statistic, IntlSettings{}), "0.0");
    EXPECT_EQ(FormatNumberLeft(1.5e-18, 6, profile), "0.0   ");
}

TEST(FormatFixed, RoundsHalvesUpAndRightAligns)
{
    struct Case {
        double value;
        int width;
        int decimals;
        bool leadingZero;
        const char* text;
    };
    const Case cases[] = {
        {0.5, 8, 2, true, "    0.50"},
        {-0.05, 8, 2, true, "   -0.05"},
        {-12.5, 8, 2, true, "  -12.50"},
        {123, 8, 0, true, "    123."},
        {0, 8, 2, true, "    0.00"},
        {123456789, 8, 2, true, "1.2346E8"},
        {0.5, 8, 2, false, "     .50"},
        {-0.05, 8, 2, false, "    -.05"},
        {0, 8, 2, false, "     .00"},
        {-0.05, 4, 2, true, "-.05"},
        {-0.05, 4, 2, false, "-.05"},
        {0.125, 8, 2, true, "    0.13"},
        {-0.125, 8, 2, true, "   -0.12"},
        {0.001, 8, 2, true, "    0.00"},
        {kMissing, 6, 2, true, "      "},
        {0.5, 3, 2, true, ".50"},
        {1e-13, 8, 2, true, "    0.00"},
        // Too wide for the field: the exponent form, with fewer digits where six do not fit.
        {185330865.995752, 11, 2, true, "  1.85331E8"},
        {1e300, 8, 2, true, "  1.E300"},
    };
    // The written examples fill their fields: a blank of the layout before them.
    for (const Case& c : cases) {
        IntlSettings intl;
        intl.leadingZero = c.leadingZero;
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals, intl, OpenSide::Blank), c.text)
            << c.value << " " << c.width;
    }
    std::string field;
    EXPECT_EQ(FormatIntegerDigits(-123, 5, field, '*'), -1);
    EXPECT_EQ(field, " -123");
    EXPECT_EQ(FormatIntegerDigits(123456, 5, field, '#'), 0);
    EXPECT_EQ(field, "#####");
}

// Level labels of whole codes: every digit, and a negative zero as the level 0.
TEST(WholeNumberText, WritesEveryDigitAndZeroWithoutASign)
{
    const std::pair<double, const char*> cases[] = {
        {-0.0, "0"}, {0.0, "0"}, {-3.0, "-3"}, {4294967296.0, "4294967296"}, {-1e14, "-100000000000000"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(WholeNumberText(value), text) << value;
}

TEST(DateLabels, WriteTheCalendarInTheDateLayout)
{
    const IntlSettings intl;
    struct Case {
        double value;
        char type;
        const char* text;
    };
    const Case cases[] = {
        {1, 'D', "1/1/50"},  {790, 'D', "2/29/52"}, {791, 'D', "3/1/52"}, {0, 'D', "12/31/49"},
        {20104, 'D', "1/15/05"}, {36525, 'D', "12/31/49"},
        // Month years in two digits, as the data sheet writes them, so that the text reads back.
        {1, 'M', "1/50"},    {61, 'M', "1/55"},     {661, 'M', "1/05"},   {1801, 'M', "1/00"},
        {1, 'Q', "Q1/50"},   {75, 'T', "1:15"},     {3725, 'S', "1:02:05"}, {5, 'C', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateLabel(c.value, c.type, intl), c.text) << c.value << c.type;
    EXPECT_EQ(FormatDateLabel(1801, 'M', intl), FormatDateLabel(601, 'M', intl));
    // The month letter M: a month of one digit after a blank, one of two digits as it is.
    IntlSettings twoPlaces;
    ApplyShortDatePattern(twoPlaces, "MM/dd/yy");
    EXPECT_EQ(FormatDateLabel(1, 'M', twoPlaces), " 1/50");
    EXPECT_EQ(FormatDateLabel(12, 'M', twoPlaces), "12/50");
    EXPECT_EQ(FormatDateLabel(661, 'M', twoPlaces), " 1/05");
    IntlSettings leadingZeros;
    leadingZeros.timeLeadingZero = true;
    EXPECT_EQ(FormatTimeLabel(75, 'T', leadingZeros), "01:15");
    EXPECT_EQ(FormatTimeLabel(3725, 'S', leadingZeros), "01:02:05");
}

TEST(DateLabels, ReadBackEveryValueTheyWrite)
{
    IntlSettings european;
    ApplyShortDatePattern(european, "dd.MM.yyyy");
    for (const IntlSettings& intl : {IntlSettings{}, european}) {
        for (int day = 1; day <= 36525; ++day)
            ASSERT_EQ(ParseValueByType(FormatDateLabel(day, 'D', intl), 'D', intl), day) << day;
        for (int month = 1; month <= 1200; ++month)
            ASSERT_EQ(ParseValueByType(FormatDateLabel(month, 'M', intl), 'M', intl), month) << month;
        for (int quarter = 1; quarter <= 400; ++quarter)
            ASSERT_EQ(ParseValueByType(FormatDateLabel(quarter, 'Q', intl), 'Q', intl), quarter) << quarter;
    }
    EXPECT_EQ(FormatDateLabel(791, 'D', european), "01.03.52");
    EXPECT_EQ(FormatDateLabel(1, 'M', european), " 1.50");

    // The data sheet reads the month labels a saved result writes into a month column.
    gridell::SheetLocale sheet;
    sheet.dateOrder = gridell::parseShortDate("dd.MM.yyyy");
    sheet.monthYearOrder = gridell::monthYearOrderOf(sheet.dateOrder);
    for (int month = 1; month <= 1200; ++month)
        ASSERT_EQ(gridell::DateTextToNumber(FormatDateLabel(month, 'M', european), 'M', sheet), month) << month;
}

TEST(ParseValueByType, ReadsAndRefusesDateAndTimeTexts)
{
    const IntlSettings intl;
    for (const char* bad : {"1/1/5", "2/30/52", "2/29/53", "13/1/50", "1-1-50", "1/1/50/1", "1/1/1997", "a/1/50"})
        EXPECT_EQ(ParseValueByType(bad, 'D', intl), kMissing) << bad;
    EXPECT_EQ(ParseValueByType("1/1/53", 'D', intl), 1097);
    EXPECT_EQ(ParseValueByType(" 3/ 1/52", 'D', intl), 791);
    EXPECT_EQ(ParseValueByType("1/49", 'M', intl), 1189);
    EXPECT_EQ(ParseValueByType("Q3/97", 'Q', intl), 191);
    EXPECT_EQ(ParseValueByType("Q5/97", 'Q', intl), kMissing);
    EXPECT_EQ(ParseValueByType("1:15", 'T', intl), 75);
    EXPECT_EQ(ParseValueByType("115", 'T', intl), kMissing);
    EXPECT_EQ(ParseValueByType("1:02:05", 'S', intl), 3725);
    EXPECT_EQ(ParseValueByType("1:02", 'S', intl), kMissing);
}

TEST(ParseLocaleNumber, ReadsBackNumberTextWithACommaAsDecimalCharacter)
{
    IntlSettings intl;
    intl.decimal = ',';
    for (double value : {0.5, -0.00123, 3.14159265, 999999.7, 1.5e-7, -2.5e300, 120000.0, 0.0, 42.0}) {
        std::string text = FormatNumber(value, 20, intl);
        EXPECT_EQ(text.find('.'), std::string::npos) << text;
        std::string reference = FormatNumber(value, 20, IntlSettings{});
        const double read = ParseLocaleNumber(text, intl);
        EXPECT_EQ(text, reference);  // the caller's text is changed in place
        EXPECT_EQ(FormatNumber(read, 20, intl), FormatNumber(value, 20, intl));
        EXPECT_NEAR(read, value, 5e-6 * std::fabs(value) + 1e-300);
    }
    std::string trailing = "  -1,5e3 mm";
    EXPECT_EQ(ParseLocaleNumber(trailing, intl), -1500.0);
    std::string word = "nan";
    EXPECT_EQ(ParseLocaleNumber(word, intl), 0.0);
}

TEST(IntlSettings, AreReadFromTheWinIniStore)
{
    auto& store = platform::winIni();
    store.writeString("intl", "sdecimal", ",");
    store.writeString("Intl", "iLzero", "0");
    store.writeString("Intl", "sShortdate", "dd.MM.yyyy");
    store.writeString("Intl", "sTime", ".");
    reloadIntlSettings();
    const IntlSettings& intl = intlSettings();
    EXPECT_EQ(intl.decimal, ',');
    EXPECT_FALSE(intl.leadingZero);
    EXPECT_EQ(intl.dateOrder, (std::array<char, 3>{'D', 'M', 'Y'}));
    EXPECT_EQ(intl.monthYearOrder, (std::array<char, 2>{'M', 'Y'}));
    EXPECT_EQ(intl.dateSeparator, '.');
    EXPECT_EQ(intl.timeSeparator, '.');
    EXPECT_EQ(FormatNumber(0.25, 10), ",25");
    for (const char* key : {"sDecimal", "iLzero", "sShortdate", "sTime"})
        store.remove("Intl", key);
    reloadIntlSettings();
    EXPECT_EQ(intlSettings().decimal, '.');
    EXPECT_EQ(intlSettings().dateOrder, (std::array<char, 3>{'m', 'd', 'y'}));

    IntlSettings broken;
    ApplyShortDatePattern(broken, "yyyy");
    EXPECT_EQ(broken.dateOrder, (std::array<char, 3>{'m', 'd', 'y'}));
    EXPECT_EQ(broken.dateSeparator, '/');
}

TEST(FormatDateTimeStamp, WritesTheFourDigitYearAndTheTwelveHourClock)
{
    std::tm time{};
    time.tm_year = 97;
    time.tm_mon = 11;
    time.tm_mday = 31;
    time.tm_hour = 15;
    time.tm_min = 5;
    EXPECT_EQ(FormatDateTimeStamp(time, ":", "AM", "PM", IntlSettings{}), "12/31/1997  3:05 PM");
    time.tm_hour = 0;
    EXPECT_EQ(FormatDateTimeStamp(time, ":", "AM", "PM", IntlSettings{}), "12/31/1997  12:05 AM");
}

}  // namespace
}  // namespace orvan
