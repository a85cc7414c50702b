#include "kit/smoothing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "kit/graph_builder.h"
#include "kit/sample_statistics.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::isMissing;
using records::kMissing;

constexpr int kCurveLineStyle = 6;

// A fitted value of locally weighted regression of pass 0 or 2; pass 1 uses it for residuals.
struct LocalFit {
    double value = 0.0;
    bool weighted = false; // some point of the neighbourhood kept a weight
};

double at(std::span<const double> v, int i)
{
    return v[static_cast<std::size_t>(i)];
}

struct WeightedSums {
    double sw = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    void add(double w, double x, double y)
    {
        sw += w;
        sx += w * x;
        sy += w * y;
        sxx += w * x * x;
        sxy += w * x * y;
    }
};

// Tricube weights by distance (and biweights by residual): a point at or beyond the
// neighbourhood's reach gets the weight 0, which adds nothing to the sums. Without branches the
// sums run fast over the long neighbourhoods of long columns.
template <bool Robust>
WeightedSums weightedSums(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<double>& rs,
                          int lo, int hi, double xi, double perDistance, double perScale)
{
    WeightedSums s;
    for (std::size_t j = static_cast<std::size_t>(lo); j <= static_cast<std::size_t>(hi); ++j) {
        const double u = std::fabs(xi - xs[j]) * perDistance;
        const double c = std::max(0.0, 1.0 - u * u * u);
        double w = c * c * c;
        if constexpr (Robust) {
            const double v = std::fabs(rs[j] * perScale);
            const double b = std::max(0.0, 1.0 - v * v);
            w *= b * b;
        }
        s.add(w, xs[j], ys[j]);
    }
    return s;
}

// The neighbourhood lo..hi of point i; xs, ys and the residuals rs are in x order.
LocalFit localFit(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<double>& rs, int lo,
                  int hi, int i, bool robust, double scale)
{
    const auto k = [](int index) { return static_cast<std::size_t>(index); };
    const double xi = xs[k(i)];
    const double d = std::max(xs[k(hi)] - xi, xi - xs[k(lo)]);
    WeightedSums sums;
    if (d == 0.0) {
        // Every point of the neighbourhood lies at x_i.
        for (int j = lo; j <= hi; ++j)
            sums.add(1.0, xs[k(j)], ys[k(j)]);
    } else if (robust && scale != 0.0) {
        sums = weightedSums<true>(xs, ys, rs, lo, hi, xi, 1.0 / d, 1.0 / (6.0 * scale));
    } else {
        sums = weightedSums<false>(xs, ys, rs, lo, hi, xi, 1.0 / d, 0.0);
    }
    const auto [sw, sx, sy, sxx, sxy] = sums;
    if (sw <= 0.0)
        return {};
    const double sxxc = sxx - sx * sx / sw;
    if (sxxc <= 0.0)
        return {sy / sw, true};
    const double b = (sxy - sy * sx / sw) / sxxc;
    return {b * xi + (sy - sx * b) / sw, true};
}

} // namespace

int SmoothingHalfWindow(int spanPercent, int m)
{
    const double covered = std::floor(static_cast<double>(spanPercent) * static_cast<double>(m) * 0.01);
    const int half = static_cast<int>(std::floor((covered - 1.0) / 2.0));
    return std::clamp(half, 1, std::max(1, m - 1));
}

SmoothedCurve RunningMeanSmooth(std::span<const double> x, std::span<const double> y, std::span<const int> order,
                                int half)
{
    const int m = static_cast<int>(order.size());
    SmoothedCurve curve;
    curve.x.reserve(order.size());
    curve.y.reserve(order.size());
    auto yOf = [&](int k) { return at(y, order[static_cast<std::size_t>(k)]); };
    int left = 0;
    int right = std::min(m - 1, half);
    double sum = 0.0;
    for (int k = left; k <= right; ++k)
        sum += yOf(k);
    for (int i = 0; i < m; ++i) {
        curve.x.push_back(at(x, order[static_cast<std::size_t>(i)]));
        curve.y.push_back(sum / static_cast<double>(right - left + 1));
        if (i >= half)
            sum -= yOf(left++);
        if (right < m - 1)
            sum += yOf(++right);
    }
    return curve;
}

SmoothedCurve RunningLineSmooth(std::span<const double> x, std::span<const double> y, std::span<const int> order,
                                int half)
{
    const int m = static_cast<int>(order.size());
    SmoothedCurve curve;
    curve.x.reserve(order.size());
    curve.y.reserve(order.size());
    auto xOf = [&](int k) { return at(x, order[static_cast<std::size_t>(k)]); };
    auto yOf = [&](int k) { return at(y, order[static_cast<std::size_t>(k)]); };

    int left = 0;
    int right = std::min(m - 1, half);
    double w = static_cast<double>(right - left + 1);
    double mx = 0.0, my = 0.0;
    for (int k = left; k <= right; ++k) {
        mx += xOf(k);
        my += yOf(k);
    }
    mx /= w;
    my /= w;
    double sxx = 0.0, sxy = 0.0;
    for (int k = left; k <= right; ++k) {
        sxx += (xOf(k) - mx) * (xOf(k) - mx);
        sxy += (xOf(k) - mx) * (yOf(k) - my);
    }
    for (int i = 0; i < m; ++i) {
        const double xi = xOf(i);
        curve.x.push_back(xi);
        curve.y.push_back(sxx == 0.0 ? my : my + sxy / sxx * (xi - mx));
        if (i >= half && right - left + 1 > 1) {
            // The leftmost point leaves the window, with the means before its removal.
            const double xl = xOf(left), yl = yOf(left);
            const double f = w / (w - 1.0);
            sxx -= f * (xl - mx) * (xl - mx);
            sxy -= f * (xl - mx) * (yl - my);
            mx = (mx * w - xl) / (w - 1.0);
            my = (my * w - yl) / (w - 1.0);
            w -= 1.0;
            ++left;
        }
        if (right < m - 1) {
            // The next point joins: the new means first, then the sums with them.
            ++right;
            const double xr = xOf(right), yr = yOf(right);
            w += 1.0;
            mx += (xr - mx) / w;
            my += (yr - my) / w;
            const double f = w / (w - 1.0);
            sxx += f * (xr - mx) * (xr - mx);
            sxy += f * (xr - mx) * (yr - my);
        }
        // Rounding must not leave a negative sum of squares.
        sxx = std::max(sxx, 0.0);
    }
    return curve;
}

