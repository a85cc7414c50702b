#pragma once

// The Pareto analysis' graph panes: the Pareto chart (the scores as bars with the cumulative
// line, item 8) and the cumulative Pareto chart (each bar stacked on the ones before it, item 9).

namespace records {
class PaneView;
}

namespace quental {

int BuildParetoChart(records::PaneView* view, int slot, int item);

} // namespace quental
