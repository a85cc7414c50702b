#include "modules/timeseries/forecast_models.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <numeric>
#include <optional>
#include <string>

#include "kit/sample_statistics.h"
#include "modules/framework/module_distributions.h"
#include "modules/timeseries/arima_estimation.h"
#include "modules/timeseries/series_correlations.h"
#include "modules/timeseries/exponential_smoothing.h"

namespace sevorn {
namespace {

using records::isMissing;
using records::kMissing;
namespace mf = modframework;

// The error sums of one fit: the estimation and the validation period, the percent errors
// only while every data value is above 0.
struct ErrorSums {
    struct Period {
        int count = 0;
        double squares = 0.0, absolute = 0.0, sum = 0.0, absPercent = 0.0, percent = 0.0;
    };
    Period estimation;
    Period validation;
    double adjustedSquares = 0.0; // of the adjusted residuals, estimation period
};

// The slope of the way back to the data at adjusted value v (whose value there is g), by a
// step of about a millionth of v away from zero; 0 when the step meets no value.
double dataSlope(const ForecastInput& in, double v, double g, int t)
{
    if (v == 0.0 || !std::isfinite(v))
        return 0.0;
    const double h = std::ldexp(std::copysign(1.0, v), std::ilogb(v) - 20);
    const double next = h == 0.0 ? kMissing : in.toData(v + h, t);
    const double slope = isMissing(next) ? 0.0 : (next - g) / h;
    return std::isfinite(slope) ? slope : 0.0;
}

// Counts period t with its one-step forecast f (adjusted scale) and writes its adjusted residual.
// A fit that knows its forecast better than the double f gives the residual x - forecast taken
// before the rounding: a near-exact fit's residuals are far below the rounding step of f, so its
// errors in the scale of the data take back what the rounding moved.
void accumulate(ErrorSums& sums, const ForecastInput& in, ForecastFit& fit, int t, double f,
                std::optional<double> residual = std::nullopt)
{
    const auto n = static_cast<int>(in.x.size());
    const double x = in.x[static_cast<std::size_t>(t)];
    fit.oneStep[static_cast<std::size_t>(t)] = f;
    if (isMissing(f) || isMissing(x) || t < in.excludedLead)
        return;
    const double r = residual ? *residual : x - f;
    fit.residuals[static_cast<std::size_t>(t)] = r;
    const double y = in.toData(x, t);
    const double g = in.toData(f, t);
    if (isMissing(y) || isMissing(g))
        return;
    double e = y - g;
    if (residual) {
        // The forecast less f, moved to the scale of the data.
        const long double rounding = (static_cast<long double>(x) - f) - r;
        if (rounding != 0.0L)
            e = static_cast<double>(static_cast<long double>(y) - g - dataSlope(in, f, g, t) * rounding);
    }
    const bool validation = t >= n - in.validation;
    ErrorSums::Period& p = validation ? sums.validation : sums.estimation;
    ++p.count;
    p.squares += e * e;
    p.absolute += std::abs(e);
    p.sum += e;
    if (in.percentErrors && y != 0.0) {
        p.absPercent += 100.0 * std::abs(e / y);
        p.percent += 100.0 * e / y;
    }
    if (!validation)
        sums.adjustedSquares += r * r;
}

// The ten statistics; the estimation count and the mean square of the adjusted residuals.
double finish(const ErrorSums& sums, const ForecastInput& in, ForecastFit& fit)
{
    const auto put = [&](const ErrorSums::Period& p, int offset, bool present) {
        const double c = p.count > 0 ? p.count : 1.0;
        auto& a = fit.accuracy;
        a[static_cast<std::size_t>(offset + kMse)] = present ? p.squares / c : kMissing;
        a[static_cast<std::size_t>(offset + kMae)] = present ? p.absolute / c : kMissing;
        a[static_cast<std::size_t>(offset + kMape)] = present && in.percentErrors ? p.absPercent / c : kMissing;
        a[static_cast<std::size_t>(offset + kMe)] = present ? p.sum / c : kMissing;
        a[static_cast<std::size_t>(offset + kMpe)] = present && in.percentErrors ? p.percent / c : kMissing;
    };
    put(sums.estimation, 0, true);
    put(sums.validation, kValidationOffset, in.validation > 0);
    fit.estimationCount = sums.estimation.count;
    return sums.estimation.count > 0 ? sums.adjustedSquares / sums.estimation.count : 0.0;
}

ForecastFit startFit(const ForecastInput& in)
{
    ForecastFit fit;
    const std::size_t n = in.x.size();
    const auto total = n + static_cast<std::size_t>(std::max(in.forecasts, 0));
    fit.oneStep.assign(n, kMissing);
    fit.residuals.assign(n, kMissing);
    fit.forecasts.assign(total, kMissing);
    fit.upper.assign(total, kMissing);
    fit.lower.assign(total, kMissing);
    fit.accuracy.fill(kMissing);
    return fit;
}

// The one-step forecasts in the scale of the data.
void storeOneStep(const ForecastInput& in, ForecastFit& fit)
{
    for (std::size_t t = 0; t < in.x.size(); ++t)
        fit.forecasts[t] = isMissing(fit.oneStep[t]) ? kMissing : in.toData(fit.oneStep[t], static_cast<int>(t));
}

// Forecast period u (n - 1 + h) at `forecast` with half-width q se, all back in the scale of the
// data; a reciprocal exchanges the limits.
void storeAhead(const ForecastInput& in, ForecastFit& fit, std::size_t u, double forecast, double halfWidth,
                bool exponentiate = false)
{
    double f = forecast, up = forecast + halfWidth, low = forecast - halfWidth;
    if (exponentiate) {
        f = std::exp(f);
        up = std::exp(up);
        low = std::exp(low);
    }
    const int t = static_cast<int>(u);
    f = in.toData(f, t);
    up = in.toData(up, t);
    low = in.toData(low, t);
    if (in.reciprocal) {
        std::swap(up, low);
        if (!isMissing(up) && !isMissing(low) && up < low)
            up = kMissing;
    }
    fit.forecasts[u] = f;
    fit.upper[u] = up;
    fit.lower[u] = low;
}

double normalQuantile(const ForecastInput& in)
{
    return mf::InverseNormal(0.5 + in.level / 200.0);
}

ForecastFit fitRandomWalk(const ForecastInput& in)
{
    ForecastFit fit = startFit(in);
    ErrorSums sums;
    const std::size_t n = in.x.size();
    for (std::size_t t = 0; t < n; ++t)
        accumulate(sums, in, fit, static_cast<int>(t), t == 0 ? kMissing : in.x[t - 1]);
    const double msa = finish(sums, in, fit);
    storeOneStep(in, fit);
    const double q = normalQuantile(in);
    for (int h = 1; h <= in.forecasts; ++h)
        storeAhead(in, fit, n - 1 + static_cast<std::size_t>(h), in.x[n - 1], q * std::sqrt(h * msa));
    fit.fitted = true;
    return fit;
}

ForecastFit fitMovingAverage(const ForecastInput& in, int k)
{
    ForecastFit fit = startFit(in);
    if (k < 1)
        return fit;
    ErrorSums sums;
    const std::size_t n = in.x.size();
    const auto meanBefore = [&](std::size_t t) {
        if (t < static_cast<std::size_t>(k))
            return kMissing;
        double s = 0.0;
        for (std::size_t i = t - static_cast<std::size_t>(k); i < t; ++i) {
            if (isMissing(in.x[i]))
                return kMissing;
            s += in.x[i];
        }
        return s / k;
    };
    for (std::size_t t = 0; t < n; ++t)
        accumulate(sums, in, fit, static_cast<int>(t), meanBefore(t));
    const double msa = finish(sums, in, fit);
    storeOneStep(in, fit);
    const double last = meanBefore(n);
    const double half = normalQuantile(in) * std::sqrt(msa * (1.0 + 1.0 / k));
    for (int h = 1; h <= in.forecasts; ++h)
        if (!isMissing(last))
            storeAhead(in, fit, n - 1 + static_cast<std::size_t>(h), last, half);
    fit.fitted = true;
    return fit;
}

// Least squares of y on a constant and the columns, by the sweep of their centred cross
// products; a pivot that falls below 1e-10 of its column's sum of squares fails the fit as
// collinear. The sums, the sweep and the residuals are taken in extended precision: a near-exact
// trend's residuals are a small part of values of the trend's size, whose rounding in double
// leaves few of their digits.
struct TrendRegression {
    bool ok = false;
    std::vector<double> means;                 // of the columns
    std::vector<std::vector<double>> inverse;  // of their centred cross products
    std::vector<double> slopes;
    double intercept = 0.0; // at the columns' zeros
    int count = 0;
    double rss = 0.0;
    double total = 0.0; // y's centred sum of squares
    // The fitted value at the columns' values `terms`, in extended precision, from the unrounded
    // mean of y and slopes.
    long double at(const std::vector<double>& terms) const
    {
        long double v = wideMeanY;
        for (std::size_t k = 0; k < terms.size() && k < wideSlopes.size(); ++k)
            v += wideSlopes[k] * (terms[k] - wideMeans[k]);
        return v;
    }
    long double wideMeanY = 0.0L;
    std::vector<long double> wideMeans, wideSlopes;
};

TrendRegression regress(const std::vector<std::vector<double>>& columns, const std::vector<double>& y)
{
    using Wide = long double;
    TrendRegression r;
    const std::size_t q = columns.size();
    const std::size_t m = y.size();
    if (m == 0)
        return r;
    r.count = static_cast<int>(m);
    const auto meanOf = [m](const std::vector<double>& values) {
        Wide sum = 0.0L;
        for (const double v : values)
            sum += v;
        return sum / static_cast<Wide>(m);
    };
    std::vector<Wide> means(q);
    for (std::size_t j = 0; j < q; ++j)
        means[j] = meanOf(columns[j]);
    const Wide meanY = meanOf(y);
    // The centred values of row t: the columns', then y's.
    const auto centred = [&](std::size_t t) {
        std::vector<Wide> u(q + 1);
        for (std::size_t j = 0; j < q; ++j)
            u[j] = columns[j][t] - means[j];
        u[q] = y[t] - meanY;
        return u;
    };
    // The augmented matrix [S | s_xy ; s_yx | s_yy] of centred sums.
    std::vector<std::vector<Wide>> a(q + 1, std::vector<Wide>(q + 1, 0.0L));
    for (std::size_t t = 0; t < m; ++t) {
        const std::vector<Wide> u = centred(t);
        for (std::size_t i = 0; i <= q; ++i)
            for (std::size_t j = 0; j <= q; ++j)
                a[i][j] += u[i] * u[j];
    }
    std::vector<Wide> diagonal(q + 1);
    for (std::size_t i = 0; i <= q; ++i)
        diagonal[i] = a[i][i];
    for (std::size_t k = 0; k < q; ++k) {
        const Wide p = a[k][k];
        if (!(p > 1e-10L * diagonal[k]) || p == 0.0L)
            return r;
        for (std::size_t j = 0; j <= q; ++j)
            a[k][j] /= p;
        for (std::size_t i = 0; i <= q; ++i) {
            if (i == k)
                continue;
            const Wide f = a[i][k];
            for (std::size_t j = 0; j <= q; ++j)
                a[i][j] -= f * a[k][j];
            a[i][k] = -f / p;
        }
        a[k][k] = 1.0L / p;
    }
    r.means.resize(q);
    r.slopes.resize(q);
    r.wideMeanY = meanY;
    r.wideMeans = means;
    r.wideSlopes.resize(q);
    r.inverse.assign(q, std::vector<double>(q));
    Wide intercept = meanY;
    for (std::size_t i = 0; i < q; ++i) {
        r.means[i] = static_cast<double>(means[i]);
        r.slopes[i] = static_cast<double>(a[i][q]);
        r.wideSlopes[i] = a[i][q];
        intercept -= a[i][q] * means[i];
        for (std::size_t j = 0; j < q; ++j)
            r.inverse[i][j] = static_cast<double>(a[i][j]);
    }
    r.intercept = static_cast<double>(intercept);
    // The residual sum of squares from the residuals: the swept corner is the difference of two
    // sums of the size of the trend's, which leaves no digit of a near-exact trend's.
    Wide rss = 0.0L;
    for (std::size_t t = 0; t < m; ++t) {
        const std::vector<Wide> u = centred(t);
        Wide e = u[q];
        for (std::size_t j = 0; j < q; ++j)
            e -= a[j][q] * u[j];
        rss += e * e;
    }
    r.rss = static_cast<double>(rss);
    r.total = static_cast<double>(diagonal[q]);
    r.ok = true;
    return r;
}

// A trend fitted in two passes: a first fit, kept as doubles (the pilot), then the fit of what the
// pilot leaves of each value. The pilot's value is taken off exactly (each product split by a
// fused multiply-add, the parts summed with compensation), so a near-exact trend's remainders,
// and with them its residuals, forecasts and their errors, keep the digits that values of the
// trend's size would round away; a trend far from exact loses nothing by it.
struct RefinedTrend {
    // The fit of the remainders; its intercept and slopes are made the whole trend's, its at()
    // stays the remainders'.
    TrendRegression fit;
    std::vector<double> pilot; // the constant, then a coefficient for each column

