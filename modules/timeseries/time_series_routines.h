/* The numerical routines of the time-series module, exported from the plug-in under these plain
 * names for any program to call. Plain C: counts are 32-bit unsigned, vectors arrays of double
 * that the caller owns (outputs included), -32768.0 is the missing value. The routines keep no
 * state and show nothing; leading missing values of a series are skipped and stay missing in
 * the output. The result is a TsStatus code (time_series_status.h), 0 on success; on failure
 * no output has been written. The accuracy measures return their value, or -32768.0 where no
 * pair of values defines it. */
#ifndef SEVORN_TIME_SERIES_ROUTINES_H
#define SEVORN_TIME_SERIES_ROUTINES_H

#include <stdint.h>

#include "modules/timeseries/time_series_status.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Moving averages and resistant smoothers: out holds n values. */
int MovingAverage(const double* x, double* out, uint32_t n, uint32_t length);
int CenteredMovingAverage(const double* x, double* out, uint32_t n, uint32_t length);
int CompoundMovingAverage(const double* x, double* out, uint32_t n, const uint32_t* lengths, uint32_t count);
int WeightedMovingAverage(const double* x, double* out, uint32_t n, uint32_t length, const double* weights);
int HendersonsMovingAverage(const double* x, double* out, uint32_t n, uint32_t length);
int SpencersMovingAverage(const double* x, double* out, uint32_t n, uint32_t length);
int MovingMedian(const double* x, double* out, uint32_t n, uint32_t length);
/* kind: 0 3RSS, 1 3RSSH, 2 5RSS, 3 5RSSH, 4 3RSR */
int ResistantSmoothing(const double* x, double* out, uint32_t n, uint32_t kind);

/* Exponential smoothers: out holds nOut values, the one-step forecasts of the n values and then
 * forecasts beyond them. start: 0 first value, 1 backcast, 2 given state, 4 mean. */
int SingleExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha, uint32_t start,
                               double* level);
int DoubleExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha, uint32_t start,
                               double* level, double* trend);
int NewDoubleExponentialSmooth(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha, uint32_t start,
                               double* state);
int LinearExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha, double beta,
                               uint32_t start, double* level, double* trend);
int NewLinearExponentialSmooth(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha, double beta,
                               uint32_t start, double* state);
int TripleExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha, uint32_t start,
                               double* state);
int WintersExponentialSmoothing(uint32_t n, const double* x, uint32_t nOut, double* out, double alpha, double beta,
                                double gamma, uint32_t start, uint32_t season, double* trend, double* level,
                                double* seasonals);

/* method: 0 multiplicative, 1 additive. indices holds season values, the others n. */
int SeasonalDecomposition(const double* x, double* trendCycle, double* indices, double* irregular, double* adjusted,
                          uint32_t n, uint32_t method, uint32_t season);
/* meanOption: 0 none, 1 subtract the mean. frequencies and ordinates hold floor(m / 2) + 1
 * values, m the number of values after the leading missing ones; *count receives that number. */
int Periodogram(const double* x, double* frequencies, double* ordinates, uint32_t n, uint32_t meanOption, double taper,
                uint32_t* count);

double MeanSquareError(const double* actual, const double* forecast, uint32_t n);
double RootMeanSquareError(const double* actual, const double* forecast, uint32_t n);
double MeanAbsoluteDeviation(const double* actual, const double* forecast, uint32_t n);
double MeanAbsolutePercentError(const double* actual, const double* forecast, uint32_t n);
double TheilsU(const double* actual, const double* forecast, uint32_t n);

#ifdef __cplusplus
}
#endif

#endif
