/*
 * Works out test statistics and P-values that measure how well a sample fits a normal distribution
 * or, for the Kolmogorov-Smirnov statistics, any distribution function the caller passes in. The
 * skewness and kurtosis scores share one pass over the central moments and turn their z into a
 * P-value the same way. Tests with a minimum sample size return nullopt below it, so callers must
 * check before reading a result. Nothing is kept between calls.
 */
#include "modules/basic3/normality_tests.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "kit/distributions/distribution_core.h"
#include "modules/framework/module_distributions.h"

namespace tervale {
namespace {

namespace sp = orvan::special;
constexpr double kNormalityPi = 3.14159265358979323846;

// Two-sided normal P-value of a z score, from the upper tail directly.
double TwoSided(double z) { return 2 * sp::normalCdf(-std::fabs(z)); }

struct Moments {
    double n = 0, m2 = 0, m3 = 0, m4 = 0;
};

// Sums are divided by n, not n - 1, as the skewness and kurtosis formulas below expect. An empty
// sample gives 0 / 0, so callers must reject small n before using the moments.
Moments CentralMoments(std::span<const double> values)
{
    Moments m;
    m.n = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / m.n;
    for (double x : values) {
        const double d = x - mean;
        m.m2 += d * d;
        m.m3 += d * d * d;
        m.m4 += d * d * d * d;
    }
    m.m2 /= m.n;
    m.m3 /= m.n;
    m.m4 /= m.n;
    return m;
}

} // namespace


std::optional<ChiSquareTest> NormalChiSquareTest(std::span<const double> values, double mean, double sd)
{
    const std::size_t n = values.size();
    if (n < 30)
        return std::nullopt;
    ChiSquareTest test;
    // For n = 30, 3.7653 * 29^0.4 is about 14.48, so 15 classes of 2 expected values each, and 12
    // degrees of freedom.
    test.classes = std::min(100, static_cast<int>(std::ceil(3.7653 * std::pow(static_cast<double>(n - 1), 0.4))));
    const int k = test.classes;
    std::vector<double> upper(k);
    // Only k - 1 limits are set; the last element stays unused because the search below stops
    // before it. The search needs ascending limits, so sd must not be negative.
    for (int i = 1; i < k; ++i)
        upper[i - 1] = sp::normalQuantile(static_cast<double>(i) / k) * sd + mean;
    std::vector<double> observed(k, 0.0);
    for (double x : values) {
        // The first class whose upper limit is at least the value; the last takes the rest.
        const auto it = std::lower_bound(upper.begin(), upper.end() - 1, x);
        observed[it - upper.begin()] += 1;
    }
    const double expected = static_cast<double>(n) / k;
    for (double o : observed)
        test.statistic += (o - expected) * (o - expected) / expected;
    // One degree is lost to the fixed total and two to the mean and standard deviation taken from
    // the sample.
    test.degreesOfFreedom = k - 3;
    test.pValue = modframework::ChiSquareUpperTail(test.statistic, test.degreesOfFreedom);
    return test;
}

std::optional<TestResult> SkewnessZScore(std::span<const double> values)
{
    const Moments m = CentralMoments(values);
    const double n = m.n;
    // Written as !(m2 > 0) so that a NaN is turned away along with a constant sample, whose zero
    // variance would be a divisor below.
    if (n < 8 || !(m.m2 > 0))
        return std::nullopt;
    const double rootB1 = m.m3 / std::pow(m.m2, 1.5);
    const double y = rootB1 * std::sqrt((n + 1) * (n + 3) / (6 * (n - 2)));
    const double beta2 = 3 * (n * n + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9));
    const double w2 = std::sqrt(2 * (beta2 - 1)) - 1;
    // Needs w2 above 1 for a positive logarithm. At the smallest n, 8, beta2 is about 3.136 and w2
    // about 1.067.
    const double delta = 1 / std::sqrt(std::log(std::sqrt(w2)));
    const double alpha = std::sqrt(2 / (w2 - 1));
    const double ratio = y / alpha;
    const double z = delta * std::asinh(ratio);
    return TestResult{z, TwoSided(z)};
}

