#include "kit/distributions/arguments.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/distribution_core.h"

namespace orvan::kit {

double chiSquareDistribution(double x, double df, Tail tail)
{
    const bool lower = tail == Tail::Lower;
    if (x <= 0)
        return lower ? 0 : 1;
    if (df == 0.0)
        return lower ? 1 : 0;
    detail::checkDegreesOfFreedom(df);
    const special::Tails tails = special::gammaTails(df / 2, x / 2);
    return lower ? tails.lower : tails.upper;
}

double chiSquareQuantile(double p, double df, Tail tail)
{
    // The lower end (x = 0) and the upper end (x endless) in terms of the lower tail.
    const bool lower = tail == Tail::Lower;
    if (lower ? p <= 0 : p >= 1)
        return 0;
    detail::checkProbability(p);
    if (df == 0.0)
        return 0;
    detail::checkDegreesOfFreedom(df);
    if (lower ? p == 1.0 : p == 0.0)
        return detail::kEndless;
    return lower ? 2 * special::gammaQuantile(p, 1 - p, df / 2) : 2 * special::gammaQuantile(1 - p, p, df / 2);
}

} // namespace orvan::kit
