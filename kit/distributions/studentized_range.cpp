#include <algorithm>
#include <array>
#include <mutex>
#include <cmath>
#include <utility>
#include <vector>

#include "kit/distributions/arguments.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/distribution_core.h"
#include "kit/distributions/gauss_legendre.h"
#include "kit/guarded_math.h"
#include "records/missing_value.h"

namespace orvan::kit {

namespace {

// The starting formula of Lund and Lund (AS 190), from the normal quantile t at (1 + p) / 2.
double startFromNormalQuantile(double df, double r, double t)
{
    if (df < 120)
        t = t + (t * t * t + t) / (4 * df);
    double q = 0.8843 - 0.2368 * t;
    if (df < 120)
        q = q + (1.208 * t - 1.214) / df;
    return t * (q * SafeLog(r - 1) + 1.4142);
}

constexpr double kLogRootTwoPi = 0.91893853320467274178;
// Integrands are cut where they fall below e^-42 (6e-19).
constexpr double kLogNegligible = -42;
// The widest panel of the outer integral about its peak, absolutely, in standard deviations
// of the chi variable's logarithm, and in units of 1 / (r - 1), the steepest slope of
// ln W(q e^u). These and the constants below keep the integrals within 1e-13 of a ten times
// finer integration over 1 to 1e5 degrees of freedom and 3 to 100 means.
constexpr double kMaxPanel = 1.0;
constexpr double kPanelSigmas = 5.0;
constexpr double kPanelSlope = 40.0;
// Below the peak the panels grow by this factor up to kGrowLimit over the exponential rate.
constexpr double kGrowth = 1.5;
constexpr double kGrowLimit = 16.0;
// W(w) is close to a power of w below this w.
constexpr double kPowerLawRange = 0.5;
// Degrees of freedom from which the studentized range is that of known variance.
constexpr double kEndlessDf = 1e30;
// W(w) below this counts as nothing beside 1.
constexpr double kRangeNegligible = 1e-17;

const GaussRule<16>& gaussLegendre16()
{
    static const GaussRule<16> rule = makeGaussRule<16>();
    return rule;
}

// Calls f(x, weight) at the nodes of the 16-point rule on `panels` equal panels of [a, b].
template <class F> void forEachGaussNode(double a, double b, int panels, F f)
{
    const GaussRule<16>& rule = gaussLegendre16();
    const double half = (b - a) / panels / 2;
    for (int panel = 0; panel < panels; ++panel) {
        const double mid = a + (2 * panel + 1) * half;
        for (int i = 0; i < 16; ++i)
            f(mid + half * rule.x[i], half * rule.w[i]);
    }
}

// e^x - 1 - x, without the cancellation about 0.
double expm1MinusX(double x)
{
    if (std::fabs(x) >= 0.5)
        return std::expm1(x) - x;
    double term = x * x / 2;
    double sum = term;
    for (int k = 3; k <= 20; ++k) {
        term *= x / k;
        sum += term;
    }
    return sum;
}

// d^n for a whole n >= 0, by squaring.
double wholePower(double d, int n)
{
    double result = 1;
    for (; n > 0; n >>= 1, d *= d)
        if (n & 1)
            result *= d;
    return result;
}

// A distribution function's two tails at one point, each computed in its own right, and its
// density there.
struct RangeValue {
    double lower = 0;
    double upper = 1;
    double slope = 0;
};

// Where the upper tail of the range is wanted, the part of the integrand about z = w / 2 must
// lie inside the grid with this many standard deviations to spare (e^-(6^2) < 1e-15).
constexpr double kUpperMargin = 6.0;
// 1 - W(w) underflows beyond this w.
constexpr double kFarRange = 60.0;
// The far grid of the upper tail reaches up to here, where phi(z) is close to underflow.
constexpr double kFarEnd = 37.0;

// The distribution function W of the range of r standard normals and its density,
//   W(w) = r * integral of phi(z) (Phi(z) - Phi(z - w))^(r - 1) dz,
// and its upper tail 1 - W(w) from
//   r * integral of phi(z) (Phi(z)^(r - 1) - (Phi(z) - Phi(z - w))^(r - 1)) dz,
// whose integrand keeps its relative accuracy when W is close to 1. The integrals are taken
// by the composite 16-point Gauss-Legendre rule.
class NormalRange {
public:
    explicit NormalRange(double r) : r_(r)
    {
        if (r_ == 2)
            return; // W(w) = erf(w / 2)
        // r phi(z) Phi(z)^(r - 1), the density of the largest of r normals, bounds the
        // integrand; it is negligible below zLow and above zHigh.
        zHigh_ = std::sqrt(2 * (-kLogNegligible + std::log(r_)));
        double zLow = -9;
        double hi = 0;
        for (int i = 0; i < 50; ++i) {
            const double mid = (zLow + hi) / 2;
            const double logBound =
                std::log(r_) - mid * mid / 2 - kLogRootTwoPi + (r_ - 1) * std::log(special::normalCdf(mid));
            (logBound > kLogNegligible ? hi : zLow) = mid;
        }
        // The integrand narrows as r grows.
        width_ = std::min(2.0, 10 / std::sqrt(r_));
        const int panels = static_cast<int>(std::ceil((zHigh_ - zLow) / width_));
        forEachGaussNode(zLow, zHigh_, panels, [&](double z, double weight) { nodes_.push_back(makeNode(z, weight)); });
        whole_ = r_ == std::floor(r_) && r_ <= 1000;
    }

