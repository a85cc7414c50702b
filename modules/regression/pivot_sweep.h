// One pivot of the sweep of a cross-product matrix, refused where it would make a column a
// linear combination of others: the sweep of the comparison of regression lines' and of the
// calibration models' fits.
#pragma once

#include <vector>

namespace briskel {

// Sweeps pivot b of the matrix m (order n, row-major) against the columns' diagonals before the
// fit. Refused (false, m unchanged) when the pivot is 0; when it is below 1e-10 of its
// reference, unless it is the spared pivot (the constant's; -1 none); or when a column swept
// before it, all but the last one, would be left with a variance inflation beyond 1e10.
bool SweepCheckedPivot(std::vector<double>& m, int n, int b, const std::vector<double>& reference, int spared);

} // namespace briskel
