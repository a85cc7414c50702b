/*
 * Turns numbers, dates and times into text for labels, table fields and page stamps, and reads
 * such text back, taking separators and field orders from an IntlSettings. The plain number
 * functions go straight to formatNumber; the aligned and fitted ones go through fittedNumber,
 * which gives up digits until the text fits its room. formatFixed builds its text from the digits
 * of the scaled value and turns to fittedNumber only when that is too wide. Day, month and quarter
 * numbers count from the start of 1950, and two-digit years are read as 1950 to 2049. Nothing is
 * kept between calls but one locale object, created on the first number that ParseLocaleNumber
 * converts.
 */
#include "kit/number_text.h"

#include <array>
#include <cctype>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "platform/clock.h"
#include "records/missing_value.h"

namespace orvan {

namespace {

// Days of a common year before each month, indexed from 0 for January. Indexed with a 1-based
// month it gives the days before the following month, which the search in FormatDateLabel relies
// on.
constexpr std::array<int, 12> kDaysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// The last day of the month before the given one (1-based) in a leap year, for a day 1 that
// moves back.
constexpr std::array<int, 13> kLastDayOfPreviousMonth{0, 31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30};

template <class... Args>
std::string printed(const char* format, Args... args)
{
    // snprintf returns the length the whole text would have had, so it is held to the 63
    // characters the buffer can contain; a negative return, an error, gives the empty text.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, args...);
    return std::string(buffer, static_cast<std::size_t>(std::max(0, std::min<int>(length, sizeof buffer - 1))));
}

// The cast matters: tolower is undefined for a negative char, which a single-byte letter above 127
// can be.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The whole number nearest value + 0.5 truncated, as the labels take it; nullopt outside the
// range a label can show.
bool truncatedHalfUp(double value, std::int64_t& out)
{
    // Truncation goes toward zero, so halves round upwards only from zero on: 2.5 gives 3, while
    // -1.7 becomes -1.2 and gives -1.
    const double shifted = std::trunc(value + 0.5);
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused
    // together with values that are too large.
    if (!(std::fabs(shifted) < 2e9))
        return false;
    out = static_cast<std::int64_t>(shifted);
    return true;
}

// The digits of a whole, finite value (its sign dropped).
std::string wholeDigits(double value)
{
    // The largest double has 309 digits before the point, so 400 characters hold any finite value.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

// Reads an integer the way atoi does: leading blanks, an optional sign, digits up to the first
// other character; no digits give 0.
long leadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The value is capped at 100000000 after each digit, so the next step reaches at most
    // 1000000009 and cannot overflow even a 32-bit long, however many digits follow.
    long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 100000000L);
    return negative ? -value : value;
}

// The month (or quarter) field and the two-digit year in the month-year order.
std::string monthYearText(const IntlSettings& intl, const std::string& monthField, int year)
{
    std::string text;
    for (int i = 0; i < 2; ++i) {
        if (i == 1)
            text += intl.dateSeparator;
        // Only the letter for the year is looked for; any other letter stands for the month field,
        // which is how quarters share this function with months.
        text += lower(intl.monthYearOrder[i]) == 'y' ? printed("%02d", year) : monthField;
    }
    return text;
}

// Day, month and year in the date order; the year is written by "%02d".
std::string dateText(const IntlSettings& intl, int day, int month, int year)
{
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text += intl.dateSeparator;
        // The case of the letter chooses the padding: 'D' writes day 5 as "05", 'd' as "5". Any
        // letter other than these four writes the year, and since "%02d" is only a minimum width,
        // a four-digit year comes out whole.
        switch (intl.dateOrder[i]) {
        case 'D': text += printed("%02d", day); break;
        case 'd': text += printed("%d", day); break;
        case 'M': text += printed("%02d", month); break;
        case 'm': text += printed("%d", month); break;
        default: text += printed("%02d", year); break;
        }
    }
    return text;
}

