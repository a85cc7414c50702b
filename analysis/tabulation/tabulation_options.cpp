// The pane options of Tabulation: the barchart's and the piechart's dialogs bound to the record's words.

#include <span>

#include "analysis/dialogs/chart_options_dialogs.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "kit/option_binding.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using namespace records::tabulation;

// Item numbers of the two panes that have an options dialog; they must agree with the numbers
// TabulationItem is called with.
constexpr int kBarchartItem = 8;
constexpr int kPiechartItem = 9;

using Barchart = CBarchartOptionsDialog;
// Each entry ties a dialog member to the place in the record that the barchart reads when it is
// built. The three choices are words of the option block; the baseline is a real number and so is
// bound as a value.
constexpr OptionBinding<Barchart> kBarchartBindings[] = {
    OptionBinding<Barchart>::Word{&Barchart::m_nLayout, kWordBarLayout},
    OptionBinding<Barchart>::Word{&Barchart::m_nScale, kWordBarScale},
    OptionBinding<Barchart>::Word{&Barchart::m_nDirection, kWordBarDirection},
    OptionBinding<Barchart>::Value{&Barchart::m_dBaseline, kValueBarBaseline},
};

using Piechart = CPiechartOptionsDialog;
constexpr OptionBinding<Piechart> kPiechartBindings[] = {
    OptionBinding<Piechart>::Word{&Piechart::m_nLegend, kWordPieLegend},
    OptionBinding<Piechart>::Word{&Piechart::m_nLeaders, kWordPieLeaders},
    OptionBinding<Piechart>::Word{&Piechart::m_nLabels, kWordPieLabels},
    OptionBinding<Piechart>::Word{&Piechart::m_nSize, kWordPieSize},
    OptionBinding<Piechart>::Word{&Piechart::m_nExploded, kWordPieExploded},
};

} // namespace

int TabulationOpts(records::PaneView* view, int slot, int item)
{
    // Picks between two dialogs only: whatever is not the piechart gets the barchart's. The
    // condition handed to RunPaneOptions therefore has to name exactly these two items.
    const auto run = [&](AnalysisRecord& record) {
        if (item == kPiechartItem)
            return RunBoundDialog<Piechart>(record, kPiechartBindings);
        // The next barchart starts from fresh graph settings.
        return RunBoundDialog<Barchart>(record, kBarchartBindings, [&](const Barchart&) { record.keepScaling = 0; });
    };
    const auto [record, result] = RunPaneOptions(slot, item == kBarchartItem || item == kPiechartItem, run);
    // Without a record there is nothing to rebuild, and the result of RunPaneOptions is passed on
    // as it is.
    if (!record)
        return result;
    // The charts read their options only while being built, so changed words show up only after
    // this rebuild.
    RebuildItemNow(view, *record, item, TabulationItem);
    return 1;
}

} // namespace orvan
