#pragma once

// The variable lists of the input dialogs (one expression per line, lines ended by CR LF) and
// the record's two variable tables they fill.

#include <string_view>

#include "records/export.h"

namespace orvan {

// Each line that is not empty becomes the expression (trailing blanks removed) of the next
// entry of the column table (128 entries) or the variable table (64), and the table's count is
// their number; lines beyond the table's size are left out.
ORVAN_EXPORT void StoreColumnEntries(int slot, std::string_view list);
ORVAN_EXPORT void StoreVariableEntries(int slot, std::string_view list);

// The two lists of the multiple scatterplots: the first into the variable table, the second
// behind it as far as the table reaches; option words 0 and 1 take their counts, and the column
// table is left empty for the further variables.
ORVAN_EXPORT void StoreTwoVariableLists(int slot, std::string_view first, std::string_view second);

// Checks each line that is not empty as input field `field`. 0 after the message when a line
// is refused, when the list is empty and may not be (1019), or when it has more than
// `maxLines` lines (1128); otherwise 1.
ORVAN_EXPORT int ValidateVariableList(int field, std::string_view list, bool emptyAllowed, bool charactersAllowed,
                                      int maxLines);

}  // namespace orvan
