// Save Results of Nonlinear Regression: the rows' predictions, limits and influence measures as
// the shared report panes show them, the estimates, and the function in pieces of 25 characters.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "modules/regression/glm_save.h"
#include "records/analysis_record.h"

namespace briskel {

inline constexpr int kFunctionCellWidth = 25;
// The results Save Results offers: those of General Linear Models, then the function.
inline constexpr int kNonlinSavedResults[] = {resource_ids::pelnor::kSavedPredictedValues,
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
                                              resource_ids::pelnor::kSavedCoefficients,
                                              resource_ids::pelnor::kSavedFunction};

struct NonlinSavedResults {
    std::array<std::vector<double>, kSavedItemCount> rows; // one value per data row
    std::vector<double> coefficients;                      // one per unknown
    std::vector<std::string> function;                     // the function in cells of 25 characters
};

// The values of the fourteen results; all empty when the record holds no estimates (a failed
// computation or a run stopped before it converged or ran out of iterations).
NonlinSavedResults NonlinSavedValues(const records::CProcDoc& record);

// The text cut into cells of `width` characters, the last one shorter.
std::vector<std::string> TextPieces(const std::string& text, std::size_t width);

// Save Results: nothing happens for a record without estimates.
void SaveNonlinResults(records::CProcDoc& record, int slot);

} // namespace briskel
