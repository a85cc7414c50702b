#pragma once

// The control-chart factors of a subgroup size n: d2 and d3 (mean and standard deviation of
// the range of n standard normal observations, in units of sigma), the gage factors D1 and D2
// made from them, and c4 (mean of the sample standard deviation in units of sigma).

namespace quental {

// Mean and standard deviation of the range of n standard normal observations, from their
// defining integrals (n from 2).
struct RangeMoments {
    double d2 = 0.0;
    double d3 = 0.0;
};
RangeMoments ComputeRangeMoments(int n);

// The stored rows, indexed by subgroup size 0 to 25 (entries below 2 hold 0).
enum class FactorRow { D2, D3, GageD1, GageD2, C4 };
inline constexpr int kLargestTabledSize = 25;
// The row's entry for size n as stored (three decimals).
double TabledFactor(FactorRow row, int n);

// The factor for n, which may be an average size: c4 from its formula (the missing value
// below 2); the other rows raise n to 2 and interpolate linearly between whole sizes (n at
// most 25).
double ChartFactor(FactorRow row, double n);

// P(X <= k) for a Poisson count of the given mean: k is taken down to a whole count, and a k
// below 0 gives 0.
double PoissonCdf(double mean, double k);

} // namespace quental
