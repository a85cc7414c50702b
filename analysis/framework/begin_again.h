#pragma once

// Computing an analysis again: after a data change (the window's recompute message, deferred
// while the window is minimised) and when a window whose data were released is shown again.

#include "records/export.h"

namespace orvan {

class AnalysisRecord;
class AnalysisWindow;

// Frees what the record derived from the data, calls the analysis' begin-again entry by the
// procedure code, then rebuilds every text pane at once and every graph pane at its next
// paint. An exception is reported and closes the analysis, except in a window reopened from a
// Casebook: that analysis stays, in its window and in the Casebook, each pane showing the
// message, so that neither it nor the Casebook's other analyses are lost for it.
ORVAN_EXPORT void DispatchBeginAgain(AnalysisWindow& window);

// The message of a reopened analysis whose computation failed: its panes show it and are built
// from nothing of the half-computed record. 0 for any other, and once the analysis begins anew
// (a computation that begins clears the record's data error, and with it this).
ORVAN_EXPORT int FailedComputationMessage(const AnalysisRecord& record);

// The recompute message after a data change: every pane is to be rebuilt, and unless the
// window is minimised (its restore computes it) the analysis is computed again now.
ORVAN_EXPORT void OnRecompute(AnalysisWindow& window);

}  // namespace orvan
