/*
 * Reads, checks and formats cell texts without keeping any state; what depends on the user's
 * settings comes in with the SheetLocale. ValidateCellText is strict and judges the whole text,
 * while TextToNumber is lenient and takes whatever number the text starts with, so typed text
 * should be validated before it is converted. FormatCellText joins the two halves: it reads the
 * number with TextToNumber and writes it in one of three display forms chosen by the type letter.
 */
#include "datasheet/cell_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "records/missing_value.h"

namespace gridell {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives the text the decimal point that std::from_chars expects, whatever the locale.
std::string withDecimal(std::string text, const SheetLocale& locale)
{
    for (char& c : text)
        if (c == locale.decimal)
            c = '.';
    return text;
}

// When the number is out of a double's range, from_chars leaves the value untouched, so the result
// is 0. IsNumberBeyondRange tells such a text from a real zero.
double parsePlain(std::string_view text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Fields of one or two digits split by the separator, blanks ignored; false when a field is
// empty or longer, or when there are not exactly count fields.
bool digitFields(std::string_view text, char separator, std::size_t count, std::array<int, 3>& values,
                 bool firstMayBeQuarter = false)
{
    std::size_t field = 0;
    std::array<int, 3> digits{};
    // Fields that are not asked for stay 0, which validTime relies on when there are no seconds.
    values = {};
    bool quarter = false;
    for (char c : text) {
        if (c == separator) {
            if (++field >= count)
                return false;
        } else if (c == ' ') {
            // Blanks are skipped even inside a field, so "1 2" reads as 12.
            continue;
        } else if (isDigit(c)) {
            // A third digit is refused, so years have at most two digits and "1995" is not valid.
            if (++digits[field] > 2)
                return false;
            values[field] = values[field] * 10 + (c - '0');
        } else if (c == 'Q' && firstMayBeQuarter && field == 0 && digits[0] == 0 && !quarter) {
            quarter = true;
        } else {
            return false;
        }
    }
    // The field index counts separators, so three fields mean exactly two of them.
    if (field + 1 != count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (digits[i] == 0)
            return false;
    // Where a quarter is expected, the 'Q' is required and not just allowed.
    return !firstMayBeQuarter || quarter;
}

// Matches the letter in either case; lower has to be a small letter, as 'd' - 'a' + 'A' gives 'D'.
bool isLetter(char letter, char lower)
{
    return letter == lower || letter == lower - 'a' + 'A';
}

bool validDate(std::string_view text, const DateOrder& order)
{
    std::array<int, 3> values;
    if (!digitFields(text, order.separator, 3, values))
        return false;
    int day = 0, month = 0, year = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (isLetter(order.letters[i], 'd'))
            day = values[i];
        else if (isLetter(order.letters[i], 'm'))
            month = values[i];
        else
            year = values[i];
    }
    static constexpr std::array<int, 12> kDaysInMonth{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDaysInMonth[static_cast<std::size_t>(month - 1)])
        return false;
    // February 29 needs a year divisible by 4: 24 passes and 23 does not. Two-digit years leave no
    // century to judge, so 0 passes too.
    return month != 2 || day <= 28 || year % 4 == 0;
}

bool validPeriod(std::string_view text, const MonthYearOrder& order, bool quarter)
{
    // Put the month (or quarter) field first whatever the order, so that 'Q' is checked there.
    const bool monthFirst = isLetter(order.letters[0], 'm');
    std::string reordered(text);
    if (!monthFirst) {
        const auto split = text.find(order.separator);
        if (split == std::string_view::npos)
            return false;
        // With the year first, "95/Q1" becomes "Q1/95" before the fields are read.
        reordered = std::string(text.substr(split + 1)) + order.separator + std::string(text.substr(0, split));
    }
    std::array<int, 3> values;
    if (!digitFields(reordered, order.separator, 2, values, quarter))
        return false;
    return quarter ? values[0] >= 1 && values[0] <= 4 : values[0] >= 1 && values[0] <= 12;
}

// Hours are limited only by their two digits, so values up to 99 pass, as a duration would need;
// minutes and seconds stop at 59.
bool validTime(std::string_view text, char separator, bool withSeconds)
{
    std::array<int, 3> values;
    if (!digitFields(text, separator, withSeconds ? 3 : 2, values))
        return false;
    return values[1] <= 59 && values[2] <= 59;
}

// Whether a number text ("." as decimal point, no sign) is beyond the largest double; a text
// below the smallest one reads as 0.
bool beyondLargestDouble(std::string_view number)
{
    double value = 0.0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc::result_out_of_range)
        return false;
    // Out of range either way: the place of the leading digit with the exponent says which.
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    const std::string_view mantissa = number.substr(0, e);
    std::string_view exponentText = number.substr(std::min(e + 1, number.size()));
    // from_chars does not accept a plus sign.
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    long long exponent = 0;
    if (std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent).ec != std::errc())
        return exponentText.empty() || exponentText.front() != '-';
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    // A mantissa of zeros is never too large, and the position below needs a nonzero digit.
    if (first == std::string_view::npos)
        return false;
    // The power of ten of the leading digit: 2 for "123", -3 for "0.001".
    const auto lead =
        first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
    // The sum of both powers decides: "12e400" gives 401 and is too large, while "0.001e-400"
    // gives -403 and is too small.
    return exponent >= -lead;
}


