#include "modules/framework/tolerance_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "kit/distributions/distribution_core.h"
#include "kit/distributions/gauss_legendre.h"

namespace modframework {
namespace {

namespace sp = orvan::special;
constexpr double kTolerancePi = 3.14159265358979323846;

// The root of an increasing f inside [lo, hi] (f(lo) < 0 < f(hi)) by the Illinois variant of
// regula falsi, to a relative width of 1e-14.
template <class F>
double SolveBracketed(F f, double lo, double hi, double flo, double fhi)
{
    int side = 0;
    for (int iteration = 0; iteration < 200; ++iteration) {
        double next = (lo * fhi - hi * flo) / (fhi - flo);
        if (!(next > lo && next < hi))
            next = lo + (hi - lo) / 2;
        const double value = f(next);
        if (value == 0)
            return next;
        if (value < 0) {
            lo = next;
            flo = value;
            if (side == -1)
                fhi /= 2;
            side = -1;
        } else {
            hi = next;
            fhi = value;
            if (side == 1)
                flo /= 2;
            side = 1;
        }
        if (hi - lo <= 1e-14 * std::fabs(hi))
            break;
    }
    return lo + (hi - lo) / 2;
}

// Brackets the root of an increasing f from start by steps that double (below, on a positive
// scale, by halving), then solves.
template <class F>
double SolveIncreasingFrom(F f, double start, bool positive)
{
    double step = std::max(1.0, std::fabs(start)) * 0.1;
    double lo = start, hi = start;
    double flo = f(lo), fhi = flo;
    for (int i = 0; i < 200 && flo > 0; ++i, step *= 2) {
        hi = lo;
        fhi = flo;
        lo = positive ? lo / 2 : lo - step;
        flo = f(lo);
    }
    step = std::max(1.0, std::fabs(start)) * 0.1;
    for (int i = 0; i < 200 && fhi < 0; ++i, step *= 2) {
        lo = hi;
        flo = fhi;
        hi += step;
        fhi = f(hi);
    }
    if (flo == 0)
        return lo;
    if (fhi == 0 || lo == hi)
        return hi;
    return SolveBracketed(f, lo, hi, flo, fhi);
}

// The half-width r of the interval z +/- r that holds the proportion p of the standard normal.
double CoveringHalfWidth(double z, double p)
{
    const auto equation = [z, p](double r) {
        const double held = sp::normalCdf(-(z - r)) - sp::normalCdf(-(z + r));
        const double slope = std::exp(-0.5 * (z + r) * (z + r)) + std::exp(-0.5 * (z - r) * (z - r));
        return std::pair{held - p, slope / std::sqrt(2 * kTolerancePi)};
    };
    return sp::solveIncreasing(equation, z + sp::normalQuantile((1 + p) / 2), 0.0,
        std::numeric_limits<double>::infinity(), 1e-15, 0.0);
}

// The confidence of mean +/- k sd holding p (Odeh and Owen): 2 times the integral over u >= 0 of
// phi(u) P(chi-square(n - 1) >= (n - 1) r(u / sqrt(n))^2 / k^2), by Gauss-Legendre panels. The
// half-widths r at the nodes and the nodes' weights times phi do not depend on k: they are found
// once for every k the search tries.
class TwoSidedConfidence {
public:
    TwoSidedConfidence(double p, int n) : df_(n - 1)
    {
        const double root = std::sqrt(static_cast<double>(n));
        for (int panel = 0; panel < kPanels; ++panel) {
            const double a = kEnd * panel / kPanels, b = kEnd * (panel + 1) / kPanels;
            for (int i = 0; i < 16; ++i) {
                const double u = (a + b) / 2 + (b - a) / 2 * rule().x[i];
                const auto node = static_cast<std::size_t>(panel * 16 + i);
                halfWidths_[node] = CoveringHalfWidth(u / root, p);
                weights_[node] = (b - a) / 2 * rule().w[i] * std::exp(-0.5 * u * u);
            }
        }
    }

