#pragma once

// Text below Qt is single-byte Windows-1252, as in the program's files. These conversions are
// used only where text meets Qt, the clipboard, text imports, file paths and printed output.

#include <optional>
#include <string>
#include <string_view>

#include "records/export.h"

namespace platform {

ORVAN_EXPORT std::string cp1252ToUtf8(std::string_view text);

// Nullopt when the text is not valid UTF-8 or holds a character that Windows-1252 cannot hold.
ORVAN_EXPORT std::optional<std::string> utf8ToCp1252(std::string_view text);

// Whether the bytes are valid UTF-8 (whatever characters they hold).
ORVAN_EXPORT bool isValidUtf8(std::string_view text);

// The Unicode code point of one Windows-1252 byte, and back (nullopt: not representable).
ORVAN_EXPORT char32_t cp1252ToCodePoint(unsigned char byte);
ORVAN_EXPORT std::optional<unsigned char> codePointToCp1252(char32_t codePoint);

}  // namespace platform
