/*
 * Transforms a time series in place, one numbered step per call, and converts values back to the
 * original scale. ApplyAdjustment leaves in AdjustmentState what the way back needs: the Box-Cox
 * geometric mean, the seasonal indices, the trend coefficients and the values that differencing
 * removed. To go back, UndoDifferencing runs first over whole series, since it needs neighbouring
 * values, and InvertAdjustments then handles single values from the trend step down to trading
 * days. Missing values are skipped or passed on as missing. When a step is refused, the series may
 * already be partly changed.
 */
#include "modules/timeseries/adjustments.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "kit/least_squares.h"
#include "modules/timeseries/seasonal_decomposition.h"

namespace sevorn {
namespace {

using records::isMissing;
using records::kMissing;

// The largest exponent the adjustments take (as the module's guarded exponential).
constexpr double kLargestExponent = 200.0;
// Bounds the size of power * ln(v), so that a power result lies between exp(-100) and exp(100).
constexpr double kLargestPowerLog = 100.0;

// This variant runs the decomposition even when no seasonal adjustment is chosen; the next one
// keeps the withheld values at the end out of it.
constexpr int kDecompositionVariant = 2;
constexpr int kForecastingVariant = 3;

enum Math : int { kLn = 1, kLog10 = 2, kSqrt = 3, kReciprocal = 4, kPower = 5, kBoxCox = 6 };
enum Trend : int { kLinear = 1, kQuadratic = 2, kExponential = 3, kSCurve = 4 };

// Position 0 falls on startIndex: with start 1980 and interval 0.25, position 2 is 1980.5.
double timeAt(const AdjustmentSettings& s, std::size_t i)
{
    return s.samplingInterval * static_cast<double>(i) + s.startIndex;
}

// Applies f to every present value; false as soon as f refuses one.
template <class F> bool eachPresent(std::span<double> x, F f)
{
    // Stops at the first refusal, with the values before it already replaced.
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!isMissing(x[i]) && !f(x[i], i))
            return false;
    return true;
}

bool mathStep(std::span<double> x, const AdjustmentSettings& s, AdjustmentState& state)
{
    switch (s.mathAdjust) {
    case kLn:
        // The comma expression stores the logarithm and then yields true, so that a result of 0,
        // as for v = 1, is not taken for a refusal.
        return eachPresent(x, [](double& v, std::size_t) { return v > 0.0 && (v = std::log(v), true); });
    case kLog10:
        return eachPresent(x, [](double& v, std::size_t) { return v > 0.0 && (v = std::log10(v), true); });
    case kSqrt:
        return eachPresent(x, [](double& v, std::size_t) { return v >= 0.0 && (v = std::sqrt(v), true); });
    case kReciprocal:
        return eachPresent(x, [](double& v, std::size_t) { return v != 0.0 && (v = 1.0 / v, true); });
    case kPower:
        return eachPresent(x, [&](double& v, std::size_t) {
            if (v <= 0.0 || std::fabs(s.mathPower * std::log(v)) > kLargestPowerLog)
                return false;
            v = std::pow(v, s.mathPower);
            return true;
        });
    case kBoxCox: {
        // The geometric mean of the shifted values has to be complete before any value is changed,
        // hence a separate pass that also refuses values without a logarithm.
        double sum = 0.0;
        std::size_t count = 0;
        for (const double v : x) {
            if (isMissing(v))
                continue;
            if (v + s.boxCoxAddend <= 0.0)
                return false;
            sum += std::log(v + s.boxCoxAddend);
            ++count;
        }
        // With no present value there is no mean to divide by.
        if (count == 0)
            return false;
        const double g = std::exp(sum / static_cast<double>(count));
        state.boxCoxGeoMean = g;
        const double lambda = s.boxCoxPower;
        return eachPresent(x, [&](double& v, std::size_t) {
            const double y = v + s.boxCoxAddend;
            if (y <= 0.0)
                return false;
            // Dividing by the power of g keeps the result on the scale of the data, and g * ln(y)
            // is the limit as lambda goes to 0. With lambda = 2, g = 2 and y = 4 the result is 15
            // / 4 = 3.75.
            v = lambda == 0.0 ? g * std::log(y) : (std::pow(y, lambda) - 1.0) / (lambda * std::pow(g, lambda - 1.0));
            return std::isfinite(v);
        });
    }
    default:
        return true;
    }
}

bool seasonalStep(std::span<double> x, int variant, const AdjustmentSettings& s, AdjustmentState& state)
{
    const bool chosen = s.season > 1 && s.seasonalAdjust > 0;
    const bool decomposition = variant == kDecompositionVariant && s.season > 1;
    if (!chosen && !decomposition)
        return true;
    // The setting counts from 1 because 0 means no adjustment, so 1 is handed on as method 0;
    // decompMethod is passed as it is.
    const std::uint32_t method = static_cast<std::uint32_t>(chosen ? s.seasonalAdjust - 1 : s.decompMethod);
    std::size_t used = x.size();
    // With 120 values and 12 withheld, 108 enter the decomposition. The inner min stops the
    // unsigned subtraction from wrapping when more are withheld than exist.
    if (variant == kForecastingVariant && chosen)
        used -= std::min(used, static_cast<std::size_t>(std::max(s.withheld, 0)));
    // Full length, so the withheld positions stay missing in the trend-cycle and the irregular
    // component.
    state.trendCycle.assign(x.size(), kMissing);
    state.irregular.assign(x.size(), kMissing);
    state.seasonalIndices.assign(static_cast<std::size_t>(s.season), kMissing);
    // The decomposition reads from this copy because the same stretch of x is passed to it for
    // output.
    const std::vector<double> work(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(used));
    if (SeasonalDecomposition(work, std::span(state.trendCycle).first(used), state.seasonalIndices,
                              std::span(state.irregular).first(used), x.first(used), method) != TsOk)
        return false;
    const auto season = static_cast<std::size_t>(s.season);
    // Withheld values had no part in the indices but are adjusted by them, the season being the
    // position modulo its length. Multiplicative indices are percentages: 50 with index 125
    // becomes 40.
    for (std::size_t i = used; i < x.size(); ++i) {
        const double index = state.seasonalIndices[i % season];
        if (isMissing(x[i]) || isMissing(index))
            continue;
        if (method == kMultiplicative) {
            if (index == 0.0)
                return false;
            x[i] = 100.0 * x[i] / index;
        } else {
            x[i] -= index;
        }
    }
    // A decomposition run only for the variant does not mark the series as adjusted.
    if (chosen)
        state.adjusted = true;
    return true;
}

// Least squares of the trend in T: the logarithm of the data for the exponential and S-curve
// trends, and 1 / T for the S-curve.
bool fitTrend(std::span<const double> x, const AdjustmentSettings& s, std::array<double, 3>& coef)
{
    const int kind = s.trendAdjust;
    const int terms = kind == kQuadratic ? 3 : 2;
    std::vector<orvan::LeastSquaresReal> t, t2, y;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (isMissing(x[i]))
            continue;
        double time = timeAt(s, i);
        double value = x[i];
        if (kind == kExponential || kind == kSCurve) {
            // A logarithm is needed here, so one value at or below zero rules out the whole trend.
            if (value <= 0.0)
                return false;
            value = std::log(value);
        }
        if (kind == kSCurve) {
            // The S-curve uses 1 / T and cannot take a present value at time zero.
            if (time == 0.0)
                return false;
            time = 1.0 / time;
        }
        t.push_back(time);
        t2.push_back(static_cast<orvan::LeastSquaresReal>(time) * time);
        y.push_back(value);
    }
    const std::size_t rows = y.size();
    // At least one row more than there are terms: 3 for two terms, 4 for the quadratic.
    if (rows <= static_cast<std::size_t>(terms))
        return false;
    // The matrix is stored column after column: constant, T, T squared for the quadratic, then the
    // response. With 5 rows and a quadratic that is 20 numbers, the response starting at 15.
    std::vector<orvan::LeastSquaresReal> columns(rows, 1.0L);
    columns.insert(columns.end(), t.begin(), t.end());
    if (kind == kQuadratic)
        columns.insert(columns.end(), t2.begin(), t2.end());
    columns.insert(columns.end(), y.begin(), y.end());
    // T is not centred: each power is measured against its length about the constant.
    const orvan::LeastSquaresFactor factor =
        orvan::FactorLeastSquares(std::move(columns), rows, terms, orvan::kCollinearityTolerance, true);
    // A term that depends on the earlier ones has no coefficient of its own; a sampling interval
    // of 0, which makes T constant, is such a case.
    if (factor.collinearTerm >= 0)
        return false;
    const orvan::LeastSquaresSolution solution = orvan::SolveLeastSquares(factor);
    // The third coefficient is 0 outside the quadratic, and trendStep counts on that when it sizes
    // the terms.
    coef = {solution.coefficients[0], solution.coefficients[1], kind == kQuadratic ? solution.coefficients[2] : 0.0};
    return true;
}

