// The start texts of the time-series dialogs and the index labels, read and written in the
// date orders of the "Intl" settings.

#include <gtest/gtest.h>

#include <string>

#include "kit/intl_settings.h"
#include "modules/timeseries/period_texts.h"
#include "records/missing_value.h"

namespace sevorn::test {
namespace {

constexpr double M = records::kMissing;

// Periods count from 1 at the start of 1950, and two-digit years run from 1950 to 2049. So 12/49
// is month 99 x 12 + 12 = 1200, and 1/1/52 is day 2 x 365 + 1 = 731. Impossible dates and
// incomplete texts read as M.
TEST(PeriodTexts, TypedStartsReadAsIndexValues)
{
    const orvan::IntlSettings intl;
    struct Case {
        const char* text;
        char type;
        double expected;
    };
    // The leap day shows in 3/1/52: 731 + 31 + 29 = 791. Times count minutes for 'T', 10 x 60 + 30
    // = 630, and seconds for 'S', 3600 + 2 x 60 + 3 = 3723.
    const Case cases[] = {
        {"12/31/99", 'D', 18262},   {"1/1/00", 'D', 18263},    {"1/1/50", 'D', 1},
        {"1/1/52", 'D', 731},       {"3/1/52", 'D', 791},      {"2/29/97", 'D', M},
        {"2/29/96", 'D', 16861},    {"2/29/00", 'D', 18322},   {"4/31/95", 'D', M},
        {"1/1/5", 'D', M},          {"1/1/1995", 'D', M},      {"12 / 1 / 95", 'D', 16771},
        {"12/1/95", 'D', 16771},    {"Q5/95", 'Q', M},         {"Q1 95", 'Q', M},
        {"1Q/95", 'Q', M},          {"Q4/49", 'Q', 400},       {"Q1/50", 'Q', 1},
        {"Q1/51", 'Q', 5},          {"1/50", 'M', 1},          {"12/49", 'M', 1200},
        {"1/00", 'M', 601},         {"10:30", 'T', 630},       {"10", 'T', M},
        {"1:2:3", 'S', 3723},       {"1:2", 'S', M},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseValueByType(c.text, c.type, intl), c.expected) << c.text << " as " << c.type;

    // A part longer than a field can hold is refused rather than read.
    const std::string longPart = std::string(200, '1');
    EXPECT_EQ(ParseTimeValue(longPart + ":30", 'T', intl), M);
    EXPECT_EQ(ParseTimeValue("1:" + longPart + ":30", 'S', intl), M);
}

TEST(PeriodTexts, ShortDatePicturesGiveTheDateAndMonthOrders)
{
    struct Case {
        const char* picture;
        std::array<char, 3> order;
        char separator;
        std::array<char, 2> monthOrder;
    };
    // A capital in the expected order stands for a two-digit day or month or a four-digit year, a
    // small letter for the shorter form. The last picture has no separator and gives m, d, y with
    // a slash.
    const Case cases[] = {
        {"dd.MM.yyyy", {'D', 'M', 'Y'}, '.', {'M', 'Y'}},
        {"yy/MM/dd", {'y', 'M', 'D'}, '/', {'y', 'M'}},
        {"M/D/YY", {'m', 'd', 'y'}, '/', {'m', 'y'}},
        {"MMDDYY", {'m', 'd', 'y'}, '/', {'m', 'y'}},
    };
    for (const Case& c : cases) {
        orvan::IntlSettings intl;
        orvan::ApplyShortDatePattern(intl, c.picture);
        EXPECT_EQ(intl.dateOrder, c.order) << c.picture;
        EXPECT_EQ(intl.dateSeparator, c.separator) << c.picture;
        EXPECT_EQ(intl.monthYearOrder, c.monthOrder) << c.picture;
    }
    // Day first: 31.12.99 is the last day of 1999.
    orvan::IntlSettings german;
    orvan::ApplyShortDatePattern(german, "dd.MM.yy");
    EXPECT_EQ(ParseValueByType("31.12.99", 'D', german), 18262);
    EXPECT_EQ(ParseValueByType("12.99", 'M', german), 600);
}

// The second argument is the unit: 1 reads quarters, 2 months, while 0 and 7 take plain numbers.
// Q1/95 is 45 x 4 + 1 = 181.
TEST(PeriodTexts, StartTextsFollowTheUnitAndRefuseWhatIsNoNumber)
{
    const orvan::IntlSettings intl;
    EXPECT_EQ(ReadStartText("q1/95", 1, intl), 181);
    EXPECT_EQ(ReadStartText("1871", 0, intl), 1871);
    EXPECT_EQ(ReadStartText(" 2.5", 7, intl), 2.5);
    EXPECT_EQ(ReadStartText("abc", 0, intl), M);
    // This text is a well-formed number, yet it reads as missing.
    EXPECT_EQ(ReadStartText("-32768", 0, intl), M);
    EXPECT_EQ(ReadStartText("Q5/95", 1, intl), M);

    EXPECT_EQ(StartText(1, 1, intl), "Q1/50");
    EXPECT_EQ(StartText(1, 7, intl), "1.0");
    EXPECT_EQ(StartText(289, 2, intl), "1/74");
    // Fields have a fixed width: a short text is padded with blanks on the right, and a long one
    // is cut, so 12/31/99 in four places leaves 12/3.
    EXPECT_EQ(FormatDateField(289, 'M', 8, intl), "1/74    ");
    EXPECT_EQ(FormatDateField(18262, 'D', 4, intl), "12/3");
    EXPECT_EQ(FormatTimeField(3723, 'S', 10, intl).size(), 10u);
}

} // namespace
} // namespace sevorn::test
