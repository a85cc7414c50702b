/*
 * Scores forecasts against actual values, either as the mean of an error term over the pairs in
 * which neither is missing or, for Theil's U, as a ratio of root sums of squares. The averaged
 * measures share one loop and differ in the term they hand it. The root and the percentage test
 * for the missing mark before they transform the mean, since -32768 would no longer be recognised
 * afterwards. Forecasts are read at the actual values' indices, so forecast must be at least as
 * long as actual.
 */
#include "modules/timeseries/forecast_accuracy.h"

#include <cmath>

#include "modules/timeseries/series_support.h"

namespace sevorn {
namespace {

// The mean of term(actual, forecast) over the counted pairs; missing without one.
template <class Term> double meanOverPairs(std::span<const double> actual, std::span<const double> forecast, Term term)
{
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t t = 0; t < actual.size(); ++t) {
        if (isMissing(actual[t]) || isMissing(forecast[t]))
            continue;
        sum += term(actual[t], forecast[t]);
        ++count;
    }
    return count == 0 ? kMissing : sum / static_cast<double>(count);
}

double squaredError(double a, double f)
{
    return (a - f) * (a - f);
}

} // namespace

double MeanSquareError(std::span<const double> actual, std::span<const double> forecast)
{
    return meanOverPairs(actual, forecast, squaredError);
}

double RootMeanSquareError(std::span<const double> actual, std::span<const double> forecast)
{
    const double mse = MeanSquareError(actual, forecast);
    return isMissing(mse) ? kMissing : std::sqrt(mse);
}

double MeanAbsoluteDeviation(std::span<const double> actual, std::span<const double> forecast)
{
    return meanOverPairs(actual, forecast, [](double a, double f) { return std::fabs(a - f); });
}

double MeanAbsolutePercentError(std::span<const double> actual, std::span<const double> forecast)
{
    // An actual value of 0 leaves the measure undefined, whether or not its forecast is there.
    for (double a : actual)
        if (a == 0)
            return kMissing;
    // The term is a fraction of the actual value: 8 forecast for 10 gives 0.2, reported as 20.
    const double mean = meanOverPairs(actual, forecast, [](double a, double f) { return std::fabs((a - f) / a); });
    return isMissing(mean) ? kMissing : 100 * mean;
}

double TheilsU(std::span<const double> actual, std::span<const double> forecast)
{
    double errors = 0;
    bool counted = false;
    for (std::size_t t = 0; t < actual.size(); ++t) {
        if (isMissing(actual[t]) || isMissing(forecast[t]))
            continue;
        errors += squaredError(actual[t], forecast[t]);
        counted = true;
    }
    // A change counts even where the forecast is missing. Actual 1, 3, 4 with forecasts 2, 2, 5
    // gives errors 3, changes 4 + 1 = 5 and a result of sqrt(3 / 5), about 0.77.
    double changes = 0;
    for (std::size_t t = 1; t < actual.size(); ++t)
        if (!isMissing(actual[t]) && !isMissing(actual[t - 1]))
            changes += squaredError(actual[t], actual[t - 1]);
    if (!counted || changes == 0)
        return kMissing;
    return std::sqrt(errors) / std::sqrt(changes);
}

} // namespace sevorn
