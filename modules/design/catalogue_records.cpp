/*
 * Converts catalogue records between fixed-width text and CatalogRecord values, splits description
 * strings into integers and words, and generates the simplex mixture designs. Formatting and
 * parsing take their columns from one layout table chosen by design class, so a column changed
 * there changes in both directions at once. Both answer nullopt on failure and do not hand back a
 * partly filled record. SimplexDesignType looks its answer up in what SimplexDesignsFor generates,
 * so ids and kinds are kept in one place. No state is kept between calls.
 */
#include "modules/design/catalogue_records.h"

#include <charconv>
#include <cstdio>

namespace dumarel {
namespace {

// Rows are picked by position in recordLayout, so their order matters; {} gives width 0, a field
// the class lacks. In the mixture row the shown text starts at 3: 25 name characters and an
// 11-character count end at 39, which puts the first three-digit count at 36 and the next ones 11
// further on.
constexpr RecordLayout kLayouts[] = {
    // screening
    {78, {3, 40}, {43, 3}, {50, 5}, {63, 3}, {75, 3}, {}},
    // response surface
    {74, {3, 40}, {45, 3}, {}, {57, 3}, {71, 3}, {}},
    // mixture: the shown text has the four model run counts right-aligned in 11 characters
    {72, {3, 30}, {}, {}, {}, {}, {RecordField{36, 3}, RecordField{47, 3}, RecordField{58, 3}, RecordField{69, 3}}},
};

constexpr RecordField kIdField{0, 3};

// A number right-aligned in its field; false where it does not fit.
bool putNumber(std::string& text, RecordField field, int value)
{
    if (field.width == 0)
        return true;
    char digits[16];
    // The width is only a minimum for snprintf, and the full length is returned, so an overlong
    // value betrays itself: 7 becomes two blanks and "7", while 1000 in a width of 3 gives length
    // 4 and is refused.
    const int length = std::snprintf(digits, sizeof digits, "%*d", static_cast<int>(field.width), value);
    if (length != static_cast<int>(field.width))
        return false;
    text.replace(field.start, field.width, digits);
    return true;
}

bool putText(std::string& text, RecordField field, std::string_view value)
{
    if (field.width == 0)
        return true;
    if (value.size() > field.width)
        return false;
    // Replaces only as many characters as the value has; the rest of the field keeps the caller's
    // blanks, which makes text left-aligned.
    text.replace(field.start, value.size(), value);
    return true;
}

enum class FieldRead { Number, Blank, Damaged };

// Leading blanks allowed, then digits (a minus sign first).
FieldRead readNumber(std::string_view text, RecordField field, int& value)
{
    std::string_view digits = text.substr(field.start, field.width);
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    if (digits.empty())
        return FieldRead::Blank;
    // from_chars stops at the first character that does not belong to the number, so the end test
    // turns "1x" or a number followed by a blank into Damaged.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? FieldRead::Number : FieldRead::Damaged;
}

} // namespace

const RecordLayout& recordLayout(int designClass)
{
    // A class that is neither surface nor mixture gets the screening layout.
    return kLayouts[designClass == kSurfaceClass ? 1 : designClass == kMixtureClass ? 2 : 0];
}

std::optional<std::string> FormatCatalogRecord(int designClass, const CatalogRecord& record)
{
    const RecordLayout& layout = recordLayout(designClass);
    std::string text(layout.length, ' ');
    // The chain stops at the first value that does not fit; nothing is cut to size.
    bool fits = putNumber(text, kIdField, record.id) && putText(text, layout.name, record.name) &&
                putNumber(text, layout.runs, record.runs) && putText(text, layout.resolution, record.resolution) &&
                putNumber(text, layout.errorDf, record.errorDf) && putNumber(text, layout.blockSize, record.blockSize);
    for (std::size_t m = 0; m < layout.modelRuns.size() && fits; ++m)
        if (record.modelRuns[m] != kMissingRuns)
            fits = putNumber(text, layout.modelRuns[m], record.modelRuns[m]);
    if (!fits)
        return std::nullopt;
    return text;
}

std::optional<CatalogRecord> ParseCatalogRecord(int designClass, std::string_view text)
{
    const RecordLayout& layout = recordLayout(designClass);
    // The exact length is checked first because it keeps the substr calls below inside the text.
    if (text.size() != layout.length)
        return std::nullopt;
    CatalogRecord record;
    record.name = std::string(text.substr(layout.name.start, layout.name.width));
    if (layout.resolution.width)
        record.resolution = std::string(text.substr(layout.resolution.start, layout.resolution.width));
    const std::pair<RecordField, int*> numbers[] = {{kIdField, &record.id},
                                                    {layout.runs, &record.runs},
                                                    {layout.errorDf, &record.errorDf},
                                                    {layout.blockSize, &record.blockSize}};
    // A blank is refused here as well as a damaged number; only the model counts below may be
    // blank.
    for (const auto& [field, value] : numbers)
        if (field.width && readNumber(text, field, *value) != FieldRead::Number)
            return std::nullopt;
    for (std::size_t m = 0; m < layout.modelRuns.size(); ++m) {
        if (!layout.modelRuns[m].width)
            continue;
        const FieldRead read = readNumber(text, layout.modelRuns[m], record.modelRuns[m]);
        if (read == FieldRead::Damaged)
            return std::nullopt;
        if (read == FieldRead::Blank)
            record.modelRuns[m] = kMissingRuns;
    }
    return record;
}

DescriptionParts ParseDescriptionText(std::string_view description)
{
    DescriptionParts parts;
    if (description.empty())
        return parts;
    const char delimiter = description.front();
    // Both sections advance this one position, so the words start right after the delimiter that
    // closed the integers: "/5 16 1/DABC,EBC/" gives 5, 16, 1 and then DABC, EBC.
    std::size_t at = 1;
    // A token ends at a separator or the delimiter; the delimiter ends the section.
    const auto section = [&](char separator, const auto& take) {
        std::string token;
        for (; at < description.size(); ++at) {
            const char c = description[at];
            if (c != delimiter && c != separator) {
                token += c;
                continue;
            }
            // Empty tokens are dropped, so doubled blanks do not shift the later integers.
            if (!token.empty())
                take(token);
            token.clear();
            if (c == delimiter) {
                ++at;
                return;
            }
        }
        if (!token.empty())
            take(token);
    };
    section(' ', [&](const std::string& token) {
        // A token that is no number counts as 0 but keeps its place, since the integers are read
        // by index.
        int value = 0;
        std::from_chars(token.data(), token.data() + token.size(), value);
        parts.integers.push_back(value);
    });
    section(',', [&](const std::string& token) { parts.words.push_back(token); });
    return parts;
}

std::vector<SimplexRecord> SimplexDesignsFor(int q)
{
    constexpr int kLatticeIds[] = {13, 14, 16, 18, 20, 22, 24, 26, 27, 28, 29}; // q = 2 to 12
    constexpr int kCentroidIds[] = {15, 17, 19, 21, 23, 25};                    // q = 3 to 8
    std::vector<SimplexRecord> designs;
    if (q >= 2 && q <= 12) {
        // For q = 3 the counts are 3, 6, 10, 10; for q = 2 they are 2, 3 and two missing.
        const int cubic = (q + 2) * (q + 1) * q / 6;
        const int missing = kMissingRuns;
        designs.push_back(
            {kLatticeIds[q - 2], 0, {q, q * (q + 1) / 2, q == 2 ? missing : cubic, q == 2 ? missing : cubic}});
    }
    if (q >= 3 && q <= 8) {
        // One run for each non-empty subset of the components: 7 for q = 3.
        const int blends = (1 << q) - 1;
        designs.push_back({kCentroidIds[q - 3], 1, {blends, blends, blends, kMissingRuns}});
    }
    return designs;
}

std::optional<int> SimplexDesignType(int q, int id)
{
    if (id == 0)
        return -1;
    // Only the designs for this q are searched, so id 14, the lattice for q = 3, gives nothing for
    // q = 4.
    for (const SimplexRecord& design : SimplexDesignsFor(q))
        if (design.id == id)
            return design.kind;
    return std::nullopt;
}

std::string SimplexText(std::string_view name, const std::array<int, 4>& modelRuns)
{
    std::string text(name.substr(0, 25));
    text.resize(25, ' ');
    for (const int runs : modelRuns) {
        // A skipped count takes no space. The columns still line up for the generated designs
        // because their missing counts come last.
        if (runs == kMissingRuns)
            continue;
        char count[16];
        std::snprintf(count, sizeof count, "%11d", runs);
        text += count;
    }
    return text;
}

} // namespace dumarel
