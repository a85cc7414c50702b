#pragma once

// Means and sums of the module's computations over chosen rows of a column, in extended precision.

#include <span>
#include <vector>

namespace polmare {

// The mean of the values at the given rows, 0 when there is none. The sum is taken from the
// first of them, so a column whose values are all equal has that value as its mean exactly
// and no deviation from it.
long double MeanOfRows(std::span<const double> column, const std::vector<int>& rows);

} // namespace polmare
