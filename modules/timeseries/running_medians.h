// Running medians and Tukey's resistant smoothers of a series. Each writes out.size() ==
// x.size() values; -32768 marks a missing value, leading missing values are skipped and stay
// missing. Work memory that cannot be had throws std::bad_alloc before anything is written.
#pragma once

#include <cstdint>
#include <span>

#include "modules/timeseries/time_series_status.h"

namespace sevorn {

// The median of the `length` values around each position; an even length takes the mean of
// two neighbouring windows' medians. A window that holds a missing value gives a missing value.
// out must not share memory with x.
TsStatus MovingMedian(std::span<const double> x, std::span<double> out, std::uint32_t length);

enum ResistantKind : std::uint32_t {
    kSmooth3RSS = 0,
    kSmooth3RSSH = 1,
    kSmooth5RSS = 2,
    kSmooth5RSSH = 3,
    kSmooth3RSR = 4,
};

// Repeated running medians of 3 or 5 with the end-point rule, splitting of two-point peaks and
// valleys, and hanning, by kind. out may be x.
TsStatus ResistantSmoothing(std::span<const double> x, std::span<double> out, std::uint32_t kind);

// How often 3RSR splits and smooths again at most; a series whose splits keep changing it is
// left as the last pass made it.
inline constexpr int kMaxResmoothings = 100;

} // namespace sevorn
