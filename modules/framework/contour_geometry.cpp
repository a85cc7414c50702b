/*
 * Turns a grid of values into contour lines, painted bands and a legend, measured against one
 * shared level table. ComputeContourLevels must fill that table first; the counting and building
 * functions then walk the cells against it and add nothing for a grid too small for nx and ny.
 * Contour lines come out in axis units, painted regions in fractions of the plot frame.
 * CountContourRegions also rewrites the range of levels in use that the legend functions read, so
 * it belongs before a painted legend.
 */
#include "modules/framework/contour_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/graph_builder.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/pane_graph_record.h"

namespace modframework {
namespace {

constexpr int kLegendRows = 20;
constexpr double kLegendHalfWidth = 0.03;

// Rows of nx + 1 nodes follow one another: with nx 4, node (2, 3) is at 2 + 3 * 5 = 17. The index
// is not checked, so gridFits has to pass first.
double at(const std::vector<double>& grid, int nx, int i, int j)
{
    return grid[static_cast<std::size_t>(i + j * (nx + 1))];
}

// nx and ny count cells, and there is one node more each way: 4 by 3 cells need 5 * 4 = 20 values.
bool gridFits(const std::vector<double>& grid, int nx, int ny)
{
    return nx > 0 && ny > 0 && grid.size() >= static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1);
}

// A cell's corners a (i, j), b (i + 1, j), c (i, j + 1), d (i + 1, j + 1), when none is missing.
struct Cell {
    double a, b, c, d;
};

bool cellAt(const std::vector<double>& grid, int nx, int i, int j, Cell& cell)
{
    cell = {at(grid, nx, i, j), at(grid, nx, i + 1, j), at(grid, nx, i, j + 1), at(grid, nx, i + 1, j + 1)};
    return cell.a != kContourMissing && cell.b != kContourMissing && cell.c != kContourMissing &&
           cell.d != kContourMissing;
}

// A corner equal to the level counts as lying above it.
bool crosses(double p, double q, double level)
{
    // With level 5, the edge from 2 to 5 is crossed and the edge from 5 to 8 is not, so a node on
    // the level is not counted on both sides. Going round its four corners, a cell therefore has
    // 0, 2 or 4 crossed edges.
    return (p < level && level <= q) || (q < level && level <= p);
}

double fraction(double p, double q, double level)
{
    // From 2 to 6 the level 3 lies at 0.25. paintRegions asks this for uncrossed edges too, so
    // equal ends must not divide by zero; the points it gets for those edges stay out of the
    // polygons.
    return p == q ? 0.0 : (level - p) / (q - p);
}

enum Edge { kAB, kAC, kBD, kCD };

struct Crossings {
    bool ab, ac, bd, cd;
};

Crossings crossingsOf(const Cell& cell, double level)
{
    return {crosses(cell.a, cell.b, level), crosses(cell.a, cell.c, level), crosses(cell.b, cell.d, level),
            crosses(cell.c, cell.d, level)};
}

// The pairs of crossed edges in the order the segments are traced.
constexpr std::array<std::array<Edge, 2>, 6> kSegmentPairs = {
    {{kAB, kAC}, {kAB, kBD}, {kAB, kCD}, {kCD, kAC}, {kCD, kBD}, {kAC, kBD}}};

bool crossed(const Crossings& x, Edge e)
{
    switch (e) {
    case kAB:
        return x.ab;
    case kAC:
        return x.ac;
    case kBD:
        return x.bd;
    case kCD:
        return x.cd;
    }
    return false;
}

// Two crossed edges give one segment. With all four crossed, as for a and d at 1, b and c at 3 and
// level 2, all six pairs match and the count is 6.
int segmentCount(const Crossings& x)
{
    int n = 0;
    for (const auto& pair : kSegmentPairs)
        if (crossed(x, pair[0]) && crossed(x, pair[1]))
            ++n;
    return n;
}

// A vertex of a painted polygon: plot-frame x and y and the value there.
struct Vertex {
    double x, y, v;
};

// Runs the painting of one grid and hands each polygon (four vertices, band) to emit.
template <class Emit> void paintRegions(const std::vector<double>& grid, int levelCount, int nx, int ny, Emit&& emit)
{
    const ContourLevelTable& table = contourLevels();
    const int count = std::clamp(levelCount, 0, kMaxContourLevels);
    if (!gridFits(grid, nx, ny))
        return;
    for (int j = ny - 1; j >= 0; --j)
        for (int i = 0; i < nx; ++i) {
            Cell cell{};
            if (!cellAt(grid, nx, i, j, cell))
                continue;
            const double x0 = static_cast<double>(i) / nx, x1 = static_cast<double>(i + 1) / nx;
            const double y0 = static_cast<double>(j) / ny, y1 = static_cast<double>(j + 1) / ny;
            const Vertex a{x0, y0, cell.a}, b{x1, y0, cell.b}, c{x0, y1, cell.c}, d{x1, y1, cell.d};
            for (int k = 0; k < count; ++k) {
                const double level = table.level[static_cast<std::size_t>(k)];
                const Crossings x = crossingsOf(cell, level);
                // The point where the level meets an edge: one coordinate is interpolated, the
                // other stays, and v comes out as the level itself, which BuildContourRegions can
                // turn into a height.
                const auto on = [level](const Vertex& p, const Vertex& q, bool alongX) {
                    const double t = fraction(p.v, q.v, level);
                    return alongX ? Vertex{p.x + t * (q.x - p.x), p.y, p.v + t * (q.v - p.v)}
                                  : Vertex{p.x, p.y + t * (q.y - p.y), p.v + t * (q.v - p.v)};
                };
                const Vertex pab = on(a, b, true), pcd = on(c, d, true), pac = on(a, c, false), pbd = on(b, d, false);
                // Band k + 1 starts at level k and band k ends there. Band 0, below the lowest
                // level, is emitted too, and both callers drop it.
                const auto band = [k](bool above) { return k + (above ? 1 : 0); };
                if (x.ab && x.cd) {
                    emit(k, std::array{a, pab, pcd, c}, band(level <= cell.a));
                    emit(k, std::array{b, pab, pcd, d}, band(cell.a < level));
                }
                if (x.ac) {
                    if (x.bd) {
                        emit(k, std::array{a, b, pbd, pac}, band(level <= cell.a));
                        emit(k, std::array{pac, pbd, d, c}, band(cell.a < level));
                    }
                    // The cut takes off corner c as a triangle, with c repeated to fill the fourth
                    // place. The five-cornered rest goes out as a quad and a triangle of one band;
                    // the three cases below do the same for corners b, a and d.
                    if (x.cd) {
                        emit(k, std::array{c, pcd, pac, c}, band(level <= cell.c));
                        emit(k, std::array{pcd, d, a, pac}, band(cell.c < level));
                        emit(k, std::array{d, b, a, d}, band(cell.c < level));
                    }
                }
                if (x.bd && x.ab) {
                    emit(k, std::array{b, pab, pbd, b}, band(level <= cell.b));
                    emit(k, std::array{pab, a, d, pbd}, band(cell.b < level));
                    emit(k, std::array{a, c, d, a}, band(cell.b < level));
                }
                if (x.ac && x.ab) {
                    emit(k, std::array{a, pab, pac, a}, band(level <= cell.a));
                    emit(k, std::array{pab, b, c, pac}, band(cell.a < level));
                    emit(k, std::array{b, d, c, b}, band(cell.a < level));
                }
                if (x.bd && x.cd) {
                    emit(k, std::array{d, pcd, pbd, d}, band(level <= cell.d));
                    emit(k, std::array{pcd, c, b, pbd}, band(cell.d < level));
                    emit(k, std::array{c, a, b, c}, band(cell.d < level));
                }
                if (x.ab || x.ac || x.bd || x.cd)
                    continue;
                // Not cut by this level: the whole cell in the band above it, when it lies there.
                const double mean = (cell.a + cell.b + cell.c + cell.d) * 0.25;
                const bool top = k == count - 1;
                const double above = top ? 0.0 : table.level[static_cast<std::size_t>(k + 1)];
                const double below = k == 0 ? 0.0 : table.level[static_cast<std::size_t>(k - 1)];
                const bool overBelow =
                    k == 0 || (cell.a >= below && cell.b >= below && cell.c >= below && cell.d >= below);
                const bool underAbove = top || (cell.a < above && cell.b < above && cell.c < above && cell.d < above);
                // With levels 1, 2 and 3 and corners between 2.1 and 2.8, k = 1 alone passes and
                // emits band 2. A cell that the next level cuts fails underAbove and is left to
                // that level's pieces.
                if (level <= mean && (top || mean < above) && overBelow && underAbove)
                    emit(k, std::array{a, b, d, c}, k + 1);
            }
        }
}

const records::PaneGraphRecord* legendRecord()
{
    return moduleContext().currentGraph();
}
} // namespace

