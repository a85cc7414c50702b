// The distribution functions of the formula language and their quantiles. Everything rests on
// the error function, the logarithm of the gamma function and the incomplete gamma and beta
// ratios computed to double precision; the quantiles solve the distribution functions by
// safeguarded Newton steps, so every printed digit of a result is right.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "datasheet/formula_functions.h"

namespace gridell {

namespace {

constexpr double kMissing = records::kMissing;
constexpr double kEpsilon = 1e-16;

double outside(int code, int& domain)
{
    domain = code;
    return kMissing;
}

constexpr double kLargeShape = 15.0;
constexpr double kHalfLogTwoPi = 0.91893853320467274178;

// ln Γ(a) less its Stirling form (a - 1/2) ln a - a + ln √(2π).
double stirlingError(double a)
{
    if (a < kLargeShape)
        return std::lgamma(a) - ((a - 0.5) * std::log(a) - a + kHalfLogTwoPi);
    const double r = 1.0 / (a * a);
    return (1.0 / 12.0 - r * (1.0 / 360.0 - r * (1.0 / 1260.0 - r / 1680.0))) / a;
}

// t - ln(1 + t), t being x/a - 1, without the cancellation of the difference of large terms.
double deviance(double x, double a)
{
    const double t = x / a - 1.0;
    return std::fabs(t) < 0.5 ? t - std::log1p(t) : t - std::log(x / a);
}

// ln of x^a e^(-x) / Γ(a). Past small shapes both halves of a ln x - x - ln Γ(a) are large
// and their difference loses digits, so it is formed from the deviance of x from a.
double logGammaFront(double a, double x)
{
    if (a < kLargeShape)
        return a * std::log(x) - x - std::lgamma(a);
    return -a * deviance(x, a) + 0.5 * std::log(a) - kHalfLogTwoPi - stirlingError(a);
}

double logBeta(double a, double b)
{
    if (a < b)
        std::swap(a, b);
    if (b >= kLargeShape)
        return -0.5 * std::log(a) + kHalfLogTwoPi + (b - 0.5) * std::log(b / (a + b)) + a * std::log1p(-b / (a + b)) +
               stirlingError(a) + stirlingError(b) - stirlingError(a + b);
    if (a >= kLargeShape)
        return std::lgamma(b) -
               (b * std::log(a) + (a + b - 0.5) * std::log1p(b / a) - b + stirlingError(a + b) - stirlingError(a));
    return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
}

// ln of x^a y^b / B(a, b) with y = 1 - x, from the deviances of x and y from a/(a + b) and
// b/(a + b) when both shapes are large.
double logBetaFront(double a, double b, double x, double y)
{
    if (std::min(a, b) >= kLargeShape) {
        const double n = a + b;
        return -a * deviance(x * n, a) - b * deviance(y * n, b) + 0.5 * std::log(a * b / n) - kHalfLogTwoPi +
               stirlingError(n) - stirlingError(a) - stirlingError(b);
    }
    const double logX = x < 0.5 ? std::log(x) : std::log1p(-y);
    const double logY = y < 0.5 ? std::log(y) : std::log1p(-x);
    return a * logX + b * logY - logBeta(a, b);
}

constexpr double kLentzTiny = 1e-300;

// One step of Lentz's method for a continued fraction with partial numerator a and
// denominator b: updates c and d and returns the factor the convergent is multiplied by.
double lentzStep(double a, double b, double& c, double& d)
{
    d = a * d + b;
    if (std::fabs(d) < kLentzTiny)
        d = kLentzTiny;
    c = b + a / c;
    if (std::fabs(c) < kLentzTiny)
        c = kLentzTiny;
    d = 1.0 / d;
    return d * c;
}

// P(a, x) by its series (x below a + 1) or Q(a, x) by its continued fraction, as asked.
double incompleteGamma(double a, double x, bool upper)
{
    if (x <= 0.0)
        return upper ? 1.0 : 0.0;
    const double logFront = logGammaFront(a, x);
    if (x < a + 1.0) {
        double term = 1.0 / a, sum = term;
        for (int k = 1; k < 10000000; ++k) {
            term *= x / (a + k);
            sum += term;
            if (std::fabs(term) < std::fabs(sum) * kEpsilon)
                break;
        }
        const double p = std::exp(logFront) * sum;
        return upper ? 1.0 - p : p;
    }
    // Lentz's method for the continued fraction of Q.
    double b = x + 1.0 - a, c = 1.0 / kLentzTiny, d = 1.0 / b, h = d;
    for (int k = 1; k < 10000000; ++k) {
        b += 2.0;
        const double delta = lentzStep(-k * (k - a), b, c, d);
        h *= delta;
        if (std::fabs(delta - 1.0) < kEpsilon)
            break;
    }
    const double q = std::exp(logFront) * h;
    return upper ? q : 1.0 - q;
}

double betaContinuedFraction(double x, double a, double b)
{
    const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    double c = 1.0, d = 1.0 - qab * x / qap;
    if (std::fabs(d) < kLentzTiny)
        d = kLentzTiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1;; ++m) {
        // Parameters far out of any real use would take unbounded work: no value.
        if (m > 1000000)
            return std::nan("");
        const int m2 = 2 * m;
        h *= lentzStep(m * (b - m) * x / ((qam + m2) * (a + m2)), 1.0, c, d);
        const double delta = lentzStep(-(a + m) * (qab + m) * x / ((a + m2) * (qap + m2)), 1.0, c, d);
        h *= delta;
        if (std::fabs(delta - 1.0) < kEpsilon)
            break;
    }
    return h;
}

// I_x(a, b) when lower, else 1 - I_x(a, b), each without cancellation; y is 1 - x, passed so
// that a caller holding it exactly loses nothing.
double incompleteBeta(double x, double y, double a, double b, bool lower)
{
    if (x <= 0.0)
        return lower ? 0.0 : 1.0;
    if (y <= 0.0)
        return lower ? 1.0 : 0.0;
    const double logFront = logBetaFront(a, b, x, y);
    // A front that underflows leaves nothing of either tail to sum.
    if (std::exp(logFront) == 0.0)
        return x < (a + 1.0) / (a + b + 2.0) ? (lower ? 0.0 : 1.0) : (lower ? 1.0 : 0.0);
    if (x < (a + 1.0) / (a + b + 2.0)) {
        const double value = std::exp(logFront) * betaContinuedFraction(x, a, b) / a;
        return lower ? value : 1.0 - value;
    }
    const double value = std::exp(logFront) * betaContinuedFraction(y, b, a) / b;
    return lower ? 1.0 - value : value;
}

double betaDensity(double x, double y, double a, double b)
{
    return std::exp(logBetaFront(a, b, x, y)) / (x * y);
}

double normalCdf(double z)
{
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

// A rational start refined by Halley steps on the tail that holds p.
double inverseNormal(double p)
{
    if (p == 0.5)
        return 0.0;
    const double q = std::min(p, 1.0 - p);
    if (q <= 0.0)
        return p < 0.5 ? -HUGE_VAL : HUGE_VAL;
    const double y = std::sqrt(-2.0 * std::log(q));
    double z =
        -(y - (0.322232431088 + y * (1.0 + y * (0.342242088547 + y * (0.0204231210245 + y * 0.453642210148e-4)))) /
                  (0.099348462606 +
                   y * (0.588581570495 + y * (0.531103462366 + y * (0.10353775285 + y * 0.38560700634e-2)))));
    for (int k = 0; k < 3; ++k) {
        const double e = normalCdf(z) - q;
        const double u = e * std::sqrt(2.0 * std::numbers::pi) * std::exp(z * z / 2.0);
        z -= u / (1.0 + z * u / 2.0);
    }
    return p < 0.5 ? z : -z;
}

// Past this many degrees of freedom the beta ratio of the t distribution loses digits, while
// the normal form with its 1/df term is exact to double precision.
constexpr double kNormalDegrees = 1e8;

double tCdf(double t, double df)
{
    if (df > kNormalDegrees)
        return normalCdf(t) - std::exp(-t * t / 2.0) / std::sqrt(2.0 * std::numbers::pi) * (t * t * t + t) / (4.0 * df);
    const double t2 = t * t;
    // x = df/(df + t²) and its complement, each formed without cancellation.
    const double x = df / (df + t2), y = t2 / (df + t2);
    const double tail = incompleteBeta(x, y, df / 2.0, 0.5, true) / 2.0;
    return t < 0 ? tail : 1.0 - tail;
}

struct BetaPoint {
    double x, y; // the quantile and 1 minus it
};

// Solves I_x(a, b) = p, working on the side where the quantile keeps its precision.
BetaPoint inverseBeta(double p, double a, double b)
{
    if (p <= 0.0)
        return {0.0, 1.0};
    if (p >= 1.0)
        return {1.0, 0.0};
    // Solve in u for I_u(a', b') = target: u is x (lower side) or 1 - x with the shapes exchanged.
    const bool swap = p > 0.5;
    const double target = swap ? 1.0 - p : p;
    const double sa = swap ? b : a, sb = swap ? a : b;
    double lo = 0.0, hi = 1.0;
    // Start from the small-u form of the ratio, which holds where the target is small.
    double u = std::exp((std::log(target * sa) + logBeta(sa, sb)) / sa);
    if (!(u > 0.0 && u < 1.0))
        u = 0.5;
    for (int k = 0; k < 200; ++k) {
        const double f = incompleteBeta(u, 1.0 - u, sa, sb, true) - target;
        if (std::isnan(f))
            return {f, f};
        if (f == 0.0)
            break;
        if (f < 0)
            lo = u;
        else
            hi = u;
        const double density = betaDensity(u, 1.0 - u, sa, sb);
        double next = u - f / density;
        if (!(density > 0.0) || !(next > lo && next < hi))
            next = lo > 0.0 && hi / lo > 4.0 ? std::sqrt(lo * hi) : lo == 0.0 ? hi / 16.0 : (lo + hi) / 2.0;
        if (std::fabs(next - u) <= 4e-16 * u || hi - lo <= 4e-16 * hi) {
            u = next;
            break;
        }
        u = next;
    }
    return swap ? BetaPoint{1.0 - u, u} : BetaPoint{u, 1.0 - u};
}

double tQuantile(double p, double df)
{
    if (p == 0.5)
        return 0.0;
    if (df > kNormalDegrees) {
        const double z = inverseNormal(p);
        return z + (z * z * z + z) / (4.0 * df);
    }
    // The two-sided tail 2 min(p, 1 - p) is I_x(df/2, 1/2) with x = df/(df + t²).
    const double tail = 2.0 * std::min(p, 1.0 - p);
    const BetaPoint point = inverseBeta(tail, df / 2.0, 0.5);
    const double t = std::sqrt(df * point.y / point.x);
    return p < 0.5 ? -t : t;
}

// Beyond this many degrees of freedom the Wilson-Hilferty cube-root normal form is exact to
// double precision, while the series would take millions of terms.
constexpr double kCubeRootDegrees = 1e10;

double chiSquareCdf(double x, double df)
{
    if (df > kCubeRootDegrees)
        return normalCdf((std::cbrt(x / df) - 1.0 + 2.0 / (9.0 * df)) * std::sqrt(4.5 * df));
    return incompleteGamma(df / 2.0, x / 2.0, false);
}

double chiSquareQuantile(double p, double df)
{
    const double a = df / 2.0;
    const bool upper = p > 0.5;
    const double target = upper ? 1.0 - p : p;
    // Wilson-Hilferty start, or the small-x form of the ratio where that is negative.
    const double z = inverseNormal(p), c = 2.0 / (9.0 * df);
    if (df > kCubeRootDegrees)
        return df * std::pow(1.0 - c + z * std::sqrt(c), 3.0);
    double x = df * std::pow(1.0 - c + z * std::sqrt(c), 3.0) / 2.0;
    if (!(x > 0.0) || p < 0.05)
        x = std::exp((std::log(p) + std::lgamma(a + 1.0)) / a);
    double lo = 0.0, hi = HUGE_VAL;
    for (int k = 0; k < 200; ++k) {
        double f = incompleteGamma(a, x, upper) - target;
        if (upper)
            f = -f;
        if (std::isnan(f))
            return f;
        if (f == 0.0)
            break;
        if (f < 0)
            lo = x;
        else
            hi = x;
        const double density = std::exp(logGammaFront(a, x)) / x;
        double next = x - f / density;
        if (!(density > 0.0) || !(next > lo && next < hi)) {
            if (hi == HUGE_VAL)
                next = 2.0 * x;
            else if (lo == 0.0)
                next = hi / 16.0;
            else
                next = hi / lo > 4.0 ? std::sqrt(lo * hi) : (lo + hi) / 2.0;
        }
        if (std::fabs(next - x) <= 4e-16 * x || (hi != HUGE_VAL && hi - lo <= 4e-16 * hi)) {
            x = next;
            break;
        }
        x = next;
    }
    return 2.0 * x;
}

double fCdf(double x, double df1, double df2)
{
    if (x <= 0.0)
        return 0.0;
    if (std::isinf(x))
        return 1.0;
    const double u = df1 * x, v = df2;
    return incompleteBeta(u / (u + v), v / (u + v), df1 / 2.0, df2 / 2.0, true);
}

double fQuantile(double p, double df1, double df2)
{
    const BetaPoint m = inverseBeta(p, df1 / 2.0, df2 / 2.0);
    return df2 * m.x / (df1 * m.y);
}

// clang-format off
constexpr struct {
    int code;
    ElementFunction function;
} kDistributionFunctions[] = {
    {300, [](const double* v, int& d) { return v[2] <= 0 ? outside(300, d) : normalCdf((v[0] - v[1]) / v[2]); }},
    {301, [](const double* v, int& d) {
        return v[0] <= 0 || v[0] >= 1 || v[2] <= 0 ? outside(301, d) : v[1] + v[2] * inverseNormal(v[0]); }},
    // No argument is tested: no degrees of freedom give no value, and no message.
    {219, [](const double* v, int&) { return v[1] > 0 ? tCdf(v[0], v[1]) : kMissing; }},
    {220, [](const double* v, int& d) {
        return v[0] <= 0 || v[0] >= 1 || v[1] <= 0 ? outside(220, d) : tQuantile(v[0], v[1]); }},
    {221, [](const double* v, int& d) { return v[0] < 0 || v[1] <= 0 ? outside(221, d) : chiSquareCdf(v[0], v[1]); }},
    {222, [](const double* v, int& d) {
        return v[0] <= 0 || v[0] >= 1 || v[1] <= 0 ? outside(222, d) : chiSquareQuantile(v[0], v[1]); }},
    {302, [](const double* v, int& d) {
        return v[0] < 0 || v[1] <= 0 || v[2] <= 0 ? outside(302, d) : fCdf(v[0], v[1], v[2]); }},
    {303, [](const double* v, int& d) {
        return v[0] <= 0 || v[0] >= 1 || v[1] <= 0 || v[2] <= 0 ? outside(303, d) : fQuantile(v[0], v[1], v[2]); }},
    {304, [](const double* v, int& d) {
        return v[0] < 0 || v[0] > 1 || v[1] <= 0 || v[2] <= 0 ? outside(304, d)
                                                              : incompleteBeta(v[0], 1.0 - v[0], v[1], v[2], true); }},
    {305, [](const double* v, int& d) {
        return v[0] < 0 || v[0] > 1 || v[1] <= 0 || v[2] <= 0 ? outside(305, d) : inverseBeta(v[0], v[1], v[2]).x; }},
};
// clang-format on

} // namespace

ElementFunction distributionFunction(int code)
{
    for (const auto& entry : kDistributionFunctions)
        if (entry.code == code)
            return entry.function;
    return nullptr;
}

} // namespace gridell
