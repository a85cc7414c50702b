/*
 * Connects a module analysis to the kit: it files the record in its slot, stores the dialog's
 * fields there and passes the begin calls on with the module's context. Filing comes first in both
 * the set-up and the begin-again, and a refused record or slot ends either one before the kit is
 * called. The current Casebook supplies the launch data and item counts, and filing works without
 * one.
 */
#include "modules/framework/declared_input.h"

#include "kit/analysis_begin.h"
#include "kit/analysis_input.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"

namespace modframework {

std::vector<std::string> DeclaredFieldTexts(const orvan::AnalysisDescriptor& analysis, int slot)
{
    const records::CProcDoc* record = recordOf(slot);
    return record ? orvan::InputFieldTexts(*record, orvan::inputOf(analysis)) : std::vector<std::string>{};
}

bool FileSetUp(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
               records::AnalysisFrame* frame, int redo)
{
    // The slot later indexes the Casebook's launch commands, so it is checked before anything is
    // written.
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return false;
    fileRecord(slot, record, frame);
    records::COrvanDoc* casebook = currentCasebook();
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        casebook->launchCommand[static_cast<std::size_t>(slot)] = analysis.menuCommand;
    }
    record->slot = slot;
    record->procCode = analysis.procCode;
    if (casebook) {
        if (!redo) {
            record->tabularItemCount = casebook->defaultTabularItems;
            record->graphicalItemCount = casebook->defaultGraphicalItems;
            // Only a new analysis in the first unused slot advances the count: with a count of 3,
            // slot 3 makes it 4, while slot 1 leaves it at 3.
            if (casebook->slotHighWater == slot)
                ++casebook->slotHighWater;
        }
        casebook->SetModifiedFlag(true);
    }
    return true;
}

bool SetUpDeclaredInput(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                        records::AnalysisFrame* frame, std::span<const std::string> fields, int redo)
{
    if (!FileSetUp(analysis, slot, record, frame, redo))
        return false;
    // A redo changes the input of the existing record; otherwise the record is set up as a new
    // analysis.
    if (redo)
        orvan::ChangeAnalysisInput(*record, analysis, fields);
    else
        orvan::NewAnalysisInput(*record, analysis, fields);
    return true;
}

int BeginDeclared(const orvan::AnalysisDescriptor& analysis, int slot, int newInput)
{
    return orvan::BeginAnalysis(moduleContext(), analysis, slot, newInput);
}

void BeginDeclaredAgain(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                        records::AnalysisFrame* frame, records::COrvanDoc* casebook)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    fileRecord(slot, record, frame);
    // The context is passed to the kit below, so it must hold this Casebook first.
    moduleContext().setCasebook(casebook);
    orvan::BeginAnalysisAgain(moduleContext(), analysis, slot);
}

} // namespace modframework
