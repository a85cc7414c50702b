/*
 * Measures how the values of a series depend on their neighbours in time and tests whether their
 * order looks random. PartialAutocorrelations works only from a vector of autocorrelations, and so
 * do the Box-Pierce sum in TestRandomness and the limits in CorrelationTable. The counts from
 * CountRuns must exist before TestRandomness is called, and both need the same series and median.
 * No state is kept between calls. Missing values are tested position by position instead of being
 * removed, so a difference of indices is still a lag.
 */
#include "modules/timeseries/series_correlations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "modules/framework/module_distributions.h"
#include "records/missing_value.h"

namespace sevorn {
namespace {

using records::isMissing;

// The mean of the values of x where both x and y are present, from its first estimate: the
// deviations' own mean added back. Deviations are small beside values such as 1000000.1, so the
// rounding of the first sum no longer reaches the correlations (a mean off by 1e-8 there costs
// three of their digits).
double refinedMean(std::span<const double> x, std::span<const double> y, double first, int count)
{
    double deviations = 0.0;
    for (std::size_t t = 0; t < x.size() && t < y.size(); ++t)
        if (!isMissing(x[t]) && !isMissing(y[t]))
            deviations += x[t] - first;
    // The count must be the number of positions the loop accepted and at least 1, since it
    // divides.
    return first + deviations / count;
}

// The sum of squares is about the mean and not divided by the count; Autocorrelations uses it as
// it stands for its denominator.
struct Moments {
    double mean = 0.0;
    double sumSquares = 0.0;
    int count = 0;
};

Moments momentsOf(std::span<const double> x)
{
    Moments m;
    double sum = 0.0;
    for (double v : x)
        if (!isMissing(v)) {
            sum += v;
            ++m.count;
        }
    // Leaves before the division by 0; the zero sum of squares then makes Autocorrelations return
    // zeros.
    if (m.count == 0)
        return m;
    // With x as both arguments the pair test in refinedMean becomes a test of x alone.
    m.mean = refinedMean(x, x, sum / m.count, m.count);
    for (double v : x)
        if (!isMissing(v))
            m.sumSquares += (v - m.mean) * (v - m.mean);
    return m;
}

// Expected runs and variance give the continuity-corrected z, signed by the side of the
// expectation the observed count falls on, and its two-sided P-value.
RunsTest runsTest(int observed, double expected, double variance)
{
    RunsTest test;
    test.observed = observed;
    test.expected = records::kMissing;
    test.z = records::kMissing;
    test.pValue = records::kMissing;
    // The up and down variance (16n - 29) / 90 is negative for n below 2, and the one about the
    // median is 0 when all values lie on one side. The negated form turns NaN away too.
    if (!(variance > 0.0))
        return test;
    double z = (std::abs(observed - expected) - 0.5) / std::sqrt(variance);
    // The correction can overshoot: 10 runs against 10.3 expected give 0.3 - 0.5 = -0.2. Held at
    // 0, z gives a P-value of 1 and not one above it.
    z = std::max(z, 0.0);
    test.valid = true;
    test.expected = expected;
    test.pValue = 2.0 * modframework::NormalUpperTail(z);
    test.z = observed < expected ? -z : z;
    return test;
}

} // namespace

std::vector<double> Autocorrelations(std::span<const double> x, int lags)
{
    std::vector<double> r(static_cast<std::size_t>(std::max(lags, 0)), 0.0);
    const Moments m = momentsOf(x);
    if (m.sumSquares == 0.0)
        return r;
    const std::size_t n = x.size();
    for (std::size_t k = 1; k <= r.size(); ++k) {
        double sum = 0.0;
        for (std::size_t t = 0; t + k < n; ++t)
            if (!isMissing(x[t]) && !isMissing(x[t + k]))
                sum += (x[t + k] - m.mean) * (x[t] - m.mean);
        // Each lag is divided by the full sum of squares, although longer lags add fewer products.
        // For 1, 2, 3 the mean is 2 and the sum of squares 2, so lag 1 gives 0 and lag 2 gives
        // (1)(-1) / 2 = -0.5. Lags at or beyond the length have no pair and stay 0.
        r[k - 1] = sum / m.sumSquares;
    }
    return r;
}

std::vector<double> PartialAutocorrelations(std::span<const double> r)
{
    const std::size_t lags = r.size();
    std::vector<double> phi(lags, 0.0);
    if (lags == 0)
        return phi;
    phi[0] = r[0];
    // Before pass k the first k entries hold the coefficients of the autoregression of order k;
    // each pass extends them by one.
    std::vector<double> a(lags, 0.0);
    std::vector<double> previous(lags, 0.0);
    a[0] = r[0];
    for (std::size_t k = 1; k < lags; ++k) {
        double numerator = r[k];
        double denominator = 1.0;
        for (std::size_t j = 0; j < k; ++j) {
            numerator -= a[j] * r[k - 1 - j];
            denominator -= a[j] * r[j];
        }
        // For r = 0.5, 0.4 the second value is (0.4 - 0.5 * 0.5) / (1 - 0.5 * 0.5) = 0.15 / 0.75 =
        // 0.2. With r[0] = 1 the denominator is 0, and 0 is stored instead of dividing.
        phi[k] = denominator == 0.0 ? 0.0 : numerator / denominator;
        // The update reads the old coefficients from both ends at once, so it needs a copy that
        // its own writes do not touch.
        std::copy(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(k), previous.begin());
        for (std::size_t j = 0; j < k; ++j)
            a[j] = previous[j] - phi[k] * previous[k - 1 - j];
        a[k] = phi[k];
    }
    return phi;
}

std::optional<std::vector<double>> Crosscorrelations(std::span<const double> x, std::span<const double> y, int lags)
{
    const std::size_t n = std::min(x.size(), y.size());
    double sumX = 0.0;
    double sumY = 0.0;
    int m = 0;
    for (std::size_t t = 0; t < n; ++t)
        if (!isMissing(x[t]) && !isMissing(y[t])) {
            sumX += x[t];
            sumY += y[t];
            ++m;
        }
    // Must precede the divisions by m and the sizing of the result, which a negative number of
    // lags would make negative.
    if (m == 0 || lags < 0)
        return std::nullopt;
    const double meanX = refinedMean(x, y, sumX / m, m);
    // The swapped arguments keep both means on the same positions, those where x and y are both
    // present.
    const double meanY = refinedMean(y, x, sumY / m, m);
    double ssX = 0.0;
    double ssY = 0.0;
    for (std::size_t t = 0; t < n; ++t)
        if (!isMissing(x[t]) && !isMissing(y[t])) {
            ssX += (x[t] - meanX) * (x[t] - meanX);
            ssY += (y[t] - meanY) * (y[t] - meanY);
        }
    const double sx = std::sqrt(ssX / m);
    const double sy = std::sqrt(ssY / m);
    if (sx == 0.0 || sy == 0.0)
        return std::nullopt;
    // Signed types, because k runs below 0 and t + k is compared with the length.
    const auto K = static_cast<std::ptrdiff_t>(lags);
    const auto length = static_cast<std::ptrdiff_t>(n);
    std::vector<double> c(static_cast<std::size_t>(2 * K + 1), 0.0);
    for (std::ptrdiff_t k = -K; k <= K; ++k) {
        double sum = 0.0;
        // x leads y by k: pairs (x[t + k], y[t]).
        for (std::ptrdiff_t t = std::max<std::ptrdiff_t>(0, -k); t < length && t + k < length; ++t) {
            const double xv = x[static_cast<std::size_t>(t + k)];
            const double yv = y[static_cast<std::size_t>(t)];
            if (!isMissing(xv) && !isMissing(yv))
                sum += (yv - meanY) * (xv - meanX);
        }
        // Every lag is divided by m, the pairs at lag 0, and not by its own number of pairs. Lag k
        // is stored at k + K: with 2 lags there are 5 entries and lag 0 is at index 2.
        c[static_cast<std::size_t>(k + K)] = sum / m / (sx * sy);
    }
    return c;
}

RunCounts CountRuns(std::span<const double> x, double median)
{
    RunCounts runs;
    for (double v : x)
        if (!isMissing(v))
            ++runs.count;
    const std::size_t n = x.size();

    // Both counts start at the run already open, so an empty or constant series reports 1. The
    // opening direction comes from the first value off the median, and below from the first step
    // that is not level; otherwise a series that starts high would count one run too many. For 1,
    // 2, 3, 3, 1 and median 2 the result is 3 runs about the median and 2 up and down.
    runs.aboveBelow = 1;
    bool above = false;
    for (double v : x)
        if (!isMissing(v) && v != median) {
            above = v > median;
            break;
        }
    runs.upDown = 1;
    bool up = false;
    for (std::size_t t = 0; t + 1 < n; ++t)
        if (!isMissing(x[t]) && !isMissing(x[t + 1]) && x[t + 1] != x[t]) {
            up = x[t + 1] > x[t];
            break;
        }
    for (std::size_t t = 0; t + 1 < n; ++t) {
        const double now = x[t];
        const double next = x[t + 1];
        if (isMissing(now) || isMissing(next))
            continue;
        if ((next > median && !above) || (next < median && above)) {
            ++runs.aboveBelow;
            above = !above;
        }
        if ((next > now && !up) || (next < now && up)) {
            ++runs.upDown;
            up = !up;
        }
    }
    return runs;
}

RandomnessTests TestRandomness(std::span<const double> x, double median, const RunCounts& runs,
                               std::span<const double> acf, int lags, int estimated)
{
    RandomnessTests tests;
    double a = 0.0;
    double b = 0.0;
    for (double v : x) {
        if (isMissing(v))
            continue;
        ++tests.count;
        if (v > median)
            a += 1.0;
        else if (v < median)
            b += 1.0;
    }
    const double total = a + b;
    double expected = 0.0;
    double variance = 0.0;
    if (total > 0.0) {
        expected = 1.0 + 2.0 * a * b / total;
        const double denominator = total * total * (total - 1.0);
        // A single value off the median makes the denominator 0; the variance then stays 0 and the
        // test is reported as not valid. With a = b = 5 the expectation is 6 and the variance 50 *
        // 40 / 900, about 2.22.
        if (denominator > 0.0)
            variance = 2.0 * a * b * (2.0 * a * b - total) / denominator;
    }
    tests.median = runsTest(runs.aboveBelow, expected, variance);
    const double n = tests.count;
    tests.upDown = runsTest(runs.upDown, (2.0 * n - 1.0) / 3.0, (16.0 * n - 29.0) / 90.0);

    const int asked = std::min(lags, tests.count / 2);
    double sum = 0.0;
    int m = 0;
    for (; m < asked && m < static_cast<int>(acf.size()); ++m) {
        const double r = acf[static_cast<std::size_t>(m)];
        if (isMissing(r))
            break;
        sum += r * r;
    }
    tests.boxPierceLags = m;
    tests.boxPierce = n * sum;
    tests.boxPierceP =
        estimated < m ? modframework::ChiSquareUpperTail(tests.boxPierce, m - estimated) : records::kMissing;
    return tests;
}

std::vector<CorrelationRow> CorrelationTable(std::span<const double> r, int rows, int n, double confidence,
                                             bool bartlett, int& outside)
{
    outside = 0;
    std::vector<CorrelationRow> table;
    if (n <= 0)
        return table;
    const double z = modframework::InverseNormal((1.0 + confidence / 100.0) / 2.0);
    double squares = 0.0;
    for (int i = 0; i < rows && i < static_cast<int>(r.size()); ++i) {
        const double value = r[static_cast<std::size_t>(i)];
        if (isMissing(value))
            continue;
        CorrelationRow row;
        row.lag = i + 1;
        row.value = value;
        row.stdError = std::sqrt((bartlett ? 1.0 + 2.0 * squares : 1.0) / n);
        // Added only after this row's error is taken, so a coefficient widens the limits of later
        // lags but not its own. With n = 100 and r = 0.5, 0.3 Bartlett's errors are 0.1 and
        // sqrt(1.5 / 100), about 0.122.
        squares += value * value;
        row.lower = std::max(-z * row.stdError, -1.0);
        row.upper = std::min(z * row.stdError, 1.0);
        if (std::abs(value) > row.upper)
            ++outside;
        table.push_back(row);
    }
    return table;
}

} // namespace sevorn
