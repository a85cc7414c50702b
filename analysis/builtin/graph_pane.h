#pragma once

// The graph panes of the program's own analyses: every graph item is built in one frame on the
// pane graph record that the pane dispatcher has made current.

#include <cstdint>
#include <functional>

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;

// Starts the item's graph, keeping the axis scaling when the record says so; on a data error
// the graph shows message 1101 alone. Otherwise `body` scales and titles the axes and adds the
// texts and points, the item's feature mask goes to the window, the graph is finished and
// handed to the graphics engine, and the interpretive text is told which pane was built.
// Returns 1.
ORVAN_EXPORT int BuildGraphPane(records::PaneView* view, int slot, int item, std::uint32_t featureMask,
                                const std::function<void(AnalysisRecord& record)>& body);

// A graph of the message alone in place of the pane's graph: a new graph without kept elements,
// the message text in the middle above the plot. Nothing when the graph builder is not there.
ORVAN_EXPORT void BuildMessageGraph(records::PaneView* view, int slot, int item, int messageId);

// Tells the interpretive text which graph pane was built, as BuildGraphPane does: for a message
// graph whose paragraph says why the pane has nothing to show.
ORVAN_EXPORT void InterpretGraphPane(int slot, int item);

}  // namespace orvan
