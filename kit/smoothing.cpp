#include "kit/smoothing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "kit/graph_builder.h"
#include "kit/sample_statistics.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::isMissing;
using records::kMissing;

constexpr int kCurveLineStyle = 6;

// Locally weighted regression costs a weighted sum over a neighbourhood of q points at every
// fitted point. A long column's curve is fitted at enough points that straight lines between
// them stay within a small share of a pixel of it; short columns are fitted at every point.
constexpr double kEveryPointWork = 1 << 20;
// A quarter of a pixel on a plot a thousand pixels high, as a share of the y values' range
// (every plot that draws the curve spans at least that range).
constexpr double kDrawingTolerance = 1.0 / 4096.0;
// Fitted points lie at most this share of the neighbourhood's reach apart before the check
// between them.
constexpr double kFittedPointStep = 0.1;

double at(std::span<const double> v, int i)
{
    return v[static_cast<std::size_t>(i)];
}

// The weights a pass puts on runs of points at one x: the points' number and the sum of their
// y, or, in the robust pass, the sums of their robustness weights and of those times y.
struct RunWeights {
    std::vector<double> weight, weightedY;
};

// The valid points in x order, each with the first point of its neighbourhood (which covers
// `width` more points), and the runs of equal x they form: every point of a run gets one
// distance weight, so a neighbourhood sums over its runs, and over single points only where it
// takes part of a run.
struct LowessPoints {
    std::vector<double> x, y;
    std::vector<int> lo;
    int width = 0;
    std::vector<int> runStart; // and the end of the last run
    std::vector<int> runOf;    // each point's
    std::vector<double> runX;
    RunWeights plain, robust;
    std::vector<double> robustness; // each point's; empty outside the robust pass
};

struct LocalFit {
    double value = 0.0;
    double reach = 0.0; // the distance d to the neighbourhood's farther end
};

struct WeightedSums {
    double sw = 0.0, st = 0.0, sy = 0.0, stt = 0.0, sty = 0.0;
};

// Two doubles that the processor adds and multiplies as one: the weighted sums over long
// neighbourhoods run twice as fast in them.
using Lanes = double __attribute__((vector_size(16)));

Lanes lanesAt(const std::vector<double>& v, std::size_t j)
{
    Lanes l;
    std::memcpy(&l, v.data() + j, sizeof l);
    return l;
}

// Tricube weights by distance times the run weights, summed over the runs first..end - 1 that
// lie on one side of x_i (the side's sign makes the distance of t = x - x_i); the sums are of t,
// so that the fit at t = 0 loses no digits to large x. A run at the neighbourhood's reach gets
// the weight 0, which adds nothing.
WeightedSums sideSums(const LowessPoints& p, const RunWeights& runs, std::size_t first, std::size_t end, double xi,
                      double perDistance)
{
    const Lanes centre = {xi, xi}, scale = {perDistance, perDistance}, one = {1.0, 1.0}, zero = {0.0, 0.0};
    Lanes sw{}, st{}, sy{}, stt{}, sty{};
    const auto add = [&](Lanes t, Lanes weight, Lanes weightedY) {
        const Lanes u = t * scale;
        Lanes c = one - u * u * u;
        c = c > zero ? c : zero;
        const Lanes tricube = c * c * c;
        const Lanes w = tricube * weight, wy = tricube * weightedY;
        const Lanes wt = w * t;
        sw += w;
        st += wt;
        sy += wy;
        stt += wt * t;
        sty += wy * t;
    };
    std::size_t j = first;
    for (; j + 2 <= end; j += 2)
        add(lanesAt(p.runX, j) - centre, lanesAt(runs.weight, j), lanesAt(runs.weightedY, j));
    if (j < end) // the odd run out, beside one of no weight
        add(Lanes{p.runX[j] - xi, 0.0}, Lanes{runs.weight[j], 0.0}, Lanes{runs.weightedY[j], 0.0});
    return {sw[0] + sw[1], st[0] + st[1], sy[0] + sy[1], stt[0] + stt[1], sty[0] + sty[1]};
}

