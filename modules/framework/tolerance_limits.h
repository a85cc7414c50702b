// Tolerance limits: the normal tolerance factor (two-sided by the exact integral of Odeh and
// Owen, one-sided by the noncentral t quantile) and the coverage of distribution-free limits
// between order statistics.
#pragma once

#include <optional>

namespace modframework {

// k such that the mean plus and minus k standard deviations (sides 2) or the mean plus k
// standard deviations (any other sides) contains the proportion p of a normal population with
// confidence g; nullopt for n below 5 or p, g outside (0, 1).
std::optional<double> NormalToleranceFactor(double p, double g, int n, int sides);

// The noncentral t distribution function P(T <= t) with df degrees of freedom and
// noncentrality delta, by the series of Poisson-weighted incomplete beta functions; NaN for
// df <= 0 or a delta that is not finite. Below 0 it is the upper tail at -t, summed directly.
double NoncentralTCdf(double df, double delta, double t);

// t with NoncentralTCdf(df, delta, t) = probability; NaN outside 0 < probability < 1.
double NoncentralTQuantile(double df, double delta, double probability);

// The proportion of the population that the interval from the depth-th smallest to the
// depth-th largest of n values covers with confidence g: the coverage is a beta variable with
// parameters n - 2 depth + 1 and 2 depth. Nullopt for a depth outside 1 to n / 2.
std::optional<double> DistributionFreeCoverage(int n, int depth, double confidence);

// The confidence with which that interval covers the proportion p.
std::optional<double> DistributionFreeConfidence(int n, int depth, double proportion);

// The same for a region of n values that leaves out `cut` order statistics in all (2 depth for
// an interval, depth for a one-sided bound at the depth-th largest or smallest): its coverage is
// a beta variable with parameters n - cut + 1 and cut. Nullopt for cut outside 1 to n.
std::optional<double> OrderStatisticCoverage(int n, int cut, double confidence);
std::optional<double> OrderStatisticConfidence(int n, int cut, double proportion);

} // namespace modframework