// The trend at position i, or missing where it cannot be formed.
double trendAt(const AdjustmentSettings& s, const std::array<double, 3>& c, std::size_t i)
{
    const double time = timeAt(s, i);
    switch (s.trendAdjust) {
    case kLinear:
        return c[0] + c[1] * time;
    case kQuadratic:
        return c[0] + c[1] * time + c[2] * time * time;
    case kExponential:
        // An exponent above 200 gives missing, which makes trendStep refuse the series and the
        // inverse return missing.
        return c[0] + c[1] * time > kLargestExponent ? kMissing : std::exp(c[0] + c[1] * time);
    case kSCurve:
        return time == 0.0 || c[0] + c[1] / time > kLargestExponent ? kMissing : std::exp(c[0] + c[1] / time);
    default:
        return 0.0;
    }
}

// The trend is subtracted on the scale of the data even where it was fitted to logarithms. The
// coefficients stay in the state, as the inverse adds the same trend back.
bool trendStep(std::span<double> x, const AdjustmentSettings& s, AdjustmentState& state)
{
    if (!fitTrend(x, s, state.trendCoef))
        return false;
    const std::array<double, 3>& c = state.trendCoef;
    return eachPresent(x, [&](double& v, std::size_t i) {
        const double trend = trendAt(s, c, i);
        if (isMissing(trend))
            return false;
        // Where the trend's terms cancel, their rounding is the trend's.
        const double time = timeAt(s, i);
        // The largest term shows how much rounding the sum can carry. For the exponential and
        // S-curve trends these terms are exponents and not data values, so 0 is passed instead.
        const double terms = std::max({std::fabs(c[0]), std::fabs(c[1] * time), std::fabs(c[2] * time * time)});
        v = orvan::ResidualCleared(v, trend, s.trendAdjust == kLinear || s.trendAdjust == kQuadratic ? terms : 0.0);
        return true;
    });
}

