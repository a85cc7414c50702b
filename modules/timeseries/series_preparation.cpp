/*
 * Turns a raw column into a series ready for analysis, or into an error id that says why it is
 * not. PrepareSeriesValues checks the column, cuts it after its last present value, fills the gaps
 * through FillMissingValues and EstimateMissingValue, and then runs the adjustment steps one after
 * another on the same vector. A failed check returns at once, while a failed adjustment is only
 * recorded and the index, minimum and maximum are still computed. The median stays missing after
 * any error.
 */
#include "modules/timeseries/series_preparation.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "kit/sample_statistics.h"
#include "modules/timeseries/series_support.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

// Message ids of the preparation.
constexpr int kNoData = 3;
// The message of each adjustment step that fails.
constexpr int kAdjustmentFailed[kAdjustmentSteps] = {ids::kTradingDayAdjustmentFailed, ids::kInflationAdjustmentFailed, ids::kMathAdjustmentFailed,
 ids::kSeasonalAdjustmentFailed, ids::kTrendAdjustmentFailed, ids::kDifferencingFailed};

constexpr int kDecompositionVariant = 2;
// Applied twice: to the series from its first present value on, and to what differencing would
// leave.
constexpr std::size_t kFewestValues = 4;

// Whether the present values are all equal (true too when none is present).
bool allEqual(std::span<const double> values)
{
    const auto first = std::find_if_not(values.begin(), values.end(), isMissing);
    // When nothing is present, first is the end; the range is then empty and *first is never read.
    return std::all_of(first, values.end(), [&](double v) { return isMissing(v) || v == *first; });
}

} // namespace

bool EstimateMissingValue(double& out, double before2, double before1, double after1, double after2)
{
    // Lagrange's form of the interpolating polynomial, evaluated at 0: the lowest degree that
    // passes through every neighbour present.
    const std::array<double, 4> positions = {-2.0, -1.0, 1.0, 2.0};
    const std::array<double, 4> values = {before2, before1, after1, after2};
    std::array<std::size_t, 4> present{};
    std::size_t count = 0;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!isMissing(values[k]))
            present[count++] = k;
    // One neighbour would give only a constant. Nothing is written, so the slot that
    // FillMissingValues passes stays missing.
    if (count < 2)
        return false;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        double weight = 1.0;
        for (std::size_t j = 0; j < count; ++j)
            if (j != i)
                weight *= (0.0 - positions[present[j]]) / (positions[present[i]] - positions[present[j]]);
        // With only the neighbours at -1 and +1 the weights are 0.5 each, so 10 and 20 give 15.
        // With all four they are -1/6, 2/3, 2/3 and -1/6.
        sum += weight * values[present[i]];
    }
    out = sum;
    return true;
}

int FillMissingValues(std::span<double> values, int season)
{
    const auto n = static_cast<std::ptrdiff_t>(values.size());
    // With a season the neighbours are values at the same position in other seasons, so an
    // estimate follows the seasonal pattern.
    const std::ptrdiff_t step = season > 0 ? season : 1;
    // Positions outside the series read as missing, so a gap near an end is estimated from fewer
    // neighbours.
    const auto at = [&](std::ptrdiff_t i) {
        return i >= 0 && i < n ? values[static_cast<std::size_t>(i)] : kMissing;
    };
    int filled = 0;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        double& value = values[static_cast<std::size_t>(i)];
        if (!isMissing(value))
            continue;
        if (!EstimateMissingValue(value, at(i - 2 * step), at(i - step), at(i + step), at(i + 2 * step)))
            return -1;
        ++filled;
    }
    return filled;
}

