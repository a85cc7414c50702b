// Calibration Models' computation: the record's columns and options turned into the fit's input,
// a stored model taken from its statistics column, the model's checks, and the results filed in
// the record for the panes, Save Results and the Commentator.
#pragma once

#include <vector>

#include "modules/regression/calib_fit.h"
#include "records/analysis_record.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {

// What Save Results offers (label strings, each followed by its default column's): the model
// statistics, predicted values, the four limits, residuals, Studentized residuals, leverages
// and the coefficients.
inline constexpr int kCalibSavedResults[] = {resource_ids::pelnor::kSavedModelStatistics,
                                             resource_ids::pelnor::kSavedPredictedValues,
                                             resource_ids::pelnor::kSavedLowerPredictionLimits,
                                             resource_ids::pelnor::kSavedUpperPredictionLimits,
                                             resource_ids::pelnor::kSavedLowerMeanLimits,
                                             resource_ids::pelnor::kSavedUpperMeanLimits,
                                             resource_ids::pelnor::kSavedResiduals,
                                             resource_ids::pelnor::kSavedStudentizedResiduals,
                                             resource_ids::pelnor::kSavedLeverages,
                                             resource_ids::pelnor::kSavedCoefficients};
inline constexpr int kCalibPredictSavedResults[] = {resource_ids::pelnor::kSavedModelStatistics};

// Fits (or, predicting X from Y, takes the stored model of) the analysis in the slot. reset:
// every row back in the fit. 1 when the model is usable (a failure of the fit is in the error
// id), 0 when it is not.
int CalibrateCompute(int slot, int reset);
int ComputeCalibration(records::CProcDoc& record, int reset);

// The rows the fit read: X, Y, weights, row use and exclusion flags.
CalibRows CalibRowsOf(const records::CProcDoc& record);
// The coefficient count of the record's model (option word 9).
int CalibParameterCount(const records::CProcDoc& record);
// Whether the record predicts X from Y with a stored model.
bool CalibPredicting(const records::CProcDoc& record);

// The mean of the measured values and their number, for the predict mode's starting values.
void CalibTakeMeasurements(records::CProcDoc& record);
// The options that belong to the action (fit or predict), as a new analysis of that action
// starts them: the directions of the Predictions pane and of the fitted-model plot, and their
// prediction points and sizes.
void StartActionOptions(records::CProcDoc& record, int action);

// Each offered model's correlation coefficient on the rows (missing where the model cannot fit
// them, or its line reaches zero inside the X range): what the comparison of the models prints.
std::vector<double> CalibModelCorrelations(const CalibRows& rows, bool constant);
// The same, kept with a copy of the rows and given again while they and the constant are the
// same (a recomputation of unchanged data fits the twelve models once). The reference holds
// until the next call.
const std::vector<double>& CalibKeptModelCorrelations(const CalibRows& rows, bool constant);

// The ten columns Save Results offers, in the order of kCalibSavedResults (values per row,
// missing where a row has none).
std::vector<std::vector<double>> CalibSavedValues(const records::CProcDoc& record);

} // namespace briskel
