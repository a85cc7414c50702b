#pragma once

// The description of one data-sheet column. The data sheet owns the table of records; other
// libraries see copies of names and properties through its exports, never the records.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "records/missing_value.h"

namespace records {

inline constexpr int kColumnNameLength = 32;
inline constexpr int kCommentLength = 25;
inline constexpr int kFormulaLength = 256;

// Storage kinds of a column's values in a data file.
enum StorageKind : std::int32_t { kStoredCharacters = 0, kStoredBits = 1, kStoredIntegers = 2, kStoredDoubles = 3 };

struct ColumnRecord {
    std::int32_t dataOffset = 0;                       // first value's byte position in the data file
    std::array<char, kColumnNameLength + 1> name{};    // blank-padded to 32, NUL at 32
    std::int32_t displayWidth = 13;                    // in characters
    char formatLetter = 'N';                           // type letter, digit, 'I', 'E' or 'X' (formula)
    char typeLetter = 'N';                             // C N D M Q S T I E or a digit
    std::int32_t storageKind = kStoredDoubles;
    std::int32_t dimensionCount = 1;                   // 2 for characters and matrices
    std::int32_t elementCount = 0;
    std::array<std::int32_t, 9> dimensions{};         // [0] rows, [1] text length or matrix width
    std::array<char, 8> saveDate{};
    std::array<char, 5> saveTime{};
    std::array<char, kCommentLength> comment{};        // blank-padded
    double lowValue = kMissing;
    double highValue = kMissing;
    std::int32_t wholeNumbers = 0;                     // every value a 32-bit whole number
    std::array<char, kFormulaLength + 1> formula{};    // blank-padded to 256, NUL at 256

    std::string_view nameText() const { return {name.data(), static_cast<std::size_t>(kColumnNameLength)}; }
    std::string_view commentText() const { return {comment.data(), comment.size()}; }
    std::string_view formulaText() const { return {formula.data(), static_cast<std::size_t>(kFormulaLength)}; }
};

// Copies the text into a fixed field, cut to the field's length and padded with blanks. A
// NUL follows when the field has room for one.
template <std::size_t N>
void setPaddedField(std::array<char, N>& field, std::string_view text, std::size_t length)
{
    length = std::min(length, N);
    const std::size_t used = std::min(text.size(), length);
    std::copy_n(text.data(), used, field.data());
    std::fill(field.data() + used, field.data() + length, ' ');
    std::fill(field.data() + length, field.data() + N, '\0');
}

}  // namespace records
