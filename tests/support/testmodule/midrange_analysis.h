#pragma once

// The test module's third procedure, Midrange: a small analysis declared in the test module
// alone (a descriptor, a compute function and one text pane), whose entries the descriptor
// makes; nothing of the module framework names it.

#include "records/customer_module.h"

namespace testmodule {

// Fills the procedure record of Midrange: its name, strings, items and entry names.
void describeMidrange(records::CustomProcRecord& record);

} // namespace testmodule
