#pragma once

// The response-surface design generators (three-level factorials, Box-Behnken, central
// composite on a full or fractional cube, Draper-Lin small composites, each also in blocks)
// with the arguments and status codes of the exports in design_generators.h. Composite designs
// put the cube runs first (high and low levels), then the star points of factor A, B, ... at
// mid -/+ alpha half ranges; three-level designs use low, mid = (low + high) / 2 and high.

#include <cstdint>

namespace dumarel {

std::int32_t CreateRSFull(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                          std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                          std::int32_t placement);
std::int32_t CreateRSBlocked(std::int32_t k, std::int32_t blockSize, double* matrix, std::uint32_t* runCount,
                             std::int32_t stride, std::int32_t seed, const double* low, const double* high,
                             std::int32_t centerPoints, std::int32_t placement);
std::int32_t CreateRSBox(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                         std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                         std::int32_t placement);
std::int32_t CreateRSBlockedBox(std::int32_t k, std::int32_t blockSize, double* matrix, std::uint32_t* runCount,
                                std::int32_t stride, std::int32_t seed, const double* low, const double* high,
                                std::int32_t centerPoints, std::int32_t placement);
std::int32_t CreateRSCC(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride, std::int32_t seed,
                        const double* low, const double* high, std::int32_t centerPoints, std::int32_t placement,
                        std::int32_t alphaType);
std::int32_t CreateRSCCFrac(std::int32_t k, std::int32_t p, const std::int32_t* signs, double* matrix,
                            std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                            const double* high, std::int32_t centerPoints, std::int32_t placement,
                            std::int32_t alphaType);
std::int32_t CreateRSBlockedCC(std::int32_t k, std::int32_t blocks, std::int32_t* blockSizes, double* matrix,
                               std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                               const double* high, std::int32_t centerPoints, std::int32_t placement);
std::int32_t CreateRSBlockedCCFrac(std::int32_t k, std::int32_t p, const std::int32_t* signs, std::int32_t blocks,
                                   std::int32_t* blockSizes, double* matrix, std::uint32_t* runCount,
                                   std::int32_t stride, std::int32_t seed, const double* low, const double* high,
                                   std::int32_t centerPoints, std::int32_t placement);
std::int32_t CreateRSDraper(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                            std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                            std::int32_t placement, std::int32_t alphaType);
std::int32_t CreateRSBlockedDraper(std::int32_t k, std::int32_t blocks, std::int32_t* blockSizes, double* matrix,
                                   std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                                   const double* high, std::int32_t centerPoints, std::int32_t placement);

} // namespace dumarel
