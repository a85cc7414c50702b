#pragma once

// Contours of a function sampled on a rectangular grid, shared by every module that draws
// response surfaces: the module-wide level table, the contour line segments, the painted bands
// between levels, and the legend of either. The routines append to the element lists of the
// graph being built; none draws anything itself.
//
// A grid holds (nx + 1) x (ny + 1) values, point (i, j) at i + j (nx + 1); -32768.0 is a missing
// value, and every cell with a missing corner is left out.

#include <array>
#include <vector>

#include "records/graph_record.h"

namespace modframework {

inline constexpr int kMaxContourLevels = 51;
inline constexpr double kContourMissing = -32768.0;

// The levels of the pane being built, ascending, and the first and last level in use (indexes).
struct ContourLevelTable {
    std::array<double, kMaxContourLevels> level{};
    int count = 0;
    int firstInUse = 0;
    int lastInUse = 0;
};
ContourLevelTable& contourLevels();

// From, To and By of a contour pane; -32768.0 in From means automatic levels.
struct ContourRange {
    double from = kContourMissing;
    double to = kContourMissing;
    double by = kContourMissing;
};

// Fills the level table from the values' range [zMin, zMax] and returns the number of levels (2
// to 51). Automatic levels: the nice scale of the range in automaticCount - 1 steps and one step
// beyond; the levels found are written back into range, so that later builds keep them. Given
// levels: To is moved up to the last whole step of By. More than 51 levels are spread evenly
// from From to To.
int ComputeContourLevels(double zMin, double zMax, int automaticCount, ContourRange& range);

// Where the grid lies: the axis scales of the graph (data units) and whether it is 3-D.
struct ContourAxes {
    double xLow = 0.0, xExtent = 1.0;
    double yLow = 0.0, yExtent = 1.0;
    double zLow = 0.0, zExtent = 1.0;
    bool threeD = false;
};

// The line elements of a graph: one entry (point count, line style, marker style) per element
// and the packed points, x, y[, z] and a label value each.
struct LineElements {
    std::vector<records::PointSeries> elements;
    std::vector<double> points;
};

// The polygons of a graph: one entry (1, pattern) per polygon, each twelve doubles.
struct PolygonElements {
    std::vector<records::SeriesEntry> headers;
    std::vector<records::FacetEntry> polygons;
};

// Legend boxes: (1, pattern) and one rectangle each; (0, 0) marks an empty entry.
struct BoxElements {
    std::vector<records::SeriesEntry> headers;
    std::vector<records::RectangleEntry> boxes;
};

// The number of segments BuildContourSegments appends for the same grid and levels.
int CountContourCrossings(const std::vector<double>& grid, int levelCount, int nx, int ny);

// For every level, column and row: one two-point element (style level + 1) for every pair of
// cell edges that the level crosses, in axis units, on the floor of the box in 3-D.
void BuildContourSegments(const std::vector<double>& grid, int levelCount, int nx, int ny, const ContourAxes& axes,
                          LineElements& out);

// The painted bands in plot-frame units (x = i / nx, y = j / ny): pattern 1000 + band, rows from
// the back to the front. With onSurface, each vertex carries its value's height on the z axis;
// otherwise z is 0 in a 3-D graph and absent in a flat one.
void BuildContourRegions(const std::vector<double>& grid, int levelCount, int nx, int ny, const ContourAxes& axes,
                         PolygonElements& out, bool onSurface);

// The number of polygons BuildContourRegions writes for the same grid and levels; sets the
// levels in use to those that paint anything (the first one lowered by one when above 0).
int CountContourRegions(const std::vector<double>& grid, int levelCount, int nx, int ny);

// The legend of the graph being built: its heading "{4}", twenty rows "{A}" to "{T}" and the
// labels of the levels in use in title lines 10 onward: each level (lines) or each band
// "level-next level" (painted regions, at most levelCount - 1 bands).
void AddContourLegend(int levelCount, bool lines);

// One sample line per level in use beside its legend row (tag -2.0), empty elements for the
// other levels, so that there is one element per level.
void AddLegendLines(int levelCount, const ContourAxes& axes, LineElements& out);

// One box per band in use beside its legend row (pattern 1100 + band, at most 1120), empty
// entries for the others: levelCount - 1 entries in all.
void AddLegendBoxes(int levelCount, BoxElements& out);

} // namespace modframework
