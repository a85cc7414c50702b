#include "modules/multivariate/matrix_products.h"

#include <cstddef>
#include <utility>

namespace polmare {

bool MatMul(std::span<const double> a, int aRows, int aCols, std::span<const double> b, int bRows, int bCols,
            std::vector<double>& c)
{
    if (aCols != bRows)
        return false;
    std::vector<double> product(static_cast<std::size_t>(aRows) * static_cast<std::size_t>(bCols));
    for (int i = 0; i < aRows; ++i)
        for (int j = 0; j < bCols; ++j) {
            long double sum = 0;
            for (int k = 0; k < aCols; ++k)
                sum += static_cast<long double>(a[static_cast<std::size_t>(i) * aCols + k]) *
                       b[static_cast<std::size_t>(k) * bCols + j];
            product[static_cast<std::size_t>(i) * bCols + j] = static_cast<double>(sum);
        }
    c = std::move(product);
    return true;
}

bool MatMulTransposeA(std::span<const double> a, int aRows, int aCols, std::span<const double> b, int bRows,
                      int bCols, std::vector<double>& c)
{
    if (aRows != bRows)
        return false;
    std::vector<double> product(static_cast<std::size_t>(aCols) * static_cast<std::size_t>(bCols));
    for (int i = 0; i < aCols; ++i)
        for (int j = 0; j < bCols; ++j) {
            long double sum = 0;
            for (int k = 0; k < aRows; ++k)
                sum += static_cast<long double>(a[static_cast<std::size_t>(k) * aCols + i]) *
                       b[static_cast<std::size_t>(k) * bCols + j];
            product[static_cast<std::size_t>(i) * bCols + j] = static_cast<double>(sum);
        }
    c = std::move(product);
    return true;
}

} // namespace polmare
