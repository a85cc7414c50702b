// The options routine of Multiple-Variable Analysis: the dialog of each pane, and what an
// accepted dialog rebuilds.

#include "analysis/dialogs/statistics_options_dialogs.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "kit/option_binding.h"
#include "analysis/multivariable/multivariable_analysis.h"
#include "analysis/multivariable/multivariable_options_dialogs.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::multivariable;

// Runs the item's dialog: 1 accepted, 0 cancelled, -1 the item has none.
int runOptions(AnalysisRecord& r, int item)
{
    // A reference, so the store functions below write straight into the record.
    auto& words = r.optionBlock1;
    switch (item) {
    case layout::kItemSummary:
        // The first function fills the dialog from the record, the second stores the dialog's
        // members back into it; the other dialogs here follow the same pattern.
        return RunDialog<CMultiVarOptionsDialog>([&](auto& d) { d.m_nMissing = words[layout::kWordMissingMode]; },
                                                 [&](auto& d) { words[layout::kWordMissingMode] = d.m_nMissing; });
    case layout::kItemStatistics:
        return RunSummaryStatsOptions(r, layout::kWordFirstStatistic);
    case layout::kItemConfidence:
        return RunDialog<CConfidenceIntervalsOptionsDialog>(
            [&](auto& d) { d.m_dLevel = r.optionValue(layout::kValueConfidence); },
            [&](auto& d) { r.setOptionValue(layout::kValueConfidence, d.m_dLevel); });
    case layout::kItemStarPlot:
    case layout::kItemSunrayPlot: {
        records::VariableEntry& labels = r.variableTable[layout::kTableGlyphLabels];
        return RunDialog<CMultiVarPlotOptionsDialog>(
            [&](auto& d) {
                d.m_nFirstRow = words[layout::kWordFirstGlyphRow];
                d.m_nLabels = words[layout::kWordGlyphLabels];
                // With row-number labels the field opens blank, although the record may still hold
                // an expression from before.
                d.field(1) = words[layout::kWordGlyphLabels] != 0 ? labels.expression : std::string();
            },
            [&](auto& d) {
                // The dialog limits the row to 1 through 999999999, which fits in 32 bits.
                words[layout::kWordFirstGlyphRow] = static_cast<std::int32_t>(d.m_nFirstRow);
                words[layout::kWordGlyphLabels] = d.m_nLabels;
                // With row-number labels the stored expression is left alone, so a blank field
                // does not wipe it.
                if (d.m_nLabels != 0)
                    labels.expression = d.field(1);
            });
    }
    default:
        return -1;
    }
}

} // namespace

// Returns 0 when there is no record or the dialog was cancelled, and 1 otherwise, including for an
// item without options, which gets a message and changes nothing.
int MultiVarOpts(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 0;
    framework().currentRecord = record;
    const int accepted = runOptions(*record, item);
    // The value -1 must be told apart from 0 here: both leave the record as it was, but only an
    // item without a dialog shows the message.
    if (accepted < 0) {
        ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (accepted == 0)
        return 0;
    // Reached after an accepted dialog alone, so cancelling does not mark the casebook as changed.
    record->casebook().SetModifiedFlag(true);
    if (item == layout::kItemSummary) {
        // The missing-value mode changes every result.
        BeginWithNewInput(slot, 1);
        // The views are updated after the analysis has been started over, so that they do not draw
        // from the old results.
        record->UpdateAllViews(nullptr, 0, nullptr);
        return 1;
    }
    // The other options touch a single pane, so that item alone is rebuilt.
    RebuildItemNow(view, *record, item, BuildAnalysisItem);
    return 1;
}

} // namespace orvan
