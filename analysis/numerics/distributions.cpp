#include "analysis/numerics/distributions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/numerics/guarded_math.h"
#include "analysis/numerics/special_functions.h"
#include "platform/exceptions.h"
#include "records/missing_value.h"

namespace orvan {

namespace {

using records::kMissing;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// What a quantile with no finite value gives, as the normal quantile does at p = 1.
constexpr double kEndless = 1e200;

[[noreturn]] void refuse(const char* what) { throw platform::UserError(what); }

void checkDegreesOfFreedom(double df)
{
    if (!(df > 0))
        refuse("degrees of freedom not above zero");
}

void checkProbability(double p)
{
    if (!(p >= 0 && p <= 1))
        refuse("probability outside 0 to 1");
}

// x = df / (df + t^2) and y = t^2 / (df + t^2), each to its own relative accuracy.
special::BetaPoint tPoint(double t, double df)
{
    const double t2 = t * t;
    if (t2 < df) {
        const double r = t2 / df;
        return {1 / (1 + r), r / (1 + r)};
    }
    const double r = df / t2;
    return {r / (1 + r), 1 / (1 + r)};
}

// The beta variable of F = x: df1 x / (df1 x + df2), and its complement.
special::BetaPoint fPoint(double x, double df1, double df2)
{
    const double r = df2 / df1 / x;  // y / x
    if (r > 1) {
        const double s = 1 / r;
        return {s / (1 + s), 1 / (1 + s)};
    }
    return {1 / (1 + r), r / (1 + r)};
}

}  // namespace

double NormalCdf(double z) { return special::normalCdf(z); }

double InverseNormal(double p)
{
    if (p == 1.0)
        return 1e200;
    if (p == 0.0)
        return -1e200;
    checkProbability(p);
    return special::normalQuantile(p);
}

double TDistCdf(double t, double df)
{
    if (df == 0.0)
        return t > 0 ? 1 : t < 0 ? 0 : 0.5;
    checkDegreesOfFreedom(df);
    if (std::isinf(df))
        return special::normalCdf(t);
    // P(T <= -|t|) = I_x(df / 2, 1 / 2) / 2; the body from the complement, which is then the
    // one computed directly.
    const special::BetaPoint point = tPoint(t, df);
    const special::Tails tails = special::betaTails(point.x, point.y, df / 2, 0.5);
    return t < 0 ? tails.lower / 2 : 0.5 + tails.upper / 2;
}

double TQuantile(double p, double df)
{
    if (df == 0.0 || !(p > 0.0 && p < 1.0))
        return kMissing;
    checkDegreesOfFreedom(df);
    if (std::isinf(df))
        return special::normalQuantile(p);
    // The lower tail q = min(p, 1 - p) gives -|t|; both q and 1 - 2q are exact where they are
    // the smaller.
    const double q = p < 0.5 ? p : 1 - p;
    const double centre = q >= 0.25 ? std::fabs(2 * p - 1) : 1 - 2 * q;
    double t;
    if (df == 1.0) {
        t = q < 0.25 ? -1 / std::tan(M_PI * q) : std::tan(M_PI * (q - 0.5));
    } else if (df == 2.0) {
        t = (2 * q - 1) / std::sqrt(2 * q * (1 - q));
    } else {
        const special::BetaPoint point = special::betaQuantile(2 * q, centre, df / 2, 0.5);
        t = -std::sqrt(df * (point.y / point.x));
    }
    if (!std::isfinite(t))
        return kMissing;
    return p < 0.5 ? t : -t;
}

double GammaFunction(double x)
{
    if (x == 0.0)
        return kMissing;
    if (x < 0) {
        const double k = std::fabs(std::floor(x));
        if (x + k == 0.0)
            return kMissing;  // a pole at a negative whole number
        double g = GammaFunction(x + k);
        for (double i = 0; i < k; ++i)
            g /= x + i;
        return g;
    }
    if (x < 1)
        return GammaFunction(x + 1) / x;
    return SafeExp(special::logGamma(x));
}

double LogGamma(double x)
{
    if (x > 0)
        return special::logGamma(x);
    return SafeLog(GammaFunction(x));
}

double LogGammaLanczos(double x)
{
    if (!(x > 0 && x < 170))
        return kMissing;
    return special::logGamma(x);
}

double IncompleteBeta(double x, double a, double b)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    if (!(a > 0 && b > 0))
        refuse("incomplete beta of a parameter not above zero");
    return special::betaTails(x, 1 - x, a, b).lower;
}

