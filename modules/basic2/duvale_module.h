// The second basic-statistics module: what its procedures share besides their own entries.
#pragma once

#include <initializer_list>
#include <string>

#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"

namespace orvan {
struct AnalysisDescriptor;
}
namespace records {
class AnalysisFrame;
class COrvanDoc;
} // namespace records

namespace duvale {

// The message of an error the framework set in a record: 1 to 3 name the usual data errors,
// any other value is the message's own id.
std::string ErrorMessageText(int errorId);

// Asks the Commentator for the paragraphs of the record's item (the module's panes append them).
void AskCommentator(records::CProcDoc& record, int item, std::string& buffer);

// Makes the record's graph item the one whose paragraphs the Commentator window shows.
void SendToCommentator(records::CProcDoc& record, int item);

// String `id` of the module's resources with its conversions (%d, %s) filled in order by the
// texts given; a "%" that starts no conversion is itself.
std::string FilledString(int id, std::initializer_list<std::string> values);

// The entry steps of the module's procedures that read no data columns.
void MarkCasebookModified();
// Marks items `first` to the last for rebuilding.
void MarkItemsDirty(records::CProcDoc& record, int first);
// The set-up: the record filed in its slot with the launch's rows, code and command; a new
// analysis also takes the Casebook's item counts. The window title is string `titleString`.
// False without a record or slot.
bool SetUpProcedure(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                    records::AnalysisFrame* frame, std::string& titleBuffer, int titleString, int redo);
// The begin: error cleared, the descriptor's option masks, every item dirty, the window counted
// once. The record, or null.
records::CProcDoc* BeginProcedure(const orvan::AnalysisDescriptor& analysis, int slot);
// The begin-again's filing: record, frame and Casebook again, the sheet's rows at launch.
bool FileAgain(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
               records::AnalysisFrame* frame, records::COrvanDoc* casebook);

// A text pane, followed by its Commentator paragraphs.
template <auto Text> int TextPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = modframework::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string text = Text(*record);
    if (record->errorMessageId == 0)
        text += modframework::moduleContext().paragraphs(*record, item);
    return modframework::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

} // namespace duvale
