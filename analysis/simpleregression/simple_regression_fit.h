#pragma once

// The numbers of Simple Regression as plain functions over plain values: the transforms of the
// twelve models and their domains, the least-squares fit, and every statistic the text panes
// print (coefficient tests, analysis of variance, lack of fit, predictions, the comparison of
// the models, studentized residuals and leverages). No record, pane or window: the panes call
// them and the tests check them against reference values.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "records/export.h"
#include "records/simple_regression_layout.h"

namespace orvan {

using SimpleRegResults = records::simpleregression::Results;

inline constexpr int kSideX = 0;
inline constexpr int kSideY = 1;

// T(X) (side 0) or T(Y) (side 1) of the model; -32768 for a missing value or one outside the
// transform's domain.
ORVAN_EXPORT double SimpleRegTransform(double value, int model, int side);
// A value of the transformed Y scale back on the Y scale.
ORVAN_EXPORT double SimpleRegBackTransform(double value, int model);
// 1 when every value between minimum and maximum lies in the model's domain on that side.
ORVAN_EXPORT int SimpleRegDomainValid(double minimum, double maximum, int model, int side);

// The rows a fit uses: X and Y present and not excluded (an empty exclusion list excludes
// nothing).
struct SimpleRegData {
    std::span<const double> x;
    std::span<const double> y;
    std::span<const std::int32_t> excluded;

    bool used(std::size_t row) const;
};

// The least-squares line of T(Y) on T(X) over the used rows, from centred sums. Without spread
// in T(X) the slope keeps previous' (the caller reports the failure).
ORVAN_EXPORT SimpleRegResults SimpleRegLeastSquares(const SimpleRegData& data, int model,
                                                    const SimpleRegResults& previous = {});

// The failure of a fit over the columns' ranges, or 0: 1042 for a constant column or no spread
// over the used rows, 4 for too few values, data outside the domain, or (models 2 and 8) the
// pole inside the X range.
struct SimpleRegRanges {
    double xMinimum, xMaximum, yMinimum, yMaximum;
    int xCount, yCount;
};
ORVAN_EXPORT int SimpleRegCheckRanges(const SimpleRegRanges& ranges, int model);
ORVAN_EXPORT int SimpleRegCheckFit(const SimpleRegResults& fit, const SimpleRegRanges& ranges, int model);

struct CoefficientTest {
    double estimate;
    double standardError; // -32768 with two rows or no spread in X
    double t;             // -32768 with two rows or a perfect fit
    double p;
};

// Items 1 and 2's coefficient tests and analysis of variance.
struct SimpleRegSummary {
    int rows; // N
    CoefficientTest intercept;
    CoefficientTest slope;
    double ssr; // model sum of squares, b Sxy
    double mse; // 0 with two rows or a perfect fit
    double f;   // -32768 then
    int dfError;
    int dfTotal;
    double r;
    double rSquared; // percent
};
ORVAN_EXPORT SimpleRegSummary SimpleRegSummarize(const SimpleRegResults& fit);

// The analysis of variance with the residual split into lack of fit and pure error by the
// groups of equal X. rowsByX holds the rows in ascending X (missing last).
struct SimpleRegLackOfFit {
    double pureErrorSS = 0.0;
    int pureErrorDf = 0;
    double lackOfFitSS;
    int lackOfFitDf;
    double lackOfFitMS;
    double pureErrorMS;
    double f;
    double p;
};
ORVAN_EXPORT SimpleRegLackOfFit SimpleRegLackOfFitTest(const SimpleRegData& data, std::span<const int> rowsByX,
                                                       int model, const SimpleRegResults& fit);

// The predicted Y at x with the prediction limits and the confidence limits for the mean at the
// level (percent), each pair lower first (missing with two rows); none when x lies outside the
// model's X domain.
struct SimpleRegPrediction {
    double x;
    double predicted;
    double lowerPrediction, upperPrediction;
    double lowerMean, upperMean;
};
ORVAN_EXPORT std::optional<SimpleRegPrediction> SimpleRegPredict(const SimpleRegResults& fit, int model, double x,
                                                                 double level);
// The t quantile of the limits at the level (0 with two rows or fewer), and the prediction with
// it worked out once for many x.
ORVAN_EXPORT double SimpleRegLimitQuantile(const SimpleRegResults& fit, double level);
ORVAN_EXPORT std::optional<SimpleRegPrediction> SimpleRegPredictWith(const SimpleRegResults& fit, int model, double x,
                                                                     double t);

// The twelve models ranked by the absolute correlation of their fits on the same rows (ties keep
// the lower model number), then the models without a fit in model order (r -32768).
struct SimpleRegModelRank {
    int model;
    double r;
};
ORVAN_EXPORT std::array<SimpleRegModelRank, records::simpleregression::kModelCount>
SimpleRegCompareModels(const SimpleRegData& data, const SimpleRegRanges& ranges);

// The leverage of a row whose X is tx on the transformed scale, 1/n + (tx - mX)^2 / Sxx, with a
// value its computation leaves within rounding of 1 taken for 1.
ORVAN_EXPORT double SimpleRegLeverage(const SimpleRegResults& fit, double tx);

// One used row's diagnostics: on the Y scale its fitted value, on the transformed scale its
// leverage and studentized residual. The residual's unbounded value stands for a row whose
// leverage reaches 1 (whose residual is 0 but for rounding, so the value has no sign) or, signed
// as the residual, for a row whose deleted standard error is 0.
struct SimpleRegRowDiagnostics {
    double fitted;
    double residual; // y - fitted
    double leverage;
    double deletedStandardError; // s(i); 0 when the row carries all the residual variation
    double studentized;
};
ORVAN_EXPORT SimpleRegRowDiagnostics SimpleRegDiagnose(const SimpleRegResults& fit, int model, double x, double y);

// The studentized residual as the influential points and the saved column give it: the unbounded
// value for a row of leverage 1, missing for a row whose deleted standard error is 0.
ORVAN_EXPORT double SimpleRegListedStudentized(const SimpleRegRowDiagnostics& row);

} // namespace orvan
