#pragma once

// Multiple Regression: one numeric column explained by up to 128 others by least squares,
// weighted when a weight column is given, with or without a constant, the columns optionally
// chosen by stepwise selection. The fit runs when the analysis begins and after its options
// change; the panes read what it leaves in the record.

#include <string>

#include "records/export.h"
#include "records/multiple_regression_layout.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;

using MultiRegResults = records::multipleregression::Results;

ORVAN_EXPORT MultiRegResults& multiRegResults(AnalysisRecord& record);

// What the launcher sets before the first begin: the option words and values at their
// defaults.
ORVAN_EXPORT void SetMultiRegDefaults(AnalysisRecord& record);

// Checks the loaded data and fits; the record's error id tells what went wrong.
// `resetExclusions` clears the rows the user left out.
ORVAN_EXPORT int MultiRegFit(int slot, int resetExclusions);
// Takes the 1-based data row out of the fit or puts it back, and refits; a row outside the
// data changes nothing.
ORVAN_EXPORT void MultiRegExclude(int slot, int row);
// The options dialog of the item: 1 after OK or after the no-options message, 0 after Cancel
// or while the fit has an error (items other than 1).
ORVAN_EXPORT int MultiRegOpts(records::PaneView* view, int slot, int item);

// The note of the record's last fit (the stepwise report or the collinearity note); empty when
// there is none.
ORVAN_EXPORT const std::string& multiRegNote(const AnalysisRecord& record);

ORVAN_EXPORT int MultiRegSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiRegSequentialAnovaPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiRegCoefficientIntervalsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiRegCoefficientCorrelationsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiRegReportsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiRegUnusualResidualsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiRegInfluentialPointsPane(records::PaneView* view, int slot, int item);

ORVAN_EXPORT const AnalysisDescriptor& multipleRegressionAnalysis();

} // namespace orvan
