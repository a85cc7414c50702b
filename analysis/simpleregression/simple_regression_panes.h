/*
 * Declares the builders of Simple Regression's text panes, which share one signature: each finds
 * the analysis by its slot, builds the text of the given item for the view and returns an int
 * result.
 */
#pragma once

// The six text panes of Simple Regression.

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

ORVAN_EXPORT int SimpleRegSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int SimpleRegLackOfFitPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int SimpleRegPredictionsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int SimpleRegModelComparisonPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int SimpleRegUnusualResidualsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int SimpleRegInfluentialPointsPane(records::PaneView* view, int slot, int item);

} // namespace orvan