    RangeValue operator()(double w, Tail tail) const
    {
        if (!(w > 0))
            return {};
        if (r_ == 2)
            return {std::erf(w / 2), std::erfc(w / 2), std::exp(-w * w / 4) / std::sqrt(M_PI)};
        if (tail == Tail::Upper)
            return upper(w);
        if (w >= 2 * zHigh_)
            return {1, 0, 0};
        RangeValue sum;
        for (const Node& node : nodes_) {
            // Phi(z) - Phi(z - w) from the tail in which it keeps its digits.
            const double zw = node.z - w;
            const double d = zw > 0 ? special::normalCdf(-zw) - node.upper : node.lower - special::normalCdf(zw);
            if (!(d > 0))
                continue;
            const double power = whole_ ? wholePower(d, static_cast<int>(r_) - 2) : std::pow(d, r_ - 2);
            sum.lower += node.weight * power * d;
            sum.slope += node.weight * power * std::exp(-zw * zw / 2 - kLogRootTwoPi);
        }
        sum.slope *= r_ - 1;
        sum.lower = std::min(sum.lower, 1.0);
        sum.upper = std::max(1 - sum.lower, 0.0);
        return sum;
    }

    double r() const { return r_; }

private:
    struct Node {
        double z;
        double weight; // r times the rule's weight times phi(z)
        double lower;  // Phi(z)
        double upper;  // 1 - Phi(z)
        double top;    // weight Phi(z)^(r - 1)
    };

    Node makeNode(double z, double weight) const
    {
        const double lower = special::normalCdf(z);
        const double w = r_ * weight * std::exp(-z * z / 2 - kLogRootTwoPi);
        return {z, w, lower, special::normalCdf(-z), w * std::exp((r_ - 1) * std::log(lower))};
    }

    // 1 - W(w) and W'(w). Far out the integrand lies about z = w / 2, beyond the grid of W:
    // a second grid carries it on there.
    RangeValue upper(double w) const
    {
        RangeValue sum{0, 0, 0};
        const auto add = [&](const Node& node) {
            const double zw = node.z - w;
            const double d = zw > 0 ? special::normalCdf(-zw) - node.upper : node.lower - special::normalCdf(zw);
            if (!(d > 0)) {
                sum.upper += node.top;
                return;
            }
            // ln((Phi(z) - Phi(z - w)) / Phi(z)), from whichever of the two keeps its digits.
            const double logRatio =
                zw > 0 ? std::log(d) - std::log(node.lower) : std::log1p(-special::normalCdf(zw) / node.lower);
            sum.upper -= node.top * std::expm1((r_ - 1) * logRatio);
            sum.slope += node.weight * std::exp((r_ - 2) * std::log(d) - zw * zw / 2 - kLogRootTwoPi);
        };
        for (const Node& node : nodes_)
            add(node);
        if (w / 2 + kUpperMargin > zHigh_) {
            std::call_once(farBuilt_, [this] {
                const int panels = static_cast<int>(std::ceil((kFarEnd - zHigh_) / width_));
                forEachGaussNode(zHigh_, kFarEnd, panels,
                                 [&](double z, double weight) { far_.push_back(makeNode(z, weight)); });
            });
            for (const Node& node : far_)
                add(node);
        }
        sum.slope *= r_ - 1;
        sum.upper = std::clamp(sum.upper, 0.0, 1.0);
        sum.lower = std::max(1 - sum.upper, 0.0);
        return sum;
    }

