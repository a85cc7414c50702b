#pragma once

// The multivariate control chart's computation as plain functions: Hotelling's T-squared of
// every complete row against the means and covariance of the included rows (or the standard
// ones), its upper control limit, and the exclusion of rows by hand or automatically.

#include <cstdint>
#include <optional>
#include <vector>

namespace quental {

struct TSquaredInput {
    std::vector<std::vector<double>> columns; // p columns of n rows; the missing value -32768.0
    std::vector<std::int32_t> excluded;       // n flags, 1 = left out of the estimates
    std::optional<std::vector<double>> standardMeans;       // its first p values
    std::optional<std::vector<double>> standardCovariances; // its first p x p values, row order
    double alphaPercent = 5.0;
};

struct TSquaredResult {
    int error = 0; // 0, 1007 too few rows, 1095 or 1096 invalid standards, 1008 dependent variables
    int variables = 0;
    int included = 0; // complete rows not excluded
    int excludedComplete = 0;
    int beyond = 0;
    std::vector<std::int32_t> complete;
    std::vector<double> means;      // of the included complete rows
    std::vector<double> covariance; // p x p, row order
    std::vector<double> work;       // the matrix inverted: the standard covariances or the sample's
    std::vector<double> inverse;
    std::vector<double> tSquared;   // the missing value for an incomplete row
    std::vector<std::int32_t> beyondFlags;
    double ucl = -32768.0;
};

// The inverse of a covariance matrix by way of its correlation form, so that the scale of the
// variables does not decide whether it counts as singular; nothing when it is singular (or has a
// variance that is not positive).
std::optional<std::vector<double>> InvertCovariance(const std::vector<double>& covariance, int p);

TSquaredResult ComputeTSquared(const TSquaredInput& input);

// How the exclusion dialog asks for rows to be left out: by the numbers given (rows from 1,
// -32768 none), automatically (the row farthest beyond the limit, again and again), or reset.
enum class MvExclusion : int { Manual = 0, Automatic = 1, Reset = 2 };
void ApplyMvExclusions(TSquaredInput& input, MvExclusion method, int excludeRow, int includeRow);

} // namespace quental
