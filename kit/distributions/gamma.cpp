#include <algorithm>
#include <cmath>

#include "kit/distributions/arguments.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/distribution_core.h"
#include "kit/guarded_math.h"
#include "records/missing_value.h"

namespace orvan::kit {

double gammaFunction(double x)
{
    if (x == 0.0)
        return records::kMissing;
    if (x < 0) {
        const double k = std::fabs(std::floor(x));
        if (x + k == 0.0)
            return records::kMissing; // a pole at a negative whole number
        double g = gammaFunction(x + k);
        // Once the quotient has underflowed it stays 0, however many factors are left.
        for (double i = 0; i < k && g != 0; ++i)
            g /= x + i;
        return g;
    }
    if (x < 1)
        return gammaFunction(x + 1) / x;
    return SafeExp(special::logGamma(x));
}

double logGamma(double x)
{
    if (x > 0)
        return special::logGamma(x);
    return SafeLog(gammaFunction(x));
}

double logGammaLanczos(double x)
{
    if (!(x > 0 && x < 170))
        return records::kMissing;
    return special::logGamma(x);
}

double gammaDistribution(double x, double shape, Tail tail)
{
    const bool lower = tail == Tail::Lower;
    if (x <= 0)
        return lower ? 0 : 1;
    if (shape == 0.0)
        return lower ? 1 : 0;
    detail::checkShape(shape);
    const special::Tails tails = special::gammaTails(shape, x);
    return lower ? tails.lower : tails.upper;
}

double gammaQuantile(double p, double shape, Tail tail)
{
    // The lower end (x = 0) and the upper end (x endless) in terms of the lower tail.
    const bool lower = tail == Tail::Lower;
    if (lower ? p <= 0 : p >= 1)
        return 0;
    detail::checkProbability(p);
    if (shape == 0.0)
        return 0;
    detail::checkShape(shape);
    if (lower ? p == 1.0 : p == 0.0)
        return detail::kEndless;
    const double x = lower ? special::gammaQuantile(p, 1 - p, shape) : special::gammaQuantile(1 - p, p, shape);
    return std::min(x, detail::kEndless);
}

} // namespace orvan::kit
