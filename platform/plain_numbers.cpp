#include "platform/plain_numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>

namespace platform {
namespace {

std::string_view trimBlanks(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text without the blanks around it and without one leading "+", which from_chars does not
// read; nullopt when a sign follows that "+" ("+-5" is no number, as "--5" is none).
std::optional<std::string_view> numberText(std::string_view text)
{
    text = trimBlanks(text);
    if (!text.starts_with('+'))
        return text;
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-'))
        return std::nullopt;
    return text;
}

// The number at the start of the text after leading blanks and an optional sign.
template <class T>
std::optional<T> parseLeading(std::string_view whole)
{
    const auto number = numberText(whole);
    if (!number)
        return std::nullopt;
    const std::string_view text = *number;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace

std::string formatShortest(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<int> parseLeadingInt(std::string_view text) { return parseLeading<int>(text); }

std::optional<long long> parseWhole(std::string_view whole)
{
    const auto number = numberText(whole);
    if (!number)
        return std::nullopt;
    const std::string_view text = *number;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseDouble(std::string_view whole)
{
    const auto number = numberText(whole);
    if (!number)
        return std::nullopt;
    const std::string_view text = *number;
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ptr != text.data() + text.size())
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as 0, as the data sheet reads it; too large is no number.
        const auto e = text.find_first_of("eE");
        const std::string_view whole = text.substr(0, std::min(e, text.find('.')));
        const bool tiny = e != std::string_view::npos ? text.substr(e + 1).starts_with('-')
                                                       : whole.find_first_not_of("-0") == std::string_view::npos;
        if (!tiny)
            return std::nullopt;
        return 0.0;
    }
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

std::optional<double> parseLeadingDouble(std::string_view text) { return parseLeading<double>(text); }

void useCNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace platform
