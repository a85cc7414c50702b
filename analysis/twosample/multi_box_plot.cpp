// Box-and-whisker plots by factor level: One-Way ANOVA's grouping of a data column by the
// levels of a code column, its analysis summary and its box-and-whisker plot, without tests.

#include <span>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/dialogs/distribution_plot_options_dialogs.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "kit/option_binding.h"
#include "kit/variable_loading.h"
#include "analysis/oneway/oneway_analysis.h"
#include "analysis/oneway/oneway_graphs.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/oneway_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::oneway;

constexpr int kCharacterType = 'C';
constexpr int kBoxItem = 8;

constexpr OptionWordDefault kWordDefaults[] = {
    {layout::kWordBoxDirection, 1},
    {layout::kWordBoxNotch, 0},
    {layout::kWordBoxOutliers, 1},
    {layout::kWordBoxMean, 1},
};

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
    .begin = MultiBoxPlotBegin,
    .beginAgain = MultiBoxPlotBeginAgain,
    .opts = MultiBoxPlotOpts,
    .vsave = nullptr,
};
static_assert(tabularOptionsMask(kAnalysis) == 0 && graphicalOptionsMask(kAnalysis) == 1);

const BuiltInEntries kEntries = [] {
    BuiltInEntries entries = entriesOf(kAnalysis);
    entries.item = MultiBoxPlotItem;
    return entries;
}();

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

const BuiltInEntries& multiBoxPlotEntries()
{
    return kEntries;
}

void SetMultiBoxPlotInput(AnalysisRecord& record, const std::string& data, const std::string& codes,
                          const std::string& selection)
{
    record.columnTable[0].expression = data;
    record.columnTable[1].expression = codes;
    record.selectionEntry.expression = selection;
    record.columnCount = 2;
    record.variableCount = 0;
    setOptionDefaults(kAnalysis, record);
}

int MultiBoxPlotBegin(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBegin(*record, tabularOptionsMask(kAnalysis), graphicalOptionsMask(kAnalysis));
    record->sortIndex.clear();
    ReloadAuxVariables(context, slot);
    for (std::size_t c = 0; c < 2; ++c)
        if (!LoadVariable(context, slot, record->columnTable[c]))
            return 0;
    // The level codes may be text; the data are numbers.
    if (record->columnTable[0].type == kCharacterType) {
        record->columnTable[0].freeData();
        context.showWarningFormatted(ids::kFieldNotNumeric, {1});
        return 0;
    }
    markBegun(*record);
    platform::WaitCursor wait;
    OneWayGroupLevels(slot);
    return 1;
}

int MultiBoxPlotBeginAgain(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBeginAgain(*record, kMultiBoxPlotCommand);
    for (std::size_t c = 0; c < 2; ++c)
        if (!CheckVariableField(context, record->casebook(), 0, record->columnTable[c].expression, 0, c == 1)) {
            record->errorMessageId = ids::kInputNotInFile;
            return 0;
        }
    takeLaunchValues(*record);
    MultiBoxPlotBegin(slot);
    releaseMarksIfLengthChanged(*record);
    return 1;
}

int MultiBoxPlotItem(records::PaneView* view, int slot, int item)
{
    return BuildItem(view, slot, item, kAnalysis.builders, ErrorPanes::ItemShowsIt);
}

int MultiBoxPlotOpts(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 0;
    if (item != kBoxItem) {
        ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    framework().currentRecord = record;
    BoxPlot dialog;
    dialog.m_nMode = kLevelBoxWhiskerMode;
    fillFromRecord(dialog, *record, std::span<const BoxPlotRow>(kBoxPlotBindings));
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    // Turning the boxes needs new axes; the other choices keep the user's scaling.
    if ((dialog.m_nDirection != 0) != (record->optionBlock1[layout::kWordBoxDirection] != 0))
        record->keepScaling = 0;
    storeToRecord(dialog, *record, std::span<const BoxPlotRow>(kBoxPlotBindings));
    record->casebook().SetModifiedFlag(true);
    RebuildItemNow(view, *record, item, MultiBoxPlotItem);
    return 1;
}

} // namespace orvan
