#include "analysis/numerics/distributions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "analysis/numerics/guarded_math.h"
#include "records/missing_value.h"

namespace orvan {

namespace {

using records::kMissing;

// The 16 positive nodes of the 32-point Gauss-Legendre rule on [-1, 1] and their weights.
struct GaussNode {
    double u;
    double w;
};
constexpr std::array<GaussNode, 16> kGaussLegendre32{{
    {0.04830767, 0.09654009}, {0.14447196, 0.09563872}, {0.23928736, 0.09384440}, {0.33186860, 0.09117388},
    {0.42135128, 0.08765209}, {0.50689991, 0.08331192}, {0.58771576, 0.07819390}, {0.66304427, 0.07234579},
    {0.73218212, 0.06582222}, {0.79448380, 0.05868409}, {0.84936761, 0.05099806}, {0.89632116, 0.04283590},
    {0.93490608, 0.03427386}, {0.96476226, 0.02539207}, {0.98561151, 0.01627439}, {0.99726386, 0.00701861},
}};

// Beyond this many degrees of freedom the F quantile takes its large-sample forms.
constexpr double kLargeSampleDf = 100000;

constexpr std::array<double, 6> kLanczos{76.18009173, -86.50532033, 24.01409822, -1.231739516, 0.00120858003,
                                         -5.36382e-06};

struct RootEstimate {
    double x;
    bool converged;  // false: stopped by the replacement limit
};

// Regula falsi on p - cdf(x) from two starting points, keeping a bracket once there is one.
// Stops when the replaced point moves by less than tolerance, after maxReplacements, or when
// |p - cdf| reaches fTolerance.
template <class Cdf>
RootEstimate regulaFalsi(Cdf cdf, double p, double x0, double f0, double x1, double f1, double tolerance,
                         int maxReplacements, double fTolerance)
{
    std::array<double, 2> xs{x0, x1};
    std::array<double, 2> fs{f0, f1};
    int k = 0;
    double x = x1;
    for (int replacements = 0;; ++replacements) {
        x = xs[1] - fs[1] / ((fs[0] - fs[1]) / (xs[0] - xs[1]));
        if (std::fabs(xs[k] - x) < tolerance)
            return {x, true};
        if (replacements >= maxReplacements)
            return {x, false};
        const double f = p - cdf(x);
        k = f * fs[0] <= 0.0 ? 1 : 0;
        xs[k] = x;
        fs[k] = f;
        if (!(std::fabs(f) > fTolerance))
            return {x, true};
    }
}

// Whether x is the p-quantile of cdf to a millionth of the smaller tail probability.
template <class Cdf>
bool invertsCdf(Cdf cdf, double p, double x)
{
    return std::fabs(cdf(x) - p) <= 1e-6 * std::min(p, 1 - p);
}

// Solves cdf(x) = p on a bracket [lo, hi] with cdf(lo) <= p <= cdf(hi) by the Illinois variant
// of regula falsi, which keeps the bracket and cannot stall at one end.
template <class Cdf>
double solveOnBracket(Cdf cdf, double p, double lo, double hi, double fTolerance)
{
    double flo = cdf(lo) - p;
    double fhi = cdf(hi) - p;
    if (flo >= 0)
        return lo;
    if (fhi <= 0)
        return hi;
    double x = lo;
    int side = 0;
    for (int i = 0; i < 300; ++i) {
        x = (lo * fhi - hi * flo) / (fhi - flo);
        if (!(x > lo && x < hi))
            x = lo + (hi - lo) / 2;
        const double fx = cdf(x) - p;
        if (std::fabs(fx) <= fTolerance || hi - lo <= 4e-16 * std::fabs(hi))
            return x;
        if (fx < 0) {
            lo = x;
            flo = fx;
            if (side == -1)
                fhi /= 2;
            side = -1;
        } else {
            hi = x;
            fhi = fx;
            if (side == 1)
                flo /= 2;
            side = 1;
        }
    }
    return x;
}

// The same for a cdf on [lo, infinity): the upper end of the bracket is found by doubling from
// an estimate.
template <class Cdf>
double solveAboveLowerEnd(Cdf cdf, double p, double lo, double estimate, double fTolerance)
{
    double hi = std::isfinite(estimate) && estimate > lo ? estimate : lo + 1;
    while (cdf(hi) < p && hi < 1e300) {
        lo = hi;
        hi = 2 * hi + 1;
    }
    return solveOnBracket(cdf, p, lo, hi, fTolerance);
}

double gammaPolynomial(double y)
{
    // Abramowitz and Stegun 6.1.36 on [1, 2].
    return 1 - 0.577191652 * y + 0.988205891 * y * y - 0.897056937 * y * y * y +
           0.918206857 * y * y * y * y - 0.756704078 * y * y * y * y * y + 0.482199394 * y * y * y * y * y * y -
           0.193527818 * y * y * y * y * y * y * y + 0.035868343 * y * y * y * y * y * y * y * y;
}

// Sum over i = 1..m of h^(k + i - 1) / gamma(k + i), the last term with its tail estimate: the
// lower-tail chi-square probability without the factor e^-h.
double chiSquarePowerSeries(double h, double k)
{
    const double m = std::max(std::ceil(24.75 - k), 1.0);
    double s = 0;
    for (double i = 1; i <= m; ++i) {
        double term = SafePow(h, k + i - 1) / GammaFunction(k + i);
        if (i == m)
            term *= 1 + 1 / (2 * ((m + k) / h - 1));
        s += term;
    }
    return s;
}

// Sum over i = 1..ceil(k + 7.107) of h^(k - i) / gamma(k - i + 1), the last term halved: the
// upper-tail chi-square probability without the factor e^-h.
double chiSquareAsymptoticSeries(double h, double k)
{
    const double m = std::ceil(k + 7.107);
    double s = 0;
    for (double i = 1; i <= m; ++i) {
        double term = SafePow(h, k - i) / GammaFunction(k - i + 1);
        if (i == m)
            term /= 2;
        s += term;
    }
    return s;
}

double wilsonHilferty(double z, double df)
{
    const double g = 2.0 / (9.0 * df);
    const double c = 1.0 - g + z * SafeSqrt(g);
    return df * (c * c * c);
}

}  // namespace

double NormalCdf(double z)
{
    // Abramowitz and Stegun 26.2.17 with the density factor folded into the coefficients.
    const double e = SafeExp(std::max(-z * z / 2, -200.0));
    const double w = 1 + 0.231642 * std::fabs(z);
    const double w2 = w * w;
    const double w3 = w2 * w;
    const double w4 = w3 * w;
    const double w5 = w4 * w;
    const double q = e * (0.1274147063 / w - 0.1422482683 / w2 + 0.7107071942 / w3 - 0.7265771069 / w4 +
                          0.5307005743 / w5);
    return z < 0 ? q : (0.5 - q) + 0.5;
}

double InverseNormal(double p)
{
    if (p == 1.0)
        return 1e200;
    if (p == 0.0)
        return -1e200;
    // Odeh and Evans' rational approximation with shortened coefficients.
    const double q = std::min(p, 1 - p);
    const double y = SafeSqrt(-2 * SafeLog(q));
    const double y2 = y * y;
    const double y3 = y2 * y;
    const double y4 = y3 * y;
    const double z = y - (y + 0.322232 + 0.342241 * y2 + 0.020423 * y3 + 4.5e-05 * y4) /
                             (0.0993480000000001 + 0.588582 * y + 0.531103 * y2 + 0.103538 * y3 + 0.003856 * y4);
    return p < 0.5 ? -z : z;
}

double TDistCdf(double t, double df)
{
    if (df > 1000) {
        // The normal limit alone is off by up to 0.14 / df, which shows in a P-value just above
        // 1000 degrees of freedom; the first-order transformation (Abramowitz and Stegun
        // 26.7.8) leaves an error of order 1 / df^2.
        return NormalCdf(t * (1 - 1 / (4 * df)) / std::sqrt(1 + t * t / (2 * df)));
    }
    const double b = IncompleteBeta(df / (t * t + df), df / 2, 0.5);
    return t >= 0 ? 1 - b / 2 : b / 2;
}

double TQuantile(double p, double df)
{
    if (df == 0.0)
        return kMissing;
    if (df > 1000) {
        // The normal quantile with the first two terms of the Cornish-Fisher expansion
        // (Abramowitz and Stegun 26.7.5); the normal quantile alone is 0.1 percent too small at
        // 95 percent just above 1000 degrees of freedom.
        const double z = InverseNormal(p);
        if (p == 0.0 || p == 1.0)
            return z;
        const double z2 = z * z;
        return z + (z2 + 1) * z / (4 * df) + ((5 * z2 + 16) * z2 + 3) * z / (96 * df * df);
    }
    if (!(p > 0.0 && p < 1.0))
        return kMissing;
    if (df > 0 && df < 3 && df != 1.0 && df != 2.0) {
        // Hill's approximation fails below 3 degrees of freedom (fractional ones occur with
        // unequal variances): solve the distribution function instead.
        const double upper = std::max(p, 1 - p);
        const auto cdf = [df](double t) { return TDistCdf(t, df); };
        const double t = solveAboveLowerEnd(cdf, upper, 0.0, 1.0, 1e-13 * (1 - upper));
        return p < 0.5 ? -t : t;
    }
    // Hill's algorithm (ACM 396) on the two-tailed probability.
    const bool negate = p < 0.5;
    if (negate)
        p = 1 - p;
    const double P = 2 * (1 - p);
    double t;
    if (df == 1.0) {
        t = std::cos(P * 1.57079633) / std::sin(P * 1.57079633);
    } else if (df == 2.0) {
        t = SafeSqrt(2 / ((2 - P) * P) - 2);
    } else {
        const double n = df;
        const double a = 1 / (n - 0.5);
        const double b = 48 / (a * a);
        double c = ((20700 * a / b - 98) * a - 16) * a + 96.36;
        const double d = ((94.5 / (b + c) - 3) / b + 1) * SafeSqrt(a * 1.57079633) * n;
        double y = SafePow(d * P, 2 / n);
        if (y > a + 0.05) {
            const double x = InverseNormal(0.5 * P);
            y = x * x;
            if (n < 5)
                c = c + 0.3 * (n - 4.5) * (x + 0.6);
            c = (((0.05 * d * x - 5) * x - 7) * x - 2) * x + b + c;
            y = ((((((0.4 * y + 6.3) * y + 36) * y + 94.5) / c - y - 3) / b + 1) * x);
            y = y * y * a;
            y = y > 0.002 ? SafeExp(y) - 1 : (0.5 * y + 1) * y;
        } else {
            y = ((1 / (((n + 6) / (n * y) - 0.089 * d - 0.822) * (n + 2) * 3) + 0.5 / (n + 4)) * y - 1) * (n + 1) /
                    (n + 2) +
                1 / y;
        }
        t = SafeSqrt(n * y);
    }
    return negate ? -t : t;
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
    if (x <= 2)
        return gammaPolynomial(x - 1);
    return SafeExp(LogGamma(x));
}

double LogGamma(double x)
{
    if (x <= 2)
        return SafeLog(GammaFunction(x));
    // Stirling's series for ln((x - 1)!).
    const double y = x - 1;
    double s = (y + 0.5) * SafeLog(y) + 0.91893854;
    s += SafePow(y, -1) / 12;
    s -= SafePow(y, -3) / 360;
    s += SafePow(y, -5) / 1260;
    s -= SafePow(y, -7) / 1680;
    return s - y;
}

double LogGammaLanczos(double x)
{
    if (!(x > 0 && x < 170))
        return kMissing;
    const double y = x - 1;
    double s = y + 5.5;
    s = s - (y + 0.5) * std::log(s);
    double sum = 1;
    for (std::size_t j = 0; j < kLanczos.size(); ++j)
        sum += kLanczos[j] / (y + static_cast<double>(j + 1));
    return std::log(2.50662827465 * sum) - s;
}

double IncompleteBeta(double x, double a, double b)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    const bool complement = x > 0.5;
    if (complement) {
        x = 1 - x;
        std::swap(a, b);
    }
    // I_x(a, b) as I_x(a, r) with 0 < r <= 1, plus the finite sum that steps b down to r.
    const double m = std::ceil(b - 1);
    const double r = b - m;
    double s1 = 0;
    double s2 = 0;
    double s3 = 0;
    double s4 = 0;
    for (double i = 1; i <= m; ++i) {
        const double t = b - i + 1;
        s1 += SafeLog(t + a - 1);
        s3 += SafeLog(t);
        s2 += SafeLog(t - 1);
        s4 += SafeExp(s3 - (i * SafeLog(1 - x) + s1));
    }
    double term = 1;
    double sum = 1;
    for (double i = 1;; ++i) {
        term = term * x * (a + i - 1) * (i - r) / ((a + i) * i);
        sum += term;
        if (!(term / sum > 1e-6))
            break;
    }
    const double l1 = LogGamma(r);
    const double l2 = LogGamma(r + a);
    const double l3 = a * SafeLog(x) - LogGamma(a);
    const double e = std::max(SafeLog(sum) - (SafeLog(a) + l1) + l3 + l2, -800.0);
    const double v = SafeExp(e);
    double w = 0;
    if (s4 != 0) {
        const double f = std::max(SafeLog(s4) + b * SafeLog(1 - x) - SafeLog(b) - l1 - s2 + s1 + l3 + l2, -800.0);
        w = SafeExp(f);
    }
    // The series are accurate to about a millionth, so the complement of a tail probability
    // can fall just below 0; a probability never does.
    return std::clamp(complement ? 1 - (v + w) : v + w, 0.0, 1.0);
}

