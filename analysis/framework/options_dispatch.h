#pragma once

// The options of a pane's item (item 1 carries the analysis options), by the record's
// procedure code: a function of the program, which rebuilds what it changed, or the options
// entry of the window's module, after whose change the panes are refreshed. For a few
// procedures the texts an options entry returns are first stored in the record and a second
// entry rebuilds the item with them. Exceptions are not caught here.

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

// From a text pane: items 1 to the tabular item count.
ORVAN_EXPORT void DispatchTextOpts(records::PaneView& view, int slot, int item);

// From a graph pane: item 1, or 8 to 7 + the graphical item count. The module entry receives
// the current pane graph record.
ORVAN_EXPORT void DispatchGraphOpts(records::PaneView& view, int slot, int item);

}  // namespace orvan
