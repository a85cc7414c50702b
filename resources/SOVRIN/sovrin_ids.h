#pragma once

// Ids of the resource module SOVRIN (quality control): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"

namespace resource_ids::sovrin {

using namespace resource_ids::analysis;

inline constexpr int kTransformFunctionCount = 88;

// Messages of this module's analyses.
inline constexpr platform::StringId kDataNotIntegers{1091};
inline constexpr platform::StringId kStandardsBothOrNeither{1094};
inline constexpr platform::StringId kStandardMeansInvalid{1095};
inline constexpr platform::StringId kStandardCovarianceInvalid{1096};
inline constexpr platform::StringId kTooManyParts{1097};
inline constexpr platform::StringId kTooFewParts{1098};
inline constexpr platform::StringId kTooManyTrials{1130};
inline constexpr platform::StringId kTooManyPartsForRange{1131};
inline constexpr platform::StringId kSpecLimitsInvalid{1170};
inline constexpr platform::StringId kSubgroupBelowTwo{1171};
inline constexpr platform::StringId kSubgroupAbove25{1172};
inline constexpr platform::StringId kTooFewSubgroups{1173};
inline constexpr platform::StringId kDataAboveOne{1174};
inline constexpr platform::StringId kNpAboveSize{1176};
inline constexpr platform::StringId kBeyondPearsonTables{1182};
inline constexpr platform::StringId kCannotReadPearsonTables{1183};
inline constexpr platform::StringId kOperatorNameMissing{1185};
inline constexpr platform::StringId kNoOcCurveWithLimits{1186};
inline constexpr platform::StringId kNoToleranceChartWithStats{1187};
inline constexpr platform::StringId kNoIndicesWithStats{1188};
inline constexpr platform::StringId kNoOcCurveSigmaZero{1189};

}  // namespace resource_ids::sovrin
