#pragma once

// Ids of the resource module RASKEN (time series): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"

namespace resource_ids::rasken {

using namespace resource_ids::analysis;

inline constexpr int kTransformFunctionCount = 88;

// Messages of this module's analyses.
inline constexpr platform::StringId kInvalidTradingDays{637};
inline constexpr platform::StringId kTradingDaysMissing{638};
inline constexpr platform::StringId kTooManyMissing{1092};
inline constexpr platform::StringId kDataInvalidForAdjustment{1093};
inline constexpr platform::StringId kPrimaryModelInvalid{1099};
inline constexpr platform::StringId kTradingDayAdjustmentFailed{1177};
inline constexpr platform::StringId kInflationAdjustmentFailed{1178};
inline constexpr platform::StringId kMathAdjustmentFailed{1179};
inline constexpr platform::StringId kSeasonalAdjustmentFailed{1180};
inline constexpr platform::StringId kTrendAdjustmentFailed{1181};
inline constexpr platform::StringId kDifferencingFailed{1190};
inline constexpr platform::StringId kInvalidRegressionVariable{1192};
inline constexpr platform::StringId kRegressionVariableMissing{1193};
inline constexpr platform::StringId kLessThanTwoSeasons{1196};
inline constexpr platform::StringId kWintersNonPositive{1197};

}  // namespace resource_ids::rasken
