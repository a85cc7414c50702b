// The analysis window's commands on the analysis as a whole: Save Results, Exclude, a duplicate
// of the analysis, the window's title and the graphics profiles; and the enabling of the
// toolbar's buttons.

#include <QWidget>

#include <algorithm>
#include <limits>
#include <string>

#include "analysis/framework/analysis_record.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_messages.h"
#include "analysis/window/analysis_bar.h"
#include "analysis/window/duplicate_analysis.h"
#include "analysis/window/graphics_dialogs.h"
#include "analysis/window/toolbar_dialogs.h"
#include "platform/document_view.h"
#include "records/casebook_record.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/graph_interaction.h"
#include "shell/orvan_app.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/shell_state.h"
#include "shell/variable_services.h"

namespace orvan {
namespace {

constexpr int kSaveResults = toolbar::kSaveResults;
constexpr int kExclude = toolbar::kExclude;
constexpr int kDuplicate = 32868;
constexpr int kGraphicsProfiles = 32869;
constexpr int kRename = 32959;
constexpr int kInsufficientMemory = 1001;
// The row field is read as far as the dialog bar's buffer reaches.
constexpr std::size_t kRowFieldLength = 80;

// The whole number the text starts with (blanks and a sign before it allowed); 0 when it starts
// with none. Digits beyond what a row can be stop the number.
int leadingNumber(std::string_view text)
{
    std::size_t k = text.find_first_not_of(" \t");
    if (k == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[k] == '+' || text[k] == '-')
        negative = text[k++] == '-';
    long long value = 0;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
        value = value * 10 + (text[k] - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

records::PaneGraphRecord* enlargedGraphRecord(const CProcFrame& frame, AnalysisRecord& record)
{
    const int row = frame.enlargedGraphRow();
    if (row < 0 || row >= records::kPaneCount)
        return nullptr;
    const int item = record.graphPaneItem[static_cast<std::size_t>(row)];
    if (item < records::kFirstGraphItem || item > records::kItemCount)
        return nullptr;
    return record.paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
}

template <class Items> int itemsShown(const Items& items)
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](std::int32_t item) { return item != 0; }));
}

} // namespace

void CProcFrame::ShowBarGroup(int group)
{
    if (bar_)
        bar_->ShowBarGroup(group);
}

void CProcFrame::OnSaveResults()
{
    if (record() && !graphHoldsMouse())
        DispatchSaveResults(m_nSlot);
}

void CProcFrame::OnExclude()
{
    AnalysisRecord* current = record();
    if (!current || graphHoldsMouse())
        return;
    framework().currentRecord = current;
    if (CProcViewg* pane = graphView(m_nEnlargedGraphRow))
        pane->setFocus();
    std::string typed;
    if (bar_)
        if (platform::DialogItem* field = bar_->getDlgItem(toolbar::kRowField))
            typed = field->text().substr(0, kRowFieldLength);
    DispatchExclude(m_nSlot, leadingNumber(typed));
}

void CProcFrame::OnRename()
{
    AnalysisRecord* current = record();
    platform::Document* document = activeDocument();
    if (!current || !document)
        return;
    CAnalysisTitleDialog dialog;
    dialog.m_strTitle = document->title();
    if (dialog.doModal() != 1 || dialog.m_strTitle == document->title())
        return;
    current->userTitle = dialog.m_strTitle;
    document->setTitle(dialog.m_strTitle);
    current->casebook().SetModifiedFlag(true);
}

