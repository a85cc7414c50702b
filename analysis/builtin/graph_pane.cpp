/*
 * Builds graph panes by driving the graph sequence of the framework state: start a graph, note its
 * number in the slot's record, add content, finish. The content comes from the caller's callback
 * or is a single message. Without a sequence, a record or a valid graph item, nothing is built.
 */
#include "analysis/builtin/graph_pane.h"

#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/warnings.h"
#include "records/entry_points.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kMessageElementKind = 20;

bool isGraphItem(int item)
{
    return item >= records::kFirstGraphItem && item <= records::kItemCount;
}

std::size_t graphIndex(int item)
{
    // Valid only after isGraphItem: a smaller item would wrap to a huge unsigned index.
    return static_cast<std::size_t>(item - records::kFirstGraphItem);
}

void addMessage(const GraphSequence& graphs, int messageId)
{
    graphs.addGraphText(LoadResString(messageId), kMessageElementKind, 0.0, 1.0, 0.0);
}

}  // namespace

void BuildMessageGraph(records::PaneView* view, int slot, int item, int messageId)
{
    const GraphSequence& graphs = framework().graphSequence;
    AnalysisRecord* record = analysisRecord(slot);
    if (!graphs.available() || !record || !isGraphItem(item))
        return;
    record->graphNumbers[graphIndex(item)] = graphs.startGraph(0, record->rowsAtSetup);
    addMessage(graphs, messageId);
    graphs.finishGraph(view, slot);
}

int BuildGraphPane(records::PaneView* view, int slot, int item, std::uint32_t featureMask,
                   const std::function<void(AnalysisRecord& record)>& body)
{
    auto& state = framework();
    const GraphSequence& graphs = state.graphSequence;
    AnalysisRecord* record = analysisRecord(slot);
    // The result is 1 here as well, so it does not tell the caller whether a graph was built.
    if (!graphs.available() || !record || !isGraphItem(item))
        return 1;
    record->graphNumbers[graphIndex(item)] = graphs.startGraph(record->keepScaling, record->rowsAtSetup);
    // Tested after the graph is started, because the message needs a graph to go into. This path
    // skips the body, the feature mask and the interpretation.
    if (record->errorMessageId != 0) {
        addMessage(graphs, ids::kNoOutputDataError);
        graphs.finishGraph(view, slot);
        return 1;
    }
    body(*record);
    // Without a window only the mask is skipped; the graph is still finished.
    if (AnalysisWindow* window = analysisWindow(slot))
        window->setPaneFeatureMask(item, featureMask);
    graphs.finishGraph(view, slot);
    InterpretGraphPane(slot, item);
    return 1;
}

void InterpretGraphPane(int slot, int item)
{
    auto& state = framework();
    AnalysisRecord* record = analysisRecord(slot);
    if (!state.interpret || !record)
        return;
    // The buffer is shared through the framework state, so text left by an earlier pane must go
    // first.
    state.interpretBuffer.clear();
    state.interpret(record, item, state.interpretBuffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

}  // namespace orvan
