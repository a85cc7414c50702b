/*
 * Turns the kit's result codes, where 0 is success, into true for success.
 */
#include "modules/framework/linear_algebra.h"

#include <span>

#include "kit/matrix_inversion.h"

namespace modframework {

bool LUDecompose(std::vector<double>& a, int n, std::vector<int>& order, double& sign)
{
    return orvan::LUDecompose(a, n, order, sign) == 0;
}

bool InvertMatrix(const std::vector<double>& a, int n, std::vector<double>& inverse)
{
    // The kit works on this copy, so the caller's matrix is left as it was.
    std::vector<double> lu = a;
    inverse.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
    return orvan::InvertMatrix(lu, inverse, n) == 0;
}

} // namespace modframework
