/*
 * Evaluates a fitted mixture model over a grid of two fractions and turns the result into polygons
 * for the plotting triangle. FillMixtureGrid changes fractions into amounts, has
 * EvaluateMixtureModel compute the points within the limits and leaves the others at kMissing. The
 * band functions then walk those values cell by cell through walkBands, using the shared table
 * behind mf::contourLevels(), which must hold the levels beforehand. The count also writes that
 * table's range in use, so it belongs before a legend that relies on it. BuildMixtureSurfaceCells
 * evaluates the model itself and delivers corners already mapped to the triangle, whereas band
 * polygons leave here still in grid fractions.
 */
#include "modules/design/mixture_plot.h"

#include "records/missing_value.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dumarel {
namespace {

namespace mf = modframework;

using records::kMissing;
// Slack for rounding: an amount meant to sit on a limit, or two fractions meant to add up to 1,
// can come out a hair outside, and without it points on the triangle's edge could turn missing.
constexpr double kEdge = 1e-10;

struct Corner {
    double x = 0.0, y = 0.0, v = 0.0;
};

// A crossing point: `t` of the way from p to q.
Corner between(const Corner& p, const Corner& q, double level)
{
    // The corners passed in lie on opposite sides of the level, so their values differ and the
    // divisor is not 0. With p.v = 2, q.v = 6 and level 3, t is 0.25, a quarter of the way to q.
    const double t = (level - p.v) / (q.v - p.v);
    return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.v + t * (q.v - p.v)};
}

// Walks the grid's cells from the back row to the front, each cell's levels in ascending order
// and its two triangles in turn, and hands every piece of a band above 0 to `emit` (level,
// four vertices, band). Count and build share this walk, so they agree exactly.
template <class Emit> void walkBands(const std::vector<double>& grid, int levelCount, int nx, int ny, Emit emit)
{
    const mf::ContourLevelTable& table = mf::contourLevels();
    const int n = std::clamp(levelCount, 0, mf::kMaxContourLevels);
    // The signs are tested before the casts, which could turn a negative side into a huge size.
    // The size test also covers the empty grid of a refused FillMixtureGrid call, which yields no
    // bands.
    if (nx < 1 || ny < 1 || grid.size() < static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1))
        return;
    const auto level = [&](int l) { return table.level[static_cast<std::size_t>(l)]; };
    const auto corner = [&](int i, int k) {
        return Corner{static_cast<double>(i) / nx, static_cast<double>(k) / ny,
                      grid[static_cast<std::size_t>(k) * static_cast<std::size_t>(nx + 1) + static_cast<std::size_t>(i)]};
    };
    // One triangle (p, q, s as A, B, C of T1 or B, C, D of T2) at level l; `whole` gives the
    // order of an uncrossed triangle, `pieces` those of a crossed one by its isolated corner.
    const auto triangle = [&](int l, const std::array<Corner, 3>& t, const std::array<int, 4>& whole,
                              auto pieces) {
        const double L = level(l);
        const std::array<bool, 3> above{t[0].v >= L, t[1].v >= L, t[2].v >= L};
        const int count = above[0] + above[1] + above[2];
        if (count == 0 || count == 3) {
            // Nothing crosses here, so the triangle is painted whole, at the highest level its
            // corners all reach. With levels 2, 4 and 6 and corners 4.5, 5 and 5.5, level 2
            // declines because the corners are not below 4, level 4 paints band 2, and level 6
            // fails the mean test.
            const double mean = (t[0].v + t[1].v + t[2].v) * 0.3333333333333333;
            bool painted = mean >= L;
            if (l + 1 < n)
                painted = painted && mean < level(l + 1) && t[0].v < level(l + 1) && t[1].v < level(l + 1) &&
                          t[2].v < level(l + 1);
            if (l > 0)
                painted = painted && t[0].v >= level(l - 1) && t[1].v >= level(l - 1) && t[2].v >= level(l - 1);
            if (painted)
                emit(l, std::array<Corner, 4>{t[static_cast<std::size_t>(whole[0])], t[static_cast<std::size_t>(whole[1])],
                                              t[static_cast<std::size_t>(whole[2])], t[static_cast<std::size_t>(whole[3])]},
                     l + 1);
            return;
        }
        // The corner alone on its side of the level.
        const int isolated = count == 1 ? (above[0] ? 0 : above[1] ? 1 : 2) : (!above[0] ? 0 : !above[1] ? 1 : 2);
        const bool isolatedAbove = above[static_cast<std::size_t>(isolated)];
        const auto [quad, tri] = pieces(isolated, L);
        // The quad holds the two corners opposite the isolated one and takes the band on their
        // side. For corners 5, 1 and 1 at level index 0 with value 3, the first is isolated above:
        // its triangle gets band 1, and the quad gets band 0, which is dropped.
        const int quadBand = isolatedAbove ? l : l + 1;
        const int triBand = isolatedAbove ? l + 1 : l;
        if (quadBand >= 1)
            emit(l, quad, quadBand);
        if (triBand >= 1)
            emit(l, tri, triBand);
    };
    using Pieces = std::pair<std::array<Corner, 4>, std::array<Corner, 4>>;
    for (int r = ny - 1; r >= 0; --r)
        for (int c = 0; c < nx; ++c) {
            // A and B are the front corners, C and D the back ones. The two triangles share the
            // diagonal B-C, so a cell on the sloping edge, where just D is missing, still gets its
            // A, B, C half.
            const Corner A = corner(c, r), B = corner(c + 1, r), C = corner(c, r + 1), D = corner(c + 1, r + 1);
            const bool first = A.v != kMissing && B.v != kMissing && C.v != kMissing;
            const bool second = B.v != kMissing && C.v != kMissing && D.v != kMissing;
            for (int l = 0; l < n; ++l) {
                if (first)
                    triangle(l, {A, B, C}, {0, 1, 2, 0}, [&](int isolated, double L) -> Pieces {
                        // Each case cuts the two edges that meet at the isolated corner. The
                        // quad's vertices go round its outline in turn; in another order the shape
                        // would fold over itself.
                        if (isolated == 0) {
                            const Corner ab = between(A, B, L), ac = between(A, C, L);
                            return {{B, ab, ac, C}, {ab, A, ac, ab}};
                        }
                        if (isolated == 1) {
                            const Corner ab = between(A, B, L), bc = between(B, C, L);
                            return {{A, ab, bc, C}, {ab, B, bc, ab}};
                        }
                        const Corner bc = between(B, C, L), ac = between(A, C, L);
                        return {{A, B, bc, ac}, {bc, C, ac, bc}};
                    });
                // Here indices 0, 1 and 2 mean B, C and D. The whole order 0, 2, 1 therefore
                // visits B, D, C, which turns the same way round in the grid as A, B, C.
                if (second)
                    triangle(l, {B, C, D}, {0, 2, 1, 0}, [&](int isolated, double L) -> Pieces {
                        if (isolated == 0) {
                            const Corner bc = between(B, C, L), bd = between(B, D, L);
                            return {{C, D, bd, bc}, {bc, bd, B, bc}};
                        }
                        if (isolated == 1) {
                            const Corner bc = between(B, C, L), cd = between(C, D, L);
                            return {{bc, cd, D, B}, {C, cd, bc, C}};
                        }
                        const Corner cd = between(C, D, L), bd = between(B, D, L);
                        return {{cd, C, B, bd}, {cd, D, bd, cd}};
                    });
            }
        }
}

} // namespace

