#pragma once

// The frame every graph pane of One-Variable Analysis is built in.

#include <cstdint>
#include <functional>

#include "kit/graph_axes.h"

namespace records {
class PaneView;
}

namespace orvan {

class OneVarPaneData;

// Builds graph item `item` of the record's variable: the graph starts with the record's
// re-layout flag; a data error shows message 1101 in place of the graph; otherwise title line
// 1 is the variable's expression and `body` scales, titles and draws with the context's graph
// builder. The feature word goes to the window, the graph to the graphics engine, and the
// interpretive text hears of the item. Returns 1.
int BuildOneVarGraph(records::PaneView* view, int slot, int item, std::uint32_t tools,
                     const std::function<void(OneVarPaneData& data, PaneGraphBuilder& graph)>& body);

} // namespace orvan
