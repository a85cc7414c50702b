// The steps that the regression module's analyses share in their entries: filing the record at
// set-up, the set-up strings, the selection turned into the row-use values, the count of open
// windows, the record filed again on reopening and the Exclude command's toggle.
#pragma once

#include <string>
#include <vector>

#include "kit/analysis_descriptor.h"
#include "modules/framework/module_context.h"
#include "modules/regression/regression_interpret.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"

namespace briskel {

void MarkItemsDirty(records::CProcDoc& record, int first, int last);
void MarkCasebookModified();

// Files the record and frame under the slot with the procedure's code, the Casebook's row count
// and launching command; a new analysis takes the Casebook's item counts. False without a
// record or with a slot out of range.
bool FileSetupRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, int procCode, int command,
                     int redo);
// The set-up's strings, each ended by a zero but the last.
std::string JoinSetupStrings(const std::vector<std::string>& strings);

// The selection's value of every row (1 without a selection); the selection itself becomes 1 so
// that the variables are read for every row.
std::vector<double> TakeSelectionAsRowUse(records::CProcDoc& record);
// Counts the analysis once among the Casebook's open windows.
void CountOpenWindow(records::CProcDoc& record);

// Files the record and frame again when a Casebook reopens, with the sheet's current rows.
// False without a record or with a slot out of range.
bool RefileRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                  int command);
// Takes the sheet's rows of the launch into the record before the analysis begins again.
void TakeLaunchRows(records::CProcDoc& record, const records::COrvanDoc* casebook);

// Excludes row (from 1) or takes it back, counting the excluded rows in the option word given.
void ToggleExcludedRow(records::CProcDoc& record, int row, int countWord);

// The Exclude command of a procedure: the row toggled, the fit run again (compute(slot, 0)) and
// every pane marked for rebuilding.
void ExcludeRowAndRefit(int slot, int row, int countWord, void (*compute)(int slot, int rebuild));
// The redo of item 1: the fit run again under the wait cursor, item 1 rebuilt and the other
// panes marked.
void RefitAndRebuildItem1(const orvan::AnalysisDescriptor& analysis, records::PaneView* view, int slot,
                          void (*compute)(int slot, int rebuild));

// After a pane's options were accepted: the Casebook marked modified, the error cleared, the fit
// run again under the wait cursor when they were item 1's, the pane rebuilt from the pane's
// graph record and, after item 1, every other pane marked and the views told. Returns 1.
int RebuildAfterOptions(const orvan::AnalysisDescriptor& analysis, records::CProcDoc& record, records::PaneView* view,
                        int slot, int item, int (*compute)(int slot, int rebuild));

// A graph pane built, then its paragraphs sent to the Commentator's window.
template <orvan::PaneBuilder Build> int GraphPaneWithCommentary(records::PaneView* view, int slot, int item)
{
    const int built = Build(view, slot, item);
    if (records::CProcDoc* record = modframework::recordOf(slot))
        SendToCommentator(*record, item);
    return built;
}

// The residual plot its options choose (option words 41 and 42): a scatter against the
// predicted values, the row number or a factor, a normal probability plot or the
// autocorrelations.
int BuildChosenResidualPlot(records::PaneView* view, int slot, int item);

} // namespace briskel
