#pragma once

// Ids of the resource module KIPLAR (the second basic-statistics group): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"

namespace resource_ids::kiplar {

using namespace resource_ids::analysis;

inline constexpr int kTransformFunctionCount = 88;


// The module.
inline constexpr platform::StringId kFirstName{7681};

// Hypothesis Tests.
inline constexpr int kValueField = 141;
inline constexpr int kSigma1Field = 141;
inline constexpr int kSigma2Field = 142;

// Polynomial Regression.
inline constexpr platform::StringId kOrderNames{7530};
inline constexpr platform::StringId kFittedTitle{3864};
inline constexpr platform::StringId kPredictedTitle{3865}; // 3866 observed, 3867 the graph's
inline constexpr platform::StringId kResidualGraphTitle{3868};
inline constexpr platform::StringId kStudentizedTitle{3869};
inline constexpr platform::StringId kResidualTitle{3870};
inline constexpr platform::StringId kPredictedAxis{3871};
inline constexpr platform::StringId kRowNumberAxis{3872};

// Probability Distributions.
inline constexpr platform::StringId kProbabilityTitle{9759};

// Sample Size Determination.
inline constexpr int kShareCaption = 443;
inline constexpr int kNullCaption2 = 547;
inline constexpr platform::StringId kNullRatio{9805};
inline constexpr platform::StringId kNullDifference{9804};
inline constexpr int kEnteredField = 141;
inline constexpr int kSigmaField = 142;
inline constexpr int kProportionField = 143;
inline constexpr int kRateField = 144;
inline constexpr int kAllocationField = 145;
inline constexpr int kGroupsField = 146;
inline constexpr int kNullValueField = 147;
inline constexpr platform::StringId kUndeterminedMargin{9971};
inline constexpr platform::StringId kUndeterminedSentence{7960};

// Dialog templates and help contexts of the module's own dialogs.
inline constexpr int kNormalHelp = 13012;

// Probability Distributions' vertical axes, by function plotted.
inline constexpr platform::StringId kDensityAxis{3638};
inline constexpr platform::StringId kCumulativeAxis{3639};
inline constexpr platform::StringId kSurvivalAxis{3640};
inline constexpr platform::StringId kLogSurvivalAxis{3641};
inline constexpr platform::StringId kHazardAxis{3642};

// Sample Size Determination's power curve titles, by comparison.
inline constexpr platform::StringId kTrueDifferenceInMeans{9874};
inline constexpr platform::StringId kTrueRatioOfVariances{9875};
inline constexpr platform::StringId kTrueDifferenceInProportions{9876};
inline constexpr platform::StringId kTrueDifferenceInRates{9877};

}  // namespace resource_ids::kiplar