// The number without blanks and sign, with "." as its decimal point.
std::string plainNumber(std::string_view text, char decimal)
{
    std::string number(trimBlanks(text));
    if (number.front() == '+' || number.front() == '-')
        number.erase(0, 1);
    std::replace(number.begin(), number.end(), decimal, '.');
    return number;
}

bool validNumber(std::string_view text, char decimal)
{
    // The form is tested first because plainNumber depends on it.
    return HasNumberForm(text, decimal) && !beyondLargestDouble(plainNumber(text, decimal));
}

} // namespace

// Scans once from left to right: blanks, sign, digits with one decimal character, exponent,
// blanks. Anything left over at the end, such as the second point in "1.2.3", makes the text fail.
bool HasNumberForm(std::string_view text, char decimal)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        if (isDigit(text[i]))
            digits = true;
        else if (text[i] == decimal && !point)
            point = true;
        else
            break;
    }
    // A decimal character alone is not a number, but "5." and ".5" are.
    if (!digits)
        return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < n && isDigit(text[i]))
            ++i;
        // An exponent letter has to be followed by digits, unlike in TextToNumber, which ignores a
        // bare one.
        if (i == start)
            return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    return i == n;
}

bool IsNumberBeyondRange(std::string_view text, char decimal)
{
    return HasNumberForm(text, decimal) && beyondLargestDouble(plainNumber(text, decimal));
}