double MixtureDesign::lowSum() const
{
    double sum = 0.0;
    for (const double l : low)
        sum += l;
    return sum;
}

double EvaluateMixtureModel(const MixtureFit& fit, const MixtureDesign& design, std::span<const double> blend,
                            bool pseudo)
{
    const std::size_t k = blend.size();
    std::vector<double> z(k);
    const double lowSum = design.lowSum();
    // The terms are evaluated on pseudo-components, so amounts are converted first; a component
    // without an entry in `low` counts as having a lower limit of 0.
    for (std::size_t i = 0; i < k; ++i)
        z[i] = pseudo ? blend[i]
                      : PseudoComponent(blend[i], i < design.low.size() ? design.low[i] : 0.0, lowSum, design.total);
    double value = 0.0;
    // Coefficient 0 stays out of the sum, so term t pairs with coefficient t + 1. A coefficient
    // list that is too short ends the sum early instead of being read past its end.
    for (std::size_t t = 0; t < fit.terms.size() && t + 1 < fit.coefficients.size(); ++t) {
        if (!fit.fitted[t])
            continue;
        // A term naming a component the blend does not have adds nothing.
        const std::string& term = fit.terms[t];
        // The highest of the first three characters gives the last component the term needs. For
        // "AC" that is 'C' - 'A' = 2, which a blend of two lacks. A negative difference becomes a
        // huge unsigned number and is skipped too.
        if (static_cast<std::size_t>(*std::max_element(term.begin(), term.begin() + std::min<std::size_t>(term.size(), 3)) - 'A') >= k)
            continue;
        value += fit.coefficients[t + 1] * MixtureTermValue(term, z.data());
    }
    return value;
}

