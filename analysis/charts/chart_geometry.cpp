/*
 * Turns chart values and layout options into coordinates, with no graph or record involved.
 * ErrorLineKind and BarBase settle which options apply, and both BarValueRange and
 * ComputeBarchartShapes go through them, so the scale and the shapes agree. The caller first
 * scales an axis from BarValueRange and then hands the scaled axes to ComputeBarchartShapes, which
 * returns bars in plot fractions but lines in axis units. ComputePieSlices stands apart and works
 * around a centre at (0.5, 0.5).
 */
#include "analysis/charts/chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvan {
namespace {

constexpr int kMaxStyle = 20;

double shareOf(double v, double total, bool percent)
{
    return percent ? v / total * 100.0 : v;
}

records::RectangleEntry bar(bool vertical, double c1, double c2, double v1, double v2)
{
    // The value ends are put in rising order because a bar below the base arrives with v1 > v2.
    if (v1 > v2)
        std::swap(v1, v2);
    return vertical ? records::RectangleEntry{c1, v1, c2, v2} : records::RectangleEntry{v1, c1, v2, c2};
}

} // namespace

int ErrorLineKind(const BarchartLayout& layout)
{
    if (layout.stacked || layout.percent || !layout.hasErrors)
        return 0;
    return layout.cap ? 2 : 1;
}

double BarBase(const BarchartLayout& layout)
{
    return layout.stacked ? 0.0 : layout.base;
}

ValueRange BarValueRange(std::span<const double> values, std::span<const double> errors, double total,
                         const BarchartLayout& layout)
{
    const double base = BarBase(layout);
    // The amounts are used only when there is one for each value; a shorter span is taken as none,
    // here and in ComputeBarchartShapes alike.
    const bool withErrors = ErrorLineKind(layout) != 0 && errors.size() >= values.size();
    double top = 0.0;
    if (layout.stacked) {
        top = total;
    } else {
        for (std::size_t k = 0; k < values.size(); ++k) {
            const double v = values[k] + (withErrors ? errors[k] : 0.0);
            if (k == 0 || v > top)
                top = v;
        }
    }
    if (layout.percent)
        top = top / total * 100.0;
    // 0 is in the range even with a base above it, so error lines cut off at 0 still fit.
    return {std::min(0.0, base), std::max(top, base)};
}

BarchartShapes ComputeBarchartShapes(std::span<const double> values, std::span<const double> errors, double total,
                                     const BarchartLayout& layout, const ScaledAxis& valueAxis,
                                     const ScaledAxis& barAxis)
{
    BarchartShapes out;
    const auto n = static_cast<int>(values.size());
    const double base = BarBase(layout);
    const int e = errors.size() >= values.size() ? ErrorLineKind(layout) : 0;
    auto p = [&](double v) { return valueAxis.at(shareOf(v, total, layout.percent)); };
    // Slot of bar k along the bar axis: the first bar at the top (horizontal) or left (vertical).
    auto slot = [&](int k, double offset) { return layout.vertical ? (k + offset) / n : (n - 1 - k + offset) / n; };

    if (base != 0.0) {
        const double from = barAxis.min;
        const double to = barAxis.min + barAxis.range;
        out.lines.push_back(layout.vertical ? ChartLine{from, base, to, base} : ChartLine{base, from, base, to});
    }
    for (int k = 0; e != 0 && k < n; ++k) {
        const double v = values[static_cast<std::size_t>(k)];
        const double amount = errors[static_cast<std::size_t>(k)];
        // Away from the base, and never below zero.
        double end = v < base ? v - amount : v + amount;
        // With base 10 and amount 2, a value of 12 ends at 14 and one of 6 at 4; with amount 8 the
        // 6 would reach -2 and is held at 0.
        end = std::max(end, 0.0);
        const double c = slot(k, 0.5);
        out.lines.push_back(layout.vertical ? ChartLine{c, v, c, end} : ChartLine{v, c, end, c});
        if (e == 2) {
            // The cap spans the middle 0.4 of the slot, half the width of the bar itself (0.1 to
            // 0.9).
            const double c1 = slot(k, 0.3);
            const double c2 = slot(k, 0.7);
            out.lines.push_back(layout.vertical ? ChartLine{c1, end, c2, end} : ChartLine{end, c1, end, c2});
        }
    }

    if (!layout.stacked) {
        for (int k = 0; k < n; ++k) {
            out.bars.push_back(bar(layout.vertical, barAxis.at(slot(k, 0.1)), barAxis.at(slot(k, 0.9)),
                                   valueAxis.at(base), p(values[static_cast<std::size_t>(k)])));
            out.styles.push_back(1);
        }
        return out;
    }
    // One bar: horizontal from the first row at the left, vertical with the first row on top.
    double before = 0.0;
    for (int j = 0; j < n; ++j)
        before += values[static_cast<std::size_t>(j)];
    double running = 0.0;
    for (int j = 0; j < n; ++j) {
        const double v = values[static_cast<std::size_t>(j)];
        double s = running;
        // For values 2, 3, 5 the vertical bar has segments 8 to 10, 5 to 8 and 0 to 5, so the
        // first row is on top; the horizontal one has 0 to 2, 2 to 5 and 5 to 10.
        if (layout.vertical) {
            before -= v;
            s = before; // the sum of the rows after j
        }
        out.bars.push_back(bar(layout.vertical, barAxis.at(0.1), barAxis.at(0.9), p(s), p(s + v)));
        out.styles.push_back(std::min(j + 1, kMaxStyle));
        running += v;
    }
    return out;
}

std::vector<PieSlice> ComputePieSlices(std::span<const double> values, int size, int exploded)
{
    std::vector<PieSlice> slices;
    double sum = 0.0;
    for (double v : values)
        sum += v;
    const double w = size;
    // Size 100 gives a radius of 0.5, which fills the plot, and a leader step of 0.07.
    const double radius = 0.005 * w;
    const double step = 0.0007 * w;
    const double pullShift = 0.002 * w;
    double running = 0.0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        PieSlice s;
        s.from = running / sum;
        running += values[k];
        s.to = running / sum;
        // Fractions run clockwise from the top, angles counter-clockwise from the horizontal, and
        // pi times the sum is the full turn times the mean: a slice from 0 to 0.25 has its middle
        // at pi / 4.
        s.middle = std::numbers::pi / 2 - std::numbers::pi * (s.from + s.to);
        s.leftHalf = s.from + s.to > 1.0;
        const bool pulled = static_cast<int>(k) + 1 == exploded;
        s.pull = pulled ? 0.2 * w : 0.0;
        s.shiftX = pulled ? pullShift * std::cos(s.middle) : 0.0;
        s.shiftY = pulled ? pullShift * std::sin(s.middle) : 0.0;
        const double c = std::cos(s.middle);
        const double sn = std::sin(s.middle);
        const double side = s.leftHalf ? -1.0 : 1.0;
        s.leaderX[0] = 0.5 + radius * c + s.shiftX;
        s.leaderY[0] = 0.5 + radius * sn + s.shiftY;
        s.leaderX[1] = 0.5 + (radius + step) * c + s.shiftX;
        s.leaderY[1] = 0.5 + (radius + step) * sn + s.shiftY;
        s.leaderX[2] = s.leaderX[1] + side * step;
        s.leaderY[2] = s.leaderY[1];
        s.labelX = s.leaderX[1] + side * 1.1 * step;
        s.labelY = s.leaderY[1];
        slices.push_back(s);
    }
    return slices;
}

} // namespace orvan
