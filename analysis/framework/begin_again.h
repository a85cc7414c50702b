#pragma once

// Computing an analysis again: after a data change (the window's recompute message, deferred
// while the window is minimised) and when a window whose data were released is shown again.

#include "records/export.h"

namespace orvan {

class AnalysisWindow;

// Frees what the record derived from the data, calls the analysis' begin-again entry by the
// procedure code, then rebuilds every text pane at once and every graph pane at its next
// paint. An exception is reported and closes the analysis.
ORVAN_EXPORT void DispatchBeginAgain(AnalysisWindow& window);

// The recompute message after a data change: every pane is to be rebuilt, and unless the
// window is minimised (its restore computes it) the analysis is computed again now.
ORVAN_EXPORT void OnRecompute(AnalysisWindow& window);

}  // namespace orvan
