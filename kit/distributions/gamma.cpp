#include <cmath>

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
        for (double i = 0; i < k; ++i)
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

} // namespace orvan::kit
