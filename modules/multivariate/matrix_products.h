#pragma once

// The dense matrix products the multivariate analyses share. Matrices are row-major:
// element (i, j) of an r x c matrix at i * c + j.

#include <span>
#include <vector>

namespace polmare {

// c (aRows x bCols) = a b, each element accumulated in extended precision. False, with c left
// as it was, when aCols differs from bRows.
bool MatMul(std::span<const double> a, int aRows, int aCols, std::span<const double> b, int bRows, int bCols,
            std::vector<double>& c);

// c (aCols x bCols) = a' b. False, with c left as it was, when aRows differs from bRows.
bool MatMulTransposeA(std::span<const double> a, int aRows, int aCols, std::span<const double> b, int bRows,
                      int bCols, std::vector<double>& c);

} // namespace polmare
