#pragma once

// The database query: the sheet is emptied, the query plug-in fills its grid, and the sheet
// builds its columns from what the plug-in wrote there.

#include "records/export.h"

namespace gridell {

ORVAN_EXPORT void QueryDatabase();

} // namespace gridell
