#pragma once

// The control charts' graph panes.

namespace records {
class PaneView;
}

namespace quental {

// Item 8 (chart -1: the first chart) or item 9 (chart = the kind: the second chart). 1.
int BuildChartGraph(records::PaneView* view, int slot, int item, int chart);

} // namespace quental