double ChiSquareCdf(double x, double df)
{
    if (x <= 0)
        return 0;
    if (df == 0.0)
        return 1;
    checkDegreesOfFreedom(df);
    return special::gammaTails(df / 2, x / 2).lower;
}

double ChiSquareQuantile(double p, double df)
{
    if (p <= 0)
        return 0;
    checkProbability(p);
    if (df == 0.0)
        return 0;
    checkDegreesOfFreedom(df);
    if (p == 1.0)
        return kEndless;
    return 2 * special::gammaQuantile(p, 1 - p, df / 2);
}

double FDensity(double x, double df1, double df2)
{
    if (x <= 0)
        return 0;
    checkDegreesOfFreedom(std::min(df1, df2));
    const special::BetaPoint point = fPoint(x, df1, df2);
    // x y times the beta density is x^a y^b / B(a, b); the change of variable leaves x^a y^b /
    // (B(a, b) x) for F.
    const double v = special::betaLogPrefactor(point.x, point.y, df1 / 2, df2 / 2) - std::log(x);
    if (v < std::log(1e-14))
        return 1e-14;
    return SafeExp(v);
}

double FDistCdf(double x, double df1, double df2)
{
    if (!(df1 >= 1 && df2 >= 1 && x > 0))
        return 0;
    const special::BetaPoint point = fPoint(x, df1, df2);
    return std::clamp(special::betaTails(point.x, point.y, df1 / 2, df2 / 2).lower, 0.0, 1.0);
}

double FQuantile(double p, double df1, double df2)
{
    if (p <= 0)
        return 0;
    checkProbability(p);
    checkDegreesOfFreedom(std::min(df1, df2));
    const special::BetaPoint point = special::betaQuantile(p, 1 - p, df1 / 2, df2 / 2);
    if (!(point.y > 0))
        return kEndless;
    return std::min(df2 / df1 * (point.x / point.y), kEndless);
}

double InverseIncompleteBeta(double p, double a, double b)
{
    if (p >= 1)
        return 1;
    if (p <= 0)
        return 0;
    if (!(a > 0 && b > 0))
        refuse("incomplete beta of a parameter not above zero");
    return std::max(special::betaQuantile(p, 1 - p, a, b).x, 1e-14);
}

double StudentizedRangeStart(double df, double r, double p)
{
    // The starting formula of Lund and Lund (AS 190).
    double t = InverseNormal(0.5 + 0.5 * p);
    if (df < 120)
        t = t + (t * t * t + t) / (4 * df);
    double q = 0.8843 - 0.2368 * t;
    if (df < 120)
        q = q + (1.208 * t - 1.214) / df;
    return t * (q * SafeLog(r - 1) + 1.4142);
}