bool IsBlankText(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Finds the longest number at the start and drops the rest, so "12abc" gives 12 and "1e" gives 1.
// A point works in any locale: "1.5" reads as 1.5 even where the decimal character is a comma,
// though ValidateCellText refuses it there.
double TextToNumber(std::string_view text, const SheetLocale& locale)
{
    // A copy only where the locale's decimal character has to become a point: the columns
    // an analysis reads go through here cell by cell.
    std::string plain;
    if (locale.decimal != '.' && text.find(locale.decimal) != std::string_view::npos) {
        plain = withDecimal(std::string(text), locale);
        // The view now points into plain, which therefore has to live until the function returns.
        text = plain;
    }
    std::string_view rest(text);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken off here and applied at the end, because from_chars accepts no plus sign.
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-'))
        negative = rest[i++] == '-';
    const std::size_t start = i;
    bool digits = false;
    while (i < rest.size() && isDigit(rest[i])) {
        ++i;
        digits = true;
    }
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && isDigit(rest[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < rest.size() && (rest[j] == '+' || rest[j] == '-'))
            ++j;
        // The exponent is taken only when digits follow; otherwise the number ends before the 'e'.
        if (j < rest.size() && isDigit(rest[j])) {
            while (j < rest.size() && isDigit(rest[j]))
                ++j;
            i = j;
        }
    }
    const std::string_view number = rest.substr(start, i - start);
    const double value = number.front() == '.' ? parsePlain("0" + std::string(number)) : parsePlain(number);
    return negative ? -value : value;
}

bool ValidateCellText(std::string_view text, char type, const SheetLocale& locale)
{
    switch (type) {
    case 'C':
        return true;
    case 'D':
        return validDate(text, locale.dateOrder);
    case 'M':
        return validPeriod(text, locale.monthYearOrder, false);
    case 'Q':
        return validPeriod(text, locale.monthYearOrder, true);
    case 'S':
        return validTime(text, locale.timeSeparator, true);
    case 'T':
        return validTime(text, locale.timeSeparator, false);
    default:
        return validNumber(text, locale.decimal);
    }
}

std::string formatFixedDecimals(double value, int decimals, const SheetLocale& locale)
{
    // The limits keep the text within 20 characters. With 2 decimals, positive values below 10^17
    // take 17 digits, the decimal character and 2 decimals; negative ones have one digit less, to
    // leave room for the sign.
    if (value >= std::pow(10.0, 19 - decimals) || value <= -std::pow(10.0, 18 - decimals))
        return std::string(20, '*');
    // Values this close to zero, such as the remains of a subtraction, are shown as plain zero.
    if (std::fabs(value) < 1e-12)
        value = 0.0;
    // Halves round up on the decimal digits the value is written with, not on its binary form:
    // 2.0005 shows as 2.001 with three decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string_view shortest(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = shortest.find('.');
    std::string digits(shortest.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view() : shortest.substr(point + 1));
    const auto places = static_cast<std::size_t>(decimals);
    // Only the first dropped digit matters, and the sign is left out, so halves round away from
    // zero.
    const bool roundUp = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');
    // Whole part and decimals form one digit string, so that a carry can run through both. For
    // 9.996 with 2 decimals it is "999", which rounds up to "1000" and is split again into "10"
    // and "00".
    digits += fraction;
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        // All digits were nines, so the number gains a leading 1.
        if (i == 0)
            digits.insert(0, "1");
        else
            ++digits[i - 1];
    }
    std::string text = digits.substr(0, digits.size() - places);
    if (places > 0) {
        if (text == "0" && !locale.leadingZero)
            text.clear();
        text += locale.decimal;
        text += digits.substr(digits.size() - places);
    }
    // A negative value that rounds to zero loses its sign: -0.001 with 2 decimals shows as 0.00,
    // not -0.00.
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos)
        text.insert(0, "-");
    return text;
}

// Rewrites the library's scientific form: 1234.5 comes as "1.234500000e+03" and leaves as
// "1.2345E3" where the decimal character is a point.
std::string formatExponentForm(double value, const SheetLocale& locale)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 9);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, e);
    std::string text;
    if (mantissa.front() == '-') {
        text += '-';
        mantissa.remove_prefix(1);
    }
    std::string fraction(mantissa.substr(2));
    // One decimal always stays, so 1000 shows as "1.0E3".
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.pop_back();
    text += mantissa[0];
    text += locale.decimal;
    text += fraction;
    text += 'E';
    // Reading the exponent as a number drops its plus sign and leading zeros: "+03" becomes 3 and
    // "-05" becomes -5.
    int exponent = 0;
    std::string_view exponentText = scientific.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    text += std::to_string(exponent);
    return text;
}

std::string formatWholeNumber(double value)
{
    // Beyond the 32-bit range the value is not rounded to a whole number but written with up to 12
    // significant digits, which can bring an exponent: 1e15 gives "1e+15".
    if (std::fabs(value) > 2147483647.0) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
        return std::string(buffer, result.ptr);
    }
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return std::to_string(static_cast<long long>(std::round(value)));
}

std::string fullPrecisionText(double value, const SheetLocale& locale)
{
    // Infinities and NaN give an empty text as well.
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return withDecimal(std::string(buffer, result.ptr), locale);
}

std::string FormatCellText(std::string_view text, char type, const SheetLocale& locale)
{
    // Without this test a blank cell would read as 0 and show a zero.
    if (IsBlankText(text))
        return std::string(text);
    const bool digit = isDigit(type);
    if (!digit && type != 'E' && type != 'I')
        return std::string(text);
    // A text that does not start with a number would become 0 here, which is why editEnded
    // validates before it formats.
    const double value = TextToNumber(text, locale);
    if (records::isMissing(value))
        return std::string(text);
    if (digit)
        return formatFixedDecimals(value, type - '0', locale);
    if (type == 'E')
        return formatExponentForm(value, locale);
    return formatWholeNumber(value);
}

} // namespace gridell
