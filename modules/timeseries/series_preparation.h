// What every time-series procedure does first with its data: the checks that the series can be
// analysed, the missing values inside it replaced by estimates, the period index, and the
// statistics shared by the panes. Plain functions over plain values; the record's side is
// PrepareSeries (time_series_analysis.h).
#pragma once

#include <span>
#include <vector>

#include "modules/timeseries/adjustments.h"
#include "records/missing_value.h"

namespace sevorn {

// The value at position 0 of the polynomial of lowest degree through the neighbours present
// at positions -2, -1, +1 and +2 (the missing value marks one that is absent); false, and
// nothing written, with fewer than two.
bool EstimateMissingValue(double& out, double before2, double before1, double after1, double after2);

// Replaces each missing value among the first n, in order, by the estimate from the values
// `step` and 2 `step` positions away (1 and 2 without a season); an estimate serves the
// positions after it. The number replaced, or -1 when an estimate failed (filling stops there).
int FillMissingValues(std::span<double> values, int season);

// What the preparation is asked.
struct PreparationInput {
    int variant = 0;         // 0 descriptive, 1 smoothing, 2 seasonal decomposition, 3 forecasting
    int season = 0;          // s; 0 none
    double startIndex = 1.0;
    double samplingInterval = 1.0;
    // The adjustments; their season, start and interval are the ones above.
    AdjustmentSettings adjustments{};
};

struct PreparedSeries {
    int errorId = 0; // 0, or the message id of why the series cannot be analysed (3: no data)
    int length = 0;  // n: the position of the last present value + 1
    int estimated = 0;
    bool dataPositive = false;
    std::vector<double> filled;   // n values, missing values replaced
    std::vector<double> adjusted; // n values, the series after the adjustments
    std::vector<double> decomposed; // seasonal decomposition: the n values it was given
    std::vector<double> timeIndex; // n period values
    double minimum = records::kMissing; // of the adjusted series
    double maximum = records::kMissing;
    double median = records::kMissing;
    AdjustmentState adjustment;
};

// The checks, the filling, the adjustments, the index and the median of the raw data x (one
// value per row). A failing adjustment names itself in the error id; the later ones still run.
PreparedSeries PrepareSeriesValues(std::span<const double> x, const PreparationInput& input);

} // namespace sevorn
