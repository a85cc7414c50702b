/*
 * Computes coordinates for the cluster graphs and draws nothing itself. For an outline,
 * ClusterOutline picks eight extreme points, sorts them by PolarAngle and passes them to
 * SmoothClosedOutline, which bends a curve through them with a fixed table of weights. For the
 * tree, DendrogramOf replays the merge schedule and returns leaf positions, one bracket per merge
 * and the items left single. The two paths are independent, and the only state kept between calls
 * is the weight table.
 */
#include "modules/multivariate/cluster_graphs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "modules/multivariate/matrix_products.h"

namespace polmare {
namespace {

// Points per side of an outline. Rows run from t = 0.1 to t = 1, so the start of a side is left
// out and its end included.
constexpr int kSteps = 10;
// The six neighbours P(j-2) to P(j+3) that shape the side from P(j) to P(j+1).
constexpr int kSpan = 6;

std::size_t graphsIdx(int value)
{
    return static_cast<std::size_t>(value);
}

// Row r: the weights of P(j-2) to P(j+3) at t = (r + 1) / 10 of the quintic Hermite curve from
// P(j) to P(j+1) whose end slopes and curvatures are fourth-order central differences.
std::array<double, kSteps * kSpan> outlineWeights()
{
    std::array<double, kSteps * kSpan> w{};
    for (int r = 0; r < kSteps; ++r) {
        const double t = (r + 1) / 10.0;
        const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
        // Apart from the rounding below, each row adds up to 1, so moving all the points moves the
        // curve with them. At t = 1 the fourth weight is 8/12 + 8/12 + 33/12 - 62/12 + 25/12 = 1
        // and the other five are 0, which is P(j+1) itself.
        const double row[kSpan] = {
            t / 12 - t2 / 24 - 3 * t3 / 8 + 13 * t4 / 24 - 5 * t5 / 24,
            -2 * t / 3 + 2 * t2 / 3 + 13 * t3 / 8 - 8 * t4 / 3 + 25 * t5 / 24,
            1 - 5 * t2 / 4 - 35 * t3 / 12 + 21 * t4 / 4 - 25 * t5 / 12,
            2 * t / 3 + 2 * t2 / 3 + 11 * t3 / 4 - 31 * t4 / 6 + 25 * t5 / 12,
            -t / 12 - t2 / 24 - 11 * t3 / 8 + 61 * t4 / 24 - 25 * t5 / 24,
            7 * t3 / 24 - t4 / 2 + 5 * t5 / 24,
        };
        // Held to eight decimals, so that the last row lands exactly on P(j+1).
        for (int c = 0; c < kSpan; ++c)
            w[static_cast<std::size_t>(r * kSpan + c)] = std::round(row[c] * 1e8) / 1e8;
    }
    return w;
}

} // namespace

double PolarAngle(double x, double y)
{
    // Keeps y / x from dividing by zero. The origin itself gets pi/2, which happens for a cluster
    // whose points all coincide.
    if (x == 0.0)
        return y >= 0.0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    const double angle = std::atan(y / x);
    // atan covers only the right half plane, so points on the left are turned by pi: (-1, -1)
    // gives pi/4 + pi = 5 pi/4. Without this, opposite points would share an angle and the outline
    // would cross itself.
    return x < 0.0 ? angle + std::numbers::pi : angle;
}

std::vector<PlotPoint> SmoothClosedOutline(std::span<const PlotPoint> points)
{
    std::vector<PlotPoint> kept;
    // The corners from ClusterOutline often repeat, as one item can be extreme in several
    // directions. Without dropping them, a side would have no length.
    for (const PlotPoint& p : points)
        if (kept.empty() || p.x != kept.back().x || p.y != kept.back().y)
            kept.push_back(p);
    if (kept.size() < 2)
        return {};
    if (kept.size() == 2)
        kept.push_back(kept.front());
    const int m = static_cast<int>(kept.size());
    // Built on the first call and reused, as the weights do not depend on the points.
    static const std::array<double, kSteps * kSpan> weights = outlineWeights();
    std::vector<PlotPoint> outline{kept.front()};
    std::vector<double> around(kSpan * 2);
    std::vector<double> side;
    for (int j = 0; j < m; ++j) {
        for (int c = 0; c < kSpan; ++c) {
            // The remainder is taken twice because % keeps the sign in C++: for j = 0, c = 0 and m
            // = 8, -2 % 8 is -2, plus 8 is 6, the last point but one. The curve therefore closes
            // without a kink at its start.
            const PlotPoint& p = kept[graphsIdx(((j - 2 + c) % m + m) % m)];
            around[graphsIdx(2 * c)] = p.x;
            around[graphsIdx(2 * c + 1)] = p.y;
        }
        // Ten rows of six weights times six rows of (x, y) give the ten points of this side, with
        // x and y alternating in side.
        MatMul(weights, kSteps, kSpan, around, kSpan, 2, side);
        for (int r = 0; r < kSteps; ++r)
            outline.push_back({side[graphsIdx(2 * r)], side[graphsIdx(2 * r + 1)]});
    }
    return outline;
}

std::vector<PlotPoint> ClusterOutline(std::span<const double> xs, std::span<const double> ys)
{
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0)
        return {};
    // The first point that a strict comparison prefers.
    const auto extreme = [n](auto&& value, bool largest) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (largest ? value(i) > value(best) : value(i) < value(best))
                best = i;
        return best;
    };
    const auto x = [&](std::size_t i) { return xs[i]; };
    const auto y = [&](std::size_t i) { return ys[i]; };
    // Only the first four directions are filled here. The diagonals need the centre and ranges
    // that these four determine, so entries 4 to 7 follow below.
    std::array<std::size_t, 8> chosen{extreme(x, false), extreme(y, false), extreme(x, true), extreme(y, true)};
    const double cx = (xs[chosen[2]] + xs[chosen[0]]) / 2;
    const double cy = (ys[chosen[3]] + ys[chosen[1]]) / 2;
    const double dx = xs[chosen[2]] - xs[chosen[0]];
    const double dy = ys[chosen[3]] - ys[chosen[1]];
    // Scaled by the range, so that the units of x and y do not decide which points count as
    // diagonal extremes. A cluster flat in one direction gets 0 instead of a division by zero.
    const auto nx = [&](std::size_t i) { return dx > 0.0 ? (xs[i] - cx) / dx : 0.0; };
    const auto ny = [&](std::size_t i) { return dy > 0.0 ? (ys[i] - cy) / dy : 0.0; };
    // The axes turned by 45 degrees. The rounded factor does no harm, since the values are only
    // compared with each other.
    const auto u = [&](std::size_t i) { return 0.707 * nx(i) + 0.707 * ny(i); };
    const auto v = [&](std::size_t i) { return 0.707 * ny(i) - 0.707 * nx(i); };
    chosen[4] = extreme(u, false);
    chosen[5] = extreme(v, false);
    chosen[6] = extreme(u, true);
    chosen[7] = extreme(v, true);
    std::array<double, 8> angle{};
    for (std::size_t k = 0; k < 8; ++k)
        angle[k] = PolarAngle(nx(chosen[k]), ny(chosen[k]));
    // Pairwise exchanges from the front, so that equal angles keep their order.
    for (std::size_t a = 0; a < 8; ++a)
        for (std::size_t b = a + 1; b < 8; ++b)
            if (angle[b] < angle[a]) {
                std::swap(angle[a], angle[b]);
                std::swap(chosen[a], chosen[b]);
            }
    std::array<PlotPoint, 8> corners;
    for (std::size_t k = 0; k < 8; ++k)
        corners[k] = {xs[chosen[k]], ys[chosen[k]]};
    return SmoothClosedOutline(corners);
}