MixtureGrid FillMixtureGrid(const MixtureFit& fit, const MixtureDesign& design, int a, int b, int c, int nx, int ny,
                            std::vector<double> blend, const GridAxes& axes)
{
    MixtureGrid grid;
    const int k = static_cast<int>(blend.size());
    if (nx < 1 || ny < 1 || a < 0 || b < 0 || c < 0 || a >= k || b >= k || c >= k ||
        design.low.size() < blend.size() || design.high.size() < blend.size())
        return grid;
    const double lowSum = design.lowSum();
    double others = 0.0;      // the other components' amounts
    double othersAbove = 0.0; // and what they hold above their lower limits
    for (int j = 0; j < k; ++j)
        if (j != a && j != b && j != c) {
            others += blend[static_cast<std::size_t>(j)];
            othersAbove += blend[static_cast<std::size_t>(j)] - design.low[static_cast<std::size_t>(j)];
        }
    // What a, b and c have to divide above their lower limits. With total 1, four lower limits of
    // 0.1 and the fourth component held at 0.3, lowSum is 0.4 and othersAbove 0.2, so the share is
    // 0.4 and a runs from 0.1 to 0.5.
    const double share = design.total - othersAbove - lowSum;
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b), uc = static_cast<std::size_t>(c);
    const auto within = [&](std::size_t j) {
        return blend[j] >= design.low[j] - kEdge && blend[j] <= design.high[j] + kEdge;
    };
    grid.values.assign(static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1), kMissing);
    for (int kk = 0; kk <= ny; ++kk)
        for (int i = 0; i <= nx; ++i) {
            const double u = axes.x0 + axes.xs * i / nx;
            const double v = axes.y0 + axes.ys * kk / ny;
            blend[ua] = design.low[ua] + share * u;
            blend[ub] = design.low[ub] + share * v;
            // The third amount is the remainder, which keeps the blend's sum at the total. With a
            // positive share, u + v above 1 pushes it below its lower limit, and the test that
            // follows leaves the point missing.
            blend[uc] = design.total - blend[ua] - blend[ub] - others;
            if (!within(ua) || !within(ub) || !within(uc))
                continue;
            const double value = EvaluateMixtureModel(fit, design, blend, false);
            grid.values[static_cast<std::size_t>(kk) * static_cast<std::size_t>(nx + 1) + static_cast<std::size_t>(i)] =
                value;
            // kMissing doubles as "nothing yet": the first permitted point sets both extremes, and
            // they stay missing if there is none.
            grid.lowest = grid.lowest == kMissing ? value : std::min(grid.lowest, value);
            grid.highest = grid.highest == kMissing ? value : std::max(grid.highest, value);
        }
    return grid;
}

double SimplexPlotCoordinate(double a, double b, int which)
{
    if (a - kEdge > 1.0 - b)
        return kMissing;
    // With a = 0.5 and b = 0.25 the point is (0.5, 0.5). The pure corners come out at (0.5, 1) for
    // a, (0, 0) for b and (1, 0) for the third component.
    return which == 1 ? a : 1.0 - b - a / 2.0;
}

int CountTriangleContourBands(const std::vector<double>& grid, int levelCount, int nx, int ny)
{
    mf::ContourLevelTable& table = mf::contourLevels();
    int total = 0;
    int first = -1;
    int last = -1;
    walkBands(grid, levelCount, nx, ny, [&](int l, const std::array<Corner, 4>&, int) {
        ++total;
        first = first < 0 ? l : std::min(first, l);
        last = std::max(last, l);
    });
    // A piece emitted at level l can belong to band l, whose lower edge is level l - 1, hence the
    // step back by one. If nothing is painted, both ends become 0.
    table.firstInUse = first > 0 ? first - 1 : 0;
    table.lastInUse = std::max(last, 0);
    return total;
}

void BuildTriangleContourBands(const std::vector<double>& grid, int levelCount, int nx, int ny,
                               const mf::ContourAxes& axes, mf::PolygonElements& out, bool onSurface)
{
    walkBands(grid, levelCount, nx, ny, [&](int, const std::array<Corner, 4>& corners, int band) {
        records::FacetEntry polygon;
        std::size_t n = 0;
        for (const Corner& v : corners) {
            // The vertices are packed at three numbers each with a height and two without.
            // mapPolygons in the response plots steps through them with the same width, so the two
            // must change together.
            polygon.values[n++] = v.x;
            polygon.values[n++] = v.y;
            if (onSurface)
                polygon.values[n++] = axes.zExtent != 0.0 ? (v.v - axes.zLow) / axes.zExtent : 0.0;
            else if (axes.threeD)
                polygon.values[n++] = 0.0;
        }
        out.headers.push_back({1, 1000 + band});
        out.polygons.push_back(polygon);
    });
}

