// Conditional least squares of a seasonal ARIMA model on a series already differenced: the
// residuals of one parameter vector, with or without backcasting the periods before the data,
// and the search for the parameters that make their sum of squares least. Plain functions over
// plain values; -32768 marks a missing value.
#pragma once

#include <span>
#include <vector>

namespace sevorn {

// The terms of the model: p AR, q MA, P seasonal AR and Q seasonal MA coefficients of season s,
// a mean when `mean` is set, then one coefficient per regressor, in this order in the parameter
// vector.
struct ArimaTerms {
    int p = 0;
    int q = 0;
    int seasonalP = 0;
    int seasonalQ = 0;
    bool mean = false;
    int season = 0;
    bool backforecasting = true;
    // The regressors, each with a value for every period including the forecast periods.
    std::vector<std::span<const double>> regressors;

    int parameters() const
    {
        return p + q + seasonalP + seasonalQ + (mean ? 1 : 0) + static_cast<int>(regressors.size());
    }
};

// One evaluation over the first `count` periods of w, with `forecasts` periods beyond them.
struct ArimaPass {
    bool ok = false;
    double sumOfSquares = 0.0;     // over the counted periods, backcast ones included
    int lead = 0;                  // L, the backcast periods held before the first present value
    int firstPresent = 0;          // f0
    int firstCounted = 0;          // index into residuals of the first squared residual
    std::vector<double> residuals; // L + count values, period t at L + t
    std::vector<double> oneStep;   // count + forecasts values, missing before f0
};

ArimaPass ArimaResiduals(std::span<const double> w, int count, int forecasts, std::span<const double> beta,
                         const ArimaTerms& terms);

// The start of the search: 0.1 everywhere, the mean of w, and the AR and MA coefficients from
// the first two autocorrelations.
std::vector<double> ArimaStartValues(std::span<const double> w, const ArimaTerms& terms);

struct ArimaEstimate {
    bool ok = false;
    std::vector<double> beta;
    std::vector<double> stdErrors;
    double sumOfSquares = 0.0;
    double residualDf = 0.0;
    double variance = 0.0; // white-noise variance, the sum of squares over its degrees of freedom
    int iterations = 0;
};

// The Marquardt search from `start` over the first `count` periods of w. The stopping criteria
// end the Marquardt steps; Gauss-Newton steps then carry the parameters on to the least sum of
// squares. Reaching `maxIterations` ends the search with the parameters reached (iterations is
// then maxIterations + 1). Fails on a singular system or when no residuals can be computed.
ArimaEstimate EstimateArimaModel(std::span<const double> w, int count, std::vector<double> start,
                                 const ArimaTerms& terms, double stop1, double stop2, int maxIterations);

// The AR polynomial of the model with the differencing multiplied in, as weights a'_1 .. a'_A'
// of 1 - sum a'_k B^k, and the psi weights psi_0 .. psi_(count - 1) of the forecasts.
std::vector<double> ArimaPsiWeights(std::span<const double> beta, const ArimaTerms& terms, int d, int seasonalD,
                                    int count);

} // namespace sevorn
