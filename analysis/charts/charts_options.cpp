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

// Both entry points hand chartOptions a dialog run and their own item function. The run goes
// through RunPaneOptions, which is told whether the item is the chart, and a record coming back
// leads to a rebuild with that item function. The binding tables tie dialog members to the
// record's option words, which the pane builders read.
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
// PiechartChartPane passes the legend and label words to SliceText as its choice, so the dialog's
// numbering must match: with label word 0, a value of 1 in a total of 4 reads 25.00%, and 3 means
// no text.
constexpr OptionBinding<Piechart> kPiechartBindings[] = {
    OptionBinding<Piechart>::Word{&Piechart::m_nLegend, kWordLegend},
    OptionBinding<Piechart>::Word{&Piechart::m_nLeaders, kWordLeaders},
    OptionBinding<Piechart>::Word{&Piechart::m_nLabels, kWordLabels},
    OptionBinding<Piechart>::Word{&Piechart::m_nSize, kWordSize},
    OptionBinding<Piechart>::Word{&Piechart::m_nExploded, kWordExploded},
};

// Only the chart has options; the record's chart is built again after they change.
template <class Run> int chartOptions(records::PaneView* view, int slot, int item, PaneBuilder rebuild, Run run)
{
    const auto [record, result] = RunPaneOptions(slot, item == kChartItem, run);
    // Without a record there is nothing to rebuild, and the caller gets RunPaneOptions' own
    // result.
    if (!record)
        return result;
    // Comes after the run because the builder takes its settings from the record, not from the
    // dialog.
    RebuildItemNow(view, *record, item, rebuild);
    return 1;
}

} // namespace

// The mode and the error-line switch are not in the binding table, so they are set on the dialog
// for each run.
int BarchartOpts(records::PaneView* view, int slot, int item)
{
    return chartOptions(view, slot, item, BarchartItem, [](AnalysisRecord& record) {
        return RunBoundDialog<Barchart>(
            record, kBarchartBindings,
            [&](Barchart& d) {
                d.m_nMode = kGivenValuesBarchartMode;
                // The error-line choice is open only with an error column.
                d.m_bSecondClassification = record.optionBlock1[kWordHasErrors] != 0 ? 1 : 0;
            },
            // The next chart starts from fresh graph settings.
            [&](const Barchart&) { record.keepScaling = 0; });
    });
}

int PiechartOpts(records::PaneView* view, int slot, int item)
{
    return chartOptions(view, slot, item, PiechartItem,
                        [](AnalysisRecord& record) { return RunBoundDialog<Piechart>(record, kPiechartBindings); });
}

} // namespace orvan
