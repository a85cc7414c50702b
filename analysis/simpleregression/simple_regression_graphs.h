#pragma once

// The five graph panes of Simple Regression and the points they place.

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/simpleregression/simple_regression_fit.h"
#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

// The fitted curve and both pairs of limits at the given x values on the Y scale, each pair
// with the larger value first; -32768 where x lies outside the model's X domain (and for the
// limits with two rows).
struct SimpleRegCurves {
    std::vector<double> x, fitted, upperMean, lowerMean, upperPrediction, lowerPrediction;
};
ORVAN_EXPORT SimpleRegCurves SimpleRegFittedCurves(const SimpleRegResults& fit, int model, std::span<const double> xs,
                                                   double level);

// One point of a residual plot per used row, in row order: x is the row's X (variant 0), its
// predicted value (1) or its row number from 1 (2); the residual is plain or studentized (0 when
// the deleted standard error is 0).
struct SimpleRegResidualPoint {
    double x;
    double residual;
    std::int32_t row; // from 0
};
ORVAN_EXPORT std::vector<SimpleRegResidualPoint> SimpleRegResidualPoints(const SimpleRegData& data,
                                                                         const SimpleRegResults& fit, int model,
                                                                         int variant, bool studentized);

ORVAN_EXPORT int SimpleRegFittedPlotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int SimpleRegObservedPredictedPane(records::PaneView* view, int slot, int item);
// Items 10, 11 and 12: residuals against X (variant 0), the predicted value (1), the row number (2).
ORVAN_EXPORT int SimpleRegResidualPlotPane(records::PaneView* view, int slot, int item, int variant);

} // namespace orvan
