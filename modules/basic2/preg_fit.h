// The polynomial regression's fit: y = b0 + b1 x + ... + bk x^k by weighted least squares over
// the used rows, by the kit's QR factoring of the constant and the centred powers of x, so that
// high orders keep their digits. Plain values in, plain values out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kit/least_squares.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {

inline constexpr int kMaxFittedOrder = 10; // the dialog offers 0 to 8; certified sets need 10

enum PolynomialError : int {
    kPolyOk = 0,
    kPolyNoY = 3,                                              // Y has no value
    kPolyTooFew = 4,                                           // fewer used rows than coefficients
    kPolyDependent = resource_ids::kiplar::kLinearlyDependent, // a power is a linear combination of the lower ones
    kPolyConstant = resource_ids::kiplar::kAllValuesEqual,     // Y or X constant over the used rows
    kPolyNegativeWeight = resource_ids::kiplar::kNegativeWeights,
};

struct PolynomialData {
    std::span<const double> y{};
    std::span<const double> x{};
    std::span<const double> weights{};         // empty: every row weighs 1
    std::span<const std::int32_t> excluded{};  // 1: left out by the user; may be shorter
    int order = 2;
};

struct PolynomialFit {
    int error = kPolyOk;
    int dependentPower = 0; // with kPolyDependent
    int order = 0;
    int n = 0; // rows used: Y, X and a weight above 0 present, not excluded
    double modelSS = 0.0;
    double residualSS = 0.0;
    double totalSS = 0.0; // about the weighted mean
    int modelDf = 0;
    int residualDf = 0;
    int totalDf = 0;
    double durbinWatson = 0.0;      // missing when every residual is 0
    double meanAbsoluteError = 0.0; // of the weighted residuals sqrt(w) e
    std::vector<double> coefficients;   // b0 .. bk
    std::vector<double> standardErrors; // missing without residual degrees of freedom
    std::vector<double> sequential;     // k: the reduction of the residual SS by x^j after the lower powers
    std::vector<double> inverse;        // (X'WX)^-1 of 1, x, ..., x^k, (k + 1)^2 row-major
    std::vector<double> termMeans;      // 1, the means of x^j and the mean of y over the used rows
    std::vector<double> fitted;         // every row with x present, else missing
    std::vector<double> leverages;      // w x'Cx for every row with x (and, weighted, the weight) present
    // The triangle of the constant and the centred powers, and the means that centred them:
    // what the leverage of a new x needs (empty in a fit read back from its record).
    orvan::LeastSquaresFactor factor;
    std::vector<orvan::LeastSquaresReal> centres;
};

// True when the row enters the fit.
bool PolynomialRowUsed(const PolynomialData& data, std::size_t row);

// With rowValues false, the fit without its rows' fitted values, leverages and residual
// statistics (missing and 0): what the leverage of a new x needs, for a pane that refits for it.
// withoutRows, when given, receives that fit too (a fit that failed leaves it as it was).
PolynomialFit FitPolynomial(const PolynomialData& data, bool rowValues = true, PolynomialFit* withoutRows = nullptr);

// The residual split into lack of fit and pure error, the variation of y among rows of equal x,
// both weighted as the fit is. A mean square, F or P that cannot be computed is missing.
struct LackOfFit {
    double pureErrorSS = 0.0;
    int pureErrorDf = 0;
    double pureErrorMS;
    double lackOfFitSS = 0.0;
    int lackOfFitDf = 0;
    double lackOfFitMS;
    double f;
    double p;
};
LackOfFit PolynomialLackOfFit(const PolynomialData& data, const PolynomialFit& fit);

// A statistic that is infinite or undefined for a row (leverage 1, a deleted variance not above
// 0): the panes print this value, Save Results an empty cell.
inline constexpr double kUndefinedStatistic = 999999999.99;

// The diagnostics of one row of a fit: the ordinary residual y - fitted, the studentized deleted
// residual of the weighted residual, DFITS, the Mahalanobis distance, and the standard errors of
// the mean and of a new observation (with the row's weight). Missing where the row gives none.
struct RowDiagnostics {
    double residual;
    double studentized;
    double dfits;
    double mahalanobis;
    double meanError;
    double forecastError;
};
RowDiagnostics PolynomialRowDiagnostics(const PolynomialData& data, const PolynomialFit& fit, std::size_t row);

// The first three of a row's diagnostics alone (the residual, the studentized residual, DFITS),
// as PolynomialRowDiagnostics gives them.
struct RowResiduals {
    double residual;
    double studentized;
    double dfits;
};
RowResiduals PolynomialRowResiduals(const PolynomialData& data, const PolynomialFit& fit, std::size_t row);

// The leverage u'(X'WX)^-1 u of a new x (before any weight), in the centred form the fit's own
// leverages take: the raw powers against the uncentred inverse cancel at high orders. Missing
// for a fit without its triangle.
double PolynomialLeverage(const PolynomialFit& fit, double x);

// The upper (1 + level) / 2 quantile of t with df degrees of freedom (level a fraction).
double TwoSidedT(double level, int df);

// x^power by repeated multiplication.
double PolynomialPower(double x, int power);

// b0 + b1 x + ... + bk x^k.
double PolynomialValue(std::span<const double> coefficients, double x);

} // namespace duvale
