// The adjustments made to a time series before it is analysed, in their fixed order: division
// by trading days, deflation, a mathematical transformation, seasonal adjustment, trend removal
// and differencing; and their inversion, which brings values of the adjusted scale back to the
// scale of the data. Plain functions over plain values.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "records/missing_value.h"

namespace sevorn {

enum AdjustmentStep : int {
    kTradingDaysStep = 0,
    kInflationStep = 1,
    kMathStep = 2,
    kSeasonalStep = 3,
    kTrendStep = 4,
    kDifferencingStep = 5,
};
inline constexpr int kAdjustmentSteps = 6;

// What the user chose.
struct AdjustmentSettings {
    bool tradingDaysGiven = false;
    std::span<const double> tradingDays{}; // one per row
    double inflationRate = 0.0;          // percent per period
    int inflationTiming = 0;             // 0 end, 1 middle of the period
    int mathAdjust = 0;                  // 0 none, 1 ln, 2 log10, 3 sqrt, 4 reciprocal, 5 power, 6 Box-Cox
    double mathPower = 1.0;
    double boxCoxPower = 1.0;
    double boxCoxAddend = 0.0;
    int season = 0;                      // s
    int seasonalAdjust = 0;              // 0 none, 1 multiplicative, 2 additive
    int decompMethod = 0;                // seasonal decomposition's own: 0 multiplicative, 1 additive
    int withheld = 0;                    // forecasting's periods withheld for validation
    int trendAdjust = 0;                 // 0 none, 1 linear, 2 quadratic, 3 exponential, 4 S-curve
    double startIndex = 1.0;
    double samplingInterval = 1.0;
    int diffOrder = 0;                   // d
    int seasonalDiffOrder = 0;           // D
};

// What the steps leave for the panes and the inversion.
struct AdjustmentState {
    bool adjusted = false;
    double boxCoxGeoMean = records::kMissing;
    std::array<double, 3> trendCoef{}; // a, b, c
    std::vector<double> trendCycle;
    std::vector<double> seasonalIndices; // percent (multiplicative) or units of the data
    std::vector<double> irregular;
    std::vector<double> differencingSaved; // pushed in the order the differencing removed them
};

// Applies one step to the values in place; false when it cannot be applied to them (the values
// already transformed stay so). The variant (2 seasonal decomposition, 3 forecasting) changes
// the seasonal step.
bool ApplyAdjustment(std::span<double> x, int step, int variant, const AdjustmentSettings& settings,
                     AdjustmentState& state);

// The value at position t with one of steps 0 to 4 undone, or the missing value.
double InvertAdjustmentStep(double v, int t, int step, const AdjustmentSettings& settings,
                            const AdjustmentState& state);
// Steps 4 to 0 undone in turn; missing as soon as one step gives missing.
double InvertAdjustments(double v, int t, const AdjustmentSettings& settings, const AdjustmentState& state);

// Undoes the differencing of the series x (n values) and of y (its fitted values and m
// forecasts), in place, from the values the differencing removed.
void UndoDifferencing(std::span<double> x, std::span<double> y, const AdjustmentSettings& settings,
                      const AdjustmentState& state);

} // namespace sevorn
