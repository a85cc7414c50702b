/*
 * Gives the one-variable graphs their common start: a callback handed to BuildGraphPane opens the
 * record's data and sets the title before the caller's body draws.
 */
#include "analysis/onevariable/one_variable_graph_frame.h"

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/onevariable/one_variable_panes.h"

namespace orvan {

int BuildOneVarGraph(records::PaneView* view, int slot, int item, std::uint32_t tools,
                     const std::function<void(OneVarPaneData& data, PaneGraphBuilder& graph)>& body)
{
    return BuildGraphPane(view, slot, item, tools, [&](AnalysisRecord& record) {
        PaneGraphBuilder& graph = programContext().graphBuilder();
        OneVarPaneData data(&record);
        // Body runs only with a graph under construction and valid data, so it needn't check
        // either.
        if (!graph.building() || !data.valid())
            return;
        graph.SetGraphTitleLine(data.name(), 1);
        body(data, graph);
    });
}

} // namespace orvan