SmoothedCurve LowessSmooth(std::span<const double> x, std::span<const double> y, std::span<const int> order, int q,
                           int pass, double scale, std::span<double> residuals)
{
    const int m = static_cast<int>(order.size());
    SmoothedCurve curve;
    if (m == 0)
        return curve;
    std::vector<double> xs, ys, rs;
    xs.reserve(order.size());
    ys.reserve(order.size());
    for (int row : order) {
        xs.push_back(at(x, row));
        ys.push_back(at(y, row));
        if (pass == 2)
            rs.push_back(residuals[static_cast<std::size_t>(row)]);
    }
    if (pass != 1) {
        curve.x.reserve(order.size());
        curve.y.reserve(order.size());
    }
    const auto k = [](int index) { return static_cast<std::size_t>(index); };
    int lo = 0;
    int hi = std::min(q, m - 1);
    for (int i = 0; i < m; ++i) {
        LocalFit fit = localFit(xs, ys, rs, lo, hi, i, pass == 2, scale);
        // Robustness weights can leave a neighbourhood without weight: its fit by distance
        // alone stands in.
        if (!fit.weighted)
            fit = localFit(xs, ys, rs, lo, hi, i, false, 0.0);
        if (pass == 1) {
            residuals[static_cast<std::size_t>(order[k(i)])] = std::fabs(ys[k(i)] - fit.value);
        } else {
            curve.x.push_back(xs[k(i)]);
            curve.y.push_back(fit.value);
        }
        if (i + 1 < m)
            while (hi < m - 1 && xs[k(i + 1)] - xs[k(lo)] > xs[k(hi + 1)] - xs[k(i + 1)]) {
                ++lo;
                ++hi;
            }
    }
    return curve;
}

double MedianOfValid(std::span<const double> values)
{
    if (values.size() == 1)
        return values[0];
    std::vector<double> present;
    present.reserve(values.size());
    for (double v : values)
        if (!isMissing(v))
            present.push_back(v);
    if (present.empty())
        return kMissing;
    std::sort(present.begin(), present.end());
    const std::size_t k = present.size();
    return k % 2 == 1 ? present[k / 2] : (present[k / 2 - 1] + present[k / 2]) / 2.0;
}

SmoothedCurve SmoothCurve(std::span<const double> x, std::span<const double> y, int method, int spanPercent)
{
    if (method < kRunningMeans || method > kRobustLowess)
        return {};
    const std::size_t n = std::min(x.size(), y.size());
    // Pairs without a y sort last with the missing x values.
    std::vector<double> keys(n);
    int m = 0;
    for (std::size_t r = 0; r < n; ++r) {
        const bool valid = !isMissing(x[r]) && !isMissing(y[r]);
        keys[r] = valid ? x[r] : kMissing;
        m += valid ? 1 : 0;
    }
    if (m < 3)
        return {};
    std::vector<int> order = SortValues(keys, false);
    order.resize(static_cast<std::size_t>(m));
    const int half = SmoothingHalfWindow(spanPercent, m);
    const std::span<const double> xs = x.first(n);
    const std::span<const double> ys = y.first(n);
    switch (method) {
    case kRunningMeans:
        return RunningMeanSmooth(xs, ys, order, half);
    case kRunningLines:
        return RunningLineSmooth(xs, ys, order, half);
    case kLowess:
        return LowessSmooth(xs, ys, order, 2 * half + 1, 0, 0.0, {});
    default: {
        std::vector<double> residuals(n, kMissing);
        LowessSmooth(xs, ys, order, 2 * half + 1, 1, 0.0, residuals);
        std::vector<double> valid;
        valid.reserve(order.size());
        for (int row : order)
            valid.push_back(residuals[static_cast<std::size_t>(row)]);
        const double scale = MedianOfValid(valid);
        return LowessSmooth(xs, ys, order, 2 * half + 1, 2, isMissing(scale) ? 0.0 : scale, residuals);
    }
    }
}

bool AddSmoothCurve(PaneGraphBuilder& g, std::span<const double> x, std::span<const double> y, int method,
                    int spanPercent)
{
    const SmoothedCurve curve = SmoothCurve(x, y, method, spanPercent);
    if (curve.x.empty())
        return false;
    const std::vector<std::int32_t> rows(curve.x.size(), kConstructionRow);
    g.addPoints(curve.x, curve.y, rows, kCurveLineStyle, 0);
    return true;
}

} // namespace orvan
