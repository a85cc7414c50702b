// How far forecasts lie from the actual values. A pair counts when neither value is missing
// (-32768); a measure that no pair defines is the missing value.
#pragma once

#include <span>

namespace sevorn {

double MeanSquareError(std::span<const double> actual, std::span<const double> forecast);
double RootMeanSquareError(std::span<const double> actual, std::span<const double> forecast);
double MeanAbsoluteDeviation(std::span<const double> actual, std::span<const double> forecast);
// In percent of the actual values; missing when a counted pair has an actual value of 0.
double MeanAbsolutePercentError(std::span<const double> actual, std::span<const double> forecast);
// The forecasts' root sum of squared errors over that of the forecast of no change from the
// previous actual value; missing when the actual values never change.
double TheilsU(std::span<const double> actual, std::span<const double> forecast);

} // namespace sevorn
