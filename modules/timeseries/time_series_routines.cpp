// The plug-in's numerical routines: each checks its pointers, in the order the result codes
// are tested, and hands spans over them to the routine of the same name in sevorn_core.

#include "modules/timeseries/time_series_routines.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "modules/timeseries/exponential_smoothing.h"
#include "modules/timeseries/forecast_accuracy.h"
#include "modules/timeseries/moving_averages.h"
#include "modules/timeseries/periodogram.h"
#include "modules/timeseries/running_medians.h"
#include "modules/timeseries/seasonal_decomposition.h"
#include "records/export.h"
#include "records/missing_value.h"

namespace {

using Series = std::span<const double>;
using Output = std::span<double>;

// Nothing may leave a C entry: work memory that cannot be had is a result code.
template <class Compute> int guarded(const double* x, const double* out, Compute compute)
{
    // The input is tested first, so a call with both pointers null returns TsNullInput.
    if (!x)
        return TsNullInput;
    // Routines with several outputs pass one pointer here for all of them, made null if one of
    // theirs is.
    if (!out)
        return TsNullOutput;
    try {
        // Runs only after both pointer tests, so checks inside the callable, such as those for
        // lengths and weights, rank below TsNullInput and TsNullOutput.
        return compute();
    } catch (const std::bad_alloc&) {
        return TsNoMemory;
    } catch (const std::length_error&) {
        // Standard containers throw this for a size beyond their maximum, which a huge count can
        // ask for; to the caller it is the same lack of memory.
        return TsNoMemory;
    }
}

// Counterpart of guarded for the accuracy measures. They return a double and so have no room for a
// status code: the missing value stands for a null pointer too.
template <class Measure> double measured(const double* actual, const double* forecast, uint32_t n, Measure measure)
{
    if (!actual || !forecast)
        return records::kMissing;
    // Both spans take the same n, so value i of one series is paired with value i of the other.
    return measure(Series(actual, n), Series(forecast, n));
}

} // namespace

// The sevorn:: qualifier matters here and below: inside this body the plain name would find this C
// entry itself, which takes pointers, not spans.
ORVAN_ENTRY int MovingAverage(const double* x, double* out, uint32_t n, uint32_t length)
{
    return guarded(x, out, [&] { return sevorn::MovingAverage(Series(x, n), Output(out, n), length); });
}

ORVAN_ENTRY int CenteredMovingAverage(const double* x, double* out, uint32_t n, uint32_t length)
{
    return guarded(x, out, [&] { return sevorn::CenteredMovingAverage(Series(x, n), Output(out, n), length); });
}

// Two arrays come in with separate counts: n covers x and out, count covers lengths only.
ORVAN_ENTRY int CompoundMovingAverage(const double* x, double* out, uint32_t n, const uint32_t* lengths, uint32_t count)
{
    return guarded(x, out, [&] {
        // Tested inside the callable, so a null x or out is reported first. The lambda's return
        // type is deduced, so this constant and the core routine's result must both be TsStatus;
        // guarded then converts it to int.
        if (!lengths)
            return TsNoLengths;
        return sevorn::CompoundMovingAverage(Series(x, n), Output(out, n), {lengths, count});
    });
}

// length is the number of weights. It reaches the core routine only as the size of the weights
// span, so the array must hold that many values.
ORVAN_ENTRY int WeightedMovingAverage(const double* x, double* out, uint32_t n, uint32_t length, const double* weights)
{
    return guarded(x, out, [&] {
        // Must come before the span is made, which would otherwise be built over a null pointer
        // with a length of its own.
        if (!weights)
            return TsNoWeights;
        return sevorn::WeightedMovingAverage(Series(x, n), Output(out, n), Series(weights, length));
    });
}

ORVAN_ENTRY int HendersonsMovingAverage(const double* x, double* out, uint32_t n, uint32_t length)
{
    return guarded(x, out, [&] { return sevorn::HendersonsMovingAverage(Series(x, n), Output(out, n), length); });
}

ORVAN_ENTRY int SpencersMovingAverage(const double* x, double* out, uint32_t n, uint32_t length)
{
    return guarded(x, out, [&] { return sevorn::SpencersMovingAverage(Series(x, n), Output(out, n), length); });
}

ORVAN_ENTRY int MovingMedian(const double* x, double* out, uint32_t n, uint32_t length)
{
    return guarded(x, out, [&] { return sevorn::MovingMedian(Series(x, n), Output(out, n), length); });
}

// kind is passed on unchecked; the core routine's status is returned as it stands.
ORVAN_ENTRY int ResistantSmoothing(const double* x, double* out, uint32_t n, uint32_t kind)
{
    return guarded(x, out, [&] { return sevorn::ResistantSmoothing(Series(x, n), Output(out, n), kind); });
}

// The counts stand before their arrays in the exponential smoothers, unlike in the moving
// averages. n sizes x alone and nOut sizes out alone: with n = 20 and nOut = 24, out has room for
// 4 forecasts beyond the series.
ORVAN_ENTRY int SingleExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha,
                                           uint32_t start, double* level)
{
    return guarded(x, out, [&] {
        return sevorn::SingleExponentialSmoothing(Series(x, n), Output(out, nOut), alpha, start, level);
    });
}

