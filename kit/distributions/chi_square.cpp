#include <algorithm>

#include "kit/distributions/arguments.h"
#include "kit/distributions/distributions.h"

// Chi-square with df degrees of freedom is the gamma distribution of shape df / 2 at x / 2;
// only the refusal names the degrees of freedom.

namespace orvan::kit {

double chiSquareDistribution(double x, double df, Tail tail)
{
    if (x > 0 && df != 0.0)
        detail::checkDegreesOfFreedom(df);
    return gammaDistribution(x / 2, df / 2, tail);
}

double chiSquareQuantile(double p, double df, Tail tail)
{
    const bool lower = tail == Tail::Lower;
    if ((lower ? p > 0 : p < 1) && df != 0.0) {
        detail::checkProbability(p);
        detail::checkDegreesOfFreedom(df);
    }
    return std::min(2 * gammaQuantile(p, df / 2, tail), detail::kEndless);
}

} // namespace orvan::kit
