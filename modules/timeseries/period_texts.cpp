/*
 * Reads typed period texts into index values and writes index values back as labels, both steered
 * by a type letter. A sampling unit is mapped to its letter first; 'N' leads to plain-number
 * handling, the other letters to the orvan date and time routines with the caller's locale
 * settings. Column labels are finally brought to an exact width.
 */
#include "modules/timeseries/period_texts.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "kit/number_text.h"
#include "records/missing_value.h"

namespace sevorn {
namespace {

// The longest part of a time text the dialogs' fields can hand over.
constexpr std::size_t kLongestTimePart = 79;
constexpr int kPlainNumberLength = 16;

// A negative width counts as 0; cast directly it would become a huge size. A 7-character label
// loses its last two characters at width 5 and gains two blanks at width 9.
std::string fitted(std::string text, int width)
{
    text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the text starts (after blanks and a sign) with a number's digits.
bool startsWithNumber(std::string_view text, char decimal)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // One decimal mark may precede the first digit, so "-.5" passes, while "- 5" fails because
    // blanks after the sign are not skipped.
    if (i < text.size() && (text[i] == decimal || text[i] == '.'))
        ++i;
    return i < text.size() && isDigit(text[i]);
}

} // namespace

double ParseTimeValue(std::string_view text, char type, const orvan::IntlSettings& intl)
{
    if (type == 'T' || type == 'S') {
        std::size_t start = 0;
        // Measures each part between separators. A failed find gives npos, which min turns into
        // text.size(), so the last part is measured too before the loop ends.
        for (;;) {
            const std::size_t end = std::min(text.find(intl.timeSeparator, start), text.size());
            if (end - start > kLongestTimePart)
                return records::kMissing;
            if (end == text.size())
                break;
            start = end + 1;
        }
    }
    return orvan::ParseValueByType(text, type, intl);
}

double ParseValueByType(std::string_view text, char type, const orvan::IntlSettings& intl)
{
    if (type == 'Q' || type == 'T' || type == 'S')
        return ParseTimeValue(text, type, intl);
    return orvan::ParseValueByType(text, type, intl);
}

std::string FormatDateField(double value, char type, int width, const orvan::IntlSettings& intl)
{
    if (type == 'Q' || type == 'T' || type == 'S')
        return FormatTimeField(value, type, width, intl);
    return fitted(orvan::FormatDateLabel(value, type, intl), width);
}

std::string FormatTimeField(double value, char type, int width, const orvan::IntlSettings& intl)
{
    return fitted(orvan::FormatTimeLabel(value, type, intl), width);
}

char UnitTypeLetter(int unit)
{
    switch (unit) {
    case 1:
        return 'Q';
    case 2:
        return 'M';
    case 3:
        return 'D';
    case 5:
        return 'T';
    case 6:
        return 'S';
    // Units 0, 4 and 7 land here, as does any number outside the list.
    default:
        return 'N';
    }
}

std::string StartText(double value, int unit, const orvan::IntlSettings& intl)
{
    const char type = UnitTypeLetter(unit);
    if (type == 'N')
        return orvan::FormatNumber(value, kPlainNumberLength, intl);
    return orvan::FormatDateLabel(value, type, intl);
}

double ReadStartText(std::string text, int unit, const orvan::IntlSettings& intl)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    const char type = UnitTypeLetter(unit);
    // The sevorn qualifier matters: intl's type lets argument-dependent lookup find
    // orvan::ParseValueByType as well, which could make a bare call ambiguous.
    if (type != 'N')
        return sevorn::ParseValueByType(text, type, intl);
    // A text that is no number is refused rather than taken as 0.
    if (!startsWithNumber(text, intl.decimal))
        return records::kMissing;
    const double value = orvan::ParseLocaleNumber(text, intl);
    return records::isMissing(value) ? records::kMissing : value;
}

} // namespace sevorn
