/*
 * Puts end cases and parameter checks around the beta tail and quantile solvers. The ends are
 * settled first, so a and b go unchecked there.
 */
#include <algorithm>

#include "kit/distributions/arguments.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/distribution_core.h"

namespace orvan::kit {

double incompleteBeta(double x, double a, double b, Tail tail)
{
    const bool lower = tail == Tail::Lower;
    if (x <= 0)
        return lower ? 0 : 1;
    if (x >= 1)
        return lower ? 1 : 0;
    if (!(a > 0 && b > 0))
        detail::refuse("incomplete beta of a parameter not above zero");
    const special::Tails tails = special::betaTails(x, 1 - x, a, b);
    return lower ? tails.lower : tails.upper;
}

double inverseIncompleteBeta(double p, double a, double b, Tail tail)
{
    const bool lower = tail == Tail::Lower;
    if (lower ? p >= 1 : p <= 0)
        return 1;
    if (lower ? p <= 0 : p >= 1)
        return 0;
    if (!(a > 0 && b > 0))
        detail::refuse("incomplete beta of a parameter not above zero");
    // The solver takes the lower tail first: an upper p of 0.05 goes in as (0.95, 0.05).
    const special::BetaPoint point =
        lower ? special::betaQuantile(p, 1 - p, a, b) : special::betaQuantile(1 - p, p, a, b);
    // Solved results are floored at 1e-14; an exact 0 comes only from the end case above.
    return std::max(point.x, 1e-14);
}

} // namespace orvan::kit
