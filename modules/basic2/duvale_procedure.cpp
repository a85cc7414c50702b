// The entry steps the module's procedures without data columns share: the set-up's filing of
// the record, the begin's marks and counts, and the begin-again after a Casebook load.

#include <vector>

#include "kit/analysis_descriptor.h"
#include "modules/basic2/duvale_module.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/cursor.h"
#include "platform/message_format.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"

namespace duvale {

namespace mf = modframework;

std::string FilledString(int id, std::initializer_list<std::string> values)
{
    // The program's one message formatter: a "%" that starts no conversion ("90.0% to reject")
    // stays a percent sign instead of swallowing the next character and a value.
    return platform::formatMessage(mf::LoadResString(id), std::vector<platform::MessageArg>(values.begin(), values.end()));
}

// Without a current Casebook there is nothing to mark and the call has no effect.
void MarkCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

void MarkItemsDirty(records::CProcDoc& record, int first)
{
    // Items count from 1 and their flags from 0. With `first` 2, as after new distribution
    // parameters, flags 1 to the end are set and item 1, which has just been rebuilt, is left
    // alone.
    for (int item = first; item <= records::kItemCount; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

bool SetUpProcedure(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                    records::AnalysisFrame* frame, std::string& titleBuffer, int titleString, int redo)
{
    if (!mf::FileSetUp(analysis, slot, record, frame, redo))
        return false;
    // Only a new analysis has its counts cleared; a repeated set-up keeps what the record holds.
    // The title is written in both cases, but not when the filing fails.
    if (!redo) {
        record->variableCount = 0;
        record->columnCount = 0;
    }
    titleBuffer = mf::LoadResString(titleString);
    return true;
}

records::CProcDoc* BeginProcedure(const orvan::AnalysisDescriptor& analysis, int slot)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return nullptr;
    record->errorMessageId = 0;
    // Both masks are derived from the descriptor at each begin, so they follow its tables and not
    // what the record held before.
    record->tabularOptionsMask = orvan::tabularOptionsMask(analysis);
    record->graphicalOptionsMask = orvan::graphicalOptionsMask(analysis);
    record->sortedFlag = 0;
    MarkItemsDirty(*record, 1);
    // Begin runs again for the same record, for instance from an analysis's begin-again entry. The
    // flag in the record lets only the first run raise the Casebook's count.
    if (!record->countedOpen) {
        if (records::COrvanDoc* casebook = mf::currentCasebook())
            ++casebook->openAnalysisCount;
        record->countedOpen = 1;
    }
    return record;
}

bool FileAgain(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
               records::AnalysisFrame* frame, records::COrvanDoc* casebook)
{
    // The slot indexes the Casebook's launch commands below, so it is checked before anything is
    // filed.
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return false;
    mf::fileRecord(slot, record, frame);
    mf::SetCasebook(casebook);
    if (casebook) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = analysis.menuCommand;
        casebook->launchSlot = slot;
        casebook->launchRows = mf::moduleContext().sheet().rowCount();
        casebook->launchLengthChanged = 0;
        // The graph panes take their row count from the record, so the launch's rows are copied
        // there. Without a Casebook the record keeps the rows it had.
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = 0;
    }
    return true;
}

} // namespace duvale
