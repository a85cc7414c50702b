// Nonlinear Regression inside the regression module: the model typed as a formula, fitted
// through the data sheet's model parser, and the computation into the analysis record. Where the
// analysis keeps its values in the record is its layout header.
#pragma once

#include <string>
#include <vector>

#include "modules/regression/nonlin_fit.h"
#include "modules/regression/response_model.h"
#include "records/analysis_record.h"
#include "records/nonlin_layout.h"

namespace briskel {

// The formula itself, or, when it names a character column, that column's cells joined and
// trimmed (a long function kept in the sheet).
std::string ResolveFormulaText(const std::string& text);

// The formula with each unknown written as its placeholder number, in the order given.
std::string PlaceholderFormula(const std::string& text, const std::vector<std::string>& unknowns);

// Fits the formula (unknowns by name, in order) over the data sheet's rows through the model
// parser. parsed is false when the parser refused the formula (nothing fitted then).
NonlinFit FitModelFormula(const std::string& formula, const std::vector<std::string>& unknowns,
                          const NonlinRows& rows, const std::vector<double>& initial, const NonlinSettings& settings,
                          bool& parsed);

// The estimation settings kept in the record's options.
NonlinSettings SettingsOf(const records::CProcDoc& record);

// The formula of the record: the joined pieces of table A, resolved.
std::string NonlinFormulaOf(const records::CProcDoc& record);

// Checks the data and runs the estimation for the analysis in the slot, filling the record's
// results; 1 when it ran, 0 with the record's error id set.
int NonlinCompute(int slot, int resetExclusions);

// Whether the record holds estimates to show and save: a computation without error that
// converged or stopped at its iteration or function-call limit.
bool NonlinHasEstimates(const records::CProcDoc& record);
// Whether Save Results has values to write: a computation without error whose estimation
// stopped for any reason, the Marquardt limit included (the estimates where it stopped).
bool NonlinHasSavedValues(const records::CProcDoc& record);

// What the response panes and the Plot of Fitted Model read of the fit: the independent
// variables and the estimates.
NonlinearFit NonlinFitOf(const records::CProcDoc& record);

// What the input step hands to the set-up.
struct NonlinHandOver {
    std::string dependent, function, weight, selection;
    std::vector<std::string> unknowns;
    std::vector<std::string> variables;
    std::vector<double> initial = std::vector<double>(12, 0.1);
};
NonlinHandOver& nonlinHandOver();

} // namespace briskel