// One table serves all graphs and the next ComputeContourLevels overwrites it, so the lines,
// regions and legend of one graph have to be built before another's levels are computed.
ContourLevelTable& contourLevels()
{
    static ContourLevelTable table;
    return table;
}

int ComputeContourLevels(double zMin, double zMax, int automaticCount, ContourRange& range)
{
    ContourLevelTable& table = contourLevels();
    double count = 0;
    // A missing From asks for automatic levels, and the range found is handed back to the caller.
    // At least 2 is taken for n, so that n - 1 cannot be 0. If the scale gives 0 to 10 and
    // automaticCount is 6, the step is 2, To becomes 12 and there are 7 levels.
    if (range.from == kContourMissing) {
        double low = zMin, high = zMax, factor = 1.0;
        ComputeNiceScale(zMin, zMax, low, high, factor);
        const int n = std::max(automaticCount, 2);
        const double step = (high - low) / (n - 1);
        count = n + 1;
        range.from = low;
        range.to = low + n * step;
        range.by = (range.to - range.from) / (count - 1);
    } else {
        double q = (range.to - range.from) / range.by;
        // A By of 0 gives infinity or no number at all. It is replaced here, as infinity times 0
        // would leave To without a value below.
        if (!std::isfinite(q) || q > kMaxContourLevels * 1e6)
            q = kMaxContourLevels;
        // A quotient a rounding error away from a whole number is that number.
        const double whole = std::round(q);
        if (std::fabs(q - whole) <= 1e-9 * std::max(1.0, std::fabs(q)))
            q = whole;
        else
            q = std::ceil(q);
        // From equal to To is the one level at From.
        q = range.to == range.from ? 0.0 : std::max(q, 1.0);
        // To moves to a whole number of steps: 0 to 10 by 3 has 3.33 steps, taken as 4, so To
        // becomes 12 and the levels are 0, 3, 6, 9 and 12.
        range.to = range.from + q * range.by;
        count = q + 1;
    }
    const int levels = static_cast<int>(std::min<double>(count, kMaxContourLevels));
    // Levels cut to the table's size keep their span; By follows, so that the stored levels
    // are the ones drawn.
    if (count > kMaxContourLevels)
        range.by = (range.to - range.from) / (kMaxContourLevels - 1);
    table.count = levels;
    for (int k = 0; k < levels; ++k)
        table.level[static_cast<std::size_t>(k)] =
            levels == 1 ? range.from : range.from + k * (range.to - range.from) / (levels - 1);
    // The range in use covers the levels within the data: for levels 0, 2, 4 and so on to 12 and
    // data from 1 to 9.5 it is 1 to 4, the levels 2 to 8. With none inside, both ends are 0.
    table.firstInUse = table.lastInUse = 0;
    bool found = false;
    for (int k = 0; k < levels; ++k) {
        const double level = table.level[static_cast<std::size_t>(k)];
        if (level >= zMin && level <= zMax) {
            if (!found)
                table.firstInUse = k;
            table.lastInUse = k;
            found = true;
        }
    }
    return levels;
}

