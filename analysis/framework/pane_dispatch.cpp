/*
 * Turns a pane's paint request into a call of its analysis's item entry, or into a redraw of a
 * graph already built. Both dispatchers go from slot to record and window, then to the pane's row,
 * its item and that item's dirty flag, and leave quietly when a step finds nothing. They set the
 * framework's current record, and for graphs the current graph record, before an entry runs.
 * MarkItemsDirty sets the flags that the dispatchers and RebuildItemNow clear, while
 * RunPaneOptions frames the option dialogs that lead to such a rebuild.
 */
#include "analysis/framework/pane_dispatch.h"

#include <exception>
#include <string>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/graph_pane.h"
#include "analysis/builtin/builtin_pane_text.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/begin_again.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/program_messages.h"
#include "analysis/framework/warnings.h"
#include "platform/cursor.h"
#include "platform/exceptions.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/pane_view.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// Added to the graph row to get the page passed to printPanes in a preview: row 0 gives 17, row 1
// gives 18.
constexpr int kPreviewPageBase = 17;

// Calls the item entry of the code. A code without an entry of its own, and a program analysis
// whose entries are not there, call nothing. A module entry that the window's module does not
// have fails like a resource that cannot be loaded.
void callItemEntry(const AnalysisWindow& window, records::PaneView& view, int slot, int item,
                   records::PaneGraphRecord* graph, int code)
{
    // A code with a built-in name returns here even when it has no item entry, so it can't reach
    // the module lookup and its exception.
    if (!builtInAnalysisName(code).empty()) {
        const BuiltInEntries* entries = builtInEntries(code);
        if (entries && entries->item)
            entries->item(&view, slot, item);
        return;
    }
    const std::string name = entryName(code, EntryKind::Item);
    if (name.empty())
        return;
    // The variant also decides the function type the module's entry is called through: four
    // arguments for the short form, a fifth for the rest. The cast and the argument list must
    // agree with the entry. A lookup that finds nothing in either branch falls through to the
    // throw.
    const int variant = procedureVariant(code);
    if (variant == kShortForm) {
        if (auto* entry = window.module().find<records::ItemEntry>(name)) {
            entry(&view, slot, item, graph);
            return;
        }
    } else if (auto* entry = window.module().find<records::ItemEntryVariant>(name)) {
        entry(&view, slot, item, graph, variant);
        return;
    }
    throw platform::ResourceError("no entry " + name);
}

// The row's height as a fraction of the outer row's: 150 against 300 gives 0.5. The cast comes
// before the division, which would otherwise drop the fraction. The enlarged row, and an outer
// height of zero or less, give 1.0.
double graphScale(const AnalysisWindow& window, int row)
{
    if (row == window.enlargedGraphRow())
        return 1.0;
    const int outer = window.outerRowHeight();
    return outer > 0 ? static_cast<double>(window.graphRowHeight(row)) / outer : 1.0;
}

} // namespace

void DispatchTextItem(records::PaneView& view, int slot)
{
    AnalysisRecord* record = analysisRecord(slot);
    AnalysisWindow* window = analysisWindow(slot);
    if (!record || !window)
        return;
    const int row = window->textRowOf(view);
    if (row < 0 || row >= records::kPaneCount)
        return;
    const int item = record->textPaneItem[static_cast<std::size_t>(row)];
    // The lower bound keeps item - 1 from going negative as an index, and the last test keeps a
    // text pane off the graph items' flags, whatever the tabular count says.
    if (item < 1 || item > record->tabularItemCount || item >= records::kFirstGraphItem)
        return;
    auto& dirty = record->itemDirty[static_cast<std::size_t>(item - 1)];
    if (!dirty) {
        if (!record->rebuildAll)
            return;
        // Set before the minimised test, so an item met during a rebuild of everything stays dirty
        // if the window is minimised and is built at a later dispatch even once rebuildAll is off.
        dirty = 1;
    }
    if (window->isMinimised())
        return;

    framework().currentRecord = record;
    // A nonzero result is the id of the text shown in place of the item, and the analysis's entry
    // is not called.
    if (const int failed = FailedComputationMessage(*record)) {
        StorePaneText(&view, slot, item, LoadResString(failed));
        view.invalidatePane();
        dirty = 0;
        return;
    }
    {
        platform::WaitCursor wait;
        try {
            callItemEntry(*window, view, slot, item, nullptr, record->procCode);
        } catch (...) {
            // A pane whose data the guarded arithmetic refused shows the data-error text as the
            // analysis means it to.
            ReportActionError(std::current_exception());
            StorePaneText(&view, slot, item, LoadResString(ids::kNoOutputDataError));
            view.invalidatePane();
        }
    }
    // Cleared after a failure too, so a failing entry is not run and reported again at each
    // repaint unless rebuildAll is still set.
    dirty = 0;
}

