#pragma once

// The analyses the program knows by descriptor. Registering one makes its procedure code known
// to the procedure-code table, installs the entry set the dispatchers call (its item entry runs
// the descriptor's builders) and lets the launchers start it by its menu command.

#include <span>

#include "kit/analysis_descriptor.h"
#include "records/export.h"

namespace orvan {

struct BuiltInEntries;
struct ProcedureCode;

// Registers the analysis (the descriptor must outlive the program's use of it); a second
// registration of the same procedure code replaces the first.
ORVAN_EXPORT void registerAnalysis(const AnalysisDescriptor& analysis);

// The registry's part of registering, for the framework state's own start: the entry set to
// install under the analysis' name.
ORVAN_EXPORT const BuiltInEntries& addToRegistry(const AnalysisDescriptor& analysis);

// Every registered analysis, in order of registration.
ORVAN_EXPORT std::span<const AnalysisDescriptor* const> registeredAnalyses();

// The registered analysis of the code or of the menu command, or null.
ORVAN_EXPORT const AnalysisDescriptor* findAnalysis(int procCode);
ORVAN_EXPORT const AnalysisDescriptor* findAnalysisByCommand(int menuCommand);

// The procedure-code row of a registered analysis, or null.
ORVAN_EXPORT const ProcedureCode* registeredProcedure(int procCode);

// The entry set derived from the descriptor: its begin, begin-again, options and Save Results,
// and an item entry that builds the item with the descriptor's builder.
ORVAN_EXPORT BuiltInEntries entriesOf(const AnalysisDescriptor& analysis);

} // namespace orvan
