/*
 * Runs the options dialogs for the panes of both group comparisons and brings the panes up to date
 * with the choice. The two entry points at the end differ only in the builder they pass to
 * runItemOptions. That function tells the framework through hasOptions whether the item has a
 * dialog, lets runOptions show it and then rebuilds the pane. Binding tables tie dialog members to
 * words and values of the record, so the two dialog classes here only exchange and check their
 * fields. The means table, range tests and means plot read one confidence value, so a choice in
 * one marks the other two for rebuilding.
 */
#include "analysis/oneway/oneway_options.h"

#include <span>

#include "analysis/builtin/item_entry.h"
#include "analysis/dialogs/distribution_plot_options_dialogs.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "kit/option_binding.h"
#include "analysis/oneway/oneway_analysis.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/oneway_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::oneway;

constexpr int kChoiceRadio = 176;
constexpr int kLevelField = 141;
constexpr int kSummaryItem = 2;
constexpr int kMeansItem = 4;
constexpr int kRangeItem = 5;
constexpr int kMeansPlotItem = 9;
constexpr int kBoxItem = 10;

using Means = CMeansIntervalOptionsDialog;
constexpr OptionBinding<Means> kMeansBindings[] = {
    OptionBinding<Means>::Word{&Means::m_nChoice, layout::kWordIntervalKind},
    OptionBinding<Means>::Value{&Means::m_dLevel, layout::kValueConfidence},
};

using Range = CMultipleRangeOptionsDialog;
constexpr OptionBinding<Range> kRangeBindings[] = {
    OptionBinding<Range>::Word{&Range::m_nChoice, layout::kWordRangeMethod},
    OptionBinding<Range>::Value{&Range::m_dLevel, layout::kValueConfidence},
};

using BoxPlot = CBoxWhiskerOptionsDialog;
using BoxPlotRow = OptionBinding<BoxPlot>;
constexpr BoxPlotRow kBoxPlotBindings[] = {
    BoxPlotRow::Word{&BoxPlot::m_nDirection, layout::kWordBoxDirection},
    BoxPlotRow::Word{&BoxPlot::m_bNotch, layout::kWordBoxNotch},
    BoxPlotRow::Word{&BoxPlot::m_bOutliers, layout::kWordBoxOutliers},
    BoxPlotRow::Word{&BoxPlot::m_bMean, layout::kWordBoxMean},
};

bool runOptions(AnalysisRecord& r, int item)
{
    auto& words = r.optionBlock1;
    switch (item) {
    case kSummaryItem:
        return RunSummaryStatsOptions(r, layout::kWordFirstStatistic);
    case kMeansItem:
    case kMeansPlotItem:
        // The lambda compares the dialog with the record, so it has to run while the record still
        // holds the old choice; afterwards both sides would agree and the old scaling would stay.
        return RunBoundDialog<Means>(r, kMeansBindings, [&](const Means& d) {
            // Other intervals need a new vertical range.
            if (d.m_nChoice != words[layout::kWordIntervalKind] ||
                d.m_dLevel != r.optionValue(layout::kValueConfidence))
                r.keepScaling = 0;
        });
    case kRangeItem:
        return RunBoundDialog<Range>(r, kRangeBindings, [](const Range&) {});
    case kBoxItem:
        // Both sides are reduced to yes or no first, so a stored 2 and a dialog's 1 count as the
        // same direction.
        return RunBoundDialog<BoxPlot>(r, kBoxPlotBindings, [&](const BoxPlot& d) {
            // Turning the boxes needs new axes; the other choices keep the user's scaling.
            if ((d.m_nDirection != 0) != (words[layout::kWordBoxDirection] != 0))
                r.keepScaling = 0;
        });
    default:
        return false;
    }
}

// Has to name the same items as the switch in runOptions; an item left out here would be treated
// as one without options.
bool hasOptions(int item)
{
    return item == kSummaryItem || item == kMeansItem || item == kRangeItem || item == kMeansPlotItem ||
           item == kBoxItem;
}

int runItemOptions(records::PaneView* view, int slot, int item, PaneBuilder rebuild)
{
    const auto [record, result] =
        RunPaneOptions(slot, hasOptions(item), [&](AnalysisRecord& r) { return runOptions(r, item); });
    if (!record)
        return result;
    RebuildItemNow(view, *record, item, rebuild);
    // Items are numbered from 1 and itemDirty from 0: after the range tests (5), entries 3 and 8
    // are set for items 4 and 9. The flags come before the update so that a view redrawing at once
    // finds them set.
    if (item == kMeansItem || item == kRangeItem || item == kMeansPlotItem) {
        // The three panes share the confidence level.
        for (const int other : {kMeansItem, kRangeItem, kMeansPlotItem})
            if (other != item)
                record->itemDirty[static_cast<std::size_t>(other - 1)] = 1;
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

} // namespace

CMeansIntervalOptionsDialog::CMeansIntervalOptionsDialog() : CPaneOptionsDialog(ids::kMeansIntervalOptionsDialog, 5649)
{
}

void CMeansIntervalOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kChoiceRadio, m_nChoice);
    dx.number(kLevelField, m_dLevel);
    // Stands after the exchange so that it checks the level just read. The bounds keep out 0 and
    // 100 percent; at 100 a confidence interval would have no finite limits.
    dx.validateRange(m_dLevel, 0.0001, 99.9999);
}

CMultipleRangeOptionsDialog::CMultipleRangeOptionsDialog() : CPaneOptionsDialog(ids::kRangeTestOptionsDialog, 5659) {}

void CMultipleRangeOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kChoiceRadio, m_nChoice);
    dx.number(kLevelField, m_dLevel);
    dx.validateRange(m_dLevel, 0.0001, 99.9999);
}

int OneWayOpts(records::PaneView* view, int slot, int item)
{
    return runItemOptions(view, slot, item, OneWayItem);
}

int MultiSampleOpts(records::PaneView* view, int slot, int item)
{
    return runItemOptions(view, slot, item, MultiSampleItem);
}

} // namespace orvan