// Accepts exactly two fields of two characters, 'Q' with a digit 1 to 4 and a two-digit year, in
// the month-year order. Quarter 1 is the first of 1950 and years below 50 belong to the next
// century: Q3 of 97 gives 3 + 388 - 200 = 191, Q1 of 05 gives 1 + 20 + 400 - 200 = 221.
double parseQuarter(std::string_view text, const IntlSettings& intl)
{
    std::array<std::string, 2> fields;
    int field = 0;
    const int yearField = lower(intl.monthYearOrder[0]) == 'y' ? 0 : 1;
    for (char c : text) {
        if (c == intl.dateSeparator) {
            if (++field > 1)
                return records::kMissing;
            continue;
        }
        // The digits 1 to 4 may stand in either field, the other digits only in the year. This
        // sorts out characters only; the shape of each field is checked after the loop.
        const bool always = c == 'Q' || (c >= '1' && c <= '4');
        const bool yearOnly = c == '0' || (c >= '5' && c <= '9');
        if (!always && !(yearOnly && field == yearField))
            return records::kMissing;
        if (fields[field].size() == 2)
            return records::kMissing;
        fields[field] += c;
    }
    if (field != 1)
        return records::kMissing;
    const std::string& year = fields[yearField];
    const std::string& quarter = fields[1 - yearField];
    if (year.size() != 2 || !isDigit(year[0]) || !isDigit(year[1]))
        return records::kMissing;
    if (quarter.size() != 2 || quarter[0] != 'Q' || quarter[1] < '1' || quarter[1] > '4')
        return records::kMissing;
    const int y = (year[0] - '0') * 10 + (year[1] - '0');
    return (quarter[1] - '0') + 4 * y + (y < 50 ? 400 : 0) - 200;
}

// Turns "minutes:seconds" (T) or "hours:minutes:seconds" (S) into seconds, with the separator of
// the settings; "2:05" as T gives 125. A missing separator gives the missing value, but a part
// without digits counts as 0, because leadingInteger reads it so.
double parseTimeText(std::string_view text, char type, const IntlSettings& intl)
{
    if (type == 'Q')
        return parseQuarter(text, intl);
    const std::size_t first = text.find(intl.timeSeparator);
    if (first == std::string_view::npos)
        return records::kMissing;
    if (type == 'T')
        return 60.0 * leadingInteger(text.substr(0, first)) + leadingInteger(text.substr(first + 1));
    const std::size_t second = text.find(intl.timeSeparator, first + 1);
    if (second == std::string_view::npos)
        return records::kMissing;
    const double hours = leadingInteger(text.substr(0, first));
    const double minutes = leadingInteger(text.substr(first + 1, second - first - 1));
    return (60.0 * hours + minutes) * 60.0 + leadingInteger(text.substr(second + 1));
}

enum class NumberForm {
    General,  // fixed form from 1e-6 to below 1e6, exponent form outside
    Exponent, // always d.dddddEx
    Axis,     // a tick label: whole numbers without the decimal character, zero as "0"
};

// A statistic within this of zero is round-off (a centred mean, a difference of equal sums)
// and is written as zero; a P-value or a tail area keeps its digits however small.
constexpr double kRoundOff = 1e-12;

