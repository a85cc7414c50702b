#pragma once

// The 22 distributions by kind, the one copy that the modules' distribution panes, fits and
// tests use: density (or probability), both tails, quantile and plotting range, from a record
// of four parameters. Each tail is computed directly (incomplete gamma and beta functions,
// erfc, log1p and expm1), never as 1 minus the other, so that a small tail keeps its digits.

#include <array>

namespace modframework {

// The kinds, numbered as the modules' records store them.
enum class DistributionKind : int {
    Exponential = 0,       // q0 mean
    ExtremeValue = 1,      // q0 mode, q1 scale (the smallest extreme)
    Lognormal = 2,         // q0 mean, q1 standard deviation of the variable; q2, q3 of its logarithm
    Normal = 3,            // q0 mean, q1 standard deviation
    Weibull = 4,           // q0 shape, q1 scale, q2 threshold
    Poisson = 5,           // q0 mean
    Beta = 6,              // q0, q1 shapes
    ChiSquare = 7,         // q0 degrees of freedom
    Erlang = 8,            // q0 whole shape, q1 rate
    Bernoulli = 9,         // q0 probability of 1
    Binomial = 10,         // q0 probability, q1 trials
    F = 11,                // q0, q1 degrees of freedom
    Gamma = 12,            // q0 shape, q1 rate
    Laplace = 13,          // q0 mean, q1 rate
    Logistic = 14,         // q0 mean, q1 standard deviation
    DiscreteUniform = 15,  // q0 lower, q1 upper (whole numbers)
    Geometric = 16,        // q0 probability of success; failures before the first success
    StudentT = 17,         // q0 degrees of freedom
    Pareto = 18,           // q0 shape; x >= 1
    Triangular = 19,       // q0 lower, q1 mode, q2 upper
    Uniform = 20,          // q0 lower, q1 upper
    NegativeBinomial = 21, // q0 probability, q1 successes k; trials up to the k-th success
};
inline constexpr int kDistributionKindCount = 22;

using DistributionParams = std::array<double, 4>;

bool IsDiscreteKind(DistributionKind kind);

// The derived parameters the routines read: the lognormal's mean and standard deviation of the
// logarithm into q2 and q3; the others unchanged.
DistributionParams PrepareDistributionParameters(DistributionKind kind, DistributionParams params);

// Whether the (prepared) parameters describe a distribution.
bool ValidDistributionParameters(DistributionKind kind, const DistributionParams& params);

enum class DistributionSide { Density, Lower, Upper };

// The part of ln f(x) that does not depend on x, where it takes the log-gamma function: a
// likelihood computes it once, not once per value.
double LogDensityConstant(DistributionKind kind, const DistributionParams& params);

// ln of the density (or probability) at x, of P(X <= x), or of P(X > x); for a discrete kind
// the tails are those of floor(x). `constant` is LogDensityConstant(kind, params); params are
// prepared and valid.
double DistributionLogProbability(DistributionKind kind, const DistributionParams& params, double x,
                                  DistributionSide side, double constant);

// Over prepared parameters; NaN where they describe no distribution. The density is +infinity
// where it has a pole (chi-square with 1 degree of freedom at 0).
double DistributionDensity(DistributionKind kind, const DistributionParams& params, double x);
double DistributionCdf(DistributionKind kind, const DistributionParams& params, double x);       // P(X <= x)
double DistributionUpperTail(DistributionKind kind, const DistributionParams& params, double x); // P(X > x)
// P(X < x) and P(X >= x): a discrete count x lies in the upper one.
double DistributionBelow(DistributionKind kind, const DistributionParams& params, double x);
double DistributionAtOrAbove(DistributionKind kind, const DistributionParams& params, double x);

// The smallest x with P(X <= x) >= p: found by bracketing for the counts, however large.
// p <= 0 gives the lower end of the support, p >= 1 its upper end (+-infinity where it has none).
double DistributionQuantile(DistributionKind kind, const DistributionParams& params, double p);

struct PlotRange {
    double lower = 0;
    double upper = 0;
};
// The default range of the distribution's plots.
PlotRange DistributionDisplayRange(DistributionKind kind, const DistributionParams& params);

} // namespace modframework
