// Exponential smoothers: simple, Brown's linear (two forms), Holt's linear (two forms), Brown's
// quadratic and Winters' multiplicative seasonal smoothing. Each writes one-step-ahead forecasts
// out[t] of x[t] for t below min(x.size(), out.size()), and forecasts 1, 2, ... periods after
// the last value in the outputs beyond x.size(). -32768 marks a missing value; leading missing
// values are skipped and their outputs are missing. The state pointers hand over the start (for
// StartGiven) and receive the final state; a null pointer is not written. Work memory that
// cannot be had throws std::bad_alloc before anything is written.
#pragma once

#include <cstdint>
#include <span>

#include "modules/timeseries/time_series_status.h"

namespace sevorn {

enum SmoothStart : std::uint32_t {
    StartFirstValue = 0, // from the first value
    StartBackcast = 1,   // from the end of the same smoothing run backwards over the series
    StartGiven = 2,      // from the state handed in
    StartMean = 4,       // from the mean of the series
};

// Smoothing constants from 0 to 1 inclusive.
TsStatus SingleExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, std::uint32_t start,
                                    double* level);
TsStatus DoubleExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, std::uint32_t start,
                                    double* level, double* trend);
TsStatus LinearExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, double beta,
                                    std::uint32_t start, double* level, double* trend);

// Smoothing constants strictly between 0 and 1. Brown's state is the smoothed statistics S1, S2
// (S3); Holt's is the level and the trend, handed back as the level one period on and the
// trend with its sign turned, the form in which a backward pass starts a forward one.
TsStatus NewDoubleExponentialSmooth(std::span<const double> x, std::span<double> out, double alpha, std::uint32_t start,
                                    double* state);
TsStatus NewLinearExponentialSmooth(std::span<const double> x, std::span<double> out, double alpha, double beta,
                                    std::uint32_t start, double* state);
TsStatus TripleExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, std::uint32_t start,
                                    double* state);
// Starts from the first values or from the given state only; seasonals holds `season` factors.
TsStatus WintersExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, double beta,
                                     double gamma, std::uint32_t start, std::uint32_t season, double* trend,
                                     double* level, double* seasonals);

} // namespace sevorn
