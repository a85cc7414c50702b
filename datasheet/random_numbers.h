#pragma once

// The data sheet's random numbers: a shuffled uniform generator reseeded before every sample,
// normal and gamma variates built on it, and the small whole-number source that seeds it.

#include <cstdint>

#include "records/export.h"

namespace gridell {

// Whole numbers 0 to 32767; seeded from the clock at first use.
ORVAN_EXPORT int RandomSmall();
// A whole number 0 to limit - 1 from the same source, for any limit above 0.
ORVAN_EXPORT std::int64_t RandomBelow(std::int64_t limit);
// Restarts the source at a fixed point, so that a series can be repeated.
ORVAN_EXPORT void SeedRandomSmall(unsigned seed);

// Reseeds the uniform generator from two values of RandomSmall.
ORVAN_EXPORT void SeedRandomUniform();
// Strictly between 0 and 1.
ORVAN_EXPORT double RandomUniform();
ORVAN_EXPORT double RandomNormal(double mean, double sd);
// A gamma variate of scale 1; 0 for a shape not above 0.
ORVAN_EXPORT double RandomGamma(double shape);

} // namespace gridell
