#pragma once

// Memory that ran short where a step caught it and said so itself (a pane that shows "Out of
// memory.", a message that memory is insufficient) leaves no exception behind: the step counts
// it here, process-wide, so that a run with nobody to read the pane can tell it happened.

#include "records/export.h"

namespace platform {

ORVAN_EXPORT void noteMemoryShortfall();

// How many shortfalls were noted since the process started.
ORVAN_EXPORT int memoryShortfalls();

} // namespace platform
