#pragma once

// The system clipboard, for code below Qt. Texts are Windows-1252 in memory and UTF-8 on the
// clipboard; tables travel as tab-separated lines. Formats other than text are named by MIME
// type. Without a GUI application the clipboard is empty and writes are dropped.

#include <optional>
#include <string>
#include <string_view>

#include "records/export.h"

namespace platform {

// The format of a link to a range of the data sheet.
inline constexpr std::string_view kLinkMimeType = "application/x-orvan-link";

ORVAN_EXPORT bool clipboardHasText();
ORVAN_EXPORT bool clipboardHasFormat(std::string_view mimeType);

// The clipboard's text in Windows-1252; nullopt when there is none or it holds a character
// that Windows-1252 cannot hold.
ORVAN_EXPORT std::optional<std::string> clipboardText();

ORVAN_EXPORT void setClipboardText(std::string_view text);

// The bytes of one format, and the clipboard holding only those.
ORVAN_EXPORT std::optional<std::string> clipboardData(std::string_view mimeType);
ORVAN_EXPORT void setClipboardData(std::string_view mimeType, std::string_view bytes);

}  // namespace platform
