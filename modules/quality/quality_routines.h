#pragma once

// Routines the quality module's analyses share.

#include <span>
#include <vector>

namespace quental {

// Counts of values in `classes` equal classes of (lower, upper], each closed on the right, with
// those at or below lower and those above upper counted apart; missing values are not counted.
struct FrequencyTable {
    std::vector<int> counts;
    int below = 0;
    int above = 0;
};
FrequencyTable TabulateFrequencies(std::span<const double> values, double lower, double upper, int classes);

} // namespace quental
