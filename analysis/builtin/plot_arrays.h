#pragma once

// The point arrays a graph pane fills before it hands its points to the graph builder.

#include <cstdint>
#include <vector>

#include "records/export.h"
#include "records/graph_record.h"

namespace orvan {

struct PlotArrays {
    std::vector<records::PointSeries> series;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::int32_t> rows;  // the 0-based data row of each point
    std::vector<double> z;           // kind 3 only
};

// A table of `seriesCount` series and arrays of `pointCount` points (with z values for kind 3):
// 1, or 0 after message 1001 with nothing allocated.
ORVAN_EXPORT int AllocPlotArrays(int seriesCount, int pointCount, int kind, PlotArrays& arrays);

// The polar pair (radius, angle in radians) becomes (x, y) in place.
ORVAN_EXPORT void PolarToXY(double& radius, double& angle);

}  // namespace orvan