    // y less the pilot at the columns' values `terms`.
    double remainder(double y, const std::vector<double>& terms) const
    {
        orvan::CompensatedSum sum;
        sum.add(y);
        sum.add(-pilot[0]);
        for (std::size_t k = 0; k < terms.size(); ++k) {
            const double product = pilot[k + 1] * terms[k];
            sum.add(-product);
            sum.add(-std::fma(pilot[k + 1], terms[k], -product));
        }
        return sum.value();
    }
    // The fitted value at `terms`, in extended precision.
    long double at(const std::vector<double>& terms) const
    {
        long double v = static_cast<long double>(pilot[0]) + fit.at(terms);
        for (std::size_t k = 0; k < terms.size(); ++k)
            v += static_cast<long double>(pilot[k + 1]) * terms[k];
        return v;
    }
    // y less the fitted value at `terms`.
    double residual(double y, const std::vector<double>& terms) const
    {
        return static_cast<double>(static_cast<long double>(remainder(y, terms)) - fit.at(terms));
    }
};

RefinedTrend regressRefined(const std::vector<std::vector<double>>& columns, const std::vector<double>& y)
{
    RefinedTrend refined;
    const TrendRegression first = regress(columns, y);
    if (!first.ok)
        return refined;
    refined.pilot.push_back(first.intercept);
    refined.pilot.insert(refined.pilot.end(), first.slopes.begin(), first.slopes.end());
    std::vector<double> remainders(y.size());
    std::vector<double> terms(columns.size());
    for (std::size_t t = 0; t < y.size(); ++t) {
        for (std::size_t k = 0; k < columns.size(); ++k)
            terms[k] = columns[k][t];
        remainders[t] = refined.remainder(y[t], terms);
    }
    TrendRegression& r = refined.fit;
    r = regress(columns, remainders);
    if (!r.ok)
        return refined;
    r.intercept = static_cast<double>(static_cast<long double>(first.intercept) + r.intercept);
    for (std::size_t k = 0; k < r.slopes.size(); ++k)
        r.slopes[k] = static_cast<double>(static_cast<long double>(first.slopes[k]) + r.slopes[k]);
    r.total = first.total;
    // It is 0 at the rounding level of the fit.
    if (r.rss <= 1e-24 * r.total)
        r.rss = 0.0;
    return refined;
}

// The trend terms of kind j (0 mean .. 4 S-curve) at time T.
std::vector<double> trendTerms(int j, double time)
{
    switch (j) {
    case 1:
    case 3:
        return {time};
    case 2:
        return {time, time * time};
    case 4:
        return {1.0 / time};
    default:
        return {};
    }
}

ForecastFit fitTrend(const ForecastInput& in, int j)
{
    ForecastFit fit = startFit(in);
    const std::size_t n = in.x.size();
    const bool logarithmic = j == 3 || j == 4;
    const std::size_t fitted = n - static_cast<std::size_t>(std::clamp(in.validation, 0, static_cast<int>(n)));
    const std::size_t total = n + static_cast<std::size_t>(std::max(in.forecasts, 0));
    // An S-curve has no value where the time index is 0.
    if (j == 4)
        for (std::size_t t = 0; t < total && t < in.time.size(); ++t)
            if (in.time[t] == 0.0)
                return fit;
    // The terms of period t: the trend's, then the regressors' values; empty when a regressor
    // has no value there.
    const auto termsAt = [&](std::size_t t) {
        std::vector<double> terms = trendTerms(j, in.time[t]);
        for (const std::span<const double>& z : in.regressors) {
            if (t >= z.size() || isMissing(z[t]))
                return std::vector<double>();
            terms.push_back(z[t]);
        }
        return terms;
    };
    const std::size_t q = trendTerms(j, 1.0).size() + in.regressors.size();
    std::vector<std::vector<double>> columns(q);
    std::vector<double> y;
    for (std::size_t t = 0; t < fitted; ++t) {
        const double v = in.x[t];
        if (isMissing(v))
            continue;
        if (logarithmic && v <= 0.0)
            return fit;
        const std::vector<double> terms = termsAt(t);
        if (terms.size() != q)
            continue;
        for (std::size_t k = 0; k < q; ++k)
            columns[k].push_back(terms[k]);
        y.push_back(logarithmic ? std::log(v) : v);
    }
    const RefinedTrend refined = regressRefined(columns, y);
    const TrendRegression& r = refined.fit;
    if (!r.ok)
        return fit;
    const auto predict = [&](const std::vector<double>& terms) {
        return terms.size() == q ? static_cast<double>(refined.at(terms)) : kMissing;
    };
    const std::size_t trendCount = trendTerms(j, 1.0).size();
    fit.trend[0] = r.intercept;
    if (trendCount >= 1)
        fit.trend[1] = r.slopes[0];
    if (trendCount >= 2)
        fit.trend[2] = r.slopes[1];

    const double df = static_cast<double>(r.count) - static_cast<double>(q + 1);
    fit.residualDf = df;
    fit.residualVariance = df >= 1.0 ? r.rss / df : 0.0;
    // The variance factor of a prediction at the terms v: 1 / N + (v - mean)' S^-1 (v - mean).
    const auto factor = [&](const std::vector<double>& terms) {
        double w = 1.0 / r.count;
        for (std::size_t a = 0; a < q; ++a)
            for (std::size_t b = 0; b < q; ++b)
                w += (terms[a] - r.means[a]) * r.inverse[a][b] * (terms[b] - r.means[b]);
        return w;
    };
    fit.estimates.push_back(r.intercept);
    double interceptFactor = 1.0 / r.count;
    for (std::size_t a = 0; a < q; ++a)
        for (std::size_t b = 0; b < q; ++b)
            interceptFactor += r.means[a] * r.inverse[a][b] * r.means[b];
    fit.stdErrors.push_back(std::sqrt(std::max(fit.residualVariance * interceptFactor, 0.0)));
    for (std::size_t a = 0; a < q; ++a) {
        fit.estimates.push_back(r.slopes[a]);
        fit.stdErrors.push_back(std::sqrt(std::max(fit.residualVariance * r.inverse[a][a], 0.0)));
    }

    // The one-step forecasts with the residuals from the unrounded fit.
    ErrorSums sums;
    for (std::size_t t = 0; t < n; ++t) {
        const std::vector<double> terms = termsAt(t);
        const double x = in.x[t];
        if (terms.size() != q) {
            accumulate(sums, in, fit, static_cast<int>(t), kMissing);
        } else if (logarithmic) {
            const long double f = std::exp(refined.at(terms));
            accumulate(sums, in, fit, static_cast<int>(t), static_cast<double>(f),
                       isMissing(x) ? std::nullopt : std::optional(static_cast<double>(x - f)));
        } else {
            accumulate(sums, in, fit, static_cast<int>(t), static_cast<double>(refined.at(terms)),
                       isMissing(x) ? std::nullopt : std::optional(refined.residual(x, terms)));
        }
    }
    finish(sums, in, fit);
    storeOneStep(in, fit);
    const double quantile = df >= 1.0 ? mf::TQuantile(0.5 + in.level / 200.0, df) : kMissing;
    for (std::size_t u = n; u < total && u < in.time.size(); ++u) {
        const std::vector<double> terms = termsAt(u);
        if (terms.size() != q)
            continue;
        const double half = isMissing(quantile) ? 0.0 : quantile * std::sqrt((1.0 + factor(terms)) * fit.residualVariance);
        storeAhead(in, fit, u, predict(terms), half, logarithmic);
        if (isMissing(quantile))
            fit.upper[u] = fit.lower[u] = kMissing;
    }
    fit.fitted = true;
    return fit;
}

// The smoother of kind 8 to 12 over x into out (n + F values); Winters' also leaves its final
// seasonal factors in `seasonals` (s values) when given.
void runSmoother(int kind, std::span<const double> x, std::span<double> out, std::span<const double> c,
                 bool backforecasting, int season = 0, double* seasonals = nullptr)
{
    const std::uint32_t start = backforecasting ? StartBackcast : StartFirstValue;
    std::fill(out.begin(), out.end(), kMissing);
    switch (kind) {
    case kSimpleSmoothing:
        SingleExponentialSmoothing(x, out, c[0], start, nullptr);
        break;
    case kBrownLinear:
        NewDoubleExponentialSmooth(x, out, c[0], start, nullptr);
        break;
    case kHoltLinear:
        NewLinearExponentialSmooth(x, out, c[0], c[1], start, nullptr);
        break;
    case kBrownQuadratic:
        TripleExponentialSmoothing(x, out, c[0], start, nullptr);
        break;
    case kWintersSmoothing:
        // Winters' smoothing always starts from the first seasons.
        if (season >= 2)
            WintersExponentialSmoothing(x, out, c[0], c[1], c[2], StartFirstValue, static_cast<std::uint32_t>(season),
                                        nullptr, nullptr, seasonals);
        break;
    default:
        break;
    }
}

// The forecasts that only restate a start from the first values: one for simple smoothing, two
// for the linear smoothers, three for the quadratic, a season and one for Winters'.
int restatedForecasts(int kind, int season)
{
    if (kind == kWintersSmoothing)
        return season + 1;
    return kind == kSimpleSmoothing ? 1 : kind == kBrownQuadratic ? 3 : 2;
}

void dropRestated(int kind, std::span<const double> x, std::span<double> out, bool backforecasting, int season)
{
    if (backforecasting && kind != kWintersSmoothing)
        return;
    const auto first = static_cast<std::size_t>(std::find_if_not(x.begin(), x.end(), isMissing) - x.begin());
    const auto count = static_cast<std::size_t>(restatedForecasts(kind, season));
    for (std::size_t t = first; t < first + count && t < x.size(); ++t)
        out[t] = kMissing;
}

int constantsOf(int kind)
{
    return kind == kWintersSmoothing ? 3 : kind == kHoltLinear ? 2 : 1;
}

// The constants that make the sum of squares least, each within 0.0001 and 0.9999: a golden
// section search refined by parabolic steps (Brent's method) on one constant, coordinate by
// coordinate until no constant moves for two of them. The Marquardt search stops a step early
// where the sum of squares is flat; this reaches the least sum to the constants' printed digits.
std::vector<double> optimizeConstants(int kind, const ForecastInput& in, std::vector<double> c)
{
    constexpr double kLow = 0.0001;
    constexpr double kHigh = 0.9999;
    const auto sse = [&](const std::vector<double>& p) {
        return SmoothingSumOfSquares(kind, in.x, in.validation, in.excludedLead, p, in.backforecasting, in.season);
    };
    const auto lineSearch = [&](std::vector<double>& p, std::size_t j) {
        // Brent's minimisation of the sum over [kLow, kHigh] along constant j, after a coarse
        // scan that picks the bracket of the least value.
        constexpr int kScan = 40;
        double best = kLow, bestValue = 0.0;
        for (int i = 0; i <= kScan; ++i) {
            std::vector<double> trial = p;
            trial[j] = kLow + (kHigh - kLow) * i / kScan;
            const double v = sse(trial);
            if (i == 0 || v < bestValue) {
                bestValue = v;
                best = trial[j];
            }
        }
        const double step = (kHigh - kLow) / kScan;
        double a = std::max(kLow, best - step), b = std::min(kHigh, best + step);
        const double golden = 0.3819660112501051;
        double x = best, w = best, v = best;
        double fx = bestValue, fw = bestValue, fv = bestValue;
        double d = 0.0, e = 0.0;
        const auto f = [&](double value) {
            std::vector<double> trial = p;
            trial[j] = value;
            return sse(trial);
        };
        for (int iteration = 0; iteration < 200; ++iteration) {
            const double m = 0.5 * (a + b);
            const double tol = 1e-10 * std::abs(x) + 1e-12;
            if (std::abs(x - m) <= 2 * tol - 0.5 * (b - a))
                break;
            bool parabolic = false;
            if (std::abs(e) > tol) {
                double r = (x - w) * (fx - fv), qq = (x - v) * (fx - fw);
                double pp = (x - v) * qq - (x - w) * r;
                qq = 2 * (qq - r);
                if (qq > 0)
                    pp = -pp;
                qq = std::abs(qq);
                if (std::abs(pp) < std::abs(0.5 * qq * e) && pp > qq * (a - x) && pp < qq * (b - x)) {
                    e = d;
                    d = pp / qq;
                    parabolic = true;
                }
            }
            if (!parabolic) {
                e = (x < m ? b : a) - x;
                d = golden * e;
            }
            const double u = std::abs(d) >= tol ? x + d : x + (d > 0 ? tol : -tol);
            const double fu = f(u);
            if (fu <= fx) {
                (u < x ? b : a) = x;
                v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
            } else {
                (u < x ? a : b) = u;
                if (fu <= fw || w == x) {
                    v = w, fv = fw, w = u, fw = fu;
                } else if (fu <= fv || v == x || v == w) {
                    v = u, fv = fu;
                }
            }
        }
        p[j] = x;
    };
    for (double& v : c)
        v = std::clamp(v, kLow, kHigh);
    const std::size_t count = c.size();
    for (int round = 0; round < 50; ++round) {
        const std::vector<double> before = c;
        for (std::size_t j = 0; j < count; ++j)
            lineSearch(c, j);
        double moved = 0.0;
        for (std::size_t j = 0; j < count; ++j)
            moved = std::max(moved, std::abs(c[j] - before[j]));
        if (count == 1 || moved < 1e-9)
            break;
    }
    return c;
}

ForecastFit fitSmoothing(const ForecastModelChoice& choice, const ForecastInput& in)
{
    ForecastFit fit = startFit(in);
    const int kind = choice.kind;
    const bool winters = kind == kWintersSmoothing;
    if (winters && in.season < 2)
        return fit;
    std::vector<double> c = {choice.alpha, choice.beta, choice.gamma};
    c.resize(static_cast<std::size_t>(constantsOf(kind)));
    if (choice.differencing.optimize) {
        c = optimizeConstants(kind, in, c);
        for (double& v : c)
            v = std::floor(std::clamp(v, 0.0001, 0.9999) * 10000.0 + 0.5) * 0.0001;
    }
    for (double v : c)
        if (!(v > 0.0 && v < 1.0))
            return fit;
    const std::size_t n = in.x.size();
    std::vector<double> work(n + static_cast<std::size_t>(std::max(in.forecasts, 0)), kMissing);
    std::vector<double> seasonals(static_cast<std::size_t>(winters ? in.season : 0), 1.0);
    runSmoother(kind, in.x, work, c, in.backforecasting, in.season, winters ? seasonals.data() : nullptr);
    dropRestated(kind, in.x, work, in.backforecasting, in.season);
    ErrorSums sums;
    for (std::size_t t = 0; t < n; ++t)
        accumulate(sums, in, fit, static_cast<int>(t), work[t]);
    const double msa = finish(sums, in, fit);
    // A smoother that met a value it cannot work with (Winters' with a level of 0) fits nothing.
    if (!std::isfinite(msa))
        return fit;
    storeOneStep(in, fit);
    fit.alpha = c[0];
    fit.beta = c.size() > 1 ? c[1] : choice.beta;
    fit.gamma = c.size() > 2 ? c[2] : choice.gamma;
    const double q = normalQuantile(in);
    const double a = *std::max_element(c.begin(), c.end());
    const double b2 = 1.0 - (1.0 - a) * (1.0 - a);
    const auto lead = static_cast<std::size_t>(std::find_if_not(in.x.begin(), in.x.end(), isMissing) - in.x.begin());
    for (int h = 1; h <= in.forecasts; ++h) {
        const std::size_t u = n - 1 + static_cast<std::size_t>(h);
        double factor = 1.0 + (h - 1) * a * a;
        if (kind != kSimpleSmoothing)
            factor = 1.0 + (h - 1) * (b2 * b2 + h * a * a * (b2 + (2.0 * h - 1.0) * a * a / 6.0));
        double se = std::sqrt(factor * msa);
        // Winters' standard error is in the units of the season's factor.
        if (winters)
            se *= seasonals[(u - std::min(lead, u)) % seasonals.size()];
        if (!isMissing(work[u]))
            storeAhead(in, fit, u, work[u], q * se);
    }
    fit.fitted = true;
    return fit;
}

// The coefficients c_0 = 1, c_1, ... of (1 - B)^d (1 - B^s)^D.
std::vector<double> differencingPolynomial(int d, int seasonalD, int season)
{
    std::vector<double> c = {1.0};
    const auto multiply = [&](std::size_t lag) {
        std::vector<double> r(c.size() + lag, 0.0);
        for (std::size_t k = 0; k < c.size(); ++k) {
            r[k] += c[k];
            r[k + lag] -= c[k];
        }
        c = std::move(r);
    };
    for (int i = 0; i < seasonalD; ++i)
        multiply(static_cast<std::size_t>(season));
    for (int i = 0; i < d; ++i)
        multiply(1);
    return c;
}

// ARIMA: the series differenced, the coefficients estimated on its estimation period, its
// one-step forecasts and forecasts integrated back to the series, and limits from the psi
// weights of the model with its differencing.
ForecastFit fitArima(const ForecastModelChoice& choice, const ForecastInput& in)
{
    ForecastFit fit = startFit(in);
    const ArimaOrders& orders = choice.arima;
    const int d = choice.differencing.d;
    const int seasonalD = choice.differencing.seasonalD;
    const bool seasonal = orders.seasonalP > 0 || orders.seasonalQ > 0 || seasonalD > 0;
    if (seasonal && in.season < 2)
        return fit;
    const std::size_t n = in.x.size();
    const auto total = n + static_cast<std::size_t>(std::max(in.forecasts, 0));
    const std::vector<double> c = differencingPolynomial(d, seasonalD, std::max(in.season, 0));
    std::vector<double> w(n, kMissing);
    for (std::size_t t = c.size() - 1; t < n; ++t) {
        double v = 0.0;
        for (std::size_t k = 0; k < c.size() && !isMissing(v); ++k)
            v = isMissing(in.x[t - k]) ? kMissing : v + c[k] * in.x[t - k];
        w[t] = v;
    }
    ArimaTerms terms;
    terms.p = orders.p;
    terms.q = orders.q;
    terms.seasonalP = seasonal ? orders.seasonalP : 0;
    terms.seasonalQ = seasonal ? orders.seasonalQ : 0;
    terms.mean = orders.constant;
    terms.season = std::max(in.season, 0);
    terms.backforecasting = in.backforecasting;
    terms.regressors = in.regressors;
    const int count = static_cast<int>(n) - std::clamp(in.validation, 0, static_cast<int>(n));
    ArimaEstimate estimate;
    try {
        estimate = EstimateArimaModel(w, count, ArimaStartValues(w, terms), terms, in.stop1, in.stop2,
                                      std::max(in.maxIterations, 1));
    } catch (const std::bad_alloc&) {
        return fit;
    }
    if (!estimate.ok)
        return fit;
    const ArimaPass last = ArimaResiduals(w, static_cast<int>(n), in.forecasts, estimate.beta, terms);
    if (!last.ok)
        return fit;

    // One-step forecasts of the series: that of its differences plus what the differencing took
    // off the value.
    ErrorSums sums;
    for (std::size_t t = 0; t < n; ++t) {
        const double f = last.oneStep[t];
        accumulate(sums, in, fit, static_cast<int>(t),
                   isMissing(f) || isMissing(w[t]) ? kMissing : f + (in.x[t] - w[t]));
    }
    finish(sums, in, fit);
    storeOneStep(in, fit);

    // The forecasts integrated in turn, each on the values and forecasts before it.
    std::vector<double> level(in.x.begin(), in.x.end());
    level.resize(total, kMissing);
    for (std::size_t u = n; u < total; ++u) {
        double v = last.oneStep[u];
        for (std::size_t k = 1; k < c.size() && !isMissing(v); ++k)
            v = u < k || isMissing(level[u - k]) ? kMissing : v - c[k] * level[u - k];
        level[u] = v;
    }
    // The white-noise variance is that of the estimation periods, but the degrees of freedom of
    // the limits and of the parameters' tests count every period the final pass went over.
    const double residualDf =
        static_cast<double>(n) - last.firstPresent - static_cast<double>(estimate.beta.size());
    const std::vector<double> psi = ArimaPsiWeights(estimate.beta, terms, d, seasonalD, in.forecasts);
    const double quantile = residualDf >= 1.0 ? mf::TQuantile(0.5 + in.level / 200.0, residualDf) : kMissing;
    double cumulative = 0.0;
    for (int h = 1; h <= in.forecasts; ++h) {
        const std::size_t u = n - 1 + static_cast<std::size_t>(h);
        cumulative += psi[static_cast<std::size_t>(h - 1)] * psi[static_cast<std::size_t>(h - 1)];
        if (isMissing(level[u]))
            continue;
        storeAhead(in, fit, u, level[u],
                   isMissing(quantile) ? 0.0 : quantile * std::sqrt(estimate.variance * cumulative));
        if (isMissing(quantile))
            fit.upper[u] = fit.lower[u] = kMissing;
    }
    fit.estimates = estimate.beta;
    fit.stdErrors = estimate.stdErrors;
    fit.residualDf = residualDf;
    fit.residualVariance = estimate.variance;
    fit.iterations = estimate.iterations;
    if (orders.constant) {
        double ar = 1.0, seasonalAr = 1.0;
        for (int j = 0; j < terms.p; ++j)
            ar -= estimate.beta[static_cast<std::size_t>(j)];
        for (int j = 0; j < terms.seasonalP; ++j)
            seasonalAr -= estimate.beta[static_cast<std::size_t>(terms.p + terms.q + j)];
        fit.arimaConstant =
            ar * seasonalAr * estimate.beta[static_cast<std::size_t>(terms.p + terms.q + terms.seasonalP + terms.seasonalQ)];
    }
    fit.fitted = true;
    return fit;
}

int parameterCount(const ForecastModelChoice& choice, int season, int regressors)
{
    int k = (choice.kind >= kConstantMean && choice.kind <= kSCurveTrend) || choice.kind == kArimaModel ? regressors : 0;
    switch (choice.kind) {
    case kConstantMean:
        k += 1;
        break;
    case kLinearTrend:
    case kExponentialTrend:
    case kSCurveTrend:
        k += 2;
        break;
    case kQuadraticTrend:
        k += 3;
        break;
    case kSimpleSmoothing:
    case kBrownLinear:
    case kBrownQuadratic:
        k = choice.differencing.optimize ? 1 : 0;
        break;
    case kHoltLinear:
        k = choice.differencing.optimize ? 2 : 0;
        break;
    case kWintersSmoothing:
        k = choice.differencing.optimize ? 3 : 0;
        break;
    case kArimaModel:
        k += choice.arima.p + choice.arima.q + choice.arima.seasonalP + choice.arima.seasonalQ +
             (choice.arima.constant ? 1 : 0);
        break;
    default:
        break;
    }
    if (choice.kind >= kRandomWalk && choice.kind <= kBrownQuadratic && choice.seasonalAdjust != 0 && season > 1)
        k += season - 1;
    return k;
}

} // namespace

double SmoothingSumOfSquares(int kind, std::span<const double> x, int validation, int excludedLead,
                             std::span<const double> constants, bool backforecasting, int season)
{
    const std::size_t n = x.size();
    std::vector<double> work(n, kMissing);
    // Every one-step forecast counts, those that restate the start too: the constants are
    // chosen on the whole estimation period, though the error statistics leave the restating
    // ones out.
    runSmoother(kind, x, work, constants, backforecasting, season);
    double sum = 0.0;
    const auto end = static_cast<std::size_t>(std::max(static_cast<int>(n) - validation, 0));
    for (auto t = static_cast<std::size_t>(std::max(excludedLead, 0)); t < end; ++t)
        if (!isMissing(x[t]) && !isMissing(work[t]))
            sum += (x[t] - work[t]) * (x[t] - work[t]);
    return sum;
}

ForecastFit FitForecastModel(const ForecastModelChoice& choice, const ForecastInput& in)
{
    ForecastFit fit;
    if (in.x.empty() || in.time.size() < in.x.size() + static_cast<std::size_t>(std::max(in.forecasts, 0)))
        return startFit(in);
    switch (choice.kind) {
    case kRandomWalk:
        fit = fitRandomWalk(in);
        break;
    case kConstantMean:
    case kLinearTrend:
    case kQuadraticTrend:
    case kExponentialTrend:
    case kSCurveTrend:
        fit = fitTrend(in, choice.kind - kConstantMean);
        break;
    case kMovingAverageModel:
        fit = fitMovingAverage(in, choice.movingAverageLength);
        break;
    case kSimpleSmoothing:
    case kBrownLinear:
    case kHoltLinear:
    case kBrownQuadratic:
    case kWintersSmoothing:
        fit = fitSmoothing(choice, in);
        break;
    case kArimaModel:
        fit = fitArima(choice, in);
        break;
    default:
        fit = startFit(in);
        break;
    }
    fit.parameters = parameterCount(choice, in.season, static_cast<int>(in.regressors.size()));
    if (!fit.fitted) {
        fit.accuracy.fill(kMissing);
        fit.rmse = kMissing;
        return fit;
    }
    // With no count left after the parameters there is no corrected mean square.
    const int k = fit.parameters;
    const double mse = fit.accuracy[kMse];
    fit.rmse = fit.estimationCount >= 1 && k < fit.estimationCount
                   ? std::sqrt(fit.estimationCount * mse / (fit.estimationCount - k))
                   : kMissing;
    return fit;
}

ResidualTestCodes RunResidualTests(std::span<const double> residuals, int estimation, int boxPierceLags,
                                   int parameters)
{
    ResidualTestCodes codes{-1, -1, -1, -1, -1};
    const auto n = static_cast<std::size_t>(std::clamp(estimation, 0, static_cast<int>(residuals.size())));
    if (n <= 5)
        return codes;
    const std::span<const double> e = residuals.first(n);
    const auto code = [](double p) { return p < 0.01 ? 3 : p < 0.05 ? 2 : p < 0.10 ? 1 : 0; };
    std::vector<double> present;
    for (double v : e)
        if (!isMissing(v))
            present.push_back(v);
    if (present.empty())
        return codes;
    std::vector<double> sorted = present;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t c = sorted.size();
    const double median = c % 2 == 1 ? sorted[c / 2] : 0.5 * (sorted[c / 2 - 1] + sorted[c / 2]);
    const RunCounts runs = CountRuns(e, median);

    // Runs up and down.
    {
        const double expected = (2.0 * c - 1.0) / 3.0;
        const double variance = (16.0 * c - 29.0) / 90.0;
        if (variance > 0.0) {
            const double z = (std::abs(runs.upDown - expected) - 0.5) / std::sqrt(variance);
            codes[0] = code(2.0 * mf::NormalUpperTail(z));
        }
    }
    // Runs above and below the median.
    {
        double above = 0.0, below = 0.0;
        for (double v : present) {
            above += v > median ? 1.0 : 0.0;
            below += v < median ? 1.0 : 0.0;
        }
        const double s = above + below;
        const double expected = s > 0.0 ? 2.0 * above * below / s + 1.0 : 0.0;
        const double denominator = s * s * (s - 1.0);
        const double variance =
            s > 0.0 && denominator > 0.0 ? 2.0 * above * below * (2.0 * above * below - s) / denominator : 0.0;
        if (variance > 0.0) {
            const double z = (std::abs(runs.aboveBelow - expected) - 0.5) / std::sqrt(variance);
            codes[1] = code(2.0 * mf::NormalUpperTail(z));
        }
    }
    // Box-Pierce on at most half the values' autocorrelations, up to the first missing one.
    {
        const int lags = std::min(boxPierceLags, static_cast<int>(c / 2));
        const std::vector<double> r = Autocorrelations(e, std::max(lags, 0));
        double q = 0.0;
        int used = 0;
        for (double v : r) {
            if (isMissing(v))
                break;
            q += v * v;
            ++used;
        }
        q *= static_cast<double>(c);
        if (used > parameters)
            codes[2] = code(mf::ChiSquareUpperTail(q, used - parameters));
    }
    // The mean and the variance of the first half against the second.
    {
        const auto first = static_cast<std::size_t>(std::find_if_not(e.begin(), e.end(), isMissing) - e.begin());
        const std::size_t na = (n - first) / 2;
        const std::size_t nb = n - first - na;
        const auto moments = [&](std::size_t from, std::size_t count) {
            double mean = 0.0;
            for (std::size_t i = 0; i < count; ++i)
                mean += e[from + i];
            mean /= static_cast<double>(count);
            double ss = 0.0;
            for (std::size_t i = 0; i < count; ++i)
                ss += (e[from + i] - mean) * (e[from + i] - mean);
            return std::pair{mean, count > 1 ? ss / static_cast<double>(count - 1) : 0.0};
        };
        if (na > 1 && nb > 1) {
            const auto [ma, va] = moments(first, na);
            const auto [mb, vb] = moments(first + na, nb);
            if (va > 0.0 && vb > 0.0) {
                const double a = static_cast<double>(na), b = static_cast<double>(nb);
                const double sp = std::sqrt(((b - 1.0) * vb + (a - 1.0) * va) / (a + b - 2.0));
                const double t = (mb - ma) / (sp * std::sqrt(1.0 / a + 1.0 / b));
                codes[3] = code(2.0 * mf::TDistUpperTail(std::abs(t), a + b - 2.0));
                const double upper = mf::FDistUpperTail(va / vb, a - 1.0, b - 1.0);
                int varCode = 0;
                if (upper < 0.05)
                    varCode = 1;
                if (upper < 0.025)
                    varCode = 2;
                if (upper < 0.005)
                    varCode = 3;
                if (upper > 0.95)
                    varCode = 1;
                if (upper > 0.975)
                    varCode = 2;
                if (upper > 0.995)
                    varCode = 3;
                codes[4] = varCode;
            }
        }
    }
    return codes;
}

} // namespace sevorn