double ChiSquareCdf(double x, double df)
{
    if (x <= 0)
        return 0;
    double p;
    if (df >= 100) {
        // Wilson and Hilferty.
        const double z = SafeSqrt(4.5 * df) * (SafePow(x / df, 1.0 / 3) - (1 - 1 / (4.5 * df)));
        p = z == 0.0 ? 0.5 : NormalCdf(z);
    } else {
        const double h = x / 2;
        const double k = df / 2;
        const double e = h > 500 ? SafeExp(-500) : SafeExp(-h);
        if (k == std::floor(k)) {
            double s = 0;
            for (double i = 1; i <= k; ++i)
                s += SafePow(h, i - 1) / GammaFunction(i);
            p = 1 - e * s;
        } else {
            // The power series serves small h and the asymptotic one large h. Near h = 7 each is
            // off by up to a few 1e-7, so a fixed switch made the function step down there. Over
            // [6, 16) the switch is where the two cross instead: before it the power series is
            // the larger, after it (its truncation shows) the asymptotic one, so the larger
            // value is taken there and the function stays continuous and increasing.
            const double low = h < 16 ? e * chiSquarePowerSeries(h, k) : 0.0;
            const double high = h >= 6 ? 1 - e * chiSquareAsymptoticSeries(h, k) : 0.0;
            p = h < 6 ? low : h < 16 ? std::max(low, high) : high;
        }
    }
    return std::max(p, 0.0);
}

