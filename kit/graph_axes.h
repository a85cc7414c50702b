#pragma once

// What graph panes share once the graph is started: the tick marks of an axis, both axes with
// the graph's titles, and data values placed in the plot's own frame.

#include "kit/graph_builder.h"
#include "records/export.h"

namespace orvan {

// A major tick at each tick value of the scaled axis, with the minor divisions of its step.
ORVAN_EXPORT void tickAxis(PaneGraphBuilder& graph, int axis);

// Grid lines, the tick marks of both scaled axes, the graph's titles, and both axes with their
// labels and titles.
ORVAN_EXPORT void drawBothAxes(PaneGraphBuilder& graph);

// An axis as it lies in the plot: values placed at their fraction of the axis.
struct AxisFrame {
    double origin = 0.0;
    double span = 1.0;
    double at(double v) const { return (v - origin) / span; }
    double end() const { return origin + span; }
};
ORVAN_EXPORT AxisFrame axisFrame(const PaneGraphBuilder& graph, int axis);

// The vertical axis of a plot over low to high: scaled to the range, its ticks, labels, title
// and grid lines (the means and interaction plots).
ORVAN_EXPORT void drawVerticalAxis(PaneGraphBuilder& graph, double low, double high);

// An interval bar at x: a vertical line from upper to lower with a cap of 0.2 at each end, in
// plot units of the x axis (levels placed at 1, 2, ...).
ORVAN_EXPORT void addIntervalBar(PaneGraphBuilder& graph, double x, double lower, double upper);

} // namespace orvan