// The weighted sums of the neighbourhood lo..hi about x_i: the runs left of x_i at distance -t,
// the others at t, and the points of a run the neighbourhood takes only in part one by one.
WeightedSums weightedSums(const LowessPoints& p, bool robust, std::size_t lo, std::size_t hi, double xi,
                          double perDistance)
{
    const RunWeights& runs = robust ? p.robust : p.plain;
    const auto k = [](int index) { return static_cast<std::size_t>(index); };
    std::size_t first = k(p.runOf[lo]), last = k(p.runOf[hi]);
    WeightedSums s;
    const auto addPart = [&](std::size_t run, std::size_t from, std::size_t to) {
        double weight = 0.0, weightedY = 0.0;
        for (std::size_t j = from; j <= to; ++j) {
            const double r = robust ? p.robustness[j] : 1.0;
            weight += r;
            weightedY += r * p.y[j];
        }
        const double t = p.runX[run] - xi;
        const double u = std::fabs(t) * perDistance;
        const double c = std::max(0.0, 1.0 - u * u * u);
        const double w = c * c * c * weight, wy = c * c * c * weightedY;
        s.sw += w;
        s.st += w * t;
        s.sy += wy;
        s.stt += w * t * t;
        s.sty += wy * t;
    };
    if (first == last) {
        addPart(first, lo, hi);
        return s;
    }
    if (lo > k(p.runStart[first])) {
        addPart(first, lo, k(p.runStart[first + 1]) - 1);
        ++first;
    }
    if (hi + 1 < k(p.runStart[last + 1])) {
        addPart(last, k(p.runStart[last]), hi);
        --last;
    }
    const auto begin = p.runX.begin();
    const auto right = static_cast<std::size_t>(std::lower_bound(begin + static_cast<std::ptrdiff_t>(first),
                                                                 begin + static_cast<std::ptrdiff_t>(last + 1), xi) -
                                                begin);
    for (const WeightedSums& side :
         {sideSums(p, runs, first, right, xi, -perDistance), sideSums(p, runs, right, last + 1, xi, perDistance)}) {
        s.sw += side.sw;
        s.st += side.st;
        s.sy += side.sy;
        s.stt += side.stt;
        s.sty += side.sty;
    }
    return s;
}

std::optional<double> fittedValue(const WeightedSums& s)
{
    if (s.sw <= 0.0)
        return std::nullopt;
    const double stt = s.stt - s.st * s.st / s.sw;
    if (stt <= 0.0)
        return s.sy / s.sw;
    const double b = (s.sty - s.sy * s.st / s.sw) / stt;
    return (s.sy - s.st * b) / s.sw;
}

LocalFit localFit(const LowessPoints& p, int i)
{
    const auto k = [](int index) { return static_cast<std::size_t>(index); };
    const std::size_t lo = k(p.lo[k(i)]), hi = lo + k(p.width);
    const double xi = p.x[k(i)];
    const double d = std::max(p.x[hi] - xi, xi - p.x[lo]);
    if (d == 0.0) {
        // Every point of the neighbourhood lies at x_i: their mean.
        double sum = 0.0;
        for (std::size_t j = lo; j <= hi; ++j)
            sum += p.y[j];
        return {sum / static_cast<double>(hi - lo + 1), d};
    }
    std::optional<double> value;
    if (!p.robustness.empty())
        value = fittedValue(weightedSums(p, true, lo, hi, xi, 1.0 / d));
    // Robustness weights can leave a neighbourhood without weight: its fit by distance alone
    // stands in.
    if (!value)
        value = fittedValue(weightedSums(p, false, lo, hi, xi, 1.0 / d));
    return {value.value_or(0.0), d};
}

// The straight line through the fits at a and b (at two x), at the points between them.
void joinFits(const LowessPoints& p, std::vector<double>& fitted, int a, int b)
{
    const auto k = [](int index) { return static_cast<std::size_t>(index); };
    const double span = p.x[k(b)] - p.x[k(a)];
    for (int j = a + 1; j < b; ++j) {
        const double alpha = (p.x[k(j)] - p.x[k(a)]) / span;
        fitted[k(j)] = alpha * fitted[k(b)] + (1.0 - alpha) * fitted[k(a)];
    }
}

// Fills the points between the fitted points a and b: the point halfway is fitted, and where
// it lies farther than twice the tolerance from the line through a and b, each half is filled
// the same way; otherwise lines join the three fits. (Where a curve bends evenly, the lines
// through the middle fit stray a quarter as far as the line without it.)
void fillBetween(const LowessPoints& p, std::vector<double>& fitted, int a, int b, double tolerance)
{
    const auto k = [](int index) { return static_cast<std::size_t>(index); };
    // Points at the x of an end take that end's fit.
    int first = a + 1;
    while (first < b && p.x[k(first)] == p.x[k(a)])
        fitted[k(first++)] = fitted[k(a)];
    int last = b - 1;
    while (last >= first && p.x[k(last)] == p.x[k(b)])
        fitted[k(last--)] = fitted[k(b)];
    if (first > last)
        return;
    const auto begin = p.x.begin();
    const double halfway = 0.5 * (p.x[k(a)] + p.x[k(b)]);
    const int mid = std::min(last, static_cast<int>(std::lower_bound(begin + first, begin + last + 1, halfway) - begin));
    fitted[k(mid)] = localFit(p, mid).value;
    const double alpha = (p.x[k(mid)] - p.x[k(a)]) / (p.x[k(b)] - p.x[k(a)]);
    const double line = alpha * fitted[k(b)] + (1.0 - alpha) * fitted[k(a)];
    if (std::fabs(fitted[k(mid)] - line) > 2.0 * tolerance) {
        fillBetween(p, fitted, a, mid, tolerance);
        fillBetween(p, fitted, mid, b, tolerance);
    } else {
        joinFits(p, fitted, a, mid);
        joinFits(p, fitted, mid, b);
    }
}