double ChiSquareQuantile(double p, double df)
{
    if (p <= 0)
        return 0;
    const double z = InverseNormal(p);
    double x0 = wilsonHilferty(z, df);
    if (df >= 100)
        return std::max(x0, 0.0);
    x0 = std::max(x0, 0.0);
    double x1 = wilsonHilferty(z, df + 1);
    for (double k = df + 1; x1 <= 0 && k <= 30;) {
        k += 1;
        x1 = wilsonHilferty(z, k + 1);
    }
    const auto cdf = [df](double x) { return ChiSquareCdf(x, df); };
    const double f0 = p - cdf(x0);
    const double f1 = p - cdf(x1);
    const double tolerance = df <= 3 && p <= 0.1 ? 1e-10 * p : 1e-6 * p;
    RootEstimate root = regulaFalsi(cdf, p, x0, f0, x1, f1, tolerance, 60, 1e-30);
    // Regula falsi that keeps one end fixed can stall far from the root; finish the job on a
    // bracket then.
    if (!root.converged || !std::isfinite(root.x) || !invertsCdf(cdf, p, root.x))
        root.x = solveAboveLowerEnd(cdf, p, 0.0, root.x, 1e-12 * std::min(p, 1 - p));
    return std::max(root.x, 0.0);
}

double FDensity(double x, double df1, double df2)
{
    if (x <= 0)
        return 0;
    const double l = LogGamma(df1 / 2) + (LogGamma(df2 / 2) - LogGamma((df1 + df2) / 2));
    const double v = ((df1 - 2) / 2) * SafeLog(std::max(x, 1e-14)) -
                     ((df1 + df2) / 2) * SafeLog(std::max(df1 * x + df2, 1e-14)) + (df2 / 2) * SafeLog(df2) +
                     (df1 / 2) * SafeLog(df1) - l;
    if (v < SafeLog(1e-14))
        return 1e-14;
    return SafeExp(v);
}