void differencingStep(std::span<double> x, const AdjustmentSettings& s, AdjustmentState& state)
{
    state.differencingSaved.clear();
    if (x.empty())
        return;
    const std::size_t last = x.size() - 1;
    // Runs from the end so that x[p - 1] is still undifferenced when it is subtracted. 3, 5, 9
    // becomes missing, 2, 4 with 3 saved; a second pass leaves only the final 2 and saves another
    // 2. A gap ends the pass, and the value just after it is the one saved.
    for (int pass = 0; pass < s.diffOrder; ++pass) {
        std::size_t p = last;
        while (p > 0 && !isMissing(x[p - 1]) && !isMissing(x[p])) {
            x[p] -= x[p - 1];
            --p;
        }
        state.differencingSaved.push_back(x[p]);
        x[p] = kMissing;
    }
    const auto season = static_cast<std::size_t>(std::max(s.season, 0));
    for (int pass = 0; pass < s.seasonalDiffOrder && season > 0; ++pass) {
        std::size_t pushed = 0;
        // Visits positions from last down to 0 and stops once a season of values is saved. With
        // season 4 and eight present values, positions 7 to 4 are differenced and 3, 2, 1, 0 are
        // saved in that order, the latest first.
        for (std::size_t p = last + 1; p-- > 0 && pushed < season;) {
            if (p >= season && !isMissing(x[p - season])) {
                if (!isMissing(x[p]))
                    x[p] -= x[p - season];
            } else {
                state.differencingSaved.push_back(x[p]);
                x[p] = kMissing;
                ++pushed;
            }
        }
    }
}

// Returns the size of x when all values are missing.
std::size_t firstPresent(std::span<const double> x)
{
    return static_cast<std::size_t>(std::find_if_not(x.begin(), x.end(), isMissing) - x.begin());
}

