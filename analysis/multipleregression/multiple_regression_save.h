#pragma once

// The per-row results of a Multiple Regression fit: the residual diagnostics the residual and
// influence tables list, and the twelve kinds Save Results writes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/least_squares.h"
#include "records/export.h"
#include "records/missing_value.h"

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

namespace multireg_rows {

inline double at(std::span<const double> values, std::size_t row)
{
    return row < values.size() ? values[row] : records::kMissing;
}

inline bool excluded(const MultiRegRows& rows, std::size_t row)
{
    return row < rows.excluded.size() && rows.excluded[row] != 0;
}

// The square root of a variance term; a term that rounding left just below 0 is 0.
inline double rootOf(double term)
{
    return std::sqrt(std::max(term, 0.0));
}

// The Mahalanobis distance of a row with its fitted value, leverage h and weight w (1 without
// weights), that is not left out.
inline double distance(const MultiRegRows& rows, double h, double w)
{
    if (h >= 1.0)
        return kUnboundedInfluence;
    const bool weighted = !rows.weights.empty();
    if (rows.n > 1 && (!weighted || rows.weightSum > 0.0)) {
        const double q = weighted ? w / rows.weightSum : 1.0 / rows.n;
        return (h - q) * (rows.n - 2) * rows.n / ((1.0 - h) * (rows.n - 1));
    }
    return records::kMissing;
}

// The diagnostics of a row: the residual and, when `studentized` is set, the Studentized
// residual; with Dfits its DFITS too, with Distance its Mahalanobis distance, each by the same
// operations whichever are asked for. Here, so that the loops of the graphs and tables over
// every row take it in line.
template <bool Dfits, bool Distance>
MultiRegRowDiagnostics diagnose(const MultiRegRows& rows, std::size_t row, bool studentized = true)
{
    using records::isMissing;
    MultiRegRowDiagnostics d;
    const double y = at(rows.y, row);
    const double fitted = at(rows.fitted, row);
    const double h = at(rows.leverages, row);
    const bool weighted = !rows.weights.empty();
    const double w = weighted ? at(rows.weights, row) : 1.0;
    if (isMissing(fitted) || isMissing(h) || excluded(rows, row) || isMissing(w))
        return d;
    // The distance needs no Y: rows with a missing Y are predictions.
    if constexpr (Distance)
        d.mahalanobis = distance(rows, h, w);
    if (isMissing(y))
        return d;
    d.used = true;
    // An exact fit's residuals are 0 whatever the rounding of its fitted values.
    const double e = rows.sse == 0.0 ? 0.0 : ResidualCleared(y, fitted);
    d.residual = e;
    if (!studentized || rows.residualDf <= 1 || rows.sse <= 0.0)
        return d;
    if (h >= 1.0) {
        d.studentized = kUnboundedInfluence;
        if constexpr (Dfits)
            d.dfits = kUnboundedInfluence;
        return d;
    }
    const double rw = weighted ? e * std::sqrt(w) : e;
    const double s = rootOf((rows.sse - rw * rw / (1.0 - h)) / (rows.residualDf - 1));
    // A deleted fit without error leaves the row no Studentized residual.
    if (s <= 0.0)
        return d;
    d.studentized = rw / (std::sqrt(1.0 - h) * s);
    // The weight is already in the leverage, as it is in the Studentized residual.
    if constexpr (Dfits)
        d.dfits = d.studentized * std::sqrt(h / (1.0 - h));
    return d;
}

} // namespace multireg_rows

// What MultiRegDiagnose gives as `used`, without computing the rest.
inline bool MultiRegRowUsed(const MultiRegRows& rows, std::size_t row)
{
    return multireg_rows::diagnose<false, false>(rows, row, false).used;
}

// MultiRegDiagnose's `used` and residual, and its Studentized residual when `studentized` is set,
// each to the bit; DFITS and the distance are left at -32768 (and the Studentized residual without
// `studentized`).
inline MultiRegRowDiagnostics MultiRegResiduals(const MultiRegRows& rows, std::size_t row, bool studentized)
{
    return multireg_rows::diagnose<false, false>(rows, row, studentized);
}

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
