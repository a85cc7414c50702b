#pragma once

// The seven graph panes of One-Variable Analysis (items 8 to 14), which the one-column plots
// reuse, and the parts of their drawings that are worked out apart from any graph: the normal
// plot's fitted line and the density trace (the box-and-whisker construction is the kit's).

#include <cstdint>
#include <array>
#include <span>
#include <vector>

#include "kit/box_whisker.h"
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
