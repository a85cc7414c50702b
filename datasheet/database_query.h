#pragma once

// The database query: the query plug-in writes its result into a grid of its own, and only a
// query that brought data replaces the sheet, which builds its columns from what the plug-in
// wrote there.

#include "records/export.h"

namespace gridell {

// True when the sheet now holds a query's result; false when the query was cancelled or
// brought nothing (the sheet is unchanged).
ORVAN_EXPORT bool QueryDatabase();

} // namespace gridell
