#pragma once

// Where the program keeps the help context of the dialog that is open: each dialog announces
// its own while it opens, and every dialog, however it closes, takes it back to 0 through this
// sink, so that Help after a dialog opens the window's topic again.

#include <functional>

#include "records/export.h"

namespace platform {

using HelpContextSink = std::function<void(int context)>;
ORVAN_EXPORT HelpContextSink setHelpContextSink(HelpContextSink sink);

} // namespace platform
