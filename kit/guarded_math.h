#pragma once

// Guarded arithmetic of the main program. A bad argument never becomes an infinity or a NaN
// that travels on into tables and graphs: the operations below refuse it by throwing
// platform::UserError, which abandons the running command. An error that a run-time math
// function reports anyway (a pole, an overflow, a domain error) becomes the missing value.

#include <cerrno>
#include <cfenv>
#include <cmath>

#include "records/export.h"
#include "records/missing_value.h"

namespace orvan {

// a / b; refuses b == 0 of either sign.
ORVAN_EXPORT double SafeDivide(double a, double b);
// x to the power y by the run-time power function; refuses x < 0 with a y that is not a
// 32-bit whole number. An overflow or 0 to a negative power gives the missing value.
ORVAN_EXPORT double SafePow(double x, double y);
// Refuses x < 0.
ORVAN_EXPORT double SafeSqrt(double x);
// e to the x; exactly 0 below -701, refuses x > 701.
ORVAN_EXPORT double SafeExp(double x);
// The same within the limits of a numeric profile: exactly 0 below -limit, refuses x > limit.
ORVAN_EXPORT double SafeExp(double x, double limit);
// Refuse x <= 0.
ORVAN_EXPORT double SafeLog(double x);
ORVAN_EXPORT double SafeLog10(double x);

// What the program's math-error handling makes of a run-time math function's result: a
// domain error, a pole or an overflow gives the missing value, with errno left clear. An
// underflow keeps its result (zero, or a number below the normal range): the callers go on
// computing with it (a leaf unit, a tick value), where the missing value would count as -32768.
template <class MathCall> double MathErrorHook(MathCall call)
{
    const int savedErrno = errno;
    errno = 0;
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    const double result = call();
    const bool failed =
        errno == EDOM || !std::isfinite(result) || std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
    errno = savedErrno;
    return failed ? records::kMissing : result;
}

} // namespace orvan
