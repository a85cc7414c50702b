/*
 * Builds the finished message in one left-to-right pass, with no state kept between calls.
 * formatMessage copies plain characters and parses each printf-style hole into a Spec;
 * argumentText then converts the argument, led first by its stored type and then by the conversion
 * letter, and padded brings the result to the field width. Numbered holes index the arguments
 * directly, use a default Spec and are not padded.
 */
#include "platform/message_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/plain_numbers.h"

namespace platform {
namespace {

// The defaults describe a hole with no options. A precision of -1 means none was given, which
// differs from an explicit 0.
struct Spec {
    bool leftAlign = false;
    bool zeroPad = false;
    bool plus = false;
    int width = 0;
    int precision = -1;
    char conversion = 's';
};

std::string integerText(long long value, const Spec& spec)
{
    std::string text;
    if (spec.conversion == 'x' || spec.conversion == 'X') {
        char buffer[32];
        // The cast to unsigned keeps to_chars from writing a minus sign before the hexadecimal
        // digits; 64 bits need at most 16 of them.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long long>(value), 16);
        text.assign(buffer, r.ptr);
        if (spec.conversion == 'X')
            for (char& c : text)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else {
        text = std::to_string(value);
        if (spec.plus && value >= 0)
            text.insert(text.begin(), '+');
    }
    return text;
}

std::string floatingText(double value, const Spec& spec)
{
    // Handled before precision and sign, so these values come out as bare words even with a plus
    // flag.
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    const int precision = spec.precision < 0 ? 6 : std::min(spec.precision, 60);
    std::chars_format format = std::chars_format::general;
    if (spec.conversion == 'f')
        format = std::chars_format::fixed;
    else if (spec.conversion == 'e' || spec.conversion == 'E')
        format = std::chars_format::scientific;
    // Holds the longest fixed result: a sign, 309 integer digits, the point and the 60 decimals
    // the cap allows, 371 characters in all.
    char buffer[512];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format,
                                 format == std::chars_format::general && precision == 0 ? 1 : precision);
    std::string text = r.ec == std::errc() ? std::string(buffer, r.ptr) : formatShortest(value);
    if (spec.plus && value >= 0)
        text.insert(text.begin(), '+');
    return text;
}

std::string argumentText(const MessageArg& arg, const Spec& spec)
{
    const bool wantsInteger = std::string_view("diuxXc").find(spec.conversion) != std::string_view::npos;
    const bool wantsFloat = std::string_view("fgeEG").find(spec.conversion) != std::string_view::npos;
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // For text the precision is a maximum length in bytes: %.3s turns abcdef into abc.
                if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < v.size())
                    return v.substr(0, static_cast<std::size_t>(spec.precision));
                return v;
            } else if constexpr (std::is_same_v<T, long long>) {
                if (spec.conversion == 'c')
                    return std::string(1, static_cast<char>(v));
                if (wantsFloat)
                    return floatingText(static_cast<double>(v), spec);
                return integerText(v, spec);
            } else {
                // The cast cuts toward zero, so 2.9 for %d gives 2.
                if (wantsInteger && spec.conversion != 'c')
                    return integerText(static_cast<long long>(v), spec);
                if (wantsFloat)
                    return floatingText(v, spec);
                return formatShortest(v);
            }
        },
        arg.value());
}

std::string padded(std::string text, const Spec& spec, bool numeric)
{
    if (spec.width <= 0 || text.size() >= static_cast<std::size_t>(spec.width))
        return text;
    const std::size_t fill = static_cast<std::size_t>(spec.width) - text.size();
    if (spec.leftAlign)
        return text + std::string(fill, ' ');
    if (spec.zeroPad && numeric) {
        // Zeros go between the sign and the digits: -5 in a width of 4 becomes -005.
        const std::size_t signEnd = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
        text.insert(signEnd, fill, '0');
        return text;
    }
    return std::string(fill, ' ') + text;
}

// Reads the digits at position j into value, bounded so that a hostile text cannot ask for a
// huge field; returns the position after the digits.
std::size_t readBoundedNumber(std::string_view text, std::size_t j, int& value)
{
    constexpr int kLimit = 1000;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
        // Clamping at each digit, not once at the end, keeps the product from overflowing however
        // long the number is: 99999 goes 9, 99, 999, 1000, 1000.
        value = std::min(kLimit, value * 10 + (text[j] - '0'));
        ++j;
    }
    return j;
}

}  // namespace

std::string formatMessage(std::string_view text, const std::vector<MessageArg>& args)
{
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t nextSequential = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '%' || i + 1 >= text.size()) {
            out += c;
            ++i;
            continue;
        }
        const char next = text[i + 1];
        if (next == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // printf-style hole: flags, width, precision, length, conversion.
        std::size_t j = i + 1;
        Spec spec;
        for (; j < text.size(); ++j) {
            const char f = text[j];
            if (f == '-')
                spec.leftAlign = true;
            else if (f == '0')
                spec.zeroPad = true;
            else if (f == '+')
                spec.plus = true;
            else if (f != ' ' && f != '#')
                break;
        }
        j = readBoundedNumber(text, j, spec.width);
        // A point with no digits after it means precision 0, not the default.
        if (j < text.size() && text[j] == '.') {
            spec.precision = 0;
            j = readBoundedNumber(text, j + 1, spec.precision);
        }
        // Length letters carry no information here, since MessageArg has already widened its
        // integers to long long.
        while (j < text.size() && (text[j] == 'l' || text[j] == 'h' || text[j] == 'L'))
            ++j;
        // By now the digit of %1 has been read as a width; only the lack of a conversion letter
        // after it shows that the hole is a numbered one.
        if (j >= text.size() || std::string_view("diuxXcsfgeEG").find(text[j]) == std::string_view::npos) {
            if (next >= '1' && next <= '9') {
                // A numbered hole.
                const std::size_t index = static_cast<std::size_t>(next - '1');
                if (index < args.size())
                    out += argumentText(args[index], Spec{});
                // Just the percent sign and one digit are consumed, so %12 at the end of a text
                // gives the first argument followed by a 2.
                i += 2;
            } else {
                // Not a hole: keep the text as it stands.
                out += c;
                ++i;
            }
            continue;
        }
        spec.conversion = text[j];
        if (nextSequential < args.size()) {
            const bool numeric = spec.conversion != 's' && spec.conversion != 'c';
            out += padded(argumentText(args[nextSequential], spec), spec, numeric);
        }
        ++nextSequential;
        i = j + 1;
    }
    return out;
}

}  // namespace platform
