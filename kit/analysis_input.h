#pragma once

// An analysis' input fields and its record, both ways, from the input its descriptor declares:
// the texts the Input command shows, the fields of a new analysis (with its option defaults)
// and the fields of a new input stored into the record. A list field holds one expression per
// line, each line ended by CR LF.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "kit/analysis_descriptor.h"
#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace orvan {

// The analysis' input; one that declares none takes one variable into variable entry 0 and the
// selection through the one-variable dialog.
ORVAN_EXPORT const AnalysisInput& inputOf(const AnalysisDescriptor& analysis);

// The record entries of an input field: a single column's entry, a list's entries, or none
// (the selection).
struct InputEntries {
    InputTable table = InputTable::Selection;
    int first = 0;
    int count = 0;
};
ORVAN_EXPORT InputEntries inputEntries(const records::CProcDoc& record, const AnalysisInput& input, std::size_t field);

// Writes each list's entry count back as inputEntries reads it: a count word that came back from
// a Casebook file may claim more entries than its table holds, and the panes count by the word.
ORVAN_EXPORT void KeepInputCountsInTables(records::CProcDoc& record, const AnalysisInput& input);

// The edit controls of the fields, field 1 first (AnalysisField::control).
ORVAN_EXPORT std::vector<int> InputControls(const AnalysisInput& input);

// The texts of the fields, field 1 first, and the dialog's input form.
ORVAN_EXPORT std::vector<std::string> InputFieldTexts(const records::CProcDoc& record, const AnalysisInput& input);
ORVAN_EXPORT int InputForm(const records::CProcDoc& record, const AnalysisInput& input);

// A new analysis: its option defaults, then the fields (a field not given is empty) and the
// table counts, then the analysis' own step.
ORVAN_EXPORT void NewAnalysisInput(records::CProcDoc& record, const AnalysisDescriptor& analysis,
                                   std::span<const std::string> fields, int form = 0);
// A new input of an analysis: the fields and the table counts, then the analysis' own step;
// its options stay.
ORVAN_EXPORT void ChangeAnalysisInput(records::CProcDoc& record, const AnalysisDescriptor& analysis,
                                      std::span<const std::string> fields, int form = 0);

} // namespace orvan
