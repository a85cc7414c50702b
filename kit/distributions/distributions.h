#pragma once

// The distribution functions and quantiles of the analyses, one function per distribution
// with a tail flag. The upper tail is computed directly (the incomplete gamma or beta function
// with its arguments exchanged, erfc, the complement integrand), never as 1 minus the lower
// tail, so that a small P-value keeps its printed digits however far out it lies.
//
// A quantile's p is the probability of the tail it names: quantile(p, Tail::Upper) is x with
// P(X > x) = p, as accurate for p = 1e-100 as the lower tail is.
//
// Domain results: the lower tails and lower quantiles behave as the main program's routines
// always have (the missing value -32768.0 in a few cases, platform::UserError for a
// probability outside 0 to 1 or degrees of freedom below 0); each upper tail mirrors them, so
// that where the lower tail gives 0 the upper one gives 1, and where a lower quantile gives
// its value at p the upper one gives it at 1 - p.

#include "records/export.h"

namespace orvan::kit {

enum class Tail { Lower, Upper };

// Standard normal. Quantile: p exactly 0 or 1 gives -1e200 or 1e200 at the matching end.
ORVAN_EXPORT double normalDistribution(double z, Tail tail);
ORVAN_EXPORT double normalQuantile(double p, Tail tail);

// Student's t. df exactly 0 is the limit of a point mass at 0; the quantile gives the missing
// value there, and at p 0 or 1, where t has no finite value.
ORVAN_EXPORT double tDistribution(double t, double df, Tail tail);
ORVAN_EXPORT double tQuantile(double p, double df, Tail tail);

// Chi-square. x <= 0 lies wholly in the upper tail; df exactly 0 is a point mass at 0. The
// quantile has the value 0 at the lower end and 1e200 at the upper end.
ORVAN_EXPORT double chiSquareDistribution(double x, double df, Tail tail);
ORVAN_EXPORT double chiSquareQuantile(double p, double df, Tail tail);

// The gamma distribution of unit scale: the regularized incomplete gamma functions P(shape, x)
// (Tail::Lower) and Q(shape, x) (Tail::Upper), and their quantiles, in the chi-square's
// manner (chi-square with df is gamma with shape df / 2 at x / 2).
ORVAN_EXPORT double gammaDistribution(double x, double shape, Tail tail);
ORVAN_EXPORT double gammaQuantile(double p, double shape, Tail tail);

// Counts: Tail::Lower is P(X <= k) and Tail::Upper is P(X >= k), so that each tail holds k and
// is the P-value of the count k on its side; a k between two counts belongs to the counts its
// tail holds (P(X <= 2.5) = P(X <= 2), P(X >= 2.5) = P(X >= 3)). The quantile is the smallest
// count k with P(X <= k) >= p, for p a few roundings short of that too, so that the count
// whose tail p is comes back; it is found by bracketing, however large the counts.
//
// Poisson with mean >= 0 (0: a point mass at 0); the quantile is 1e200 at p = 1.
ORVAN_EXPORT double poissonDistribution(double k, double mean, Tail tail);
ORVAN_EXPORT double poissonQuantile(double p, double mean);
// Binomial with n trials (a whole number >= 0) and success probability p in 0 to 1.
ORVAN_EXPORT double binomialDistribution(double k, double n, double p, Tail tail);
ORVAN_EXPORT double binomialQuantile(double probability, double n, double p);

// Snedecor's F. The lower tail is 0 (the upper 1) unless df1 >= 1, df2 >= 1 and x > 0. The
// quantile has the value 0 at the lower end and 1e200 at the upper end.
ORVAN_EXPORT double fDistribution(double x, double df1, double df2, Tail tail);
ORVAN_EXPORT double fQuantile(double p, double df1, double df2, Tail tail);
// 0 for x <= 0, never below 1e-14.
ORVAN_EXPORT double fDensity(double x, double df1, double df2);

// The regularized incomplete beta function I_x(a, b) (Tail::Upper: 1 - I_x(a, b)), and x for
// a given tail; the inverse never goes below 1e-14 inside (0, 1).
ORVAN_EXPORT double incompleteBeta(double x, double a, double b, Tail tail);
ORVAN_EXPORT double inverseIncompleteBeta(double p, double a, double b, Tail tail);

// The gamma function and its logarithm. x exactly 0 (and every other pole) gives the missing
// value; logGammaLanczos gives it outside 0 < x < 170.
ORVAN_EXPORT double gammaFunction(double x);
ORVAN_EXPORT double logGamma(double x);
ORVAN_EXPORT double logGammaLanczos(double x);

// The studentized range of r means with df degrees of freedom (df may be infinite). The
// quantile gives the missing value where q has no finite value, and 0 at the other end.
ORVAN_EXPORT double studentizedRangeDistribution(double q, double r, double df, Tail tail);
ORVAN_EXPORT double studentizedRangeQuantile(double p, double r, double df, Tail tail);
// The starting value of the classical search for the lower-tail quantile.
ORVAN_EXPORT double studentizedRangeStart(double df, double r, double p);

} // namespace orvan::kit
