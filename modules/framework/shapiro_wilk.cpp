/*
 * Tests a sample for normality by the Shapiro-Wilk W with Royston's approximations. The values are
 * sorted, weights are built for the upper half of the order statistics, and W compares the squared
 * weighted sum of the spreads with the sum of squares about the mean. The P-value then comes from
 * an exact formula for three values or from a normal approximation for more. Fewer than three
 * values, or values without spread, give no result.
 */
#include "modules/framework/shapiro_wilk.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "kit/distributions/distribution_core.h"

namespace modframework {
namespace {

namespace sp = orvan::special;
constexpr double kPi = 3.14159265358979323846;

double Polynomial(std::span<const double> c, double x)
{
    // Horner's scheme from the highest power down, with c[0] the constant: {-2.273, 0.459} at 10
    // gives 0.459 * 10 - 2.273 = 2.317.
    double result = 0;
    for (std::size_t i = c.size(); i-- > 0;)
        result = result * x + c[i];
    return result;
}

} // namespace

std::optional<TestResult> ShapiroWilkTest(std::span<const double> values)
{
    const std::size_t n = values.size();
    if (n < 3)
        return std::nullopt;
    // A sorted copy, because the weights belong to ranks and the caller's values are read-only.
    std::vector<double> x(values.begin(), values.end());
    std::sort(x.begin(), x.end());
    const double an = static_cast<double>(n);
    const std::size_t half = n / 2;

    // Royston's coefficients: the normal scores of Blom's positions, with the two outermost
    // weights from polynomials in 1 / sqrt(n) and the rest scaled to a unit vector.
    std::vector<double> a(half);
    if (n == 3) {
        a[0] = std::sqrt(0.5);
    } else {
        static constexpr double c1[] = {0.0, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056};
        static constexpr double c2[] = {0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};
        std::vector<double> m(half);
        double summ2 = 0;
        for (std::size_t i = 0; i < half; ++i) {
            // The minus sign makes the scores positive, largest first: for n = 10 the first
            // position is 0.625 / 10.25 = 0.061, with a score of about 1.55.
            m[i] = -sp::normalQuantile((static_cast<double>(i + 1) - 0.375) / (an + 0.25));
            summ2 += m[i] * m[i];
        }
        // Doubled for the mirrored lower half; the middle value of an odd n scores 0 and adds
        // nothing.
        summ2 *= 2;
        const double ssumm2 = std::sqrt(summ2);
        const double rsn = 1 / std::sqrt(an);
        const double a1 = Polynomial(c1, rsn) + m[0] / ssumm2;
        std::size_t first;
        double fac;
        if (n > 5) {
            first = 2;
            const double a2 = m[1] / ssumm2 + Polynomial(c2, rsn);
            // Chosen so that twice the sum of the squared weights is 1 once the polynomial weights
            // have taken their share.
            fac = std::sqrt((summ2 - 2 * m[0] * m[0] - 2 * m[1] * m[1]) / (1 - 2 * a1 * a1 - 2 * a2 * a2));
            a[1] = a2;
        } else {
            first = 1;
            fac = std::sqrt((summ2 - 2 * m[0] * m[0]) / (1 - 2 * a1 * a1));
        }
        a[0] = a1;
        for (std::size_t i = first; i < half; ++i)
            a[i] = m[i] / fac;
    }

    const double mean = std::accumulate(x.begin(), x.end(), 0.0) / an;
    double ss = 0;
    for (double v : x)
        ss += (v - mean) * (v - mean);
    // Written as a negation so that a NaN sum is refused along with zero.
    if (!(ss > 0))
        return std::nullopt;
    double b = 0;
    // Each weight multiplies the gap between a value and its mirror image, outermost pair first; a
    // middle value takes no part.
    for (std::size_t i = 0; i < half; ++i)
        b += a[i] * (x[n - 1 - i] - x[i]);
    double w = b * b / ss;
    // Rounding can push W just above 1, which would put the arcsine and the logarithm below
    // outside their domains.
    if (w > 1)
        w = 1;
    TestResult result{w, 1};
    if (n == 3) {
        // Exact for three values.
        result.pValue = std::max(0.0, 6 / kPi * (std::asin(std::sqrt(w)) - kPi / 3));
        return result;
    }
    if (w >= 1)
        return result;
    // ln(1 - W) is close to normal: Royston's mean and deviation in n (to 11) or ln n.
    double y = std::log1p(-w);
    double mu, sigma;
    if (n <= 11) {
        static constexpr double g[] = {-2.273, 0.459};
        static constexpr double c3[] = {0.544, -0.39978, 0.025054, -6.714e-4};
        static constexpr double c4[] = {1.3822, -0.77857, 0.062767, -0.0020322};
        const double gamma = Polynomial(g, an);
        // The logarithm below needs gamma above y. For n = 4 gamma is 4 * 0.459 - 2.273 = -0.437,
        // so a small W can reach it and gets a token tiny P-value.
        if (y >= gamma) {
            result.pValue = 1e-99;
            return result;
        }
        y = -std::log(gamma - y);
        mu = Polynomial(c3, an);
        sigma = std::exp(Polynomial(c4, an));
    } else {
        static constexpr double c5[] = {-1.5861, -0.31082, -0.083751, 0.0038915};
        static constexpr double c6[] = {-0.4803, -0.082676, 0.0030302};
        const double ln = std::log(an);
        mu = Polynomial(c5, ln);
        sigma = std::exp(Polynomial(c6, ln));
    }
    // A small W makes y large, so the P-value is the upper tail, taken as the lower tail of the
    // negated score.
    result.pValue = sp::normalCdf(-(y - mu) / sigma);
    return result;
}

} // namespace modframework
