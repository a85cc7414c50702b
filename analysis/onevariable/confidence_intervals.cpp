#include "analysis/onevariable/confidence_intervals.h"

#include <cmath>

#include "kit/guarded_math.h"
#include "kit/distributions/distributions.h"
#include "records/missing_value.h"

namespace orvan {

using records::isMissing;
using records::kMissing;

ConfidenceIntervals ComputeConfidenceIntervals(double n, double mean, double sd, double levelPercent)
{
    const double a = 1.0 - levelPercent / 100.0;
    // Student's t interval for the mean and the chi-square interval for sigma; the upper
    // quantiles are taken from the small tail itself, not from 1 - a/2.
    const double t = kit::tQuantile(a / 2.0, n - 1.0, kit::Tail::Upper);
    const double q1 = kit::chiSquareQuantile(a / 2.0, n - 1.0, kit::Tail::Lower);
    const double q2 = kit::chiSquareQuantile(a / 2.0, n - 1.0, kit::Tail::Upper);
    ConfidenceIntervals result{};
    // A bound past the largest double is missing.
    const auto representable = [](double v) { return std::isfinite(v) ? v : kMissing; };
    result.halfWidth = isMissing(t) ? kMissing : representable(t * sd / SafeSqrt(n));
    result.meanLower = isMissing(result.halfWidth) ? kMissing : representable(mean - result.halfWidth);
    result.meanUpper = isMissing(result.halfWidth) ? kMissing : representable(mean + result.halfWidth);
    const double sumOfSquares = (n - 1.0) * sd * sd;
    // Where the sum of squares overflows, the same bound as sd x sqrt((n - 1) / q).
    const auto sigmaBound = [&](double q) {
        return representable(std::isfinite(sumOfSquares) ? SafeSqrt(sumOfSquares / q) : sd * SafeSqrt((n - 1.0) / q));
    };
    result.sigmaLower = q2 > 0.0 ? sigmaBound(q2) : kMissing;
    result.sigmaUpper = q1 > 0.0 ? sigmaBound(q1) : kMissing;
    return result;
}

} // namespace orvan
