#pragma once

// The seven graph panes of One-Variable Analysis (items 8 to 14), which the one-column plots
// reuse, and the parts of their drawings that are worked out apart from any graph: the
// box-and-whisker construction, the normal plot's fitted line and the density trace.

#include <cstdint>
#include <array>
#include <span>
#include <vector>

#include "kit/sample_statistics.h"
#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

ORVAN_EXPORT int OneVarScatterplotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarBoxPlotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarHistogramPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarQuantilePlotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarNormalPlotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarDensityTracePane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarSymmetryPlotPane(records::PaneView* view, int slot, int item);

// The feature words the graph panes give the window for their toolbar and graph commands.
inline constexpr std::uint32_t kScatterplotTools = 0x49937;
inline constexpr std::uint32_t kVerticalBoxPlotTools = 0x20BA10;
inline constexpr std::uint32_t kHorizontalBoxPlotTools = 0x20B910;
inline constexpr std::uint32_t kHistogramTools = 0xBB00;
inline constexpr std::uint32_t kQuantilePlotTools = 0xB935;
inline constexpr std::uint32_t kNormalPlotHorizontalTools = 0xBA15; // percentages across
inline constexpr std::uint32_t kNormalPlotVerticalTools = 0xB915;   // percentages up
inline constexpr std::uint32_t kDensityTraceTools = 0xBB00;
inline constexpr std::uint32_t kSymmetryPlotTools = 0xB860;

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

// The fitted line z = slope (v - centre) of a normal probability plot; the slope is missing
// (-32768.0) where the line is the vertical one through the centre.
struct NormalPlotLine {
    double slope = 0.0;
    double centre = 0.0;
};
enum class NormalLineFit { None = 0, Quartiles = 1, LeastSquares = 2 };
// Through the quartiles: centre the median, slope 1.35 / IQR. By least squares over the points
// (v, z).
ORVAN_EXPORT NormalPlotLine FitNormalPlotLine(NormalLineFit fit, const StatisticResults& statistics,
                                              std::span<const double> v, std::span<const double> z);

// The ordered sample with its plotting positions: the i-th smallest present value (rows in
// ascending order of their values) against its position.
struct PlottingPositions {
    std::vector<double> values;
    std::vector<double> positions;
};
// The quantile plot's fractions (i - 0.5) / m.
ORVAN_EXPORT PlottingPositions QuantilePlotPositions(std::span<const double> values, std::span<const int> order);
// The normal plot's normal scores at Blom's positions (i - 3/8) / (m + 1/4).
ORVAN_EXPORT PlottingPositions NormalPlotScores(std::span<const double> values, std::span<const int> order);

// The symmetry plot's pairs: the i-th distance below the median against the i-th above it, from
// the sorted present values; the middle value of an odd count has no partner.
struct SymmetryPairs {
    std::vector<double> below;
    std::vector<double> above;
};
ORVAN_EXPORT SymmetryPairs SymmetryPlotPairs(std::span<const double> sorted, double median);

// The weights of the density trace: 1 + cos(2 pi u) inside |u| < 0.5, and 1 inside |u| <= 0.5.
ORVAN_EXPORT double CosineKernel(double u);
ORVAN_EXPORT double BoxcarKernel(double u);

// The density estimate at x0, x0 + step, ... (points values): the kernel-weighted count of the
// present values (given in ascending order) within the window h, divided by m h.
ORVAN_EXPORT std::vector<double> DensityTrace(std::span<const double> sorted, int m, double x0, double step, int points,
                                              double h, bool cosine);

} // namespace orvan
