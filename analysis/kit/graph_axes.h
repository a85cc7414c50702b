#pragma once

// What the graph panes of One-Variable Analysis share: the frame every one is built in, the
// tick marks of an axis, and data values placed in the plot's own frame.

#include <cstdint>
#include <functional>

#include "analysis/kit/graph_builder.h"

namespace records {
class PaneView;
}

namespace orvan {

class OneVarPaneData;

// Builds graph item `item` of the record's variable: the graph starts with the record's
// re-layout flag; a data error shows message 1101 in place of the graph; otherwise title line
// 1 is the variable's expression and `body` scales, titles and draws. The feature word goes to
// the window, the graph to the graphics engine, and the interpretive text hears of the item.
// Returns 1.
int BuildOneVarGraph(records::PaneView* view, int slot, int item, std::uint32_t tools,
                     const std::function<void(OneVarPaneData& data, GraphBuilder& graph)>& body);

// A major tick at each tick value of the scaled axis, with the minor divisions of its step.
void tickAxis(GraphBuilder& graph, int axis);

// Grid lines, the tick marks of both scaled axes, the graph's titles, and both axes with their
// labels and titles.
void drawBothAxes(GraphBuilder& graph);

// An axis as it lies in the plot: values placed at their fraction of the axis.
struct AxisFrame {
    double origin = 0.0;
    double span = 1.0;
    double at(double v) const { return (v - origin) / span; }
    double end() const { return origin + span; }
};
AxisFrame axisFrame(const GraphBuilder& graph, int axis);

} // namespace orvan