    double operator()(double k) const
    {
        double sum = 0;
        for (std::size_t node = 0; node < halfWidths_.size(); ++node) {
            // A tail is at most 1: a node whose weight is below a quarter of half the sum's last
            // place cannot change the sum, and its tail is not computed.
            if (weights_[node] < std::ldexp(sum, -56))
                continue;
            const double r = halfWidths_[node];
            const double tail = sp::gammaTails(df_ / 2, df_ * r * r / (k * k) / 2).upper;
            sum += weights_[node] * tail;
        }
        return 2 * sum / std::sqrt(2 * kTolerancePi);
    }

private:
    static constexpr double kEnd = 12;  // phi beyond 12 is below 1e-31
    static constexpr int kPanels = 48;

    static const orvan::kit::GaussRule<16>& rule()
    {
        static const auto gauss = orvan::kit::makeGaussRule<16>();
        return gauss;
    }

    double df_;
    std::array<double, kPanels * 16> halfWidths_{};
    std::array<double, kPanels * 16> weights_{};
};

} // namespace

namespace {

// Lenth's series for t >= 0: the Poisson-weighted incomplete beta functions at
// x = t^2 / (t^2 + df), whose lower tails sum to P(T <= t) - Phi(-delta) and whose upper tails
// sum to P(T > t). Each is summed from its own tails, so a small one keeps its digits.
double noncentralTSeries(double df, double delta, double t, bool upper)
{
    const double x = t * t / (t * t + df);
    const double y = df / (t * t + df);
    const double lambda = delta * delta / 2;
    double sum = 0;
    const auto term = [&](double j) {
        const double logPoisson = lambda > 0 ? -lambda + j * std::log(lambda) : (j == 0 ? 0 : -INFINITY);
        const double p = std::exp(logPoisson - sp::logGamma(j + 1));
        const double q = delta == 0 ? 0
            : std::copysign(std::exp(logPoisson + std::log(std::fabs(delta)) - 0.5 * std::log(2.0) - sp::logGamma(j + 1.5)),
                delta);
        const sp::Tails half = sp::betaTails(x, y, j + 0.5, df / 2);
        const sp::Tails whole = sp::betaTails(x, y, j + 1, df / 2);
        const double part = upper ? p * half.upper + q * whole.upper : p * half.lower + q * whole.lower;
        return std::pair{part, p};
    };
    // Sum outward from the Poisson mode until the weights left are negligible and so is what
    // they add: a small upper tail takes most of its sum from terms of small weight.
    const double mode = std::floor(lambda);
    const auto negligible = [&](double part, double weight) {
        return weight < 1e-18 && std::fabs(part) <= 1e-17 * std::fabs(sum);
    };
    for (double j = mode; j < mode + 100000; j += 1) {
        const auto [part, weight] = term(j);
        sum += part;
        if (j > mode + 10 && negligible(part, weight))
            break;
    }
    for (double j = mode - 1; j >= 0; j -= 1) {
        const auto [part, weight] = term(j);
        sum += part;
        if (j < mode - 10 && negligible(part, weight))
            break;
    }
    return sum / 2;
}

// P(T <= t) for t < 0 and delta > 0, a far lower tail, as the mean of Phi(t u - delta) over
// u = sqrt(chi-square(df) / df): every term is positive, where either series would subtract
// nearly equal sums. The log of the integrand is concave in u, so its one mode is found by
// golden sections and the integral taken by Gauss-Legendre panels across the bump around it.
double noncentralTLowerByQuadrature(double df, double delta, double t)
{
    const double logFront = std::log(2.0) + df / 2 * std::log(df / 2) - sp::logGamma(df / 2);
    const auto logIntegrand = [&](double u) {
        const double phi = sp::normalCdf(t * u - delta);
        if (!(u > 0) || !(phi > 0))
            return -std::numeric_limits<double>::infinity();
        return std::log(phi) + logFront + (df - 1) * std::log(u) - df * u * u / 2;
    };
    double a = 0, b = 1 + 50 / std::sqrt(df);
    const double golden = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 200 && b - a > 1e-12 * b; ++i) {
        const double c = b - golden * (b - a), d = a + golden * (b - a);
        if (logIntegrand(c) >= logIntegrand(d))
            b = d;
        else
            a = c;
    }
    const double mode = (a + b) / 2;
    const double top = logIntegrand(mode);
    if (!std::isfinite(top))
        return 0;
    // The bump's width from the curvature at the mode.
    const double h = 1e-4 * mode;
    const double curvature = (logIntegrand(mode + h) - 2 * top + logIntegrand(mode - h)) / (h * h);
    const double width = curvature < 0 ? 1 / std::sqrt(-curvature) : mode;
    const double from = std::max(0.0, mode - 40 * width), to = mode + 40 * width;
    static const auto rule = orvan::kit::makeGaussRule<16>();
    constexpr int kPanels = 64;
    double sum = 0;
    for (int panel = 0; panel < kPanels; ++panel) {
        const double lo = from + (to - from) * panel / kPanels, hi = from + (to - from) * (panel + 1) / kPanels;
        for (int i = 0; i < 16; ++i) {
            const double u = (lo + hi) / 2 + (hi - lo) / 2 * rule.x[static_cast<std::size_t>(i)];
            sum += (hi - lo) / 2 * rule.w[static_cast<std::size_t>(i)] * std::exp(logIntegrand(u) - top);
        }
    }
    return sum * std::exp(top);
}

} // namespace