void CProcFrame::OnDuplicate()
{
    AnalysisRecord* original = record();
    platform::Document* document = activeDocument();
    if (!original || !document || graphHoldsMouse() || isMinimised())
        return;
    records::COrvanDoc& casebook = original->casebook();
    const std::string title = document->title();
    const int slot = FindFreeSlot(casebook);
    if (slot < 0)
        return;
    casebook.defaultTabularItems = original->tabularItemCount;
    casebook.defaultGraphicalItems = original->graphicalItemCount;
    casebook.launchSlot = slot;
    platform::DocTemplate* analyses = shell().analysisTemplate;
    framework().restoring = 1;
    platform::Document* made = analyses ? analyses->openDocumentFile(std::nullopt, true) : nullptr;
    framework().restoring = 0;
    AnalysisRecord* copy = analysisRecord(slot);
    CProcFrame* frame = procFrame(slot);
    // The original's window may have let its record go while the new one opened.
    original = record();
    if (!made || !copy || !frame || !original) {
        if (made && !made->isClosed())
            made->onCloseDocument();
        closeAnalysisRecord(slot);
        return;
    }
    frame->showWindow(platform::ShowState::ShowNormal);
    made->setTitle(title);
    if (!CopyAnalysisSettings(*original, *copy))
        ShowWarningById(kInsufficientMemory);
    casebook.launchCommand[static_cast<std::size_t>(slot)] = casebook.launchCommand[static_cast<std::size_t>(m_nSlot)];
    if (slot == casebook.slotHighWater)
        ++casebook.slotHighWater;
    casebook.SetModifiedFlag(true);
    copy->rebuildAll = 0;
    copy->itemDirty.fill(0);
    copy->sortedFlag = 0;
    if (itemsShown(copy->textPaneItem) > 0)
        frame->ArrangePanes(0);
    if (itemsShown(copy->graphPaneItem) > 0)
        frame->ArrangePanes(1);
    frame->showWindow(platform::ShowState::ShowMinNoActive);
    copy->rebuildAll = 0;
    copy->pendingRestore = 1;
    copy->itemDirty.fill(0);
    // Its graphs are built keeping the elements copied below. The minimise above already took
    // the window out of the count of open windows: it is not lowered again.
    copy->keepScaling = 1;
    casebook.keptGraphBuildCount = itemsShown(copy->graphPaneItem);
    for (std::int32_t item : original->graphPaneItem) {
        if (item < records::kFirstGraphItem || item > records::kItemCount)
            continue;
        const auto k = static_cast<std::size_t>(item - records::kFirstGraphItem);
        if (original->paneGraphRecords[k] && copy->paneGraphRecords[k])
            CopyPaneGraphRecord(*original->paneGraphRecords[k], *copy->paneGraphRecords[k]);
    }
    framework().currentRecord = original;
}

void CProcFrame::OnGraphicsProfiles()
{
    AnalysisRecord* current = record();
    records::COrvanDoc* casebook = current ? &current->casebook() : GetCasebookDocument();
    if (!casebook || graphHoldsMouse())
        return;
    ProfileCaller caller;
    caller.application = shell().application;
    caller.clearMark = graphInteraction().clearMark;
    caller.graphToSave = [this] {
        AnalysisRecord* now = record();
        const records::PaneGraphRecord* graph = now ? enlargedGraphRecord(*this, *now) : nullptr;
        // Only a graph that has been built has settings to keep.
        return framework().currentGraphRecord && graph ? graph->graphNumber : 0;
    };
    RunGraphicsProfiles(*casebook, caller);
}

void CProcFrame::addToolbarCommands(platform::CommandMap<CProcFrame>& map)
{
    map.on(kSaveResults, &CProcFrame::OnSaveResults)
        .on(kExclude, &CProcFrame::OnExclude)
        .on(kDuplicate, &CProcFrame::OnDuplicate)
        .on(kRename, &CProcFrame::OnRename)
        .on(kGraphicsProfiles, &CProcFrame::OnGraphicsProfiles)
        .updateRange(kDuplicate, kDuplicate, [](CProcFrame& frame, platform::CommandUi& ui) {
            ui.enable(frame.record() && !frame.isMinimised());
        });
    // The buttons of the tools; their commands come with the graph tools.
    for (const toolbar::ButtonPicture& button : toolbar::kButtons)
        if (toolbar::buttonEnabled(button.command, {}).has_value())
            map.updateRange(button.command, button.command, [](CProcFrame& frame, platform::CommandUi& ui) {
                const AnalysisRecord* current = frame.record();
                ui.enable(current &&
                          toolbar::buttonEnabled(ui.id(), toolbar::buttonState(frame, *current)).value_or(true));
            });
}

} // namespace orvan
