/*
 * Checks the conversions between a datasheet's cell texts and the numbers behind them: dates,
 * months, quarters and times to counted numbers, to packed month-day-year numbers, and back. Days,
 * months and quarters count from 1 at the start of 1950 and the window ends with 2049, so a
 * two-digit year alone fixes the century. A type letter picks the form, and a SheetLocale gives
 * the order of the parts and the separators. Fixed cases come first, then round trips over the
 * whole window and a comparison with std::chrono; the last test runs pasted texts through columns
 * of a loaded sheet.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_values.h"
#include "datasheet/day_numbers.h"
#include "datasheet/pasted_text.h"
#include "records/missing_value.h"
#include "tests/datasheet/sheet_fixture.h"

namespace {

using namespace gridell;

constexpr int kMissing = records::kMissingInt;

// Two-digit years from 50 on belong to the 1900s and those below 50 to the 2000s. 2/29/52 is 365 +
// 365 + 31 + 29 = 790, and 7/97 is 47 * 12 + 7 = 571. Blanks around the parts are skipped, while a
// four-digit year, a fourth part, another separator or the form of another type gives the missing
// value.
TEST(DayNumbers, TextsReadInTheDefaultOrder)
{
    const SheetLocale locale;
    struct Case {
        const char* text;
        char type;
        int number;
    };
    const Case cases[] = {
        {"1/1/50", 'D', 1},     {"12/31/49", 'D', 36525}, {"2/29/52", 'D', 790}, {"3/1/52", 'D', 791},
        {" 3 / 7 / 97 ", 'D', 17233}, {"3/7/1997", 'D', kMissing}, {"3/7/97/1", 'D', kMissing},
        {"3-7-97", 'D', kMissing}, {"Q3/97", 'Q', 191},   {"Q5/97", 'Q', kMissing}, {"3/97", 'Q', kMissing},
        {"7/97", 'M', 571},      {"1/50", 'M', 1},        {"Q1/97", 'M', kMissing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTextToNumber(c.text, c.type, locale), c.number) << c.text;
}

// Type T counts minutes, 13 * 60 + 5 = 785, and type S counts seconds, 3600 + 2 * 60 + 3 = 3723.
// Without a leading zero the last argument puts a blank before a one-digit hour, which keeps the
// texts at one width.
TEST(DayNumbers, TimesReadAsSecondsOrMinutes)
{
    const SheetLocale locale;
    EXPECT_EQ(TimeTextToNumber("13:05", 'T', locale), 785);
    EXPECT_EQ(TimeTextToNumber("1:02:03", 'S', locale), 3723);
    EXPECT_EQ(TimeTextToNumber("1a:02", 'T', locale), kMissing);
    EXPECT_EQ(TimeTextToNumber("123:02", 'T', locale), kMissing);
    EXPECT_EQ(TimeTextToNumber("1:2:3:4", 'S', locale), kMissing);
    EXPECT_EQ(TimeNumberToText(3723, 'S', locale), "01:02:03");
    SheetLocale noZero;
    noZero.hourLeadingZero = 0;
    EXPECT_EQ(TimeNumberToText(785, 'T', noZero), "13:05");
    EXPECT_EQ(TimeNumberToText(65, 'T', noZero), "1:05");
    EXPECT_EQ(TimeNumberToText(65, 'T', noZero, true), " 1:05");
}

TEST(DayNumbers, LeapDaysPackAsTheyShould)
{
    // The packed form is month * 10000 + day * 100 + two-digit year: 20000 + 2900 + 52 = 22952.
    EXPECT_EQ(NumberToPacked(790, 'D'), 22952);
    EXPECT_EQ(NumberToPacked(791, 'D'), 30152);
    EXPECT_EQ(PackedToNumber(30797.0, 'D'), DateTextToNumber("3/7/97", 'D', SheetLocale{}));
}

TEST(DayNumbers, EveryDateOfTheWindowSurvivesTextAndPackedForms)
{
    SheetLocale european;
    european.dateOrder = parseShortDate("dd.MM.yyyy");
    european.monthYearOrder = monthYearOrderOf(european.dateOrder);
    for (const SheetLocale& locale : {SheetLocale{}, european}) {
        // The window has 25 leap days, 1952 to 2048, so 100 * 365 + 25 = 36525 days, and 1200
        // months and 400 quarters. ASSERT ends the test at the first mismatch instead of printing
        // thousands.
        for (int day = 1; day <= 36525; ++day) {
            ASSERT_EQ(DateTextToNumber(NumberToDateText(day, 'D', locale), 'D', locale), day) << day;
            ASSERT_EQ(PackedToNumber(NumberToPacked(day, 'D'), 'D'), day) << day;
        }
        for (int month = 1; month <= 1200; ++month)
            ASSERT_EQ(DateTextToNumber(NumberToDateText(month, 'M', locale), 'M', locale), month) << month;
        for (int quarter = 1; quarter <= 400; ++quarter)
            ASSERT_EQ(DateTextToNumber(NumberToDateText(quarter, 'Q', locale), 'Q', locale), quarter) << quarter;
    }
    // The year comes out with two digits although this locale's format has yyyy.
    EXPECT_EQ(NumberToDateText(1, 'D', european), "01.01.50");
    EXPECT_EQ(NumberToDateText(191, 'Q', SheetLocale{}), "Q3/97");
}

TEST(DayNumbers, ShortDateFormatsGiveTheDateOrder)
{
    struct Case {
        const char* format;
        DateOrder order;
    };
    // A doubled day or month letter gives an upper-case code and a single one a lower-case code;
    // yyyy gives Y and a two-letter year y. A format without separators or without a year falls
    // back to m/d/y.
    const Case cases[] = {{"dd.MM.yyyy", {{'D', 'M', 'Y'}, '.'}}, {"M/D/YY", {{'m', 'd', 'y'}, '/'}},
                          {"yyMMdd", {{'m', 'd', 'y'}, '/'}},     {"d-M-yy", {{'d', 'm', 'y'}, '-'}},
                          {"dd/MM", {{'m', 'd', 'y'}, '/'}}};
    for (const Case& c : cases)
        EXPECT_EQ(parseShortDate(c.format), c.order) << c.format;
    EXPECT_EQ(monthYearOrderOf(parseShortDate("yyyy-MM-dd")), (MonthYearOrder{{'Y', 'M'}, '-'}));
}

TEST(DayNumbers, AgreeWithTheCalendarOverTheWholeWindow)
{
    // Every day of 1950 to 2049 counted by the standard library's calendar.
    using namespace std::chrono;
    const sys_days first = year{1950} / January / 1;
    const SheetLocale locale;
    int expected = 1;
    for (sys_days day = first; day <= sys_days{year{2049} / December / 31}; day += days{1}, ++expected) {
        const year_month_day date{day};
        const int y = static_cast<int>(date.year());
        const auto m = static_cast<int>(static_cast<unsigned>(date.month()));
        const auto d = static_cast<int>(static_cast<unsigned>(date.day()));
        // The year is not padded, so 2005 is written as 5 and one-digit years are read here as
        // well.
        const std::string text = std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y % 100);
        ASSERT_EQ(DateTextToNumber(text, 'D', locale), expected) << text;
        ASSERT_EQ(NumberToPacked(expected, 'D'), m * 10000 + d * 100 + y % 100) << text;
        if (d == 1) {
            const std::string month = std::to_string(m) + "/" + std::to_string(y % 100);
            ASSERT_EQ(DateTextToNumber(month, 'M', locale), (y - 1950) * 12 + m) << month;
            const std::string quarter = "Q" + std::to_string((m - 1) / 3 + 1) + "/" + std::to_string(y % 100);
            ASSERT_EQ(DateTextToNumber(quarter, 'Q', locale), (y - 1950) * 4 + (m - 1) / 3 + 1) << quarter;
        }
    }
    // The loop has stepped expected once past the last day.
    EXPECT_EQ(expected - 1, 36525);
}

// What the sheet's number for a cell (as MySSGetData reads it from the file) shows as when the
// sheet's values are still only in its file.
TEST(DayNumbers, SheetNumbersShowAsTheTextsTheirCellsHold)
{
    const SheetLocale locale;
    struct Case {
        double value;
        char type;
        const char* text;
    };
    const Case cases[] = {{1, 'D', "1/1/50"},   {36525, 'D', "12/31/49"}, {791, 'D', "3/1/52"}, {571, 'M', "7/97"},
                          {191, 'Q', "Q3/97"},  {3.14, '2', "3.14"},      {-2.5, '1', "-2.5"},  {785, 'T', "13:05"},
                          {3723, 'S', "01:02:03"}, {2.5, 'N', "2.5"},     {kMissing, 'D', ""}};
    for (const Case& c : cases)
        EXPECT_EQ(sheetValueText(c.value, c.type, locale), c.text) << c.value << " " << c.type;
}

using PastedText = orvan::test::LoadedSheet;

TEST_F(PastedText, TextsAreCheckedAgainstTheColumnType)
{
    struct Case {
        char type;
        const char* text;
        const char* result;
        int turnedToText;
    };
    const Case cases[] = {{'D', "3/7/97", "3/7/97", 0}, {'D', "3/7/1997", "3/7/1997", 1}, {'T', "13:05", "13:05", 0},
                          {'N', "1,234.5", "1234.5", 0}, {'N', "abc", "abc", 1},         {'2', "3.14159", "3.14", 0},
                          {'I', "2.5", "3", 0},          {'2', "-32768", "-32768", 0},    {'C', "anything", "anything", 0},
                          {'N', "   ", "   ", 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(AddColumn("X", c.type, 13, 0), 1);
        // The new column is the last one. NormalizeCellText and DeleteColumn count columns from 1,
        // record and GetType from 0.
        const int column = GetNcols();
        store().record(column - 1).wholeNumbers = 1;
        std::string text = c.text;
        EXPECT_EQ(NormalizeCellText(column, text), c.turnedToText) << c.type << " " << c.text;
        EXPECT_EQ(text, c.result) << c.type << " " << c.text;
        EXPECT_EQ(GetType(column - 1), c.turnedToText ? 'C' : c.type) << c.type << " " << c.text;
        DeleteColumn(column);
    }
}

}  // namespace
