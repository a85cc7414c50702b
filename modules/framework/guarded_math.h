#pragma once

// The modules' guarded arithmetic: a bad argument is refused by throwing platform::UserError,
// which every module entry's handler treats as an abandoned operation. The exponential keeps
// the modules' narrower limits: exactly 0 below -200, refused above 200.

namespace modframework {

inline constexpr double kExpLimit = 200.0;

// x to the power y; refuses x < 0 with a y that is not a whole number.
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
