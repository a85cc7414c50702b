#pragma once

// The argument checks and end values that the distribution files share.

#include <limits>

#include "kit/distributions/distributions.h"
#include "platform/exceptions.h"

namespace orvan::kit::detail {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// What a quantile with no finite value gives, as the normal quantile does at p = 1.
constexpr double kEndless = 1e200;

[[noreturn]] inline void refuse(const char* what)
{
    throw platform::UserError(what);
}

inline void checkDegreesOfFreedom(double df)
{
    if (!(df > 0))
        refuse("degrees of freedom not above zero");
}

inline void checkShape(double shape)
{
    if (!(shape > 0))
        refuse("gamma shape not above zero");
}

inline void checkProbability(double p)
{
    if (!(p >= 0 && p <= 1))
        refuse("probability outside 0 to 1");
}

} // namespace orvan::kit::detail
