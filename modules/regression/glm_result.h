#pragma once

// The results of one response of General Linear Models as a typed result: the computation makes
// it from the fit and files it as the response's result block, the panes load it from there. One
// list of its fields and their places in the block serves both directions.

#include <array>
#include <vector>

#include "modules/regression/glm_fit.h"
#include "modules/regression/regression_save.h"
#include "records/analysis_record.h"

namespace briskel {

struct PlotRows;
struct RegressionRows;

struct GlmResponseResult {
    bool filed = false; // a block was loaded
    double rowsUsed = kGlmMissing;
    double modelSS = kGlmMissing, residualSS = kGlmMissing, totalSS = kGlmMissing;
    double modelDf = kGlmMissing, residualDf = kGlmMissing, totalDf = kGlmMissing;
    double durbinWatson = kGlmMissing;
    double meanAbsoluteError = kGlmMissing;
    ResidualGroupStatistics estimation, validation;
    std::vector<double> coefficients;    // per model column
    std::vector<double> varianceFactors; // per model column: the coefficient's standard error over s
    std::vector<double> vif;             // per model column
    std::vector<double> typeI, typeIII;  // per effect

    // The value at `index` of a per-column or per-effect field, missing past its end.
    static double at(const std::vector<double>& values, int index)
    {
        return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)]
                                                                             : kGlmMissing;
    }
};

// The result of a fit with p model columns: what the fit did not reach is 0.
GlmResponseResult ResponseResultOf(const GlmFit& fit);

// The block of p model columns and `effects` effects, and back; a place the block does not hold
// loads as missing.
std::vector<double> ResponseResultBlock(const GlmResponseResult& result, int p, int effects);
GlmResponseResult LoadResponseResult(const std::vector<double>& block, int p, int effects);
// The result of response j of the record.
GlmResponseResult LoadResponseResult(const records::CProcDoc& record, int j);

// What Save Results writes of the response shown: the values of the saved results 0 to 11, one
// per row (missing where they cannot be formed, which Save Results writes as an empty cell, and
// 999999999.99 where the panes print it); saved result 7 (the residuals) or 8 (the studentized
// residuals) alone, as GlmSavedValues gives it; and the coefficients in model-column order, one
// per model column (an aliased one missing, an empty cell).
std::array<std::vector<double>, kSavedItemCount> GlmSavedValues(const records::CProcDoc& record);
std::vector<double> GlmSavedResiduals(const records::CProcDoc& record, bool studentized);
std::vector<double> GlmSavedCoefficients(const records::CProcDoc& record);
// Shows Save Results Options and writes the chosen results into the sheet.
void SaveGlmResults(records::CProcDoc& record, int slot);

// The rows of the response shown, with its result, as the shared plots and report panes read
// them; false while the response has no result filed.
bool GlmPlotRows(const records::CProcDoc& record, PlotRows& rows);
bool GlmReportRows(const records::CProcDoc& record, RegressionRows& rows);

} // namespace briskel
