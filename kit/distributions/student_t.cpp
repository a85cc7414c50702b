#include <cmath>

#include "kit/distributions/arguments.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/distribution_core.h"
#include "records/missing_value.h"

namespace orvan::kit {

namespace {

// x = df / (df + t^2) and y = t^2 / (df + t^2), each to its own relative accuracy.
special::BetaPoint tPoint(double t, double df)
{
    const double a = std::fabs(t);
    if (a * a < df) {
        const double r = a * a / df;
        return {1 / (1 + r), r / (1 + r)};
    }
    // Divided twice, so that t^2 does not overflow far out in the Cauchy-like tails.
    const double r = df / a / a;
    return {r / (1 + r), 1 / (1 + r)};
}

// Below this ln x the beta point x = df / (df + t^2) is too small for the inverse to hold it
// (it underflows where t is still a double), and x^a / (a B(a, 1/2)) is I_x(a, 1/2) to every
// digit: the next term of the series is a x / (2 (a + 1)) of it.
constexpr double kLogFarPoint = -644.0; // about ln 1e-280

// ln x with I_x(df / 2, 1/2) = 2 q from that leading term alone.
double farTailLogPoint(double q, double df)
{
    const double a = df / 2;
    const double logBeta = special::logGamma(a) + special::logGamma(0.5) - special::logGamma(a + 0.5);
    return (std::log(2 * q) + std::log(a) + logBeta) / a;
}

// P(T <= t).
double lowerTail(double t, double df)
{
    if (df == 0.0)
        return t > 0 ? 1 : t < 0 ? 0 : 0.5;
    detail::checkDegreesOfFreedom(df);
    if (std::isinf(df))
        return special::normalCdf(t);
    // P(T <= -|t|) = I_x(df / 2, 1 / 2) / 2; the body from the complement, which is then the
    // one computed directly.
    const special::BetaPoint point = tPoint(t, df);
    const special::Tails tails = special::betaTails(point.x, point.y, df / 2, 0.5);
    return t < 0 ? tails.lower / 2 : 0.5 + tails.upper / 2;
}

// t with P(T <= t) = p.
double lowerQuantile(double p, double df)
{
    if (df == 0.0 || !(p > 0.0 && p < 1.0))
        return records::kMissing;
    detail::checkDegreesOfFreedom(df);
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
    } else if (const double logX = farTailLogPoint(q, df); logX < kLogFarPoint) {
        t = -std::exp(0.5 * (std::log(df) - logX));
    } else {
        const special::BetaPoint point = special::betaQuantile(2 * q, centre, df / 2, 0.5);
        t = -std::sqrt(df * (point.y / point.x));
    }
    if (!std::isfinite(t))
        return records::kMissing;
    return p < 0.5 ? t : -t;
}

} // namespace

// The distribution is symmetric: each upper tail is the lower tail of the mirror image, exactly.
double tDistribution(double t, double df, Tail tail)
{
    return lowerTail(tail == Tail::Lower ? t : -t, df);
}

double tQuantile(double p, double df, Tail tail)
{
    const double t = lowerQuantile(p, df);
    return tail == Tail::Lower || records::isMissing(t) ? t : -t;
}

} // namespace orvan::kit
