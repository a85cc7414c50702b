#pragma once

// Simple Regression: a dependent column Y against an independent column X through one of
// twelve models (transforms of either side), fitted by least squares. Six text panes report
// the fit, its lack of fit, predictions, the comparison of the models and the unusual and
// influential rows; rows can be taken out of the fit and put back.

#include "records/export.h"
#include "records/simple_regression_layout.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;
struct SimpleRegData;
struct SimpleRegRanges;

ORVAN_EXPORT records::simpleregression::Results& simpleRegResults(AnalysisRecord& record);
ORVAN_EXPORT const records::simpleregression::Results& simpleRegResults(const AnalysisRecord& record);

// The fit of the record's columns and model: 1, or 0 with the record's error id set (1042 no
// spread, 4 too few values or outside the model's domain, 2 no memory for the exclusions).
ORVAN_EXPORT int SimpleRegFit(int slot, int resetExclusions);
// Takes data row `row` (from 1) out of the fit, or puts it back, and refits.
ORVAN_EXPORT void SimpleRegExclude(int slot, int row);
// The options dialog of the item's pane: 1 after OK (the model refits, the pane is built again
// and the panes that share a changed option are marked for rebuilding) or for an item without
// options (message 1100), 0 after Cancel (nothing changes).
ORVAN_EXPORT int SimpleRegOpts(records::PaneView* view, int slot, int item);

// The record's columns and exclusions as the fit sees them, and their ranges.
ORVAN_EXPORT SimpleRegData simpleRegData(const AnalysisRecord& record);
ORVAN_EXPORT SimpleRegRanges simpleRegRanges(const AnalysisRecord& record);

ORVAN_EXPORT const AnalysisDescriptor& simpleRegressionAnalysis();

} // namespace orvan
