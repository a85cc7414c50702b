/*
 * Evaluates a seasonal ARIMA model by running its prediction rule through a series, and fits the
 * parameters by repeating that evaluation. A parameter vector is first expanded into plain lag
 * weights; ArimaResiduals then predicts each period from the ones before it and sums the squared
 * errors. The fit differentiates those residuals numerically, solves for a damped step, keeps it
 * only if the sum of squares does not rise, and finishes with nearly undamped steps.
 * ArimaStartValues offers a starting vector for the fit, and ArimaPsiWeights turns a parameter
 * vector into forecast weights. Nothing is kept between calls, so the parameter vector and the
 * terms must agree in order and length each time.
 */
#include "modules/timeseries/arima_estimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "records/missing_value.h"

namespace sevorn {
namespace {

using records::isMissing;
using records::kMissing;

// The model's operators: the AR weights a_1 .. a_A of (1 - sum phi_j B^j)(1 - sum Phi_i B^is)
// written as 1 - sum a_k B^k, the MA weights b_1 .. b_M of the same product, the mean and the
// regression coefficients.
struct Operators {
    std::vector<double> a; // index 0 unused
    std::vector<double> b;
    double mu = 0.0;
    std::vector<double> coefficients;
};

// Slot k of the result is the weight of B^k. With regular 0.5, seasonal 0.4 and s = 4, (1 -
// 0.5B)(1 - 0.4B^4) = 1 - 0.5B - 0.4B^4 + 0.2B^5, so w[1] = 0.5, w[4] = 0.4 and w[5] = -0.2. The
// cross term is subtracted because the weights carry the opposite sign to the polynomial. Sums are
// accumulated with += since a regular lag can coincide with a seasonal one when p >= s.
std::vector<double> product(std::span<const double> regular, std::span<const double> seasonal, int s)
{
    const std::size_t p = regular.size();
    const std::size_t sp = seasonal.size();
    const std::size_t degree = p + sp * static_cast<std::size_t>(std::max(s, 0));
    std::vector<double> w(degree + 1, 0.0);
    for (std::size_t j = 0; j < p; ++j)
        w[j + 1] += regular[j];
    for (std::size_t i = 0; i < sp; ++i) {
        const std::size_t at = (i + 1) * static_cast<std::size_t>(s);
        w[at] += seasonal[i];
        for (std::size_t j = 0; j < p; ++j)
            w[at + j + 1] -= regular[j] * seasonal[i];
    }
    return w;
}

// Cuts beta up by position, so the calls to take must stay in the order p, q, P, Q, followed by
// the mean and the regressors. The slices are not bounds-checked: beta has to hold
// terms.parameters() values.
Operators operatorsOf(std::span<const double> beta, const ArimaTerms& t)
{
    Operators o;
    std::size_t k = 0;
    const auto take = [&](int count) {
        const std::span<const double> part = beta.subspan(k, static_cast<std::size_t>(count));
        k += static_cast<std::size_t>(count);
        return part;
    };
    const std::span<const double> phi = take(t.p);
    const std::span<const double> theta = take(t.q);
    const std::span<const double> seasonalPhi = take(t.seasonalP);
    const std::span<const double> seasonalTheta = take(t.seasonalQ);
    o.a = product(phi, seasonalPhi, t.season);
    o.b = product(theta, seasonalTheta, t.season);
    if (t.mean)
        o.mu = beta[k++];
    o.coefficients.assign(beta.begin() + static_cast<std::ptrdiff_t>(k), beta.end());
    return o;
}

// Number of periods held before the data. It is at least twice the longest lag, which keeps
// firstCounted in ArimaResiduals from falling before the first index used. With p = q = P = Q = 1
// and s = 12 the longest lag is 13, and the seasonal AR term adds 24, giving 50.
int leadOf(const ArimaTerms& t)
{
    const int s = std::max(t.season, 0);
    const int largest = std::max(t.q + t.seasonalQ * s, t.p + t.seasonalP * s);
    int lead = 2 * largest;
    if (t.seasonalP >= 1)
        lead += 2 * s;
    else if (t.p >= 1)
        lead += s;
    return std::max(lead, 1);
}

// Solves the k x k system m d = g by elimination with partial pivoting; false when singular.
bool solve(std::vector<std::vector<double>> m, std::vector<double> g, std::vector<double>& d)
{
    const std::size_t k = g.size();
    for (std::size_t c = 0; c < k; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < k; ++r)
            if (std::abs(m[r][c]) > std::abs(m[pivot][c]))
                pivot = r;
        // Written as a negated comparison so that a NaN pivot is also refused, as well as a zero
        // one.
        if (!(std::abs(m[pivot][c]) > 1e-300))
            return false;
        std::swap(m[pivot], m[c]);
        std::swap(g[pivot], g[c]);
        for (std::size_t r = c + 1; r < k; ++r) {
            const double f = m[r][c] / m[c][c];
            for (std::size_t j = c; j < k; ++j)
                m[r][j] -= f * m[c][j];
            g[r] -= f * g[c];
        }
    }
    d.assign(k, 0.0);
    // Back substitution from the last row up; each d[r] needs the later ones already found.
    for (std::size_t r = k; r-- > 0;) {
        double v = g[r];
        for (std::size_t j = r + 1; j < k; ++j)
            v -= m[r][j] * d[j];
        d[r] = v / m[r][r];
    }
    return std::all_of(d.begin(), d.end(), [](double v) { return std::isfinite(v); });
}

// The derivatives of the counted residuals, D_j = -de/dbeta_j, by central differences, with
// A = D'D and g = D'e.
struct Linearisation {
    bool ok = false;
    std::vector<std::vector<double>> a;
    std::vector<double> g;
};

// Makes two residual passes per parameter, so 2k passes in a call. `at` must be the pass for this
// same beta, because its residuals form g and its firstCounted limits the rows to those in the sum
// of squares. With D as the negative derivative, e(beta + delta) is about e - D delta, and the
// least-squares step solves A delta = g without a sign change.
Linearisation linearise(std::span<const double> w, int count, const std::vector<double>& beta, const ArimaPass& at,
                        const ArimaTerms& terms)
{
    Linearisation lin;
    const std::size_t k = beta.size();
    const auto first = static_cast<std::size_t>(at.firstCounted);
    const std::size_t end = at.residuals.size();
    std::vector<std::vector<double>> d(k);
    for (std::size_t j = 0; j < k; ++j) {
        // The step is relative for large parameters and absolute for small ones: 1e-6 for a
        // coefficient of 0.05, 2e-4 for a mean of 200.
        const double h = 1e-6 * std::max(1.0, std::abs(beta[j]));
        std::vector<double> up = beta, down = beta;
        up[j] += h;
        down[j] -= h;
        const ArimaPass plus = ArimaResiduals(w, count, 0, up, terms);
        const ArimaPass minus = ArimaResiduals(w, count, 0, down, terms);
        if (!plus.ok || !minus.ok)
            return lin;
        d[j].resize(end - first);
        for (std::size_t i = first; i < end; ++i)
            d[j][i - first] = -(plus.residuals[i] - minus.residuals[i]) / (2.0 * h);
    }
    lin.a.assign(k, std::vector<double>(k, 0.0));
    lin.g.assign(k, 0.0);
    for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            double s = 0.0;
            for (std::size_t t = 0; t < d[i].size(); ++t)
                s += d[i][t] * d[j][t];
            lin.a[i][j] = lin.a[j][i] = s;
        }
        double s = 0.0;
        for (std::size_t t = 0; t < d[i].size(); ++t)
            s += d[i][t] * at.residuals[first + t];
        lin.g[i] = s;
    }
    lin.ok = true;
    return lin;
}

