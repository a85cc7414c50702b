#pragma once

// The one-column scatterplot: one numeric column as One-Variable Analysis' summary (item 1) and
// one-dimensional scatterplot (item 8), and as its values against their row numbers (item 9),
// whose markers and lines are the analysis' own options.

#include "records/export.h"
#include "records/one_variable_layout.h"

namespace records {
class PaneView;
}

namespace orvan {

struct AnalysisDescriptor;

using records::onevariable::kOneColScatterCode;
using records::onevariable::kOneColScatterCommand;
inline constexpr int kRowPlotItem = 9;
// Option words of the row plot's data series.
inline constexpr int kWordRowPlotMarkers = 40;
inline constexpr int kWordRowPlotLines = 41;

// The markers and lines of the row plot, whatever the item: 1 after OK, 0 after Cancel.
ORVAN_EXPORT int OneColScatterOpts(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneColRowPlotPane(records::PaneView* view, int slot, int item);

ORVAN_EXPORT const AnalysisDescriptor& oneColScatterAnalysis();

} // namespace orvan
