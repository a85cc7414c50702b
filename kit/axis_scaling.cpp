#include "kit/axis_scaling.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "kit/guarded_math.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

// Counts and tick values that are whole in exact arithmetic can miss by a rounding error.
bool nearlyWhole(double v)
{
    return std::fabs(v - std::round(v)) <= 1e-9 * std::max(1.0, std::fabs(v));
}

// A value that is whole but for the rounding of the division or logarithm that made it, as
// that whole number, so that floor and ceil take it where exact arithmetic would.
double unrounded(double v)
{
    const double whole = std::round(v);
    return std::fabs(v - whole) <= 1e-12 * std::max(1.0, std::fabs(v)) ? whole : v;
}

double powerOfTen(double exponent)
{
    return SafePow(10.0, exponent);
}

// The label scale that takes the rounded tick values R back to data units.
double labelScaleOf(double min, double max, double first, double last)
{
    // A tolerance on both logarithms, so that a ratio that is a power of ten within rounding
    // does not move the scale a whole decade.
    constexpr double kTolerance = 1e-10;
    const auto towards = [&](double value, double tick) {
        return std::fabs(tick - value) < kTolerance
                   ? 1.0
                   : std::fabs(powerOfTen(std::ceil(SafeLog10(value / tick) - kTolerance)));
    };
    if (max > 0.0 && last > 0.0) {
        double s = towards(max, last);
        if (first < 0.0)
            s = std::max(s, towards(min, first));
        return s;
    }
    return towards(min, first);
}

} // namespace

NiceScale niceScale(double min, double max)
{
    if (records::isMissing(min) && records::isMissing(max)) {
        min = 0.0;
        max = 1.0;
    }
    // The steps below multiply the ends by ten: values near the largest double get the scale of
    // the values ten decades down, moved back up (no scale when its ends are past the doubles).
    const double magnitude = std::max(std::fabs(min), std::fabs(max));
    if (!records::isMissing(min) && !records::isMissing(max) && magnitude > 1e300 && std::isfinite(magnitude)) {
        constexpr double kShift = 1e10;
        NiceScale scale = niceScale(min / kShift, max / kShift);
        scale.low *= kShift;
        scale.high *= kShift;
        scale.labelScale *= kShift;
        return std::isfinite(scale.high - scale.low) ? scale : NiceScale{};
    }
    // Values so near zero that the label scale below would underflow: a constant column's scale
    // (the range is far below 1e-10) worked out on the values moved up to about one; the labels
    // show the values themselves (and so print as 0).
    if (!records::isMissing(min) && !records::isMissing(max) && magnitude > 0.0 && magnitude < 1e-300) {
        const int decades = -static_cast<int>(std::floor(std::log10(magnitude)));
        const auto shift = [](double v, int by) { return v * std::pow(10.0, by / 2) * std::pow(10.0, by - by / 2); };
        const double low = shift(min, decades);
        const double high = shift(max, decades);
        NiceScale scale = niceScale(low - 0.1 * std::fabs(low), high + 0.1 * std::fabs(high));
        scale.low = shift(scale.low, -decades) + 0.0;
        scale.high = shift(scale.high, -decades) + 0.0;
        scale.labelScale = 1.0;
        return scale.high > scale.low ? scale : NiceScale{};
    }
    if (max == min || std::fabs(max - min) <= 1e-10) {
        if (min == 0.0) {
            min = -0.1;
            max = 0.1;
        } else {
            min -= 0.1 * std::fabs(min);
            max += 0.1 * std::fabs(max);
        }
    }

    const double p = powerOfTen(std::floor(unrounded(SafeLog10(max - min))));
    // The ends in tenths of p, as whole numbers, so that their difference carries no rounding.
    double highTenths = std::ceil(unrounded(10.0 * max / p));
    const double a = unrounded(min / p);
    double lowTenths = std::fabs(a) >= 10.0 ? 10.0 * std::floor(a) : std::floor(unrounded(10.0 * a));
    // Far from zero, a narrow range gives quotients so large that the snapping above can take an
    // end past the data it must hold: the ends then move out by one of their units. (An end that
    // differs from the data only by the rounding of the arithmetic is where exact arithmetic put
    // it.)
    const auto pastData = [](double end, double value) {
        return std::fabs(end - value) >
               16 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(end), std::fabs(value));
    };
    if (lowTenths / 10.0 * p > min && pastData(lowTenths / 10.0 * p, min))
        lowTenths -= std::fabs(a) >= 10.0 ? 10.0 : 1.0;
    if (highTenths / 10.0 * p < max && pastData(highTenths / 10.0 * p, max))
        highTenths += 1.0;
    // A low end below a quarter of the high end starts the axis at zero (an end of exactly 0
    // counts as 0.001).
    const double lowForRatio = lowTenths == 0.0 ? 0.001 : lowTenths / 10.0;
    if ((highTenths / 10.0) / lowForRatio > 4.0)
        lowTenths = 0.0;
    const double low = lowTenths / 10.0;
    const double span = (highTenths - lowTenths) / 10.0;

    // Steps in units of p, coarse to fine; the first that needs more than six intervals ends
    // the search.
    constexpr std::array<double, 10> kSteps = {5, 4, 3, 2, 1, 0.5, 0.4, 0.3, 0.2, 0.1};
    double bestWhole = 0.0;
    double bestWholeStep = 0.0;
    double largest = 0.0;
    double largestStep = 0.0;
    for (const double candidate : kSteps) {
        double count = span / candidate;
        double step = candidate;
        if (std::fabs(count - std::round(count)) <= 0.00001) {
            count = std::round(count);
            step = span / count;
        }
        if (count > 6.0)
            break;
        if (nearlyWhole(count) && std::round(count) > bestWhole) {
            bestWhole = std::round(count);
            bestWholeStep = step;
        }
        if (count > largest) {
            largest = count;
            largestStep = step;
        }
    }
    if (!(largest > 0.0))
        return {};
    const bool whole = bestWhole >= 4.0;
    const double step = whole ? bestWholeStep : largestStep;
    const int n = whole ? static_cast<int>(bestWhole) : static_cast<int>(std::ceil(largest - 1e-9));

    std::array<double, 8> t{};
    for (int k = 0; k <= n; ++k)
        t[static_cast<std::size_t>(k)] = low + k * step;
    const double reference = t[0] > 0.0 ? t[0] : t[static_cast<std::size_t>(n)];
    if (!nearlyWhole(reference))
        for (int k = 0; k <= n; ++k)
            t[static_cast<std::size_t>(k)] *= 10.0;

    std::array<double, 8> r{};
    bool collide = false;
    for (int k = 0; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        r[i] = std::floor(t[i] + 0.5);
        if (k > 0 && r[i] == r[i - 1])
            collide = true;
    }
    // Steps finer than one: the ticks keep a decimal.
    if (collide)
        for (int k = 0; k <= n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            r[i] = std::ceil(10.0 * t[i] - 1e-10) / 10.0;
        }

    const double first = r[0];
    const double last = r[static_cast<std::size_t>(n)];
    const double s = labelScaleOf(min, max, first, last);
    NiceScale result;
    result.low = first * s + 0.0; // never -0
    result.high = last * s + 0.0;
    result.intervals = n;
    // A factor of ten either way reads as well in the labels themselves.
    result.labelScale = (s == 0.1 || s == 10.0 || s == 0.01 || s == 100.0) ? 1.0 : s;
    return result;
}

