#pragma once

// Where the Barchart and the Piechart put their bars, lines, slices and labels, worked out
// apart from the graph so that the panes only place them.

#include <span>
#include <vector>

#include "records/export.h"
#include "records/graph_record.h"

namespace orvan {

struct BarchartLayout {
    bool stacked = false;
    bool percent = false;
    bool vertical = false;
    bool cap = true;        // error lines end in a cross line
    bool hasErrors = false; // an error column is named
    double base = 0.0;
};

// 2 error lines with a cap, 1 without, 0 none (stacked, percent or no error column).
ORVAN_EXPORT int ErrorLineKind(const BarchartLayout& layout);
// The base the bars start from: 0 for one stacked bar.
ORVAN_EXPORT double BarBase(const BarchartLayout& layout);

struct ValueRange {
    double low = 0.0;
    double high = 0.0;
};

// The value axis' range before scaling: from the smaller of 0 and the base to the larger of
// the top and the base; the top is the total (stacked), else the largest value or value plus
// error amount; in percent of the total when asked.
ORVAN_EXPORT ValueRange BarValueRange(std::span<const double> values, std::span<const double> errors, double total,
                                      const BarchartLayout& layout);

struct ChartLine {
    double x0, y0, x1, y1; // in the axes' units
};

struct BarchartShapes {
    std::vector<records::RectangleEntry> bars; // in plot fractions, value axis first smaller
    std::vector<int> styles;                   // fill style of each bar
    std::vector<ChartLine> lines;              // the base line, then the error lines
};

// An axis after scaling: its minimum and range.
struct ScaledAxis {
    double min = 0.0;
    double range = 1.0;
    double at(double v) const { return (v - min) / range; }
};

// The bars (or the stacked bar's segments), the base line and the error lines of n bars
// whose values, error amounts (one per bar; empty without) and total are given.
ORVAN_EXPORT BarchartShapes ComputeBarchartShapes(std::span<const double> values, std::span<const double> errors,
                                                  double total, const BarchartLayout& layout,
                                                  const ScaledAxis& valueAxis, const ScaledAxis& barAxis);

struct PieSlice {
    double from = 0.0; // fraction of the turn where the slice starts, clockwise from the top
    double to = 0.0;
    double middle = 0.0; // its middle angle, radians counter-clockwise from the horizontal
    bool leftHalf = false;
    double pull = 0.0;                 // pull-out distance (0.2 x size for the slice pulled out)
    double shiftX = 0.0, shiftY = 0.0; // how far its leader line and label move with it
    double leaderX[3]{}, leaderY[3]{}; // in plot fractions
    double labelX = 0.0, labelY = 0.0; // the label's anchor
};

// The slices of the values (total above zero) for a pie of `size` percent with slice
// `exploded` (from 1; 0 none) pulled out.
ORVAN_EXPORT std::vector<PieSlice> ComputePieSlices(std::span<const double> values, int size, int exploded);

} // namespace orvan
