#pragma once

// The program's side of the analysis record: opening one in a slot, and what deleting it
// releases. Records live in the framework's slot table, which owns them; a window layer on top
// reaches its record through the slot.

#include <cstdint>

#include "records/analysis_record.h"
#include "records/export.h"

namespace records {
class COrvanDoc;
}

namespace orvan {

class ORVAN_EXPORT AnalysisRecord : public records::CProcDoc {
public:
    // An empty record in that slot, marked in use in the Casebook: no procedure, no items shown,
    // every item dirty, seven graph records with the graphics engine's current settings.
    AnalysisRecord(records::COrvanDoc& casebook, int slot);
    // Frees the slot and everything the record holds, releases its graphs and tells the
    // interpretive text.
    ~AnalysisRecord() override;

    // The panes of the slot's window take up the changes; then rebuildAll is cleared.
    void UpdateAllViews(records::PaneView* sender, std::int32_t hint, void* object) override;

    records::COrvanDoc& casebook() const { return *casebook_; }

private:
    void allocatePaneGraphRecords();

    records::COrvanDoc* casebook_;
};

// Opens a record in the Casebook's slot being launched when that slot is free, otherwise in
// the first free slot, and files it in the slot table under its own slot. Null when every slot
// is taken (creators check for a free slot first).
ORVAN_EXPORT AnalysisRecord* openAnalysisRecord(records::COrvanDoc& casebook);

// The record of the slot, or null.
ORVAN_EXPORT AnalysisRecord* analysisRecord(int slot);

// Deletes the record of the slot; an empty slot is left alone.
ORVAN_EXPORT void closeAnalysisRecord(int slot);

}  // namespace orvan