double FDistCdf(double x, double df1, double df2)
{
    if (!(df1 >= 1 && df2 >= 1 && x > 0))
        return 0;
    if (df1 == 1.0)
        return 2 * (TDistCdf(SafeSqrt(x), df2) - 0.5);
    const bool complement = x > 1;
    if (complement) {
        x = 1 / x;
        std::swap(df1, df2);
        // The density with one numerator degree of freedom is infinite at 0, beyond what the
        // quadrature can integrate: take the t distribution as for df1 = 1 above.
        if (df1 == 1.0)
            return std::clamp(1 - 2 * (TDistCdf(SafeSqrt(x), df2) - 0.5), 0.0, 1.0);
    }
    // 32-point Gauss-Legendre rule over [0, x].
    double sum = 0;
    for (const GaussNode& node : kGaussLegendre32)
        sum += node.w * FDensity(x * (1 + node.u) / 2, df1, df2);
    for (auto node = kGaussLegendre32.rbegin(); node != kGaussLegendre32.rend(); ++node)
        sum += node->w * FDensity(x * (1 - node->u) / 2, df1, df2);
    double p = sum * x / 2;
    if (complement)
        p = 1 - p;
    return std::clamp(p, 0.0, 1.0);
}

double FQuantile(double p, double df1, double df2)
{
    if (p <= 0)
        return 0;
    if (df1 == 1.0) {
        const double t = TQuantile((1 - p) / 2, df2);
        return t * t;
    }
    if (df2 == 1.0) {
        const double t = TQuantile(p / 2, df1);
        return 1 / (t * t);
    }
    // The large-sample forms below leave out terms of order 1 / df, which shows in the third
    // digit at 1000 degrees of freedom; the incomplete beta inversion is exact there and its
    // cost grows with the degrees of freedom, so the large-sample forms serve only beyond that.
    const bool largeSample = std::max(df1, df2) > kLargeSampleDf;
    if (largeSample && df1 > 500 && df2 > 500) {
        const double z = InverseNormal(p);
        return (1 + z * SafeSqrt(2 * (df1 + df2 - 2) / ((df2 - 4) * df1))) * df2 / (df2 - 2);
    }
    if (largeSample && df1 > 500)
        return df2 / ChiSquareQuantile(1 - p, df2);
    if (largeSample && df2 > 500)
        return ChiSquareQuantile(p, df1) / df1;
    if (p >= 0.5) {
        const double y = InverseIncompleteBeta(p, df1 / 2, df2 / 2);
        return df2 * y / ((1 - y) * df1);
    }
    const double y = InverseIncompleteBeta(1 - p, df2 / 2, df1 / 2);
    return (1 - y) * df2 / (df1 * y);
}

