#pragma once

// The graph panes of the mixture analysis: the fixed amounts of the components the response
// plots do not show, the trace plot's reference blend, and the trace plot.

#include <vector>

#include "modules/design/mixture_plot.h"
#include "records/analysis_record.h"
#include "records/experiment_record.h"
#include "records/pane_view.h"

namespace dumarel {

// The components' limits and total as the experiment gives them.
MixtureDesign MixtureDesignOf(const records::ExperimentRecord& experiment);

// Components without a fixed amount for the first response plot take their lower limit in
// both response plots.
void FillMixturePlotValues(records::CProcDoc& record, const MixtureDesign& design);

// The trace plot's reference blend (amounts): an entry not set yet takes the centre of the
// constrained region, L + (T - S) / q, which is stored back.
std::vector<double> MixtureReferenceBlend(records::CProcDoc& record, const MixtureDesign& design);

// The trace plot (item 10): one line per component through the reference blend along its
// pseudo-component, a component whose direction is undefined left out. Returns 1.
int DOEMixTracePlotPane(records::PaneView* view, int slot, int item);

// The response plots (items 8 and 9) by the pane's plot type and style; each returns 1, the
// dispatcher 0 for a plot type that has no builder.
int DOEMixWireSurfacePane(records::PaneView* view, int slot, int item);
int DOEMixSolidSurfacePane(records::PaneView* view, int slot, int item);
int DOEMixContourLinesPane(records::PaneView* view, int slot, int item);
int DOEMixPaintedContourPane(records::PaneView* view, int slot, int item);
int DOEMixResponsePlotPane(records::PaneView* view, int slot, int item);

} // namespace dumarel