// The step of the scaled system with lambda added to its unit diagonal; false when singular.
bool marquardtStep(const Linearisation& lin, double lambda, std::vector<double>& delta)
{
    const std::size_t k = lin.g.size();
    std::vector<double> s(k);
    // Dividing by these roots gives the matrix a unit diagonal, so lambda damps each parameter
    // alike whatever its units. They must be positive, which is why callers test degenerate first.
    // For a single parameter and lambda = 0.5 the step is g / (1.5 a), two thirds of the undamped
    // one.
    for (std::size_t j = 0; j < k; ++j)
        s[j] = std::sqrt(lin.a[j][j]);
    std::vector<std::vector<double>> m(k, std::vector<double>(k));
    std::vector<double> gs(k);
    for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t j = 0; j < k; ++j)
            m[i][j] = lin.a[i][j] / (s[i] * s[j]);
        m[i][i] = 1.0 + lambda;
        gs[i] = lin.g[i] / s[i];
    }
    if (!solve(std::move(m), std::move(gs), delta))
        return false;
    // Takes the solution of the scaled system back to the units of the parameters.
    for (std::size_t j = 0; j < k; ++j)
        delta[j] /= s[j];
    return true;
}

// True when some parameter has no effect on the counted residuals, as with the coefficient of a
// regressor that is zero throughout, or when its sum of squares is NaN.
bool degenerate(const Linearisation& lin)
{
    for (std::size_t j = 0; j < lin.g.size(); ++j)
        if (!(lin.a[j][j] > 0.0))
            return true;
    return false;
}

} // namespace

