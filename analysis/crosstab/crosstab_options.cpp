// The pane options of Crosstabulation (also those of Contingency Tables and the barcharts of
// tabulated data): the frequency table's percentages, the barchart, the mosaic plot and the
// column chart, each a dialog bound to the record's words.

#include <span>

#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/dialogs/chart_options_dialogs.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "kit/option_binding.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using namespace records::crosstab;

// Each options request passes through three steps: hasOptions tells whether the item has a dialog,
// runOptions opens that dialog on the record, and CrosstabOpts rebuilds the item afterwards. The
// binding tables pair dialog members with the record's slots, so the dialogs need no copying code
// here. The item numbers tie the steps together: a new pane with options needs its constant in
// both hasOptions and the switch of runOptions.
constexpr int kTableItem = 2;
constexpr int kBarchartItem = 8;
constexpr int kMosaicItem = 9;
constexpr int kColumnChartItem = 10;

using Barchart = CBarchartOptionsDialog;
// The three choices are bound through Word and the baseline through Value, each with its own
// family of slot constants.
constexpr OptionBinding<Barchart> kBarchartBindings[] = {
    OptionBinding<Barchart>::Word{&Barchart::m_nLayout, kWordBarLayout},
    OptionBinding<Barchart>::Word{&Barchart::m_nScale, kWordBarScale},
    OptionBinding<Barchart>::Word{&Barchart::m_nDirection, kWordBarDirection},
    OptionBinding<Barchart>::Value{&Barchart::m_dBaseline, kValueBarReference},
};

using Table = CCrosstabTableOptionsDialog;
constexpr OptionBinding<Table> kTableBindings[] = {
    OptionBinding<Table>::Word{&Table::m_nPercentages, kWordTablePercentages},
};

using Mosaic = CCrosstabPlotOptionsDialog;
constexpr OptionBinding<Mosaic> kMosaicBindings[] = {
    OptionBinding<Mosaic>::Word{&Mosaic::m_nLayout, kWordMosaicLayout},
};

using Chart = CCrosstabChartOptionsDialog;
constexpr OptionBinding<Chart> kChartBindings[] = {
    OptionBinding<Chart>::Word{&Chart::m_nScale, kWordColumnChartScale},
};

// Must accept exactly the items that runOptions has a case for; item 9 passes, item 3 does not.
bool hasOptions(int item)
{
    return item == kTableItem || item == kBarchartItem || item == kMosaicItem || item == kColumnChartItem;
}

bool runOptions(AnalysisRecord& record, int item)
{
    switch (item) {
    case kTableItem:
        return RunBoundDialog<Table>(
            record, kTableBindings,
            [&](Table& d) {
                // The mode has no binding, so it is derived from the record: kContingencyCode
                // gives the contingency mode, every other code the crosstabulation mode.
                d.m_nMode = record.procCode == kContingencyCode ? kContingencyTableMode : kCrosstabTableMode;
            },
            [](const Table&) {});
    case kBarchartItem:
        // The next barchart starts from fresh graph settings.
        return RunBoundDialog<Barchart>(record, kBarchartBindings, [&](const Barchart&) { record.keepScaling = 0; });
    case kMosaicItem:
        return RunBoundDialog<Mosaic>(record, kMosaicBindings);
    case kColumnChartItem:
        return RunBoundDialog<Chart>(record, kChartBindings);
    // Taken only for items that hasOptions turns down.
    default:
        return false;
    }
}

} // namespace

int CrosstabOpts(records::PaneView* view, int slot, int item)
{
    const auto [record, result] =
        RunPaneOptions(slot, hasOptions(item), [&](AnalysisRecord& r) { return runOptions(r, item); });
    // Without a record there is nothing to rebuild, so the result of RunPaneOptions goes back
    // unchanged.
    if (!record)
        return result;
    RebuildItemNow(view, *record, item, CrosstabItem);
    return 1;
}

} // namespace orvan