// The general form falls back to the exponent form when it is longer than maxLength, where the
// rules ask for it.
std::string formatNumber(double value, int maxLength, const IntlSettings& intl, NumberForm form,
                         const NumberTextRules& rules = {}, NumberKind kind = NumberKind::Statistic)
{
    // The missing value is itself a finite number, so isfinite alone would let it through and
    // print it.
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    if (form != NumberForm::Axis && kind == NumberKind::Statistic && std::fabs(value) <= kRoundOff)
        value = 0.0;
    std::string text;
    if (value == 0.0) {
        if (form == NumberForm::Axis) {
            if (intl.leadingZero)
                text += '0';
        } else {
            if (intl.leadingZero)
                text += '0';
            text += intl.decimal;
            text += '0';
            // Under this rule the text of zero is returned before the length test below and may be
            // longer than maxLength. Callers with a fixed room have to check the size themselves,
            // as generalInRoom does.
            if (rules.zeroIgnoresLimit)
                return text;
        }
    } else {
        // Six significant digits, correctly rounded: d.ddddde[+-]x.
        char buffer[32];
        // Working on the absolute value keeps the places in the buffer fixed: digit at 0, point at
        // 1, five digits at 2 to 6, 'e' at 7, the exponent's sign at 8 and its digits from 9. The
        // sign is read separately because from_chars does not accept a '+'.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 5).ptr;
        std::string digits{buffer[0], buffer[2], buffer[3], buffer[4], buffer[5], buffer[6]};
        int exponent = 0;
        std::from_chars(buffer + 9, end, exponent);
        if (buffer[8] == '-')
            exponent = -exponent;
        // Example: 0.0123456789 is written 1.23457e-02, so the digits are 123457 and e is -1; the
        // branch for small numbers puts one zero after the decimal character and gives
        // "0.0123457". The limits -5 and 6 on e are the 1e-6 and 1e6 of the fixed form.
        const int e = exponent + 1;  // value = 0.d1...d6 x 10^e
        // n counts the digits without trailing zeros and stays at least 1, so that 100000 still
        // has its "1".
        std::size_t n = digits.size();
        while (n > 1 && digits[n - 1] == '0')
            --n;
        if (value < 0.0)
            text += '-';
        const bool fixedForm = form != NumberForm::Exponent;
        if (fixedForm && e >= -5 && e <= 0) {
            if (intl.leadingZero)
                text += '0';
            text += intl.decimal;
            text.append(static_cast<std::size_t>(-e), '0');
            text.append(digits, 0, n);
        } else if (fixedForm && e >= 1 && e <= 6) {
            // Takes e digits rather than n, so that dropped zeros before the decimal character
            // come back: 120000 has n = 2 and e = 6 and still writes "120000".
            text.append(digits, 0, static_cast<std::size_t>(e));
            if (n > static_cast<std::size_t>(e)) {
                text += intl.decimal;
                text.append(digits, static_cast<std::size_t>(e), n - static_cast<std::size_t>(e));
            } else if (form != NumberForm::Axis) {
                text += intl.decimal;
                text += '0';
            }
        } else {
            // The decimal character is written even when no digit follows it, so 1e7 gives "1.E7".
            // e - 1 is the exponent for one digit before the decimal character.
            text += digits[0];
            text += intl.decimal;
            text.append(digits, 1, n - 1);
            text += 'E';
            text += std::to_string(e - 1);
        }
    }
    // Too long a text is never cut, since a cut number would read as another number. The second
    // call uses the Exponent form, which cannot come back here for a third try: with the rule set,
    // 0.00001 in 6 characters goes from "0.00001" to "1.E-5". Exponent and Axis texts that are too
    // long are empty at once.
    if (static_cast<int>(text.size()) > maxLength)
        return form == NumberForm::General && value != 0.0 && rules.exponentWhenTooLong
                   ? formatNumber(value, maxLength, intl, NumberForm::Exponent, rules, kind)
                   : std::string();
    return text;
}

// The inner min keeps the unsigned subtraction from wrapping round when the text is longer than
// the width; such a text is returned whole, without padding.
std::string rightAligned(const std::string& text, int width)
{
    width = std::max(width, 0);
    return std::string(static_cast<std::size_t>(width) - std::min(text.size(), static_cast<std::size_t>(width)), ' ') +
           text;
}

