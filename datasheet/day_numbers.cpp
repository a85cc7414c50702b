/*
 * Converts dates and times between text, a serial number and a packed number, with the serial
 * number in the middle. Text and packed values are cut into day, month or quarter and year, which
 * dayNumber, monthNumber or quarterNumber join into one number. The way back runs through the
 * matching split function, whose Calendar is then printed or packed. Field order and separators
 * come from the SheetLocale passed in, and nothing is kept between calls. Each pair of join and
 * split functions must keep the same origin, or values would shift on a round trip.
 */
#include "datasheet/day_numbers.h"

#include <array>
#include <cmath>

#include "records/missing_value.h"

namespace gridell {
namespace {

constexpr int kMissing = records::kMissingInt;
constexpr std::array<int, 12> kDaysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// Day numbers start at 1 January 1950, which is day 18262 + 1 counted from the year count 0.
constexpr int kDayOffset = 18262;
// The double nearest 1/365.25.
constexpr double kYearsPerDay = 0.0027378507871321013;

// Years since 1900, so that the two centuries run on without a gap: 99 stays 99 and 00 becomes
// 100.
int yearCount(int twoDigitYear)
{
    return twoDigitYear < 50 ? twoDigitYear + 100 : twoDigitYear;
}

// The plain rule of four is enough for year counts 50 to 149: the only century year among them,
// 2000 (count 100), is a leap year.
bool isLeap(long long yearCount)
{
    return yearCount % 4 == 0;
}

int dayNumber(int day, int month, int twoDigitYear)
{
    const int years = yearCount(twoDigitYear);
    // Any month outside 1 to 11 counts as December, which also keeps the table index in range.
    const int effectiveMonth = month >= 1 && month <= 11 ? month : 12;
    const bool leap = isLeap(years);
    // In a leap year years * 365.25 is whole and already holds that year's own leap day, so one
    // day is taken off and given back only from March on. 1 January 1952: 18993 + 1 + 0 - 1 -
    // 18262 = 731; 1 March 1952: 18993 + 1 + 59 + 1 - 1 - 18262 = 791.
    return static_cast<int>(std::floor(years * 365.25)) + day + kDaysBeforeMonth[effectiveMonth - 1] +
           (leap && effectiveMonth > 2 ? 1 : 0) - (leap ? 1 : 0) - kDayOffset;
}

int monthNumber(int month, int twoDigitYear)
{
    return month + 12 * yearCount(twoDigitYear) - 600;
}

int quarterNumber(int quarter, int twoDigitYear)
{
    return quarter + 4 * yearCount(twoDigitYear) - 200;
}

struct Calendar {
    long long first = 0;   // day, month or quarter
    long long second = 0;  // month (of a day number only)
    long long year = 0;    // two digits
};

// The reverse of dayNumber: whole years of 365.25 days come off first, and the rest d is the day
// of the year counted from 0. Number 74 gives a = 18336, 50 years and d = 73, hence 15 March 1950.
Calendar splitDayNumber(long long number)
{
    const long long a = number + kDayOffset;
    const auto years = static_cast<long long>(static_cast<double>(a) * kYearsPerDay);
    const auto d = static_cast<long long>(static_cast<double>(a) - static_cast<double>(years) * 365.25);
    int month = 1;
    if (d >= 31)
        for (int m = 12; m >= 1; --m)
            if (kDaysBeforeMonth[static_cast<std::size_t>(m - 1)] <= d) {
                month = m;
                break;
            }
    long long day = d + 1 - kDaysBeforeMonth[static_cast<std::size_t>(month - 1)];
    // The month table knows no 29 February, so after it a leap year's date comes out one day late
    // and is moved back here. Number 790 first reads as 1 March 1952 and becomes 29 February; 791
    // reads as 2 March and becomes 1 March.
    if (isLeap(years) && month > 2) {
        if (day == 1) {
            --month;
            day = month == 2 ? 29 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
        } else {
            --day;
        }
    }
    return {day, month, ((years % 100) + 100) % 100};
}

Calendar splitMonthNumber(long long number)
{
    // b counts months from 1 = January 1900. Past 1200 it starts again at 1, so January 2000
    // (number 601, b = 1201) gives month 1 of year 00, while December 1999 (b = 1200) still gives
    // year 99.
    long long b = number + 600;
    if (b > 1200)
        b = (number + 599) % 1200 + 1;
    return {(b - 1) % 12 + 1, 0, (b - 1) / 12};
}

Calendar splitQuarterNumber(long long number)
{
    // The same scheme with 400 quarters to the century: number 201 gives b = 401, which becomes 1,
    // the first quarter of 00.
    long long b = number + 200;
    if (b > 400)
        b = (b - 1) % 400 + 1;
    return {(b - 1) % 4 + 1, 0, (b - 1) / 4};
}

// printf's %02d and %2d for the small, non-negative numbers of dates and times.
std::string padded(long long value, std::size_t width, char fill)
{
    std::string text = std::to_string(value);
    if (value >= 0 && text.size() < width)
        text.insert(0, width - text.size(), fill);
    return text;
}

// Up to maxFields fields of digits (at most two each) split by the separator; blanks are
// skipped. A field may start with 'Q' when allowQ is set. False for anything else.
bool splitFields(std::string_view text, char separator, std::size_t maxFields, bool allowQ,
                 std::array<std::string, 3>& fields)
{
    std::size_t field = 0;
    int digits = 0;
    for (char c : text) {
        // Tested before the blank, so that a separator that is itself a blank still ends a field.
        if (c == separator) {
            // The count is checked before fields is indexed again; maxFields must not exceed the
            // array's three.
            if (++field >= maxFields)
                return false;
            digits = 0;
        } else if (c == ' ') {
            continue;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 2)
                return false;
            fields[field] += c;
        } else if (c == 'Q' && allowQ && fields[field].empty()) {
            fields[field] += c;
        } else {
            return false;
        }
    }
    // Fewer fields than allowed are accepted and the rest stay empty, so the time "9" of type 'T'
    // reads as 9 hours, 540 minutes.
    return true;
}

// The number of a field of digits; empty counts as 0.
int fieldValue(std::string_view field)
{
    // Needs digits only, as no character is checked here; splitFields allows two at most, so the
    // value stays within 0 to 99.
    int value = 0;
    for (char c : field)
        value = value * 10 + (c - '0');
    return value;
}

bool isLetter(char letter, char lower)
{
    return letter == lower || letter == lower - 'a' + 'A';
}

}  // namespace

