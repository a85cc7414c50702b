// Nonlinear least squares: Marquardt's compromise between Gauss-Newton and steepest descent (or
// either of them alone) over a model evaluated for every row at once, with the fit statistics,
// the asymptotic standard errors and correlations of the estimates and the leverages.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace briskel {

inline constexpr double kNonlinMissing = -32768.0;
inline constexpr int kMaxUnknowns = 12;

enum NonlinMethod : int { kMarquardt = 0, kGaussNewton = 1, kSteepestDescent = 2 };

// Why the iterations stopped; -1 when the estimation failed.
enum NonlinStop : int {
    kStopFailed = -1,
    kStopSumOfSquares = 0,
    kStopParameters = 1,
    kStopMarquardtLimit = 4,
    kStopIterations = 7,
    kStopFunctionCalls = 8,
};

struct NonlinSettings {
    int maxIterations = 30;
    int maxFunctionCalls = 200;
    int method = kMarquardt;
    double sumOfSquaresCriterion = 1e-5; // relative change of the residual sum of squares
    double parameterCriterion = 1e-4;    // relative change of every estimate
    double marquardtInitial = 0.01;
    double marquardtScaling = 20.0;
    double marquardtMaximum = 120.0;
};

// The rows: the observed values (missing -32768 for a row only predicted), and, each empty when
// not in use, the weights, the selection values (0: a validation row) and the exclusion flags.
struct NonlinRows {
    std::vector<double> y;
    std::vector<double> weights;
    std::vector<double> use;
    std::vector<std::int32_t> excluded;
};

// Writes the model's value at the parameters into predictions for every row, missing where a row
// has none; predictions comes sized to the rows, holding what an earlier evaluation left. The
// model may instead hand back fewer values, those of the first rows: the rest are then missing.
// False when the model cannot be evaluated there.
using NonlinModel = std::function<bool(const std::vector<double>& parameters, std::vector<double>& predictions)>;

struct NonlinFit {
    int stopCode = kStopFailed;
    int iterations = 0;
    int functionCalls = 0;
    double rowsUsed = 0;
    double modelSS = kNonlinMissing;
    double residualSS = kNonlinMissing;
    double totalCorrected = kNonlinMissing;
    double totalUncorrected = kNonlinMissing;
    double durbinWatson = kNonlinMissing;
    double meanAbsoluteError = kNonlinMissing;
    // Estimation rows, then validation rows: n, MSE, MAE, MAPE, ME, MPE.
    std::array<double, 12> residualTable{};
    std::vector<double> estimates;      // p
    std::vector<double> standardErrors; // p, missing where the Jacobian is singular
    std::vector<double> correlations;   // p x p, row-major
    std::vector<double> predictions;    // one per row
    std::vector<double> leverages;      // one per row
    double predictedMinimum = kNonlinMissing;
    double predictedMaximum = kNonlinMissing;
};

// Fits the model from the initial estimates (at most kMaxUnknowns). The iterations end with a
// convergence code only where a Gauss-Newton step from the estimates would change none of them
// in its eighth significant digit and the Jacobian has full rank; derivatives are central
// differences scaled to the current estimates. After a failure (stop code -1) the estimates,
// errors, correlations and leverages are missing.
NonlinFit EstimateNonlinModel(const NonlinRows& rows, const std::vector<double>& initial,
                              const NonlinSettings& settings, const NonlinModel& model);

// Sweeps pivot k of the (m + 1) x (m + 1) row-major matrix, the pivots before k already swept in
// order; E holds each column's reference diagonal. 1 when swept, 0 when refused (matrix
// unchanged): a zero pivot, a pivot below 1e-10 of its reference (from the second on), or an
// earlier pivot that the sweep would leave within 1e-10 of dependence.
int SweepPivot(std::vector<double>& matrix, int k, const std::vector<double>& reference, int m);

} // namespace briskel
