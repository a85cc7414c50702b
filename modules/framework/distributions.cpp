#include "modules/framework/distributions.h"

#include <algorithm>
#include <cmath>

#include "kit/distributions/distribution_core.h"
#include "kit/distributions/distributions.h"
#include "modules/framework/guarded_math.h"
#include "platform/exceptions.h"
#include "records/missing_value.h"

namespace modframework {

namespace {

namespace special = orvan::special;

// The modules' stand-in for an infinite quantile.
constexpr double kEndless = 1e200;

void checkProbability(double p)
{
    if (!(p >= 0 && p <= 1))
        throw platform::UserError("probability outside 0 to 1");
}

// The value of a distribution function from both of its tails: the smaller one is the accurate
// one.
double fromTails(const special::Tails& tails)
{
    return tails.lower <= 0.5 ? tails.lower : 1 - tails.upper;
}

// x = df / (df + t^2) and y = t^2 / (df + t^2), each to its own relative accuracy.
special::BetaPoint tPoint(double t, double df)
{
    const double a = std::fabs(t);
    if (a * a < df) {
        const double r = a * a / df;
        return {1 / (1 + r), r / (1 + r)};
    }
    const double r = df / a / a;
    return {r / (1 + r), 1 / (1 + r)};
}

// x = df1 f / (df1 f + df2) and its complement.
special::BetaPoint fPoint(double f, double df1, double df2)
{
    const double r = df2 / df1 / f;
    if (r > 1) {
        const double s = 1 / r;
        return {s / (1 + s), 1 / (1 + s)};
    }
    return {1 / (1 + r), r / (1 + r)};
}

bool isPole(double x)
{
    return x == 0 || (x < 0 && x == std::floor(x));
}

} // namespace

double NormalCdf(double x)
{
    if (x == 0)
        return 0.5;
    if (x * x / 2 > kExpLimit) {
        // So far out the modules floor the exponent; the tail is below 1e-80 there.
        const double t = 1 / (1 + 0.231642 * std::fabs(x));
        const double q =
            SafeExp(-kExpLimit) *
            (t * (0.1274147063 + t * (-0.1422482683 + t * (0.7107071942 + t * (-0.7265771069 + t * 0.5307005743)))));
        return x > 0 ? 1 - q : q;
    }
    return special::normalCdf(x);
}

double InverseNormal(double p)
{
    checkProbability(p);
    if (p == 1)
        return kEndless;
    if (p == 0)
        return -kEndless;
    if (p == 0.5)
        return 0;
    return special::normalQuantile(p);
}

double TDistCdf(double t, double df)
{
    if (df < 0)
        return records::kMissing;
    if (df == 0)
        return t >= 0 ? 1 : 0;
    if (std::isinf(df))
        return special::normalCdf(t);
    // P(T <= -|t|) = I_x(df / 2, 1 / 2) / 2, the body from the complement.
    const special::BetaPoint point = tPoint(t, df);
    const special::Tails tails = special::betaTails(point.x, point.y, df / 2, 0.5);
    return t < 0 ? tails.lower / 2 : 0.5 + tails.upper / 2;
}

double TQuantile(double p, double df)
{
    if (!(df > 0))
        return records::kMissing;
    checkProbability(p);
    if (p == 1)
        return kEndless;
    if (p == 0)
        return -kEndless;
    if (p == 0.5)
        return 0;
    if (std::isinf(df))
        return special::normalQuantile(p);
    // The lower tail q = min(p, 1 - p) gives -|t|.
    const double q = p < 0.5 ? p : 1 - p;
    const double centre = q >= 0.25 ? std::fabs(2 * p - 1) : 1 - 2 * q;
    double t;
    if (df == 1.0) {
        t = q < 0.25 ? -1 / std::tan(M_PI * q) : std::tan(M_PI * (q - 0.5));
    } else if (df == 2.0) {
        t = (2 * q - 1) / std::sqrt(2 * q * (1 - q));
    } else {
        const special::BetaPoint point = special::betaQuantile(2 * q, centre, df / 2, 0.5);
        t = point.x > 0 ? -std::sqrt(df * (point.y / point.x)) : -kEndless;
    }
    t = std::max(t, -kEndless);
    return p < 0.5 ? t : -t;
}

double GammaFunction(double x)
{
    if (isPole(x))
        return records::kMissing;
    if (x > 2 && special::logGamma(x) > kExpLimit)
        throw platform::UserError("gamma function too large");
    return std::tgamma(x);
}

double LogGamma(double x)
{
    if (x > 0)
        return x == 1 || x == 2 ? 0.0 : special::logGamma(x);
    return SafeLog(GammaFunction(x));
}

double IncompleteBeta(double x, double a, double b)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    if (!(a > 0 && b > 0))
        throw platform::UserError("incomplete beta of a shape not above 0");
    return std::clamp(fromTails(special::betaTails(x, 1 - x, a, b)), 0.0, 1.0);
}

