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

constexpr int kTableItem = 2;
constexpr int kBarchartItem = 8;
constexpr int kMosaicItem = 9;
constexpr int kColumnChartItem = 10;

using Barchart = CBarchartOptionsDialog;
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

template <class Dialog, class Prepare>
bool runBound(AnalysisRecord& record, std::span<const OptionBinding<Dialog>> bindings, Prepare prepare)
{
    Dialog dialog;
    fillFromRecord(dialog, record, bindings);
    prepare(dialog);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    storeToRecord(dialog, record, bindings);
    return true;
}

} // namespace

int CrosstabOpts(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 0;
    framework().currentRecord = record;
    bool accepted = false;
    switch (item) {
    case kTableItem:
        accepted = runBound<Table>(*record, kTableBindings, [&](Table& d) {
            d.m_nMode = record->procCode == kContingencyCode ? kContingencyTableMode : kCrosstabTableMode;
        });
        break;
    case kBarchartItem:
        accepted = RunBoundDialog<Barchart>(*record, kBarchartBindings);
        if (accepted)
            record->keepScaling = 0; // the next barchart starts from fresh graph settings
        break;
    case kMosaicItem:
        accepted = RunBoundDialog<Mosaic>(*record, kMosaicBindings);
        break;
    case kColumnChartItem:
        accepted = RunBoundDialog<Chart>(*record, kChartBindings);
        break;
    default:
        ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    record->casebook().SetModifiedFlag(true);
    RebuildItemNow(view, *record, item, CrosstabItem);
    return 1;
}

} // namespace orvan