namespace {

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

// The n-point Gauss-Legendre rule on [-1, 1] to full precision, by Newton's method on the
// Legendre polynomial from the usual starting values.
template <int N>
struct GaussRule {
    std::array<double, N> x{};
    std::array<double, N> w{};
};

template <int N>
GaussRule<N> makeGaussRule()
{
    GaussRule<N> rule;
    for (int i = 0; i < N; ++i) {
        double x = std::cos(M_PI * (i + 0.75) / (N + 0.5));
        double derivative = 1;
        for (int iteration = 0; iteration < 100; ++iteration) {
            double p0 = 1;
            double p1 = x;
            for (int j = 2; j <= N; ++j) {
                const double p2 = ((2 * j - 1) * x * p1 - (j - 1) * p0) / j;
                p0 = p1;
                p1 = p2;
            }
            derivative = N * (x * p1 - p0) / (x * x - 1);
            const double dx = p1 / derivative;
            x -= dx;
            if (std::fabs(dx) <= 1e-16)
                break;
        }
        rule.x[i] = x;
        rule.w[i] = 2 / ((1 - x * x) * derivative * derivative);
    }
    return rule;
}

const GaussRule<16>& gaussLegendre16()
{
    static const GaussRule<16> rule = makeGaussRule<16>();
    return rule;
}

// Calls f(x, weight) at the nodes of the 16-point rule on `panels` equal panels of [a, b].
template <class F>
void forEachGaussNode(double a, double b, int panels, F f)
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

struct ValueAndSlope {
    double value = 0;
    double slope = 0;
};

// The distribution function W of the range of r standard normals and its density,
//   W(w) = r * integral of phi(z) (Phi(z) - Phi(z - w))^(r - 1) dz,
// the integral by the composite 16-point Gauss-Legendre rule.
class NormalRange {
public:
    explicit NormalRange(double r) : r_(r)
    {
        if (r_ == 2)
            return;  // W(w) = erf(w / 2)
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
        const double width = std::min(2.0, 10 / std::sqrt(r_));
        const int panels = static_cast<int>(std::ceil((zHigh_ - zLow) / width));
        forEachGaussNode(zLow, zHigh_, panels, [&](double z, double weight) {
            nodes_.push_back({z, r_ * weight * std::exp(-z * z / 2 - kLogRootTwoPi), special::normalCdf(z),
                              special::normalCdf(-z)});
        });
        whole_ = r_ == std::floor(r_) && r_ <= 1000;
    }

    ValueAndSlope operator()(double w) const
    {
        if (!(w > 0))
            return {};
        if (r_ == 2)
            return {std::erf(w / 2), std::exp(-w * w / 4) / std::sqrt(M_PI)};
        if (w >= 2 * zHigh_)
            return {1, 0};
        ValueAndSlope sum;
        for (const Node& node : nodes_) {
            // Phi(z) - Phi(z - w) from the tail in which it keeps its digits.
            const double zw = node.z - w;
            const double d = zw > 0 ? special::normalCdf(-zw) - node.upper : node.lower - special::normalCdf(zw);
            if (!(d > 0))
                continue;
            const double power = whole_ ? wholePower(d, static_cast<int>(r_) - 2) : std::pow(d, r_ - 2);
            sum.value += node.weight * power * d;
            sum.slope += node.weight * power * std::exp(-zw * zw / 2 - kLogRootTwoPi);
        }
        sum.slope *= r_ - 1;
        sum.value = std::min(sum.value, 1.0);
        return sum;
    }

