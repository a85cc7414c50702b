#pragma once

// The analysis of a mixture experiment: the fit of the record's response on the experiment's
// components and blocks, the fit kept per slot, the texts of its first four panes, and the
// pane builders the item entry calls.

#include <string>

#include "modules/design/mixture_fit.h"
#include "records/analysis_record.h"
#include "records/experiment_record.h"
#include "records/pane_view.h"
#include "modules/design/pane_text.h"

namespace dumarel {

// Fits the loaded columns of the slot's record; the results go into the record, the fit is
// kept for the panes. Null when nothing was fitted (the error is in the record).
const MixtureFit* FitMixtureModel(int slot, records::CProcDoc& record, const records::ExperimentRecord& experiment);
// The last mixture fit of the slot; null before one.
const MixtureFit* MixtureFitOf(int slot);

// The texts of items 1 to 4 (without the Commentator's paragraphs).
PaneText MixtureSummaryText(records::CProcDoc& record, const MixtureFit* fit,
                            const records::ExperimentRecord* experiment);
PaneText MixtureAnovaText(records::CProcDoc& record, const MixtureFit* fit,
                          const records::ExperimentRecord* experiment);
PaneText MixtureModelText(records::CProcDoc& record, const MixtureFit* fit);
PaneText MixtureCorrelationText(records::CProcDoc& record, const MixtureFit* fit);

// The pane builders of items 1 to 6: each stores its pane's text and returns 1.
int DOEMixSummaryPane(records::PaneView* view, int slot, int item);
int DOEMixAnovaPane(records::PaneView* view, int slot, int item);
int DOEMixModelPane(records::PaneView* view, int slot, int item);
int DOEMixCorrelationPane(records::PaneView* view, int slot, int item);
int DOEMixPredictionsItem(records::PaneView* view, int slot, int item);
int DOEMixInfluenceItem(records::PaneView* view, int slot, int item);

} // namespace dumarel
