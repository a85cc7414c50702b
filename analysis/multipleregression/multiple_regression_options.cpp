// The options of Multiple Regression's panes: the fit (item 1), the confidence level of the
// coefficient intervals (item 3) and the residual type of the residual plots against the
// predicted values and the row number (items 11 and 12). A changed fit refits at once and
// every other pane is built again.

#include "analysis/multipleregression/multiple_regression_analysis.h"

#include "analysis/dialogs/regression_options_dialogs.h"
#include "analysis/dialogs/statistics_options_dialogs.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using namespace records::multipleregression;

constexpr int kFitItem = 1;
constexpr int kIntervalsItem = 3;
constexpr int kFittedModelItem = 13;

template <class Dialog, class Fill, class Store> bool runDialog(Fill fill, Store store)
{
    Dialog dialog;
    fill(dialog);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    store(dialog);
    return true;
}

bool runOptions(AnalysisRecord& r, int item)
{
    auto& words = r.optionBlock1;
    switch (item) {
    case kFitItem:
        return runDialog<CMultiRegOptionsDialog>(
            [&](auto& d) {
                d.m_nMethod = words[kWordMethod];
                d.m_nStepReport = words[kWordStepReport];
                d.m_bConstant = words[kWordConstant];
                d.m_nMaxSteps = words[kWordMaxSteps];
                d.m_dFToEnter = r.optionValue(kValueFToEnter);
                d.m_dFToRemove = r.optionValue(kValueFToRemove);
            },
            [&](auto& d) {
                words[kWordMethod] = d.m_nMethod;
                words[kWordConstant] = d.m_bConstant;
                // The stepwise settings are greyed out, and left alone, when every variable is fitted.
                if (d.m_nMethod != 0) {
                    words[kWordStepReport] = d.m_nStepReport;
                    words[kWordMaxSteps] = d.m_nMaxSteps;
                    r.setOptionValue(kValueFToEnter, d.m_dFToEnter);
                    r.setOptionValue(kValueFToRemove, d.m_dFToRemove);
                }
            });
    case kIntervalsItem:
        return runDialog<CConfidenceIntervalsOptionsDialog>(
            [&](auto& d) { d.m_dLevel = r.optionValue(kValueConfidence); },
            [&](auto& d) { r.setOptionValue(kValueConfidence, d.m_dLevel); });
    default: {
        const auto word = static_cast<std::size_t>(kWordResidualType10 + item - 10);
        return runDialog<CResidualTypeOptionsDialog>([&](auto& d) { d.m_nType = words[word] != 0 ? 1 : 0; },
                                                     [&](auto& d) { words[word] = d.m_nType; });
    }
    }
}

// Builds the item again as the pane dispatcher would: a graph item on its own pane graph record.
void rebuildItem(records::PaneView* view, AnalysisRecord& r, int item)
{
    auto& state = framework();
    state.currentRecord = &r;
    if (item >= records::kFirstGraphItem && item <= records::kItemCount) {
        const auto index = static_cast<std::size_t>(item - records::kFirstGraphItem);
        if (records::PaneGraphRecord* graph = r.paneGraphRecords[index].get()) {
            state.currentGraphRecord = graph;
            graph->graphNumber = r.graphNumbers[index];
        }
    }
    MultiRegItem(view, r.slot, item);
    r.itemDirty[static_cast<std::size_t>(item - 1)] = 0;
}

void markDirty(AnalysisRecord& r, int first, int last)
{
    for (int item = first; item <= last; ++item)
        r.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    r.UpdateAllViews(nullptr, 0, nullptr);
}

} // namespace

int MultiRegOpts(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || (item != kFitItem && record->errorMessageId != 0))
        return 0;
    if (item != kFitItem && item != kIntervalsItem && item != 11 && item != 12) {
        ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    framework().currentRecord = record;
    if (!runOptions(*record, item))
        return 0;
    record->casebook().SetModifiedFlag(true);
    if (item == kFitItem) {
        record->errorMessageId = 0;
        platform::WaitCursor wait;
        if (record->variableTable[kEntryDependent].numbers())
            MultiRegFit(slot, 0);
    }
    rebuildItem(view, *record, item);
    if (item == kFitItem)
        markDirty(*record, 2, records::kItemCount);
    else if (item == kIntervalsItem)
        markDirty(*record, kFittedModelItem, kFittedModelItem);
    return 1;
}

} // namespace orvan
