/*
 * Runs an analysis item's builder or its options, each time after handing the pane's graph record
 * to the module's enterPane.
 */
#include "kit/module_entries.h"

#include "platform/cursor.h"
#include "records/pane_view.h"

namespace orvan {

void BuildModuleItem(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item,
                     records::PaneGraphRecord* graph)
{
    if (analysis.module && analysis.module->enterPane)
        analysis.module->enterPane(graph);
    {
        // The inner block ends the wait cursor's life before the pane is invalidated.
        const platform::WaitCursor wait;
        buildDescribedItem(analysis, view, slot, item);
    }
    if (view)
        view->invalidatePane();
}

int RunModuleOptions(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item,
                     records::PaneGraphRecord* graph)
{
    if (analysis.module && analysis.module->enterPane)
        analysis.module->enterPane(graph);
    return analysis.opts ? analysis.opts(view, slot, item) : 1;
}

} // namespace orvan
