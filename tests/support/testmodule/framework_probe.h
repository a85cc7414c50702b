#pragma once

// The test module's second procedure, built only on the module framework: summary statistics
// of a variable X and the framework's distribution and guarded routines applied row by row.

#include "records/customer_module.h"

namespace testmodule {

// Fills the procedure record of the probe: its name, strings, items and entry names.
void describeProbe(records::CustomProcRecord& record);

} // namespace testmodule
