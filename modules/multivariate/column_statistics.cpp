/*
 * Averages chosen rows as an offset from one of them.
 */
#include "modules/multivariate/column_statistics.h"

#include <cstddef>

namespace polmare {

long double MeanOfRows(std::span<const double> column, const std::vector<int>& rows)
{
    if (rows.empty())
        return 0.0L;
    const long double origin = column[static_cast<std::size_t>(rows.front())];
    // Values 5, 7 and 9 give shifts summing to 6, so the mean is 5 + 6/3 = 7.
    long double shifted = 0;
    for (int r : rows)
        shifted += column[static_cast<std::size_t>(r)] - origin;
    return origin + shifted / static_cast<long double>(rows.size());
}

} // namespace polmare
