/*
 * Builds the shared frame of the one-variable graphs and turns the axis scales stored in the graph
 * record into tick marks, axes and plot fractions. The functions read the builder's current
 * record, so the scales must be set before ticks or frames are asked for.
 */
#include "analysis/kit/graph_axes.h"

#include <cmath>

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/kit/axis_scaling.h"
#include "analysis/onevariable/one_variable_panes.h"

namespace orvan {

int BuildOneVarGraph(records::PaneView* view, int slot, int item, std::uint32_t tools,
                     const std::function<void(OneVarPaneData& data, GraphBuilder& graph)>& body)
{
    return BuildGraphPane(view, slot, item, tools, [&](AnalysisRecord& record) {
        GraphBuilder& graph = graphBuilder();
        OneVarPaneData data(&record);
        if (!graph.building() || !data.valid())
            return;
        graph.SetGraphTitleLine(data.name(), 1);
        body(data, graph);
    });
}

void tickAxis(GraphBuilder& graph, int axis)
{
    const records::PaneGraphRecord* record = graph.record();
    if (!record)
        return;
    const std::size_t i = axisIndex(axis);
    // Six ticks make five intervals; with a factor of -50 the step is 10, the sign dropped for a
    // reversed axis. Fewer than two ticks leave the axis untouched.
    const int intervals = StoredTickCount(*record, i) - 1;
    if (intervals < 1)
        return;
    graph.SetAxisTickCounts(axis, intervals, MinorTickCount(std::fabs(record->axisScales[i].factor) / intervals), 0);
}

void drawBothAxes(GraphBuilder& graph)
{
    graph.SetGridLineCounts();
    tickAxis(graph, 1);
    tickAxis(graph, 2);
    graph.AddGraphTitles();
    graph.AddGraphAxis(1, 1, 1);
    graph.AddGraphAxis(2, 1, 1);
}

AxisFrame axisFrame(const GraphBuilder& graph, int axis)
{
    const records::PaneGraphRecord* record = graph.record();
    if (!record)
        return {};
    const records::ScalePair& scale = record->axisScales[axisIndex(axis)];
    // A zero factor becomes a span of 1 so that AxisFrame::at never divides by zero.
    return {scale.offset, scale.factor != 0.0 ? scale.factor : 1.0};
}

} // namespace orvan
