/*
 * Argument checks around the run-time math functions: a refused argument throws
 * platform::UserError before any computing, and SafePow also sends its call through MathErrorHook.
 */
#include "kit/guarded_math.h"

#include <cstdint>
#include <limits>

#include "kit/numeric_profile.h"
#include "platform/exceptions.h"

namespace orvan {

namespace {

[[noreturn]] void refuse(const char* what) { throw platform::UserError(what); }

bool isWhole32(double y)
{
    // The range test comes before the cast because converting a double outside the 32-bit range is
    // undefined. Written negated, it also turns a NaN away.
    if (!(y >= std::numeric_limits<std::int32_t>::min() && y <= std::numeric_limits<std::int32_t>::max()))
        return false;
    return y == static_cast<double>(static_cast<std::int32_t>(y));
}

}  // namespace

double SafeDivide(double a, double b)
{
    if (b == 0.0)
        refuse("division by zero");
    return a / b;
}

double SafePow(double x, double y)
{
    if (x < 0.0 && !isWhole32(y))
        refuse("power of a negative number");
    return MathErrorHook([x, y] { return std::pow(x, y); });
}

double SafeSqrt(double x)
{
    if (!(x >= 0.0))
        refuse("square root of a negative number");
    return std::sqrt(x);
}

double SafeExp(double x)
{
    return SafeExp(x, kProgramExpLimit);
}

double SafeExp(double x, double limit)
{
    // Negated so that a NaN is refused too; x equal to limit still passes.
    if (!(x <= limit))
        refuse("exponential overflow");
    // Tested after the refusal, so x is an ordinary number or minus infinity here.
    if (x < -limit)
        return 0.0;
    return std::exp(x);
}

double SafeLog(double x)
{
    if (!(x > 0.0))
        refuse("logarithm of a number not above zero");
    return std::log(x);
}

double SafeLog10(double x)
{
    if (!(x > 0.0))
        refuse("logarithm of a number not above zero");
    return std::log10(x);
}

}  // namespace orvan
