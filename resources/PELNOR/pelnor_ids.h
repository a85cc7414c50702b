#pragma once

// Ids of the resource module PELNOR (regression models): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"

namespace resource_ids::pelnor {

using namespace resource_ids::analysis;

inline constexpr int kTransformFunctionCount = 88;

// Messages of this module's analyses.
inline constexpr platform::StringId kCannotComputeInfluence{1104};
inline constexpr platform::StringId kInvalidInteractions{1115};
inline constexpr platform::StringId kModelNotValid{1134};
inline constexpr platform::StringId kNotInUnitRange{1135};
inline constexpr platform::StringId kNotZeroOrOne{1136};
inline constexpr platform::StringId kPToEnterAbovePToRemove{1137};
inline constexpr platform::StringId kModelStatisticsForm{1138};
inline constexpr platform::StringId kEffectsNotEstimable{1139};
inline constexpr platform::StringId kTooManyLevelCodes{1140};
inline constexpr platform::StringId kForecastsHeading{1141};
inline constexpr platform::StringId kInvalidNullHypothesis{1199};

}  // namespace resource_ids::pelnor
