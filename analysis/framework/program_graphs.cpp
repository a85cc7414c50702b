/*
 * Binds the kit's graph builder to the graph record that pane dispatch made current. Builds share
 * one builder, while the two free functions each use a temporary one, leaving the shared builder's
 * state alone.
 */
#include "analysis/framework/program_graphs.h"

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_context.h"

namespace orvan {

GraphBuilder::GraphBuilder() : PaneGraphBuilder(programContext()) {}

int GraphBuilder::StartGraph(int keepScaling, int dataRows)
{
    auto& state = framework();
    // The current record is held as a base type; one that is not an AnalysisRecord gives null, and
    // so 0.
    auto* analysis = dynamic_cast<AnalysisRecord*>(state.currentRecord);
    if (!state.currentGraphRecord || !analysis)
        return 0;
    return StartGraph(*state.currentGraphRecord, analysis->casebook(), keepScaling, dataRows);
}

GraphBuilder& graphBuilder()
{
    static GraphBuilder builder;
    return builder;
}

int SetAxisTicks(int axis, double from, double to, double step, int niceLabels, int logarithmic)
{
    GraphBuilder builder;
    builder.bind(framework().currentGraphRecord);
    return builder.SetAxisTicks(axis, from, to, step, niceLabels, logarithmic);
}

int AllocGraphBlocks(int fromRecordCounts)
{
    GraphBuilder builder;
    builder.bind(framework().currentGraphRecord);
    return builder.AllocGraphBlocks(fromRecordCounts);
}

} // namespace orvan