int DateTextToNumber(std::string_view text, char type, const SheetLocale& locale)
{
    std::array<std::string, 3> fields;
    if (type == 'D') {
        const DateOrder& order = locale.dateOrder;
        if (!splitFields(text, order.separator, 3, false, fields))
            return kMissing;
        int day = 0, month = 0, year = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const int value = fieldValue(fields[i]);
            if (isLetter(order.letters[i], 'd'))
                day = value;
            else if (isLetter(order.letters[i], 'm'))
                month = value;
            else
                year = value;
        }
        return dayNumber(day, month, year);
    }
    if (type != 'M' && type != 'Q')
        return kMissing;
    const MonthYearOrder& order = locale.monthYearOrder;
    if (!splitFields(text, order.separator, 2, type == 'Q', fields))
        return kMissing;
    // Two fields only: whichever is not the month or quarter is the year.
    const std::size_t monthField = isLetter(order.letters[0], 'm') ? 0 : 1;
    const std::string& yearText = fields[1 - monthField];
    const std::string& monthText = fields[monthField];
    // splitFields lets a 'Q' open either field, and fieldValue would count it as a digit.
    if (yearText.find('Q') != std::string::npos)
        return kMissing;
    const int year = fieldValue(yearText);
    if (type == 'M')
        return monthNumber(fieldValue(monthText), year);
    // A quarter must be written Q1 to Q4; a bare digit is refused. With the quarter first and '/'
    // as separator, "Q3/51" gives 3 + 4 * 51 - 200 = 7.
    if (monthText.size() != 2 || monthText[0] != 'Q' || monthText[1] < '1' || monthText[1] > '4')
        return kMissing;
    return quarterNumber(monthText[1] - '0', year);
}

