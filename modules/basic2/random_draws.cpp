/*
 * Turns one stream of uniform numbers into variates of 22 distributions. DrawDistribution picks
 * the generator by number and rounds the parameters that count something; the generators build on
 * uniform and on each other, so that chi-square, beta, F and Student's t all come down to gamma or
 * normal draws. Every draw advances the same shuffled table, and normal also keeps a spare value
 * between calls, so changing the number or order of draws anywhere changes all that follows in the
 * sequence.
 */
#include "modules/basic2/random_draws.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/distributions/distribution_core.h"
#include "modules/framework/runtime_random.h"

namespace duvale {
namespace {

// Each product fits 32 bits: the largest, 7141 * 259199 + 54773 = 1850994832, is below 2147483647.
// A larger multiplier or modulus would need a wider type.
constexpr std::int32_t kM1 = 259200, kA1 = 7141, kC1 = 54773;
constexpr std::int32_t kM2 = 134456, kA2 = 8121, kC2 = 28411;
constexpr std::int32_t kM3 = 243000, kA3 = 4561, kC3 = 51349;
constexpr double kR1 = 1.0 / kM1;
constexpr double kR2 = 1.0 / kM2;

// Above these the classic methods give way (their time grows with the parameter, or the
// multiplication method's exp(-mean) underflows).
constexpr double kMultiplicationLimit = 500;  // Poisson mean
constexpr double kTrialLimit = 1000;          // binomial trials drawn one by one
constexpr double kSuccessLimit = 1000;        // negative binomial successes drawn one by one
constexpr double kStageLimit = 100;           // Erlang stages multiplied

double logGamma(double x) { return orvan::special::logGamma(x); }

// A whole parameter as the dialogs show it: the nearest whole number, for a negative limit too
// (the integer part of p + 0.5 would move -3 to -2).
double whole(double p) { return std::floor(p + 0.5); }

} // namespace

double RandomNumbers::uniform()
{
    // A negative seed word asks for a restart: the three generators are started from it and the
    // table is filled. The sign is then turned so that later calls go on with the sequence.
    if (seed_ < 0) {
        ix1_ = (kC1 - seed_) % kM1;
        ix1_ = (kA1 * ix1_ + kC1) % kM1;
        ix2_ = ix1_ % kM2;
        ix1_ = (kA1 * ix1_ + kC1) % kM1;
        ix3_ = ix1_ % kM3;
        for (double& entry : table_) {
            ix1_ = (kA1 * ix1_ + kC1) % kM1;
            ix2_ = (kA2 * ix2_ + kC2) % kM2;
            entry = (ix1_ + ix2_ * kR2) * kR1;
        }
        seed_ = -seed_;
    }
    for (;;) {
        ix1_ = (kA1 * ix1_ + kC1) % kM1;
        ix2_ = (kA2 * ix2_ + kC2) % kM2;
        ix3_ = (kA3 * ix3_ + kC3) % kM3;
        // The third generator only picks the slot: ix3_ is at most 242999, so j runs from 0 to 96.
        // The value there is handed out and replaced by a new one made of the first two
        // generators.
        const auto j = static_cast<std::size_t>((97 * ix3_) / kM3);
        const double t = table_[j];
        table_[j] = (ix1_ + ix2_ * kR2) * kR1;
        // Callers take log(u) and log(u / (1 - u)), so the ends are drawn again. A table that was
        // never started holds zeros, which are passed over here while its slots fill.
        if (t > 0 && t < 1)
            return t;
    }
}

void RandomNumbers::seedFromRuntime()
{
    const int a = modframework::RuntimeRand();
    const int b = modframework::RuntimeRand();
    seed_ = -((a * b) % 99999);
    // The value is dropped; the call fills the table and turns a negative seed word positive, so
    // that normal notes the lasting word with its first pair.
    uniform();
}

// As uniform stays strictly between 0 and 1, p = 0 always gives 0 and p = 1 always gives 1.
int RandomNumbers::bernoulli(double p) { return uniform() <= p ? 1 : 0; }

double RandomNumbers::binomial(double p, double n)
{
    if (n <= 0)
        return 0;
    if (n > kTrialLimit)
        return binomialRejection(p, n);
    double successes = 0;
    for (double trial = 0; trial < n; ++trial)
        successes += bernoulli(p);
    return successes;
}

// Hormann's transformed rejection with squeeze (BTRS) where n min(p, q) >= 10, the inversion
// from 0 below that; p above 1/2 by symmetry.
double RandomNumbers::binomialRejection(double p, double n)
{
    // Counts the failures instead. 1 - p is then below 1/2, so the call nests once at most, and p
    // = 1 ends as n - 0.
    if (p > 0.5)
        return n - binomialRejection(1 - p, n);
    if (p <= 0)
        return 0;
    const double q = 1 - p;
    // With n above 1000, n p below 10 keeps p under 0.01, so the first term stays near exp(-10) or
    // above and does not underflow.
    if (n * p < 10) {
        double u = uniform();
        double term = std::exp(n * std::log1p(-p));
        double k = 0;
        while (u > term && k < n) {
            u -= term;
            ++k;
            // The ratio of the probabilities of k and k - 1 successes, which spares computing
            // factorials for each k.
            term *= (n - k + 1) / k * (p / q);
            // A term that has run down to 0 can no longer use up u, and the loop would step on to
            // n.
            if (term <= 0)
                break;
        }
        return k;
    }
    const double spq = std::sqrt(n * p * q);
    const double b = 1.15 + 2.53 * spq;
    const double a = -0.0873 + 0.0248 * b + 0.01 * p;
    const double c = n * p + 0.5;
    const double vr = 0.92 - 4.2 / b;
    const double alpha = (2.83 + 5.1 / b) * spq;
    const double lpq = std::log(p / q);
    const double m = std::floor((n + 1) * p);
    // The log factorials at the mode m; the last test below compares the probability of k with
    // that of m.
    const double h = logGamma(m + 1) + logGamma(n - m + 1);
    for (;;) {
        const double u = uniform() - 0.5;
        double v = uniform();
        const double us = 0.5 - std::fabs(u);
        const double k = std::floor((2 * a / us + b) * u + c);
        if (k < 0 || k > n)
            continue;
        // The squeeze: most of the middle is accepted here without any logarithm. It comes after
        // the range test, so k is a possible count.
        if (us >= 0.07 && v <= vr)
            return k;
        v = std::log(v * alpha / (a / (us * us) + b));
        if (v <= h - logGamma(k + 1) - logGamma(n - k + 1) + (k - m) * lpq)
            return k;
    }
}

// The upper limit comes first here, the other way round from triangular.
double RandomNumbers::uniformRange(double upper, double lower) { return lower + uniform() * (upper - lower); }

double RandomNumbers::discreteUniform(double upper, double lower)
{
    // The floor, so that a negative range keeps every value within its limits.
    return std::floor(uniformRange(upper + 1, lower));
}

// The failures before the first success, from 0 up: p = 0.5 and u = 0.2 give 2.32, hence 2. With p
// = 1 the divisor is minus infinity and the result 0.
double RandomNumbers::geometric(double p) { return std::floor(std::log(uniform()) / std::log1p(-p)); }

// Returns trials, not failures: the k successes are counted in, so the result is never below k.
double RandomNumbers::negativeBinomial(double p, double k)
{
    if (k <= 0)
        return 0;
    if (k > kSuccessLimit)
        // The failures are Poisson given a gamma mean.
        return k + poisson(gamma(k, p / (1 - p)));
    double trials = k;
    for (double success = 0; success < k; ++success)
        trials += geometric(p);
    return trials;
}

double RandomNumbers::poisson(double mean)
{
    if (mean > kMultiplicationLimit)
        return poissonRejection(mean);
    // Counts the uniforms whose product stays at or above exp(-mean). For mean 1 the limit is
    // 0.368, and 0.7, 0.6, 0.5 give the products 0.7, 0.42, 0.21, hence 2.
    const double limit = std::exp(-mean);
    double product = 1;
    for (double k = 0;; ++k) {
        product *= uniform();
        if (product < limit)
            return k;
    }
}

// Hormann's transformed rejection (PTRS) for large means.
double RandomNumbers::poissonRejection(double mean)
{
    const double root = std::sqrt(mean);
    const double logMean = std::log(mean);
    const double b = 0.931 + 2.53 * root;
    const double a = -0.059 + 0.02483 * b;
    const double inverseAlpha = 1.1239 + 1.1328 / (b - 3.4);
    const double vr = 0.9277 - 3.6224 / (b - 2);
    for (;;) {
        const double u = uniform() - 0.5;
        const double v = uniform();
        const double us = 0.5 - std::fabs(u);
        const double k = std::floor((2 * a / us + b) * u + mean + 0.43);
        // No range test is needed before this: for means above 500, a k with us of at least 0.07
        // lies well above 0.
        if (us >= 0.07 && v <= vr)
            return k;
        if (k < 0 || (us < 0.013 && v > us))
            continue;
        if (std::log(v) + std::log(inverseAlpha) - std::log(a / (us * us) + b) <= -mean + k * logMean - logGamma(k + 1))
            return k;
    }
}

double RandomNumbers::beta(double a, double b)
{
    // Two statements fix which gamma is drawn first; inside one expression the compiler could
    // choose, and a seed would not repeat its sequence.
    const double x = gamma(a, 1);
    const double y = gamma(b, 1);
    return x / (x + y);
}

double RandomNumbers::chiSquare(double df) { return gamma(df / 2, 0.5); }

double RandomNumbers::erlang(double k, double rate)
{
    if (k > kStageLimit)
        return gamma(k, rate);
    double product = 1;
    for (double stage = 0; stage < k; ++stage)
        product *= uniform();
    // One logarithm of the product stands for the sum of the stages' exponential times.
    return -std::log(product) / rate;
}

double RandomNumbers::exponential(double mean) { return -mean * std::log(uniform()); }

double RandomNumbers::extremeValue(double location, double scale)
{
    double w = 0;
    do
        w = std::fabs(std::log(uniform()));
    while (w <= 0);
    // w is an exponential value, so small w gives the long tail to the left of the location; w = 0
    // would have no logarithm.
    return location + scale * std::log(w);
}

double RandomNumbers::f(double df1, double df2)
{
    const double x = chiSquare(df1) / df1;
    return x / (chiSquare(df2) / df2);
}

// Draws at rate 1 by the method that suits the shape, then divides by the rate. A shape that is
// not above 0 gives 0.
double RandomNumbers::gamma(double shape, double rate)
{
    double g = 0;
    if (shape == 1)
        g = exponential(1);
    else if (shape > 1)
        g = gammaCheng(shape);
    else if (shape > 0)
        g = gammaSmallShape(shape);
    return g / rate;
}

// Cheng's algorithm GB.
double RandomNumbers::gammaCheng(double a)
{
    const double aa = 1 / std::sqrt(2 * a - 1);
    const double bb = a - 1.386294361;
    const double cc = a + 1 / aa;
    for (;;) {
        const double u1 = uniform();
        const double u2 = uniform();
        const double v = aa * std::log(u1 / (1 - u1));
        const double x = a * std::exp(v);
        const double z = u1 * u1 * u2;
        const double r = bb + cc * v - x;
        // The first test is a cheap bound that often saves the logarithm in the second.
        if (r + 2.504077397 - 4.5 * z >= 0 || std::log(z) <= r)
            return x;
    }
}

// Ahrens and Dieter's algorithm GS.
double RandomNumbers::gammaSmallShape(double a)
{
    const double b = (a + 2.71828182818) * 0.367879441209207;
    for (;;) {
        const double p = b * uniform();
        const double u2 = uniform();
        // p above 1 proposes from the tail, where x is above 1; otherwise x is at most 1, as a =
        // 0.5 and p = 0.25 give 0.0625.
        if (p > 1) {
            const double x = -std::log((b - p) / a);
            if (u2 <= std::pow(x, a - 1))
                return x;
        } else {
            const double x = std::pow(p, 1 / a);
            if (u2 <= std::exp(-x))
                return x;
        }
    }
}

double RandomNumbers::laplace(double mean, double rate)
{
    const double u1 = uniform();
    const double u2 = uniform();
    // u1 picks the side and u2 the distance. log(u2) is negative, so u1 above 0.5 falls below the
    // mean.
    return u1 > 0.5 ? mean + std::log(u2) / rate : mean - std::log(u2) / rate;
}

double RandomNumbers::logistic(double mean, double sd)
{
    const double u = uniform();
    // The factor sqrt(3) / pi turns a standard deviation into the logistic scale.
    return mean + sd * (std::sqrt(3.0) / 3.14159265358979323846) * std::log(u / (1 - u));
}

double RandomNumbers::lognormal(double mean, double sd)
{
    // mean and sd belong to the value itself, not its logarithm: mean 1 and sd 1 give a log
    // variance of 0.693 and a log mean of -0.347.
    const double variance = std::log1p((sd / mean) * (sd / mean));
    return std::exp(normal(std::log(mean) - variance / 2, std::sqrt(variance)));
}

double RandomNumbers::normal(double mean, double sd)
{
    // Each accepted pair yields two values. The second is used only while the seed word is still
    // the one noted before the pair was drawn, so a changed seed drops it.
    if (haveSpare_ && seed_ == spareSeed_) {
        haveSpare_ = false;
        return mean + sd * spare_;
    }
    spareSeed_ = seed_;
    double v1 = 0, v2 = 0, r = 0;
    do {
        v1 = 2 * uniform() - 1;
        v2 = 2 * uniform() - 1;
        r = v1 * v1 + v2 * v2;
    } while (r > 1 || r == 0); // R = 0 has no logarithm
    const double factor = std::sqrt(-2 * std::log(r) / r);
    spare_ = v2 * factor;
    haveSpare_ = true;
    return mean + sd * v1 * factor;
}

double RandomNumbers::pareto(double shape) { return std::pow(1 / uniform(), 1 / shape); }

double RandomNumbers::studentT(double df)
{
    const double z = normal(0, 1);
    return z / std::sqrt(chiSquare(df) / df);
}

double RandomNumbers::triangular(double lower, double upper, double mode)
{
    const double u1 = uniform();
    const double u2 = uniform();
    const double width = upper - lower;
    if (mode == upper)
        return lower + width * std::max(u1, u2);
    if (mode == lower)
        return lower + width * std::min(u1, u2);
    const double q = (mode - lower) / width;
    // Inverts the two sides of the distribution function, which meet at q. Limits 0 and 10 with
    // mode 4 give q = 0.4, and u1 = 0.1 gives 2. u2 is drawn but not needed here, so every value
    // costs two draws.
    return u1 <= q ? lower + width * std::sqrt(u1 * q) : lower + width * (1 - std::sqrt((1 - u1) * (1 - q)));
}

double RandomNumbers::weibull(double shape, double scale)
{
    if (shape == 1)
        return exponential(scale);
    return scale * std::pow(-std::log(uniform()), 1 / shape);
}

RandomNumbers& ModuleRandomNumbers()
{
    static RandomNumbers random;
    return random;
}

double DrawDistribution(RandomNumbers& random, int distribution, double p1, double p2, double p3)
{
    // Whole numbers for trials, successes, stages, degrees of freedom and discrete limits: 9.6
    // trials become 10. The other distributions take the parameters as they are.
    const double r1 = whole(p1);
    const double r2 = whole(p2);
    switch (distribution) {
    case 0:
        return random.bernoulli(p1);
    case 1:
        return random.binomial(p1, r2);
    case 2:
        return random.discreteUniform(r2, r1);
    case 3:
        return random.geometric(p1);
    case 4:
        return random.negativeBinomial(p1, r2);
    case 5:
        return random.poisson(p1);
    case 6:
        return random.beta(p1, p2);
    case 7:
        return random.chiSquare(r1);
    case 8:
        return random.erlang(r1, p2);
    case 9:
        return random.exponential(p1);
    case 10:
        return random.extremeValue(p1, p2);
    case 11:
        return random.f(r1, r2);
    case 12:
        return random.gamma(p1, p2);
    case 13:
        return random.laplace(p1, p2);
    case 14:
        return random.logistic(p1, p2);
    case 15:
        return random.lognormal(p1, p2);
    case 16:
        return random.normal(p1, p2);
    case 17:
        return random.pareto(p1);
    case 18:
        return random.studentT(r1);
    case 19:
        // The set holds lower limit, mode, upper limit, while triangular wants the mode last.
        return random.triangular(p1, p3, p2);
    case 20:
        return random.uniformRange(p2, p1);
    case 21:
        return random.weibull(p1, p2);
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

} // namespace duvale
