// The time-series plug-in as an outside program sees it: the file loaded with dlopen and each
// routine found by its plain name, typed by the module's C header. Also the reference values
// computed by R, read from tests/data/timeseries.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "modules/timeseries/time_series_routines.h"

namespace sevorn::test {

inline constexpr double kMissing = -32768.0;

// The routines' names, each once.
#define SEVORN_ROUTINES(X)                                                                                             \
    X(MovingAverage)                                                                                                   \
    X(CenteredMovingAverage)                                                                                           \
    X(CompoundMovingAverage)                                                                                           \
    X(WeightedMovingAverage)                                                                                           \
    X(HendersonsMovingAverage)                                                                                         \
    X(SpencersMovingAverage)                                                                                           \
    X(MovingMedian)                                                                                                    \
    X(ResistantSmoothing)                                                                                              \
    X(SingleExponentialSmoothing)                                                                                      \
    X(DoubleExponentialSmoothing)                                                                                      \
    X(NewDoubleExponentialSmooth)                                                                                      \
    X(LinearExponentialSmoothing)                                                                                      \
    X(NewLinearExponentialSmooth)                                                                                      \
    X(TripleExponentialSmoothing)                                                                                      \
    X(WintersExponentialSmoothing)                                                                                     \
    X(SeasonalDecomposition)                                                                                           \
    X(Periodogram)                                                                                                     \
    X(MeanSquareError)                                                                                                 \
    X(RootMeanSquareError)                                                                                             \
    X(MeanAbsoluteDeviation)                                                                                           \
    X(MeanAbsolutePercentError)                                                                                        \
    X(TheilsU)

struct Routines {
#define SEVORN_MEMBER(name) decltype(&::name) name = nullptr;
    SEVORN_ROUTINES(SEVORN_MEMBER)
#undef SEVORN_MEMBER
    // The names that dlsym did not find.
    std::vector<std::string> missing;
};

// Loaded once for the test program; the test fails where a routine is missing.
const Routines& sevorn();

// The columns of a reference file by their headings; "NA" reads as the missing value.
std::map<std::string, std::vector<double>> referenceColumns(const std::string& file);
// A column of a data file of the shared data folder ("data/Nile.csv").
std::vector<double> sharedColumn(const std::string& file, const std::string& heading);

// Expects `actual` to be `expected` value by value: missing where it is missing, otherwise
// within `relative` of it (of 1 for values below 1).
void expectSeries(std::span<const double> actual, std::span<const double> expected, double relative,
                  const std::string& what);

} // namespace sevorn::test
