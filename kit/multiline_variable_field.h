#pragma once

// The multi-line variable fields of the input dialogs: a list of column names or expressions,
// one per line, each line ended by CR LF. What the dialogs do to such a field: insert names at
// the caret, append a name and bring the end of the list into view, rewrite the line of the
// caret with an edited expression, and count its entries.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "records/export.h"

namespace platform {
class DialogItem;
}

namespace orvan {

// Lines holding a character other than a blank; a CR ends a line and an LF counts for nothing.
ORVAN_EXPORT int countNonBlankLines(std::string_view text);
// Lines holding any character: the entries the analysis receives from the list.
ORVAN_EXPORT int countListEntries(std::string_view text);

// The line that holds the position, without its line end.
ORVAN_EXPORT std::string lineAt(std::string_view text, std::size_t position);
// The text with the line that holds the position replaced by `line` and CR LF.
ORVAN_EXPORT std::string replaceLineAt(std::string_view text, std::size_t position, std::string_view line);

// Each name, without blanks at both ends, and CR LF in place of the field's selection, in
// order; the caret ends after the last.
ORVAN_EXPORT void insertNamesAtCaret(platform::DialogItem& field, std::span<const std::string> names);
// The name and CR LF added at the end of the field's whole text.
ORVAN_EXPORT void appendName(platform::DialogItem& field, std::string_view name);
// The line of the caret (the line where the selection starts), and its replacement.
ORVAN_EXPORT std::string caretLine(const platform::DialogItem& field);
ORVAN_EXPORT void replaceCaretLine(platform::DialogItem& field, std::string_view line);

} // namespace orvan
