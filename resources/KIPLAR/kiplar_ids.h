#pragma once

// Ids of the resource module KIPLAR (the second basic-statistics group): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"

namespace resource_ids::kiplar {

using namespace resource_ids::analysis;

inline constexpr int kTransformFunctionCount = 88;

}  // namespace resource_ids::kiplar
