#include "modules/framework/module_guarded_math.h"

#include <cmath>

#include "kit/guarded_math.h"
#include "modules/framework/module_context.h"

namespace modframework {

double SafePow(double x, double y)
{
    return orvan::SafePow(x, y);
}

double SafeSqrt(double x)
{
    return orvan::SafeSqrt(x);
}

double SafeExp(double x)
{
    // A value that does not compare is taken as below the limit.
    return std::isnan(x) ? 0.0 : orvan::SafeExp(x, moduleContext().numericProfile().expLimit);
}

double SafeLog(double x)
{
    return orvan::SafeLog(x);
}

double SafeLog10(double x)
{
    return orvan::SafeLog10(x);
}

double SafeDivide(double x, double y)
{
    return orvan::SafeDivide(x, y);
}

} // namespace modframework