// The valid points in x order and the neighbourhood of each: it starts at points 0 to q and
// moves right while the point lies farther from its left end than the point after it does.
LowessPoints lowessPoints(std::span<const double> x, std::span<const double> y, std::span<const int> order, int q)
{
    const auto k = [](int index) { return static_cast<std::size_t>(index); };
    const int m = static_cast<int>(order.size());
    LowessPoints p;
    p.x.reserve(order.size());
    p.y.reserve(order.size());
    p.runOf.reserve(order.size());
    for (int row : order) {
        const double v = x[k(row)];
        if (p.x.empty() || v != p.x.back()) {
            p.runStart.push_back(static_cast<int>(p.x.size()));
            p.runX.push_back(v);
            p.plain.weight.push_back(0.0);
            p.plain.weightedY.push_back(0.0);
        }
        p.x.push_back(v);
        p.y.push_back(y[k(row)]);
        p.runOf.push_back(static_cast<int>(p.runX.size()) - 1);
        p.plain.weight.back() += 1.0;
        p.plain.weightedY.back() += p.y.back();
    }
    p.runStart.push_back(m);
    p.width = std::min(q, m - 1);
    p.lo.resize(order.size());
    for (int i = 0, lo = 0; i < m; ++i) {
        while (lo + p.width < m - 1 && p.x[k(i)] - p.x[k(lo)] > p.x[k(lo + p.width + 1)] - p.x[k(i)])
            ++lo;
        p.lo[k(i)] = lo;
    }
    return p;
}

// Biweights of the absolute residuals of the plain pass (in x order): a residual of six scales
// or more leaves the point out. A scale of 0 weighs by distance only.
void weighByResiduals(LowessPoints& p, std::span<const double> residuals, double scale)
{
    p.robustness.clear();
    p.robust = {};
    if (scale == 0.0)
        return;
    p.robustness.reserve(residuals.size());
    p.robust.weight.assign(p.runX.size(), 0.0);
    p.robust.weightedY.assign(p.runX.size(), 0.0);
    for (std::size_t j = 0; j < residuals.size(); ++j) {
        const double v = std::fabs(residuals[j] / (6.0 * scale));
        const double b = std::max(0.0, 1.0 - v * v);
        p.robustness.push_back(b * b);
        const auto run = static_cast<std::size_t>(p.runOf[j]);
        p.robust.weight[run] += b * b;
        p.robust.weightedY[run] += b * b * p.y[j];
    }
}

// The fitted value at every point; a tolerance of 0 fits every point (points at one x share
// one fit, which is the same at each of them).
std::vector<double> lowessFits(const LowessPoints& p, double tolerance)
{
    const int m = static_cast<int>(p.x.size());
    const auto k = [](int index) { return static_cast<std::size_t>(index); };
    std::vector<double> fitted(p.x.size());
    if (tolerance <= 0.0) {
        for (int i = 0; i < m; ++i)
            fitted[k(i)] = i > 0 && p.x[k(i)] == p.x[k(i - 1)] ? fitted[k(i - 1)] : localFit(p, i).value;
        return fitted;
    }
    // Fits a short step apart, then the points between each two of them.
    std::vector<int> fittedPoints;
    for (int i = 0;;) {
        const LocalFit fit = localFit(p, i);
        fitted[k(i)] = fit.value;
        fittedPoints.push_back(i);
        if (i == m - 1)
            break;
        const double reach = p.x[k(i)] + kFittedPointStep * fit.reach;
        const int next = static_cast<int>(std::upper_bound(p.x.begin() + i + 1, p.x.end(), reach) - p.x.begin()) - 1;
        i = std::max(i + 1, next);
    }
    for (std::size_t n = 1; n < fittedPoints.size(); ++n)
        fillBetween(p, fitted, fittedPoints[n - 1], fittedPoints[n], tolerance);
    return fitted;
}

} // namespace

