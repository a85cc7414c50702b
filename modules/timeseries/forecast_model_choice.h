// The five forecasting models A to E of a Forecasting analysis as the record keeps them: one
// kind code per model, its adjustments and constants, and two packed words, the differencing
// orders with the optimise flag (d + 6 D + 36 o) and the ARIMA orders with the constant flag
// (p + 6 q + 36 P + 216 Q + 1296 c).
#pragma once

#include "records/analysis_record.h"

namespace sevorn {

enum ForecastKind : int {
    kNoModel = 0,
    kRandomWalk = 1,
    kConstantMean = 2,
    kLinearTrend = 3,
    kQuadraticTrend = 4,
    kExponentialTrend = 5,
    kSCurveTrend = 6,
    kMovingAverageModel = 7,
    kSimpleSmoothing = 8,
    kBrownLinear = 9,
    kHoltLinear = 10,
    kBrownQuadratic = 11,
    kWintersSmoothing = 12,
    kArimaModel = 13,
};

struct DifferencingOrders {
    int d = 0;
    int seasonalD = 0;
    bool optimize = true;
};

struct ArimaOrders {
    int p = 1;
    int q = 0;
    int seasonalP = 0;
    int seasonalQ = 0;
    bool constant = true;
};

inline constexpr DifferencingOrders UnpackDifferencing(int word)
{
    return {word % 6, (word / 6) % 6, word / 36 != 0};
}
inline constexpr int PackDifferencing(const DifferencingOrders& orders)
{
    return orders.d + 6 * orders.seasonalD + 36 * (orders.optimize ? 1 : 0);
}
inline constexpr ArimaOrders UnpackArima(int word)
{
    return {word % 6, (word / 6) % 6, (word / 36) % 6, (word / 216) % 6, (word / 1296) % 2 != 0};
}
inline constexpr int PackArima(const ArimaOrders& orders)
{
    return orders.p + 6 * orders.q + 36 * orders.seasonalP + 216 * orders.seasonalQ + 1296 * (orders.constant ? 1 : 0);
}

struct ForecastModelChoice {
    int kind = kNoModel;
    int seasonalAdjust = 0; // 0 none, 1 multiplicative, 2 additive
    int mathAdjust = 0;     // as the Adjustment Options number them
    int inflationTiming = 0;
    int movingAverageLength = 5;
    DifferencingOrders differencing{};
    ArimaOrders arima{};
    double inflationRate = 0.0;
    double power = 1.0; // of the power or the Box-Cox adjustment
    double boxCoxAddend = 0.0;
    double alpha = 0.1;
    double beta = 0.1;
    double gamma = 0.1;
};

// Model m (0 to 4) of the record, and back.
ForecastModelChoice ModelChoiceOf(const records::CProcDoc& record, int m);
void StoreModelChoice(records::CProcDoc& record, int m, const ForecastModelChoice& choice);

} // namespace sevorn