std::string leftAligned(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.append(static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// The general form in at most `room` characters, the exponent form where the fixed one is too
// long; a whole number of the fixed form without its ".0" where only that makes it fit, since
// "123" keeps three digits where "1.E2" keeps one.
std::string generalInRoom(double value, int room, const IntlSettings& intl, NumberTextRules rules, NumberKind kind)
{
    rules.exponentWhenTooLong = true;
    std::string text = formatNumber(value, room, intl, NumberForm::General, rules, kind);
    // The size is tested again because the rule zeroIgnoresLimit can return a zero longer than the
    // room.
    if (!text.empty() && static_cast<int>(text.size()) <= room)
        return text;
    // Second try, with two more characters for the ".0" that is then taken off, and with the
    // exponent fallback off so that only the fixed form comes back. 123 in a room of 4: "123.0"
    // and "1.23E2" are both too long, "123.0" passes the limit of 6 and is returned as "123".
    rules.exponentWhenTooLong = false;
    text = formatNumber(value, room + 2, intl, NumberForm::General, rules, kind);
    const std::string point{intl.decimal, '0'};
    if (text.size() < point.size() || text.compare(text.size() - point.size(), point.size(), point) != 0)
        return {};
    text.resize(text.size() - point.size());
    if (text.empty())
        text = "0"; // zero without its leading zero
    return text.back() == '-' || static_cast<int>(text.size()) > room ? std::string() : text;
}

// Six significant digits in at most `room` characters, in whichever form fits, else as many
// digits as fit in whichever form keeps more of them.
std::string fittedNumber(double value, int room, const IntlSettings& intl, NumberTextRules rules, NumberKind kind)
{
    // Six digits are tried first, then 5 down to 1 by rounding the value itself and formatting it
    // again. 1234.56 in a room of 5: "1234.56" and, with five digits, "1234.6" are too long; four
    // digits give 1235, which fits as "1235" without its ".0". The loop is skipped for missing and
    // non-finite values, so their text stays empty.
    std::string text = generalInRoom(value, room, intl, rules, kind);
    for (int digits = 5; text.empty() && digits >= 1 && !records::isMissing(value) && std::isfinite(value); --digits) {
        char buffer[32];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1).ptr;
        double rounded = value;
        // Rounded up past the largest double, or among the denormals, where fewer digits name
        // the same double: the rounded mantissa with the exponent of the digits.
        if (std::from_chars(buffer, end, rounded).ec == std::errc::result_out_of_range || rounded == value) {
            // The exponent starts after "e+" or, to keep its minus, after "e" alone, because
            // from_chars refuses a leading '+'.
            const char* e = std::find(buffer, end, 'e');
            double mantissa = 0.0;
            int exponent = 0;
            std::from_chars(buffer, e, mantissa);
            std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
            // The mantissa is formatted on its own, which gives an exponent of 0; everything after
            // 'E' is then replaced by the true exponent. That one may be longer, as in E-320, so
            // the length is tested once more below.
            text = formatNumber(mantissa, room, intl, NumberForm::Exponent);
            // No room for the mantissa's digits leaves no number, not its exponent alone.
            if (!text.empty())
                text = text.substr(0, text.find('E') + 1) + std::to_string(exponent);
            if (static_cast<int>(text.size()) > room)
                text.clear();
            continue;
        }
        text = generalInRoom(rounded, room, intl, rules, kind);
    }
    return text;
}

} // namespace

std::string FormatNumber(double value, int maxLength, const IntlSettings& intl)
{
    return formatNumber(value, maxLength, intl, NumberForm::General);
}

// The profile brings its own number-text rules as well as its settings; the overloads that take
// only IntlSettings use the default rules.
std::string FormatNumber(double value, int maxLength, const NumericProfile& profile)
{
    return formatNumber(value, maxLength, profile.intl, NumberForm::General, profile.text);
}

std::string FormatNumber(double value, int maxLength, NumberKind kind, const IntlSettings& intl)
{
    return formatNumber(value, maxLength, intl, NumberForm::General, {}, kind);
}

std::string FormatNumber(double value, int maxLength, NumberKind kind, const NumericProfile& profile)
{
    return formatNumber(value, maxLength, profile.intl, NumberForm::General, profile.text, kind);
}

std::string FormatNumberExponent(double value, int maxLength, const IntlSettings& intl)
{
    return formatNumber(value, maxLength, intl, NumberForm::Exponent);
}

// The axis form does not turn to the exponent form for lack of length, only for magnitude, so a
// label longer than maxLength is empty.
std::string FormatAxisNumber(double value, int maxLength, const IntlSettings& intl)
{
    return formatNumber(value, maxLength, intl, NumberForm::Axis);
}