double FDistCdf(double f, double df1, double df2)
{
    if (!(df1 >= 1 && df2 >= 1 && f > 0))
        return 0;
    const special::BetaPoint point = fPoint(f, df1, df2);
    return std::clamp(fromTails(special::betaTails(point.x, point.y, df1 / 2, df2 / 2)), 0.0, 1.0);
}

double FQuantile(double p, double df1, double df2)
{
    if (!(p > 0 && p < 1 && df1 >= 1 && df2 >= 1))
        return -32768.0;
    // Bisection on the logarithm of f: the distribution function is monotone and the bracket
    // [1e-300, 1e300] holds every quantile of interest.
    double low = -690.0, high = 690.0;
    for (int step = 0; step < 200 && high - low > 1e-15 * std::max(1.0, std::fabs(low)); ++step) {
        const double middle = 0.5 * (low + high);
        if (FDistCdf(std::exp(middle), df1, df2) < p)
            low = middle;
        else
            high = middle;
    }
    return std::exp(0.5 * (low + high));
}

namespace {

double standardNormalCdf(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// P(range of `means` standard normal values < w): means * integral of phi(z) (Phi(z) - Phi(z - w))^(means - 1),
// by Simpson's rule over the range where phi is not negligible.
double rangeCdf(double w, int means)
{
    if (w <= 0)
        return 0.0;
    constexpr int kSteps = 400;
    constexpr double kFrom = -8.5, kTo = 8.5;
    const double h = (kTo - kFrom) / kSteps;
    double sum = 0.0;
    for (int i = 0; i <= kSteps; ++i) {
        const double z = kFrom + i * h;
        const double weight = i == 0 || i == kSteps ? 1.0 : (i % 2 ? 4.0 : 2.0);
        const double inner = standardNormalCdf(z) - standardNormalCdf(z - w);
        sum += weight * std::exp(-0.5 * z * z) * std::pow(std::max(inner, 0.0), means - 1);
    }
    return std::min(1.0, means * sum * h / 3.0 / std::sqrt(2.0 * M_PI));
}

// P(Q <= q): the range distribution averaged over s = sqrt(chi-square(df) / df), integrated in
// t = ln s, whose density is df^(df/2) / (Gamma(df/2) 2^(df/2 - 1)) s^df exp(-df s^2 / 2).
double studentizedRangeCdf(double q, int means, double df)
{
    if (q <= 0)
        return 0.0;
    if (df > 1e5)
        return rangeCdf(q, means);
    constexpr int kSteps = 600;
    const double spread = 12.0 / std::sqrt(2.0 * df);
    const double from = -spread - 30.0 / df, to = spread;
    const double h = (to - from) / kSteps;
    const double logConstant = 0.5 * df * std::log(df) - std::lgamma(0.5 * df) - (0.5 * df - 1.0) * std::log(2.0);
    double sum = 0.0;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = from + i * h;
        const double weight = i == 0 || i == kSteps ? 1.0 : (i % 2 ? 4.0 : 2.0);
        const double density = std::exp(logConstant + df * t - 0.5 * df * std::exp(2.0 * t));
        sum += weight * density * rangeCdf(q * std::exp(t), means);
    }
    return std::min(1.0, sum * h / 3.0);
}

} // namespace