double InverseIncompleteBeta(double p, double a, double b)
{
    if (p >= 1)
        return 1;
    if (p <= 0)
        return 0;
    // Start by Abramowitz and Stegun 26.5.22.
    const double z = InverseNormal(1 - p);
    const double l = (z * z - 3) / 6;
    const double ra = 1 / std::max(2 * a - 1, 0.5);
    const double rb = 1 / std::max(2 * b - 1, 0.5);
    const double h = 2 / (ra + rb);
    const double w = z * SafeSqrt(h + l) / h - (rb - ra) * (l + 5.0 / 6 - 2 / (3 * h));
    const double e2w = std::exp(2 * w);
    const double x0 = a / (a + b * e2w);
    const double d = (1 + b) * e2w + a;
    const double x1 = a == b ? a / d : (1 + a) / (d + 1);
    const auto cdf = [a, b](double x) { return IncompleteBeta(x, a, b); };
    const double f0 = p - cdf(x0);
    const double f1 = p - cdf(x1);
    RootEstimate root{x0, false};
    if (std::fabs(x0 - x1) < 1e-14)
        root = {x0, std::fabs(f0) <= 1e-14};
    else if (std::fabs((f0 - f1) / (x0 - x1)) <= 1e-14)
        root = {x0, std::fabs(f0) <= 1e-14};
    else
        root = regulaFalsi(cdf, p, x0, f0, x1, f1, 1e-14, 30, 1e-14);
    // The start is far off in the tails of skewed betas, where the two starting points can lie
    // on a flat stretch or the secant leaves [0, 1]: finish on the bracket [0, 1] then.
    if (!root.converged || !(root.x > 0 && root.x < 1) || !invertsCdf(cdf, p, root.x))
        root.x = solveOnBracket(cdf, p, 0.0, 1.0, 1e-14);
    return std::max(root.x, 1e-14);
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

// Below this many degrees of freedom the grid of Lund and Lund is off in the fourth decimal (by
// up to 1e-2 at one degree of freedom), because the chi density's long lower tail and, at
// fractional degrees of freedom, its normalizing constant are beyond it.
constexpr double kFewDf = 5;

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

// Calls f(x, weight) at the nodes of the 16-point rule on equal panels of [a, b], none wider
// than width.
template <class F>
void forEachGaussNode(double a, double b, double width, F f)
{
    const GaussRule<16>& rule = gaussLegendre16();
    const int panels = std::max(1, static_cast<int>(std::ceil((b - a) / width)));
    const double half = (b - a) / panels / 2;
    for (int panel = 0; panel < panels; ++panel) {
        const double mid = a + (2 * panel + 1) * half;
        for (int i = 0; i < 16; ++i)
            f(mid + half * rule.x[i], half * rule.w[i]);
    }
}

double exactNormalCdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// P(range/s <= q) as the integral over the scaled chi variable s = e^u of its density times the
// distribution function of the range of r standard normals at q s,
//   W(w) = r * integral of phi(z) (Phi(z) - Phi(z - w))^(r - 1) dz,
// both by composite 16-point Gauss-Legendre rules to about 1e-11. On the logarithmic scale the
// heavy lower tail of the chi density at few degrees of freedom is an exponential one that the
// rule follows closely; the limits leave out less than e^-40 of either integrand.
double studentizedRangeByQuadrature(double df, double r, double q)
{
    if (!(q > 0))
        return 0;
    if (std::isinf(q))
        return 1;
    constexpr double kLogNegligible = -40;
    constexpr double kLogRootTwoPi = 0.91893853320467274;

    // The nodes of the inner integral, the same for every s. Below z = -6.5 the density of the
    // largest of r normals is negligible, and so it is above zHigh.
    const double zLow = -6.5;
    const double zHigh = std::sqrt(2 * (-kLogNegligible + std::log(r)));
    std::vector<double> zs;
    std::vector<double> weights;
    std::vector<double> lowerCdfs;
    forEachGaussNode(zLow, zHigh, 2.0, [&](double z, double weight) {
        zs.push_back(z);
        weights.push_back(r * weight * std::exp(-z * z / 2 - kLogRootTwoPi));
        lowerCdfs.push_back(exactNormalCdf(z));
    });
    const auto rangeCdf = [&](double w) {
        if (w >= 2 * zHigh)
            return 1.0;
        double sum = 0;
        for (std::size_t i = 0; i < zs.size(); ++i) {
            const double d = lowerCdfs[i] - exactNormalCdf(zs[i] - w);
            if (d > 0)
                sum += weights[i] * std::pow(d, r - 1);
        }
        return std::min(sum, 1.0);
    };

    // The density of u = ln s is exp(logNorm + df (u - e^(2u) / 2)).
    const double f = df / 2;
    const double logNorm = std::log(2.0) + f * std::log(f) - std::lgamma(f);
    // Lower limit: with W(w) <= r (w / sqrt(2 pi))^(r - 1), the integrand is below
    // exp(logNorm + df u + min(0, ln r + (r - 1)(ln q + u - ln sqrt(2 pi)))).
    const double kink = kLogRootTwoPi - std::log(q) - std::log(r) / (r - 1);
    double uLow = (kLogNegligible - logNorm) / df;
    if (uLow < kink)
        uLow = (kLogNegligible - logNorm - std::log(r) - (r - 1) * (std::log(q) - kLogRootTwoPi)) / (df + r - 1);
    double uHigh = std::max(0.0, uLow);
    while (logNorm + df * (uHigh - std::exp(2 * uHigh) / 2) > kLogNegligible)
        uHigh += 0.125;

    double result = 0;
    forEachGaussNode(uLow, uHigh, 1.0, [&](double u, double weight) {
        const double s = std::exp(u);
        result += weight * std::exp(logNorm + df * (u - s * s / 2)) * rangeCdf(q * s);
    });
    return std::min(result, 1.0);
}

}  // namespace

