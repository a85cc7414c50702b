#pragma once

// The program's warning box: a string of the program's resource module, captioned with the
// application title, task-modal, exclamation icon and OK.

#include "records/export.h"

namespace orvan {

ORVAN_EXPORT void ShowWarningById(int stringId);

}  // namespace orvan
