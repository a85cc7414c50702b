#pragma once

// The check of a text pasted into a cell: a text the column's type cannot hold turns the
// column into a character column; numbers in columns of fixed decimals and whole numbers are
// written as those columns show them.

#include <string>

#include "records/export.h"

namespace gridell {

// Checks and rewrites the text for the sheet column; 1 when the column was turned into a
// character column, else 0.
ORVAN_EXPORT int NormalizeCellText(int column, std::string& text);

}  // namespace gridell