namespace {

// The characters a number may take in a field of the width: all but one blank of its own beside
// the next column.
int roomIn(int width, OpenSide side)
{
    // A field of one character gives up no blank, since it would have no room left for a digit.
    return side == OpenSide::Column && width > 1 ? width - 1 : width;
}

std::string alignedNumber(double value, int width, bool right, const IntlSettings& intl, const NumberTextRules& rules,
                          NumberKind kind, OpenSide side)
{
    // The text is fitted to the room but padded to the full width, so the blank held back ends up
    // on the open side: 12.5 right-aligned in 6 gives "  12.5". A missing value has an empty text
    // and becomes a field of blanks.
    const std::string text = fittedNumber(value, roomIn(width, side), intl, rules, kind);
    return right ? rightAligned(text, width) : leftAligned(text, width);
}

} // namespace

OpenSide OpenSideAfter(std::string_view line)
{
    return line.empty() || line.back() == ' ' || line.back() == '\n' ? OpenSide::Blank : OpenSide::Column;
}

std::string FormatNumberRight(double value, int width, const IntlSettings& intl, OpenSide side)
{
    return alignedNumber(value, width, true, intl, {}, NumberKind::Statistic, side);
}

std::string FormatNumberRight(double value, int width, NumberKind kind, const IntlSettings& intl, OpenSide side)
{
    return alignedNumber(value, width, true, intl, {}, kind, side);
}

std::string FormatNumberRight(double value, int width, const NumericProfile& profile, NumberKind kind, OpenSide side)
{
    return alignedNumber(value, width, true, profile.intl, profile.text, kind, side);
}

std::string FormatNumberLeft(double value, int width, const IntlSettings& intl, OpenSide side)
{
    return alignedNumber(value, width, false, intl, {}, NumberKind::Statistic, side);
}

std::string FormatNumberLeft(double value, int width, const NumericProfile& profile, NumberKind kind, OpenSide side)
{
    return alignedNumber(value, width, false, profile.intl, profile.text, kind, side);
}

std::string FormatNumberFitted(double value, int room, const IntlSettings& intl)
{
    return fittedNumber(value, room, intl, {}, NumberKind::Statistic);
}

std::string FormatNumberFitted(double value, int room, const NumericProfile& profile, NumberKind kind)
{
    return fittedNumber(value, room, profile.intl, profile.text, kind);
}

// The value is expected to be whole. A number is never cut: -42 needs three characters, so width 5
// gives "  -42" and returns -1, while width 2 gives two fill characters and returns 0. A negative
// zero is not below zero and is written as "0" with the return value 1.
int FormatIntegerDigits(double value, int width, std::string& field, char fill)
{
    width = std::max(width, 0);
    if (!std::isfinite(value)) {
        field.assign(static_cast<std::size_t>(width), ' ');
        return 0;
    }
    const bool negative = value < 0.0;
    const std::string digits = wholeDigits(value);
    const std::size_t needed = digits.size() + (negative ? 1 : 0);
    if (needed > static_cast<std::size_t>(width)) {
        field.assign(static_cast<std::size_t>(width), fill);
        return 0;
    }
    field.assign(static_cast<std::size_t>(width) - needed, ' ');
    if (negative)
        field += '-';
    field += digits;
    return negative ? -1 : 1;
}

