#pragma once

// Smooth curves through the points of a scatterplot: running means, running lines and locally
// weighted regression (plain and robust). Every scatterplot pane that offers a smoothed curve,
// the regressions' among them, calls SmoothCurve with its x and y values; the building blocks
// are exposed for their tests.

#include <span>
#include <vector>

#include "records/export.h"

namespace orvan {

class PaneGraphBuilder;

// The pane graph record's smoothing method.
enum SmoothingMethod : int {
    kNoSmoothing = 0,
    kRunningMeans = 1,
    kRunningLines = 2,
    kLowess = 3,
    kRobustLowess = 4,
};

// One smoothed y per valid point (x and y both present), in order of increasing x.
struct SmoothedCurve {
    std::vector<double> x;
    std::vector<double> y;
};

// Where locally weighted regression is fitted: at every point, or, on long columns, at enough
// points that straight lines between them stay within a small share of a pixel of the curve
// on any plot of the points (short columns are fitted at every point either way).
enum class LowessFitting { AtEveryPoint, ForDrawing };

// How the span gives the half width of a window over m valid points. The program's own panes
// take the points a window covers, span x m / 100, rounded down, and half of one less than that
// rounded down; the modules' panes round both up (11 points at span 50: half width 2 and 3).
enum class SmoothingWindow { CoveredRoundedDown, CoveredRoundedUp };

// The curve of the method with a span in percent of the valid points; empty when the method is
// none or unknown, or fewer than three pairs are valid. Missing values are -32768.0.
ORVAN_EXPORT SmoothedCurve SmoothCurve(std::span<const double> x, std::span<const double> y, int method,
                                       int spanPercent, LowessFitting fitting = LowessFitting::ForDrawing,
                                       SmoothingWindow window = SmoothingWindow::CoveredRoundedDown);

// Adds the curve of the method as one more series of the graph being built: a line (style 6)
// without markers, its points marked as drawn construction. False (nothing added) when there
// is no curve.
ORVAN_EXPORT bool AddSmoothCurve(PaneGraphBuilder& g, std::span<const double> x, std::span<const double> y, int method,
                                 int spanPercent, SmoothingWindow window = SmoothingWindow::CoveredRoundedDown);

// Half the window of the running smoothers for m valid points: at least 1.
ORVAN_EXPORT int SmoothingHalfWindow(int spanPercent, int m,
                                     SmoothingWindow window = SmoothingWindow::CoveredRoundedDown);

// The smoothers over the first m entries of order (the valid points in order of increasing x),
// which index x and y. LowessSmooth's pass 1 writes |residual| into residuals (indexed like x)
// instead of curve points; pass 2 weighs by those residuals with the scale (0: by distance only).
// With a tolerance, it fits where straight lines between fits would stray farther than that from
// the curve and joins the fits by lines elsewhere; 0 fits every point.
ORVAN_EXPORT SmoothedCurve RunningMeanSmooth(std::span<const double> x, std::span<const double> y,
                                             std::span<const int> order, int half);
ORVAN_EXPORT SmoothedCurve RunningLineSmooth(std::span<const double> x, std::span<const double> y,
                                             std::span<const int> order, int half);
ORVAN_EXPORT SmoothedCurve LowessSmooth(std::span<const double> x, std::span<const double> y,
                                        std::span<const int> order, int q, int pass, double scale,
                                        std::span<double> residuals, double tolerance = 0.0);

// The median of the values present (-32768.0 values are left out); -32768.0 when none is.
ORVAN_EXPORT double MedianOfValid(std::span<const double> values);

} // namespace orvan
