#include <algorithm>
#include <cmath>

#include "kit/distributions/arguments.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/distribution_core.h"
#include "kit/guarded_math.h"

namespace orvan::kit {

namespace {

// The beta variable of F = x: df1 x / (df1 x + df2), and its complement.
special::BetaPoint fPoint(double x, double df1, double df2)
{
    const double r = df2 / df1 / x; // y / x
    if (r > 1) {
        const double s = 1 / r;
        return {s / (1 + s), 1 / (1 + s)};
    }
    return {1 / (1 + r), r / (1 + r)};
}

} // namespace

double fDistribution(double x, double df1, double df2, Tail tail)
{
    const bool lower = tail == Tail::Lower;
    if (!(df1 >= 1 && df2 >= 1 && x > 0))
        return lower ? 0 : 1;
    const special::BetaPoint point = fPoint(x, df1, df2);
    const special::Tails tails = special::betaTails(point.x, point.y, df1 / 2, df2 / 2);
    return std::clamp(lower ? tails.lower : tails.upper, 0.0, 1.0);
}

double fQuantile(double p, double df1, double df2, Tail tail)
{
    const bool lower = tail == Tail::Lower;
    if (lower ? p <= 0 : p >= 1)
        return 0;
    detail::checkProbability(p);
    detail::checkDegreesOfFreedom(std::min(df1, df2));
    const special::BetaPoint point =
        lower ? special::betaQuantile(p, 1 - p, df1 / 2, df2 / 2) : special::betaQuantile(1 - p, p, df1 / 2, df2 / 2);
    if (!(point.y > 0))
        return detail::kEndless;
    return std::min(df2 / df1 * (point.x / point.y), detail::kEndless);
}

double fDensity(double x, double df1, double df2)
{
    if (x <= 0)
        return 0;
    detail::checkDegreesOfFreedom(std::min(df1, df2));
    const special::BetaPoint point = fPoint(x, df1, df2);
    // x y times the beta density is x^a y^b / B(a, b); the change of variable leaves x^a y^b /
    // (B(a, b) x) for F.
    const double v = special::betaLogPrefactor(point.x, point.y, df1 / 2, df2 / 2) - std::log(x);
    if (v < std::log(1e-14))
        return 1e-14;
    return SafeExp(v);
}

} // namespace orvan::kit
