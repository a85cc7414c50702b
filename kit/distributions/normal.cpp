#include <cmath>

#include "kit/distributions/arguments.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/distribution_core.h"

namespace orvan::kit {

// Phi(-z) is the upper tail at z: the mirror image is exact.
double normalDistribution(double z, Tail tail)
{
    return special::normalCdf(tail == Tail::Lower ? z : -z);
}

double normalQuantile(double p, Tail tail)
{
    const double sign = tail == Tail::Lower ? 1 : -1;
    if (p == 1.0)
        return sign * detail::kEndless;
    if (p == 0.0)
        return -sign * detail::kEndless;
    detail::checkProbability(p);
    return sign * special::normalQuantile(p);
}

} // namespace orvan::kit
