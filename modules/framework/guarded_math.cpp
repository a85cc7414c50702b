/*
 * Tests each argument before the standard math call and throws for the refused ones; the others
 * get the library's result.
 */
#include "modules/framework/guarded_math.h"

#include <cmath>

#include "platform/exceptions.h"

namespace modframework {

double SafePow(double x, double y)
{
    // A negative base passes with a whole exponent: -2 to the power 3 gives -8, while the power
    // 0.5 throws.
    if (x < 0 && y != std::floor(y))
        throw platform::UserError("power of a negative number");
    return std::pow(x, y);
}

double SafeSqrt(double x)
{
    if (x < 0)
        throw platform::UserError("square root of a negative number");
    return std::sqrt(x);
}

double SafeExp(double x)
{
    // Written as a negation to catch a NaN too, which x < -kExpLimit would let through.
    if (!(x >= -kExpLimit))
        return 0.0;
    if (x > kExpLimit)
        throw platform::UserError("exponential too large");
    return std::exp(x);
}

double SafeLog(double x)
{
    if (x <= 0)
        throw platform::UserError("logarithm of a number not above 0");
    return std::log(x);
}

double SafeLog10(double x)
{
    if (x <= 0)
        throw platform::UserError("logarithm of a number not above 0");
    return std::log10(x);
}

double SafeDivide(double x, double y)
{
    if (y == 0)
        throw platform::UserError("division by zero");
    return x / y;
}

} // namespace modframework
