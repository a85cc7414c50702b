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


// Distribution Fitting.
inline constexpr platform::StringId kFunctionLabels{3638}; // 3638 to 3642, by function
inline constexpr platform::StringId kAreaBelow{3635};
inline constexpr platform::StringId kTailAreasTitle{1652};
inline constexpr platform::StringId kCriticalValuesTitle{1653};
inline constexpr platform::StringId kPValue{3122};
inline constexpr platform::StringId kTooFewForChiSquare{3612};
inline constexpr platform::StringId kTooFewObservations{3614};
inline constexpr platform::StringId kTooManyObservations{3615};
inline constexpr platform::StringId kShapiroWilksTest{3616};
inline constexpr platform::StringId kZScoreFor{3621};
inline constexpr platform::StringId kZScoreForSkewness{3620};
inline constexpr platform::StringId kRule76{3623};
inline constexpr platform::StringId kChiSquareTest{3622};
inline constexpr platform::StringId kLowerUpperObserved{3624};
inline constexpr platform::StringId kLimitLimitFrequency{3625};
inline constexpr platform::StringId kAtOrBelow{3626};
inline constexpr platform::StringId kAbove{3627};
inline constexpr platform::StringId kWithDF{3629};
inline constexpr platform::StringId kChiSquare{3628};
inline constexpr platform::StringId kInsufficientDataTo{3630};
inline constexpr platform::StringId kNormalToleranceLimits{4127};
inline constexpr platform::StringId kNormalDistribution{4128};
inline constexpr platform::StringId kSampleSize{4129};
inline constexpr platform::StringId kToleranceIntervalFor{4136};
inline constexpr platform::StringId kOfThePopulation{4138};
inline constexpr platform::StringId kXbar{4139};
inline constexpr platform::StringId kSigma{4140};
inline constexpr platform::StringId kDistributionFreeTolerance{4143};
inline constexpr platform::StringId kDataSummary{4144};
inline constexpr platform::StringId kCount{4145};
inline constexpr platform::StringId kBasedOnAn{4150};

// Subset Analysis.
inline constexpr platform::StringId kObservations{2933};
inline constexpr platform::StringId kRows{2934};
inline constexpr platform::StringId kLevels{3214};
inline constexpr platform::StringId kBoxTitle{3257};
inline constexpr platform::StringId kLabelsLabel{1565};

// The module.
inline constexpr int kPairFirst = 176;
inline constexpr int kPairSecond = 177;
inline constexpr int kFirstColumnEdit = 116;
inline constexpr int kCensoredEdit = 261;
inline constexpr int kFirstValueEdit = 141;
inline constexpr int kAllButton = 376;
inline constexpr int kStyleLines = 238;
inline constexpr int kStylePainted = 239;
inline constexpr int kBelowCheck = 107;
inline constexpr int kStartField = 141;
inline constexpr int kClassesField = 141;
inline constexpr int kLowerField = 142;
inline constexpr int kUpperField = 143;
inline constexpr int kGroupField = 144;
inline constexpr int kLevelField = 141;
inline constexpr int kTrialsField = 141;
inline constexpr int kSuccessesField = 142;
inline constexpr int kSampleSizeField = 141;
inline constexpr int kConfidenceField = 142;
inline constexpr int kProportionField = 143;
inline constexpr int kDistFreeLimitsConfidenceField = 141;
inline constexpr int kDistFreeLimitsProportionField = 142;
inline constexpr int kDepthField = 143;
inline constexpr int kWidthField = 141;
inline constexpr int kResolutionField = 142;
inline constexpr int kDistributionFunctionsResolutionField = 141;
inline constexpr int kFromField = 143;
inline constexpr int kToField = 144;
inline constexpr int kByField = 145;
inline constexpr int kHorizontalField = 141;
inline constexpr int kVerticalField = 142;
inline constexpr int kSurfacePlotOptionsResolutionField = 146;
inline constexpr int kContourPlotOptionsResolutionField = 146;
inline constexpr int kHoldBox = 107;
inline constexpr int kLimitsBox = 107;
inline constexpr int kPointsBox = 107;
inline constexpr int kLinesBox = 108;
inline constexpr int kShowDataBox = 109;
inline constexpr int kNotchBox = 107;
inline constexpr int kOutliersBox = 108;
inline constexpr int kMeanBox = 109;
inline constexpr int kMethodRadio = 176;
inline constexpr int kIndexRadio = 176;
inline constexpr int kFittedLineRadio = 178;
inline constexpr int kFunctionRadio = 176;
inline constexpr int kIntervalsRadio = 176;

// A distribution its fit could not be found for.
inline constexpr platform::StringId kCannotFitDistribution{3678};

// Dialog templates and help contexts of the module's own dialogs.
inline constexpr int kTimesInputHelp = 42634;
inline constexpr int kIntervalsInputHelp = 42631;

}  // namespace resource_ids::marlock
