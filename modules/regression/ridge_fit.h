// Ridge regression: the dependent variable fitted on the independent variables through their
// correlation matrix with the ridge parameter k added to its diagonal, at the current k and at
// every value of an evenly divided range of k (the ridge trace).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace briskel {

inline constexpr double kRidgeMissing = -32768.0;
inline constexpr int kMaxRidgeVariables = 128;

// The rows: observed values (missing -32768), the independent variables' columns, and, each
// empty when not in use, the weights, the selection values (0: a validation row) and the
// exclusion flags.
struct RidgeRows {
    std::vector<double> y;
    std::vector<std::vector<double>> x;
    std::vector<double> weights;
    std::vector<double> use;
    std::vector<std::int32_t> excluded;
};

struct RidgeSettings {
    double k = 0.0;
    double kMinimum = 0.0;
    double kMaximum = 0.1;
    int divisions = 100;
};

enum class RidgeError : int {
    kNone = 0,
    kTooFewRows,       // fewer estimation rows than p + 1
    kConstant,         // a variable constant over the estimation rows (which: `variable`, -1 y)
    kDependent,        // a variable is a linear combination of the earlier ones (`variable`)
    kWeightNotPositive // a weight of the estimation rows is 0 or negative
};

struct RidgeFit {
    RidgeError error = RidgeError::kNone;
    int variable = -1;
    int rows = 0; // estimation rows
    // The residual fraction 1 - r'(R + kI)^-1 r of the swept correlation matrix at k (0 below
    // 1e-10), and R-squared, 100 r'(R + kI)^-1 r; the trace's R-squared alike at each k.
    double residualFraction = kRidgeMissing;
    double rSquared = kRidgeMissing;
    double residualSS = kRidgeMissing;
    double totalSS = kRidgeMissing;
    double standardError = kRidgeMissing; // sqrt(RSS / (n - p - 1)), missing without room
    double durbinWatson = kRidgeMissing;
    double meanAbsoluteError = kRidgeMissing;
    // Estimation rows, then validation rows: n, MSE, MAE, MAPE, ME, MPE.
    std::array<double, 12> residualTable{};
    double constant = kRidgeMissing;
    std::vector<double> coefficients;  // p, in the variables' units
    std::vector<double> standardized;  // p
    std::vector<double> inflation;     // p variance inflation factors at k
    std::vector<double> fitted;        // one per row, missing where an x is missing
    std::vector<double> means, deviations; // x_1 .. x_p, then y
    // The trace, row s at k_s = kMinimum + (kMaximum - kMinimum) s / divisions, p values a row.
    std::vector<double> traceK;
    std::vector<double> traceStandardized, traceCoefficients, traceInflation;
    std::vector<double> traceRSquared; // percent, 100 r'(R + kI)^-1 r at each k_s
};

// The (p + 1) x (p + 1) weighted correlation matrix of x_1 .. x_p and y over the estimation rows
// (`estimation`), row-major, with k added to the first p diagonal elements.
std::vector<double> BuildRidgeCorrelationMatrix(const RidgeRows& rows, const std::vector<char>& estimation,
                                                const std::vector<double>& means,
                                                const std::vector<double>& deviations, double k);

RidgeFit FitRidge(const RidgeRows& rows, const RidgeSettings& settings);

} // namespace briskel
