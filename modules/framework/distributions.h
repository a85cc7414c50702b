#pragma once

// The modules' distribution routines. They keep the modules' interface and limits: the missing
// value -32768.0 for the degenerate arguments named below, the normal tail's exponent floored
// at -200, and the gamma function refused where the guarded exponential refuses. Within those
// limits the values are those of the exact distributions, to close to double precision.

namespace modframework {

// P(Z <= x); 0.5 at 0. Beyond |x| = 20 the tail below 1e-80 keeps the floored exponent.
double NormalCdf(double x);
// z with P(Z <= z) = p; 1e200 at p = 1, -1e200 at p = 0; refuses p outside 0 to 1.
double InverseNormal(double p);
// P(T <= t); df 0 is a point mass at 0; the missing value for df < 0.
double TDistCdf(double t, double df);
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
// f with P(X <= f) = p; the missing value for p outside (0, 1) or a degree of freedom below 1.
double FQuantile(double p, double df1, double df2);
// q with P(Q <= q) = p for the studentized range of `means` normal means over an independent
// root mean square of df degrees of freedom; the missing value for p outside (0, 1), fewer than
// two means or df below 1.
double StudentizedRangeQuantile(double df, int means, double p);
// 0 for x <= 0, never below 1e-14; refuses degrees of freedom not above 0.
double FDensity(double x, double df1, double df2);

} // namespace modframework