// The packed form is month, day, year in pairs of decimal digits, or month or quarter and year:
// 31550 of type 'D' is 15 March 1950, number 74. The range test is written negated so that NaN,
// which fails every comparison, is refused before the cast.
int PackedToNumber(double packed, char type)
{
    // A damaged file may hold anything; no packed date lies outside this range.
    if (!(std::fabs(packed) < 2147483647.0))
        return kMissing;
    const auto value = static_cast<long long>(std::floor(packed + 0.5));
    const auto year = static_cast<int>(value % 100);
    switch (type) {
    case 'D': return dayNumber(static_cast<int>(value / 100 % 100), static_cast<int>(value / 10000), year);
    case 'M': return monthNumber(static_cast<int>(value / 100), year);
    case 'Q': return quarterNumber(static_cast<int>(value / 100), year);
    default: return kMissing;
    }
}

// The reverse of PackedToNumber: 74 of type 'D' gives 3 * 10000 + 15 * 100 + 50 = 31550. Only two
// digits of the year are kept, so the round trip holds for 1950 to 2049.
std::int32_t NumberToPacked(int number, char type)
{
    switch (type) {
    case 'D': {
        const Calendar date = splitDayNumber(number);
        return static_cast<std::int32_t>(date.second * 10000 + date.first * 100 + date.year);
    }
    case 'M': {
        const Calendar month = splitMonthNumber(number);
        return static_cast<std::int32_t>(month.first * 100 + month.year);
    }
    case 'Q': {
        const Calendar quarter = splitQuarterNumber(number);
        return static_cast<std::int32_t>(quarter.first * 100 + quarter.year);
    }
    default: return kMissing;
    }
}

std::string NumberToDateText(int number, char type, const SheetLocale& locale)
{
    std::string text;
    // An upper-case letter in the locale's order asks for two digits, a lower-case one for the
    // number as it is; years are padded whatever their letter's case.
    const auto part = [](char letter, long long value) {
        return letter == 'D' || letter == 'M' ? padded(value, 2, '0') : std::to_string(value);
    };
    if (type == 'D') {
        const Calendar date = splitDayNumber(number);
        const DateOrder& order = locale.dateOrder;
        for (std::size_t i = 0; i < 3; ++i) {
            if (i > 0)
                text += order.separator;
            const char letter = order.letters[i];
            if (isLetter(letter, 'd'))
                text += part(letter, date.first);
            else if (isLetter(letter, 'm'))
                text += part(letter, date.second);
            else
                text += padded(date.year, 2, '0');
        }
        return text;
    }
    if (type != 'M' && type != 'Q')
        return text;
    const Calendar period = type == 'M' ? splitMonthNumber(number) : splitQuarterNumber(number);
    const MonthYearOrder& order = locale.monthYearOrder;
    for (std::size_t i = 0; i < 2; ++i) {
        if (i > 0)
            text += order.separator;
        const char letter = order.letters[i];
        // The year is tested first because it is written alike for both types; the quarter gets
        // the "Q" that DateTextToNumber insists on.
        if (!isLetter(letter, 'm'))
            text += padded(period.year, 2, '0');
        else if (type == 'Q')
            text += "Q" + std::to_string(period.first);
        else
            text += part(letter, period.first);
    }
    return text;
}

int TimeTextToNumber(std::string_view text, char type, const SheetLocale& locale)
{
    std::array<std::string, 3> fields;
    if (!splitFields(text, locale.timeSeparator, 3, false, fields))
        return kMissing;
    const int hours = fieldValue(fields[0]);
    const int minutes = fieldValue(fields[1]);
    // A third field is accepted for 'T' but does not count: "9:05" and "9:05:30" both give 545
    // where ':' separates.
    if (type == 'T')
        return hours * 60 + minutes;
    if (type == 'S')
        return (hours * 60 + minutes) * 60 + fieldValue(fields[2]);
    return kMissing;
}

std::string TimeNumberToText(int value, char type, const SheetLocale& locale, bool blankPaddedHour)
{
    // Hours are not wrapped at 24, so 90000 seconds show 25 hours. Every type but 'S' is taken as
    // minutes.
    const long long hours = type == 'S' ? value / 3600 : value / 60;
    const long long minutes = type == 'S' ? value / 60 % 60 : value % 60;
    std::string text = locale.hourLeadingZero ? padded(hours, 2, '0')
                       : blankPaddedHour      ? padded(hours, 2, ' ')
                                              : std::to_string(hours);
    text += locale.timeSeparator;
    text += padded(minutes, 2, '0');
    if (type == 'S') {
        text += locale.timeSeparator;
        text += padded(value % 60, 2, '0');
    }
    return text;
}

}  // namespace gridell
