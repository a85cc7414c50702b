#pragma once

// Ids of the resource module FENWIX (design of experiments): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"

namespace resource_ids::fenwix {

using namespace resource_ids::analysis;

inline constexpr int kTransformFunctionCount = 88;

// Messages of this module's analyses.
inline constexpr platform::StringId kCannotComputeInfluence{1104};
inline constexpr platform::StringId kConfoundedEffects{1118};
inline constexpr platform::StringId kNotMixtureExperiment{1119};
inline constexpr platform::StringId kNotScreeningOrSurface{1120};
inline constexpr platform::StringId kExperimentFileInvalid{1191};
inline constexpr platform::StringId kTooManyBlocks{1194};
inline constexpr platform::StringId kTooManyEffects{1195};
inline constexpr platform::StringId kBadBlend{1198};

// Design creation.
inline constexpr platform::StringId kUserSpecifiedDesign{9314};
inline constexpr platform::StringId kSimplexLattice{9315};
inline constexpr platform::StringId kSimplexCentroid{9316};
inline constexpr platform::StringId kCannotSpaceCenterPoints{9476};
inline constexpr platform::StringId kNumberPerBlockLabel{9273};
inline constexpr platform::StringId kThreeLevelOptionsTitle{9282};
inline constexpr platform::StringId kBlockedScreeningOptionsTitle{9283};
inline constexpr platform::StringId kSurfaceSelectionTitle{9285};
inline constexpr platform::StringId kMixtureSelectionTitle{9286};
inline constexpr platform::StringId kFactorCountLabel{9287};
inline constexpr platform::StringId kComponentCountLabel{9288};
inline constexpr platform::StringId kAliasOptionsTitle{9291};
inline constexpr platform::StringId kMaxOrderInteractionLabel{9292};
inline constexpr platform::StringId kFactorNameFormat{9308};
inline constexpr platform::StringId kComponentNameFormat{9309};
inline constexpr platform::StringId kResponseNameFormat{9310};
inline constexpr platform::StringId kUntitledFileName{9311};
inline constexpr platform::StringId kBlockColumnName{9312};
inline constexpr platform::StringId kRunColumnName{9313};
inline constexpr platform::StringId kUserSpecified{9340};
inline constexpr platform::StringId kScreeningListHeading{9480};
inline constexpr platform::StringId kSurfaceListHeading{9481};
inline constexpr platform::StringId kMixtureListHeading{9482};
// The design could not be built (a generator refused the design's arguments).
inline constexpr platform::StringId kDesignNotBuilt{1001};
inline constexpr platform::StringId kNoOutputDataError{1101};
inline constexpr platform::StringId kNoPaneOptions{1100};
// The design summary: each label's values follow it.
inline constexpr int kSummaryTitle = 9318;
inline constexpr int kDesignClassLabel = 9320;
inline constexpr int kDesignNameLabel = 9324;
inline constexpr int kFileNameLabel = 9325;
inline constexpr int kCommentLabel = 9326;
inline constexpr int kBaseDesignTitle = 9327;
inline constexpr int kCharacteristicLabel = 9470;

}  // namespace resource_ids::fenwix
