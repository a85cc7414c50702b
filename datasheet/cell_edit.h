#pragma once

// What the user types into the sheet window's cells: the text is checked against the column's
// type, and the column store follows the edit (counts, rows, widths, modified flag) so that the
// value is kept when the sheet is saved.

#include "records/export.h"

namespace gridell {

// Answers the grid control's notifications about a cell edit (started, text changed, ended,
// editor requested). Edits count only while a sheet is loaded; before that the cell is locked,
// as loading the values would overwrite what was typed.
ORVAN_EXPORT void SheetEditNotification(int notification);

} // namespace gridell
