// The steps that the regression module's analyses share in their entries: filing the record at
// set-up, the set-up strings, the selection turned into the row-use values, the count of open
// windows, the record filed again on reopening and the Exclude command's toggle.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/analysis_descriptor.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/regression_dialogs.h"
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

// After the options of `item` were accepted: when it is one of the panes of `sharing`, which show
// options they share, the others are marked for rebuilding. True when it was.
bool MarkSharingItemsDirty(records::CProcDoc& record, int item, std::initializer_list<int> sharing);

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

// ---- The entries that every regression analysis words alike --------------------------------

// On a redo, the dialog's fields filled from where the analysis declares them.
template <class Texts> void FillDeclaredTexts(const orvan::AnalysisDescriptor& analysis, int slot, Texts& texts)
{
    const std::vector<std::string> declared = modframework::DeclaredFieldTexts(analysis, slot);
    std::copy_n(declared.begin(), std::min(declared.size(), texts.size()), texts.begin());
}

// A text pane followed by its Commentator paragraphs; a pane of an analysis in error shows only
// its message.
template <class Text> int StoreInterpretedPane(records::PaneView* view, int slot, int item, Text text)
{
    records::CProcDoc* record = modframework::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string shown = text(*record);
    if (record->errorMessageId == 0)
        shown = WithInterpretation(*record, item, std::move(shown));
    return modframework::StorePaneText(view, slot, item, std::move(shown)) ? 1 : 0;
}
template <auto Text> int InterpretedTextPane(records::PaneView* view, int slot, int item)
{
    return StoreInterpretedPane(view, slot, item, Text);
}

template <const orvan::AnalysisDescriptor& Analysis> int BeginEntry(int slot, int /*unused*/, int rebuild)
{
    return modframework::BeginDeclared(Analysis, slot, rebuild);
}

template <const orvan::AnalysisDescriptor& Analysis>
void BeginAgainEntry(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                     records::DataSheetDocument* /*sheetDoc*/, records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    modframework::BeginDeclaredAgain(Analysis, slot, record, frame, casebook);
}

template <const orvan::AnalysisDescriptor& Analysis, void (*Compute)(int slot, int rebuild)>
int RedoItem1Entry(records::PaneView* view, int slot, int /*item*/, records::PaneGraphRecord* /*graph*/,
                   int /*variant*/, std::string& /*text*/)
{
    RefitAndRebuildItem1(Analysis, view, slot, Compute);
    return 1;
}

template <int CountWord, void (*Compute)(int slot, int rebuild)> int ExcludeEntry(int slot, int row)
{
    ExcludeRowAndRefit(slot, row, CountWord, Compute);
    return 1;
}

// The input of an analysis launched from the Multiple Regression dialog (in the analysis' shape,
// under its input's help context). The dialog keeps its four fields for the set-up, which files them where the analysis
// declares them, the independent variables one per line, and titles the window
// "<procedure> - <dependent>".
int RunMultipleRegressionDialog(const orvan::AnalysisDescriptor& analysis, const MultipleRegressionShape& shape,
                                int slot, records::COrvanDoc* casebook, int redo, std::vector<std::string>& handed);
void SetUpMultipleRegression(const orvan::AnalysisDescriptor& analysis, std::vector<std::string> fields, int slot,
                             records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                             int redo);

template <const orvan::AnalysisDescriptor& Analysis, const MultipleRegressionShape& Shape>
struct MultipleRegressionEntries {
    static std::vector<std::string>& handed()
    {
        static std::vector<std::string> fields;
        return fields;
    }
    static int dialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                      records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
    {
        return RunMultipleRegressionDialog(Analysis, Shape, slot, casebook, redo, handed());
    }
    static void setup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                      int redo, int /*variant*/)
    {
        SetUpMultipleRegression(Analysis, handed(), slot, record, frame, titleBuffer, redo);
    }
};

} // namespace briskel
