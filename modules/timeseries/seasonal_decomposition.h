// Seasonal decomposition by the ratio to (or difference from) a centred moving average.
#pragma once

#include <cstdint>
#include <span>

#include "modules/timeseries/time_series_status.h"

namespace sevorn {

enum DecompositionMethod : std::uint32_t {
    kMultiplicative = 0, // indices and irregular values in percent, the indices averaging 100
    kAdditive = 1,       // in the units of the data, the indices summing to 0
};

// trendCycle, irregular and adjusted hold x.size() values, indices one per position in the
// season (position 0 that of the first value present). Leading missing values are skipped; the
// trend-cycle and the irregular values are missing where the centred average has no window.
// An adjusted value whose multiplicative index is 0 is not written, so a caller may pass the
// series itself as `adjusted`. Work memory that cannot be had throws std::bad_alloc before
// anything is written.
TsStatus SeasonalDecomposition(std::span<const double> x, std::span<double> trendCycle, std::span<double> indices,
                               std::span<double> irregular, std::span<double> adjusted, std::uint32_t method);

} // namespace sevorn
