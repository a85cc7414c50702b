#include "modules/timeseries/exponential_smoothing.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "modules/timeseries/series_support.h"

namespace sevorn {
namespace {

// The old forms take the constants' ends, the others only what lies strictly between.
bool closedUnit(double c)
{
    return c >= 0 && c <= 1;
}
bool openUnit(double c)
{
    return c > 0 && c < 1;
}

// One of the caller's state vectors: where it is and how many values of the state it holds.
struct StateSlot {
    double* at;
    std::size_t count;
};

// Each smoother below keeps its state in `state`, in the order of the caller's state vectors,
// and says which starts it takes, how it starts from the first values and from the mean, its
// one-step forecast, its update by a value, its forecast k periods after the last value and
// the state it hands back. `position` counts the values from the first one smoothed.
struct Smoother {
    static constexpr bool kTakesMean = true;
    static constexpr bool kTakesBackcast = true;
    std::vector<double> state;
    std::vector<double> handOver() const { return state; }
};

struct Simple : Smoother {
    double alpha;
    explicit Simple(double a) : alpha(a) { state.assign(1, 0.0); }
    void first(std::span<const double> v) { state[0] = v[0]; }
    void mean(double m) { state[0] = m; }
    double next(std::size_t) const { return state[0]; }
    void update(double x, std::size_t) { state[0] += alpha * (x - state[0]); }
    double ahead(std::size_t, std::size_t) const { return state[0]; }
};

// Level and trend corrected by the one-step error (Brown's linear smoothing when the gains
// are 1 - (1 - alpha)^2 and alpha^2, Holt's when they are alpha and alpha beta).
struct ErrorCorrection : Smoother {
    double levelGain;
    double trendGain;
    ErrorCorrection(double level, double trend) : levelGain(level), trendGain(trend) { state.assign(2, 0.0); }
    void first(std::span<const double> v) { state = {v[0], 0.0}; }
    void mean(double m) { state = {m, 0.0}; }
    double next(std::size_t) const { return state[0] + state[1]; }
    void update(double x, std::size_t)
    {
        const double forecast = state[0] + state[1];
        const double error = x - forecast;
        state[0] = forecast + levelGain * error;
        state[1] += trendGain * error;
    }
    double ahead(std::size_t k, std::size_t) const { return state[0] + static_cast<double>(k) * state[1]; }
};

// Brown's linear smoothing by the smoothed statistics S1 and S2.
struct BrownLinear : Smoother {
    double alpha;
    explicit BrownLinear(double a) : alpha(a) { state.assign(2, 0.0); }
    void first(std::span<const double> v) { state = {v[0], v[0]}; }
    void mean(double m) { state = {m, m}; }
    double level() const { return 2 * state[0] - state[1]; }
    double slope() const { return alpha * (state[0] - state[1]) / (1 - alpha); }
    double next(std::size_t) const { return level() + slope(); }
    void update(double x, std::size_t)
    {
        state[0] = (1 - alpha) * state[0] + alpha * x;
        state[1] = (1 - alpha) * state[1] + alpha * state[0];
    }
    // From the statistics after the last value, so that the forecasts take it into account.
    double ahead(std::size_t k, std::size_t) const { return level() + static_cast<double>(k) * slope(); }
};

// Holt's linear smoothing in its standard form.
struct HoltLinear : Smoother {
    double alpha;
    double beta;
    HoltLinear(double a, double b) : alpha(a), beta(b) { state.assign(2, 0.0); }
    // The first forecast is the first value, and the trend that of the first two.
    void first(std::span<const double> v) { state = {2 * v[0] - v[1], v[1] - v[0]}; }
    void mean(double m) { state = {m, 0.0}; }
    double next(std::size_t) const { return state[0] + state[1]; }
    void update(double x, std::size_t)
    {
        const double level = (1 - alpha) * (state[0] + state[1]) + alpha * x;
        state[1] = (1 - beta) * state[1] + beta * (level - state[0]);
        state[0] = level;
    }
    double ahead(std::size_t k, std::size_t) const { return state[0] + static_cast<double>(k) * state[1]; }
    std::vector<double> handOver() const { return {state[0] + state[1], -state[1]}; }
};

// Brown's quadratic smoothing by the smoothed statistics S1, S2 and S3.
struct BrownQuadratic : Smoother {
    double alpha;
    explicit BrownQuadratic(double a) : alpha(a) { state.assign(3, 0.0); }
    void first(std::span<const double> v) { state = {v[0], v[0], v[0]}; }
    void mean(double m) { state = {m, m, m}; }
    // The coefficients a, b and c of the forecast a + b k + c k^2 / 2.
    struct Coefficients {
        double a, b, c;
    };
    Coefficients coefficients() const
    {
        const double q = 1 - alpha;
        const double s1 = state[0], s2 = state[1], s3 = state[2];
        return {3 * s1 - 3 * s2 + s3,
                alpha / (2 * q * q) * ((6 - 5 * alpha) * s1 - (10 - 8 * alpha) * s2 + (4 - 3 * alpha) * s3),
                alpha * alpha / (q * q) * (s1 - 2 * s2 + s3)};
    }
    double next(std::size_t) const { return ahead(1, 0); }
    void update(double x, std::size_t)
    {
        state[0] = (1 - alpha) * state[0] + alpha * x;
        state[1] = (1 - alpha) * state[1] + alpha * state[0];
        state[2] = (1 - alpha) * state[2] + alpha * state[1];
    }
    // From the statistics after the last value, so that the forecasts take it into account.
    double ahead(std::size_t k, std::size_t) const
    {
        const Coefficients f = coefficients();
        const double h = static_cast<double>(k);
        return f.a + f.b * h + f.c * h * h / 2;
    }
};

// Winters' multiplicative seasonal smoothing. State: trend, level, then one factor per
// position in the season.
struct Winters : Smoother {
    static constexpr bool kTakesMean = false;
    static constexpr bool kTakesBackcast = false;
    double alpha;
    double beta;
    double gamma;
    std::size_t season;
    Winters(double a, double b, double g, std::size_t s) : alpha(a), beta(b), gamma(g), season(s)
    {
        state.assign(2 + s, 1.0);
    }
    double& trend() { return state[0]; }
    double& level() { return state[1]; }
    double& factor(std::size_t position) { return state[2 + position % season]; }
    double factor(std::size_t position) const { return state[2 + position % season]; }

