#pragma once

// The options of the panes of One-Variable Analysis and of the one-column plots that reuse
// them: each pane with options has its dialog, filled from the record's option words and
// copied back after OK, after which the pane is built again.

#include "analysis/builtin/item_entry.h"
#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

enum class OneVarPaneOptions {
    None,
    SummaryStatistics,
    Percentiles,
    FrequencyTable,
    StemAndLeaf,
    ConfidenceIntervals,
    HypothesisTests,
    BoxPlot,
    Histogram,
    NormalPlot,
    DensityTrace,
};

// Runs the dialog of those options for the item's pane. None: message 1100, and 1. Cancel: 0,
// nothing changed. OK: the option words take the dialog's values, the Casebook is marked
// modified and `rebuild` builds the item again on its pane (a graph item on its own pane graph
// record); 1.
ORVAN_EXPORT int RunOneVarPaneOptions(records::PaneView* view, int slot, int item, OneVarPaneOptions options,
                                      PaneBuilder rebuild);

} // namespace orvan
