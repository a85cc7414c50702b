/*
 * Reduces a sample and its ready-made statistics to box, fence, whisker and notch positions, then
 * turns those into points to stroke and to fill. ComputeBoxWhisker runs first; BoxOutline and
 * BoxFill only read its result, in either order. Both build on the same half-widths, so fill and
 * stroke share their slopes.
 */
#include "kit/box_whisker.h"

#include <algorithm>

#include "kit/distributions/wrappers.h"
#include "kit/guarded_math.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::isMissing;

constexpr double kBox = 0.8;   // half the box's width across the data axis
constexpr double kStrip = 0.5; // half the width at the median, where the notch turns
constexpr double kCap = 0.2;   // half the width of a whisker's end

} // namespace

std::array<BoxFigurePoint, 23> BoxOutline(const BoxWhisker& b)
{
    const double L = b.low, H = b.high, M = b.median, nL = b.notchLow, nH = b.notchHigh;
    // The order is the pen's path, so some points recur where it retraces a line. Without a notch
    // nL, M and nH coincide, and the same points draw a straight median line across the full
    // width.
    return {{{L, -kCap},  {L, kCap},    {L, 0},      {b.q1, 0},     {b.q1, kBox}, {nL, kBox},
             {M, kStrip}, {M, -kStrip}, {M, kStrip}, {nH, kBox},    {b.q3, kBox}, {b.q3, 0},
             {H, 0},      {H, kCap},    {H, -kCap},  {H, 0},        {b.q3, 0},    {b.q3, -kBox},
             {nH, -kBox}, {M, -kStrip}, {nL, -kBox}, {b.q1, -kBox}, {b.q1, 0}}};
}

std::array<std::array<BoxFigurePoint, 4>, 7> BoxFill(const BoxWhisker& b)
{
    const double M = b.median;
    double nL = b.notchLow, nH = b.notchHigh;
    double c = kBox, c2 = kBox;
    if (nL < b.q1) {
        // Half-width of the sloping edge at q1, interpolated between nL and M: with nL = 2, q1 = 4
        // and M = 8 it is 0.8 - 0.3 * 2 / 6 = 0.7. The test on M keeps the divisor above zero.
        c = M <= nL ? kStrip : kBox - (kBox - kStrip) * (b.q1 - nL) / (M - nL);
        nL = b.q1;
    }
    if (nH > b.q3) {
        c2 = nH <= M ? kStrip : kBox - (kBox - kStrip) * (nH - b.q3) / (nH - M);
        nH = b.q3;
    }
    return {{
        {{{b.q1, -kBox}, {nL, -kBox}, {nL, kBox}, {b.q1, kBox}}},
        {{{nH, -kBox}, {b.q3, -kBox}, {b.q3, kBox}, {nH, kBox}}},
        {{{nL, -kStrip}, {nH, -kStrip}, {nH, kStrip}, {nL, kStrip}}},
        {{{nL, kStrip}, {M, kStrip}, {M, kStrip}, {nL, c}}},
        {{{nH, kStrip}, {M, kStrip}, {M, kStrip}, {nH, c2}}},
        {{{nL, -kStrip}, {M, -kStrip}, {M, -kStrip}, {nL, -c}}},
        {{{nH, -kStrip}, {M, -kStrip}, {M, -kStrip}, {nH, -c2}}},
    }};
}

BoxWhisker ComputeBoxWhisker(std::span<const double> values, const StatisticResults& statistics, bool flagOutside,
                             bool notch)
{
    BoxWhisker b;
    b.q1 = statistics[kStatLowerQuartile];
    b.median = statistics[kStatMedian];
    b.q3 = statistics[kStatUpperQuartile];
    b.mean = statistics[kStatAverage];
    const double iqr = b.q3 - b.q1;
    b.lowerInner = b.q1 - 1.5 * iqr;
    b.upperInner = b.q3 + 1.5 * iqr;
    b.lowerOuter = b.q1 - 3.0 * iqr;
    b.upperOuter = b.q3 + 3.0 * iqr;

    bool first = true;
    for (const double v : values) {
        if (isMissing(v))
            continue;
        // The first present value seeds both ends; otherwise the initial 0 would pass for an
        // extreme.
        b.low = first ? v : std::min(b.low, v);
        b.high = first ? v : std::max(b.high, v);
        first = false;
    }
    if (flagOutside) {
        // Whiskers grow from the median to the farthest values within the inner fences.
        b.low = b.high = b.median;
        for (const double v : values) {
            if (isMissing(v))
                continue;
            // Strict comparisons leave a value exactly on a fence inside it. With quartiles 10 and
            // 20, 35 can end the whisker, 40 is outside and 55 far outside.
            if (v < b.lowerOuter)
                ++b.farOutside;
            else if (v < b.lowerInner)
                ++b.outside;
            else if (v < b.low)
                b.low = v;
            if (v > b.upperOuter)
                ++b.farOutside;
            else if (v > b.upperInner)
                ++b.outside;
            else if (v > b.high)
                b.high = v;
        }
    }

    b.notchLow = b.notchHigh = b.median;
    if (notch) {
        // A 95 % interval for the median: its standard error 1.25 sigma / sqrt(n), with sigma
        // estimated as IQR / 1.35.
        const double n = statistics[kStatCount];
        // An IQR of 10 over 25 values gives about 1.85 * 1.96 = 3.63 either side.
        const double g = 1.25 * iqr / (1.35 * SafeSqrt(n)) * InverseNormal(0.975);
        b.notchLow = b.median - g;
        b.notchHigh = b.median + g;
    }
    return b;
}

} // namespace orvan
