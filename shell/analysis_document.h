#pragma once

// The analysis document: the analysis record as a document of the analysis template. Opening a
// document through the template opens a record in the Casebook's launch slot (the slot table
// owns it) together with its window; closing the document closes the window first and then
// deletes the record.

#include "platform/document_view.h"
#include "platform/plugin_library.h"
#include "records/export.h"

namespace orvan {

class AnalysisRecord;
class CProcFrame;

class ORVAN_EXPORT AnalysisDocument : public platform::Document {
public:
    explicit AnalysisDocument(AnalysisRecord& record);
    ~AnalysisDocument() override;

    // The record, while the document is open.
    AnalysisRecord* record() const;
    int slot() const { return slot_; }

    void onCloseDocument() override;

private:
    AnalysisRecord* record_;
    int slot_;
};

// The document, frame and view classes of the analysis template.
ORVAN_EXPORT platform::DocTemplate::Classes analysisWindowClasses();

// Opens the window of the analysis being launched through the program's analysis template:
// its record in the Casebook's launch slot, filed in the slot table, and its frame, filed in
// the table of frames, with as many text and graph rows as the Casebook's default numbers of
// items (at least two each); the window is shown normally and holds the module from then on.
// Null when no window could be opened (the module is let go).
ORVAN_EXPORT CProcFrame* OpenAnalysisWindow(platform::PluginLibrary module = {});

}  // namespace orvan