    double r() const { return r_; }

private:
    struct Node {
        double z;
        double weight;  // r times the rule's weight times phi(z)
        double lower;   // Phi(z)
        double upper;   // 1 - Phi(z)
    };
    double r_;
    double zHigh_ = 0;
    bool whole_ = false;
    std::vector<Node> nodes_;
};

// P(range/s <= q) and its derivative in q, as the integral over u = ln s, s the scaled chi
// variable with df degrees of freedom, of its density times W(q s). The density of u,
// exp(c0 - df (e^(2u) - 1 - 2u) / 2), is near a normal one of variance 1 / (2 df) for many
// degrees of freedom and has a long exponential lower tail for few; the limits leave out less
// than e^-42 of the integrand.
ValueAndSlope studentizedRange(double df, const NormalRange& range, double q)
{
    if (!(q > 0))
        return {};
    if (std::isinf(q))
        return {1, 0};
    if (std::isinf(df))
        return range(q);
    const double r = range.r();
    const double f = df / 2;
    const double c0 = f < 10 ? std::log(2.0) + f * std::log(f) - f - special::logGamma(f)
                             : std::log(2.0) + 0.5 * std::log(f) - kLogRootTwoPi - special::stirlingCorrection(f);
    const auto logDensity = [&](double u) { return c0 - df * expm1MinusX(2 * u) / 2; };
    // W(w) <= min(1, r (w / sqrt(2 pi))^(r - 1)).
    const auto logBound = [&](double u) {
        return logDensity(u) + std::min(0.0, std::log(r) + (r - 1) * (std::log(q) + u - kLogRootTwoPi));
    };
    const auto bisect = [](auto g, double lo, double hi) {
        for (int i = 0; i < 60; ++i) {
            const double mid = lo + (hi - lo) / 2;
            (g(mid) > kLogNegligible ? hi : lo) = mid;
        }
        return lo;
    };
    // The density of u is below exp(c0 - df u^2) above 0 and below exp(c0 + df / 2 + df u).
    const double uHigh =
        -bisect([&](double u) { return logDensity(-u); }, -std::sqrt(std::max(c0 - kLogNegligible, 1.0) / df), 0.0);
    const double uLow = logBound(0) > kLogNegligible
                            ? bisect(logBound, std::min((kLogNegligible - c0) / df - 0.5, -1.0), 0.0)
                            : 0.0;
    const double width = std::min({kMaxPanel, kPanelSigmas / std::sqrt(2 * df), kPanelSlope / (r - 1)});
    ValueAndSlope result;
    const auto add = [&](double u, double weight) {
        const double e = logDensity(u);
        if (e < kLogNegligible - 10)
            return;
        const double s = std::exp(u);
        const ValueAndSlope w = range(q * s);
        const double g = weight * std::exp(e);
        result.value += g * w.value;
        result.slope += g * s * w.slope;
    };
    const double split = std::clamp(0.0, uLow, uHigh);
    if (uHigh > split)
        forEachGaussNode(split, uHigh, std::clamp(static_cast<int>(std::ceil((uHigh - split) / width)), 1, 400), add);
    // Below the peak the density falls off exponentially, and so does W(q e^u) once q e^u is
    // small: there the panels widen as far as the 16-point rule integrates such an exponential
    // (whose rate is at most df + r - 1).
    const double grade = std::min(split, std::log(kPowerLawRange / q));
    const double widest = std::max(width, kGrowLimit / (df + r - 1));
    double h = width;
    for (double top = split; top > uLow; top -= h) {
        if (top <= grade)
            h = std::min(h * kGrowth, widest);
        forEachGaussNode(std::max(top - h, uLow), top, 1, add);
    }
    result.value = std::min(result.value, 1.0);
    return result;
}

}  // namespace

double StudentizedRangeCdf(double df, double r, double q, double /*step*/)
{
    checkDegreesOfFreedom(df);
    if (!(r > 1))
        return q > 0 ? 1 : 0;  // the range of one mean is 0
    return studentizedRange(df, NormalRange(r), q).value;
}

double StudentizedRangeQuantile(double df, double r, double p)
{
    if (p <= 0)
        return 0;
    checkProbability(p);
    if (p == 1.0)
        return kMissing;
    checkDegreesOfFreedom(df);
    if (r == 2.0)
        return SafeSqrt(2) * TQuantile(1 - (1 - p) / 2, df);
    const double start = StudentizedRangeStart(df, r, p);
    const NormalRange range(r);
    // Newton's method on ln q against the log of the smaller tail, which is close to straight
    // in both tails; the flat upper tail at few degrees of freedom needs it.
    const auto eval = [&](double v) {
        const double q = std::exp(v);
        const ValueAndSlope at = studentizedRange(df, range, q);
        if (p <= 0.5)
            return std::pair{std::log(at.value) - std::log(p), q * at.slope / at.value};
        const double upper = 1 - at.value;
        return std::pair{std::log(1 - p) - std::log(upper), q * at.slope / upper};
    };
    const double v0 = start > 0 && std::isfinite(start) ? std::log(start) : 0.0;
    return std::exp(special::solveIncreasing(eval, v0, -kInfinity, kInfinity, 0, 1e-9));
}

}  // namespace orvan
