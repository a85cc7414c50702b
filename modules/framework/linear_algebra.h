#pragma once

// Small dense matrices of the modules, row-major n x n: the kit's LU decomposition (implicit
// row scaling, partial pivoting) and inversion.

#include <vector>

namespace modframework {

// Replaces a by its LU factors and fills the row order (order[j]: the row swapped into row j);
// sign is +1 or -1 by the parity of the row exchanges. False for a row of zeros or a pivot
// within 1e-10 of zero (the matrix is then taken as singular).
bool LUDecompose(std::vector<double>& a, int n, std::vector<int>& order, double& sign);

// The inverse of a, or false when a is singular.
bool InvertMatrix(const std::vector<double>& a, int n, std::vector<double>& inverse);

} // namespace modframework