// level and trend go on as bare pointers. guarded does not look at them, so a null one reaches the
// core routine as null.
ORVAN_ENTRY int DoubleExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha,
                                           uint32_t start, double* level, double* trend)
{
    return guarded(x, out, [&] {
        return sevorn::DoubleExponentialSmoothing(Series(x, n), Output(out, nOut), alpha, start, level, trend);
    });
}

ORVAN_ENTRY int NewDoubleExponentialSmooth(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha,
                                           uint32_t start, double* state)
{
    return guarded(x, out, [&] {
        return sevorn::NewDoubleExponentialSmooth(Series(x, n), Output(out, nOut), alpha, start, state);
    });
}

ORVAN_ENTRY int LinearExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha,
                                           double beta, uint32_t start, double* level, double* trend)
{
    return guarded(x, out, [&] {
        return sevorn::LinearExponentialSmoothing(Series(x, n), Output(out, nOut), alpha, beta, start, level, trend);
    });
}

// One state pointer replaces the separate level and trend of LinearExponentialSmoothing; no size
// travels with it.
ORVAN_ENTRY int NewLinearExponentialSmooth(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha,
                                           double beta, uint32_t start, double* state)
{
    return guarded(x, out, [&] {
        return sevorn::NewLinearExponentialSmooth(Series(x, n), Output(out, nOut), alpha, beta, start, state);
    });
}

ORVAN_ENTRY int TripleExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha,
                                           uint32_t start, double* state)
{
    return guarded(x, out, [&] {
        return sevorn::TripleExponentialSmoothing(Series(x, n), Output(out, nOut), alpha, start, state);
    });
}

// trend comes before level here, the reverse of LinearExponentialSmoothing. Both are double
// pointers, so the compiler would accept them swapped.
ORVAN_ENTRY int WintersExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha,
                                            double beta, double gamma, uint32_t start, uint32_t season, double* trend,
                                            double* level, double* seasonals)
{
    return guarded(x, out, [&] {
        return sevorn::WintersExponentialSmoothing(Series(x, n), Output(out, nOut), alpha, beta, gamma, start, season,
                                                   trend, level, seasonals);
    });
}

// season reaches the core routine only as the size of the indices span. With n = 24 and season =
// 12, indices must hold 12 values and the other three outputs 24 each.
ORVAN_ENTRY int SeasonalDecomposition(const double* x, double* trendCycle, double* indices, double* irregular,
                                      double* adjusted, uint32_t n, uint32_t method, uint32_t season)
{
    // guarded tests a single output pointer, so the four are folded into one: a null among them
    // turns the argument below into null and gives TsNullOutput, after x has been tested.
    const bool outputs = trendCycle && indices && irregular && adjusted;
    return guarded(x, outputs ? adjusted : nullptr, [&] {
        return sevorn::SeasonalDecomposition(Series(x, n), Output(trendCycle, n), Output(indices, season),
                                             Output(irregular, n), Output(adjusted, n), method);
    });
}

// The core routine returns its results in an object instead of writing to the caller's arrays, and
// this entry copies them out.
ORVAN_ENTRY int Periodogram(const double* x, double* frequencies, double* ordinates, uint32_t n, uint32_t meanOption,
                            double taper, uint32_t* count)
{
    // count is an output like the arrays, so a null count is also reported as TsNullOutput.
    const bool outputs = frequencies && ordinates && count;
    return guarded(x, outputs ? ordinates : nullptr, [&] {
        const sevorn::PeriodogramResult result = sevorn::Periodogram(Series(x, n), meanOption, taper);
        // Leaving before the copies keeps the caller's arrays and *count untouched on failure.
        if (result.status != TsOk)
            return result.status;
        // The copy is as long as the result, not n. For 10 values of which 3 lead as missing, m is
        // 7 and each array needs 7 / 2 + 1 = 4 places.
        std::copy(result.frequencies.begin(), result.frequencies.end(), frequencies);
        std::copy(result.ordinates.begin(), result.ordinates.end(), ordinates);
        *count = static_cast<uint32_t>(result.ordinates.size());
        return TsOk;
    });
}

// The core function itself is handed over as the callable; measured supplies the null tests and
// the spans.
ORVAN_ENTRY double MeanSquareError(const double* actual, const double* forecast, uint32_t n)
{
    return measured(actual, forecast, n, sevorn::MeanSquareError);
}

ORVAN_ENTRY double RootMeanSquareError(const double* actual, const double* forecast, uint32_t n)
{
    return measured(actual, forecast, n, sevorn::RootMeanSquareError);
}

ORVAN_ENTRY double MeanAbsoluteDeviation(const double* actual, const double* forecast, uint32_t n)
{
    return measured(actual, forecast, n, sevorn::MeanAbsoluteDeviation);
}

// The order of the two series matters: a percentage error is taken relative to the actual value,
// and swapped arguments would still compile.
ORVAN_ENTRY double MeanAbsolutePercentError(const double* actual, const double* forecast, uint32_t n)
{
    return measured(actual, forecast, n, sevorn::MeanAbsolutePercentError);
}

ORVAN_ENTRY double TheilsU(const double* actual, const double* forecast, uint32_t n)
{
    return measured(actual, forecast, n, sevorn::TheilsU);
}
