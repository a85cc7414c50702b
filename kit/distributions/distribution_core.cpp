#include "kit/distributions/distribution_core.h"

#include <array>
#include <limits>
#include <utility>

namespace orvan::special {

namespace {

constexpr double kLogRootTwoPi = 0.91893853320467274178;  // ln sqrt(2 pi)
constexpr double kEulerGamma = 0.57721566490153286061;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Relative change below which a continued fraction or series has converged.
constexpr double kConverged = 3e-16;
// Lentz's guard against a zero denominator.
constexpr double kTiny = 1e-300;
// Below this a lower-tail gamma quantile is its leading term x^a / gamma(a + 1) = p exactly.
constexpr double kTinyQuantile = 1e-280;
// Bounds the iterations of a series or continued fraction; their count grows with the square
// root of the shape parameters (about the gamma distribution's peak, the uniform expansion
// takes over from kLargeShape on).
constexpr int kMaxTerms = 10'000'000;
// From this gamma shape on, the tails about the peak come from the uniform expansion, where the
// series and the continued fraction would take thousands of terms, each adding its rounding;
// its next term, c2 / a^2, is then below 1e-16 of the correction it is part of.
constexpr double kLargeShape = 1e7;
// |eta| up to which the uniform expansion's coefficients below hold to double precision; from
// a = 1e7 on the tails beyond are below 1e-1900, and the series there are short.
constexpr double kUniformReach = 0.03;

}  // namespace

// Stirling's series, whose first omitted term is below 2e-18 from x = 10 on.
double stirlingCorrection(double x)
{
    static constexpr std::array<double, 8> c{1.0 / 12,  -1.0 / 360,        1.0 / 1260, -1.0 / 1680.0,
                                             1.0 / 1188, -691.0 / 360360.0, 1.0 / 156,  -3617.0 / 122400.0};
    const double r = 1 / x;
    const double r2 = r * r;
    double s = 0;
    for (auto k = c.rbegin(); k != c.rend(); ++k)
        s = s * r2 + *k;
    return s * r;
}

namespace {

// The coefficients (-1)^k (zeta(k) - 1) / k of ln gamma(2 + e) = (1 - gamma) e + sum over
// k >= 2 of c_k e^k; with |e| <= 1/2 the terms fall like 4^-k.
constexpr int kSeriesTerms = 32;
const std::array<double, kSeriesTerms + 1>& logGammaSeries()
{
    static const std::array<double, kSeriesTerms + 1> coefficients = [] {
        std::array<double, kSeriesTerms + 1> c{};
        for (int k = 2; k <= kSeriesTerms; ++k) {
            // zeta(k) - 1: the sum over 2 <= n < 32, smallest terms first, and the rest by the
            // Euler-Maclaurin formula, whose first omitted term is below 3e-18.
            const double n = 32;
            const double dk = k;
            double sum = std::pow(n, 1 - dk) / (dk - 1) + std::pow(n, -dk) / 2 + dk * std::pow(n, -dk - 1) / 12 -
                         dk * (dk + 1) * (dk + 2) * std::pow(n, -dk - 3) / 720 +
                         dk * (dk + 1) * (dk + 2) * (dk + 3) * (dk + 4) * std::pow(n, -dk - 5) / 30240 -
                         dk * (dk + 1) * (dk + 2) * (dk + 3) * (dk + 4) * (dk + 5) * (dk + 6) * std::pow(n, -dk - 7) /
                             1209600;
            for (int i = 31; i >= 2; --i)
                sum += std::pow(static_cast<double>(i), -dk);
            c[static_cast<std::size_t>(k)] = (k % 2 == 0 ? sum : -sum) / k;
        }
        return c;
    }();
    return coefficients;
}

// ln gamma(2 + e) for |e| <= 1/2.
double logGammaTwoPlus(double e)
{
    const auto& c = logGammaSeries();
    double s = 0;
    for (int k = kSeriesTerms; k >= 2; --k)
        s = (s + c[static_cast<std::size_t>(k)]) * e;
    return (1 - kEulerGamma) * e + s * e;
}

// ln(1 + u) - u; logRatio is ln(1 + u) as the caller knows it best, used away from u = 0.
double log1pMinus(double u, double logRatio)
{
    if (std::fabs(u) >= 0.5)
        return logRatio - u;
    // With r = u / (2 + u): ln(1 + u) = 2 atanh r and u - 2 r = u r.
    const double r = u / (2 + u);
    const double r2 = r * r;
    double s = 0;
    for (int k = 41; k >= 3; k -= 2)
        s = s * r2 + 1.0 / k;
    return 2 * r * r2 * s - u * r;
}

// ln(x^a e^-x / gamma(a)).
double gammaLogPrefactor(double a, double x)
{
    if (a < 10)
        return a * std::log(x) - x - logGamma(a);
    // Around its peak at x = a the terms a ln x and x cancel: take them relative to the peak.
    const double u = (x - a) / a;
    return a * log1pMinus(u, std::log(x / a)) + 0.5 * std::log(a) - kLogRootTwoPi - stirlingCorrection(a);
}

// ln gamma(large) - ln gamma(small + large) for large >= 10, without the cancellation of the
// two large logarithms.
double logGammaRatio(double small, double large)
{
    const double sum = small + large;
    return -(large - 0.5) * std::log1p(small / large) - small * std::log(sum) + small + stirlingCorrection(large) -
           stirlingCorrection(sum);
}

// x b - y a, which measures how far x is from the beta distribution's centre a / (a + b), where
// it is small: x (a + b) - a, or b - y (a + b), from the smaller of x and y, which keeps the
// caller's relative accuracy (1 - p rounds where a success probability p does not), with a + b
// carried exactly as a sum and its rounding error.
double offCentre(double x, double y, double a, double b)
{
    const double sum = a + b;
    const double bPart = sum - a;
    const double sumError = (a - (sum - bPart)) + (b - bPart);
    if (x <= y)
        return std::fma(x, sum, -a) + x * sumError;
    return -(std::fma(y, sum, -b) + y * sumError);
}

// Q(a, x) for a < 1 and x < a + 1, where it is small when a is: with P(a, x) = x^a / gamma(a + 1)
// (1 + s), s = sum over n >= 1 of a (-x)^n / (n! (a + n)), and x^a / gamma(a + 1) = 1 + e,
// Q = -(s + e + s e) without the cancellation of 1 - P.
double smallShapeUpperTail(double a, double x)
{
    double c = a;
    double s = 0;
    for (int n = 1; n < kMaxTerms; ++n) {
        c *= -x / n;
        const double term = c / (a + n);
        s += term;
        if (std::fabs(term) <= kConverged * std::fabs(s))
            break;
    }
    // ln gamma(1 + a), from ln gamma(2 + a) and ln(1 + a) while the sum 1 + a would round.
    const double logGammaOnePlus = a < 0.5 ? logGammaTwoPlus(a) - std::log1p(a) : logGamma(1 + a);
    const double e = std::expm1(a * std::log(x) - logGammaOnePlus);
    return std::clamp(-(s + e + s * e), 0.0, 1.0);
}

}  // namespace

double betaLogPrefactor(double x, double y, double a, double b)
{
    const double lx = x <= y ? std::log(x) : std::log1p(-y);
    const double ly = x <= y ? std::log1p(-x) : std::log(y);
    if (a >= 10 && b >= 10) {
        // Relative to the peak at x0 = a / (a + b): a u + b v = 0 with u = x / x0 - 1 and
        // v = y / y0 - 1, so the large terms cancel out of the sum exactly.
        const double s = a + b;
        const double d = offCentre(x, y, a, b);
        const double u = d / a;
        const double v = -d / b;
        return a * log1pMinus(u, lx + std::log1p(b / a)) + b * log1pMinus(v, ly + std::log1p(a / b)) +
               0.5 * (std::log(a) + std::log(b) - std::log(s)) - kLogRootTwoPi + stirlingCorrection(s) -
               stirlingCorrection(a) - stirlingCorrection(b);
    }
    if (a < 10 && b < 10)
        return a * lx + b * ly - (logGamma(a) + logGamma(b) - logGamma(a + b));
    const double small = std::min(a, b);
    const double large = std::max(a, b);
    return a * lx + b * ly - logGamma(small) - logGammaRatio(small, large);
}

namespace {

// The continued fraction of I_x(a, b) (x^a y^b / (a B(a, b)) times it), 1 / (1 + d1 / (1 + d2 /
// (1 + ...))); it converges quickly for x below (a + 1) / (a + b + 2). It is evaluated in its
// even part, 1 / (B0 + A1 / (B1 + A2 / (B2 + ...))) with B0 = 1 + d1, B_m = 1 + d_2m + d_2m+1 and
// A_m = -d_2m-1 d_2m, by Lentz's method. Below the centre 1 + d_2m+1 is a sum of terms that do
// not cancel once written with lambda = a y - b x, where 1 - (a + m)(a + b + m) x / ((a + 2m)
// (a + 2m + 1)) would lose a digit for every power of ten in a / (lambda + m) at every step,
// as it does for a binomial count of many trials with a success probability near 1.
double betaFraction(double x, double y, double a, double b)
{
    const auto guard = [](double v) { return std::fabs(v) < kTiny ? kTiny : v; };
    const double lambda = -offCentre(x, y, a, b);
    double f = guard((1 + lambda) / (a + 1));
    double c = f;
    double d = 0;
    double previousOdd = -(a + b) * x / (a + 1);  // d1
    for (int m = 1; m < kMaxTerms; ++m) {
        const double dm = m;
        const double even = dm * (b - dm) * x / ((a + 2 * dm - 1) * (a + 2 * dm));
        const double product = (a + 2 * dm) * (a + 2 * dm + 1);
        const double onePlusOdd =
            ((a + dm) * (lambda + dm * y) + a + 2 * dm + 2 * a * dm + 3 * dm * dm) / product;
        const double numerator = -previousOdd * even;
        const double denominator = even + onePlusOdd;
        d = 1 / guard(denominator + numerator * d);
        c = guard(denominator + numerator / c);
        const double step = c * d;
        f *= step;
        if (std::fabs(step - 1) <= kConverged)
            break;
        previousOdd = -(a + dm) * (a + b + dm) * x / product;
    }
    return 1 / f;
}

// A start for the normal quantile of a lower tail q <= 1/2 (Odeh and Evans), good to 1.5e-6.
double normalQuantileStart(double q)
{
    const double y = std::sqrt(-2 * std::log(q));
    const double num = (((4.5e-05 * y + 0.020423) * y + 0.342241) * y + 1) * y + 0.322232;
    const double den = (((0.003856 * y + 0.103538) * y + 0.531103) * y + 0.588582) * y + 0.099348;
    return -(y - num / den);
}

double normalDensity(double z) { return std::exp(-z * z / 2 - kLogRootTwoPi); }

}  // namespace

double logGamma(double x)
{
    // ln gamma(x) = ln gamma(x + 1) - ln x, and ln gamma(1 + e) = ln gamma(2 + e) - ln(1 + e).
    if (x < 0.5)
        return logGammaTwoPlus(x) - std::log1p(x) - std::log(x);
    if (x <= 1.5)
        return logGammaTwoPlus(x - 1) - std::log(x);
    if (x <= 2.5)
        return logGammaTwoPlus(x - 2);
    if (x < 10) {
        // Down to [1.5, 2.5) by gamma(x) = (x - 1) gamma(x - 1); every x - i is exact.
        double product = 1;
        double y = x;
        while (y >= 2.5) {
            y -= 1;
            product *= y;
        }
        return logGamma(y) + std::log(product);
    }
    return (x - 0.5) * std::log(x) - x + kLogRootTwoPi + stirlingCorrection(x);
}

double normalCdf(double z) { return 0.5 * std::erfc(-z * M_SQRT1_2); }

double normalQuantile(double p)
{
    // Halley's method from Odeh and Evans' start: on the error function about the centre,
    // where p - 1/2 is exact, and on the lower tail elsewhere, so that z keeps its relative
    // accuracy in both.
    const double c = p - 0.5;
    if (c == 0)
        return 0;
    const bool central = std::fabs(c) <= 0.25;
    const double q = p < 0.5 ? p : 1 - p;
    double z = normalQuantileStart(q);
    if (central && p > 0.5)
        z = -z;
    for (int iteration = 0; iteration < 8; ++iteration) {
        const double f = central ? 0.5 * std::erf(z * M_SQRT1_2) - c : normalCdf(z) - q;
        const double u = f / normalDensity(z);
        const double step = u / (1 + z * u / 2);
        if (!std::isfinite(step))
            break;
        z -= step;
        if (std::fabs(step) <= 1e-16 * std::fabs(z))
            break;
    }
    return central || p < 0.5 ? z : -z;
}

namespace {

// Q(a, x) = erfc(eta sqrt(a / 2)) / 2 + R and P(a, x) = erfc(-eta sqrt(a / 2)) / 2 - R with
// R = exp(-a eta^2 / 2) / sqrt(2 pi a) (c0(eta) + c1(eta) / a + ...), where eta^2 / 2 =
// mu - ln(1 + mu), mu = x / a - 1, and eta has the sign of mu (Temme's uniform expansion).
// False where |eta| is beyond the reach of the coefficients' expansions.
bool uniformGammaTails(double a, double x, Tails& t)
{
    const double mu = (x - a) / a;
    const double halfEtaSquared = -log1pMinus(mu, std::log(x / a));
    const double eta = std::copysign(std::sqrt(2 * halfEtaSquared), mu);
    if (!(std::fabs(eta) < kUniformReach))
        return false;
    // c0 = 1 / mu - 1 / eta, whose two terms cancel as eta goes to 0.
    const double c0 = std::fabs(eta) < 1e-3 ? -1.0 / 3 + eta * (1.0 / 12 + eta * (-2.0 / 135 + eta / 864))
                                            : 1 / mu - 1 / eta;
    const double c1 = -1.0 / 540 + eta * (-1.0 / 288 + eta / 378);
    const double r = std::exp(-a * halfEtaSquared - kLogRootTwoPi) / std::sqrt(a) * (c0 + c1 / a);
    const double z = eta * std::sqrt(a / 2);
    t.upper = 0.5 * std::erfc(z) + r;
    t.lower = 0.5 * std::erfc(-z) - r;
    return true;
}

} // namespace

Tails gammaTails(double a, double x)
{
    if (!(x > 0))
        return {0, 1, 0};
    if (std::isinf(x))
        return {1, 0, 0};
    const double logPrefactor = gammaLogPrefactor(a, x);
    Tails t;
    t.prefactor = std::exp(logPrefactor);
    if (a >= kLargeShape && uniformGammaTails(a, x, t))
        return t;
    if (x < a + 1) {
        // P(a, x) = x^a e^-x / gamma(a + 1) (1 + x / (a + 1) + x^2 / ((a + 1)(a + 2)) + ...).
        double term = 1;
        double sum = 1;
        for (int n = 1; n < kMaxTerms; ++n) {
            term *= x / (a + n);
            sum += term;
            if (term <= sum * kConverged)
                break;
        }
        t.lower = std::exp(logPrefactor + std::log(sum / a));
        t.upper = a < 1 ? smallShapeUpperTail(a, x) : std::max(1 - t.lower, 0.0);
    } else {
        // Q(a, x) by its continued fraction (Lentz).
        const auto guard = [](double v) { return std::fabs(v) < kTiny ? kTiny : v; };
        double b = x + 1 - a;
        double c = 1 / kTiny;
        double d = 1 / b;
        double h = d;
        for (int i = 1; i < kMaxTerms; ++i) {
            const double an = -i * (i - a);
            b += 2;
            d = 1 / guard(an * d + b);
            c = guard(b + an / c);
            const double step = d * c;
            h *= step;
            if (std::fabs(step - 1) <= kConverged)
                break;
        }
        t.upper = std::exp(logPrefactor + std::log(h));
        t.lower = std::max(1 - t.upper, 0.0);
    }
    return t;
}

Tails betaTails(double x, double y, double a, double b)
{
    if (!(x > 0))
        return {0, 1, 0};
    if (!(y > 0))
        return {1, 0, 0};
    const double logPrefactor = betaLogPrefactor(x, y, a, b);
    Tails t;
    t.prefactor = std::exp(logPrefactor);
    if (x < (a + 1) / (a + b + 2)) {
        t.lower = std::exp(logPrefactor + std::log(betaFraction(x, y, a, b) / a));
        t.upper = std::max(1 - t.lower, 0.0);
    } else {
        t.upper = std::exp(logPrefactor + std::log(betaFraction(y, x, b, a) / b));
        t.lower = std::max(1 - t.upper, 0.0);
    }
    return t;
}

double gammaQuantile(double p, double q, double a)
{
    if (!(p > 0))
        return 0;
    if (!(q > 0))
        return kInfinity;
    const bool lowerTail = p <= q;
    // Wilson and Hilferty's cube root, and in the lower tail the bound x^a / gamma(a + 1) >= p.
    const double z = lowerTail ? normalQuantile(p) : -normalQuantile(q);
    const double g = 1 / (9 * a);
    const double cube = 1 - g + z * std::sqrt(g);
    double x = a * cube * cube * cube;
    if (lowerTail) {
        const double bound = std::exp((std::log(p) + logGamma(a + 1)) / a);
        // So far down P(x) is x^a / gamma(a + 1) to every digit a double holds, and the
        // solver's logarithms would fail where the bound underflows.
        if (bound < kTinyQuantile)
            return bound;
        x = cube > 0 ? std::max(x, bound) : bound;
        // On ln x, where ln P is concave and almost straight in the tail.
        const auto eval = [&](double s) {
            const Tails t = gammaTails(a, std::exp(s));
            return std::pair{std::log(t.lower) - std::log(p), t.prefactor / t.lower};
        };
        return std::exp(solveIncreasing(eval, std::log(x), -kInfinity, kInfinity, 0, 1e-14));
    }
    if (!(cube > 0))
        x = a + 1;
    const auto eval = [&](double v) {
        const Tails t = gammaTails(a, v);
        return std::pair{std::log(q) - std::log(t.upper), t.prefactor / (v * t.upper)};
    };
    return solveIncreasing(eval, x, 0, kInfinity, 1e-14, 0);
}

Tails poissonTails(double k, double mean)
{
    const Tails t = gammaTails(k + 1, mean);
    return {t.upper, t.lower, t.prefactor};
}

Tails binomialTails(double k, double n, double p)
{
    const Tails t = betaTails(p, 1 - p, k + 1, n - k);
    return {t.upper, t.lower, t.prefactor};
}

BetaPoint betaQuantile(double p, double q, double a, double b)
{
    if (!(p > 0))
        return {0, 1};
    if (!(q > 0))
        return {1, 0};
    // Solve for whichever of x and 1 - x is below 1/2, so that it keeps its relative accuracy.
    const Tails half = betaTails(0.5, 0.5, a, b);
    const bool flip = p <= q ? half.lower < p : half.upper > q;
    if (flip) {
        std::swap(a, b);
        std::swap(p, q);
    }
    double x = 0.25;
    bool started = false;
    if (a > 1 && b > 1) {
        // Abramowitz and Stegun 26.5.22.
        const double z = p <= q ? -normalQuantile(p) : normalQuantile(q);
        const double l = (z * z - 3) / 6;
        const double ra = 1 / (2 * a - 1);
        const double rb = 1 / (2 * b - 1);
        const double h = 2 / (ra + rb);
        if (h + l > 0) {
            const double w = z * std::sqrt(h + l) / h - (rb - ra) * (l + 5.0 / 6 - 2 / (3 * h));
            x = a / (a + b * std::exp(2 * w));
            started = x > 0 && x <= 0.5;
        }
    }
    const double logBeta = logGamma(a) + logGamma(b) - logGamma(a + b);
    BetaPoint result{};
    if (p <= q) {
        // The lower tail on ln x, from I_x(a, b) ~ x^a / (a B(a, b)) near 0.
        const double s = started ? std::log(x) : std::min((std::log(p) + std::log(a) + logBeta) / a, std::log(0.5));
        const auto eval = [&](double v) {
            const double xv = std::exp(v);
            const Tails t = betaTails(xv, 1 - xv, a, b);
            return std::pair{std::log(t.lower) - std::log(p), t.prefactor / ((1 - xv) * t.lower)};
        };
        const double xs = std::exp(solveIncreasing(eval, s, -kInfinity, std::log(0.5), 0, 1e-14));
        result = {xs, 1 - xs};
    } else {
        // The upper tail on x, from 1 - I_x(a, b) ~ (1 - x)^b / (b B(a, b)) near 1.
        if (!started) {
            x = 1 - std::exp((std::log(q) + std::log(b) + logBeta) / b);
            if (!(x > 0 && x <= 0.5))
                x = 0.25;
        }
        const auto eval = [&](double v) {
            const Tails t = betaTails(v, 1 - v, a, b);
            return std::pair{std::log(q) - std::log(t.upper), t.prefactor / (v * (1 - v) * t.upper)};
        };
        const double xs = solveIncreasing(eval, x, 0, 0.5, 1e-14, 0);
        result = {xs, 1 - xs};
    }
    return flip ? BetaPoint{result.y, result.x} : result;
}

}  // namespace orvan::special
