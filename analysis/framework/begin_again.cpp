/*
 * Computes an analysis again in its window and brings its panes up to date. A recompute request
 * sets the record's flags and, unless the window is minimised, goes on to the dispatch, which
 * drops what was derived from the old data, runs the analysis' begin-again entry and then marks
 * items for rebuilding. The record's rebuildAll and itemDirty carry that work to the panes. When
 * the computation throws, a record that was still pendingRestore keeps its window and its message
 * is filed by slot; otherwise the window is closed.
 */
#include "analysis/framework/begin_again.h"

#include <array>
#include <exception>
#include <string>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/warnings.h"
#include "platform/cursor.h"
#include "platform/exceptions.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"

namespace orvan {
namespace {

bool isGraphItem(int item)
{
    return item >= records::kFirstGraphItem && item <= records::kItemCount;
}

// The procedure code chooses the way: a code with a built-in name goes to the program's own entry,
// any other to an entry found by name in the window's module. A built-in code without an entry
// ends here and does not try the module.
void callBeginAgainEntry(AnalysisWindow& window, AnalysisRecord& record)
{
    const int code = record.procCode;
    const int slot = record.slot;
    if (!builtInAnalysisName(code).empty()) {
        const BuiltInEntries* entries = builtInEntries(code);
        if (entries && entries->beginAgain)
            entries->beginAgain(slot);
        return;
    }
    const std::string name = entryName(code, EntryKind::BeginAgain);
    if (name.empty())
        return;
    const auto& state = framework();
    const int variant = procedureVariant(code);
    // The two module forms differ in their last argument, the variant. The name must be bound to
    // the matching type, since a call through the wrong function type is undefined.
    if (variant == kShortForm) {
        if (auto* entry = window.module().bind<records::BeginAgainEntry>(name))
            entry(slot, &record, &window, &record.casebook(), state.dataSheetDocument, state.dataSheetView);
    } else if (auto* entry = window.module().bind<records::BeginAgainEntryVariant>(name)) {
        entry(slot, &record, &window, &record.casebook(), state.dataSheetDocument, state.dataSheetView, variant);
    }
}

// The records of reopened analyses whose computation failed, with the message of each.
struct FailedComputation {
    const AnalysisRecord* record = nullptr;
    int message = 0;
};
std::array<FailedComputation, records::kAnalysisSlotCount> gFailed{};

FailedComputation* failedOf(int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount ? &gFailed[static_cast<std::size_t>(slot)] : nullptr;
}

// The failure counts as panes not built; every pane is built again, each showing the message.
void keepFailedRestore(int slot, const std::exception_ptr& error)
{
    AnalysisRecord* record = analysisRecord(slot);
    FailedComputation* failed = failedOf(slot);
    if (!record || !failed)
        return;
    *failed = {record, platform::messageIdFor(error)};
    record->errorMessageId = failed->message;
    ++framework().panesNotBuilt;
    record->rebuildAll = 1;
    record->itemDirty.fill(1);
    record->UpdateAllViews(nullptr, 0, nullptr);
    // Left at 1, the flag would make the next dispatch take its run for a data change and scale
    // the axes anew.
    record->rebuildAll = 0;
}

}  // namespace

void DispatchBeginAgain(AnalysisWindow& window)
{
    platform::WaitCursor wait;
    AnalysisRecord* record = analysisRecord(window.slot());
    if (!record)
        return;
    auto& state = framework();
    state.currentRecord = record;
    // Read before the entry runs, so the catch below goes by the state at the start. OnRecompute
    // clears pendingRestore before it calls, so a failure after a data change closes even a
    // reopened analysis.
    const bool restoring = record->pendingRestore != 0;
    if (FailedComputation* failed = failedOf(window.slot()))
        *failed = {};
    try {
        record->labelEntry.freeData();
        record->brushEntry.freeData();
        record->sortIndex = {};
        record->sortedFlag = 0;
        record->resultBlock = {};
        record->pointMarkFlag = 0;
        record->pointMarkCount = 0;

        // After a data change every axis the user has not fixed is scaled anew.
        if (record->rebuildAll) {
            for (int item : record->graphPaneItem) {
                if (!isGraphItem(item))
                    continue;
                if (auto* graph =
                        record->paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get()) {
                    state.currentGraphRecord = graph;
                    graph->scaled.fill(0);
                }
            }
        }
        record->rebuildAll = 0;

        callBeginAgainEntry(window, *record);

        // The text panes are rebuilt now; the graph items stay clean meanwhile, so that no graph
        // pane draws a graph of the old data, and become dirty afterwards, so that each graph
        // pane is built once, at its next paint.
        record->rebuildAll = 1;
        // Items count from 1, the array from 0. If kFirstGraphItem were 5, items 1 to 4 would
        // become dirty at indexes 0 to 3 and the later ones clean.
        for (int item = 1; item <= records::kItemCount; ++item)
            record->itemDirty[static_cast<std::size_t>(item - 1)] = item < records::kFirstGraphItem ? 1 : 0;
        record->UpdateAllViews(nullptr, 0, nullptr);
        for (int row = 0; row < records::kPaneCount; ++row) {
            record->itemDirty[static_cast<std::size_t>(records::kFirstGraphItem - 1 + row)] = 1;
            if (record->graphPaneItem[static_cast<std::size_t>(row)] == 0)
                continue;
            if (records::PaneView* pane = window.graphPane(row))
                pane->invalidatePane();
        }
        record->rebuildAll = 0;
    } catch (...) {
        // Reported first, because after closeAnalysis neither the window nor the record may be
        // touched.
        ShowExceptionMessage(std::current_exception());
        if (restoring)
            keepFailedRestore(window.slot(), std::current_exception());
        else
            window.closeAnalysis();
    }
}

int FailedComputationMessage(const AnalysisRecord& record)
{
    // The slot alone is not enough, as another record may have taken it: the pointer must match
    // too, and the record must still carry the same message.
    const FailedComputation* failed = failedOf(record.slot);
    return failed && failed->record == &record && failed->message != 0 && record.errorMessageId == failed->message
               ? failed->message
               : 0;
}

void OnRecompute(AnalysisWindow& window)
{
    AnalysisRecord* record = analysisRecord(window.slot());
    if (!record)
        return;
    framework().currentRecord = record;
    record->rebuildAll = 1;
    // Has to be tested before pendingRestore is cleared below, or the request would never be
    // noted.
    if (record->pendingRestore)
        record->recomputeRequested = 1;
    record->casebook().keptGraphBuildCount = 0;
    record->pendingRestore = 0;
    record->keepScaling = 0;
    record->released = 0;
    // The flags are set before this test so that a minimised window keeps them for its later
    // computation.
    if (window.isMinimised())
        return;
    DispatchBeginAgain(window);
}

}  // namespace orvan
