/*
 * Dense row-major products of a matrix, or of its transpose, with a second matrix. Both public
 * functions check that the inner dimensions agree and then share one triple loop, which reads the
 * first operand through two strides so that no transposed copy is built. The result grows in a
 * fresh vector and is assigned only at the end, so the output may also be one of the operands.
 */
#include "modules/multivariate/matrix_products.h"

#include <cstddef>

namespace polmare {
namespace {

// c (rows x bCols) = A b, where element (i, k) of A is a[i * rowStep + k * innerStep]: a itself
// or its transpose.
std::vector<double> product(std::span<const double> a, std::size_t rowStep, std::size_t innerStep, int rows,
                            int inner, std::span<const double> b, int bCols)
{
    const std::size_t width = static_cast<std::size_t>(bCols);
    std::vector<double> c(static_cast<std::size_t>(rows) * width);
    for (std::size_t i = 0; i < static_cast<std::size_t>(rows); ++i)
        for (std::size_t j = 0; j < width; ++j) {
            long double sum = 0;
            for (std::size_t k = 0; k < static_cast<std::size_t>(inner); ++k)
                sum += static_cast<long double>(a[i * rowStep + k * innerStep]) * b[k * width + j];
            c[i * width + j] = static_cast<double>(sum);
        }
    return c;
}

} // namespace

bool MatMul(std::span<const double> a, int aRows, int aCols, std::span<const double> b, int bRows, int bCols,
            std::vector<double>& c)
{
    if (aCols != bRows)
        return false;
    c = product(a, static_cast<std::size_t>(aCols), 1, aRows, aCols, b, bCols);
    return true;
}

bool MatMulTransposeA(std::span<const double> a, int aRows, int aCols, std::span<const double> b, int bRows,
                      int bCols, std::vector<double>& c)
{
    if (aRows != bRows)
        return false;
    // For a 2 x 3 matrix a the steps are 1 and 3: element (2, 1) of the transpose is a[2 + 3] =
    // a[5], row 1, column 2 of a.
    c = product(a, 1, static_cast<std::size_t>(aCols), aCols, aRows, b, bCols);
    return true;
}

} // namespace polmare
