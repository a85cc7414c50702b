#pragma once

// Ids of the resource module MARLOCK (the third basic-statistics group): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"

namespace resource_ids::marlock {

using namespace resource_ids::analysis;

inline constexpr int kTransformFunctionCount = 91;

// Messages of this module's analyses.
inline constexpr platform::StringId kNotAllIntegers{842};
inline constexpr platform::StringId kAboveTrials{843};
inline constexpr platform::StringId kBelowSuccesses{844};
inline constexpr platform::StringId kBelowOne{845};
inline constexpr platform::StringId kValueAtOrBelow{855};
inline constexpr platform::StringId kMissingNotPermitted{859};
inline constexpr platform::StringId kNotInOpenUnitInterval{1135};
inline constexpr platform::StringId kNotZeroOrOne{1136};
inline constexpr platform::StringId kFunctionHasVariables{1143};
inline constexpr platform::StringId kFunctionNeedsXAndY{1144};
inline constexpr platform::StringId kFunctionInvalid{1145};

// Pinboard file messages (resources/common/pinboard_messages.rc).
inline constexpr platform::StringId kPinboardSaveFailed{1147};
inline constexpr platform::StringId kPinboardExtension{1148};
inline constexpr platform::StringId kPinboardNameInvalid{1149};
inline constexpr platform::StringId kAskSavePinboard{1150};

// Names of the twenty summary statistics, in the order of the statistics record.
inline constexpr platform::StringId kStatisticCount{1200};
inline constexpr platform::StringId kStatisticAverage{1201};
inline constexpr platform::StringId kStatisticMedian{1202};
inline constexpr platform::StringId kStatisticMode{1203};
inline constexpr platform::StringId kStatisticGeometricMean{1204};
inline constexpr platform::StringId kStatisticVariance{1205};
inline constexpr platform::StringId kStatisticStandardDeviation{1206};
inline constexpr platform::StringId kStatisticStandardError{1207};
inline constexpr platform::StringId kStatisticMinimum{1208};
inline constexpr platform::StringId kStatisticMaximum{1209};
inline constexpr platform::StringId kStatisticRange{1210};
inline constexpr platform::StringId kStatisticLowerQuartile{1211};
inline constexpr platform::StringId kStatisticUpperQuartile{1212};
inline constexpr platform::StringId kStatisticInterquartileRange{1213};
inline constexpr platform::StringId kStatisticSkewness{1214};
inline constexpr platform::StringId kStatisticStandardizedSkewness{1215};
inline constexpr platform::StringId kStatisticKurtosis{1216};
inline constexpr platform::StringId kStatisticStandardizedKurtosis{1217};
inline constexpr platform::StringId kStatisticCoefficientOfVariation{1218};
inline constexpr platform::StringId kStatisticSum{1219};

}  // namespace resource_ids::marlock
