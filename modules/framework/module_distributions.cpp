#include "modules/framework/module_distributions.h"

#include <algorithm>
#include <cmath>

#include "kit/distributions/distribution_core.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/wrappers.h"
#include "modules/framework/module_guarded_math.h"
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

double NormalUpperTail(double x)
{
    return special::normalCdf(-x);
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

double TDistUpperTail(double t, double df)
{
    if (df < 0)
        return records::kMissing;
    if (df == 0)
        return t >= 0 ? 0 : 1;
    if (std::isinf(df))
        return special::normalCdf(-t);
    const special::BetaPoint point = tPoint(t, df);
    const special::Tails tails = special::betaTails(point.x, point.y, df / 2, 0.5);
    return t > 0 ? tails.lower / 2 : 0.5 + tails.upper / 2;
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
    // The kit's quantile, whose missing value where t passes every double is the modules' endless
    // one.
    const double t = orvan::kit::tQuantile(p, df, orvan::kit::Tail::Lower);
    if (records::isMissing(t))
        return p < 0.5 ? -kEndless : kEndless;
    return std::clamp(t, -kEndless, kEndless);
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

double FDistUpperTail(double f, double df1, double df2)
{
    if (!(df1 >= 1 && df2 >= 1 && f > 0))
        return 1;
    // P(F > f) = I_y(df2 / 2, df1 / 2) with y = df2 / (df1 f + df2): the upper beta tail at x.
    const special::BetaPoint point = fPoint(f, df1, df2);
    const special::Tails tails = special::betaTails(point.x, point.y, df1 / 2, df2 / 2);
    return std::clamp(tails.upper, 0.0, 1.0);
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


double StudentizedRangeQuantile(double df, int means, double p)
{
    if (!(p > 0 && p < 1 && df >= 1 && means >= 2))
        return -32768.0;
    return orvan::StudentizedRangeQuantile(df, means, p);
}

double StudentizedRangeCdf(double df, double means, double q)
{
    if (!(means >= 2 && df > 0))
        return records::kMissing;
    return orvan::kit::studentizedRangeDistribution(q, means, df, orvan::kit::Tail::Lower);
}

double InverseIncompleteBeta(double p, double a, double b)
{
    if (p <= 0)
        return 0;
    if (p >= 1)
        return 1;
    if (!(a > 0 && b > 0))
        throw platform::UserError("incomplete beta of a shape not above 0");
    return special::betaQuantile(p, 1 - p, a, b).x;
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

namespace {

// Both tails of the noncentral F at f: sum over j of the Poisson (ncp / 2) weights times the
// tails of I_x(df1 / 2 + j, df2 / 2), summed from the weights' mode outwards until what is left
// of either sum is below its last digit.
special::Tails noncentralFTails(double f, double df1, double df2, double ncp)
{
    if (!(df1 > 0 && df2 > 0 && ncp >= 0) || std::isnan(f))
        return {records::kMissing, records::kMissing, 0};
    if (f <= 0)
        return {0, 1, 0};
    if (std::isinf(f))
        return {1, 0, 0};
    const special::BetaPoint point = fPoint(f, df1, df2);
    const double a = df1 / 2, b = df2 / 2, h = ncp / 2;
    if (h == 0) {
        const special::Tails t = special::betaTails(point.x, point.y, a, b);
        return {t.lower, t.upper, 0};
    }
    constexpr double kDigit = 1e-17;
    const double mode = std::floor(h);
    const auto weight = [&](double j) { return std::exp(-h + j * std::log(h) - special::logGamma(j + 1)); };
    double lower = 0, upper = 0;
    // Downwards from the mode: the weights fall by j / h a step, the lower tails grow to 1.
    for (double j = mode; j >= 0; --j) {
        const double w = weight(j);
        const special::Tails t = special::betaTails(point.x, point.y, a + j, b);
        lower += w * t.lower;
        upper += w * t.upper;
        const double ratio = j / h;
        const double rest = ratio < 1 ? w * ratio / (1 - ratio) : w * j;
        if (rest <= kDigit * lower && rest * t.upper <= kDigit * upper)
            break;
    }
    // Upwards: the weights fall by h / (j + 1), the upper tails grow to 1.
    for (double j = mode + 1; j < mode + 1e7; ++j) {
        const double w = weight(j);
        const special::Tails t = special::betaTails(point.x, point.y, a + j, b);
        lower += w * t.lower;
        upper += w * t.upper;
        const double ratio = h / (j + 1);
        const double rest = w * ratio / (1 - ratio);
        if (rest * t.lower <= kDigit * lower && rest <= kDigit * upper)
            break;
    }
    return {std::min(lower, 1.0), std::min(upper, 1.0), 0};
}

} // namespace

double NoncentralFLowerTail(double f, double df1, double df2, double ncp)
{
    return noncentralFTails(f, df1, df2, ncp).lower;
}

double NoncentralFUpperTail(double f, double df1, double df2, double ncp)
{
    return noncentralFTails(f, df1, df2, ncp).upper;
}

double NoncentralFCdf(double f, double df1, double df2, double effect)
{
    return NoncentralFLowerTail(f, df1, df2, (df1 + 1) * effect * effect);
}

} // namespace modframework