double NoncentralTCdf(double df, double delta, double t)
{
    if (!(df > 0) || !std::isfinite(delta) || std::isnan(t))
        return std::numeric_limits<double>::quiet_NaN();
    // Below 0, P(T <= t) is the upper tail of the distribution with -delta at -t: its series has
    // only positive terms when delta is not above 0; otherwise the tail is integrated.
    if (t < 0)
        return delta <= 0 ? noncentralTSeries(df, -delta, -t, true) : noncentralTLowerByQuadrature(df, delta, t);
    return sp::normalCdf(-delta) + noncentralTSeries(df, delta, t, false);
}

double NoncentralTQuantile(double df, double delta, double probability)
{
    if (!(df > 0) || !std::isfinite(delta) || !(probability > 0 && probability < 1))
        return std::numeric_limits<double>::quiet_NaN();
    // The normal approximation of Jennett and Welch as the starting point.
    const double z = sp::normalQuantile(probability);
    const double a = 1 - 1 / (4 * df);
    const double big = a * a - z * z / (2 * df);
    double start = big > 0 ? (a * delta + std::sqrt(std::max(0.0, delta * delta * a * a - (delta * delta - z * z) * big))) / big
                           : delta + z;
    if (!std::isfinite(start))
        start = delta + z;
    return SolveIncreasingFrom([&](double t) { return NoncentralTCdf(df, delta, t) - probability; }, start, false);
}

std::optional<double> NormalToleranceFactor(double p, double g, int n, int sides)
{
    if (n < 5 || !(p > 0 && p < 1) || !(g > 0 && g < 1))
        return std::nullopt;
    const double root = std::sqrt(static_cast<double>(n));
    if (sides != 2)
        return NoncentralTQuantile(n - 1, sp::normalQuantile(p) * root, g) / root;
    // Howe's approximation starts the search for the exact factor.
    const double df = n - 1;
    const double chi = sp::gammaQuantile(1 - g, g, df / 2) * 2;
    const double start = sp::normalQuantile((1 + p) / 2) * std::sqrt(df * (1 + 1.0 / n) / chi);
    const TwoSidedConfidence confidence(p, n);
    return SolveIncreasingFrom([&](double k) { return confidence(k) - g; }, start, true);
}

std::optional<double> OrderStatisticCoverage(int n, int cut, double confidence)
{
    const double a = n - cut + 1, b = cut;
    if (cut < 1 || a < 1 || !(confidence > 0 && confidence < 1))
        return std::nullopt;
    return sp::betaQuantile(1 - confidence, confidence, a, b).x;
}

std::optional<double> OrderStatisticConfidence(int n, int cut, double proportion)
{
    const double a = n - cut + 1, b = cut;
    if (cut < 1 || a < 1 || !(proportion > 0 && proportion < 1))
        return std::nullopt;
    return sp::betaTails(proportion, 1 - proportion, a, b).upper;
}

std::optional<double> DistributionFreeCoverage(int n, int depth, double confidence)
{
    if (depth < 1 || depth > n)
        return std::nullopt;
    return OrderStatisticCoverage(n, 2 * depth, confidence);
}

std::optional<double> DistributionFreeConfidence(int n, int depth, double proportion)
{
    if (depth < 1 || depth > n)
        return std::nullopt;
    return OrderStatisticConfidence(n, 2 * depth, proportion);
}

} // namespace modframework
