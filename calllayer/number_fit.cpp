/*
 * Shortens the text of a number until it fits a given width. The text is read as a double and
 * written again with fewer and fewer decimals, then in exponent form with fewer and fewer digits,
 * and the first form that fits is taken. Formatting works with '.' throughout, and the caller's
 * decimal character is put in last. Widths come from the caller's function, so no font is known
 * here.
 */
#include "calllayer/number_fit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/plain_numbers.h"

namespace tobrin {
namespace {

// Significant digits a double carries.
constexpr int kMostDigits = 15;

std::optional<double> plainNumber(std::string_view text, char decimal)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::string number(text);
    if (decimal != '.')
        std::replace(number.begin(), number.end(), decimal, '.');
    // Keeps out words such as "inf" and "nan", which a number parser may accept.
    if (number.find_first_not_of("+-0123456789.eE") != std::string::npos)
        return std::nullopt;
    const auto value = platform::parseDouble(number);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string withDecimal(std::string text, char decimal)
{
    std::replace(text.begin(), text.end(), '.', decimal);
    return text;
}

// Trailing zeros of a fraction say nothing: "3.50" as "3.5", "4.0" as "4".
void dropTrailingZeros(std::string& number)
{
    // Without a point the zeros count: "100" must not become "1".
    if (number.find('.') == std::string::npos)
        return;
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.')
        number.pop_back();
}

std::string fixed(double value, int decimals)
{
    // Enough for the largest double, which has 309 digits before the point.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    dropTrailingZeros(text);
    // -0.04 to one decimal is "-0.0", cut to "-0". The caller's test for a value rounded to
    // nothing relies on getting "0".
    return text == "-0" ? "0" : text;
}

std::string exponent(double value, int digits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    dropTrailingZeros(mantissa);
    // The exponent as short as it reads: "E11", "E-4".
    std::string power = text.substr(e + 1);
    const bool negative = power.front() == '-';
    // Takes off sign and leading zeros: "-04" leaves "4", and "+00" leaves nothing, which is
    // written as "0".
    power.erase(0, power.find_first_not_of("+-0"));
    return mantissa + "E" + (negative ? "-" : "") + (power.empty() ? "0" : power);
}

}  // namespace

std::string fittedNumberText(std::string_view text, char decimal, int room,
                             const std::function<int(std::string_view)>& widthOf)
{
    if (widthOf(text) <= room)
        return std::string(text);
    const auto value = plainNumber(text, decimal);
    if (!value)
        return std::string(text);
    const double magnitude = std::fabs(*value);
    // Whole digits before the point, and the decimals that leave at most the digits a double has.
    const int whole = magnitude >= 1.0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
    // 1234.5678 has 4 whole digits and so starts at 11 decimals.
    for (int decimals = std::max(kMostDigits - whole, 0); decimals >= 0; --decimals) {
        const std::string shown = withDecimal(fixed(*value, decimals), decimal);
        // A value rounded away to nothing says less than its exponent form does.
        if (shown == "0" && *value != 0.0)
            break;
        if (widthOf(shown) <= room)
            return shown;
    }
    // One digit stands before the point, so 14 after it make 15.
    for (int digits = kMostDigits - 1; digits >= 0; --digits) {
        const std::string shown = withDecimal(exponent(*value, digits), decimal);
        if (widthOf(shown) <= room)
            return shown;
    }
    // A room too narrow for a single "#" gives an empty text.
    std::string hashes;
    while (widthOf(hashes + "#") <= room)
        hashes += '#';
    return hashes;
}

}  // namespace tobrin
