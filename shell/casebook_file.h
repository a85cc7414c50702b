#pragma once

// Between the Casebook file's bytes and the program's objects: what a file keeps of an
// analysis record and how a record takes it back, and the file read from or written to disk.

#include <optional>
#include <string>

#include "records/export.h"
#include "shell/casebook_format.h"

namespace records {
class CProcDoc;
}

namespace orvan {

// The fields of the record that a Casebook keeps.
ORVAN_EXPORT SavedAnalysis saveAnalysis(const records::CProcDoc& record);

// Fills a newly created record from a saved analysis of a file of that version. Fields the
// version does not hold keep the values the record was created with; the pane graph numbers,
// which named graphs of another run, are cleared.
ORVAN_EXPORT void restoreAnalysis(const SavedAnalysis& saved, int version, records::CProcDoc& record);

// The file read and checked whole; nullopt when it cannot be read or is no Casebook.
ORVAN_EXPORT std::optional<CasebookContents> readCasebookFile(const std::string& path);

// A path stored in a Casebook, or, when no file is there, the file of that name in the
// Casebook's own folder when one is there; otherwise the stored path.
ORVAN_EXPORT std::string locateBesideCasebook(const std::string& stored, const std::string& casebookPath);

} // namespace orvan
