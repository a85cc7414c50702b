#include "analysis/framework/record_slots.h"

#include <new>

#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/warnings.h"
#include "graphics/lumira.h"
#include "platform/clock.h"
#include "platform/document_view.h"
#include "platform/mdi_frames.h"
#include "records/casebook_record.h"
#include "records/host_interfaces.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;


bool isSlot(int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount;
}

void freeEntry(records::VariableEntry& entry)
{
    entry.freeData();
    entry.expression.clear();
}

void restoreFramesOf(const platform::Document* document)
{
    if (document)
        for (platform::View* view : document->views())
            if (platform::MdiChildFrame* frame = view->parentFrame())
                frame->restoreIfMaximised();
}

// The Casebook window, the data-sheet window and the analysis windows go back to their own size
// when maximised: the window about to open would otherwise take the maximised one's place
// maximised, instead of opening at its own size.
void restoreMaximisedWindows(const records::COrvanDoc& casebook)
{
    const auto& state = framework();
    restoreFramesOf(dynamic_cast<const platform::Document*>(&casebook));
    restoreFramesOf(dynamic_cast<const platform::Document*>(state.dataSheetDocument));
    for (std::size_t k = 0; k < state.analysisFrames.size(); ++k)
        if (casebook.slotInUse[k] != 0)
            if (auto* frame = dynamic_cast<platform::MdiChildFrame*>(state.analysisFrames[k]))
                frame->restoreIfMaximised();
}

}  // namespace

AnalysisRecord::AnalysisRecord(records::COrvanDoc& casebook, int slotTaken) : casebook_(&casebook)
{
    auto& state = framework();
    state.currentRecord = this;
    itemDirty.fill(1);
    creationTime = static_cast<std::uint32_t>(platform::clockSeconds());
    restoreMaximisedWindows(casebook);
    // A restored window's size handling made its own record current.
    state.currentRecord = this;
    slot = slotTaken;
    casebook.slotInUse[static_cast<std::size_t>(slot)] = 1;
    allocatePaneGraphRecords();
}

void AnalysisRecord::allocatePaneGraphRecords()
{
    records::SettingsWords words{};
    records::SettingsDoubles doubles{};
    lumira::GetGlobals(words, doubles);
    try {
        for (auto& graph : paneGraphRecords) {
            graph = std::make_unique<records::PaneGraphRecord>();
            framework().currentGraphRecord = graph.get();
            records::fillFromEngineSettings(*graph, words, doubles);
        }
    } catch (const std::bad_alloc&) {
        // The record still opens; its graph panes stay empty.
        framework().currentGraphRecord = nullptr;
        for (auto& graph : paneGraphRecords)
            graph.reset();
        ShowWarningById(ids::kInsufficientMemory);
    }
}

AnalysisRecord::~AnalysisRecord()
{
    auto& state = framework();
    if (isSlot(slot)) {
        casebook_->slotInUse[static_cast<std::size_t>(slot)] = 0;
        // The table lets go of its entry before deleting it; a record deleted any other way
        // must not stay in the table.
        auto& entry = state.analysisRecords[static_cast<std::size_t>(slot)];
        if (entry.get() == this)
            (void)entry.release();
        // The window went before its record; the next analysis in the slot files its own.
        if (!entry)
            state.analysisFrames[static_cast<std::size_t>(slot)] = nullptr;
    }
    if (countedOpen && casebook_->openAnalysisCount > 0)
        --casebook_->openAnalysisCount;

    for (auto& entry : variableTable)
        freeEntry(entry);
    for (auto& entry : columnTable)
        freeEntry(entry);
    for (auto* entry : {&exclusionEntry, &selectionEntry, &labelEntry, &brushEntry})
        freeEntry(*entry);
    sortIndex = {};
    resultBlock = {};
    userTitle.clear();
    for (auto& text : textBlocks)
        text = {};

    for (auto& graph : paneGraphRecords) {
        if (!graph)
            continue;
        if (state.currentGraphRecord == graph.get())
            state.currentGraphRecord = nullptr;
        graph->freeBlocks();
        graph.reset();
    }
    for (auto& number : graphNumbers) {
        if (number != 0)
            lumira::KillGraph(number);
        number = 0;
    }

    if (state.analysisClosed)
        state.analysisClosed(this);
    if (state.currentRecord == this)
        state.currentRecord = nullptr;
}

void AnalysisRecord::UpdateAllViews(records::PaneView* /*sender*/, std::int32_t /*hint*/, void* /*object*/)
{
    if (AnalysisWindow* window = analysisWindow(slot))
        window->updatePanes();
    rebuildAll = 0;
}

AnalysisRecord* openAnalysisRecord(records::COrvanDoc& casebook)
{
    auto& table = framework().analysisRecords;
    const auto isFree = [&](int k) {
        return isSlot(k) && casebook.slotInUse[static_cast<std::size_t>(k)] == 0 && !table[static_cast<std::size_t>(k)];
    };
    // The slot the launch took, so that a restore or a merge that places its analyses in given
    // slots finds each record where it filed it.
    int slot = casebook.launchSlot;
    if (!isFree(slot)) {
        slot = 0;
        while (slot < records::kAnalysisSlotCount && !isFree(slot))
            ++slot;
        if (slot == records::kAnalysisSlotCount)
            return nullptr;
    }
    auto& entry = table[static_cast<std::size_t>(slot)];
    entry = std::make_unique<AnalysisRecord>(casebook, slot);
    return entry.get();
}

AnalysisRecord* analysisRecord(int slot)
{
    return isSlot(slot) ? framework().analysisRecords[static_cast<std::size_t>(slot)].get() : nullptr;
}

void closeAnalysisRecord(int slot)
{
    if (!isSlot(slot))
        return;
    // Out of the table first, so that nothing reaches a half-deleted record through it.
    std::unique_ptr<AnalysisRecord> closing = std::move(framework().analysisRecords[static_cast<std::size_t>(slot)]);
    closing.reset();
}

}  // namespace orvan
