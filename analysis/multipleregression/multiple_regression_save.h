#pragma once

// The per-row results of a Multiple Regression fit: the residual diagnostics the residual and
// influence tables list, and the twelve kinds Save Results writes.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "records/export.h"

namespace orvan {

class AnalysisRecord;

// Studentized residual, DFITS and Mahalanobis distance of a row whose leverage is 1 or more.
inline constexpr double kUnboundedInfluence = 999999999.99;

// The rows and the fit they are read against.
struct MultiRegRows {
    std::span<const double> y;
    std::span<const double> fitted;    // -32768 where an X is missing
    std::span<const double> leverages; // multiplied by the weight in a weighted fit
    std::span<const double> weights;   // empty: unweighted
    std::span<const std::int32_t> excluded;
    int n = 0;
    int residualDf = 0;
    double sse = 0.0;
    double weightSum = 0.0; // of the used rows, in a weighted fit
};

// The rows and fit of the record's last fit (the spans point into the record).
ORVAN_EXPORT MultiRegRows multiRegRows(AnalysisRecord& record);

// One row's diagnostics; -32768 where a value does not exist.
struct MultiRegRowDiagnostics {
    bool used = false; // Y, every X and a given weight present, and not excluded
    double residual = -32768.0;
    double studentized = -32768.0;
    double dfits = -32768.0;
    double mahalanobis = -32768.0;
};
ORVAN_EXPORT MultiRegRowDiagnostics MultiRegDiagnose(const MultiRegRows& rows, std::size_t row);
// What MultiRegDiagnose gives as `used`, without computing the rest.
ORVAN_EXPORT bool MultiRegRowUsed(const MultiRegRows& rows, std::size_t row);
// MultiRegDiagnose's `used` and residual, and its Studentized residual when `studentized` is set,
// each to the bit; DFITS and the distance are left at -32768 (and the Studentized residual without
// `studentized`).
ORVAN_EXPORT MultiRegRowDiagnostics MultiRegResiduals(const MultiRegRows& rows, std::size_t row, bool studentized);

// The weight the row's leverage carries, and a forecast at the row: 1 without weights and for a
// row without a weight of its own.
ORVAN_EXPORT double MultiRegRowWeight(const MultiRegRows& rows, std::size_t row);

enum MultiRegSavedKind : int {
    kMultiRegSavedPredicted = 0,
    kMultiRegSavedForecastError = 1,
    kMultiRegSavedLowerForecast = 2,
    kMultiRegSavedUpperForecast = 3,
    kMultiRegSavedMeanError = 4,
    kMultiRegSavedLowerMean = 5,
    kMultiRegSavedUpperMean = 6,
    kMultiRegSavedResidual = 7,
    kMultiRegSavedStudentized = 8,
    kMultiRegSavedLeverage = 9,
    kMultiRegSavedDfits = 10,
    kMultiRegSavedMahalanobis = 11,
};
inline constexpr int kMultiRegSavedKinds = 12;

// Every kind's value for data rows 1 to `count` (entry 0 is row 1); -32768 where there is none.
// `level` is the confidence level in percent.
using MultiRegSavedColumns = std::array<std::vector<double>, kMultiRegSavedKinds>;
ORVAN_EXPORT MultiRegSavedColumns MultiRegSavedValues(const MultiRegRows& rows, double level, int count);

// Save Results of the analysis in the slot: nothing while it shows a data error.
ORVAN_EXPORT void MultiRegVsave(int slot);

} // namespace orvan
