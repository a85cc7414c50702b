#pragma once

// The wait cursor of long operations. Calls nest: each show raises a display count and each
// restore lowers it; the cursor that was current before the first show comes back when the
// count returns to zero. A restore without a show does nothing.

#include "records/export.h"

namespace platform {

ORVAN_EXPORT void showWaitCursor();
ORVAN_EXPORT void restoreCursor();

// How many shows are not yet restored (tests, and callers that must unwind after an error).
ORVAN_EXPORT int waitCursorDepth();

}  // namespace platform
