#pragma once

// Ids of the resource module NORBEX (multivariate methods): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"
#include "resources/common/module_layout_ids.h"

namespace resource_ids::norbex {

using namespace resource_ids::analysis;
using namespace resource_ids::layout;

inline constexpr int kTransformFunctionCount = 88;


// Principal Components.
inline constexpr platform::StringId kComponent{9656};
inline constexpr platform::StringId kFactor{9655};
inline constexpr platform::StringId kPercentOfVariance{9657};
inline constexpr platform::StringId kEigenvalue{9658};
inline constexpr platform::StringId kScreePlot{9659};
inline constexpr platform::StringId kPlotOfScores{9616};
inline constexpr platform::StringId kPlotOfComponent{9665};
inline constexpr platform::StringId kPlotOfFactor{9664};
inline constexpr platform::StringId kBiplot{9668};

// The module.
inline constexpr int kColumnList = 114;
inline constexpr int kSortBox = 115;
inline constexpr int kTransformButton = 118;
inline constexpr int kCutButton = 298;
inline constexpr int kCommunalityArrow = 119;
inline constexpr int kChoiceButton = 176;

// Messages of the multivariate computations.
inline constexpr platform::StringId kTooManyClusters{1121};
inline constexpr platform::StringId kSeedNotComplete{1122};
inline constexpr platform::StringId kKMeansOnDistances{1124};
inline constexpr platform::StringId kSecondSetLarger{1125};
inline constexpr platform::StringId kBadCommunalities{1126};
inline constexpr platform::StringId kBadPriors{1127};
inline constexpr platform::StringId kEqualSeeds{1132};

// Dialog templates and help contexts of the module's own dialogs.
inline constexpr platform::DialogId kScreeDialog{668};
inline constexpr platform::DialogId kAxes2DDialog{666};
inline constexpr platform::DialogId kAxes3DDialog{667};

// Dialog templates and help contexts of the module's dialogs.
inline constexpr int kFactorScreePlotHelp = 12530;
inline constexpr int kScreePlotHelp = 12548;

}  // namespace resource_ids::norbex
