#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/distributions/arguments.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/distribution_core.h"

// The Poisson and binomial distributions through the incomplete gamma and beta functions, whose
// two tails are each computed directly; a quantile compares the smaller tail with its
// probability.

namespace orvan::kit {

namespace {

void checkMean(double mean)
{
    if (!(mean >= 0))
        detail::refuse("Poisson mean below zero");
}

void checkTrials(double n, double p)
{
    // Up to 2^53 every count and n - k is a whole number a double holds.
    if (!(n >= 0 && n <= 0x1p53 && n == std::floor(n)))
        detail::refuse("number of trials not a whole number from 0 to 2^53");
    detail::checkProbability(p);
}

// The whole count below which a tail starts: P(X <= k) is the lower tail at floor(k), and
// P(X >= k) the upper one (P(X > count)) at ceil(k) - 1.
double tailCount(double k, Tail tail)
{
    return tail == Tail::Lower ? std::floor(k) : std::ceil(k) - 1;
}

// Whether P(X <= k) >= p, judged on the smaller tail, with q = 1 - p. An allowance of 64
// roundings lets the count come back whose lower tail was computed as p.
bool covers(const special::Tails& tails, double p, double q)
{
    constexpr double kAllowance = 64 * std::numeric_limits<double>::epsilon();
    return p <= q ? tails.lower >= p * (1 - kAllowance) : tails.upper <= q * (1 + kAllowance);
}

// The standard normal quantile of p, from whichever of p and q is the smaller tail.
double normalDeviate(double p, double q)
{
    return p <= q ? special::normalQuantile(p) : -special::normalQuantile(q);
}

} // namespace

double poissonDistribution(double k, double mean, Tail tail)
{
    checkMean(mean);
    const bool lower = tail == Tail::Lower;
    const double count = tailCount(k, tail);
    if (std::isnan(count))
        return count;
    if (count < 0)
        return lower ? 0 : 1;
    if (mean == 0.0 || std::isinf(count))
        return lower ? 1 : 0;
    const special::Tails tails = special::poissonTails(count, mean);
    return lower ? tails.lower : tails.upper;
}

double poissonQuantile(double p, double mean)
{
    detail::checkProbability(p);
    checkMean(mean);
    if (p == 0.0 || mean == 0.0)
        return 0;
    if (p == 1.0)
        return detail::kEndless;
    const double q = 1 - p;
    // Cornish and Fisher's start, with the skewness term.
    const double z = normalDeviate(p, q);
    const double start = mean + std::sqrt(mean) * z + (z * z - 1) / 6;
    const double k = special::smallestCount(
        [&](double count) { return covers(special::poissonTails(count, mean), p, q); }, start, 0);
    return std::min(k, detail::kEndless);
}

double binomialDistribution(double k, double n, double p, Tail tail)
{
    checkTrials(n, p);
    const bool lower = tail == Tail::Lower;
    const double count = tailCount(k, tail);
    if (std::isnan(count))
        return count;
    // p = 1 puts every trial's success at n, p = 0 at 0.
    if (count < 0 || p == 1.0)
        return lower ? 0 : 1;
    if (count >= n || p == 0.0)
        return lower ? 1 : 0;
    const special::Tails tails = special::binomialTails(count, n, p);
    return lower ? tails.lower : tails.upper;
}

double binomialQuantile(double probability, double n, double p)
{
    detail::checkProbability(probability);
    checkTrials(n, p);
    if (probability == 0.0 || p == 0.0)
        return 0;
    if (probability == 1.0 || p == 1.0)
        return n;
    const double q = 1 - probability;
    const double z = normalDeviate(probability, q);
    const double start = n * p + std::sqrt(n * p * (1 - p)) * z + (1 - 2 * p) * (z * z - 1) / 6;
    const double k = special::smallestCount(
        [&](double count) { return count >= n || covers(special::binomialTails(count, n, p), probability, q); },
        std::min(start, n), 0);
    return std::min(k, n);
}

} // namespace orvan::kit
