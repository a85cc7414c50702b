#pragma once

// The main program's distribution functions and quantiles by their own names: the lower tails
// of kit/distributions/distributions.h, where each distribution's upper tail is
// computed directly (take it from there, never as 1 minus one of these). A few domain cases
// return the missing value -32768.0; other bad arguments (a probability outside 0 to 1,
// degrees of freedom below 0) abandon the command with platform::UserError.

#include "records/export.h"

namespace orvan {

ORVAN_EXPORT double NormalCdf(double z);
// p exactly 1 gives 1e200, p exactly 0 gives -1e200.
ORVAN_EXPORT double InverseNormal(double p);
ORVAN_EXPORT double TDistCdf(double t, double df);
// df exactly 0 gives the missing value, and so does p at 0 or 1, where t has no finite value.
ORVAN_EXPORT double TQuantile(double p, double df);
// x exactly 0 (and every other pole) gives the missing value.
ORVAN_EXPORT double GammaFunction(double x);
ORVAN_EXPORT double LogGamma(double x);
// The same for 0 < x < 170; the missing value otherwise.
ORVAN_EXPORT double LogGammaLanczos(double x);
// Regularized incomplete beta I_x(a, b): 0 for x <= 0, 1 for x >= 1.
ORVAN_EXPORT double IncompleteBeta(double x, double a, double b);
ORVAN_EXPORT double ChiSquareCdf(double x, double df);
// 0 for p <= 0; 1e200 for p exactly 1.
ORVAN_EXPORT double ChiSquareQuantile(double p, double df);
// 0 unless df1 >= 1, df2 >= 1 and x > 0.
ORVAN_EXPORT double FDistCdf(double x, double df1, double df2);
// 0 for p <= 0; 1e200 for p exactly 1.
ORVAN_EXPORT double FQuantile(double p, double df1, double df2);
// 0 for p <= 0, 1 for p >= 1, never below 1e-14 otherwise.
ORVAN_EXPORT double InverseIncompleteBeta(double p, double a, double b);
// 0 for x <= 0, never below 1e-14.
ORVAN_EXPORT double FDensity(double x, double df1, double df2);
// Studentized range of r means with df degrees of freedom: 0 for p <= 0, the missing value for
// p exactly 1.
ORVAN_EXPORT double StudentizedRangeQuantile(double df, double r, double p);
// The starting value of the classical search for the quantile.
ORVAN_EXPORT double StudentizedRangeStart(double df, double r, double p);
// The integration no longer depends on step (once 0.45 or 0.9, the grid step of a coarser
// method); callers may pass either.
ORVAN_EXPORT double StudentizedRangeCdf(double df, double r, double q, double step);

} // namespace orvan
