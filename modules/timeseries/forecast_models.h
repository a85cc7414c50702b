// The fits of the forecasting models: the random walk, the mean and the four trend curves, the
// simple moving average and the exponential smoothers, each giving one-step-ahead forecasts of
// the adjusted series, their error statistics in the scale of the data, the forecasts beyond
// the data with their limits, and the five tests run on the residuals. Plain functions over
// plain values; -32768 marks a missing value.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "modules/timeseries/forecast_model_choice.h"
#include "records/missing_value.h"

namespace sevorn {

struct ForecastInput {
    std::span<const double> x;    // the adjusted series, n values
    std::span<const double> time; // the time index of the n periods and the forecast periods
    int forecasts = 0;            // F
    int validation = 0;           // periods at the end withheld from the fit
    int excludedLead = 0;         // leading periods counted nowhere
    // A value of the adjusted scale at period t back in the scale of the data (the identity
    // without adjustments); missing when it cannot be undone.
    std::function<double(double, int)> toData;
    bool percentErrors = true;    // every data value above 0: MAPE and MPE are computed
    bool reciprocal = false;      // the adjustment was the reciprocal: the limits change places
    double level = 95.0;          // percent confidence of the limits
    int season = 0;
    bool backforecasting = true;  // the smoothers start by backcasting
    double stop1 = 0.001;         // the searches' stopping criteria and iteration limit
    double stop2 = 0.0001;
    int maxIterations = 30;
    // The model's regressors, each with a value for the n periods and the forecast periods.
    std::vector<std::span<const double>> regressors;
};

// The ten error statistics: estimation MSE, MAE, MAPE, ME, MPE, then those of the validation
// period; missing where not computed.
enum AccuracyField : int { kMse = 0, kMae = 1, kMape = 2, kMe = 3, kMpe = 4, kValidationOffset = 5 };
inline constexpr int kAccuracyFields = 10;

struct ForecastFit {
    bool fitted = false;
    std::vector<double> oneStep;   // n one-step forecasts, adjusted scale
    std::vector<double> residuals; // n adjusted residuals x - f (f unrounded where the fit keeps it)
    std::vector<double> forecasts; // n + F, scale of the data
    std::vector<double> upper;     // n + F, missing for the first n
    std::vector<double> lower;
    std::array<double, kAccuracyFields> accuracy{};
    // The root mean squared error over the estimation period with the parameters taken off its
    // count; missing when no count is left.
    double rmse = records::kMissing;
    int estimationCount = 0;
    int parameters = 0; // k, seasonal adjustment included
    std::array<double, 3> trend{records::kMissing, records::kMissing, records::kMissing};
    // The regression's coefficients, their standard errors, degrees of freedom and variance.
    std::vector<double> estimates;
    std::vector<double> stdErrors;
    double residualDf = 0.0;
    double residualVariance = 0.0;
    double alpha = 0.0; // the constants used, optimised ones rounded to four decimals
    double beta = 0.0;
    double gamma = 0.0;
    // ARIMA: the iterations of the estimation and the constant term of the model with a mean.
    int iterations = 0;
    double arimaConstant = 0.0;
};

// Fits the model to input.x; an unknown kind, or a Winters model without a season, fails.
ForecastFit FitForecastModel(const ForecastModelChoice& choice, const ForecastInput& input);

// The sum of squared one-step errors of smoother `kind` (8 to 12, Winters' of season length
// `season`) with the given constants over every period of the estimation period where the
// value and its forecast are present, the first forecasts that restate the start included.
double SmoothingSumOfSquares(int kind, std::span<const double> x, int validation, int excludedLead,
                             std::span<const double> constants, bool backforecasting, int season = 0);

// The codes of the tests RUNS, RUNM, AUTO, MEAN and VAR on the first `estimation` residuals:
// -1 not run, 0 p >= 0.10, 1 below 0.10, 2 below 0.05, 3 below 0.01.
using ResidualTestCodes = std::array<int, 5>;
ResidualTestCodes RunResidualTests(std::span<const double> residuals, int estimation, int boxPierceLags,
                                   int parameters);

} // namespace sevorn
