// Ridge Regression's computation: the record's variables and options turned into the fit's input,
// the fit run at the current ridge parameter and along the trace, and its results filed in the
// record's blocks and results for the panes, Save Results and the Commentator.
#pragma once

#include <string>
#include <vector>

#include "records/analysis_record.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {

// Error ids the computation leaves besides the module's common ones: a weight of 0 or below.
inline constexpr int kRidgeWeightError = resource_ids::pelnor::kWeightsNotPositive;

// What Save Results offers: predicted values, residuals and the coefficients (label strings, each
// followed by its default column's).
inline constexpr int kRidgeSavedResults[] = {resource_ids::pelnor::kSavedPredictedValues,
                                             resource_ids::pelnor::kSavedResiduals,
                                             resource_ids::pelnor::kSavedCoefficients};

// Fits the analysis in the slot. rebuild: every row back in the fit. 1 when the fit ran (its
// failure is in the record's error id), 0 when a check of the variables stopped it.
int RidgeregCompute(int slot, int rebuild);

// The same on a record: what RidgeregCompute does once the slot's record is found.
int ComputeRidge(records::CProcDoc& record, int rebuild);

// What the fit left in the record, for the panes.
struct RidgeStored {
    int p = 0;
    std::vector<std::string> names; // the independent variables as typed
    double constant = records::kMissing;
    std::vector<double> coefficients, inflation; // at the current k
    std::vector<double> traceK, traceStandardized, traceCoefficients, traceInflation, traceRSquared;
};
RidgeStored LoadRidgeStored(const records::CProcDoc& record);

// The fitted value of every row (missing where it has none), the residual of the rows the fit
// used and Save Results' coefficients: the constant, then the p coefficients.
std::vector<double> RidgeResiduals(const records::CProcDoc& record);

} // namespace briskel
