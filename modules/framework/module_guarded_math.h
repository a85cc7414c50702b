#pragma once

// The modules' guarded arithmetic, the kit's: a bad argument is refused by throwing
// platform::UserError, which every module entry's handler treats as an abandoned operation.
// The exponential keeps the modules' narrower limits of their numeric profile: exactly 0 below
// -200, refused above 200.

#include "kit/numeric_profile.h"

namespace modframework {

inline constexpr double kExpLimit = orvan::kModuleExpLimit;

// x to the power y; refuses x < 0 with a y that is not a whole number; an overflow gives the
// missing value.
double SafePow(double x, double y);
// Refuses x < 0.
double SafeSqrt(double x);
// 0 below -200 (and for a value that does not compare); refuses x > 200.
double SafeExp(double x);
// Refuse x <= 0.
double SafeLog(double x);
double SafeLog10(double x);
// Refuses y == 0 of either sign.
double SafeDivide(double x, double y);

} // namespace modframework
