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

}  // namespace resource_ids::fenwix