double StudentizedRangeCdf(double df, double r, double q, double step)
{
    if (df > 0 && df < kFewDf && r >= 2)
        return studentizedRangeByQuadrature(df, r, q);
    // After Lund and Lund (AS 190): the outer integral over the normal variable on a grid of 29
    // points, the inner one over the scaled chi variable on 30 points.
    const int kmin = step == 0.45 ? 7 : 4;
    const double g = step / SafePow(r, 0.2);
    const double gmid = 0.5 * SafeLog(r);
    const double r1 = r - 1;
    const double h = step / SafeSqrt(df);
    const double f = df / 2;
    double cv;
    if (df == 1.0)
        cv = 0.193064705;
    else if (df == 2.0)
        cv = 0.293525326;
    else
        cv = SafeSqrt(f) * 0.318309886 / (1 + ((-0.00268132716 / f + 0.00347222222) / f + 0.0833333333) / f);
    const double c = SafeLog(r * h * g * cv);

    double result = 0;
    double pk1 = 1;
    double pk2 = 1;
    for (int point = 0; point < 29; ++point) {
        const int k = (point + 1) / 2;
        const double gk = point == 0 ? gmid : point % 2 == 1 ? gmid + k * g : gmid - k * g;
        double pk = 0;
        if (!(pk2 <= 0.0001 && k >= kmin)) {
            const double w0 = c - gk * gk / 2;
            const double pz = 1 - NormalCdf(gk);
            double x = (1 - NormalCdf(gk - q)) - pz;
            if (x > 0)
                pk = SafeExp(std::max(r1 * std::log(x) + w0, -300.0));
            for (int sign : {1, -1}) {
                for (int j = 1; j <= 15; ++j) {
                    const double hj = sign * j * h;
                    const double e = SafeExp(hj);
                    x = (1 - NormalCdf(gk - q * e)) - pz;
                    if (x > 0)
                        pk += SafeExp(std::max(r1 * std::log(x) + w0 + df * (hj + 0.5 - e * e / 2), -300.0));
                }
            }
        }
        result += pk;
        if (k >= kmin && pk <= 0.0001 && pk1 <= 0.0001)
            return result;
        pk2 = pk1;
        pk1 = pk;
    }
    return result;
}

