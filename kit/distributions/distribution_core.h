#pragma once

// The kernels behind the distribution routines, to close to double precision: log-gamma, the
// normal distribution and its quantile, the regularized incomplete gamma and beta functions and
// their inverses. A tail probability is computed directly wherever it is the smaller one, so
// that it keeps its relative accuracy far out in the tail, where printed P-values are small
// numbers with six significant digits.

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvan::special {

// ln gamma(x) for x > 0.
double logGamma(double x);
// ln gamma(x) - ((x - 1/2) ln x - x + ln sqrt(2 pi)) for x >= 10.
double stirlingCorrection(double x);

// Phi(z), the standard normal distribution function.
double normalCdf(double z);
// z with Phi(z) = p, for 0 < p < 1.
double normalQuantile(double p);

// Both tails of a distribution function at one point, and the point's prefactor: for the
// gamma distribution x^a e^-x / gamma(a) (x times the density), for the beta distribution
// x^a y^b / B(a, b) (x y times the density).
struct Tails {
    double lower = 0;
    double upper = 1;
    double prefactor = 0;
};

// P(a, x) and Q(a, x) for a > 0, x >= 0.
Tails gammaTails(double a, double x);
// ln(x^a y^b / B(a, b)) with y = 1 - x.
double betaLogPrefactor(double x, double y, double a, double b);
// I_x(a, b) and 1 - I_x(a, b) for a, b > 0, with y = 1 - x given as accurately as the caller
// knows it.
Tails betaTails(double x, double y, double a, double b);

// x with P(a, x) = p, where q = 1 - p is given too, so that either can be a small tail.
double gammaQuantile(double p, double q, double a);

// P(X <= k) (lower) and P(X > k) (upper) of a Poisson count of mean > 0, for a whole k >= 0:
// Q(k + 1, mean) and P(k + 1, mean).
Tails poissonTails(double k, double mean);
// The same for a binomial count of n trials with success probability 0 < p < 1, for a whole
// 0 <= k < n: the two tails of I_p(k + 1, n - k), exchanged.
Tails binomialTails(double k, double n, double p);

struct BetaPoint {
    double x;
    double y;  // 1 - x, to its own relative accuracy
};
// x with I_x(a, b) = p, where q = 1 - p is given too.
BetaPoint betaQuantile(double p, double q, double a, double b);

// Finds v with g(v) = 0 for an increasing g by Newton's method inside a bracket [lo, hi]
// (either end may be infinite) that every evaluation narrows; a step that leaves the bracket
// becomes a bisection. eval(v) gives g(v) and g'(v); a g that is -infinity or +infinity still
// says on which side the root is. Stops when a step is below relTol |v| + absTol.
template <class Eval>
double solveIncreasing(Eval eval, double v, double lo, double hi, double relTol, double absTol)
{
    for (int iteration = 0; iteration < 300; ++iteration) {
        const auto [g, slope] = eval(v);
        if (g == 0 || std::isnan(g))
            return v;
        (g < 0 ? lo : hi) = v;
        double next = v - g / slope;
        const bool inside = std::isfinite(next) && next >= lo && next <= hi;
        if (inside && std::fabs(next - v) <= relTol * std::fabs(v) + absTol)
            return next;
        if (!(inside && next != lo && next != hi)) {
            if (std::isfinite(lo) && std::isfinite(hi)) {
                next = lo + (hi - lo) / 2;
                if (!(next > lo && next < hi))
                    return next;
            } else {
                next = std::isfinite(lo) ? lo + std::max(1.0, std::fabs(lo)) : hi - std::max(1.0, std::fabs(hi));
            }
        }
        v = next;
    }
    return v;
}

// The smallest whole k >= lo at which covered(k) holds, for a covered that is false below some
// count and true from it on. From start the count is bracketed by steps that double and the
// bracket then halved, so a start far off costs a few evaluations, never one per count.
template <class Covered>
double smallestCount(Covered covered, double start, double lo)
{
    double below = lo - 1;  // not covered (or below the range)
    double above = std::numeric_limits<double>::infinity();  // covered
    double k = std::max(std::round(start), lo);
    for (double step = 1;; step *= 2) {
        if (!(k > below && k < above && std::isfinite(k)))
            break;
        if (covered(k)) {
            above = k;
            k = std::max(k - step, lo);
            if (k == above)
                break;
        } else {
            below = k;
            k += step;
        }
    }
    while (above - below > 1) {
        const double middle = std::floor(below + (above - below) / 2);
        if (!(middle > below && middle < above))
            break;
        (covered(middle) ? above : below) = middle;
    }
    return above;
}

}  // namespace orvan::special