std::optional<TestResult> KurtosisZScore(std::span<const double> values)
{
    const Moments m = CentralMoments(values);
    const double n = m.n;
    // Gated on the values, not on the rows: fewer than 20 values are too few.
    if (n < 20 || !(m.m2 > 0))
        return std::nullopt;
    const double b2 = m.m4 / (m.m2 * m.m2);
    // The kurtosis expected of a normal sample of this size, a little under 3: for n = 20 it is 57
    // / 21, about 2.714.
    const double e = 3 * (n - 1) / (n + 1);
    const double v = 24 * n * (n - 2) * (n - 3) / ((n + 1) * (n + 1) * (n + 3) * (n + 5));
    const double x = (b2 - e) / std::sqrt(v);
    const double sb = 6 * (n * n - 5 * n + 2) / ((n + 7) * (n + 9)) * std::sqrt(6 * (n + 3) * (n + 5) / (n * (n - 2) * (n - 3)));
    const double a = 6 + 8 / sb * (2 / sb + std::sqrt(1 + 4 / (sb * sb)));
    const double t = (1 - 2 / a) / (1 + x * std::sqrt(2 / (a - 4)));
    // A strongly negative x can make t negative; cbrt still gives the real root where pow with 1/3
    // would give NaN.
    const double z = (1 - 2 / (9 * a) - std::cbrt(t)) / std::sqrt(2 / (9 * a));
    return TestResult{z, TwoSided(z)};
}

double KolmogorovPValue(double t)
{
    // The lower tail is under 1e-10 here, and returning early also keeps t = 0 out of the
    // divisions below.
    if (t < 0.22)
        return 1;
    if (t <= 0.8) {
        // Jacobi's form sqrt(2 pi) / t sum exp(-(2j - 1)^2 pi^2 / (8 t^2)) converges fast here, where
        // the lower tail is the small one; every term is taken that counts.
        double lower = 0;
        for (int j = 1; j <= 20; ++j) {
            const double odd = 2.0 * j - 1;
            const double term = std::exp(-odd * odd * kNormalityPi * kNormalityPi / (8 * t * t));
            lower += term;
            if (term < 1e-17 * lower)
                break;
        }
        return 1 - std::sqrt(2 * kNormalityPi) / t * lower;
    }
    // 2 sum (-1)^(j-1) exp(-2 j^2 t^2), however small it gets.
    double sum = 0;
    for (int j = 1; j <= 100; ++j) {
        const double term = 2 * std::exp(-2.0 * j * j * t * t);
        // For t = 1 the first two terms give 0.27067 - 0.00067 = 0.2700. The stopping test is
        // relative to the sum, so tiny P-values keep their precision.
        sum += j % 2 ? term : -term;
        if (term < 1e-17 * sum)
            break;
    }
    return sum;
}

KolmogorovSmirnov KolmogorovSmirnovTest(std::span<const double> values, const std::function<double(double)>& cdf)
{
    std::vector<double> x(values.begin(), values.end());
    std::sort(x.begin(), x.end());
    const double n = static_cast<double>(x.size());
    KolmogorovSmirnov result;
    for (std::size_t j = 0; j < x.size(); ++j) {
        const double f = cdf(x[j]);
        // The empirical distribution jumps at each value, so the gap is measured just before the
        // step (j / n) and just after it ((j + 1) / n). With n = 4 and f = 0.1 at the smallest
        // value, these are 0.1 and 0.15. Tied values need no special case, since the maxima pick
        // the outer ends of their joint step.
        result.dMinus = std::max(result.dMinus, f - static_cast<double>(j) / n);
        result.dPlus = std::max(result.dPlus, static_cast<double>(j + 1) / n - f);
    }
    result.dn = std::max(result.dPlus, result.dMinus);
    // An empty sample skips the loop and leaves dn at 0, which gives a P-value of 1.
    result.pValue = KolmogorovPValue(std::sqrt(n) * result.dn);
    return result;
}

} // namespace tervale