namespace {

std::string formatFixed(double value, int width, int decimals, const IntlSettings& intl, const NumberTextRules& rules,
                        OpenSide side)
{
    width = std::max(width, 0);
    const int room = roomIn(width, side);
    decimals = std::max(decimals, 0);
    const std::size_t w = static_cast<std::size_t>(width);
    if (records::isMissing(value) || !std::isfinite(value))
        return std::string(w, ' ');
    if (std::fabs(value) <= 1e-12)
        value = 0.0;
    // From here r is the value in units of the last decimal, 1.25 with two decimals being 125.
    // Multiplying once by a power of ten and multiplying by ten repeatedly can differ in the last
    // bit, which may tip a half either way, so the rules choose between them.
    double r = value;
    if (rules.scaleInOneStep)
        r *= std::pow(10.0, decimals);
    else
        for (int i = 0; i < decimals; ++i)
            r *= 10.0;
    // A value already whole is left alone, because adding 0.5 to a large odd one, from 2^52 on,
    // would round it to the next even number. Halves go upwards: 0.125 with two decimals gives 13,
    // -0.125 gives -12. A small negative value that rounds to 0 loses its minus sign here.
    if (r != std::trunc(r))
        r = std::floor(r + 0.5);
    std::string field;
    // Used as a test of width; the field's text itself is not written out. A blank must remain in
    // front of the digits for the decimal character, which takes a place even with no decimals,
    // and the last condition covers small values that are filled up with zeros. 100 with two
    // decimals in a room of 5 scales to 10000, which leaves no blank, so it does not fit.
    const int sign = FormatIntegerDigits(r, room, field, '*');
    const bool negative = sign < 0;
    if (sign == 0 || field.empty() || field[0] != ' ' || decimals + 1 + (negative ? 1 : 0) > room) {
        // Too wide for its room: the number as the other fields write it, six significant
        // digits or as many as fit in the form that keeps the most ("100.0" rather than "1.E2").
        const std::string fitted =
            rules.exponentWhenTooLong ? fittedNumber(value, room, intl, rules, NumberKind::Statistic) : std::string();
        // The fitted text is no longer than the room, which is no wider than the field, so the
        // subtraction cannot wrap round.
        return fitted.empty() ? std::string(w, '*') : std::string(w - fitted.size(), ' ') + fitted;
    }

    std::string digits = wholeDigits(r);
    const std::size_t d = static_cast<std::size_t>(decimals);
    // Zeros in front give a small value all its decimals: 0.05 with two decimals has r = 5,
    // becomes "05", and splits into an empty integer part and "05".
    if (digits.size() < d)
        digits.insert(0, d - digits.size(), '0');
    const std::string integerPart = digits.substr(0, digits.size() - d);
    std::string body = integerPart + intl.decimal + digits.substr(digits.size() - d);
    std::string lead;
    if (integerPart.empty() && intl.leadingZero)
        lead = "0";
    const std::string minus = negative ? "-" : "";
    // Only the leading zero is given up: -0.05 in a room of 4 writes "-.05". Without that zero the
    // width test above guarantees that sign, digits and decimal character fit, so the padding
    // below never gets a negative count.
    if (minus.size() + lead.size() + body.size() > static_cast<std::size_t>(room))
        lead.clear();  // no room for the leading zero: the sign takes its place
    const std::string text = minus + lead + body;
    return std::string(w - text.size(), ' ') + text;
}

} // namespace

std::string FormatFixed(double value, int width, int decimals, const IntlSettings& intl, OpenSide side)
{
    return formatFixed(value, width, decimals, intl, {}, side);
}

std::string FormatFixed(double value, int width, int decimals, const NumericProfile& profile, OpenSide side)
{
    return formatFixed(value, width, decimals, profile.intl, profile.text, side);
}

std::string FormatTimeLabel(double value, char type, const IntlSettings& intl)
{
    std::int64_t s = 0;
    if (!truncatedHalfUp(value, s))
        return {};
    switch (type) {
    case 'Q': {
        // Undoes the sum in parseQuarter, counting from the first quarter of year 00. Past 400 the
        // count starts again for the next century: 221 gives 421, then 21, which is year 5 and
        // quarter 1.
        std::int64_t q = s + 200;
        if (q > 400)
            q = (q - 1) % 400 + 1;
        const int year = static_cast<int>((q - 1) / 4);
        const int quarter = static_cast<int>((q - 1) % 4 + 1);
        return monthYearText(intl, printed("Q%d", quarter), year);
    }
    case 'T': {
        // Minutes are not split into hours, so 3725 is "62:05" as T and "1:02:05" as S, before any
        // leading zero of the settings.
        const std::int64_t minutes = s / 60;
        const std::int64_t seconds = s % 60;
        std::string text = intl.timeLeadingZero && minutes < 10 ? "0" : "";
        text += printed("%lld", static_cast<long long>(minutes));
        text += intl.timeSeparator;
        text += printed("%s%lld", seconds < 10 ? "0" : "", static_cast<long long>(seconds));
        return text;
    }
    case 'S': {
        const std::int64_t hours = s / 3600;
        const std::int64_t minutes = (s % 3600) / 60;
        const std::int64_t seconds = s % 60;
        std::string text = intl.timeLeadingZero && hours < 10 ? "0" : "";
        text += printed("%lld", static_cast<long long>(hours));
        text += intl.timeSeparator;
        text += printed("%s%lld", minutes < 10 ? "0" : "", static_cast<long long>(minutes));
        text += intl.timeSeparator;
        text += printed("%s%lld", seconds < 10 ? "0" : "", static_cast<long long>(seconds));
        return text;
    }
    default:
        return {};
    }
}

