// Calibration models as plain functions: the thirteen transformed straight-line models with their
// domains, the weighted least-squares fit on the transformed scales (sums of squares, lack of fit,
// the swept matrix, predictions, leverages, Studentized residuals and the residual table), the
// knee of the broken-line model, the check of a stored statistics vector, and prediction with
// limits in both directions from the 55 statistics alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/calib_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {

inline constexpr double kCalibMissing = -32768.0;
using CalibStatistics = std::array<double, records::calib::kStatisticsCount>;

// The value on the model's scale (Y side or X side); missing outside the scale's domain.
double CalibTransform(double value, int type, bool ySide);
// The inverse of CalibTransform.
double CalibUntransform(double value, int type, bool ySide);
// Whether values from minimum to maximum lie in the domain the model needs on that side.
bool CalibRangeFits(double minimum, double maximum, int type, bool ySide);

// The rows of a fit: X and Y (missing -32768), and, each empty when not in use, the weights, the
// row use (0: a validation row, predicted but not fitted) and the exclusion flags.
struct CalibRows {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> weights;
    std::vector<double> use;
    std::vector<std::int32_t> excluded;
};

// A row of the fit: X and Y present, not excluded, in use and, with weights, its weight present.
bool CalibRowUsed(const CalibRows& rows, std::size_t i);

struct CalibSettings {
    int type = records::calib::kLinear;
    bool constant = true;
    bool kneeEstimated = false;
    double knee = kCalibMissing; // the broken line's knee; missing: the mean of the used X
};

enum class CalibError : int {
    kNone = 0,
    kTooFewRows = 4,                                       // fewer used rows than coefficients
    kConstant = resource_ids::pelnor::kAllValuesEqual,     // a zero diagonal: no spread in a column
    kDependent = resource_ids::pelnor::kLinearlyDependent, // a pivot refused
};

struct CalibFit {
    CalibError error = CalibError::kNone;
    CalibStatistics statistics{};
    double knee = kCalibMissing;        // the knee the fit used
    std::array<double, 5> columnMeans{}; // unweighted means of the design columns (Y last)
    int lastRow = 0;                    // the last used row, from 1
    std::vector<double> predicted;      // per row: the prediction at its X
    std::vector<double> leverages;      // per row
    std::vector<double> studentized;    // per row
    double predictedMinimum = kCalibMissing;
    double predictedMaximum = kCalibMissing;
    std::array<double, 12> residualTable{}; // estimation then validation: n, MSE, MAE, MAPE, ME, MPE
};

// The number of coefficients: the constant, the slope, and the delta and knee of the broken line.
int CalibCoefficientCount(int type, bool constant, bool kneeEstimated);

// The rows' X and Y on each of the scales the models take, made when a fit of those rows first
// needs them and kept for the fits after it (the comparison fits twelve models to the same rows).
struct CalibScaledColumns {
    std::array<std::vector<double>, 6> x, y;
};

// Fits the model to the rows. With perRow false only the statistics of the fit are produced,
// without the lack-of-fit test (the comparison of the models). `scaled`, when given, holds the
// transformed columns of the same rows for the fits of other models.
CalibFit FitCalibration(const CalibRows& rows, const CalibSettings& settings, bool perRow = true,
                        CalibScaledColumns* scaled = nullptr);

// The lack-of-fit test over rows grouped by equal X: statistics 19 to 22 from the fit's SSE.
void CalibLackOfFit(const CalibRows& rows, CalibStatistics& s);

// Whether the first 55 values of a column form a model: every value present, the counts whole
// and in range, the sums of squares not negative and the stored range not empty.
bool CalibStatisticsValid(const std::vector<double>& column);

// Whether a reciprocal-Y or square-root-Y line reaches zero (-a/b) inside the X range.
bool CalibLineCrossesZero(const CalibStatistics& s, double xMinimum, double xMaximum);

// An estimate and its limits, missing where undefined.
struct CalibPrediction {
    double estimate = kCalibMissing;
    double lower = kCalibMissing;
    double upper = kCalibMissing;
};

// Y at x: size < 0 the estimate alone, 0 confidence limits for the mean, m > 0 limits for the
// mean of m new observations; t the quantile.
CalibPrediction CalibPredictY(const CalibStatistics& s, double x, double size, double t);
// X from a measured y (the mean of m measurements), with the calibration interval.
CalibPrediction CalibInversePredict(const CalibStatistics& s, double y, double size, double t);

// The two-sided quantile at a level in percent, or the one-sided when oneSided; missing for
// df below 1.
double CalibQuantile(double level, double df, bool oneSided = false);

} // namespace briskel
