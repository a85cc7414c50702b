/*
 * Turns a grid of surface heights into line and polygon elements and appends such elements to the
 * graph being built. The grid holds nx + 1 values per row of constant y, row after row, and both
 * generators index it that way. Mesh points are in data units taken from the axis scales, while
 * facet corners are fractions of the axes. The generators only fill the caller's lists; the append
 * functions pass these on to the builder.
 */
#include "modules/framework/surface_plots.h"

#include <algorithm>
#include <array>

#include "kit/graph_builder.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "records/pane_graph_record.h"

namespace modframework {

ContourAxes AxesOf(const records::PaneGraphRecord& r, bool threeD)
{
    return {r.axisScales[0].offset,
            r.axisScales[0].factor,
            r.axisScales[1].offset,
            r.axisScales[1].factor,
            r.axisScales[2].offset,
            r.axisScales[2].factor,
            threeD};
}

void AddMeshLines(LineElements& out, const std::vector<double>& grid, int nx, int ny, const ContourAxes& a,
                  bool rowsOnly, bool outline)
{
    // Four numbers per point: x, y, height and tag. With nx = 2 the node (1, 1) reads grid[1 + 1 *
    // 3], the fifth value. The extent is multiplied before the division, which keeps it in
    // floating point; nx and ny must be above 0.
    const auto point = [&](int i, int j) {
        out.points.push_back(a.xLow + a.xExtent * i / nx);
        out.points.push_back(a.yLow + a.yExtent * j / ny);
        out.points.push_back(grid[static_cast<std::size_t>(i + j * (nx + 1))]);
        out.points.push_back(-1.0);
    };
    for (int j = 0; j <= ny; ++j) {
        if (outline && j != 0 && j != ny)
            continue;
        // The element states only how many points it owns, so exactly nx + 1 points must follow it
        // in the list.
        out.elements.push_back({nx + 1, 1, 0});
        for (int i = 0; i <= nx; ++i)
            point(i, j);
    }
    if (rowsOnly)
        return;
    for (int i = 0; i <= nx; ++i) {
        if (outline && i != 0 && i != nx)
            continue;
        out.elements.push_back({ny + 1, 1, 0});
        for (int j = 0; j <= ny; ++j)
            point(i, j);
    }
}

void AddSolidFacets(PolygonElements& out, const std::vector<double>& grid, int nx, int ny, const ContourAxes& axes)
{
    for (int j = ny - 1; j >= 0; --j)
        for (int i = 0; i < nx; ++i) {
            records::FacetEntry facet;
            // The corners run around the cell, so consecutive ones share an edge.
            const std::array<std::array<int, 2>, 4> corners = {{{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
            std::size_t n = 0;
            for (const auto& c : corners) {
                const double v = grid[static_cast<std::size_t>(c[0] + c[1] * (nx + 1))];
                facet.values[n++] = static_cast<double>(c[0]) / nx;
                facet.values[n++] = static_cast<double>(c[1]) / ny;
                // A flat z axis would divide by zero, so its corners count as missing. Otherwise a
                // value of 15 on an axis from 10 with extent 20 gives 0.25; values beyond the axis
                // are not clipped.
                facet.values[n++] = v == kContourMissing || axes.zExtent == 0.0 ? kContourMissing
                                                                                : (v - axes.zLow) / axes.zExtent;
            }
            out.headers.push_back({1, 1});
            out.polygons.push_back(facet);
        }
}

void SetScaledTickCounts(int axes)
{
    const records::PaneGraphRecord& r = *moduleContext().currentGraph();
    for (int axis = 1; axis <= axes; ++axis) {
        // Six ticks bound five intervals, and an extent of 10 then gives major steps of 2 to
        // subdivide. The minimum of 1 keeps the division below valid with one tick or none.
        const int major = std::max(orvan::StoredTickCount(r, static_cast<std::size_t>(axis - 1)) - 1, 1);
        const double extent = r.axisScales[static_cast<std::size_t>(axis - 1)].factor;
        SetAxisTickCounts(axis, major, MinorTickCount(extent / major), 0);
    }
}

void AppendLineElements(const LineElements& lines)
{
    // Elements and points go to the end of their lists together, so the counts still match the
    // points in order.
    orvan::PaneGraphBuilder& g = graphBuilder();
    g.series.insert(g.series.end(), lines.elements.begin(), lines.elements.end());
    g.pointBlock.insert(g.pointBlock.end(), lines.points.begin(), lines.points.end());
}

void AppendPolygonElements(const PolygonElements& polygons)
{
    orvan::PaneGraphBuilder& g = graphBuilder();
    g.shapeGroups.insert(g.shapeGroups.end(), polygons.headers.begin(), polygons.headers.end());
    g.shapes.insert(g.shapes.end(), polygons.polygons.begin(), polygons.polygons.end());
}

void AppendBoxElements(const BoxElements& boxes)
{
    orvan::PaneGraphBuilder& g = graphBuilder();
    g.regionGroups.insert(g.regionGroups.end(), boxes.headers.begin(), boxes.headers.end());
    g.regions.insert(g.regions.end(), boxes.boxes.begin(), boxes.boxes.end());
}

} // namespace modframework
