#pragma once

#include "records/export.h"

namespace orvan {

// Runs the program: creates the application object, sets up the number locale, builds the
// program's windows and runs the event loop. Returns the process exit status.
ORVAN_EXPORT int runOrvan(int argc, char** argv);

}  // namespace orvan