void DispatchGraphItem(records::PaneView& view, int slot, GraphDevice& device)
{
    AnalysisRecord* record = analysisRecord(slot);
    AnalysisWindow* window = analysisWindow(slot);
    if (!record || !window)
        return;
    const int row = window->graphRowOf(view);
    if (row < 0 || row >= records::kPaneCount)
        return;
    // A preview prints by row, whatever the state of the item shown there, so this comes before
    // the item and dirty tests.
    if (device.previewing()) {
        window->printPanes(device, kPreviewPageBase + row, 0);
        return;
    }
    const int item = record->graphPaneItem[static_cast<std::size_t>(row)];
    // With three graphical items, 8 to 10 pass. The test against kItemCount also protects the
    // arrays from a count that is too large.
    if (item < records::kFirstGraphItem || item > records::kFirstGraphItem - 1 + record->graphicalItemCount ||
        item > records::kItemCount)
        return;
    auto& dirty = record->itemDirty[static_cast<std::size_t>(item - 1)];
    // Between a recompute and the repaint that follows it the graph is out of date: draw nothing.
    if (!dirty && record->rebuildAll)
        return;
    // Graph arrays count from the first graph item, itemDirty from item 1: item 8 is element 0
    // here and element 7 there.
    const auto index = static_cast<std::size_t>(item - records::kFirstGraphItem);
    records::PaneGraphRecord* graph = record->paneGraphRecords[index].get();
    if (!graph)
        return;
    auto& state = framework();

    if (!dirty) {
        state.currentGraphRecord = graph;
        const double scale = graphScale(*window, row);
        // With an error id the device gets graph number -1, and the linked-graph callback is
        // skipped.
        if (record->errorMessageId == 0) {
            device.redraw(graph->graphNumber, scale, window->isSpinning() ? 1 : 0);
            if (state.linkedGraphRedrawn)
                state.linkedGraphRedrawn(slot, record->creationTime, item, graph->graphNumber);
        } else {
            device.redraw(-1, scale, 0);
        }
        return;
    }
    if (window->isMinimised())
        return;

    state.currentRecord = record;
    state.currentGraphRecord = graph;
    // The number must be in the graph record before either the message graph or the item entry
    // builds on it.
    graph->graphNumber = record->graphNumbers[index];
    if (const int failed = FailedComputationMessage(*record)) {
        try {
            BuildMessageGraph(&view, slot, item, failed);
        } catch (...) {
            // The failure was reported when the computation failed; the pane is left without a graph.
        }
        view.invalidatePane();
        dirty = 0;
        return;
    }
    {
        platform::WaitCursor wait;
        try {
            callItemEntry(*window, view, slot, item, graph, record->procCode);
        } catch (...) {
            // A pane whose data the guarded arithmetic refused shows the data-error text as the
            // analysis means it to.
            ReportActionError(std::current_exception());
            try {
                BuildMessageGraph(&view, slot, item, ids::kNoOutputDataError);
            } catch (...) {
                // Already reported; the pane is left without a graph.
            }
            view.invalidatePane();
        }
    }
    dirty = 0;
}

void MarkItemsDirty(AnalysisRecord& record, int first, int last)
{
    // Items are one-based and the range is inclusive: 8 to 9 sets elements 7 and 8. Both ends must
    // lie within itemDirty. The views are updated once, after all the flags are set.
    for (int item = first; item <= last; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    record.UpdateAllViews(nullptr, 0, nullptr);
}

PaneOptionsRun RunPaneOptions(int slot, bool offered, const std::function<bool(AnalysisRecord&)>& run)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return {};
    if (!offered) {
        ShowInfoById(ids::kNoPaneOptions);
        return {nullptr, 1};
    }
    // Made current before the dialogs run, and left so when they are cancelled.
    framework().currentRecord = record;
    if (!run(*record))
        return {};
    record->casebook().SetModifiedFlag(true);
    return {record, 1};
}

// An exception from build passes to the caller and leaves the dirty flag as it was. The item must
// be at least 1, because the flag's index is item - 1.
void RebuildItemNow(records::PaneView* view, AnalysisRecord& record, int item, PaneBuilder build)
{
    auto& state = framework();
    state.currentRecord = &record;
    if (item >= records::kFirstGraphItem && item <= records::kItemCount) {
        const auto index = static_cast<std::size_t>(item - records::kFirstGraphItem);
        if (records::PaneGraphRecord* graph = record.paneGraphRecords[index].get()) {
            state.currentGraphRecord = graph;
            graph->graphNumber = record.graphNumbers[index];
        }
    }
    build(view, record.slot, item);
    record.itemDirty[static_cast<std::size_t>(item - 1)] = 0;
}

} // namespace orvan
