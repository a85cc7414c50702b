#pragma once

// The begin and begin-again of an analysis declared by its descriptor: the steps every analysis
// shares (the entry protocol), the loading of its input fields' columns with their checks, and
// its own steps and computation from the descriptor.

#include "kit/analysis_descriptor.h"
#include "records/export.h"

namespace records {
class COrvanDoc;
class CProcDoc;
} // namespace records

namespace orvan {

class AnalysisContext;

// ---- The entry protocol ----------------------------------------------------------------------

// The first step of a begin: no error, the options masks of the analysis, nothing sorted.
ORVAN_EXPORT void StartBegin(records::CProcDoc& record, int tabularOptionsMask, int graphicalOptionsMask);
// After the variables are loaded: every pane is to be rebuilt, and the window is counted once
// among the open ones however often it begins.
ORVAN_EXPORT void MarkBegun(records::CProcDoc& record, records::COrvanDoc& casebook);
// The first step of a begin-again: the slot's launching command, and a launch in the slot with
// the data sheet's row count and no length change.
ORVAN_EXPORT void StartBeginAgain(records::CProcDoc& record, records::COrvanDoc& casebook, int menuCommand, int rows);
// Rows and length-changed flag of the launch (the Casebook's) become the record's.
ORVAN_EXPORT void TakeLaunchValues(records::CProcDoc& record, const records::COrvanDoc& casebook);
// The point marks cover the old rows; when a variable's length changed they go.
ORVAN_EXPORT void ReleaseMarksIfLengthChanged(records::CProcDoc& record);

// ---- Begin and begin-again -------------------------------------------------------------------

// Loads the columns of the input fields, field by field (a blank optional field is left
// without data): 1, or 0 after the message of a column that cannot be loaded or of a text
// column in a field of numbers (1022 naming the field).
ORVAN_EXPORT int LoadInputColumns(AnalysisContext& context, records::CProcDoc& record, const AnalysisInput& input,
                                  int slot);
// Checks every input field's texts against the data sheet as a recomputation does: 1, or 0
// when one no longer checks.
ORVAN_EXPORT int CheckInputColumns(AnalysisContext& context, records::CProcDoc& record,
                                   records::COrvanDoc& casebook, const AnalysisInput& input);

// Loads the columns of the input fields and computes: 1, or 0 when a column cannot be loaded,
// a text column is refused (message 1022 naming the field) or a step of the analysis ends the
// begin. newInput is 1 right after the launch's input dialog.
ORVAN_EXPORT int BeginAnalysis(AnalysisContext& context, const AnalysisDescriptor& analysis, int slot, int newInput);

// After a data change or a Casebook load: every input field's text is checked against the data
// sheet (a blank one where the field is optional), the launch values are taken and the analysis
// begins again; 1, or 0 with error id 1025 when a text no longer checks.
ORVAN_EXPORT int BeginAnalysisAgain(AnalysisContext& context, const AnalysisDescriptor& analysis, int slot);

} // namespace orvan
