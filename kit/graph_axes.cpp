#include "kit/graph_axes.h"

#include <cmath>

#include "kit/axis_scaling.h"

namespace orvan {

void tickAxis(PaneGraphBuilder& graph, int axis)
{
    const records::PaneGraphRecord* record = graph.record();
    if (!record)
        return;
    const std::size_t i = axisIndex(axis);
    const int intervals = StoredTickCount(*record, i) - 1;
    if (intervals < 1)
        return;
    graph.SetAxisTickCounts(axis, intervals, MinorTickCount(std::fabs(record->axisScales[i].factor) / intervals), 0);
}

void drawBothAxes(PaneGraphBuilder& graph)
{
    graph.SetGridLineCounts();
    tickAxis(graph, 1);
    tickAxis(graph, 2);
    graph.AddGraphTitles();
    graph.AddGraphAxis(1, 1, 1);
    graph.AddGraphAxis(2, 1, 1);
}

AxisFrame axisFrame(const PaneGraphBuilder& graph, int axis)
{
    const records::PaneGraphRecord* record = graph.record();
    if (!record)
        return {};
    const records::ScalePair& scale = record->axisScales[axisIndex(axis)];
    return {scale.offset, scale.factor != 0.0 ? scale.factor : 1.0};
}

} // namespace orvan
