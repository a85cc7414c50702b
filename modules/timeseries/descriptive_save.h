// Save Results of the time-series procedures.
#pragma once

#include <string>
#include <vector>

#include "records/analysis_record.h"

namespace sevorn {

// The help context of Save Results Options for the procedure code; 0 for a code of no
// time-series procedure (its Help then says that no help is available).
int SaveResultsHelpContext(int procCode);

// One result Save Results offers: its label and target strings and its cells.
struct SavedResult {
    int labelString = 0; // the target's string follows it
    std::vector<std::string> cells;
    char type = 'N';     // 'C': the column becomes a text column
    int width = 0;
};

// What Descriptive Methods offers, in order: the data, the adjusted data, the period labels,
// the autocorrelations, the partial autocorrelations, the crosscorrelations when the second
// series was read, and the periodogram's ordinates and frequencies once it was computed.
std::vector<SavedResult> DescriptiveSavedResults(const records::CProcDoc& record);

// What Smoothing offers: the data, the adjusted data, the smooth and the rough.
std::vector<SavedResult> SmoothingSavedResults(const records::CProcDoc& record);

// What Seasonal Decomposition offers: the data it decomposed, the trend-cycle, the s seasonal
// indices, the irregular part and the seasonally adjusted data.
std::vector<SavedResult> DecompositionSavedResults(const records::CProcDoc& record);

// What Forecasting offers: the data, the adjusted data, the selected model's forecasts (one-step
// forecasts, then those beyond the data) with their upper and lower limits, its residuals, their
// autocorrelations and partial autocorrelations, the crosscorrelations when the second series
// was read, and the periodogram's ordinates and frequencies once it was computed.
std::vector<SavedResult> ForecastSavedResults(const records::CProcDoc& record);

// Offers the results in Save Results Options and writes the chosen ones into the data sheet.
void SaveResults(records::CProcDoc& record, const std::vector<SavedResult>& results);

} // namespace sevorn
