// Save Results of General Linear Models: predictions with their limits, residuals and the
// influence measures of every row, for the response shown.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "resources/PELNOR/pelnor_ids.h"

namespace records {
class CProcDoc;
}

namespace briskel {

inline constexpr int kSavedItemCount = 12;
// 999999999.99: what a pane prints for a studentized residual, DFITS or distance that cannot be
// formed for the row.
inline constexpr double kUndefinedInfluence = 999999999.99;

// The values of the saved results 0 to 11, one per row: missing where they cannot be formed,
// which Save Results writes as an empty cell, and 999999999.99 where the panes print it.
std::array<std::vector<double>, kSavedItemCount> GlmSavedValues(const records::CProcDoc& record);
// Saved result 7 (the residuals) or 8 (the studentized residuals) alone, as GlmSavedValues gives it.
std::vector<double> GlmSavedResiduals(const records::CProcDoc& record, bool studentized);

// The coefficients of the response shown in model-column order, one per model column: every
// column has its row, an aliased one an empty cell (missing).
std::vector<double> GlmSavedCoefficients(const records::CProcDoc& record);

// Shows Save Results Options and writes the chosen results into the sheet.
void SaveGlmResults(records::CProcDoc& record, int slot);

// The results Save Results offers, by the strings of their labels (each default column name
// is the next string): 1517 to 1539, then Coefficients.
inline constexpr int kGlmSavedResults[] = {resource_ids::pelnor::kSavedPredictedValues,
                                           resource_ids::pelnor::kSavedPredictionErrors,
                                           resource_ids::pelnor::kSavedLowerPredictionLimits,
                                           resource_ids::pelnor::kSavedUpperPredictionLimits,
                                           resource_ids::pelnor::kSavedMeanErrors,
                                           resource_ids::pelnor::kSavedLowerMeanLimits,
                                           resource_ids::pelnor::kSavedUpperMeanLimits,
                                           resource_ids::pelnor::kSavedResiduals,
                                           resource_ids::pelnor::kSavedStudentizedResiduals,
                                           resource_ids::pelnor::kSavedLeverages,
                                           resource_ids::pelnor::kSavedDfits,
                                           resource_ids::pelnor::kSavedMahalanobisDistances,
                                           resource_ids::pelnor::kSavedCoefficients};

// One result's column: its cells, and for text its width (0: numbers).
struct SavedColumnCells {
    std::vector<std::string> cells;
    int textWidth = 0;
};
// The cells of saved numbers, each the shortest text that reads back as the double.
std::vector<std::string> SavedCells(const std::vector<double>& values);

// What a regression procedure's Save Results offers first: the twelve results per row and the
// coefficients.
struct RegressionSaved {
    std::array<std::vector<double>, kSavedItemCount> values;
    std::vector<double> coefficients;
};
// Their thirteen columns, in the order of kGlmSavedResults.
std::vector<SavedColumnCells> RegressionSavedColumns(const RegressionSaved& saved);

// The module's Save Results: offers the results (label strings, each followed by its default
// column's), and once the user chose, computes every
// result's column (`columns`, in the order offered) before the first cell is written, then
// writes the chosen ones.
void RunModuleSaveResults(const records::CProcDoc& record, std::span<const int> labels,
                          const std::function<std::vector<SavedColumnCells>()>& columns);

} // namespace briskel
