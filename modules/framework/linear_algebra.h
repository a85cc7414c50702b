#pragma once

// Small dense matrices of the modules: LU decomposition with partial pivoting and inversion,
// row-major n x n.

#include <vector>

namespace modframework {

// Replaces a by its LU factors (unit lower part below the diagonal) and fills the row order;
// sign is +1 or -1 by the parity of the row exchanges. False when a pivot is within 1e-10 of
// zero (the matrix is then taken as singular).
bool LUDecompose(std::vector<double>& a, int n, std::vector<int>& order, double& sign);

// The inverse of a, or false when a is singular.
bool InvertMatrix(const std::vector<double>& a, int n, std::vector<double>& inverse);

} // namespace modframework
