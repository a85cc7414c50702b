#pragma once

// The Save Results and Exclude commands of an analysis window, dispatched by the record's
// procedure code to a function of the program or to an entry of the window's module. A code
// that has no such entry, or whose module lacks it, ends the command quietly.

#include "records/export.h"

namespace orvan {

// The analysis writes chosen results into the data sheet through its own dialog.
ORVAN_EXPORT void DispatchSaveResults(int slot);

// Whether Save Results has an entry to dispatch to for the analysis in the slot: the enabling
// of its button and menu command.
ORVAN_EXPORT bool HasSaveResults(int slot);

// Takes data row `row` (from 1) out of the analysis' fit, or back in, then refreshes the panes
// that the exclusion made dirty.
ORVAN_EXPORT void DispatchExclude(int slot, int row);

}  // namespace orvan
