/*
 * Checks a column against a distribution's data rules, estimates parameters from exact values, and
 * maximises the likelihood of exact or censored ones. Every likelihood is scored by
 * NegLogLikelihood, which turns an invalid point or an impossible observation into a large finite
 * cost. FitByMaximumLikelihood merges tied rows, lets Simplex approach the minimum of that cost
 * without derivatives, then hands the point to Polish for the last digits. The four parameter
 * slots change meaning with the kind, so estimator, range check and search must agree on them.
 * EstimateDistribution repeats only the minimum count from CheckFitData, so the other data rules
 * must hold before it is called.
 */
#include "modules/basic3/distribution_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "kit/distributions/distribution_core.h"
#include "modules/framework/distribution_kinds.h"
#include "modules/basic3/weibull_fit.h"

namespace tervale {
namespace {

namespace sp = orvan::special;

constexpr double kPi = 3.14159265358979323846;
// Cost charged per observation where the likelihood is unusable. It is finite on purpose: the
// searches add, subtract and compare costs, and the difference of two infinities would be NaN.
constexpr double kOutsidePenalty = 999999999.9;
constexpr double kNegInf = -std::numeric_limits<double>::infinity();

// NaN is not whole, since it compares unequal to its own floor; both infinities do pass.
bool IsWhole(double x) { return x == std::floor(x); }

} // namespace

// Also the dimension of the search: FitByMaximumLikelihood moves only this many leading slots. The
// binomial therefore counts 1, its trials in slot 1 being given, and the Weibull counts 2, its
// threshold in slot 2 being zero or held.
int EstimatedParameterCount(FitKind kind)
{
    switch (kind) {
    case FitKind::Exponential:
    case FitKind::Poisson:
    case FitKind::ChiSquare:
    case FitKind::Bernoulli:
    case FitKind::Binomial:
    case FitKind::Geometric:
    case FitKind::StudentT:
    case FitKind::Pareto:
    case FitKind::NegativeBinomial:
        return 1;
    case FitKind::Triangular:
        return 3;
    default:
        return 2;
    }
}

namespace {

// Tests the parameters before they are prepared, because a search may step anywhere. Each
// condition is written as what must hold, so a NaN in a tested slot fails it.
bool InParameterSpace(FitKind kind, const FitParameters& p)
{
    switch (kind) {
    case FitKind::Exponential:
    case FitKind::Poisson:
    case FitKind::Pareto:
        return p[0] > 0;
    case FitKind::ExtremeValue:
    case FitKind::Normal:
    case FitKind::Laplace:
    case FitKind::Logistic:
        return p[1] > 0;
    case FitKind::Lognormal:
    case FitKind::Weibull:
    case FitKind::Beta:
    case FitKind::Erlang:
    case FitKind::Gamma:
        return p[0] > 0 && p[1] > 0;
    case FitKind::ChiSquare:
    case FitKind::StudentT:
        return p[0] >= 1;
    case FitKind::Bernoulli:
    case FitKind::Binomial:
        return p[0] >= 0 && p[0] <= 1;
    case FitKind::F:
        return p[0] >= 1 && p[1] >= 1;
    case FitKind::DiscreteUniform:
        return p[1] >= p[0];
    case FitKind::Geometric:
    case FitKind::NegativeBinomial:
        return p[0] > 0 && p[0] <= 1;
    case FitKind::Triangular:
        // The peak may lie on either end but the ends must differ: 0, 0, 5 is valid and 3, 3, 3 is
        // not.
        return p[0] <= p[1] && p[1] <= p[2] && p[0] != p[2];
    case FitKind::Uniform:
        return p[1] > p[0];
    }
    return false;
}

using Side = modframework::DistributionSide;

// The fitted kinds are the framework's distributions by kind.
using modframework::DistributionLogProbability;
using modframework::LogDensityConstant;

double Mean(std::span<const double> values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Divides by n - 1, so it needs at least two values. For 1, 2, 3 with mean 2 the squares sum to 2
// and the result is 1.
double StandardDeviation(std::span<const double> values, double mean)
{
    double sum = 0;
    for (double x : values)
        sum += (x - mean) * (x - mean);
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

// Sorts a copy, as the caller's values are read-only and in row order. For 1, 2, 3, 4 the middle
// pair is at indexes 1 and 2, giving 2.5. An empty span is not allowed.
double Median(std::span<const double> values)
{
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// psi(x) and psi'(x) for x > 0: the recurrence up to 6, then the asymptotic series.
double Digamma(double x)
{
    double result = 0;
    // Uses psi(x) = psi(x + 1) - 1/x, so every step up subtracts a term. From 0.5 six steps lead
    // to 6.5, where a few terms of the series are enough.
    while (x < 6) {
        result -= 1 / x;
        x += 1;
    }
    const double f = 1 / (x * x);
    return result + std::log(x) - 0.5 / x
        - f * (1.0 / 12 - f * (1.0 / 120 - f * (1.0 / 252 - f * (1.0 / 240 - f * (1.0 / 132)))));
}

double Trigamma(double x)
{
    double result = 0;
    // The matching recurrence is psi'(x) = psi'(x + 1) + 1/x^2, so here the terms are added.
    while (x < 6) {
        result += 1 / (x * x);
        x += 1;
    }
    const double f = 1 / (x * x);
    return result + 1 / x + f / 2
        + f / x * (1.0 / 6 - f * (1.0 / 30 - f * (1.0 / 42 - f * (1.0 / 30 - f * 5.0 / 66))));
}

// The gamma shape of maximum likelihood: the root of ln a - psi(a) = ln(mean) - mean(ln x),
// started from Greenwood and Durand's approximation.
double GammaShape(double y)
{
    // Requires y > 0, since both branches divide by it. Positive values that are not all equal
    // guarantee this, because the mean of their logarithms lies below the logarithm of their mean.
    const double start = y <= 0.5772 ? (0.5000876 + 0.1648852 * y - 0.0544274 * y * y) / y
                                     : (8.898919 + 9.05995 * y + 0.9775373 * y * y) / (y * (17.79728 + 11.968477 * y + y * y));
    // Returns the function and its derivative. The trigamma exceeds 1/a for positive a, so the
    // function rises steadily, from minus infinity near 0 towards y, and crosses zero exactly
    // once.
    const auto equation = [y](double a) {
        return std::pair{y - std::log(a) + Digamma(a), Trigamma(a) - 1 / a};
    };
    return sp::solveIncreasing(equation, start, 0.0, std::numeric_limits<double>::infinity(), 1e-15, 0.0);
}

// The simplex of Nelder and Mead over the first d parameters, restarted from its best vertex
// until a restart gains nothing: a single run stops short of the maximum's digits.
FitParameters Simplex(FitParameters start, int d, const auto& objective)
{
    // Each vertex starts as a full copy of the start, so slots from d onwards keep their given
    // values through all moves.
    std::vector<FitParameters> vertex(d + 1, start);
    std::vector<double> value(d + 1);
    FitParameters best = start;
    double bestValue = objective(best);
    for (int round = 0; round < 5; ++round) {
        for (int k = 1; k <= d; ++k) {
            vertex[k] = best;
            // A vertex differs from the best point in one coordinate, by 10 percent. A zero
            // coordinate gets 0.1 instead, as scaling it would leave the simplex flat in that
            // direction.
            vertex[k][k - 1] = best[k - 1] != 0 ? best[k - 1] * 1.1 : 0.1;
        }
        vertex[0] = best;
        for (int k = 0; k <= d; ++k)
            value[k] = objective(vertex[k]);
        int evaluations = 0;
        // Moves the worst vertex along the line through the centroid of the others and keeps the
        // new point only if it is lower. The factor selects the move: -1 reflects, 2 doubles the
        // distance, 0.5 halves it. With d = 1, a centroid of 2 and a worst vertex at 2.2,
        // reflection gives 1.8, and doubling from there gives 1.6.
        const auto trial = [&](int worst, double factor) {
            FitParameters point = vertex[worst];
            for (int j = 0; j < d; ++j) {
                double centroid = 0;
                for (int k = 0; k <= d; ++k)
                    if (k != worst)
                        centroid += vertex[k][j];
                centroid /= d;
                point[j] = centroid + factor * (vertex[worst][j] - centroid);
            }
            const double v = objective(point);
            ++evaluations;
            if (v < value[worst]) {
                vertex[worst] = point;
                value[worst] = v;
            }
            return v;
        };
        for (;;) {
            int lo = 0, hi = 0;
            for (int k = 1; k <= d; ++k) {
                if (value[k] < value[lo])
                    lo = k;
                if (value[k] > value[hi])
                    hi = k;
            }
            // The second-worst vertex, the yardstick for a reflection. If no vertex besides the
            // worst lies above the best, as with d = 1, it stays the best one.
            int next = lo;
            for (int k = 0; k <= d; ++k)
                if (k != hi && value[k] > value[next])
                    next = k;
            bool small = true;
            for (int j = 0; j < d; ++j) {
                // The tolerance is relative to the coordinate; the tiny floor keeps it above zero
                // when the best vertex lies at 0.
                const double scale = std::max(std::fabs(vertex[lo][j]), 1e-300);
                if (std::fabs(vertex[hi][j] - vertex[lo][j]) > 1e-10 * scale)
                    small = false;
            }
            // Newton's method takes over from here: the likelihood's rounding stops a simplex short.
            if (small || 2 * std::fabs(value[hi] - value[lo]) <= 1e-13 * (std::fabs(value[hi]) + std::fabs(value[lo]))
                || evaluations >= 5000)
                break;
            const double reflected = trial(hi, -1);
            // A reflection at least as good as the best vertex has already replaced the worst one,
            // so the next trial goes further out in the same direction.
            if (reflected <= value[lo]) {
                trial(hi, 2);
            } else if (reflected >= value[next]) {
                // The value to beat is read after the reflection, which may have improved the
                // worst vertex without getting below the second worst. The contraction starts from
                // whichever point was kept.
                const double kept = value[hi];
                if (trial(hi, 0.5) >= kept) {
                    // Neither move helped, so all vertices are pulled halfway towards the best
                    // one, which stays put and needs no new evaluation.
                    for (int k = 0; k <= d; ++k) {
                        if (k == lo)
                            continue;
                        for (int j = 0; j < d; ++j)
                            vertex[k][j] = (vertex[k][j] + vertex[lo][j]) / 2;
                        value[k] = objective(vertex[k]);
                    }
                    evaluations += d;
                }
            }
        }
        int lo = 0;
        for (int k = 1; k <= d; ++k)
            if (value[k] < value[lo])
                lo = k;
        const bool gained = value[lo] < bestValue - 1e-13 * std::fabs(bestValue);
        // An equal value is accepted as well, so the next round starts from the latest vertex.
        if (value[lo] <= bestValue) {
            best = vertex[lo];
            bestValue = value[lo];
        }
        // The first round may not end the search, even without a gain: at least two rounds run and
        // at most five.
        if (!gained && round > 0)
            break;
    }
    return best;
}

// Newton's method with difference quotients from the simplex's point, where the likelihood is
// smooth there (a positive definite Hessian); a step is kept only when it gains.
FitParameters Polish(FitParameters point, int d, const auto& objective)
{
    double current = objective(point);
    for (int iteration = 0; iteration < 20; ++iteration) {
        std::array<double, 3> h{};
        // Step widths follow the size of the coordinate, with a floor of 1e-8 near zero. A
        // coordinate of 200 is shifted by 0.002.
        for (int j = 0; j < d; ++j)
            h[j] = 1e-5 * std::max(std::fabs(point[j]), 1e-3);
        // Evaluates the objective with two coordinates shifted by multiples of their step. A
        // second multiplier of 0 shifts one coordinate alone.
        const auto at = [&](int i, double si, int j, double sj) {
            FitParameters q = point;
            q[i] += si * h[i];
            q[j] += sj * h[j];
            return objective(q);
        };
        std::array<double, 3> gradient{};
        std::array<std::array<double, 3>, 3> hessian{};
        for (int i = 0; i < d; ++i) {
            const double plus = at(i, 1, i, 0), minus = at(i, -1, i, 0);
            // Central differences: the two outer points give the slope, and together with the
            // current value the curvature. For x^2 at 3 they give 6 and 2, up to rounding.
            gradient[i] = (plus - minus) / (2 * h[i]);
            hessian[i][i] = (plus - 2 * current + minus) / (h[i] * h[i]);
            for (int j = 0; j < i; ++j) {
                hessian[i][j] = hessian[j][i]
                    = (at(i, 1, j, 1) - at(i, 1, j, -1) - at(i, -1, j, 1) + at(i, -1, j, -1)) / (4 * h[i] * h[j]);
            }
        }
        // Cholesky: a Hessian that is not positive definite means no smooth maximum here.
        std::array<std::array<double, 3>, 3> l{};
        for (int i = 0; i < d; ++i) {
            for (int j = 0; j <= i; ++j) {
                double sum = hessian[i][j];
                for (int k = 0; k < j; ++k)
                    sum -= l[i][k] * l[j][k];
                if (i == j) {
                    // The negated test also catches NaN. The point returned still includes the
                    // steps accepted in earlier iterations.
                    if (!(sum > 0) || !std::isfinite(sum))
                        return point;
                    l[i][i] = std::sqrt(sum);
                } else {
                    l[i][j] = sum / l[j][j];
                }
            }
        }
        // Solves Hessian * step = -gradient in two passes over the Cholesky factor: forward with l
        // here, then backward with its transpose. The backward pass must run from the last
        // coordinate down, since each one needs those after it.
        std::array<double, 3> step{};
        for (int i = 0; i < d; ++i) {
            double sum = -gradient[i];
            for (int k = 0; k < i; ++k)
                sum -= l[i][k] * step[k];
            step[i] = sum / l[i][i];
        }
        for (int i = d; i-- > 0;) {
            double sum = step[i];
            for (int k = i + 1; k < d; ++k)
                sum -= l[k][i] * step[k];
            step[i] = sum / l[i][i];
        }
        // The gain Newton's model promises; once it is below the likelihood's rounding the
        // step is the last one worth taking.
        double promised = 0;
        for (int j = 0; j < d; ++j)
            promised -= 0.5 * gradient[j] * step[j];
        // Only marks this step as the final one; it is still tried below before the loop ends.
        const bool last = promised <= 1e-13 * std::fabs(current);
        bool moved = false;
        // Tries the full step first and halves it until the value is acceptable, 20 trials at
        // most. If none is, the point stays as it was and the iteration stops.
        for (double factor = 1; factor > 1e-6; factor /= 2) {
            FitParameters q = point;
            for (int j = 0; j < d; ++j)
                q[j] += factor * step[j];
            const double v = objective(q);
            // Near the maximum the likelihood changes below its rounding: a step that loses
            // no more than that is still the better point by the derivatives.
            if (v <= current + 1e-15 * std::fabs(current)) {
                point = q;
                current = v;
                moved = true;
                break;
            }
        }
        if (!moved || last)
            break;
    }
    return point;
}

} // namespace

double FitDistributionCdf(FitKind kind, const FitParameters& params, double x)
{
    // The parameters are prepared on every call, so callers may pass raw estimates or the already
    // prepared result of FitByMaximumLikelihood. The log density constant is computed for the
    // density only; both tails pass 0.
    return std::exp(DistributionLogProbability(kind, PrepareFitParameters(kind, params), x, Side::Lower, 0));
}

double FitDistributionUpperTail(FitKind kind, const FitParameters& params, double x)
{
    return std::exp(DistributionLogProbability(kind, PrepareFitParameters(kind, params), x, Side::Upper, 0));
}

double FitDistributionDensity(FitKind kind, const FitParameters& params, double x)
{
    const FitParameters prepared = PrepareFitParameters(kind, params);
    return std::exp(DistributionLogProbability(kind, prepared, x, Side::Density, LogDensityConstant(kind, prepared)));
}

FitParameters PrepareFitParameters(FitKind kind, FitParameters params)
{
    const modframework::DistributionParams prepared =
        modframework::PrepareDistributionParameters(kind, params);
    return {prepared[0], prepared[1], prepared[2], prepared[3]};
}

int CheckFitData(FitKind kind, std::span<const double> values, double count)
{
    if (values.size() < 2)
        return kNotEnoughData;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // Tested before the rules of the kind, so a column of equal values reports this even if the
    // values are also out of range.
    if (*lo == *hi)
        return kAllValuesEqual;
    // The first offending value in row order decides the message, and within one value the order
    // of the tests does: -1.5 is reported as not whole rather than negative. Negated comparisons
    // such as !(x > 0) reject NaN too.
    for (double x : values) {
        switch (kind) {
        case FitKind::Exponential:
        case FitKind::Lognormal:
        case FitKind::Weibull:
        case FitKind::ChiSquare:
        case FitKind::Erlang:
        case FitKind::F:
        case FitKind::Gamma:
            if (!(x > 0))
                return kNotAllPositive;
            break;
        case FitKind::Poisson:
        case FitKind::Geometric:
            if (!IsWhole(x))
                return kNotAllIntegers;
            if (x < 0)
                return kNegativeData;
            break;
        case FitKind::Beta:
            if (!(x > 0 && x < 1))
                return kNotInUnitInterval;
            break;
        case FitKind::Bernoulli:
            if (x != 0 && x != 1)
                return kNotZeroOrOne;
            break;
        case FitKind::Binomial:
            if (!IsWhole(x))
                return kNotAllIntegers;
            if (x < 0)
                return kNegativeData;
            if (x > count)
                return kAboveTrials;
            break;
        case FitKind::DiscreteUniform:
            if (!IsWhole(x))
                return kNotAllIntegers;
            break;
        case FitKind::Pareto:
            if (!(x >= 1))
                return kBelowOne;
            break;
        case FitKind::NegativeBinomial:
            if (!IsWhole(x))
                return kNotAllIntegers;
            if (x < count)
                return kBelowSuccesses;
            break;
        default:
            break;
        }
    }
    return 0;
}

FitResult EstimateDistribution(FitKind kind, std::span<const double> values, double count)
{
    FitResult result;
    FitParameters& p = result.params;
    if (values.size() < 2) {
        result.messageId = kNotEnoughData;
        return result;
    }
    const double n = static_cast<double>(values.size());
    const double mean = Mean(values);
    const double sd = StandardDeviation(values, mean);
    const auto [minimum, maximum] = std::minmax_element(values.begin(), values.end());
    // Mean and n - 1 variance of ln x, computed only on request because the logarithm is undefined
    // for kinds that accept zero or negative values.
    const auto logMoments = [&] {
        double m = 0;
        for (double x : values)
            m += std::log(x);
        m /= n;
        double v = 0;
        for (double x : values)
            v += (std::log(x) - m) * (std::log(x) - m);
        return std::pair{m, v / (n - 1)};
    };
    // Sets the message on the shared result and returns a copy, so parameters already written
    // through p remain visible to the caller.
    const auto fail = [&] {
        result.messageId = kCannotFit;
        return result;
    };
    switch (kind) {
    case FitKind::Exponential:
    case FitKind::Poisson:
    case FitKind::ChiSquare:
    case FitKind::Bernoulli:
        p[0] = mean;
        break;
    case FitKind::ExtremeValue:
        p[1] = std::sqrt(6.0) * sd / kPi;
        // The location lies above the mean, as this is the extreme value distribution of minima,
        // with its long tail to the left.
        p[0] = mean + 0.57721 * p[1];
        break;
    case FitKind::Lognormal: {
        const auto [m, v] = logMoments();
        p[2] = m;
        p[0] = std::exp(m + v / 2);
        // Mean and standard deviation on the original scale, from m and v on the log scale. expm1
        // keeps the digits of exp(v) - 1 when v is small.
        p[1] = std::sqrt(std::exp(2 * m + v) * std::expm1(v));
        p[3] = std::sqrt(v);
        break;
    }
    case FitKind::Normal:
        p[0] = mean;
        p[1] = sd;
        break;
    case FitKind::Weibull: {
        LifeRows rows{std::vector<double>(values.begin(), values.end()), std::vector<bool>(values.size(), false)};
        const auto fit = FitWeibullMaximumLikelihood(rows, 0);
        if (!fit)
            return fail();
        p = {fit->shape, fit->scale, 0, 0};
        break;
    }
    case FitKind::Beta:
        // Matches mean and variance. A mean of 0.5 and a variance of 0.05 give 0.25 / 0.05 - 1 =
        // 4, hence 2 and 2. Data as spread out as 0.01 and 0.99 make the bracket negative, and the
        // fit fails below.
        p[0] = mean * (mean * (1 - mean) / (sd * sd) - 1);
        p[1] = (1 - mean) * p[0] / mean;
        if (!(p[0] > 0 && p[1] > 0))
            return fail();
        break;
    case FitKind::Gamma:
    case FitKind::Erlang: {
        const double y = std::log(mean) - logMoments().first;
        double shape = GammaShape(y);
        if (kind == FitKind::Erlang) {
            shape = std::floor(shape + 0.5);
            // A shape that rounds to 0 has no Erlang distribution.
            if (shape < 1)
                return fail();
        }
        p[0] = shape;
        // The rate follows from the final shape so that shape / rate equals the sample mean. With
        // shape 2.4 and mean 6 the gamma gets 0.4; the Erlang rounds to 2 first and gets 1/3.
        p[1] = shape / mean;
        break;
    }
    case FitKind::Binomial:
        p[1] = count;
        p[0] = mean / count;
        break;
    case FitKind::F: {
        // The moment equations divide by zero at a mean of 1.
        if (mean == 1)
            return fail();
        // Inverts mean = d2 / (d2 - 2): a mean of 1.25 gives 10. A mean below 1 gives a negative
        // number, which is raised to 1 and then rejected below, as is a mean above 2, where d2
        // falls under 4.
        double d2 = 2 * mean / (mean - 1);
        if (d2 < 1)
            d2 = 1;
        const double d1 = 2 * d2 * d2 * (d2 - 2) / (sd * sd * (d2 - 2) * (d2 - 2) * (d2 - 4) - 2 * d2 * d2);
        p[0] = d1;
        p[1] = d2;
        if (!(d1 >= 1) || !(d2 >= 4))
            return fail();
        break;
    }
    case FitKind::Laplace: {
        const double median = Median(values);
        double sum = 0;
        for (double x : values)
            sum += std::fabs(x - median);
        p[0] = median;
        // A rate, the reciprocal of the mean distance from the median. For 1, 2, 6 the distances
        // sum to 5, giving 3 / 5 = 0.6.
        p[1] = n / sum;
        break;
    }
    case FitKind::Logistic: {
        p[0] = mean;
        p[1] = kPi * sd / std::sqrt(3.0);
        // The values above only start the search, whose result replaces them. Empty codes mean
        // that every value is exact.
        p = FitByMaximumLikelihood(kind, p, values, {});
        break;
    }
    case FitKind::DiscreteUniform:
    case FitKind::Uniform:
        p[0] = *minimum;
        p[1] = *maximum;
        break;
    case FitKind::Geometric:
        // The values count failures before the first success, so 0 is possible: a mean of 3 gives
        // 0.25.
        p[0] = 1 / (1 + mean);
        break;
    case FitKind::StudentT: {
        double q = 0;
        for (double x : values)
            q += x * x;
        // The mean square about zero, not about the sample mean, since the t distribution is
        // centred at 0. It estimates v / (v - 2), so a value of 1.5 gives 6 degrees of freedom.
        q /= n;
        // A mean square of 1 or less has no t distribution (the moment equation divides by 0).
        if (!(q > 1))
            return fail();
        p[0] = 2 * q / (q - 1);
        if (p[0] < 2)
            return fail();
        break;
    }
    case FitKind::Pareto: {
        double sum = 0;
        for (double x : values)
            sum += std::log(x);
        p[0] = n / sum;
        break;
    }
    case FitKind::Triangular:
        p[0] = *minimum;
        p[2] = *maximum;
        // The mean of a triangular distribution is a third of the sum of its three parameters,
        // solved here for the peak. For 0, 0, 0, 10 that gives 7.5 - 10 = -2.5, which the clamp
        // moves to the minimum, 0.
        p[1] = std::clamp(3 * mean - *minimum - *maximum, *minimum, *maximum);
        break;
    case FitKind::NegativeBinomial:
        p[1] = count;
        // The values count trials up to the last required success: 3 successes in 12 trials on
        // average give 0.25.
        p[0] = count / mean;
        break;
    }
    return result;
}

namespace {

// Equal observations with equal codes, counted once each: the likelihood of tied and discrete
// data then costs one term per distinct observation.
struct Observations {
    // The three vectors run in parallel: one index addresses a value, its code and the number of
    // rows that share both.
    std::vector<double> values;
    std::vector<double> codes;
    std::vector<double> counts;
};

Observations Distinct(std::span<const double> values, std::span<const double> codes)
{
    std::vector<std::pair<double, double>> pairs;
    pairs.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        pairs.emplace_back(values[i], codes.empty() ? 0.0 : (codes[i] < 0 ? -1.0 : codes[i] > 0 ? 1.0 : 0.0));
    std::sort(pairs.begin(), pairs.end());
    Observations distinct;
    for (const auto& [value, code] : pairs) {
        // Sorting has placed equal pairs side by side, so comparing with the last entry suffices.
        // A 5 coded 0, 0 and 1 becomes two entries, with counts 2 and 1.
        if (!distinct.values.empty() && distinct.values.back() == value && distinct.codes.back() == code) {
            distinct.counts.back() += 1;
            continue;
        }
        distinct.values.push_back(value);
        distinct.codes.push_back(code);
        distinct.counts.push_back(1);
    }
    return distinct;
}

// Sums the negative log probability of each observation times its count; empty counts weigh every
// value once. A lower result is a better fit.
double NegLogLikelihood(FitKind kind, const FitParameters& params, std::span<const double> values,
    std::span<const double> codes, std::span<const double> counts, bool holdThird)
{
    FitParameters p = params;
    if (kind == FitKind::Weibull && !holdThird)
        p[2] = 0;
    double total = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        total += counts.empty() ? 1 : counts[i];
    // Must come before the preparation, so that parameters out of range never reach the
    // distribution routines. The cost grows with the number of rows, merged or not.
    if (!InParameterSpace(kind, p))
        return total * kOutsidePenalty;
    p = PrepareFitParameters(kind, p);
    const bool discrete = IsDiscreteKind(kind);
    // Depends on the parameters alone, so one computation serves all observations.
    const double constant = LogDensityConstant(kind, p);
    double sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double code = codes.empty() ? 0 : codes[i];
        double term;
        if (code == 0)
            term = DistributionLogProbability(kind, p, values[i], Side::Density, constant);
        else if (code < 0)
            term = DistributionLogProbability(kind, p, values[i], Side::Lower, constant);
        else
            term = DistributionLogProbability(kind, p, discrete ? values[i] - 0.5 : values[i], Side::Upper, constant);
        // A probability of zero has an infinite logarithm; such an observation costs the fixed
        // penalty, and the sum stays finite and comparable.
        sum += (counts.empty() ? 1 : counts[i]) * (std::isfinite(term) ? -term : kOutsidePenalty);
    }
    return sum;
}

} // namespace

double FitNegLogLikelihood(FitKind kind, const FitParameters& params, std::span<const double> values,
    std::span<const double> codes, bool holdThird)
{
    return NegLogLikelihood(kind, params, values, codes, {}, holdThird);
}

FitParameters FitByMaximumLikelihood(FitKind kind, const FitParameters& start, std::span<const double> values,
    std::span<const double> codes, bool holdThird)
{
    const int d = EstimatedParameterCount(kind);
    // Keeps the given values of slots that are not estimated; they are put back both inside the
    // objective and in the final result.
    FitParameters fixed = start;
    const Observations distinct = Distinct(values, codes);
    // The user's trials and successes are not estimated.
    const auto objective = [&](const FitParameters& q) {
        FitParameters point = q;
        if (kind == FitKind::Binomial || kind == FitKind::NegativeBinomial)
            point[1] = fixed[1];
        if (holdThird || d < 3)
            point[2] = fixed[2];
        return NegLogLikelihood(kind, point, distinct.values, distinct.codes, distinct.counts, holdThird);
    };
    FitParameters best = Polish(Simplex(start, d, objective), d, objective);
    if (kind == FitKind::Erlang) {
        // A whole-number shape: the nearer of the two shapes around the continuous maximum, each
        // with the rate that maximises the likelihood for it.
        FitParameters chosen = best;
        double chosenValue = std::numeric_limits<double>::infinity();
        // If the continuous shape is 0.7, floor gives 0 and is skipped, leaving only 1. At a
        // whole-number shape both candidates are the same.
        for (double shape : {std::floor(best[0]), std::ceil(best[0])}) {
            if (shape < 1)
                continue;
            const auto rateOnly = [&](const FitParameters& q) {
                FitParameters point = q;
                point[0] = shape;
                return objective(point);
            };
            FitParameters rateStart = best;
            rateStart[0] = shape;
            // Rate as the first coordinate of a one-dimensional search.
            FitParameters swapped{rateStart[1], 0, rateStart[2], 0};
            // Simplex and Polish move leading slots only, so the rate travels in slot 0 here and
            // is put back into slot 1 before scoring.
            const auto swappedObjective = [&](const FitParameters& q) {
                FitParameters point = rateStart;
                point[1] = q[0];
                return rateOnly(point);
            };
            swapped = Polish(Simplex(swapped, 1, swappedObjective), 1, swappedObjective);
            FitParameters candidate = rateStart;
            candidate[1] = swapped[0];
            const double v = objective(candidate);
            // The likelihood picks the shape, not its distance from the continuous maximum; on a
            // tie the lower shape, tried first, stays.
            if (v < chosenValue) {
                chosen = candidate;
                chosenValue = v;
            }
        }
        best = chosen;
    }
    if (kind == FitKind::Binomial || kind == FitKind::NegativeBinomial)
        best[1] = fixed[1];
    if (holdThird || d < 3)
        best[2] = fixed[2];
    if (kind == FitKind::Weibull && !holdThird)
        best[2] = 0;
    // The search moved only the leading slots, so derived ones, such as the lognormal's log-scale
    // mean and deviation, still belong to the start and are recomputed here.
    return PrepareFitParameters(kind, best);
}

} // namespace tervale
