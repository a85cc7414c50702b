// Save Results of General Linear Models: predictions with their limits, residuals and the
// influence measures of every row, for the response shown.
#pragma once

#include <array>
#include <vector>

namespace records {
class CProcDoc;
}

namespace briskel {

inline constexpr int kSavedItemCount = 12;
// 999999999.99: what a pane prints for a studentized residual, DFITS or distance that cannot be
// formed for the row.
inline constexpr double kUndefinedInfluence = 999999999.99;

// The values of the saved results 0 to 11, one per row: missing where they cannot be formed,
// which Save Results writes as an empty cell.
std::array<std::vector<double>, kSavedItemCount> GlmSavedValues(const records::CProcDoc& record);

// The coefficients of the response shown in model-column order, one per model column: every
// column has its row, an aliased one an empty cell (missing).
std::vector<double> GlmSavedCoefficients(const records::CProcDoc& record);

// Shows Save Results Options and writes the chosen results into the sheet.
void SaveGlmResults(records::CProcDoc& record, int slot);

// What a regression procedure's Save Results offers: the twelve results per row and the
// coefficients.
struct RegressionSaved {
    std::array<std::vector<double>, kSavedItemCount> values;
    std::vector<double> coefficients;
};
// Shows Save Results Options with the module's thirteen results and writes the chosen ones,
// every value computed before the first cell is written.
void SaveRegressionResults(records::CProcDoc& record, RegressionSaved (*compute)(const records::CProcDoc& record));

} // namespace briskel
