/*
 * Decodes token codes, ranks them by precedence and manages the values a token holds. Text values
 * lie end to end in one string, so type, width and count must agree with the buffer; the allocate
 * functions set them together.
 */
#include "datasheet/formula_tokens.h"

#include <algorithm>

namespace gridell {

int functionStringId(int code)
{
    for (const FunctionCode& each : kFunctionCodes)
        if (each.code == code)
            return each.stringId;
    return 0;
}

int baseWeight(int code)
{
    switch (code) {
    case kCodeSeparator: return 1;
    case kCodeNegate:
    case kCodeNot: return 7;
    case kCodePower: return 6;
    case kCodeMultiply:
    case kCodeDivide: return 5;
    case kCodeAdd:
    case kCodeSubtract: return 4;
    case kCodeAnd:
    case kCodeOr: return 2;
    // Codes 206 to 211 are the comparisons; whatever is left, unknown codes included, ranks as a
    // function.
    default: return code >= kCodeEqual && code <= kCodeNotEqual ? 3 : 8;
    }
}

std::string_view TokenValues::textAt(std::size_t i) const
{
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    if (count == 1 && characters.size() >= w)
        return std::string_view(characters).substr(0, w);
    // With width 4, element 2 covers characters 8 to 11 and needs a buffer of at least 12.
    if (i >= count || (i + 1) * w > characters.size())
        return {};
    return std::string_view(characters).substr(i * w, w);
}

void TokenValues::setNumberAt(std::size_t i, double value)
{
    if (count == 1 && !numbers.empty())
        numbers.front() = value;
    else if (i < numbers.size())
        numbers[i] = value;
}

void TokenValues::setTextAt(std::size_t i, std::string_view value)
{
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    if (count == 1)
        i = 0;
    // A write past the buffer is dropped silently. Otherwise, at width 4, "ab" is stored with two
    // blanks after it and "abcdef" as "abcd".
    if ((i + 1) * w > characters.size())
        return;
    const std::size_t used = std::min(value.size(), w);
    std::copy_n(value.data(), used, characters.data() + i * w);
    std::fill(characters.data() + i * w + used, characters.data() + (i + 1) * w, ' ');
}

// The column field is not touched here or in allocateText.
void TokenValues::allocateNumbers(std::size_t n)
{
    characters.clear();
    type = 'N';
    width = 8;
    count = static_cast<std::uint32_t>(n);
    numbers.assign(n, 0.0);
}

void TokenValues::allocateText(std::size_t n, int valueWidth)
{
    numbers.clear();
    type = 'C';
    width = std::max(valueWidth, 0);
    count = static_cast<std::uint32_t>(n);
    characters.assign(n * static_cast<std::size_t>(width), ' ');
}

// Type, width and count stay, so the shape can still be read; numberAt then gives the missing
// value.
void TokenValues::freeValues()
{
    numbers = {};
    characters = {};
}

bool isMissingText(std::string_view value)
{
    // Empty text counts as missing too, which fits the empty view textAt returns past the end.
    return std::all_of(value.begin(), value.end(), [](char c) { return c == ' '; });
}

// The name is copied before the text is moved from; this relies on name being declared before
// text.
CToken::CToken(std::string tokenText, std::int32_t tokenWeight)
    : name(tokenText), text(std::move(tokenText)), weight(tokenWeight)
{
}

int CToken::code() const
{
    int value = 0;
    // Skips the leading mark and builds the number digit by digit: "!201" gives 2, 20, 201. Digits
    // are not checked, so call it only when isOperator() holds.
    for (std::size_t i = 1; i < name.size(); ++i)
        value = value * 10 + (name[i] - '0');
    return value;
}

FormulaEnvironment::~FormulaEnvironment() = default;

bool FormulaEnvironment::columnNumbers(int, std::size_t, std::vector<double>&) const
{
    return false;
}

}  // namespace gridell