PreparedSeries PrepareSeriesValues(std::span<const double> x, const PreparationInput& input)
{
    PreparedSeries out;
    const auto present = static_cast<std::size_t>(std::count_if(x.begin(), x.end(), [](double v) {
        return !isMissing(v);
    }));
    if (present == 0) {
        out.errorId = kNoData;
        return out;
    }
    if (present == 1) {
        out.errorId = ids::kNotEnoughData;
        return out;
    }
    const auto positive = [](double v) { return !isMissing(v) && v > 0.0; };
    // Seasonal decomposition takes positive data, whichever its method; the series its own
    // seasonal step leaves (an additive one of a growing swing goes below 0) is not checked again.
    if (input.variant == kDecompositionVariant &&
        !std::all_of(x.begin(), x.end(), [&](double v) { return isMissing(v) || positive(v); })) {
        out.errorId = ids::kDataNotAllPositive;
        return out;
    }
    // A season of 0 also lets the two-season checks below pass for any length.
    const int season = input.season >= 2 ? input.season : 0;
    AdjustmentSettings settings = input.adjustments;
    settings.season = season;
    settings.startIndex = input.startIndex;
    settings.samplingInterval = input.samplingInterval;
    if (season < 2) {
        settings.seasonalDiffOrder = 0;
        settings.seasonalAdjust = 0;
    }
    // The decomposition is the seasonal step itself; no other seasonal adjustment is offered.
    if (input.variant == kDecompositionVariant)
        settings.seasonalAdjust = 0;

    const auto last = std::find_if_not(x.rbegin(), x.rend(), isMissing);
    // The reverse search stops at the last present value: 5, missing, 7, missing gives n = 3.
    // Leading missing values are kept, so positions still match the rows of x.
    const auto n = static_cast<std::size_t>(x.rend() - last);
    const std::span<const double> series = x.first(n);
    if (allEqual(series)) {
        out.errorId = ids::kAllValuesEqual;
        return out;
    }
    // Unlike the decomposition check above, a missing value counts as not positive here.
    out.dataPositive = std::all_of(series.begin(), series.end(), positive);
    const std::size_t first = leadingMissing(series);
    if (n - first < kFewestValues) {
        out.errorId = ids::kNotEnoughData;
        return out;
    }
    if (n - first < 2 * static_cast<std::size_t>(season)) {
        out.errorId = ids::kLessThanTwoSeasons;
        return out;
    }

    out.filled.assign(series.begin(), series.end());
    // Leading missing values are filled too, from later values alone: missing, 3, 5 gives 2 * 3 -
    // 5 = 1. Without a season, two of them in front leave the first at most one neighbour, and the
    // series is refused.
    const int estimated = FillMissingValues(out.filled, season);
    if (estimated < 0) {
        out.errorId = ids::kTooManyMissing;
        return out;
    }
    out.estimated = estimated;
    out.length = static_cast<int>(n);
    out.adjusted = out.filled;

    const auto removed = static_cast<std::size_t>(settings.seasonalDiffOrder * season + settings.diffOrder);
    // The first test guards the unsigned subtractions, which would wrap. With season 12 and both
    // orders 1, 13 values are lost; 36 values leave 23, fewer than the 24 of two seasons.
    if (removed > n || n - removed < 2 * static_cast<std::size_t>(season) || n - removed < kFewestValues) {
        out.errorId = ids::kDifferencingFailed;
        return out;
    }
    // Seasonal decomposition removes no trend and differences nothing.
    const int steps = input.variant == kDecompositionVariant ? kTrendStep : kAdjustmentSteps;
    for (int step = 0; step < steps; ++step) {
        if (step == kSeasonalStep && input.variant == kDecompositionVariant)
            out.decomposed = out.adjusted;
        if (!ApplyAdjustment(out.adjusted, step, input.variant, settings, out.adjustment))
            out.errorId = kAdjustmentFailed[step];
    }
    // Tested only without an error, so that it does not replace the message of a failed step.
    if (out.errorId == 0 && allEqual(out.adjusted))
        out.errorId = ids::kAdjustedAllEqual;

    out.timeIndex.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        out.timeIndex[i] = input.samplingInterval * static_cast<double>(i) + input.startIndex;

    for (const double v : out.adjusted) {
        if (isMissing(v))
            continue;
        out.minimum = isMissing(out.minimum) ? v : std::min(out.minimum, v);
        out.maximum = isMissing(out.maximum) ? v : std::max(out.maximum, v);
    }
    if (out.errorId == 0) {
        orvan::StatisticRequests requests{};
        requests[orvan::kStatCount] = 1;
        requests[orvan::kStatMedian] = 1;
        out.median = orvan::ComputeSummaryStatistics(out.adjusted, requests)[orvan::kStatMedian];
    }
    return out;
}

} // namespace sevorn