std::string FormatDateLabel(double value, char type, const IntlSettings& intl)
{
    if (type == 'Q' || type == 'T' || type == 'S')
        return FormatTimeLabel(value, type, intl);
    std::int64_t whole = 0;
    if ((type != 'M' && type != 'D') || !truncatedHalfUp(value, whole))
        return {};
    if (type == 'M') {
        // Month 1 is January 1950, and 600 more counts from January of year 00. Above 1200 the
        // count starts again: 601 gives 1201, then 1, January of year 00, which ParseValueByType
        // reads back as 601.
        std::int64_t m = whole + 600;
        if (m > 1200)
            m = (m - 1) % 1200 + 1;
        const int year = static_cast<int>((m - 1) / 12);
        const int month = static_cast<int>((m - 1) % 12 + 1);
        // The month letter M writes a blank before a month of one digit, which the readers pass
        // over; the year in two digits, as the data sheet writes it, so that the text reads back.
        const bool twoPlaceMonth = intl.monthYearOrder[0] == 'M' || intl.monthYearOrder[1] == 'M';
        return monthYearText(intl, printed(twoPlaceMonth ? "%2d" : "%d", month), year);
    }

    // Day number to calendar date; every fourth year counted from 1900 is a leap year.
    const std::int64_t n = whole + 18262;
    // Divides by the mean year of 365.25 days to get y, the years since 1900; e is then the day
    // within that year, from 0. Day 1 gives n = 18263, y = 50 and e = 0, which is January 1, 1950.
    const auto y = static_cast<std::int64_t>(std::trunc(static_cast<double>(n) * 0.0027378507871321013));
    const auto e = static_cast<std::int64_t>(std::trunc(static_cast<double>(n) - 365.25 * static_cast<double>(y)));
    int month = 1;
    // Finds the month by the table of a common year. The test month < 12 also keeps the index
    // inside the table.
    while (month < 12 && kDaysBeforeMonth[month] <= e)
        ++month;
    int day = static_cast<int>(e - kDaysBeforeMonth[month - 1] + 1);
    // The table lacks February 29, so from March on a leap year is one day ahead. With e = 59 the
    // search gives March 1, which is moved back to February 29; e = 60 gives March 2, which
    // becomes March 1.
    if (month >= 3 && y % 4 == 0) {
        if (day == 1) {
            day = kLastDayOfPreviousMonth[month];
            --month;
        } else {
            --day;
        }
    }
    return dateText(intl, day, month, static_cast<int>(y > 99 ? y % 100 : y));
}