Dendrogram DendrogramOf(const ClusterAnalysis& a, int clusters)
{
    Dendrogram d;
    const std::size_t extent = graphsIdx(std::max(a.itemExtent, 0));
    const int n = std::max(a.items, 1);
    d.leafX.assign(extent, -1.0);
    std::vector<double> height(extent, 0.0);
    // Puts each leaf in the middle of its share of the width: with 4 items, position 0 lies at
    // 0.125 and position 3 at 0.875.
    for (std::size_t i = 0; i < extent && i < a.displayPosition.size(); ++i)
        if (i < a.inUse.size() && a.inUse[i] && a.displayPosition[i] >= 0)
            d.leafX[i] = (a.displayPosition[i] + 0.5) / n;
    // A working copy: x moves to the middle of each merged cluster, while leafX keeps the places
    // for the labels.
    std::vector<double> x = d.leafX;
    // Going from n items to k clusters takes n - k merges, so the tree stops there; shorter
    // schedule arrays stop it earlier.
    const std::size_t stages = std::min({graphsIdx(std::max(a.items - clusters, 0)), a.scheduleFirst.size(),
                                         a.scheduleSecond.size(), a.scheduleDistance.size()});
    for (std::size_t s = 0; s < stages; ++s) {
        const int l = a.scheduleFirst[s];
        const int m = a.scheduleSecond[s];
        if (l < 0 || m < 0 || graphsIdx(l) >= extent || graphsIdx(m) >= extent)
            continue;
        const double distance = a.scheduleDistance[s];
        d.top = std::max(d.top, distance);
        d.brackets.push_back({PlotPoint{x[graphsIdx(l)], height[graphsIdx(l)]}, PlotPoint{x[graphsIdx(l)], distance},
                              PlotPoint{x[graphsIdx(m)], distance}, PlotPoint{x[graphsIdx(m)], height[graphsIdx(m)]}});
        // The union lives on under l, at the middle of the bracket and at its height, and m is not
        // moved. Leaves at 0.125 and 0.375 merged at distance 2 leave l at 0.25 and height 2,
        // where its next bracket starts. This has to follow the push_back, which still needs the
        // old values.
        height[graphsIdx(l)] = distance;
        x[graphsIdx(l)] = (x[graphsIdx(l)] + x[graphsIdx(m)]) / 2;
    }
    for (std::size_t i = 0; i < extent; ++i) {
        if (i >= a.inUse.size() || !a.inUse[i] || i >= a.membership.size())
            continue;
        const int c = a.membership[i];
        // An item alone in its cluster was never merged, so x still holds its leaf position.
        if (c >= 0 && graphsIdx(c) < a.sizes.size() && a.sizes[graphsIdx(c)] == 1)
            d.singletons.push_back({x[i], 0.0});
    }
    return d;
}

} // namespace polmare
