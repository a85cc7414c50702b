// Moving averages of a series: trailing, centred, compound, weighted, Henderson's and Spencer's.
// Each writes out.size() == x.size() values; -32768 marks a missing value. Leading missing
// values are skipped and stay missing in the output; a window that holds a missing value gives
// a missing value; positions without a complete window are missing. Work memory that cannot be
// had throws std::bad_alloc before anything is written.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "modules/timeseries/time_series_status.h"

namespace sevorn {

// The mean of the `length` values up to each position. out may be x.
TsStatus MovingAverage(std::span<const double> x, std::span<double> out, std::uint32_t length);

// The mean of the `length` values around each position; an even length takes the mean of two
// neighbouring windows (the 2 x length average). out may be x.
TsStatus CenteredMovingAverage(std::span<const double> x, std::span<double> out, std::uint32_t length);

// Trailing averages applied in turn, the last length first. out may be x.
TsStatus CompoundMovingAverage(std::span<const double> x, std::span<double> out,
                               std::span<const std::uint32_t> lengths);

// The weighted sum of each window of weights.size() values, standing at the window's centre
// (an even window: the right-hand one of the two middle positions). The weights are taken as
// they are, not divided by their sum. out must not share memory with x.
TsStatus WeightedMovingAverage(std::span<const double> x, std::span<double> out, std::span<const double> weights);

// Henderson's symmetric weights of an odd length of at least 3, in window order.
std::vector<double> HendersonWeights(std::uint32_t length);
TsStatus HendersonsMovingAverage(std::span<const double> x, std::span<double> out, std::uint32_t length);

// Spencer's 15- and 21-term averages.
inline constexpr std::array<double, 15> kSpencer15 = {-3, -6, -5, 3, 21, 46, 67, 74, 67, 46, 21, 3, -5, -6, -3};
inline constexpr double kSpencer15Divisor = 320;
inline constexpr std::array<double, 21> kSpencer21 = {-1, -3, -5, -5, -2, 6,  18, 33, 47, 57, 60,
                                                      57, 47, 33, 18, 6,  -2, -5, -5, -3, -1};
inline constexpr double kSpencer21Divisor = 350;
TsStatus SpencersMovingAverage(std::span<const double> x, std::span<double> out, std::uint32_t length);

} // namespace sevorn
