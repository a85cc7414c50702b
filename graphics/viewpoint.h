#pragma once

// The projection of three-dimensional graphs from the two view angles.

#include <array>
#include <cstdint>

namespace lumira {

struct ViewCoefficients {
    std::array<double, 7> rotation{};  // c0..c6 of the renderer's projection
    std::array<double, 4> depth{};    // the depth column, for the renderer's facing test
};

ViewCoefficients computeViewpoint(std::int32_t horizontalDegrees, std::int32_t verticalDegrees);

}  // namespace lumira
