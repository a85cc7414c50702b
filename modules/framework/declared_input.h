#pragma once

// The entries of a module analysis whose descriptor declares its input (`AnalysisInput`) and
// the steps of its begin (`BeginSteps`), as the program's own analyses have them: the Input
// command's field texts, the set-up that stores the fields the dialog handed, and the begin and
// begin-again that load the fields' columns with their checks and then compute, all in the
// module's context.

#include <span>
#include <string>
#include <vector>

#include "kit/analysis_descriptor.h"

namespace records {
class AnalysisFrame;
class COrvanDoc;
class CProcDoc;
} // namespace records

namespace modframework {

// The texts of the analysis' fields in the record of the slot, field 1 first; empty without a
// record.
std::vector<std::string> DeclaredFieldTexts(const orvan::AnalysisDescriptor& analysis, int slot);

// The set-up's filing: the record filed in the slot with the launch's rows, code and command; a
// new analysis also takes the Casebook's item counts and advances its slot count; the Casebook
// is marked modified. False when there is no record or no such slot.
bool FileSetUp(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
               records::AnalysisFrame* frame, int redo);

// The set-up: the record filed in the slot with the launch's rows, code and command; a new
// analysis also takes the Casebook's item counts and its option defaults. Then the fields (field
// 1 first) go where the descriptor declares, and the analysis' own input step runs. False when
// there is no record or no such slot.
bool SetUpDeclaredInput(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                        records::AnalysisFrame* frame, std::span<const std::string> fields, int redo);

// The begin: the kit's begin over the declared fields and steps. 1, or 0 when it stopped.
int BeginDeclared(const orvan::AnalysisDescriptor& analysis, int slot, int newInput);

// The begin-again after a data change or a Casebook load: the record filed again, then the
// kit's begin-again.
void BeginDeclaredAgain(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                        records::AnalysisFrame* frame, records::COrvanDoc* casebook);

} // namespace modframework