// Undoes one differencing at lag k of x and of y, with `restored` the values it had removed
// (the first of them goes to the earliest position).
void undoLag(std::span<double> x, std::span<double> y, std::size_t k, std::span<const double> restored)
{
    const std::size_t n = x.size();
    const std::size_t f = firstPresent(x);
    // The restored values go directly before the first present one and need k places there. If all
    // are missing, f equals n and they fill the last k places.
    if (f < k || f > n)
        return;
    for (std::size_t j = 0; j < k; ++j)
        x[f - k + j] = restored[j];
    // Runs forward because x[i - k] must already be restored: missing, 2, 4 with 3 put back gives
    // 3, 5, 9.
    for (std::size_t i = f; i < n; ++i)
        if (!isMissing(x[i]) && !isMissing(x[i - k]))
            x[i] += x[i - k];
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (i < k) {
            y[i] = kMissing;
            continue;
        }
        // y may reach past the end of x. Where x has a value at i - k, that one is the base;
        // beyond it the base is y[i - k], which this loop has already restored.
        const double before = i - k < n ? x[i - k] : y[i - k];
        if (isMissing(before) || isMissing(y[i]))
            y[i] = kMissing;
        else
            y[i] += before;
    }
}

} // namespace

// Returns false for an unknown step and for data the step cannot take. A step that is switched off
// succeeds without changing x and leaves the adjusted flag as it was.
bool ApplyAdjustment(std::span<double> x, int step, int variant, const AdjustmentSettings& s, AdjustmentState& state)
{
    // The values before the step: what a difference the step takes is round-off of.
    const std::vector<double> before(x.begin(), x.end());
    bool ok = true;
    bool active = true;
    try {
        switch (step) {
        case kTradingDaysStep:
            active = s.tradingDaysGiven;
            if (active)
                ok = eachPresent(x, [&](double& v, std::size_t i) {
                    // A present value needs a nonzero day count at its position; a list that is
                    // too short refuses the step.
                    const double t = i < s.tradingDays.size() ? s.tradingDays[i] : kMissing;
                    return !isMissing(t) && t != 0.0 && (v /= t, true);
                });
            break;
        case kInflationStep:
            active = s.inflationRate != 0.0;
            if (active) {
                const double r = s.inflationRate * 0.01;
                // Timing 1 places values in mid-period. At 5 percent the first value is divided by
                // 1.05 to the power 0.5, otherwise by 1.05, and the second then by 1.1025.
                const double shift = s.inflationTiming == 1 ? 0.5 : 1.0;
                ok = eachPresent(x, [&](double& v, std::size_t i) {
                    const double factor = std::pow(1.0 + r, static_cast<double>(i) + shift);
                    return factor != 0.0 && std::isfinite(factor) && (v /= factor, true);
                });
            }
            break;
        case kMathStep:
            active = s.mathAdjust != 0;
            if (active)
                ok = mathStep(x, s, state);
            break;
        case kSeasonalStep:
            active = false; // the step says itself whether it adjusted
            ok = seasonalStep(x, variant, s, state);
            break;
        case kTrendStep:
            active = s.trendAdjust != 0;
            if (active)
                ok = trendStep(x, s, state);
            break;
        case kDifferencingStep:
            active = s.diffOrder != 0 || s.seasonalDiffOrder != 0;
            if (active)
                differencingStep(x, s, state);
            break;
        default:
            return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (active)
        state.adjusted = true;
    if (!ok)
        return false;
    // A value that a step's subtraction leaves within round-off of the value it came from is
    // zero; round-off is judged by each value's own size, never by the series' spread, so that a
    // series in small units keeps its small values and one near 5e7 its residuals of 1e-6.
    if (step == kTrendStep || step == kSeasonalStep || step == kDifferencingStep)
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!isMissing(x[i]) && !isMissing(before[i]))
                x[i] = orvan::RoundOffCleared(x[i], std::fabs(before[i]));
    return true;
}

// Position t may lie past the data, as with forecasts: inflation and trend are computed for it and
// seasonal indices repeat. A step that is switched off returns v unchanged.
double InvertAdjustmentStep(double v, int t, int step, const AdjustmentSettings& s, const AdjustmentState& state)
{
    if (isMissing(v) || t < 0)
        return kMissing;
    const auto i = static_cast<std::size_t>(t);
    switch (step) {
    case kTradingDaysStep: {
        if (!s.tradingDaysGiven)
            return v;
        // Trading days are known only as far as they were given, so with 3 present counts t = 3
        // and later yield missing.
        const auto present = static_cast<std::size_t>(
            std::count_if(s.tradingDays.begin(), s.tradingDays.end(), [](double d) { return !isMissing(d); }));
        if (i >= present || i >= s.tradingDays.size() || s.tradingDays[i] == 0.0 || isMissing(s.tradingDays[i]))
            return kMissing;
        return v * s.tradingDays[i];
    }
    case kInflationStep:
        if (s.inflationRate == 0.0)
            return v;
        return v * std::pow(1.0 + s.inflationRate * 0.01, static_cast<double>(t) + (s.inflationTiming == 1 ? 0.5 : 1.0));
    case kMathStep:
        switch (s.mathAdjust) {
        case kLn:
            return v > kLargestExponent ? kMissing : std::exp(v);
        case kLog10:
            // The same limit expressed in powers of ten: 200 / ln(10) is about 86.9.
            return v > kLargestExponent / std::log(10.0) ? kMissing : std::pow(10.0, v);
        case kSqrt:
            return v * v;
        case kReciprocal:
            return v == 0.0 ? 0.0 : 1.0 / v;
        case kPower:
            // No transformed value is zero or negative, but a forecast can be; it has no real root
            // in general and is returned as 0.
            return v <= 0.0 || s.mathPower == 0.0 ? 0.0 : std::pow(v, 1.0 / s.mathPower);
        case kBoxCox: {
            const double g = state.boxCoxGeoMean;
            // The mean is set only by the forward Box-Cox step, which therefore has to come first.
            if (isMissing(g) || g <= 0.0)
                return kMissing;
            const double lambda = s.boxCoxPower;
            if (lambda == 0.0)
                return v / g > kLargestExponent ? kMissing : std::exp(v / g) - s.boxCoxAddend;
            // Solves the forward formula for the power of y: 3.75 with lambda = 2 and g = 2 gives
            // w = 2 * 2 * 3.75 + 1 = 16, and the root 4 is y before the addend is taken off.
            const double w = std::pow(g, lambda - 1.0) * lambda * v + 1.0;
            return w <= 0.0 ? 0.0 : std::pow(w, 1.0 / lambda) - s.boxCoxAddend;
        }
        default:
            return v;
        }
    case kSeasonalStep: {
        if (s.season <= 1 || s.seasonalAdjust == 0 || state.seasonalIndices.empty())
            return v;
        const double index = state.seasonalIndices[i % state.seasonalIndices.size()];
        if (isMissing(index))
            return kMissing;
        // Undoes the percentage index, 40 * 125 * 0.01 = 50, or adds an additive index back.
        return s.seasonalAdjust == 1 ? v * index * 0.01 : v + index;
    }
    case kTrendStep: {
        if (s.trendAdjust == 0)
            return v;
        const double trend = trendAt(s, state.trendCoef, i);
        return isMissing(trend) ? kMissing : v + trend;
    }
    default:
        return v;
    }
}

double InvertAdjustments(double v, int t, const AdjustmentSettings& s, const AdjustmentState& state)
{
    // Counts down through the step numbers, so the constants from kTradingDaysStep to kTrendStep
    // must stay consecutive and in order of application. A missing result ends the loop.
    for (int step = kTrendStep; step >= kTradingDaysStep && !isMissing(v); --step)
        v = InvertAdjustmentStep(v, t, step, s, state);
    return v;
}

void UndoDifferencing(std::span<double> x, std::span<double> y, const AdjustmentSettings& s,
                      const AdjustmentState& state)
{
    std::span<const double> saved = state.differencingSaved;
    const auto season = static_cast<std::size_t>(std::max(s.season, 0));
    // The values come back in the reverse order of their removal.
    for (int pass = 0; pass < s.seasonalDiffOrder && season > 0 && saved.size() >= season; ++pass) {
        // The last season of saved values belongs to the latest pass and was stored latest first;
        // reversing puts the earliest first, as undoLag expects.
        std::vector<double> restored(saved.end() - static_cast<std::ptrdiff_t>(season), saved.end());
        std::reverse(restored.begin(), restored.end());
        saved = saved.first(saved.size() - season);
        undoLag(x, y, season, restored);
    }
    // Ordinary differences were taken before the seasonal ones, so they are undone after them, one
    // saved value per pass from the end of the list.
    for (int pass = 0; pass < s.diffOrder && !saved.empty(); ++pass) {
        const double restored[] = {saved.back()};
        saved = saved.first(saved.size() - 1);
        undoLag(x, y, 1, restored);
    }
}

} // namespace sevorn