// Every early return leaves ok false. Missing values are accepted only as a leading run in w; a
// gap after the first present value fails the pass. The forward recursion is pred = mu + sum a_k
// (value[t-k] - mu) - sum b_k e[t-k] + regression(t).
ArimaPass ArimaResiduals(std::span<const double> w, int count, int forecasts, std::span<const double> beta,
                         const ArimaTerms& terms)
{
    ArimaPass pass;
    const int n = std::min(count, static_cast<int>(w.size()));
    const int f = std::max(forecasts, 0);
    if (n <= 0 || static_cast<int>(beta.size()) != terms.parameters())
        return pass;
    int f0 = 0;
    while (f0 < n && isMissing(w[static_cast<std::size_t>(f0)]))
        ++f0;
    if (f0 >= n)
        return pass;
    for (int t = f0; t < n; ++t)
        if (isMissing(w[static_cast<std::size_t>(t)]))
            return pass;
    // The regressors need a value in every period counted; a forecast period without one has no
    // forecast, nor have those after it.
    for (const std::span<const double>& z : terms.regressors) {
        // The test starts at period 0, not f0, since the regression part is also evaluated for the
        // leading missing periods.
        if (static_cast<int>(z.size()) < n)
            return pass;
        for (int t = 0; t < n; ++t)
            if (isMissing(z[static_cast<std::size_t>(t)]))
                return pass;
    }
    const Operators o = operatorsOf(beta, terms);
    const int bigA = static_cast<int>(o.a.size()) - 1;
    const int bigM = static_cast<int>(o.b.size()) - 1;
    const int lead = leadOf(terms);
    const auto size = static_cast<std::size_t>(lead + n + f);
    const auto regression = [&](int t) {
        double v = 0.0;
        // Periods before the start of the series have no regressor values, so their regression
        // part is taken as 0.
        if (t < 0)
            return v;
        for (std::size_t i = 0; i < o.coefficients.size(); ++i) {
            const std::span<const double> z = terms.regressors[i];
            const auto at = static_cast<std::size_t>(t);
            if (at >= z.size() || isMissing(z[at]))
                return kMissing;
            v += o.coefficients[i] * z[at];
        }
        return v;
    };
    // Index i holds period i - lead; the first index used is f0 (period f0 - lead).
    std::vector<double> value(size, 0.0);
    std::vector<double> e(size, 0.0);
    const int begin = f0;
    const int present = lead + f0; // index of period f0
    const int end = lead + n;      // index after the last period counted
    // Placing the mean in the periods before the data makes their deviations zero. Without
    // backforecasting these values stay; otherwise the backward pass replaces them.
    for (int i = begin; i < present; ++i)
        value[static_cast<std::size_t>(i)] = o.mu;
    for (int t = f0; t < n; ++t)
        value[static_cast<std::size_t>(lead + t)] = w[static_cast<std::size_t>(t)];

    if (terms.backforecasting) {
        // The same rule backwards in time, the future in place of the past: its predictions of
        // the periods before the data become their values.
        std::vector<double> back(size, 0.0);
        // Runs from the last counted period down, because each prediction uses later values and
        // later errors. Present periods yield an error in back; earlier ones take the prediction
        // as their value and keep an error of 0. The forward pass then starts from these values
        // and computes errors of its own.
        for (int i = end - 1; i >= begin; --i) {
            double pred = o.mu;
            for (int k = 1; k <= bigA && i + k < end; ++k)
                pred += o.a[static_cast<std::size_t>(k)] * (value[static_cast<std::size_t>(i + k)] - o.mu);
            for (int k = 1; k <= bigM && i + k < end; ++k)
                pred -= o.b[static_cast<std::size_t>(k)] * back[static_cast<std::size_t>(i + k)];
            const double z = regression(i - lead);
            pred += isMissing(z) ? 0.0 : z;
            if (i >= present)
                back[static_cast<std::size_t>(i)] = value[static_cast<std::size_t>(i)] - pred;
            else
                value[static_cast<std::size_t>(i)] = pred;
        }
    }

    pass.oneStep.assign(static_cast<std::size_t>(n + f), kMissing);
    bool lost = false; // a forecast period without its regressors' values
    // Errors start afresh at the first index, and lags reaching before it are dropped. The
    // regression part is added to the prediction and not removed from the lagged values, so its
    // effect carries on through the AR terms: with a_1 = 0.5, a contribution of 2 in one period
    // adds 1 to the next prediction.
    for (int i = begin; i < static_cast<int>(size) && !lost; ++i) {
        double pred = o.mu;
        for (int k = 1; k <= bigA && i - k >= begin; ++k)
            pred += o.a[static_cast<std::size_t>(k)] * (value[static_cast<std::size_t>(i - k)] - o.mu);
        for (int k = 1; k <= bigM && i - k >= begin; ++k)
            pred -= o.b[static_cast<std::size_t>(k)] * e[static_cast<std::size_t>(i - k)];
        const int t = i - lead;
        const double z = regression(t);
        if (isMissing(z) && i >= end) {
            lost = true;
            break;
        }
        pred += isMissing(z) ? 0.0 : z;
        if (i < end) {
            e[static_cast<std::size_t>(i)] = value[static_cast<std::size_t>(i)] - pred;
            if (t >= f0)
                pass.oneStep[static_cast<std::size_t>(t)] = pred;
        } else {
            // A forecast stands in as the value for later forecasts, while its error stays 0. MA
            // terms therefore fade out once their lags reach past the last counted period.
            pass.oneStep[static_cast<std::size_t>(t)] = pred;
            value[static_cast<std::size_t>(i)] = pred;
        }
    }
    pass.lead = lead;
    pass.firstPresent = f0;
    // The sum also takes in as many periods before the data as the longest lag. For an AR(1) with
    // season 0 and f0 = 0, lead is 2 and firstCounted is 1, so one backcast period is counted.
    pass.firstCounted = present - std::max(bigA, bigM);
    double sum = 0.0;
    for (int i = pass.firstCounted; i < end; ++i)
        sum += e[static_cast<std::size_t>(i)] * e[static_cast<std::size_t>(i)];
    e.resize(static_cast<std::size_t>(end));
    pass.residuals = std::move(e);
    pass.sumOfSquares = sum;
    // Parameters that make the recursion overflow give a sum that is not finite; the fit treats
    // such a pass as an unacceptable trial.
    pass.ok = std::isfinite(sum);
    return pass;
}