    void first(std::span<const double> v)
    {
        const std::size_t m = v.size();
        if (m < season) {
            level() = v[0];
            trend() = 0;
            return;
        }
        const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(m);
        double sum = 0;
        for (std::size_t j = 0; j < season; ++j)
            sum += factor(j) = v[j] / mean;
        const double scale = sum == 0 ? 0 : static_cast<double>(season) / sum;
        for (std::size_t j = 0; j < season; ++j)
            factor(j) *= scale;
        // The mean change per period from the first season to the second.
        double change = 0;
        if (m >= 2 * season)
            for (std::size_t j = 0; j < season; ++j)
                change += (v[season + j] - v[j]) / static_cast<double>(season);
        trend() = change / static_cast<double>(season);
        const double firstMean = std::accumulate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(season), 0.0) /
                                 static_cast<double>(season);
        level() = firstMean - static_cast<double>(season / 2) * trend();
    }
    void mean(double) {}
    double next(std::size_t position) const { return factor(position) * (state[1] + state[0]); }
    void update(double x, std::size_t position)
    {
        const double newLevel = (1 - alpha) * (level() + trend()) + alpha * x / factor(position);
        trend() = (1 - beta) * trend() + beta * (newLevel - level());
        factor(position) = (1 - gamma) * factor(position) + gamma * x / newLevel;
        level() = newLevel;
    }
    double ahead(std::size_t k, std::size_t position) const
    {
        return (state[1] + static_cast<double>(k) * state[0]) * factor(position);
    }
};

template <class S>
TsStatus runSmoother(S smoother, std::span<const double> x, std::span<double> out, std::uint32_t start,
                     std::initializer_list<StateSlot> slots)
{
    const std::size_t lead = leadingMissing(x);
    const std::span<const double> v = x.subspan(lead);
    if (v.size() < 2)
        return TsTooFewValues;
    switch (start) {
    case StartFirstValue:
        smoother.first(v);
        break;
    case StartBackcast: {
        if (!S::kTakesBackcast)
            return TsBadMethod;
        const std::vector<double> reversed(v.rbegin(), v.rend());
        S backward = smoother;
        backward.first(reversed);
        for (std::size_t p = 0; p < reversed.size(); ++p)
            backward.update(reversed[p], p);
        smoother.state = backward.handOver();
        break;
    }
    case StartGiven: {
        std::vector<double> given;
        for (const StateSlot& slot : slots) {
            if (!slot.at)
                return TsNoState;
            given.insert(given.end(), slot.at, slot.at + slot.count);
        }
        smoother.state = given;
        break;
    }
    case StartMean:
        if (!S::kTakesMean)
            return TsBadMethod;
        smoother.mean(std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()));
        break;
    default:
        return TsBadMethod;
    }
    const std::vector<double> finalState = [&] {
        const std::size_t n = x.size();
        const std::size_t nOut = out.size();
        fillMissing(out.first(std::min(lead, nOut)));
        // The value is read before its forecast is written, in case out is x.
        for (std::size_t t = lead; t < std::min(n, nOut); ++t) {
            const double value = x[t];
            out[t] = smoother.next(t - lead);
            smoother.update(value, t - lead);
        }
        for (std::size_t t = n; t < nOut; ++t)
            out[t] = smoother.ahead(t - n + 1, t - lead);
        return smoother.handOver();
    }();
    std::size_t k = 0;
    for (const StateSlot& slot : slots) {
        if (slot.at)
            std::copy_n(finalState.begin() + static_cast<std::ptrdiff_t>(k), slot.count, slot.at);
        k += slot.count;
    }
    return TsOk;
}

} // namespace

