#pragma once

// The analyses the program knows by descriptor. Registering one makes its procedure code known
// to the procedure-code table, installs the entry set the dispatchers call (its item entry runs
// the descriptor's builders) and lets the launchers start it by its menu command.

#include <span>

#include "kit/analysis_descriptor.h"
#include "records/export.h"

namespace records {
class PaneView;
}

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

// The entry set derived from the descriptor: its begin and begin-again (the framework's over
// its input fields and steps where it declares a computation), options, Save Results and
// point exclusion, and its item entry (one that builds the item with the descriptor's builder
// where it has none of its own).
ORVAN_EXPORT BuiltInEntries entriesOf(const AnalysisDescriptor& analysis);

// Builds the item of the slot's registered analysis with its item entry (the descriptor's
// builder where it has no item entry of its own).
ORVAN_EXPORT int BuildAnalysisItem(records::PaneView* view, int slot, int item);

// The begin of the slot's analysis with the flag of a new input: 1 right after the launch's
// input dialog, 0 for the Input command's new input (the regressions then keep their excluded
// points). An analysis with a begin entry of its own begins by it.
ORVAN_EXPORT int BeginWithNewInput(int slot, int newInput);
// The begin-again of the slot's analysis, as after a data change: its entry's result, 0 without one.
ORVAN_EXPORT int BeginAgainOf(int slot);

} // namespace orvan