std::vector<double> ArimaStartValues(std::span<const double> w, const ArimaTerms& terms)
{
    std::vector<double> beta(static_cast<std::size_t>(terms.parameters()), 0.1);
    double mean = 0.0;
    int present = 0;
    for (double v : w)
        if (!isMissing(v)) {
            mean += v;
            ++present;
        }
    mean = present > 0 ? mean / present : 0.0;
    // Sum of lagged products of deviations from the mean, skipping pairs with a missing member. A
    // lag beyond the series gives 0.
    const auto lagSum = [&](std::size_t lag) {
        double s = 0.0;
        for (std::size_t t = lag; t < w.size(); ++t)
            if (!isMissing(w[t]) && !isMissing(w[t - lag]))
                s += (w[t] - mean) * (w[t - lag] - mean);
        return s;
    };
    const double c0 = lagSum(0);
    const std::size_t muAt = static_cast<std::size_t>(terms.p + terms.q + terms.seasonalP + terms.seasonalQ);
    if (terms.mean)
        beta[muAt] = mean;
    // A constant series, or one with no present values, has no autocorrelation to divide out, so
    // the 0.1 defaults and the mean are returned.
    if (c0 == 0.0)
        return beta;
    const double r1 = lagSum(1) / c0;
    const double r2 = lagSum(2) / c0;
    const bool inside = r1 > -1.0 && r1 < 1.0;
    if (terms.p >= 1)
        beta[0] = r1;
    // Solves the two Yule-Walker equations. With r1 = 0.6 and r2 = 0.5, the start is 0.6 * 0.5 /
    // 0.64 = 0.46875 and (0.5 - 0.36) / 0.64 = 0.21875. The `inside` test keeps the divisor 1 - r1
    // * r1 above zero.
    if (terms.p >= 2 && inside) {
        beta[0] = r1 * (1.0 - r2) / (1.0 - r1 * r1);
        beta[1] = (r2 - r1 * r1) / (1.0 - r1 * r1);
    }
    const auto ma = static_cast<std::size_t>(terms.p);
    // The MA operator is 1 - theta B, so a positive theta goes with a negative first
    // autocorrelation, hence the sign.
    if (terms.q >= 1)
        beta[ma] = -r1;
    if (terms.q >= 2 && inside)
        beta[ma + 1] = -r2;
    return beta;
}

