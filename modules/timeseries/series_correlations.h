// The correlation functions and run counts of a series, and the tests for randomness built on
// them. Plain functions over plain values; the missing value (-32768) is skipped everywhere but
// keeps its position, so lags stay lags.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace sevorn {

// r[k - 1] for lags k = 1 .. lags: the sum over present pairs (x[t + k] - mean)(x[t] - mean)
// over the sum of squares about the mean; 0 for a constant series.
std::vector<double> Autocorrelations(std::span<const double> x, int lags);

// The partial autocorrelations at lags 1 .. r.size() from the autocorrelations (Durbin-Levinson).
std::vector<double> PartialAutocorrelations(std::span<const double> r);

// 2 lags + 1 crosscorrelations for lags -lags .. lags: at lag k the correlation of x[t + k]
// with y[t] over the positions where both are present. Nothing when no pair is present or
// either series is constant there.
std::optional<std::vector<double>> Crosscorrelations(std::span<const double> x, std::span<const double> y, int lags);

struct RunCounts {
    int aboveBelow = 0; // runs above and below the median
    int upDown = 0;     // runs up and down
    int count = 0;      // values present
};
// A value equal to the median, or a step between equal values, continues the run it is in; a
// pair with a missing value neither starts nor ends one.
RunCounts CountRuns(std::span<const double> x, double median);

// One runs test: the missing value in expected, z and pValue when the variance is not positive.
struct RunsTest {
    int observed = 0;
    double expected = 0.0;
    double z = 0.0;
    double pValue = 0.0;
    bool valid = false;
};

struct RandomnessTests {
    int count = 0; // values present
    RunsTest median;
    RunsTest upDown;
    int boxPierceLags = 0; // m, the autocorrelations summed
    double boxPierce = 0.0;
    double boxPierceP = 0.0; // the missing value when no degree of freedom is left
};

// The runs tests above and below the median (continuity corrected) and up and down, and the
// Box-Pierce test on at most `lags` and n / 2 autocorrelations, stopping at the first missing
// one, with `estimated` parameters taken off its degrees of freedom.
RandomnessTests TestRandomness(std::span<const double> x, double median, const RunCounts& runs,
                               std::span<const double> acf, int lags, int estimated);

// One row of a correlation table: the standard error and the probability limits around 0.
struct CorrelationRow {
    int lag = 0;
    double value = 0.0;
    double stdError = 0.0;
    double lower = 0.0;
    double upper = 0.0;
};
// The first `rows` coefficients (missing ones left out) with standard errors from n values:
// Bartlett's, growing with the squares of the earlier coefficients, or 1 / sqrt(n) throughout;
// limits at the normal quantile of the two-sided confidence (percent), held within -1 and 1.
// `outside` receives the number of coefficients beyond their upper limit in absolute value.
std::vector<CorrelationRow> CorrelationTable(std::span<const double> r, int rows, int n, double confidence,
                                             bool bartlett, int& outside);

} // namespace sevorn
