#pragma once

// The graph panes of Multiple Regression: component plus residual, observed against predicted,
// the three residual plots and the fitted model against one horizontal variable.

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

ORVAN_EXPORT int MultiRegComponentPlotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiRegObservedPredictedPlotPane(records::PaneView* view, int slot, int item);
// Items 10, 11 and 12: residuals against a column (variant 0), the predicted value (1), the row
// number (2).
ORVAN_EXPORT int MultiRegResidualPlotPane(records::PaneView* view, int slot, int item, int variant);
ORVAN_EXPORT int MultiRegFittedModelPlotPane(records::PaneView* view, int slot, int item);

} // namespace orvan
