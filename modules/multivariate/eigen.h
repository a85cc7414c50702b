#pragma once

// The eigen decomposition of a symmetric matrix that principal components, factor analysis,
// canonical correlations and discriminant analysis share.

#include <vector>

namespace polmare {

inline constexpr int kMaxJacobiSweeps = 50;

enum class EigenOrder { AsFound, Descending };

// Cyclic Jacobi rotations with a threshold. a is n x n symmetric, row-major; its strict upper
// triangle is destroyed. d receives the n eigenvalues (negative ones, which only rounding makes
// from a positive semi-definite matrix, as 0) and v the n x n eigenvectors, vector j in column j.
// False after kMaxJacobiSweeps sweeps without convergence; d and v are then of no use.
bool JacobiEigen(std::vector<double>& a, int n, std::vector<double>& d, std::vector<double>& v, EigenOrder order);

// Eigenvalues into descending order, the columns of the n x n matrix v with them; among equal
// values the later one comes first.
void SortEigenDescending(std::vector<double>& d, std::vector<double>& v, int n);

} // namespace polmare
