// The graph panes of Forecasting that show its own results: the time sequence and forecast
// plots of the selected model with its limits, and the plots of its residuals (against time,
// or their normal probability plot).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/pane_view.h"

namespace sevorn {

// Items 8 and 9: the data with the one-step forecasts and then the forecasts with their limits;
// item 9 only from the last observation on, and only when there are forecasts.
int ForecastPlotPane(records::PaneView* view, int slot, int item);
// Item 10: by the record's residual plot form, the residuals against time or their normal
// probability plot with the probabilities across or up.
int ResidualPlotPane(records::PaneView* view, int slot, int item);

// The present residuals in ascending order with their rows, the normal score of the i-th at
// (i - 0.375) / (m + 0.25), and the reference line through the median with slope 1 / (IQR /
// 1.35) (missing when the quartiles are equal).
struct NormalPlotPoints {
    std::vector<double> residuals;
    std::vector<double> scores;
    std::vector<std::int32_t> rows;
    double median = records::kMissing;
    double slope = records::kMissing;
};
NormalPlotPoints ResidualNormalPoints(std::span<const double> residuals);

} // namespace sevorn