namespace {

// Lund and Lund's search: a start value and at most 8 secant rounds.
double studentizedRangeSecant(double df, double r, double p, double step)
{
    double q1 = StudentizedRangeStart(df, r, p);
    double p1 = StudentizedRangeCdf(df, r, q1, step);
    if (std::fabs(p1 - p) <= 0.001)
        return q1;
    double p2 = p < p1 ? p + 0.75 * (1 - p) * (p - p1) / (1 - p1) : 1.75 * p - 0.75 * p1;
    if (p2 >= 0.9999999)
        p2 = 0.9999999;
    double q2 = StudentizedRangeStart(df, r, p2);
    double q = q2;
    for (int round = 0; round < 8; ++round) {
        p2 = StudentizedRangeCdf(df, r, q2, step);
        const double e1 = p1 - p;
        const double e2 = p2 - p;
        // Two equal probabilities leave the secant without a direction: the last point is the
        // best there is.
        if (e2 == e1)
            return q2;
        q = (q1 * e2 - q2 * e1) / (e2 - e1);
        if (std::fabs(e2) <= std::fabs(e1)) {
            q1 = q2;
            p1 = p2;
        }
        if (std::fabs(p1 - p) <= 0.005)
            break;
        q2 = q;
    }
    return q;
}

}  // namespace

double StudentizedRangeQuantile(double df, double r, double p)
{
    if (r == 2.0)
        return SafeSqrt(2) * TQuantile(1 - (1 - p) / 2, df);
    const double step = df < 8 || p < 0.9 ? 0.45 : 0.9;
    const double q = studentizedRangeSecant(df, r, p, step);
    // The secant search stops within 0.005 of p, several units in the third digit of q, on the
    // coarse grid: finish on a bracket with the fine grid.
    // With few degrees of freedom the upper tail is so flat that a millionth in p is a visible
    // error in q: the tolerance follows the tail probability there.
    const auto cdf = [=](double x) { return StudentizedRangeCdf(df, r, x, 0.45); };
    const double tolerance = df < kFewDf ? 1e-6 * std::min(p, 1 - p) : 1e-6;
    if (std::isfinite(q) && std::fabs(cdf(q) - p) <= tolerance)
        return q;
    return solveAboveLowerEnd(cdf, p, 0.0, q, 1e-4 * tolerance);
}

}  // namespace orvan
