// Logistic Regression's computation: the record's variables and options turned into the fit's
// input, the fit run, and its results filed in the record's blocks and results for the panes,
// Save Results and the Commentator.
#pragma once

#include <string>
#include <vector>

#include "modules/regression/regression_save.h"
#include "modules/regression/logistic_fit.h"
#include "records/analysis_record.h"

namespace briskel {

// The factors of the record, quantitative first: values, or level numbers and labels.
std::vector<LogisticFactor> LogisticFactorsOf(const records::CProcDoc& record);

// Fits the analysis in the slot. rebuild: every row back in the fit and every term in the
// model. 1 when the fit ran, 0 when it stopped (the record's error id says why).
int LogisticCompute(int slot, int rebuild);

// The same on a record: what LogisticCompute does once the slot's record is found.
int ComputeLogistic(records::CProcDoc& record, int rebuild);

// The fitted model's eta as the Commentator writes it: "eta = ", the constant, then each
// coefficient with its sign, its absolute value, "*" and its parameter's name (a model without
// constant starts with "-" or nothing).
std::string LogisticEtaText(const std::vector<double>& coefficients, const std::vector<std::string>& names,
                            bool constant);

// Save Results' values: predictions with their errors and limits, residuals, studentized
// residuals, leverages, DFITS, Mahalanobis distances (missing where they cannot be formed) and
// the coefficients.
RegressionSaved LogisticSavedValues(const records::CProcDoc& record);

} // namespace briskel
