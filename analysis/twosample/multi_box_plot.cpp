// Box-and-whisker plots by factor level: One-Way ANOVA's grouping of a data column by the
// levels of a code column, its analysis summary and its box-and-whisker plot, without tests.

#include <span>

#include "analysis/dialogs/distribution_plot_options_dialogs.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "commentary/oneway_text.h"
#include "kit/analysis_descriptor.h"
#include "kit/option_binding.h"
#include "analysis/oneway/oneway_analysis.h"
#include "analysis/oneway/oneway_graphs.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/oneway_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::oneway;

// Items count from 1, so 8 is the last place in kBuilders. MultiBoxPlotOpts compares its item with
// this number to tell RunPaneOptions whether the dialog applies.
constexpr int kBoxItem = 8;

// The same four words are edited through kBoxPlotBindings, so a choice added to one table needs
// its row in the other.
constexpr OptionWordDefault kWordDefaults[] = {
    {layout::kWordBoxDirection, 1},
    {layout::kWordBoxNotch, 0},
    {layout::kWordBoxOutliers, 1},
    {layout::kWordBoxMean, 1},
};

// The six nulls stand for items 2 to 7, which this analysis does not offer. They keep the box plot
// at index 7, which is item 8; removing one would move it away from kBoxItem.
constexpr PaneBuilder kBuilders[] = {
    OneWaySummaryPane,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [](records::PaneView* view, int slot, int item) { return OneWayBoxPlotPane(view, slot, item, 0); },
};

constexpr int kItemsWithOptions[] = {kBoxItem};

// The data and the level codes (text too) into column entries 0 and 1, the selection.
constexpr AnalysisField kFields[] = {
    {InputTable::Columns, 0}, {InputTable::Columns, 1, false, InputValues::Text}, {InputTable::Selection}};

void groupLevels(int slot, int)
{
    OneWayGroupLevels(slot);
}

// Both inputs land in column entries, hence columnCount 2 and variableCount 0. Of the steps only
// compute is set, unlike twoSampleAnalysis, which also brings its own loading and checking.
constexpr AnalysisDescriptor kAnalysis{
    .name = "MultiBoxPlot",
    .procCode = kMultiBoxPlotCode,
    .menuCommand = kMultiBoxPlotCommand,
    .textItems = 1,
    .graphItems = 1,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = layout::kWordScannedRows,
    .wordDefaults = kWordDefaults,
    .valueDefaults = {},
    .saveResultsLabels = {},
    .firstGraphPanes = 1,
    .input = {.dialog = ids::kDataCodesInputDialog,
              .dialogMode = 1,
              .fields = kFields,
              .variableCount = 0,
              .columnCount = 2,
              .titleFields = {1, 2, 0},
              .titleJoin = ids::kJoinBy},
    .steps = {.compute = groupLevels},
    .opts = MultiBoxPlotOpts,
    .vsave = nullptr,
    .help = {.tabularOptions = 13004, .graphicalOptions = 13006},
    .commentary = {notarin::BuildOneWayText, 0, 0, {{{1, 21}, {8, 10}}}},
};
// Item 8 is bit 0 of the graph mask and no text item has options, which gives 1 and 0. A change to
// kItemsWithOptions that alters either mask stops the build here.
static_assert(tabularOptionsMask(kAnalysis) == 0 && graphicalOptionsMask(kAnalysis) == 1);

using BoxPlot = CBoxWhiskerOptionsDialog;
using BoxPlotRow = OptionBinding<BoxPlot>;
constexpr BoxPlotRow kBoxPlotBindings[] = {
    BoxPlotRow::Word{&BoxPlot::m_nDirection, layout::kWordBoxDirection},
    BoxPlotRow::Word{&BoxPlot::m_bNotch, layout::kWordBoxNotch},
    BoxPlotRow::Word{&BoxPlot::m_bOutliers, layout::kWordBoxOutliers},
    BoxPlotRow::Word{&BoxPlot::m_bMean, layout::kWordBoxMean},
};

} // namespace

const AnalysisDescriptor& multiBoxPlotAnalysis()
{
    return kAnalysis;
}

int MultiBoxPlotOpts(records::PaneView* view, int slot, int item)
{
    const auto run = [](AnalysisRecord& r) {
        // The direction test reduces both sides to zero or non-zero, so two different non-zero
        // values count as the same direction. It needs the record's word still to hold the
        // direction from before the dialog.
        return RunBoundDialog<BoxPlot>(
            r, kBoxPlotBindings, [](BoxPlot& d) { d.m_nMode = kLevelBoxWhiskerMode; },
            [&](const BoxPlot& d) {
                // Turning the boxes needs new axes; the other choices keep the user's scaling.
                if ((d.m_nDirection != 0) != (r.optionBlock1[layout::kWordBoxDirection] != 0))
                    r.keepScaling = 0;
            });
    };
    const auto [record, result] = RunPaneOptions(slot, item == kBoxItem, run);
    // Without a record there is nothing to redraw, so the caller gets the result of RunPaneOptions
    // unchanged.
    if (!record)
        return result;
    // Only the item whose options were edited is rebuilt; OneWayGroupLevels is not called again
    // from here.
    RebuildItemNow(view, *record, item, BuildAnalysisItem);
    return 1;
}

} // namespace orvan
