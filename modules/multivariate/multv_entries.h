#pragma once

// What the entries of the multivariate module's analyses share: the texts an input dialog hands
// to the set-up, the set-up, loading and begin-again of the analyses of one list of variables
// (principal components, factor and cluster analysis), the refusal of options after a data
// error, and the Commentator's paragraphs of every pane.

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "modules/multivariate/multv_dialogs.h"

namespace orvan {
struct AnalysisDescriptor;
}
namespace records {
class AnalysisFrame;
class COrvanDoc;
class CProcDoc;
class PaneView;
} // namespace records

namespace polmare {

// The texts of the last accepted input dialog, for the set-up that follows it.
struct DialogTexts {
    std::string firstList;
    std::string secondList;
    std::string labels;
    std::string selection;
    std::vector<std::string> fields; // every field's text, field 1 first
};
DialogTexts& dialogTexts();

// The input dialog of the kind (the variables dialog by its variant): on a redo filled from the
// slot's record by the analysis' input. 1 when accepted (the texts then handed over), else 0.
int RunInputDialog(int slot, records::COrvanDoc* casebook, int redo, InputDialogKind kind, int variant,
                   const orvan::AnalysisDescriptor& analysis);

// The variables dialog of the variant: on a redo filled from the slot's record by the
// analysis' input (its variables, point labels and selection). 1 when accepted (the texts
// then handed over), else 0.
int RunVariablesDialog(int slot, records::COrvanDoc* casebook, int redo, int variant,
                       const orvan::AnalysisDescriptor& analysis);

// The set-up of an analysis of one list of variables: the record filed under the slot, the
// launch's rows, the command, the code and (unless a redo) the item counts and table B's
// count; the variables counted; the title buffer holding the window title, the point-label
// text, the list and the selection. False when there is no record to set up.
bool SetUpComponentsAnalysis(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                             std::string& titleBuffer, int redo, const orvan::AnalysisDescriptor& analysis,
                             int columnCount);

// The set-up of an analysis that declares its input: the fields the dialog handed stored where
// the descriptor declares them, then the title buffer holding the window title and what the
// program places after it (`placed`, in the order of the program's table), so that the two
// agree. False when there is no record to set up.
bool SetUpDeclaredAnalysis(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                           records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
                           std::initializer_list<std::string> placed);

// A text pane: the text of the record followed by its Commentator paragraphs, stored for the
// pane.
int StoreTextPane(records::PaneView* view, int slot, int item, std::string (*text)(records::CProcDoc&));
template <std::string (*Text)(records::CProcDoc&)> int TextPane(records::PaneView* view, int slot, int item)
{
    return StoreTextPane(view, slot, item, Text);
}

// Begin-again after a data change: the record filed again, then the framework's begin-again
// of the analysis' input (error id 1025 when a variable no longer checks).
void BeginAnalysisAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                        records::COrvanDoc* casebook, const orvan::AnalysisDescriptor& analysis);

// False (options refused) after a recomputation lost its variables, and for any item but the
// summary while the computation failed.
bool RefuseOptionsAfterError(const records::CProcDoc& record, int item);

// The options of a plot: which it shows on a scree plot (`axes` 0; `factor` chooses the help),
// or the components on its 2 or 3 axes, kept from `firstWord` on counted from 0 and shown from
// 1, bounded by the number extracted. 1 when accepted (the Casebook then marked modified).
int RunPlotOptions(records::CProcDoc& record, int kind, int firstWord, int axes, int factor);

// A plot's options dialog: the item, the dialog's kind, the first of its option words and its
// axes (0 the scree plot's choice).
struct PlotOptions {
    int item;
    int kind;
    int firstWord;
    int axes;
};
// The options of the item when it is one of the plots: 1 accepted, 0 cancelled; -1 for an
// item that is none of them.
int RunItemPlotOptions(records::CProcDoc& record, int item, std::span<const PlotOptions> plots, int factor);

void MarkCasebookModified();
void MarkDirty(records::CProcDoc& record, int first, int last);

// The pane's text followed by the Commentator's paragraphs of the item (none after an error).
std::string WithInterpretation(records::CProcDoc& record, int item, std::string text);
// Asks the Commentator for the paragraphs of the record's item.
void AskCommentator(records::CProcDoc& record, int item, std::string& buffer);

} // namespace polmare
