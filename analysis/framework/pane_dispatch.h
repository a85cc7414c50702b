#pragma once

// Building the panes of an analysis window on demand. A pane shows one item of its analysis
// (text panes items 1 to 7, graph panes 8 to 14); when the pane is shown and its item is dirty
// the item entry of the analysis is called by the record's procedure code (a function of the
// program or an entry of the window's module) and the item is clean afterwards. An exception
// in the item entry is reported, the pane shows message 1101 and the window stays open.

#include <functional>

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

// Marks the items from first to last to be built again, and has the views updated: the panes
// that show what an option just changed.
ORVAN_EXPORT void MarkItemsDirty(AnalysisRecord& record, int first, int last);

// What the Options command of a pane of the program's own analyses begins with. Without a record
// in the slot the result is 0; a pane without options says so (1). Otherwise the record becomes
// the current one and `run` shows the item's dialogs: cancelled, 0; accepted, the Casebook is
// marked changed and `record` is the record whose options changed (1).
struct PaneOptionsRun {
    AnalysisRecord* record = nullptr;
    int result = 0;
};
ORVAN_EXPORT PaneOptionsRun RunPaneOptions(int slot, bool offered, const std::function<bool(AnalysisRecord&)>& run);

} // namespace orvan
