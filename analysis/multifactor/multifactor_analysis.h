#pragma once

// Multifactor ANOVA: a fixed-effects model of one response on several factors, their
// interactions up to a chosen order, and covariates. Its entries, the computation into the
// record (records/multifactor_layout.h) and its text panes.

#include "kit/analysis_descriptor.h"
#include "records/export.h"
#include "records/multifactor_layout.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace orvan {

ORVAN_EXPORT const AnalysisDescriptor& multifactorAnalysis();

ORVAN_EXPORT void SetMultifactorDefaults(records::CProcDoc& record);


// The whole computation from the loaded entries into the record; a data problem sets the
// record's error id (and, for a fit that fails, the note saying why).
ORVAN_EXPORT void MultiFactorCompute(int slot);

ORVAN_EXPORT int MultiFactorSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiFactorAnovaTablePane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiFactorMeansTablePane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiFactorRangeTestsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiFactorScatterPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiFactorMeansPlotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiFactorInteractionPlotPane(records::PaneView* view, int slot, int item);
// Items 11 to 13: the residuals against a factor's levels, the predicted values, the row number.
ORVAN_EXPORT int MultiFactorResidualPlotPane(records::PaneView* view, int slot, int item);

} // namespace orvan
