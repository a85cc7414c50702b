#pragma once

// Building the panes of an analysis window on demand. A pane shows one item of its analysis
// (text panes items 1 to 7, graph panes 8 to 14); when the pane is shown and its item is dirty
// the item entry of the analysis is called by the record's procedure code (a function of the
// program or an entry of the window's module) and the item is clean afterwards. An exception
// in the item entry is reported, the pane shows message 1101 and the window stays open.

#include "kit/analysis_descriptor.h"
#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class GraphDevice;

// A text pane of the slot's window: a dirty item (any item while the record rebuilds all) is
// built unless the window is minimised; a clean one keeps its text.
ORVAN_EXPORT void DispatchTextItem(records::PaneView& view, int slot);

// A graph pane being painted: a clean item is redrawn from its graph (while the record rebuilds
// all, not at all), a dirty one built unless the window is minimised.
ORVAN_EXPORT void DispatchGraphItem(records::PaneView& view, int slot, GraphDevice& device);

class AnalysisRecord;

// Builds an item again at once, after its options changed, as the dispatch above would: a graph
// item on its own pane graph record. The item is clean afterwards.
ORVAN_EXPORT void RebuildItemNow(records::PaneView* view, AnalysisRecord& record, int item, PaneBuilder build);

} // namespace orvan
