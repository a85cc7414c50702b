/*
 * Cuts a formula's text into number literals, identifiers and single other characters, and bases
 * both the name lists and the rewritten formula on that one scan. The pieces arrive in order and
 * cover the text without gaps, so ReplaceIdentifier can copy whatever it does not replace, while
 * collect looks at the identifiers alone. A match with the column names, ignoring case and the
 * columns' outer blanks, decides which of the two lists a name belongs to.
 */
#include "modules/regression/nonlin_formula.h"

#include <algorithm>
#include <cctype>

namespace briskel {
namespace {

constexpr int kKeptNames = 12;

bool isLetter(char ch)
{
    // The cast is needed because std::isalpha is undefined for negative values, which a signed
    // char above 127 would give.
    return std::isalpha(static_cast<unsigned char>(ch)) != 0 || ch == '_';
}

bool isDigit(char ch)
{
    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // A non-blank character is known to exist here, so the backward search cannot fail.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The end of the number literal that starts at i: digits and a decimal point, then an exponent
// letter with an optional sign when digits follow it.
std::size_t numberEnd(std::string_view text, std::size_t i)
{
    while (i < text.size() && (isDigit(text[i]) || text[i] == '.'))
        ++i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        // Without a digit the exponent is given up and i still stands at the letter: "2e+x" yields
        // the literal "2", and e is then read as an identifier. "1E-3" is taken whole.
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            return j;
        }
    }
    return i;
}

// Calls visit(start, end) for every identifier of the text; other characters are passed over.
template <class Visit> void forEachIdentifier(std::string_view text, Visit visit)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Digits are tested before letters, so "2x" is the literal 2 followed by the name x, while
        // "x2" is one name. A point starts a number only when a digit follows.
        if (isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]))) {
            const std::size_t end = numberEnd(text, i);
            visit(i, end, false);
            i = end;
        } else if (isLetter(text[i])) {
            std::size_t end = i;
            while (end < text.size() && (isLetter(text[end]) || isDigit(text[end])))
                ++end;
            visit(i, end, true);
            i = end;
        } else {
            visit(i, i + 1, false);
            ++i;
        }
    }
}

bool followedByCall(std::string_view text, std::size_t end)
{
    while (end < text.size() && text[end] == ' ')
        ++end;
    return end < text.size() && text[end] == '(';
}

bool isColumn(std::string_view name, const std::vector<std::string>& columnNames)
{
    return std::any_of(columnNames.begin(), columnNames.end(),
                       [&](const std::string& column) { return equalIgnoringCase(trimmed(column), name); });
}

FormulaNames collect(std::string_view text, const std::vector<std::string>& columnNames, bool columns)
{
    FormulaNames found;
    std::vector<std::string> all;
    forEachIdentifier(text, [&](std::size_t start, std::size_t end, bool identifier) {
        if (!identifier || followedByCall(text, end))
            return;
        const std::string_view name = text.substr(start, end - start);
        if (isColumn(name, columnNames) != columns)
            return;
        // Repeats are checked against all, not the capped list, so a name past the twelfth still
        // counts once: 13 different names give count 13 and 12 kept.
        if (std::any_of(all.begin(), all.end(), [&](const std::string& seen) { return equalIgnoringCase(seen, name); }))
            return;
        all.emplace_back(name);
        if (static_cast<int>(found.names.size()) < kKeptNames)
            found.names.emplace_back(name);
    });
    found.count = static_cast<int>(all.size());
    return found;
}

} // namespace

std::string PlaceholderOf(int k)
{
    // The scan reads this form as one literal, so its e is never collected as a name.
    return "1.2345e" + std::to_string(40 + k);
}

FormulaNames CollectIndependentVariables(std::string_view text, const std::vector<std::string>& columnNames)
{
    return collect(text, columnNames, true);
}

FormulaNames CollectUnknowns(std::string_view text, const std::vector<std::string>& columnNames)
{
    return collect(text, columnNames, false);
}

std::string ReplaceIdentifier(std::string_view text, std::string_view name, std::string_view replacement)
{
    std::string out;
    forEachIdentifier(text, [&](std::size_t start, std::size_t end, bool identifier) {
        const std::string_view piece = text.substr(start, end - start);
        // Whole identifiers are compared, so replacing b leaves b1 alone, and the inserted text is
        // not scanned again.
        if (identifier && equalIgnoringCase(piece, name))
            out += replacement;
        else
            out += piece;
    });
    return out;
}

} // namespace briskel
