// The periodogram of a series at the Fourier frequencies.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "modules/timeseries/time_series_status.h"

namespace sevorn {

enum MeanOption : std::uint32_t {
    kKeepMean = 0,
    kRemoveMean = 1,
};

struct PeriodogramResult {
    TsStatus status = TsOk;
    // floor(m / 2) + 1 of each, m being the number of values after the leading missing ones:
    // the frequencies k / m in cycles per period and the ordinates (2 / m) |sum of x_j
    // e^(-2 pi i k j / m)|^2, the one at frequency 0.5 halved.
    std::vector<double> frequencies;
    std::vector<double> ordinates;
};

// `taper` is the proportion of the series tapered, half at each end, by a split cosine bell.
// Every length takes O(m log m): a power of 2 by a radix-2 transform, others by Bluestein's
// chirp over one.
PeriodogramResult Periodogram(std::span<const double> x, std::uint32_t meanOption, double taper);

} // namespace sevorn