// Throughout, `current` is the pass belonging to `beta`, and the two are replaced together; finish
// depends on that. A start vector of the wrong length fails in the first residual pass.
ArimaEstimate EstimateArimaModel(std::span<const double> w, int count, std::vector<double> start,
                                 const ArimaTerms& terms, double stop1, double stop2, int maxIterations)
{
    ArimaEstimate est;
    std::vector<double> beta = std::move(start);
    const std::size_t k = beta.size();
    ArimaPass current = ArimaResiduals(w, count, 0, beta, terms);
    if (!current.ok)
        return est;
    const auto finish = [&](int iterations) {
        est.iterations = iterations;
        est.beta = beta;
        est.sumOfSquares = current.sumOfSquares;
        // Only present periods count towards the degrees of freedom, although backcast errors are
        // in the sum. With fewer than one degree of freedom the variance, and with it the standard
        // errors, is 0.
        est.residualDf = std::min(count, static_cast<int>(w.size())) - current.firstPresent - static_cast<int>(k);
        est.variance = est.residualDf >= 1.0 ? current.sumOfSquares / est.residualDf : 0.0;
        est.stdErrors.assign(k, 0.0);
        if (k > 0) {
            // The standard errors from the inverse of D'D at the estimates, by columns of the
            // identity solved in turn; a singular matrix leaves them 0.
            const Linearisation lin = linearise(w, count, beta, current, terms);
            if (lin.ok && !degenerate(lin)) {
                for (std::size_t j = 0; j < k; ++j) {
                    std::vector<double> unit(k, 0.0), column;
                    unit[j] = 1.0;
                    // Column j of the inverse is solved for, but only its diagonal entry is
                    // needed.
                    if (solve(lin.a, unit, column) && column[j] > 0.0)
                        est.stdErrors[j] = std::sqrt(est.variance * column[j]);
                }
            }
        }
        est.ok = true;
        return est;
    };
    if (k == 0)
        return finish(0);

    // The Marquardt search, with the stopping tests as set.
    double s0 = current.sumOfSquares;
    // Lambda carries over between iterations: halved after an accepted step, doubled after a
    // rejected one. From 0.5, eleven rejections in a row bring it to 1024, past the limit of 1000.
    double lambda = 0.5;
    int iteration = 0;
    bool converged = false;
    while (!converged) {
        // Running out of iterations returns at once and skips the closing Gauss-Newton steps.
        if (++iteration > maxIterations)
            return finish(iteration);
        const Linearisation lin = linearise(w, count, beta, current, terms);
        if (!lin.ok)
            return est;
        // Not a failure: the closing loop stops on the same test, and finish reports the current
        // parameters with standard errors of 0.
        if (degenerate(lin))
            break;
        // Retries with a larger lambda reuse the same linearisation, since beta has not moved. The
        // loop ends on an accepted step or on one of the stopping tests.
        for (;;) {
            std::vector<double> delta;
            if (!marquardtStep(lin, lambda, delta))
                return est;
            if (lambda >= 1000.0) {
                converged = true;
                break;
            }
            bool small = true;
            // Relative change of each parameter, with stop1 added so that a parameter near 0 does
            // not blow up the ratio. When all are small the step is not applied.
            for (std::size_t j = 0; j < k; ++j)
                small = small && std::abs(delta[j]) / (std::abs(beta[j]) + stop1) <= stop2;
            if (small) {
                converged = true;
                break;
            }
            std::vector<double> trial = beta;
            for (std::size_t j = 0; j < k; ++j)
                trial[j] += delta[j];
            ArimaPass next = ArimaResiduals(w, count, 0, trial, terms);
            // A trial whose residuals cannot be computed counts as infinitely bad, so it is
            // rejected and lambda grows.
            const double s1 = next.ok ? next.sumOfSquares : std::numeric_limits<double>::infinity();
            if (s1 <= s0) {
                // An accepted step that barely lowers the sum is kept and ends the search. With
                // stop1 = 0.001, going from 100 to 99.95 is a drop of 0.0005 and stops it.
                const bool flat = s0 > 0.0 && (s0 - s1) / s0 < stop1;
                beta = std::move(trial);
                current = std::move(next);
                s0 = s1;
                lambda /= 2.0;
                converged = flat;
                break;
            }
            // A trial that is worse by only a sliver also ends the search, but beta keeps its
            // earlier values.
            if (s0 > 0.0 && std::abs(s0 - s1) / s0 < stop1) {
                converged = true;
                break;
            }
            lambda *= 2.0;
        }
    }

    // The tests above end the search where the sum of squares is still falling by a little;
    // Gauss-Newton steps, halved while they do not lower the sum, carry the parameters on to
    // its least value to the digits printed.
    for (int polish = 0; polish < 100; ++polish) {
        const Linearisation lin = linearise(w, count, beta, current, terms);
        if (!lin.ok || degenerate(lin))
            break;
        std::vector<double> delta;
        // The tiny lambda leaves practically the plain Gauss-Newton step. A singular system here
        // only ends the refinement, whereas in the search above it fails the estimate.
        if (!marquardtStep(lin, 1e-12, delta))
            break;
        bool improved = false;
        double moved = 0.0;
        for (int halving = 0; halving < 30 && !improved; ++halving) {
            std::vector<double> trial = beta;
            for (std::size_t j = 0; j < k; ++j)
                trial[j] += delta[j];
            ArimaPass next = ArimaResiduals(w, count, 0, trial, terms);
            if (next.ok && next.sumOfSquares <= current.sumOfSquares) {
                moved = 0.0;
                // Measured against beta before the move, with the step as halved so far; the 1e-3
                // keeps the ratio bounded for parameters near 0.
                for (std::size_t j = 0; j < k; ++j)
                    moved = std::max(moved, std::abs(delta[j]) / (std::abs(beta[j]) + 1e-3));
                beta = std::move(trial);
                current = std::move(next);
                improved = true;
            } else {
                for (double& v : delta)
                    v *= 0.5;
            }
        }
        if (!improved)
            break;
        // Refinement steps are added to the reported iteration count, so it can exceed the number
        // the search itself took.
        ++iteration;
        if (moved < 1e-11)
            break;
    }
    return finish(iteration);
}

