#pragma once

// Inversion of the correlation and covariance matrices: LU decomposition with implicit row
// scaling and partial pivoting (Crout) of the matrix scaled to its correlation form, then forward
// and back substitution of the unit vectors.
// Matrices are n x n, row after row (element (i, j) at i * n + j).

#include <span>
#include <vector>

#include "records/export.h"

namespace orvan {

// The message that refuses a numerically singular matrix (the variables are linearly dependent).
inline constexpr int kLinearlyDependentMessage = 1008;

// A pivot within this part of the square root of the diagonal elements of its row and column is
// zero: of 1 in the correlation matrix of a covariance matrix, whatever the units of its variables.
inline constexpr double kSingularPivot = 1e-10;

// Overwrites matrix by the LU factors of its rows permuted. Returns 0, or kLinearlyDependentMessage
// for a row of zeros or a pivot within kSingularPivot of its row's and column's size (the matrix is
// then partly decomposed and must not be used). A row whose diagonal element is 0 is sized by its
// largest element.
// permutation[j] is the row swapped into row j; parity is +1 or -1.
ORVAN_EXPORT int LUDecompose(std::span<double> matrix, int n, std::vector<int>& permutation, double& parity);
// Solves with the factors of LUDecompose; b is overwritten by the solution.
ORVAN_EXPORT void LUBackSubstitute(std::span<const double> lu, int n, std::span<const int> permutation,
                                   std::span<double> b);
// Overwrites matrix by its LU factors and writes its inverse. Returns 0 or the message id.
ORVAN_EXPORT int InvertMatrix(std::span<double> matrix, std::span<double> inverse, int n);

}  // namespace orvan
