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
inline constexpr auto kNonlinSavedResults = [] {
    std::array<int, std::size(kGlmSavedResults) + 1> results{};
    for (std::size_t k = 0; k < std::size(kGlmSavedResults); ++k)
        results[k] = kGlmSavedResults[k];
    results.back() = resource_ids::pelnor::kSavedFunction;
    return results;
}();

struct NonlinSavedResults {
    std::array<std::vector<double>, kSavedItemCount> rows; // one value per data row
    std::vector<double> coefficients;                      // one per unknown
    std::vector<std::string> function;                     // the function in cells of 25 characters
};

// The values of the fourteen results; all empty after a failed computation.
NonlinSavedResults NonlinSavedValues(const records::CProcDoc& record);

// The text cut into cells of `width` characters, the last one shorter.
std::vector<std::string> TextPieces(const std::string& text, std::size_t width);

// Save Results: nothing happens after a failed computation.
void SaveNonlinResults(records::CProcDoc& record, int slot);

} // namespace briskel
