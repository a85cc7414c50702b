#pragma once

// Tukey's box and whiskers of a sample and the figure that draws it: worked out apart from any
// graph, for every box-and-whisker plot of the program and the modules.

#include <array>
#include <span>

#include "kit/sample_statistics.h"
#include "records/export.h"

namespace orvan {

// Tukey's box and whiskers of one sample, in data units.
struct BoxWhisker {
    double q1 = 0.0;
    double median = 0.0;
    double q3 = 0.0;
    double mean = 0.0;
    // Inner fences 1.5 and outer fences 3 interquartile ranges beyond the quartiles.
    double lowerInner = 0.0;
    double upperInner = 0.0;
    double lowerOuter = 0.0;
    double upperOuter = 0.0;
    // The whisker ends: the extremes, or with outside points flagged the extremes within the
    // inner fences.
    double low = 0.0;
    double high = 0.0;
    // The ends of the median notch (both the median without a notch).
    double notchLow = 0.0;
    double notchHigh = 0.0;
    // Counted only when outside points are flagged: beyond an inner fence but not an outer
    // one, and beyond an outer fence.
    int outside = 0;
    int farOutside = 0;
};

// From the values (missing ones skipped) and their count, average, median and quartiles.
ORVAN_EXPORT BoxWhisker ComputeBoxWhisker(std::span<const double> values, const StatisticResults& statistics,
                                          bool flagOutside, bool notch);

// A point of the box figure: a value along the data axis and an offset across it (the box
// reaches 0.8 either side, the notch turns at 0.5, a whisker's end is 0.2).
struct BoxFigurePoint {
    double value;
    double offset;
};

// The outline drawn in one stroke: whisker caps, the notched box and the median line.
ORVAN_EXPORT std::array<BoxFigurePoint, 23> BoxOutline(const BoxWhisker& b);

// The filled inside of the box as seven quadrilaterals (the triangles repeat a corner). A notch
// reaching past the box is cut back to the box's ends, where its slope meets them.
ORVAN_EXPORT std::array<std::array<BoxFigurePoint, 4>, 7> BoxFill(const BoxWhisker& b);

} // namespace orvan