TsStatus SingleExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, std::uint32_t start,
                                    double* level)
{
    if (!closedUnit(alpha))
        return TsBadAlpha;
    return runSmoother(Simple(alpha), x, out, start, {{level, 1}});
}

TsStatus DoubleExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, std::uint32_t start,
                                    double* level, double* trend)
{
    if (!closedUnit(alpha))
        return TsBadAlpha;
    const double q = 1 - alpha;
    return runSmoother(ErrorCorrection(1 - q * q, alpha * alpha), x, out, start, {{level, 1}, {trend, 1}});
}

TsStatus LinearExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, double beta,
                                    std::uint32_t start, double* level, double* trend)
{
    if (!closedUnit(alpha))
        return TsBadAlpha;
    if (!closedUnit(beta))
        return TsBadBeta;
    return runSmoother(ErrorCorrection(alpha, alpha * beta), x, out, start, {{level, 1}, {trend, 1}});
}

TsStatus NewDoubleExponentialSmooth(std::span<const double> x, std::span<double> out, double alpha, std::uint32_t start,
                                    double* state)
{
    if (!openUnit(alpha))
        return TsBadAlpha;
    return runSmoother(BrownLinear(alpha), x, out, start, {{state, 2}});
}

TsStatus NewLinearExponentialSmooth(std::span<const double> x, std::span<double> out, double alpha, double beta,
                                    std::uint32_t start, double* state)
{
    if (!openUnit(alpha) || !openUnit(beta))
        return TsBadAlpha;
    return runSmoother(HoltLinear(alpha, beta), x, out, start, {{state, 2}});
}

TsStatus TripleExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, std::uint32_t start,
                                    double* state)
{
    if (!openUnit(alpha))
        return TsBadAlpha;
    return runSmoother(BrownQuadratic(alpha), x, out, start, {{state, 3}});
}

TsStatus WintersExponentialSmoothing(std::span<const double> x, std::span<double> out, double alpha, double beta,
                                     double gamma, std::uint32_t start, std::uint32_t season, double* trend,
                                     double* level, double* seasonals)
{
    if (!openUnit(alpha))
        return TsBadAlpha;
    if (!openUnit(beta))
        return TsBadBeta;
    if (!openUnit(gamma))
        return TsBadGamma;
    if (season == 0)
        return TsNoSeason;
    return runSmoother(Winters(alpha, beta, gamma, season), x, out, start,
                       {{trend, 1}, {level, 1}, {seasonals, season}});
}

} // namespace sevorn
