/*
 * Turns sentence ids and numbers into the text of a paragraph. Filled sentences and formatted
 * numbers reach the growing text through piece(), which caps their length, while literal() appends
 * directly. Sentences come from the resources in the shared library state, and the short
 * FormatNumber reads its decimal character and leading-zero setting from the same state at each
 * call. Without resources, sentences come out empty.
 */
#include "commentary/paragraph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "commentary/library_state.h"
#include "platform/resource_module.h"
#include "records/missing_value.h"

namespace notarin {

std::string LoadResString(int id)
{
    const auto* resources = libraryState().resources;
    return resources ? resources->loadString(id) : std::string();
}

std::string FormatNumber(double value, int maxLength)
{
    const LibraryState& state = libraryState();
    return FormatNumber(value, maxLength, state.decimal, state.leadingZero != 0);
}

std::string FormatNumber(double value, int maxLength, char decimal, bool leadingZero)
{
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    // The significant digits (trailing zeros dropped) and the exponent of the first one, after
    // rounding to six digits: the rounded magnitude chooses the form.
    std::string digits = "0";
    int exponent = -1;  // zero is written like a number below 1
    if (value != 0.0) {
        char buffer[32];
        // Scientific form with precision 5 is always one digit, a point, five digits, 'e' and a
        // signed exponent, so the fixed offsets below hold: 1234567 gives "1.23457e+06", digits
        // "123457" and exponent 6.
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 5).ptr;
        digits = std::string{buffer[0]} + std::string(buffer + 2, buffer + 7);
        exponent = std::atoi(std::string(buffer + 8, end).c_str());
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
    }
    std::string text = value < 0.0 ? "-" : "";
    if (exponent >= 6 || exponent < -6) {
        text += digits.front();
        text += decimal;
        text += digits.substr(1) + 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        if (leadingZero)
            text += '0';
        text += decimal;
        // 0.00123 has digits "123" and exponent -3, so two zeros go between the decimal character
        // and the digits.
        text += value == 0.0 ? digits : std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        // Puts back zeros dropped above: 1200 has digits "12" and exponent 3, is padded to "1200"
        // and ends as "1200.0".
        digits.resize(std::max(digits.size(), whole), '0');
        text += digits.substr(0, whole);
        text += decimal;
        text += digits.size() > whole ? digits.substr(whole) : "0";
    }
    if (static_cast<int>(text.size()) > maxLength)
        return {};
    return text;
}

std::string TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

void TrimBlanksInPlace(std::string& text)
{
    // TrimBlanks returns a finished copy before the assignment replaces the characters its view
    // points to.
    text = TrimBlanks(text);
}

Paragraph& Paragraph::sentence(int id)
{
    return piece(LoadResString(id));
}

Paragraph& Paragraph::sentence(int id, const std::vector<platform::MessageArg>& args)
{
    return piece(platform::formatMessage(LoadResString(id), args));
}

Paragraph& Paragraph::number(double value)
{
    return piece(FormatNumber(value, kNumberLimit));
}

Paragraph& Paragraph::literal(std::string_view text)
{
    text_ += text;
    return *this;
}

Paragraph& Paragraph::piece(std::string text)
{
    // One piece at a time passes through the library's sentence buffer.
    if (text.size() > kSentenceLimit)
        text.resize(kSentenceLimit);
    text_ += text;
    return *this;
}

}  // namespace notarin
