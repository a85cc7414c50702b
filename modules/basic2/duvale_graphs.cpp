/*
 * Opens and closes the module's graph panes around whatever an item draws itself. StartGraph finds
 * the record and begins the pane, the caller adds its series to the graph builder, and FinishGraph
 * sets the tools, hands the graph over and sends the paragraphs. A caller must stop when
 * StartGraph returns false, since there is then no graph left to draw into.
 */
#include "modules/basic2/duvale_graphs.h"

#include <algorithm>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/basic2/duvale_module.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "records/pane_view.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;

bool StartGraph(records::PaneView* view, int slot, int item, records::CProcDoc*& record)
{
    record = mf::recordOf(slot);
    if (!record)
        return false;
    const int number = mf::BeginGraphPane(record->keepScaling, std::max(record->rowsAtSetup, 0));
    // Stored before the test for 0, so a pane that could not begin does not keep an earlier
    // graph's number.
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return false;
    if (record->errorMessageId != 0) {
        mf::graphBuilder().addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return false;
    }
    return true;
}

void FinishGraph(records::PaneView* view, records::CProcDoc& record, int slot, int item, std::uint32_t tools)
{
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, tools);
    mf::FinishGraphPane(view, slot);
    SendToCommentator(record, item);
}

void AddZeroLine(orvan::PaneGraphBuilder& g, int style)
{
    const orvan::AxisFrame axis = orvan::axisFrame(g, 1);
    Series zero;
    zero.add(axis.origin, 0.0, orvan::kConstructionRow);
    zero.add(axis.end(), 0.0, orvan::kConstructionRow);
    g.addPoints(zero.x, zero.y, zero.rows, style, 0);
}

} // namespace duvale