int SmoothingHalfWindow(int spanPercent, int m, SmoothingWindow window)
{
    // In whole numbers, s = span x m / 100 rounded as the rule says; the half width of s points is
    // (s - 1) / 2 rounded down, or rounded up, which is s / 2.
    const long long product = std::max(0LL, static_cast<long long>(spanPercent) * m);
    const long long half =
        window == SmoothingWindow::CoveredRoundedUp ? (product + 99) / 100 / 2 : (product / 100 - 1) / 2;
    return static_cast<int>(std::clamp<long long>(half, 1, std::max(1, m - 1)));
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
                           int pass, double scale, std::span<double> residuals, double tolerance)
{
    const int m = static_cast<int>(order.size());
    SmoothedCurve curve;
    if (m == 0)
        return curve;
    const auto k = [](int index) { return static_cast<std::size_t>(index); };
    LowessPoints p = lowessPoints(x, y, order, q);
    if (pass == 2) {
        std::vector<double> inOrder;
        inOrder.reserve(order.size());
        for (int row : order)
            inOrder.push_back(residuals[k(row)]);
        weighByResiduals(p, inOrder, scale);
    }
    std::vector<double> fitted = lowessFits(p, tolerance);
    if (pass == 1) {
        for (int i = 0; i < m; ++i)
            residuals[k(order[k(i)])] = std::fabs(p.y[k(i)] - fitted[k(i)]);
        return curve;
    }
    curve.x = std::move(p.x);
    curve.y = std::move(fitted);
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
    const std::size_t k = present.size();
    const auto middle = present.begin() + static_cast<std::ptrdiff_t>(k / 2);
    std::nth_element(present.begin(), middle, present.end());
    // With an even count the other middle value is the largest of those below.
    return k % 2 == 1 ? *middle : (*std::max_element(present.begin(), middle) + *middle) / 2.0;
}

SmoothedCurve SmoothCurve(std::span<const double> x, std::span<const double> y, int method, int spanPercent,
                          LowessFitting fitting, SmoothingWindow window)
{
    if (method < kRunningMeans || method > kRobustLowess)
        return {};
    const std::size_t n = std::min(x.size(), y.size());
    // Pairs without a y sort last with the missing x values.
    std::vector<double> keys(n);
    int m = 0;
    double low = 0.0, high = 0.0;
    for (std::size_t r = 0; r < n; ++r) {
        const bool valid = !isMissing(x[r]) && !isMissing(y[r]);
        keys[r] = valid ? x[r] : kMissing;
        if (valid) {
            low = m == 0 ? y[r] : std::min(low, y[r]);
            high = m == 0 ? y[r] : std::max(high, y[r]);
            ++m;
        }
    }
    if (m < 3)
        return {};
    std::vector<int> order = SortValues(keys, false);
    order.resize(static_cast<std::size_t>(m));
    const int half = SmoothingHalfWindow(spanPercent, m, window);
    const int q = 2 * half + 1;
    const std::span<const double> xs = x.first(n);
    const std::span<const double> ys = y.first(n);
    // A constant y has a constant curve: there the tolerance only has to stay clear of rounding.
    const bool everyPoint = fitting == LowessFitting::AtEveryPoint ||
                            static_cast<double>(m) * static_cast<double>(q + 1) <= kEveryPointWork;
    const double tolerance =
        everyPoint ? 0.0
                   : kDrawingTolerance * std::max({high - low, std::fabs(low) * 1e-9, std::fabs(high) * 1e-9,
                                                   std::numeric_limits<double>::min()});
    switch (method) {
    case kRunningMeans:
        return RunningMeanSmooth(xs, ys, order, half);
    case kRunningLines:
        return RunningLineSmooth(xs, ys, order, half);
    case kLowess:
        return LowessSmooth(xs, ys, order, q, 0, 0.0, {}, tolerance);
    default: {
        // Both passes share the points and their neighbourhoods.
        LowessPoints p = lowessPoints(xs, ys, order, q);
        std::vector<double> fitted = lowessFits(p, tolerance);
        for (std::size_t i = 0; i < fitted.size(); ++i)
            fitted[i] = std::fabs(p.y[i] - fitted[i]);
        const double scale = MedianOfValid(fitted);
        weighByResiduals(p, fitted, isMissing(scale) ? 0.0 : scale);
        SmoothedCurve curve;
        curve.y = lowessFits(p, tolerance);
        curve.x = std::move(p.x);
        return curve;
    }
    }
}

bool AddSmoothCurve(PaneGraphBuilder& g, std::span<const double> x, std::span<const double> y, int method,
                    int spanPercent, SmoothingWindow window)
{
    const SmoothedCurve curve = SmoothCurve(x, y, method, spanPercent, LowessFitting::ForDrawing, window);
    if (curve.x.empty())
        return false;
    const std::vector<std::int32_t> rows(curve.x.size(), kConstructionRow);
    g.addPoints(curve.x, curve.y, rows, kCurveLineStyle, 0);
    return true;
}

} // namespace orvan