// Gives the number of elements BuildContourSegments appends for the same arguments, as both go by
// the same cells, levels and edge pairs; a change to one has to be made in the other.
int CountContourCrossings(const std::vector<double>& grid, int levelCount, int nx, int ny)
{
    if (!gridFits(grid, nx, ny))
        return 0;
    const ContourLevelTable& table = contourLevels();
    int total = 0;
    for (int k = 0; k < std::clamp(levelCount, 0, kMaxContourLevels); ++k)
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                Cell cell{};
                if (cellAt(grid, nx, i, j, cell))
                    total += segmentCount(crossingsOf(cell, table.level[static_cast<std::size_t>(k)]));
            }
    return total;
}

void BuildContourSegments(const std::vector<double>& grid, int levelCount, int nx, int ny, const ContourAxes& axes,
                          LineElements& out)
{
    if (!gridFits(grid, nx, ny))
        return;
    const ContourLevelTable& table = contourLevels();
    // A point takes three values, or four in 3D, where it lies at zLow. Two points go with each
    // element pushed below.
    const auto push = [&](double x, double y) {
        out.points.push_back(x);
        out.points.push_back(y);
        if (axes.threeD)
            out.points.push_back(axes.zLow);
        out.points.push_back(-1.0);
    };
    for (int k = 0; k < std::clamp(levelCount, 0, kMaxContourLevels); ++k) {
        const double level = table.level[static_cast<std::size_t>(k)];
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                Cell cell{};
                if (!cellAt(grid, nx, i, j, cell))
                    continue;
                const Crossings x = crossingsOf(cell, level);
                const double x0 = axes.xLow + axes.xExtent * i / nx, x1 = axes.xLow + axes.xExtent * (i + 1) / nx;
                const double y0 = axes.yLow + axes.yExtent * j / ny, y1 = axes.yLow + axes.yExtent * (j + 1) / ny;
                const auto point = [&](Edge e) {
                    switch (e) {
                    case kAB:
                        push(x0 + fraction(cell.a, cell.b, level) * (x1 - x0), y0);
                        break;
                    case kCD:
                        push(x0 + fraction(cell.c, cell.d, level) * (x1 - x0), y1);
                        break;
                    case kAC:
                        push(x0, y0 + fraction(cell.a, cell.c, level) * (y1 - y0));
                        break;
                    case kBD:
                        push(x1, y0 + fraction(cell.b, cell.d, level) * (y1 - y0));
                        break;
                    }
                };
                for (const auto& pair : kSegmentPairs) {
                    if (!crossed(x, pair[0]) || !crossed(x, pair[1]))
                        continue;
                    out.elements.push_back({2, k + 1, 0});
                    point(pair[0]);
                    point(pair[1]);
                }
            }
    }
}

