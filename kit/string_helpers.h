#pragma once

// Small text and bit helpers of the program's analyses. A blank is the space character only.

#include <cstdint>
#include <string>
#include <string_view>

#include "records/export.h"

namespace orvan {

// Bit (bit mod 32) of the mask.
inline bool IsBitSet(std::uint32_t mask, int bit)
{
    return ((mask >> (static_cast<unsigned>(bit) & 31u)) & 1u) != 0;
}

// Field `index` (from 0) of packed fixed-width fields of `width` characters, ending early at a
// zero byte; empty past the end of the packed text. It views into `packed`.
ORVAN_EXPORT std::string_view GetFixedString(std::string_view packed, int width, int index);

ORVAN_EXPORT bool IsEmptyOrBlank(std::string_view text);

// Without trailing blanks.
ORVAN_EXPORT std::string TrimRightBlanks(std::string_view text);
// Without trailing, then leading blanks.
ORVAN_EXPORT std::string TrimBlanks(std::string_view text);
ORVAN_EXPORT void TrimBlanksInPlace(std::string& text);

// Trimmed, then every blank outside quotes and every quote character removed: a double quote
// and a single quote each switch their own quoting on and off, and a blank stays while either
// is on.
ORVAN_EXPORT std::string RemoveBlanksOutsideQuotes(std::string_view text);
ORVAN_EXPORT void RemoveBlanksOutsideQuotesInPlace(std::string& text);

// Whether the name is valid for a new data-sheet column: 1 to 32 characters, the first a
// letter, "_" or "#", the others letters, digits or "_@#$%?." (so no blank).
ORVAN_EXPORT bool CheckColumnName(std::string_view name);

}  // namespace orvan