double StudentizedRangeQuantile(double df, int means, double p)
{
    if (!(p > 0 && p < 1 && df >= 1 && means >= 2))
        return -32768.0;
    // Bracket the root, then regula falsi with the Illinois step: the distribution function is
    // smooth and increasing, so a dozen evaluations reach double precision.
    double low = 0.0, high = 1.0;
    double fLow = -p, fHigh = studentizedRangeCdf(high, means, df) - p;
    while (fHigh < 0 && high < 1e6) {
        low = high;
        fLow = fHigh;
        high *= 2.0;
        fHigh = studentizedRangeCdf(high, means, df) - p;
    }
    int side = 0;
    double x = high;
    for (int step = 0; step < 100 && high - low > 1e-12 * high; ++step) {
        x = (low * fHigh - high * fLow) / (fHigh - fLow);
        const double fx = studentizedRangeCdf(x, means, df) - p;
        if (fx == 0.0)
            return x;
        if (fx < 0) {
            low = x;
            fLow = fx;
            if (side == -1)
                fHigh /= 2.0;
            side = -1;
        } else {
            high = x;
            fHigh = fx;
            if (side == 1)
                fLow /= 2.0;
            side = 1;
        }
        if (std::fabs(fx) < 1e-15)
            break;
    }
    return x;
}

double FDensity(double x, double df1, double df2)
{
    if (x <= 0)
        return 0;
    if (!(df1 > 0 && df2 > 0))
        throw platform::UserError("F density with degrees of freedom not above 0");
    const special::BetaPoint point = fPoint(x, df1, df2);
    // x y times the beta density is x^a y^b / B(a, b); for F that leaves x^a y^b / (B(a, b) x).
    const double v = special::betaLogPrefactor(point.x, point.y, df1 / 2, df2 / 2) - std::log(x);
    if (v < std::log(1e-14))
        return 1e-14;
    return std::exp(v);
}

namespace {

using orvan::kit::Tail;

// The modules give the missing value for the counts' arguments that the kit refuses.
template <class Routine>
double missingWhereRefused(Routine routine)
{
    try {
        return routine();
    } catch (const platform::UserError&) {
        return records::kMissing;
    }
}

} // namespace

double ChiSquareCdf(double x, double df)
{
    return orvan::kit::chiSquareDistribution(x, df, Tail::Lower);
}

double ChiSquareUpperTail(double x, double df)
{
    return orvan::kit::chiSquareDistribution(x, df, Tail::Upper);
}

double ChiSquareQuantile(double p, double df)
{
    return orvan::kit::chiSquareQuantile(p, df, Tail::Lower);
}

double ChiSquareUpperQuantile(double p, double df)
{
    return orvan::kit::chiSquareQuantile(p, df, Tail::Upper);
}

double GammaLowerTail(double x, double shape)
{
    return orvan::kit::gammaDistribution(x, shape, Tail::Lower);
}

double GammaUpperTail(double x, double shape)
{
    return orvan::kit::gammaDistribution(x, shape, Tail::Upper);
}

double GammaQuantile(double p, double shape)
{
    return orvan::kit::gammaQuantile(p, shape, Tail::Lower);
}

double PoissonLowerTail(double k, double mean)
{
    return missingWhereRefused([&] { return orvan::kit::poissonDistribution(k, mean, Tail::Lower); });
}

double PoissonUpperTail(double k, double mean)
{
    return missingWhereRefused([&] { return orvan::kit::poissonDistribution(k, mean, Tail::Upper); });
}

double PoissonInverse(double p, double mean)
{
    return missingWhereRefused([&] { return orvan::kit::poissonQuantile(p, mean); });
}

double BinomialLowerTail(double k, double n, double p)
{
    return missingWhereRefused([&] { return orvan::kit::binomialDistribution(k, n, p, Tail::Lower); });
}

double BinomialUpperTail(double k, double n, double p)
{
    return missingWhereRefused([&] { return orvan::kit::binomialDistribution(k, n, p, Tail::Upper); });
}

double BinomialInverse(double probability, double n, double p)
{
    return missingWhereRefused([&] { return orvan::kit::binomialQuantile(probability, n, p); });
}

double PoissonCdf(double mean, double k)
{
    return PoissonLowerTail(k, mean);
}

double BinomialCdf(double k, double p, double n)
{
    return BinomialLowerTail(k, n, p);
}

} // namespace modframework