double ParseValueByType(std::string_view text, char type, const IntlSettings& intl)
{
    if (type == 'Q' || type == 'T' || type == 'S')
        return parseTimeText(text, type, intl);
    // Any type other than Q, T, S and M is read as a full date of three fields.
    const bool monthOnly = type == 'M';
    const int count = monthOnly ? 2 : 3;
    struct Field {
        int value = 0;
        int digits = 0;
    };
    std::array<Field, 3> fields{};
    int field = 0;
    for (char c : text) {
        // Tested before the blank, so that a blank set as the date separator still divides the
        // fields.
        if (c == intl.dateSeparator) {
            if (++field >= count)
                return records::kMissing;
            continue;
        }
        if (c == ' ')
            continue;
        // Two digits at most per field, so a four-digit year is refused and a field's value never
        // passes 99.
        if (!isDigit(c) || fields[field].digits == 2)
            return records::kMissing;
        fields[field].value = fields[field].value * 10 + (c - '0');
        ++fields[field].digits;
    }
    if (field != count - 1)
        return records::kMissing;
    int day = 0;
    int month = 0;
    int year = 0;
    for (int i = 0; i < count; ++i) {
        const char kind = lower(monthOnly ? intl.monthYearOrder[i] : intl.dateOrder[i]);
        if (kind == 'y') {
            // The year must have both digits. A day or month left empty stays 0 and is refused by
            // the range tests below.
            if (fields[i].digits != 2)
                return records::kMissing;
            year = fields[i].value;
        } else if (kind == 'm') {
            month = fields[i].value;
        } else {
            day = fields[i].value;
        }
    }
    if (month < 1 || month > 12)
        return records::kMissing;
    // January of 50 gives 1 + 600 - 600 = 1, January of 00 gives 1 + 1200 - 600 = 601.
    if (monthOnly)
        return month + 12.0 * year + (year < 50 ? 1200 : 0) - 600;

    const bool leap = year % 4 == 0;
    int longest = 31;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        longest = 30;
    else if (month == 2)
        longest = leap ? 29 : 28;
    if (day < 1 || day > longest)
        return records::kMissing;
    // Done after the leap test, whose result it cannot change, since 100 is a multiple of 4.
    if (year < 50)
        year += 100;
    // In a leap year 365.25 * year is whole; in the others truncation drops part of a day, which
    // the added 1 makes up for. January 1 of 50: 18262 + 1 + 0 + 1 - 18263 = 1. March 1 of 52:
    // 18993 + 59 + 1 + 1 - 18263 = 791, the last 1 being February 29.
    return std::trunc(365.25 * year) + (leap ? 0 : 1) + kDaysBeforeMonth[month - 1] + day +
           (month >= 3 && leap ? 1 : 0) - 18263;
}

double ParseLocaleNumber(std::string& text, const IntlSettings& intl)
{
    if (intl.decimal != '.')
        for (char& c : text)
            if (c == intl.decimal)
                c = '.';
    // The standard reading: blanks, sign, digits, point, digits, exponent; it stops at the first
    // character that does not fit, and only this form is read (no words, no hexadecimal).
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissaDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++mantissaDigits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++mantissaDigits;
    if (mantissaDigits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        // The exponent is taken only when a digit follows it, so "2E" and "2E+" both read as 2.
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    // The plain strtod follows the program's current locale and could expect a comma, so the text,
    // whose decimal character is now '.', is read with a fixed "C" locale. It is created once and
    // kept for later calls.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    // Only the characters scanned above are handed on, so strtod_l cannot take more than they
    // allow: "0x1F" gives 0.
    const std::string number = text.substr(start, i - start);
    return strtod_l(number.c_str(), nullptr, cLocale);
}

std::string FormatDateTimeStamp(const std::tm& localTime, std::string_view timeSeparator, std::string_view morning,
                                std::string_view afternoon, const IntlSettings& intl)
{
    // A std::tm counts months from 0 and years from 1900.
    std::string text = dateText(intl, localTime.tm_mday, localTime.tm_mon + 1, localTime.tm_year + 1900);
    // Hours 0 and 12 are both shown as 12, and 15 as 3. The designator is chosen from the 24-hour
    // value, so noon counts as afternoon.
    const int hour = localTime.tm_hour % 12 == 0 ? 12 : localTime.tm_hour % 12;
    text += "  ";
    text += std::to_string(hour);
    text += timeSeparator;
    text += printed("%02d", localTime.tm_min);
    text += ' ';
    text += localTime.tm_hour < 12 ? morning : afternoon;
    return text;
}

std::string FormatDateTimeStamp(const IntlSettings& intl)
{
    const std::time_t now = platform::clockSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    // The separator is a single char, so it is given a terminating zero to pass as a string_view.
    const char separator[2] = {intl.timeSeparator, 0};
    return FormatDateTimeStamp(local, separator, intl.morning, intl.afternoon, intl);
}

std::string WholeNumberText(double value)
{
    char buffer[400];
    // The comparison is also true for a negative zero, which "%.0f" would otherwise print as "-0".
    std::snprintf(buffer, sizeof buffer, "%.0f", value == 0.0 ? 0.0 : value);
    return buffer;
}

}  // namespace orvan