// Only the AR, MA and differencing parts matter here; the mean and the regression coefficients are
// parsed but not used. beta must have the length that terms.parameters() gives.
std::vector<double> ArimaPsiWeights(std::span<const double> beta, const ArimaTerms& terms, int d, int seasonalD,
                                    int count)
{
    const Operators o = operatorsOf(beta, terms);
    // The polynomial 1 - sum a_k B^k times (1 - B)^d (1 - B^s)^D.
    std::vector<double> c(o.a.size(), 0.0);
    c[0] = 1.0;
    for (std::size_t k = 1; k < o.a.size(); ++k)
        c[k] = -o.a[k];
    // Multiplies c by (1 - B^lag), building a new vector so that the old coefficients are read
    // unchanged. An AR weight of 0.5 with d = 1 turns {1, -0.5} into {1, -1.5, 0.5}.
    const auto multiply = [&](std::size_t lag) {
        std::vector<double> r(c.size() + lag, 0.0);
        for (std::size_t k = 0; k < c.size(); ++k) {
            r[k] += c[k];
            r[k + lag] -= c[k];
        }
        c = std::move(r);
    };
    for (int i = 0; i < seasonalD && terms.season > 0; ++i)
        multiply(static_cast<std::size_t>(terms.season));
    for (int i = 0; i < d; ++i)
        multiply(1);
    std::vector<double> psi(static_cast<std::size_t>(std::max(count, 0)), 0.0);
    for (std::size_t j = 0; j < psi.size(); ++j) {
        if (j == 0) {
            psi[0] = 1.0;
            continue;
        }
        // Each weight is psi_j = -b_j - sum c_k psi_(j-k), so earlier ones must be ready first.
        // With d = 1 and a single MA weight of 0.4, c is {1, -1}, psi_1 = -0.4 + 1 = 0.6, and the
        // weights stay at 0.6 from there on.
        double v = j < o.b.size() ? -o.b[j] : 0.0;
        for (std::size_t k = 1; k <= j && k < c.size(); ++k)
            v += -c[k] * psi[j - k];
        psi[j] = v;
    }
    return psi;
}

} // namespace sevorn
