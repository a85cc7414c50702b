#pragma once

// What the response-surface panes of the modules share besides the contour geometry: the axes
// of the graph being built as the geometry wants them, the mesh of a surface, the solid facets,
// the tick counts of the scaled axes, and the element lists handed to the graph builder.

#include <vector>

#include "modules/framework/contour_geometry.h"

namespace records {
struct PaneGraphRecord;
}

namespace modframework {

// The axis scales (low value and extent) of x, y and z of the pane's record.
ContourAxes AxesOf(const records::PaneGraphRecord& r, bool threeD);

// Grid rows (j = 0..ny, each nx + 1 points) and, unless rowsOnly, columns through the grid's
// values in data units, style 1, tag -1; with outline only the first and last of each.
void AddMeshLines(LineElements& out, const std::vector<double>& grid, int nx, int ny, const ContourAxes& axes,
                  bool rowsOnly, bool outline);

// The facets of a solid surface, the back row first, each row from left to right: corners in
// plot-frame units, z the value's height on the z axis (a missing value stays missing).
void AddSolidFacets(PolygonElements& out, const std::vector<double>& grid, int nx, int ny, const ContourAxes& axes);

// Major intervals of the first `axes` scaled axes from their ticks, with their minor divisions.
void SetScaledTickCounts(int axes);

// The lists handed to the graph being built.
void AppendLineElements(const LineElements& lines);
void AppendPolygonElements(const PolygonElements& polygons);
void AppendBoxElements(const BoxElements& boxes);

} // namespace modframework