void BuildContourRegions(const std::vector<double>& grid, int levelCount, int nx, int ny, const ContourAxes& axes,
                         PolygonElements& out, bool onSurface)
{
    paintRegions(grid, levelCount, nx, ny, [&](int, const std::array<Vertex, 4>& corners, int band) {
        if (band < 1)
            return;
        records::FacetEntry polygon;
        std::size_t n = 0;
        for (const Vertex& v : corners) {
            polygon.values[n++] = v.x;
            polygon.values[n++] = v.y;
            // On a surface the value becomes a height as a fraction of the z extent, or 0 when
            // that extent is 0 and cannot divide.
            if (onSurface)
                polygon.values[n++] = axes.zExtent != 0.0 ? (v.v - axes.zLow) / axes.zExtent : 0.0;
            else if (axes.threeD)
                polygon.values[n++] = 0.0;
        }
        out.headers.push_back({1, 1000 + band});
        out.polygons.push_back(polygon);
    });
}

int CountContourRegions(const std::vector<double>& grid, int levelCount, int nx, int ny)
{
    ContourLevelTable& table = contourLevels();
    int total = 0;
    int first = -1, last = -1;
    paintRegions(grid, levelCount, nx, ny, [&](int k, const std::array<Vertex, 4>&, int band) {
        if (band < 1)
            return;
        ++total;
        first = first < 0 ? k : std::min(first, k);
        last = std::max(last, k);
    });
    if (first < 0) {
        table.firstInUse = table.lastInUse = 0;
    } else {
        // Level k may have emitted band k, which begins at level k - 1, so the range starts one
        // level earlier: polygons from k = 3 on give a start of 2.
        table.firstInUse = first > 0 ? first - 1 : 0;
        table.lastInUse = last;
    }
    return total;
}

