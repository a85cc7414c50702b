// The chart options of the Barchart and the Piechart, bound to the record's words.

#include <span>

#include "analysis/charts/charts_analysis.h"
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
using namespace records::charts;

constexpr int kChartItem = 8;

using Barchart = CTableBarchartOptionsDialog;
constexpr OptionBinding<Barchart> kBarchartBindings[] = {
    OptionBinding<Barchart>::Word{&Barchart::m_nLayout, kWordStacked},
    OptionBinding<Barchart>::Word{&Barchart::m_nScale, kWordPercent},
    OptionBinding<Barchart>::Word{&Barchart::m_nDirection, kWordVertical},
    OptionBinding<Barchart>::Word{&Barchart::m_nAxisFactor, kWordNoCap},
    OptionBinding<Barchart>::Value{&Barchart::m_dBaseline, kValueBase},
};

using Piechart = CPiechartOptionsDialog;
constexpr OptionBinding<Piechart> kPiechartBindings[] = {
    OptionBinding<Piechart>::Word{&Piechart::m_nLegend, kWordLegend},
    OptionBinding<Piechart>::Word{&Piechart::m_nLeaders, kWordLeaders},
    OptionBinding<Piechart>::Word{&Piechart::m_nLabels, kWordLabels},
    OptionBinding<Piechart>::Word{&Piechart::m_nSize, kWordSize},
    OptionBinding<Piechart>::Word{&Piechart::m_nExploded, kWordExploded},
};

AnalysisRecord* chartRecord(int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return nullptr;
    if (item != kChartItem) {
        ShowInfoById(ids::kNoPaneOptions);
        return nullptr;
    }
    framework().currentRecord = record;
    return record;
}

} // namespace

int BarchartOpts(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = chartRecord(slot, item);
    if (!record)
        return item == kChartItem ? 0 : 1;
    Barchart dialog;
    dialog.m_nMode = kGivenValuesBarchartMode;
    // The error-line choice is open only with an error column.
    dialog.m_bSecondClassification = record->optionBlock1[kWordHasErrors] != 0 ? 1 : 0;
    fillFromRecord(dialog, *record, std::span<const OptionBinding<Barchart>>(kBarchartBindings));
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    storeToRecord(dialog, *record, std::span<const OptionBinding<Barchart>>(kBarchartBindings));
    record->keepScaling = 0; // the next chart starts from fresh graph settings
    record->casebook().SetModifiedFlag(true);
    RebuildItemNow(view, *record, item, BarchartItem);
    return 1;
}

int PiechartOpts(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = chartRecord(slot, item);
    if (!record)
        return item == kChartItem ? 0 : 1;
    Piechart dialog;
    fillFromRecord(dialog, *record, std::span<const OptionBinding<Piechart>>(kPiechartBindings));
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    storeToRecord(dialog, *record, std::span<const OptionBinding<Piechart>>(kPiechartBindings));
    record->casebook().SetModifiedFlag(true);
    RebuildItemNow(view, *record, item, PiechartItem);
    return 1;
}

} // namespace orvan
