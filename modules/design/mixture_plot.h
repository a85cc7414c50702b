#pragma once

// The numbers behind the mixture response and trace plots: the fitted model at a blend, the
// model on a grid of two pseudo-component fractions within three chosen components, the map of
// two fractions to the plotting triangle (a at the top, b bottom left, c bottom right), and the
// painted bands of such a grid, each cell split into two triangles along the diagonal that
// runs parallel to the triangle's third side.

#include <span>
#include <string>
#include <vector>

#include "modules/design/mixture_fit.h"
#include "modules/framework/contour_geometry.h"

namespace dumarel {

// The components' limits and the mixture total.
struct MixtureDesign {
    std::vector<double> low;
    std::vector<double> high;
    double total = 1.0;
    double lowSum() const;
};

// The fitted model at a blend of amounts, or of pseudo-components with `pseudo`: the sum of
// each fitted term's coefficient times its product (no constant, no check of the limits).
double EvaluateMixtureModel(const MixtureFit& fit, const MixtureDesign& design, std::span<const double> blend,
                            bool pseudo);

// The model on (nx + 1) x (ny + 1) points, point (i, k) at k (nx + 1) + i: a takes the fraction
// u = x0 + xs i / nx and b the fraction v = y0 + ys k / ny of what a, b and c share above their
// lower limits, c the rest; the other components keep their amounts in `blend`. A point with a,
// b or c outside its limits is missing (-32768).
struct MixtureGrid {
    std::vector<double> values;
    double lowest = -32768.0;
    double highest = -32768.0;
};
struct GridAxes {
    double x0 = 0.0, xs = 1.0, y0 = 0.0, ys = 1.0;
};
MixtureGrid FillMixtureGrid(const MixtureFit& fit, const MixtureDesign& design, int a, int b, int c, int nx, int ny,
                            std::vector<double> blend, const GridAxes& axes = {});

// The plotting triangle's coordinate of the point with fractions a (top vertex) and b (bottom
// left): which = 1 the vertical one, otherwise the horizontal one; -32768 outside the simplex.
double SimplexPlotCoordinate(double a, double b, int which);

// The painted bands of a grid of nx x ny cells at plot positions (i / nx, k / ny), for the first
// `levelCount` levels of the pane's level table: one polygon per triangle piece and band
// (pattern 1000 + band; band 0, below the first level, is never painted), rows from the back.
// Each polygon has four vertices (a triangle piece repeats its first one), (x, y, height) in a
// 3-D graph, (x, y) in a flat one; with `onSurface` the height is the value on the z axis.
// The count is exactly what the build appends; it also sets the legend's levels in use.
int CountTriangleContourBands(const std::vector<double>& grid, int levelCount, int nx, int ny);
void BuildTriangleContourBands(const std::vector<double>& grid, int levelCount, int nx, int ny,
                               const modframework::ContourAxes& axes, modframework::PolygonElements& out,
                               bool onSurface);

// The solid surface: one polygon (pattern 1) per grid cell, rows of increasing v, each row's
// columns from the last to the first, corners (i, k), (i + 1, k), (i + 1, k + 1), (i, k + 1)
// mapped to the triangle at the height of the model on the z axis (z0 to z1). A cell with one
// corner beyond the simplex is drawn as a triangle (that corner takes the next one's place),
// one with more is left out.
void BuildMixtureSurfaceCells(const MixtureFit& fit, const MixtureDesign& design, int a, int b, int c, int nx, int ny,
                              std::vector<double> blend, double z0, double z1, modframework::PolygonElements& out);

// The trace of component i through the reference blend r (pseudo-components): at pseudo value t
// component i is t and each other one keeps its share of the rest. Missing when the others'
// reference sum to 0 (no direction).
double MixtureTraceValue(const MixtureFit& fit, const MixtureDesign& design, std::span<const double> reference,
                         int i, double t);

} // namespace dumarel
