#pragma once

// What Save Results of Simple Regression writes: eight per-row results of the current fit.

#include <array>
#include <vector>

#include "analysis/simpleregression/simple_regression_fit.h"
#include "records/export.h"

namespace orvan {

// The kinds in the order the dialog offers them.
enum SimpleRegSavedKind : int {
    kSavedPredicted = 0,
    kSavedLowerPrediction = 1,
    kSavedUpperPrediction = 2,
    kSavedLowerMean = 3,
    kSavedUpperMean = 4,
    kSavedResidual = 5,
    kSavedStudentized = 6,
    kSavedLeverage = 7,
};
inline constexpr int kSimpleRegSavedKinds = 8;

// Every kind's value for data rows 1 to `rows` (entry 0 is row 1); -32768 for a row without a
// value. Excluded rows get their values from the fit that left them out. The limits are the
// back-transforms of the lower and upper limits as they stand, so for a decreasing
// back-transform the lower column holds the larger value. A row with leverage 1 has the
// unbounded studentized residual (signed); a row whose deleted standard error is 0 has none.
using SimpleRegSavedColumns = std::array<std::vector<double>, kSimpleRegSavedKinds>;
ORVAN_EXPORT SimpleRegSavedColumns SimpleRegSavedValues(const SimpleRegData& data, const SimpleRegResults& fit,
                                                        int model, double level, int rows);

// Save Results of the analysis in the slot: nothing while it shows a data error.
ORVAN_EXPORT void SimpleRegVsave(int slot);

} // namespace orvan