double axisLabelScale(double low, double high, double step)
{
    const double largest = std::max(std::fabs(low), std::fabs(high));
    if (!(step > 0.0) || !std::isfinite(step) || !(largest > 0.0))
        return 1.0;
    if (largest < 1e6 && largest >= 1e-3)
        return 1.0;
    const double scale = powerOfTen(std::floor(unrounded(SafeLog10(step))));
    // A factor of ten either way reads as well in the labels themselves.
    return scale == 0.1 || scale == 10.0 || scale == 0.01 || scale == 100.0 ? 1.0 : scale;
}

NiceScale roundAxisScale(double min, double max)
{
    const NiceScale tidy = niceScale(min, max);
    if (records::isMissing(min) || records::isMissing(max))
        return tidy;
    const double magnitude = std::max(std::fabs(min), std::fabs(max));
    if (!std::isfinite(magnitude) || magnitude > 1e300 || (magnitude > 0.0 && magnitude < 1e-300))
        return tidy;
    if (max == min || std::fabs(max - min) <= 1e-10) {
        if (min == 0.0) {
            min = -0.1;
            max = 0.1;
        } else {
            min -= 0.1 * std::fabs(min);
            max += 0.1 * std::fabs(max);
        }
    }
    // Data far from zero on one side: the axis starts at zero.
    if (min > 0.0 && max > 4.0 * min)
        min = 0.0;
    else if (max < 0.0 && min < 4.0 * max)
        max = 0.0;

    // The smallest round step that spans the range in at most six intervals.
    const double range = max - min;
    const int decade = static_cast<int>(std::floor(std::log10(range / 6.0)));
    for (int e = decade - 1; e <= decade + 2; ++e)
        for (const int m : {1, 2, 5}) {
            // Ticks are whole multiples k of m x 10^e, made so that a tenth prints as a tenth.
            const auto tick = [&](double k) {
                return e >= 0 ? k * m * std::pow(10.0, e) : k * m / std::pow(10.0, -e);
            };
            const double step = tick(1.0);
            const double first = std::floor(min / step * (1.0 + 1e-12) + 1e-9);
            const double last = std::ceil(max / step * (1.0 - 1e-12) - 1e-9);
            const double count = last - first;
            if (!(count >= 1.0) || count > 6.0)
                continue;
            // Six significant digits in a label must tell the ticks apart.
            if (std::max(std::fabs(first), std::fabs(last)) >= 1e6)
                return tidy;
            NiceScale scale;
            scale.low = tick(first) + 0.0;
            scale.high = tick(last) + 0.0;
            scale.intervals = static_cast<int>(count);
            scale.labelScale = axisLabelScale(scale.low, scale.high, step);
            return scale;
        }
    return tidy;
}

int ComputeNiceScale(double min, double max, double& low, double& high, double& labelScale)
{
    const NiceScale scale = niceScale(min, max);
    low = scale.low;
    high = scale.high;
    labelScale = scale.labelScale;
    return scale.intervals;
}

int MinorTickCount(double step)
{
    if (step == 0.0)
        return 1;
    double s = step * powerOfTen(std::ceil(SafeLog10(1.0 / step)));
    if (s < 7.0)
        s *= 10.0;
    for (const int d : {7, 4, 3, 5, 2})
        if (nearlyWhole(s / d))
            return d;
    return 1;
}

} // namespace orvan
