/*
 * Trims, cuts and checks short texts. The trimming functions share a helper that only narrows a
 * view, and make a string of the result at the end; RemoveBlanksOutsideQuotes trims first and then
 * filters the rest character by character. The in-place forms assign the result of the copying
 * ones back to their argument.
 */
#include "kit/string_helpers.h"

#include <algorithm>

namespace orvan {
namespace {

std::string_view trimmedRight(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

std::string_view GetFixedString(std::string_view packed, int width, int index)
{
    if (width <= 0 || index < 0)
        return {};
    // With width 8, index 2 starts at 16, so a packed text of 20 characters gives the 4 that are
    // left.
    const std::size_t start = static_cast<std::size_t>(index) * static_cast<std::size_t>(width);
    if (start >= packed.size())
        return {};
    std::string_view field = packed.substr(start, static_cast<std::size_t>(width));
    // Without a zero byte find gives npos, and substr then keeps the whole field.
    return field.substr(0, field.find('\0'));
}

bool IsEmptyOrBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string TrimRightBlanks(std::string_view text)
{
    return std::string(trimmedRight(text));
}

std::string TrimBlanks(std::string_view text)
{
    text = trimmedRight(text);
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

void TrimBlanksInPlace(std::string& text)
{
    // TrimBlanks returns a string of its own, so the view into text is no longer read when text is
    // overwritten.
    text = TrimBlanks(text);
}

std::string RemoveBlanksOutsideQuotes(std::string_view text)
{
    const std::string trimmed = TrimBlanks(text);
    std::string result;
    result.reserve(trimmed.size());
    bool inDouble = false;
    bool inSingle = false;
    // For example, a "b c" d becomes ab cd: only the blank between the quotes stays.
    for (char c : trimmed) {
        if (c == '"')
            inDouble = !inDouble;
        else if (c == '\'')
            inSingle = !inSingle;
        else if (c != ' ' || inDouble || inSingle)
            result.push_back(c);
    }
    return result;
}

void RemoveBlanksOutsideQuotesInPlace(std::string& text)
{
    text = RemoveBlanksOutsideQuotes(text);
}

bool CheckColumnName(std::string_view name)
{
    // The column takes the whole name, so every character counts: a blank or a name longer
    // than the column's name slot is refused rather than cut.
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (name.empty() || name.size() > 32 || !(letter(name.front()) || name.front() == '_' || name.front() == '#'))
        return false;
    const std::string_view rest = name.substr(1);
    return std::all_of(rest.begin(), rest.end(), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || std::string_view("_@#$%?.").find(c) != std::string_view::npos;
    });
}

}  // namespace orvan
