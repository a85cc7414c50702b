#pragma once

// Ids of the resource module NORBEX (multivariate methods): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"

namespace resource_ids::norbex {

using namespace resource_ids::analysis;

inline constexpr int kTransformFunctionCount = 88;

}  // namespace resource_ids::norbex