void BuildMixtureSurfaceCells(const MixtureFit& fit, const MixtureDesign& design, int a, int b, int c, int nx, int ny,
                              std::vector<double> blend, double z0, double z1, mf::PolygonElements& out)
{
    const int k = static_cast<int>(blend.size());
    if (nx < 1 || ny < 1 || a < 0 || b < 0 || c < 0 || a >= k || b >= k || c >= k || design.low.size() < blend.size())
        return;
    double others = 0.0;
    double othersAbove = 0.0;
    for (int j = 0; j < k; ++j)
        if (j != a && j != b && j != c) {
            others += blend[static_cast<std::size_t>(j)];
            othersAbove += blend[static_cast<std::size_t>(j)] - design.low[static_cast<std::size_t>(j)];
        }
    const double share = design.total - othersAbove - design.lowSum();
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b), uc = static_cast<std::size_t>(c);
    const double extent = z1 - z0;
    for (int m = 0; m < nx * ny; ++m) {
        const int row = m / nx;
        // Counts the columns down within each row: with nx = 3 and ny = 2, m = 0, 1, 2 gives
        // columns 2, 1, 0, and m = 3 starts again at 2.
        const int column = (nx * ny - 1 - m) % nx;
        const std::array<std::array<int, 2>, 4> corners{{{column, row}, {column + 1, row}, {column + 1, row + 1},
                                                         {column, row + 1}}};
        std::array<Corner, 4> at{};
        std::array<bool, 4> outside{};
        for (std::size_t p = 0; p < 4; ++p) {
            const double u = static_cast<double>(corners[p][0]) / nx;
            const double v = static_cast<double>(corners[p][1]) / ny;
            blend[ua] = design.low[ua] + share * u;
            blend[ub] = design.low[ub] + share * v;
            blend[uc] = design.total - blend[ua] - blend[ub] - others;
            // Just the third component's lower limit decides here; upper limits do not cut this
            // surface, unlike the grid of FillMixtureGrid.
            outside[p] = blend[uc] - design.low[uc] < -kEdge;
            const double value = EvaluateMixtureModel(fit, design, blend, false);
            at[p] = {SimplexPlotCoordinate(u, v, 0), SimplexPlotCoordinate(u, v, 1),
                     extent != 0.0 ? (value - z0) / extent : 0.0};
        }
        const int beyond = outside[0] + outside[1] + outside[2] + outside[3];
        if (beyond > 1)
            continue;
        // At most one corner is outside by now, so its neighbour is a valid one. If corner 2 is
        // outside, the polygon becomes corners 0, 1, 3, 3.
        for (std::size_t p = 0; p < 4; ++p)
            if (outside[p])
                at[p] = at[(p + 1) % 4];
        records::FacetEntry polygon;
        for (std::size_t p = 0; p < 4; ++p) {
            polygon.values[3 * p] = at[p].x;
            polygon.values[3 * p + 1] = at[p].y;
            polygon.values[3 * p + 2] = at[p].v;
        }
        out.headers.push_back({1, 1});
        out.polygons.push_back(polygon);
    }
}

double MixtureTraceValue(const MixtureFit& fit, const MixtureDesign& design, std::span<const double> reference, int i,
                         double t)
{
    const std::size_t k = reference.size();
    const auto ui = static_cast<std::size_t>(i);
    if (i < 0 || ui >= k)
        return kMissing;
    double rest = 0.0;
    for (std::size_t j = 0; j < k; ++j)
        if (j != ui)
            rest += reference[j];
    if (rest == 0.0)
        return kMissing;
    std::vector<double> z(k);
    // The others shrink or grow by one common factor, which keeps the reference's sum. For
    // reference 0.2, 0.3, 0.5 with i = 0 and t = 0.6, rest is 0.8 and the factor 0.5, giving 0.6,
    // 0.15, 0.25.
    for (std::size_t j = 0; j < k; ++j)
        z[j] = j == ui ? t : reference[j] * (1.0 - (t - reference[ui]) / rest);
    return EvaluateMixtureModel(fit, design, z, true);
}

} // namespace dumarel
