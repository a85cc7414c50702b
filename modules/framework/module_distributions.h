#pragma once

// The modules' distribution routines. They keep the modules' interface and limits: the missing
// value -32768.0 for the degenerate arguments named below, the normal tail's exponent floored
// at -200, and the gamma function refused where the guarded exponential refuses. Within those
// limits the values are those of the exact distributions, to close to double precision.

namespace modframework {

// P(Z <= x); 0.5 at 0. Beyond |x| = 20 the tail below 1e-80 keeps the floored exponent.
double NormalCdf(double x);
// P(Z > x) computed directly and without the floored exponent: a P-value keeps its digits
// however far out it lies.
double NormalUpperTail(double x);
// z with P(Z <= z) = p; 1e200 at p = 1, -1e200 at p = 0; refuses p outside 0 to 1.
double InverseNormal(double p);
// P(T <= t); df 0 is a point mass at 0; the missing value for df < 0.
double TDistCdf(double t, double df);
// P(T > t) computed directly, with the same domain; a two-sided P-value is
// 2 TDistUpperTail(|t|, df).
double TDistUpperTail(double t, double df);
// t with P(T <= t) = p; the missing value for df <= 0; 1e200 and -1e200 at p = 1 and 0;
// refuses p outside 0 to 1.
double TQuantile(double p, double df);
// The missing value at the poles (0 and the negative whole numbers); refused where ln gamma(x)
// exceeds 200.
double GammaFunction(double x);
// ln gamma(x); for x <= 0 the logarithm of GammaFunction(x), refused where that is not above 0.
double LogGamma(double x);
// I_x(a, b): 0 for x <= 0, 1 for x >= 1; refuses a or b not above 0.
double IncompleteBeta(double x, double a, double b);
// P(X <= f); 0 when either degree of freedom is below 1 or f <= 0.
double FDistCdf(double f, double df1, double df2);
// P(X > f) computed directly; 1 where FDistCdf gives 0.
double FDistUpperTail(double f, double df1, double df2);
// f with P(X <= f) = p; the missing value for p outside (0, 1) or a degree of freedom below 1.
double FQuantile(double p, double df1, double df2);
// q with P(Q <= q) = p for the studentized range of `means` normal means over an independent
// root mean square of df degrees of freedom; the missing value for p outside (0, 1), fewer than
// two means or df below 1.
double StudentizedRangeQuantile(double df, int means, double p);
// P(Q <= q) of that studentized range (df may be infinite); the missing value for fewer than two
// means or df not above 0.
double StudentizedRangeCdf(double df, double means, double q);
// x with I_x(a, b) = p: 0 for p <= 0, 1 for p >= 1; refuses a or b not above 0.
double InverseIncompleteBeta(double p, double a, double b);
// 0 for x <= 0, never below 1e-14; refuses degrees of freedom not above 0.
double FDensity(double x, double df1, double df2);

// Chi-square, gamma, Poisson and binomial: the kit's distributions, whose upper tails are
// computed directly (a small P-value keeps its digits; never take one as 1 minus the other).

// P(X <= x) and P(X > x) for chi-square with df degrees of freedom: x <= 0 lies wholly in the
// upper tail, df 0 is a point mass at 0; refuses df below 0.
double ChiSquareCdf(double x, double df);
double ChiSquareUpperTail(double x, double df);
// x with P(X <= x) = p, and x with P(X > x) = p: 0 at the lower end (p <= 0, or p >= 1 for the
// upper quantile), 1e200 at the upper end; refuses any other p outside 0 to 1 and df below 0.
double ChiSquareQuantile(double p, double df);
double ChiSquareUpperQuantile(double p, double df);
// The regularized incomplete gamma functions P(shape, x) and Q(shape, x), and x with
// P(shape, x) = p, with the chi-square's limits (chi-square with df is gamma with shape df / 2
// at x / 2).
double GammaLowerTail(double x, double shape);
double GammaUpperTail(double x, double shape);
double GammaQuantile(double p, double shape);
// P(X <= k) and P(X >= k) for a Poisson count of the given mean (each tail holds k; a k between
// two counts belongs to those its tail holds); the missing value for a mean below 0.
double PoissonLowerTail(double k, double mean);
double PoissonUpperTail(double k, double mean);
// The smallest count k with P(X <= k) >= p; 1e200 at p = 1; the missing value for a mean below
// 0 or p outside 0 to 1.
double PoissonInverse(double p, double mean);
// P(X <= k) and P(X >= k) for a binomial count of n trials with success probability p; the
// missing value for p outside 0 to 1 or n not a whole number from 0 to 2^53.
double BinomialLowerTail(double k, double n, double p);
double BinomialUpperTail(double k, double n, double p);
// The smallest count k with P(X <= k) >= probability; n at probability 1; the missing value
// where BinomialLowerTail gives it or for a probability outside 0 to 1.
double BinomialInverse(double probability, double n, double p);
// The noncentral F distribution with noncentrality ncp >= 0, each tail computed directly as the
// Poisson mixture of incomplete beta functions: P(F' <= f) and P(F' > f); the missing value
// for degrees of freedom not above 0 or ncp below 0.
double NoncentralFLowerTail(double f, double df1, double df2, double ncp);
double NoncentralFUpperTail(double f, double df1, double df2, double ncp);
// The sample-size procedures' form: P(F' <= f) with the noncentrality (df1 + 1) effect^2.
double NoncentralFCdf(double f, double df1, double df2, double effect);

// The control charts' and the hypothesis tests' names and argument orders: P(X <= k).
double PoissonCdf(double mean, double k);
double BinomialCdf(double k, double p, double n);

} // namespace modframework
