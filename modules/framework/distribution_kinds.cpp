/*
 * Evaluates density, both tails, quantile and plotting range for each distribution kind from one
 * record of four parameters. The density and tail functions go through one helper that checks the
 * record, gets a logarithm from DistributionLogProbability and exponentiates it, so an impossible
 * value travels as minus infinity and comes out as 0. Quantiles use closed forms or library
 * routines, while three of the count distributions search by calling the distribution and tail
 * functions back. A lognormal record must pass through PrepareDistributionParameters first, since
 * validation, evaluation and quantile read its derived entries. No state is kept between calls.
 */
#include "modules/framework/distribution_kinds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/distributions/distribution_core.h"
#include "kit/distributions/distributions.h"

namespace modframework {
namespace {

namespace sp = orvan::special;
using K = DistributionKind;

constexpr double kPi = 3.14159265358979323846;
constexpr double kNegInf = -std::numeric_limits<double>::infinity();
constexpr double kPosInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A tail that has underflowed to 0 gives minus infinity here; a negative rounding residue or a NaN
// does so too, because the comparison fails for them.
double Log(double x) { return x > 0 ? std::log(x) : kNegInf; }

// ln of a density c x^(shape - 1) ... at the end x = 0 of its support: a pole below shape 1,
// ln c at 1, 0 above.
double LogDensityAtZero(double shape, double logAtOne)
{
    return shape < 1 ? kPosInf : shape == 1 ? logAtOne : kNegInf;
}

// ln gamma(n + 1) - ((n + 1/2) ln n - n + ln sqrt(2 pi)), the error of Stirling's formula.
double stirlingError(double n)
{
    // Below 10 the definition is evaluated directly: n = 1 gives 0 - 0 + 1 - 0.9189 = 0.0811. n
    // must be above 0, as the direct form takes ln n; the callers handle zero counts before coming
    // here.
    if (n >= 10)
        return sp::stirlingCorrection(n);
    return sp::logGamma(n + 1) - (n + 0.5) * std::log(n) + n - 0.5 * std::log(2 * kPi);
}

// x ln(x / m) + m - x, without the cancellation of its terms when x is near m.
double deviance(double x, double m)
{
    // With v = (x - m) / (x + m), ln(x / m) = 2 (v + v^3/3 + v^5/5 + ...). The leading part
    // combines with m - x into (x - m) v, so the large terms that nearly cancel are never formed.
    if (std::fabs(x - m) < 0.1 * (x + m)) {
        const double v = (x - m) / (x + m);
        double sum = (x - m) * v;
        double term = 2 * x * v;
        for (int j = 1; j < 1000; ++j) {
            term *= v * v;
            const double next = sum + term / (2 * j + 1);
            // Here |v| < 0.1, so each further term is less than a hundredth of the one before, and
            // the loop ends once a term no longer changes the sum.
            if (next == sum)
                break;
            sum = next;
        }
        return sum;
    }
    return x * std::log(x / m) + m - x;
}

// ln of the Poisson probability of x (whole or not) at mean m, by the saddle point, which keeps
// its digits for counts of any size.
double logPoissonTerm(double x, double m)
{
    // A zero count must leave before stirlingError, which would take ln 0. Testing it ahead of m
    // == 0 also makes a count of 0 at mean 0 certain (logarithm 0) instead of impossible.
    if (x == 0)
        return -m;
    if (m == 0)
        return kNegInf;
    return -stirlingError(x) - deviance(x, m) - 0.5 * std::log(2 * kPi * x);
}

// ln of the binomial probability of x successes in n trials, likewise.
double logBinomialTerm(double x, double n, double p)
{
    // Both end counts need their own form, because the general one divides by x (n - x) and takes
    // the Stirling error of each. The formulas expect p strictly between 0 and 1.
    if (x == 0)
        return n * std::log1p(-p);
    if (x == n)
        return n * std::log(p);
    // The three factorials become Stirling errors and the powers become deviances from the
    // expected counts. For x = 1, n = 2, p = 0.5 both deviances are 0, leaving 0.0413 - 2 * 0.0811
    // + 0.5 ln(1 / pi) = -0.693, which is ln 0.5.
    return stirlingError(n) - stirlingError(x) - stirlingError(n - x) - deviance(x, n * p) -
           deviance(n - x, n * (1 - p)) + 0.5 * std::log(n / (2 * kPi * x * (n - x)));
}

// ln of the gamma density of shape a and unit rate at y > 0.
double logGammaDensity(double a, double y)
{
    // The density y^(a-1) e^-y / gamma(a) is the Poisson probability of a - 1 at mean y. Below
    // shape 1 that count would be negative, so the probability of a is used and multiplied by a /
    // y.
    return a < 1 ? logPoissonTerm(a, y) + std::log(a / y) : logPoissonTerm(a - 1, y);
}

} // namespace

// The beta, F and Student t densities in DistributionLogProbability add this value to their
// x-dependent part, so the two halves of each formula have to change together.
double LogDensityConstant(DistributionKind kind, const DistributionParams& p)
{
    switch (kind) {
    case K::Beta:
        return sp::logGamma(p[0] + p[1]) - sp::logGamma(p[0]) - sp::logGamma(p[1]);
    case K::ChiSquare:
        return -p[0] / 2 * std::log(2.0) - sp::logGamma(p[0] / 2);
    case K::Erlang:
    case K::Gamma:
        return p[0] * std::log(p[1]) - sp::logGamma(p[0]);
    case K::F: {
        const double a = p[0] / 2, b = p[1] / 2;
        // Pairs with a density written in ln(q0 x + q1) rather than ln(1 + q0 x / q1); this is why
        // both degrees of freedom enter through their own logarithms.
        return a * std::log(p[0]) + b * std::log(p[1]) + sp::logGamma(a + b) - sp::logGamma(a) - sp::logGamma(b);
    }
    case K::StudentT:
        return sp::logGamma((p[0] + 1) / 2) - sp::logGamma(p[0] / 2) - 0.5 * std::log(p[0] * kPi);
    default:
        return 0;
    }
}

// Each kind first settles points outside its support, where the density is minus infinity and one
// tail is 0 (certain) and the other minus infinity. That order keeps logarithms and powers of
// invalid arguments out of the general formulas. The parameters are not checked here.
double DistributionLogProbability(DistributionKind kind, const DistributionParams& p, double x, DistributionSide side,
                                  double constant)
{
    // The arguments are plain values, so all three are computed whichever side is asked for. Kinds
    // with costly tails therefore return the density earlier and pass 0 in its place.
    const auto pick = [side](double density, double lower, double upper) {
        return side == DistributionSide::Density ? density : side == DistributionSide::Lower ? lower : upper;
    };
    switch (kind) {
    case K::Exponential: {
        if (x <= 0)
            return pick(x == 0 ? -std::log(p[0]) : kNegInf, kNegInf, 0);
        // expm1 keeps the lower tail near zero: with mean 1 and x = 1e-20, 1 - exp(-x) would round
        // to 0, while this gives 1e-20. The upper tail needs no exponential at all.
        return pick(-std::log(p[0]) - x / p[0], Log(-std::expm1(-x / p[0])), -x / p[0]);
    }
    case K::ExtremeValue: {
        const double z = (x - p[0]) / p[1];
        const double e = std::exp(z);
        return pick(-std::log(p[1]) + z - e, Log(-std::expm1(-e)), -e);
    }
    case K::Lognormal:
    case K::Normal: {
        double location = p[0], spread = p[1], point = x, jacobian = 0;
        if (kind == K::Lognormal) {
            if (x <= 0)
                return pick(kNegInf, kNegInf, 0);
            // From here the lognormal is a normal in ln x, using the derived entries q2 and q3.
            // The change of variable divides the density by x, hence the subtracted ln x; the
            // tails are unaffected.
            location = p[2];
            spread = p[3];
            point = std::log(x);
            jacobian = point;
        }
        const double z = (point - location) / spread;
        // The upper tail is the lower tail at -z, by symmetry, so it is not formed as 1 minus the
        // other.
        return pick(-0.5 * z * z - std::log(spread) - 0.5 * std::log(2 * kPi) - jacobian, Log(sp::normalCdf(z)),
            Log(sp::normalCdf(-z)));
    }
    case K::Weibull: {
        const double u = (x - p[2]) / p[1];
        // u is the scaled distance from the threshold, so the support begins at u = 0, not x = 0.
        // Exactly there the shape decides: a pole below 1, the density 1 / scale at 1, zero above.
        if (u <= 0)
            return pick(u == 0 ? LogDensityAtZero(p[0], -std::log(p[1])) : kNegInf, kNegInf, 0);
        const double power = std::pow(u, p[0]);
        return pick(std::log(p[0] / p[1]) + (p[0] - 1) * std::log(u) - power, Log(-std::expm1(-power)), -power);
    }
    case K::Beta: {
        if (x <= 0 || x >= 1) {
            // Each end is governed by its own shape. At x = 0 with first shape 1 the density
            // equals the second shape, and the reverse holds at x = 1.
            const double end = x == 0   ? LogDensityAtZero(p[0], std::log(p[1]))
                               : x == 1 ? LogDensityAtZero(p[1], std::log(p[0]))
                                        : kNegInf;
            return pick(end, x <= 0 ? kNegInf : 0, x <= 0 ? 0 : kNegInf);
        }
        if (side == DistributionSide::Density)
            return (p[0] - 1) * std::log(x) + (p[1] - 1) * std::log1p(-x) + constant;
        const auto tails = sp::betaTails(x, 1 - x, p[0], p[1]);
        return pick(0, Log(tails.lower), Log(tails.upper));
    }
    case K::ChiSquare:
    case K::Erlang:
    case K::Gamma: {
        // Chi-square is handled as a gamma with half the degrees of freedom as shape and rate 0.5;
        // 4 degrees become shape 2.
        const double shape = kind == K::ChiSquare ? p[0] / 2 : p[0];
        const double rate = kind == K::ChiSquare ? 0.5 : p[1];
        if (x <= 0)
            return pick(x == 0 ? LogDensityAtZero(shape, std::log(rate)) : kNegInf, kNegInf, 0);
        // The helper works at unit rate, so the argument is multiplied by the rate and ln(rate) is
        // added for the change of scale.
        if (side == DistributionSide::Density)
            return logGammaDensity(shape, rate * x) + std::log(rate);
        const auto tails = sp::gammaTails(shape, rate * x);
        return pick(0, Log(tails.lower), Log(tails.upper));
    }
    case K::F: {
        if (x <= 0)
            return pick(x == 0 ? LogDensityAtZero(p[0] / 2, 0) : kNegInf, kNegInf, 0);
        const double a = p[0] / 2, b = p[1] / 2, sum = p[0] * x + p[1];
        if (side == DistributionSide::Density)
            return (a - 1) * std::log(x) - (a + b) * std::log(sum) + constant;
        // q0 x / (q0 x + q1) follows a beta distribution with shapes q0 / 2 and q1 / 2. Its
        // complement is passed as a quotient of its own, because 1 minus the first would lose
        // digits for large x.
        const auto tails = sp::betaTails(p[0] * x / sum, p[1] / sum, a, b);
        return pick(0, Log(tails.lower), Log(tails.upper));
    }
    case K::Laplace: {
        const double d = p[1] * (x - p[0]);
        // The tail on x's own side of the centre is exp(-|d|) / 2, and the other is 1 minus that.
        // Both are built from |d| and then assigned by the sign of d.
        const double near = std::log(0.5) - std::fabs(d);
        const double far = Log(-0.5 * std::expm1(-std::fabs(d)) + 0.5);
        return pick(std::log(p[1] / 2) - std::fabs(d), d < 0 ? near : far, d < 0 ? far : near);
    }
    case K::Logistic: {
        // The record holds the standard deviation; the logistic scale is that times sqrt(3) / pi.
        const double s = p[1] * std::sqrt(3.0) / kPi;
        const double z = (x - p[0]) / s;
        const double a = std::fabs(z);
        // The density is symmetric, so it is taken at |z|. Each tail likewise picks the form whose
        // exponent is not positive, which keeps exp from overflowing far from the mean.
        return pick(-a - std::log(s) - 2 * std::log1p(std::exp(-a)),
            z < 0 ? z - std::log1p(std::exp(z)) : -std::log1p(std::exp(-z)),
            z > 0 ? -z - std::log1p(std::exp(-z)) : -std::log1p(std::exp(z)));
    }
    case K::StudentT: {
        const double v = p[0];
        if (side == DistributionSide::Density)
            return constant - (v + 1) / 2 * std::log1p(x * x / v);
        // v / (v + x^2) turns the two-sided tail into an incomplete beta function; half of its
        // lower part lies beyond |x| on each side.
        const auto tails = sp::betaTails(v / (v + x * x), x * x / (v + x * x), v / 2, 0.5);
        const double small = Log(0.5 * tails.lower);  // the tail beyond |x|
        const double large = Log(0.5 + 0.5 * tails.upper);
        return pick(0, x < 0 ? small : large, x < 0 ? large : small);
    }
    case K::Pareto: {
        if (x < 1)
            return pick(kNegInf, kNegInf, 0);
        const double l = std::log(x);
        return pick(std::log(p[0]) - (p[0] + 1) * l, Log(-std::expm1(-p[0] * l)), -p[0] * l);
    }
    case K::Triangular: {
        const double a = p[0], c = p[1], b = p[2];
        if (x < a || x > b)
            return pick(kNegInf, x < a ? kNegInf : 0, x < a ? 0 : kNegInf);
        double density, lower, upper;
        // On each side of the mode the smaller piece is a triangle next to the near end, and the
        // other tail is its complement. With 0, 2, 4 and x = 1, the density is 2 / 8 = 0.25 and
        // the lower tail 1 / 8.
        if (x < c) {
            density = 2 * (x - a) / ((b - a) * (c - a));
            lower = (x - a) * (x - a) / ((b - a) * (c - a));
            upper = Log(1 - lower);
            lower = Log(lower);
        } else if (b > c) {
            density = 2 * (b - x) / ((b - a) * (b - c));
            upper = (b - x) * (b - x) / ((b - a) * (b - c));
            lower = Log(1 - upper);
            upper = Log(upper);
        } else {
            // Reached only when the mode equals the upper end and x is at it; the falling side has
            // no width, and its formula would divide by zero.
            density = 2 / (b - a);
            lower = 0;
            upper = kNegInf;
        }
        return pick(Log(density), lower, upper);
    }
    case K::Uniform: {
        if (x < p[0] || x > p[1])
            return pick(kNegInf, x < p[0] ? kNegInf : 0, x < p[0] ? 0 : kNegInf);
        const double w = p[1] - p[0];
        return pick(-std::log(w), Log((x - p[0]) / w), Log((p[1] - x) / w));
    }
    default:
        break;
    }

    // Discrete kinds: the probability of x, P(X <= floor(x)) and P(X > floor(x)).
    const double k = std::floor(x);
    switch (kind) {
    case K::Poisson: {
        if (k < 0)
            return pick(kNegInf, kNegInf, 0);
        const auto tails = sp::poissonTails(k, p[0]);
        return pick(x == k ? logPoissonTerm(k, p[0]) : kNegInf, Log(tails.lower),
            Log(tails.upper));
    }
    case K::Bernoulli: {
        if (k < 0)
            return pick(kNegInf, kNegInf, 0);
        // From 1 upwards all the probability is at or below x, yet only x == 1 itself carries
        // mass; 1.5 has probability 0 and lower tail 1.
        if (k >= 1)
            return pick(x == 1 ? Log(p[0]) : kNegInf, 0, kNegInf);
        return pick(x == 0 ? Log(1 - p[0]) : kNegInf, Log(1 - p[0]), Log(p[0]));
    }
    case K::Binomial: {
        const double n = p[1], q = p[0];
        if (k < 0)
            return pick(kNegInf, kNegInf, 0);
        if (k >= n)
            return pick(x == n ? n * Log(q) : kNegInf, 0, kNegInf);
        // With q at 0 or 1 the general term would take ln 0. k is below n here, so if all mass is
        // at n the whole of it is still above x.
        if (q <= 0 || q >= 1) {
            const bool zero = q <= 0;  // all mass at 0, else all at n
            return pick(zero && x == 0 ? 0 : kNegInf, zero ? 0 : kNegInf, zero ? kNegInf : 0);
        }
        const auto tails = sp::binomialTails(k, n, q);
        return pick(x == k ? logBinomialTerm(k, n, q) : kNegInf, Log(tails.lower),
            Log(tails.upper));
    }
    case K::DiscreteUniform: {
        const double lo = std::ceil(p[0]), hi = std::floor(p[1]);
        const double count = hi - lo + 1;
        // An empty range has to leave before the clamp below, whose bounds must not be reversed.
        // The negated test also catches a NaN count.
        if (!(count >= 1))
            return kNegInf;
        // Counts the whole values up to k, held between 0 and count so that points outside the
        // range give tails of exactly 0 and 1. For 1 to 6 and x = 4.5 it is 4, and the tails are
        // 4/6 and 2/6.
        const double below = std::clamp(k - lo + 1, 0.0, count);
        return pick(x == k && k >= lo && k <= hi ? -std::log(count) : kNegInf, Log(below / count),
            Log((count - below) / count));
    }
    case K::Geometric: {
        if (k < 0)
            return pick(kNegInf, kNegInf, 0);
        const double logFail = p[0] < 1 ? std::log1p(-p[0]) : kNegInf;
        // More than k failures means that the first k + 1 trials all failed, so this is the
        // logarithm of the upper tail.
        const double beyond = (k + 1) * logFail;
        // At success probability 1 logFail is minus infinity, and 0 times it would be NaN; k = 0
        // is therefore given its certain value separately.
        return pick(x == k ? std::log(p[0]) + (p[0] < 1 ? k * logFail : (k == 0 ? 0 : kNegInf)) : kNegInf,
            Log(-std::expm1(beyond)), beyond);
    }
    case K::NegativeBinomial: {
        const double r = p[1], q = p[0];
        if (k < r)
            return pick(kNegInf, kNegInf, 0);
        // X trials until the r-th success: X <= k when k trials hold at least r successes.
        double lower, upper;
        if (q >= 1) {
            lower = 0;
            upper = kNegInf;
        } else if (k == r - 1) {
            lower = kNegInf;
            upper = 0;
        } else {
            // At most r - 1 successes in k trials means that the r-th comes later than trial k, so
            // the binomial lower tail is the upper tail here, and the reverse.
            const auto tails = sp::binomialTails(r - 1, k, q);
            lower = Log(tails.upper);
            upper = Log(tails.lower);
        }
        // The last trial must be a success, which takes the share r / k of the arrangements. For r
        // = 2, k = 3, q = 0.5 that is 2/3 * 3/8 = 1/4.
        const double density = q >= 1 ? (x == r ? 0 : kNegInf)
                                      : std::log(r / k) + logBinomialTerm(r, k, q);
        return pick(x == k ? density : kNegInf, lower, upper);
    }
    default:
        return kNegInf;
    }
}


bool IsDiscreteKind(DistributionKind kind)
{
    switch (kind) {
    case K::Poisson:
    case K::Bernoulli:
    case K::Binomial:
    case K::DiscreteUniform:
    case K::Geometric:
    case K::NegativeBinomial:
        return true;
    default:
        return false;
    }
}

// Finds the normal parameters of the logarithm from the variable's own mean and standard
// deviation. Mean 1 and deviation 1 give variance ln 2 = 0.693, so q2 = -0.347 and q3 = 0.833.
// With a mean or deviation not above 0 the entries stay as passed, and validation rejects the
// record.
DistributionParams PrepareDistributionParameters(DistributionKind kind, DistributionParams params)
{
    if (kind == K::Lognormal && params[0] > 0 && params[1] > 0) {
        const double ratio = params[1] / params[0];
        const double variance = std::log1p(ratio * ratio);
        params[2] = std::log(params[0]) - variance / 2;
        params[3] = std::sqrt(variance);
    }
    return params;
}

namespace {

bool isWhole(double x) { return x == std::floor(x); }

} // namespace

bool ValidDistributionParameters(DistributionKind kind, const DistributionParams& p)
{
    // The first three entries are tested for every kind, so an infinite or NaN value in one that
    // the kind does not use still makes the record invalid.
    const bool finite = std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
    if (!finite)
        return false;
    switch (kind) {
    case K::Exponential:
    case K::Poisson:
    case K::Pareto:
    case K::ChiSquare:
    case K::StudentT:
        return p[0] > 0;
    case K::ExtremeValue:
    case K::Normal:
    case K::Laplace:
    case K::Logistic:
        return p[1] > 0;
    case K::Lognormal:
        // q3 can be 0 in a record that was not prepared, or when the variance underflows;
        // evaluation divides by it.
        return p[0] > 0 && p[1] > 0 && p[3] > 0;
    case K::Weibull:
    case K::Beta:
    case K::Erlang:
    case K::Gamma:
    case K::F:
        return p[0] > 0 && p[1] > 0;
    case K::Bernoulli:
        return p[0] >= 0 && p[0] <= 1;
    case K::Binomial:
        // Up to 2^53 a double holds every whole number exactly, so counts and their differences
        // from n stay exact.
        return p[0] >= 0 && p[0] <= 1 && p[1] >= 0 && p[1] <= 0x1p53 && isWhole(p[1]);
    case K::DiscreteUniform:
        return isWhole(p[0]) && isWhole(p[1]) && p[1] >= p[0];
    case K::Geometric:
        return p[0] > 0 && p[0] <= 1;
    case K::NegativeBinomial:
        return p[0] > 0 && p[0] <= 1 && p[1] >= 1 && isWhole(p[1]);
    case K::Triangular:
        // The mode may coincide with either end, but the whole width must be positive because the
        // density divides by it.
        return p[0] <= p[1] && p[1] <= p[2] && p[0] < p[2];
    case K::Uniform:
        return p[1] > p[0];
    }
    return false;
}

namespace {

// Guards the logarithmic routine, which trusts its parameters: an invalid record or a NaN x gives
// NaN. The exponential then maps minus infinity to 0 and a pole to plus infinity.
double probability(DistributionKind kind, const DistributionParams& p, double x, DistributionSide side)
{
    if (!ValidDistributionParameters(kind, p) || std::isnan(x))
        return kNaN;
    return std::exp(DistributionLogProbability(kind, p, x, side, LogDensityConstant(kind, p)));
}

} // namespace

double DistributionDensity(DistributionKind kind, const DistributionParams& params, double x)
{
    return probability(kind, params, x, DistributionSide::Density);
}

double DistributionCdf(DistributionKind kind, const DistributionParams& params, double x)
{
    return probability(kind, params, x, DistributionSide::Lower);
}

double DistributionUpperTail(DistributionKind kind, const DistributionParams& params, double x)
{
    return probability(kind, params, x, DistributionSide::Upper);
}

double DistributionBelow(DistributionKind kind, const DistributionParams& params, double x)
{
    // A count x is in the upper tail: P(X < x) = P(X <= x - 1).
    return DistributionCdf(kind, params, IsDiscreteKind(kind) && isWhole(x) ? x - 1 : x);
}

double DistributionAtOrAbove(DistributionKind kind, const DistributionParams& params, double x)
{
    // For a count, x = 3 asks for P(X > 2). At 2.5 no shift is needed, since the tail already
    // takes the floor and gives P(X > 2) as well.
    return DistributionUpperTail(kind, params, IsDiscreteKind(kind) && isWhole(x) ? x - 1 : x);
}

namespace {

struct Support {
    double lower;
    double upper;
};

Support supportOf(DistributionKind kind, const DistributionParams& p)
{
    switch (kind) {
    case K::ExtremeValue:
    case K::Normal:
    case K::Laplace:
    case K::Logistic:
    case K::StudentT:
        return {kNegInf, kPosInf};
    case K::Weibull:
        return {p[2], kPosInf};
    case K::Beta:
        return {0, 1};
    case K::Bernoulli:
        return {0, 1};
    case K::Binomial:
        return {0, p[1]};
    case K::DiscreteUniform:
    case K::Uniform:
        return {p[0], p[1]};
    case K::Pareto:
        return {1, kPosInf};
    case K::Triangular:
        return {p[0], p[2]};
    case K::NegativeBinomial:
        return {p[1], kPosInf};
    // The remaining kinds, both continuous and counted, start at 0 and have no upper end.
    default:
        return {0, kPosInf};
    }
}

// The smallest count from `lowest` whose lower tail reaches p, judged on the smaller tail with
// q = 1 - p; an allowance of 64 roundings lets the count come back whose tail p was computed.
double smallestCovering(DistributionKind kind, const DistributionParams& params, double p, double start,
                        double lowest)
{
    constexpr double kAllowance = 64 * std::numeric_limits<double>::epsilon();
    const double q = 1 - p;
    const auto covered = [&](double k) {
        // The tolerance works in favour of accepting k on either side: the lower tail may fall
        // slightly short of p, or the upper tail slightly exceed 1 - p. Without it a rounding in p
        // could push the answer one count too high.
        return p <= q ? DistributionCdf(kind, params, k) >= p * (1 - kAllowance)
                      : DistributionUpperTail(kind, params, k) <= q * (1 + kAllowance);
    };
    // The start is only an estimate from the caller; one that is infinite or NaN is replaced by
    // the lowest count.
    return sp::smallestCount(covered, std::isfinite(start) ? start : lowest, lowest);
}

double standardNormalQuantile(double p)
{
    return p <= 0.5 ? sp::normalQuantile(p) : -sp::normalQuantile(1 - p);
}

} // namespace

// Settles an invalid record, a NaN p and both ends of the range before the formulas, so below here
// 0 < p < 1 and the logarithms and quotients of p are defined.
double DistributionQuantile(DistributionKind kind, const DistributionParams& params, double p)
{
    const DistributionParams& q = params;
    if (!ValidDistributionParameters(kind, q) || std::isnan(p))
        return kNaN;
    const Support support = supportOf(kind, q);
    if (p <= 0)
        return support.lower;
    if (p >= 1)
        return support.upper;
    namespace kit = orvan::kit;
    const double logUpper = std::log1p(-p); // ln(1 - p)
    switch (kind) {
    case K::Exponential:
        // Inverts the upper tail exp(-x / mean) = 1 - p: mean 2 and p = 0.5 give 1.386. Using
        // log1p keeps a very small p from being rounded away in 1 - p.
        return -q[0] * logUpper;
    case K::ExtremeValue:
        return q[0] + q[1] * std::log(-logUpper);
    case K::Lognormal:
        return std::exp(q[2] + q[3] * standardNormalQuantile(p));
    case K::Normal:
        return q[0] + q[1] * standardNormalQuantile(p);
    case K::Weibull:
        return q[2] + q[1] * std::pow(-logUpper, 1 / q[0]);
    case K::Beta:
        return sp::betaQuantile(p, 1 - p, q[0], q[1]).x;
    case K::ChiSquare:
        return 2 * sp::gammaQuantile(p, 1 - p, q[0] / 2);
    case K::Erlang:
    case K::Gamma:
        return sp::gammaQuantile(p, 1 - p, q[0]) / q[1];
    case K::F:
        return kit::fQuantile(p, q[0], q[1], kit::Tail::Lower);
    case K::StudentT:
        return kit::tQuantile(p, q[0], kit::Tail::Lower);
    case K::Laplace:
        // Each half is solved from its own tail, so the logarithm's argument never exceeds 1; both
        // forms meet at the centre for p = 0.5.
        return p <= 0.5 ? q[0] + std::log(2 * p) / q[1] : q[0] - std::log(2 * (1 - p)) / q[1];
    case K::Logistic:
        return q[0] + q[1] * std::sqrt(3.0) / kPi * std::log(p / (1 - p));
    case K::Pareto:
        return std::exp(-logUpper / q[0]);
    case K::Triangular:
        // The quotient is the probability below the mode. For 0, 1, 4 it is 0.25, and p = 0.25
        // gives sqrt(0.25 * 1 * 4) = 1, the mode itself.
        if (p <= (q[1] - q[0]) / (q[2] - q[0]))
            return q[0] + std::sqrt(p * (q[1] - q[0]) * (q[2] - q[0]));
        return q[2] - std::sqrt((1 - p) * (q[2] - q[1]) * (q[2] - q[0]));
    case K::Uniform:
        return q[0] + (q[1] - q[0]) * p;
    case K::Poisson:
        return kit::poissonQuantile(p, q[0]);
    case K::Binomial:
        // The routine takes the trials before the probability, the reverse of their order in the
        // record.
        return kit::binomialQuantile(p, q[1], q[0]);
    case K::Bernoulli:
        // With probability 0.25 of a 1, p up to 0.75 is already covered by 0.
        return p <= 1 - q[0] ? 0 : 1;
    case K::DiscreteUniform:
        // The estimate is direct: for 1 to 6 and p = 0.5 it is 1 + 3 - 1 = 3. The minimum keeps
        // the result within the upper end.
        return std::min(smallestCovering(kind, q, p, q[0] + std::ceil(p * (q[1] - q[0] + 1)) - 1, q[0]), q[1]);
    case K::Geometric:
        // Solves (1 - q0)^(k + 1) = 1 - p for the starting count: q0 = 0.5 and p = 0.75 give 2 - 1
        // = 1. A certain success starts at 0, avoiding the logarithm of 0.
        return smallestCovering(kind, q, p, q[0] < 1 ? std::ceil(logUpper / std::log1p(-q[0])) - 1 : 0, 0);
    case K::NegativeBinomial: {
        const double mean = q[1] / q[0];
        const double spread = std::sqrt(q[1] * (1 - q[0])) / q[0];
        // The search starts from the normal approximation and never goes below q1, the fewest
        // trials that can hold that many successes.
        return smallestCovering(kind, q, p, mean + spread * standardNormalQuantile(p), q[1]);
    }
    }
    return kNaN;
}

// Does not check the parameters, so the caller must pass a valid record. Unbounded kinds mostly
// get about five standard deviations, cut off where the support begins.
PlotRange DistributionDisplayRange(DistributionKind kind, const DistributionParams& q)
{
    const auto around = [](double mean, double sd, double floor) {
        return PlotRange{std::max(mean - 5 * sd, floor), mean + 5 * sd};
    };
    switch (kind) {
    case K::Exponential:
        return {0, 5.7564627325 * q[0]};
    case K::ExtremeValue:
        return {q[0] - 5 * q[1], q[0] + 2 * q[1]};
    case K::Lognormal:
        return around(q[0], q[1], 0);
    case K::Normal:
    case K::Logistic:
        return {q[0] - 5 * q[1], q[0] + 5 * q[1]};
    case K::Weibull: {
        const double g1 = std::tgamma(1 + 1 / q[0]);
        const double m = q[1] * g1;
        // Rounding can make the difference of the two moments slightly negative for a large shape;
        // the maximum keeps the square root defined.
        const double s = q[1] * std::sqrt(std::max(std::tgamma(1 + 2 / q[0]) - g1 * g1, 0.0));
        const PlotRange r = around(m, s, 0);
        // The threshold is added last, so the cut at 0 applies to the unshifted variable.
        return {r.lower + q[2], r.upper + q[2]};
    }
    case K::Poisson:
        return {0, std::ceil(q[0] + 5 * std::sqrt(q[0]))};
    case K::Beta:
    case K::Bernoulli:
        return {0, 1};
    case K::ChiSquare:
        // Starting just above 0 leaves out the pole that the density has there below 2 degrees of
        // freedom.
        return {0.01, q[0] + 5 * std::sqrt(2 * q[0])};
    case K::Erlang:
        return around(q[0] / q[1], std::sqrt(q[0]) / q[1], 0);
    case K::Binomial:
        return {0, q[1]};
    case K::F:
        return {0, 5};
    case K::Gamma:
        return around(q[0] / q[1], std::sqrt(q[0] / q[1] / q[1]), 0);
    case K::Laplace:
        return {q[0] - 5 / q[1], q[0] + 5 / q[1]};
    case K::DiscreteUniform:
    case K::Uniform:
        return {q[0], q[1]};
    case K::Geometric:
        // At success probability 1 the quotient would come to 0 and the range would have no width,
        // so it ends at 1.
        return {0, q[0] < 1 ? std::ceil(-6.907755279 / std::log1p(-q[0])) : 1};
    case K::StudentT: {
        // The standard deviation sqrt(df / (df - 2)) exists only above 2 degrees; the inner
        // maximum keeps the divisor at 1 or more. With 10 degrees s = 1.118 and the range is about
        // -5.59 to 5.59.
        const double s = std::max(1.0, std::sqrt(q[0] / std::max(q[0] - 2, 1.0)));
        return {-5 * s, 5 * s};
    }
    case K::Pareto:
        return {1, 4};
    case K::Triangular:
        return {q[0], q[2]};
    case K::NegativeBinomial:
        return {q[1], std::ceil(q[1] / q[0] + 5 * std::sqrt(q[1] * (1 - q[0]) / (q[0] * q[0])))};
    }
    return {};
}

} // namespace modframework
