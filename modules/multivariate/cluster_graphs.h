#pragma once

// The geometry of Cluster Analysis' graphs: the smooth outline drawn around a cluster on the
// 2D scatterplot, and the lines of the dendrogram from the merge schedule.

#include <array>
#include <span>
#include <vector>

#include "modules/multivariate/cluster_analysis.h"

namespace polmare {

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
};

// The angle of (x, y) about the origin, in (-pi/2, 3pi/2): pi/2 or -pi/2 on the y axis.
double PolarAngle(double x, double y);

// A smooth closed curve through the points in their order: the first point, then ten points
// along each side up to the next point, the last one back at the first point (10 m + 1 points
// for m distinct points). A point equal to its predecessor is dropped; two points are closed
// through a copy of the first. Empty for fewer than two distinct points.
std::vector<PlotPoint> SmoothClosedOutline(std::span<const PlotPoint> points);

// The outline of a cluster's points: its eight extreme points (smallest and largest x, y and
// both diagonals, the first on ties) in order of their angle about the cluster's centre, run
// through SmoothClosedOutline.
std::vector<PlotPoint> ClusterOutline(std::span<const double> xs, std::span<const double> ys);

// The dendrogram of a hierarchical clustering into k clusters: the leaves at (P + 0.5) / n
// across, each merge stage a bracket from its two clusters' heights up to its distance, a
// cluster that stays a single item a point at height 0.
struct Dendrogram {
    std::vector<double> leafX;                     // per item index; -1 for an item not in use
    std::vector<std::array<PlotPoint, 4>> brackets; // per stage
    std::vector<PlotPoint> singletons;
    double top = 0.0;                              // the largest stage distance, at least 0
};
Dendrogram DendrogramOf(const ClusterAnalysis& a, int clusters);

} // namespace polmare