    double r_;
    double zHigh_ = 0;
    double width_ = 2;
    bool whole_ = false;
    std::vector<Node> nodes_;
    mutable std::once_flag farBuilt_;
    mutable std::vector<Node> far_;
};

// P(s <= e^u) for the scaled chi variable s with 2 f degrees of freedom: the gamma distribution's
// lower tail at f e^(2u), by its leading term x^f / gamma(f + 1) where x is too small for a
// double (the next term is f x / (f + 1) of it).
double chiScaleBelow(double f, double u)
{
    const double logX = std::log(f) + 2 * u;
    if (logX < -700)
        return std::exp(f * logX - special::logGamma(f + 1));
    return gammaDistribution(std::exp(logX), f, Tail::Lower);
}

// P(range/s <= q) (or its upper tail) and the density in q, as the integral over u = ln s, s
// the scaled chi variable with df degrees of freedom, of its density times W(q s). The density
// of u, exp(c0 - df (e^(2u) - 1 - 2u) / 2), is near a normal one of variance 1 / (2 df) for
// many degrees of freedom and has a long exponential lower tail for few. The limits leave out
// less than e^-42 of the integrand; for the upper tail, less than e^-42 times logScale, what
// the caller expects the tail to be.
RangeValue studentizedRange(double df, const NormalRange& range, double q, Tail tail, double logScale)
{
    if (!(q > 0))
        return {};
    if (std::isinf(q))
        return {1, 0, 0};
    // Beyond kEndlessDf the chi variable's spread (its logarithm's standard deviation is
    // 1 / sqrt(2 df)) is below the rounding of q, and the panels of the integral below would be
    // finer than the limits can be placed, without end.
    if (df > kEndlessDf)
        return range(q, tail);
    const bool lowerTail = tail == Tail::Lower;
    const double logCut = kLogNegligible + logScale;
    const double r = range.r();
    const double f = df / 2;
    const double c0 = f < 10 ? std::log(2.0) + f * std::log(f) - f - special::logGamma(f)
                             : std::log(2.0) + 0.5 * std::log(f) - kLogRootTwoPi - special::stirlingCorrection(f);
    const auto logDensity = [&](double u) { return c0 - df * expm1MinusX(2 * u) / 2; };
    // W(w) <= min(1, r (w / sqrt(2 pi))^(r - 1)), and 1 - W(w) <= 1.
    const auto logBound = [&](double u) {
        if (!lowerTail)
            return logDensity(u);
        return logDensity(u) + std::min(0.0, std::log(r) + (r - 1) * (std::log(q) + u - kLogRootTwoPi));
    };
    const auto bisect = [&](auto g, double lo, double hi) {
        for (int i = 0; i < 60; ++i) {
            const double mid = lo + (hi - lo) / 2;
            (g(mid) > logCut ? hi : lo) = mid;
        }
        return lo;
    };
    // The density of u is below exp(c0 - df u^2) above 0 and below exp(c0 + df / 2 + df u).
    // Above its peak the upper tail's integrand falls faster than the density, so the density
    // alone sets the upper limit of both.
    const double uHigh = -bisect([&](double u) { return logDensity(-u) - logScale; },
                                 -std::sqrt(std::max(c0 - kLogNegligible, 1.0) / df), 0.0);
    const double uLow = logBound(0) > logCut ? bisect(logBound, std::min((logCut - c0) / df - 0.5, -1.0), 0.0) : 0.0;
    double width = std::min({kMaxPanel, kPanelSigmas / std::sqrt(2 * df), kPanelSlope / (r - 1)});
    // ln(1 - W(w)) falls off like -w^2 / 4, which narrows the upper tail's peak where w = q e^u
    // is large; beyond kFarRange the integrand is below every cut.
    if (!lowerTail)
        width = std::min(width, kPanelSigmas / std::min(q, kFarRange));
    RangeValue result{0, 0, 0};
    const auto add = [&](double u, double weight) {
        const double e = logDensity(u);
        if (e < logCut - 10)
            return;
        const double s = std::exp(u);
        const RangeValue w = range(q * s, tail);
        const double g = weight * std::exp(e);
        result.lower += g * w.lower;
        result.upper += g * w.upper;
        result.slope += g * s * w.slope;
    };
    // Beyond kFarRange the upper tail's integrand has underflowed: with a large q the panels
    // stop there rather than step through the hundreds of units of u above it.
    const double uTop = lowerTail ? uHigh : std::clamp(std::log(kFarRange / q), uLow, uHigh);
    const double split = std::clamp(0.0, uLow, uTop);
    if (uTop > split)
        forEachGaussNode(split, uTop, std::clamp(static_cast<int>(std::ceil((uTop - split) / width)), 1, 400), add);
    // Below the peak the density falls off exponentially, and so does W(q e^u) once q e^u is
    // small: there the panels widen as far as the 16-point rule integrates such an exponential
    // (whose rate is at most df + r - 1).
    const double grade = std::min(split, std::log(kPowerLawRange / q));
    const double widest = std::max(width, kGrowLimit / (df + r - 1));
    // In the upper tail, below uFlat the range's own tail 1 - W(q e^u) is 1 to a double's
    // precision (W(w) <= r (w / sqrt(2 pi))^(r - 1) < 1e-17), and the integral there is
    // P(s <= e^uFlat), the chi-square's lower tail; with few degrees of freedom that part
    // reaches down to about -42 / df, which panels of width 1 / (r - 1) would never cover.
    const double uFlat = lowerTail ? uLow
                                   : std::clamp(std::log(std::sqrt(2 * M_PI) / q) +
                                                    (std::log(kRangeNegligible) - std::log(r)) / (r - 1),
                                                uLow, split);
    double h = width;
    for (double top = split; top > uFlat; top -= h) {
        if (top <= grade)
            h = std::min(h * kGrowth, widest);
        forEachGaussNode(std::max(top - h, uFlat), top, 1, add);
    }
    if (uFlat > uLow)
        result.upper += chiScaleBelow(f, uFlat);
    result.lower = std::min(result.lower, 1.0);
    result.upper = std::min(result.upper, 1.0);
    return result;
}

// Both tails at q; the upper one with limits that follow it down however small it is.
RangeValue studentizedRange(double df, const NormalRange& range, double q, Tail tail)
{
    if (tail == Tail::Lower)
        return studentizedRange(df, range, q, tail, 0);
    double logScale = 0;
    RangeValue value;
    for (int pass = 0; pass < 6; ++pass) {
        value = studentizedRange(df, range, q, tail, logScale);
        // Limits set for a tail within e^-7 of the one found keep e^-35 of it.
        if (!(std::log(value.upper) < logScale - 7))
            break;
        logScale = std::max(std::log(value.upper), logScale - 200);
    }
    return value;
}

} // namespace

double studentizedRangeStart(double df, double r, double p)
{
    return startFromNormalQuantile(df, r, normalQuantile(0.5 + 0.5 * p, Tail::Lower));
}

double studentizedRangeDistribution(double q, double r, double df, Tail tail)
{
    detail::checkDegreesOfFreedom(df);
    const bool lower = tail == Tail::Lower;
    if (!(r > 1))
        return (q > 0) == lower ? 1 : 0; // the range of one mean is 0
    const RangeValue value = studentizedRange(df, NormalRange(r), q, tail);
    return lower ? value.lower : value.upper;
}

double studentizedRangeQuantile(double p, double r, double df, Tail tail)
{
    const bool lowerTail = tail == Tail::Lower;
    if (lowerTail ? p <= 0 : p >= 1)
        return 0;
    detail::checkProbability(p);
    if (lowerTail ? p == 1.0 : p == 0.0)
        return records::kMissing;
    detail::checkDegreesOfFreedom(df);
    // The lower and the upper tail probability, each exact where it is the smaller.
    const double lower = lowerTail ? p : 1 - p;
    const double upper = lowerTail ? 1 - p : p;
    if (r == 2.0)
        return SafeSqrt(2) * tQuantile(upper / 2, df, Tail::Upper);
    // For a small upper tail (1 + p) / 2 is 1 - upper / 2 before rounding.
    double start = lowerTail ? studentizedRangeStart(df, r, p)
                             : startFromNormalQuantile(df, r, normalQuantile(upper / 2, Tail::Upper));
    // Far out the upper tail is close to the sum over the r (r - 1) / 2 pairs of means of
    // P(|T| > q / sqrt 2), where the classical start fails.
    if (!(start > 0 && std::isfinite(start)) || upper < 1e-4)
        start = SafeSqrt(2) * tQuantile(upper / (r * (r - 1)), df, Tail::Upper);
    const NormalRange range(r);
    // Newton's method on ln q against the log of the smaller tail, which is close to straight
    // in both tails; the flat upper tail at few degrees of freedom needs it.
    const auto eval = [&](double v) {
        const double q = std::exp(v);
        if (lower <= 0.5) {
            const RangeValue at = studentizedRange(df, range, q, Tail::Lower);
            return std::pair{std::log(at.lower) - std::log(lower), q * at.slope / at.lower};
        }
        const RangeValue at = studentizedRange(df, range, q, Tail::Upper);
        return std::pair{std::log(upper) - std::log(at.upper), q * at.slope / at.upper};
    };
    const double v0 = start > 0 && std::isfinite(start) ? std::log(start) : 0.0;
    const double q = std::exp(special::solveIncreasing(eval, v0, -detail::kInfinity, detail::kInfinity, 0, 1e-9));
    // With very few degrees of freedom q can lie beyond what a double holds.
    return std::isfinite(q) ? q : records::kMissing;
}

} // namespace orvan::kit