void AddContourLegend(int levelCount, bool lines)
{
    orvan::PaneGraphBuilder& builder = graphBuilder();
    records::PaneGraphRecord* record = moduleContext().currentGraph();
    if (!record)
        return;
    record->legendFlag = 1;
    const auto& at = record->Legpos;
    builder.AddGraphText("{4}", orvan::kLegendText, at[0], at[1], 0.0);
    for (int r = 0; r < kLegendRows; ++r) {
        const std::string row{'{', static_cast<char>('A' + r), '}'};
        builder.AddGraphText(row, orvan::kLegendText, at[0] + at[2], at[1] - (r + 1) * at[3], 0.0);
    }
    const ContourLevelTable& table = contourLevels();
    const int count = std::clamp(levelCount, 0, kMaxContourLevels);
    // A band needs the level above it: the painted legend stops one level below the top.
    const int last = lines ? std::min(table.lastInUse, count - 1) : std::min(table.lastInUse, count - 2);
    for (int k = table.firstInUse; k <= last; ++k) {
        const double level = table.level[static_cast<std::size_t>(k)];
        const std::string label =
            lines ? FormatNumber(level, 16)
                  : FormatNumber(level, 16) + "-" + FormatNumber(table.level[static_cast<std::size_t>(k + 1)], 16);
        builder.SetGraphTitleLine(label, 10 + k - table.firstInUse);
    }
}

void AddLegendLines(int levelCount, const ContourAxes& axes, LineElements& out)
{
    const records::PaneGraphRecord* record = legendRecord();
    const ContourLevelTable& table = contourLevels();
    const int count = std::clamp(levelCount, 0, kMaxContourLevels);
    const double lx = record ? record->Legpos[0] : 0.0, ly = record ? record->Legpos[1] : 0.0;
    const double spacing = record ? record->Legpos[3] : 0.0;
    const int last = std::min(table.lastInUse, count - 1);
    for (int k = table.firstInUse; k <= last; ++k) {
        // Legend places are fractions of the plot frame, but these lines need axis units: ly 0.9
        // and spacing 0.05 put the first row at 0.85, which for yLow 0 and yExtent 200 is 170.
        const double y = (ly - (k - table.firstInUse + 1) * spacing) * axes.yExtent + axes.yLow;
        out.elements.push_back({2, k + 1, 0});
        for (double x : {lx - kLegendHalfWidth, lx + kLegendHalfWidth}) {
            out.points.push_back(x * axes.xExtent + axes.xLow);
            out.points.push_back(y);
            if (axes.threeD)
                out.points.push_back(0.0);
            out.points.push_back(-2.0);
        }
    }
    // Empty elements without points fill up to count, so the number added follows levelCount and
    // not the levels in use: with 10 levels and 3 to 6 in use, 4 lines and 6 empty ones.
    const int used = count > 0 ? last - table.firstInUse + 1 : 0;
    for (int k = std::max(used, 0); k < count; ++k)
        out.elements.push_back({0, 0, 0});
}

void AddLegendBoxes(int levelCount, BoxElements& out)
{
    const records::PaneGraphRecord* record = legendRecord();
    const ContourLevelTable& table = contourLevels();
    const int count = std::clamp(levelCount, 0, kMaxContourLevels);
    const double lx = record ? record->Legpos[0] : 0.0, ly = record ? record->Legpos[1] : 0.0;
    const double spacing = record ? record->Legpos[3] : 0.0;
    const int last = std::min(table.lastInUse, count - 2);
    int written = 0;
    for (int k = table.firstInUse; k <= last; ++k, ++written) {
        const double y = ly - (k - table.firstInUse + 1) * spacing;
        out.headers.push_back({1, 1100 + std::min(k + 1, kLegendRows)});
        out.boxes.push_back({lx - kLegendHalfWidth, y - kLegendHalfWidth, lx + kLegendHalfWidth, y + kLegendHalfWidth});
    }
    // Fills the headers up to count - 1 without adding boxes: 8 levels with 2 to 4 in use give 3
    // boxes and 4 empty headers.
    for (; written < count - 1; ++written)
        out.headers.push_back({0, 0});
}

} // namespace modframework
