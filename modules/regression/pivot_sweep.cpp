/*
 * Performs one in-place Gauss-Jordan step on an n x n row-major matrix, which becomes its inverse
 * once every pivot is swept. Pivots too small against their reference value are refused, and the
 * checks precede any change, so a refusal leaves the matrix as it was.
 */
#include "modules/regression/pivot_sweep.h"

#include <cstddef>

namespace briskel {

bool SweepCheckedPivot(std::vector<double>& m, int n, int b, const std::vector<double>& reference, int spared)
{
    constexpr double kTolerance = 1e-10;
    const auto at = [&](int r, int c) -> double& {
        return m[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)];
    };
    const auto ref = [&](int r) { return reference[static_cast<std::size_t>(r)]; };
    const double p = at(b, b);
    // The spared column skips the tolerance but not the test for zero.
    if (p == 0.0 || (b != spared && p < kTolerance * ref(b)))
        return false;
    // An earlier column's diagonal after this sweep, times its sum of squares, is its variance
    // inflation.
    for (int r = 0; r + 1 < b; ++r) {
        const double f = (at(r, b) * at(r, b) / p + at(r, r)) * ref(r);
        if (f == 0.0 || 1.0 / f < kTolerance)
            return false;
    }
    for (int c = 0; c < n; ++c)
        at(b, c) /= p;
    for (int r = 0; r < n; ++r) {
        if (r == b)
            continue;
        // Kept aside because the loop overwrites this element.
        const double f = at(r, b);
        for (int c = 0; c < n; ++c)
            at(r, c) -= f * at(b, c);
        at(r, b) = -f / p;
    }
    at(b, b) = 1.0 / p;
    return true;
}

} // namespace briskel
