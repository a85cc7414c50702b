#pragma once

// The mixture design generators (simplex lattice, simplex centroid) and the conversion of
// pseudo-component proportions to amounts, with the arguments and status codes of the exports
// in design_generators.h. Blends are enumerated depth first over the components A, B, ..., each
// component taking its larger values first.

#include <cstdint>

namespace dumarel {

std::int32_t CreateSimLattice(std::int32_t q, std::int32_t degree, double* matrix, std::uint32_t* runCount,
                              std::int32_t stride, std::int32_t seed, std::int32_t augment);
std::int32_t CreateSimCentroid(std::int32_t q, std::int32_t degree, double* matrix, std::uint32_t* runCount,
                               std::int32_t stride, std::int32_t seed, std::int32_t augment);
std::int32_t ToActual(const double* pseudo, double* actual, std::int32_t rows, std::int32_t q, const double* lower,
                      double total);

} // namespace dumarel
