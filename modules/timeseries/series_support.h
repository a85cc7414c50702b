// What every time-series routine does with its vectors: the leading missing values it skips,
// the missing value it writes where it has nothing, and whether two vectors share memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>

#include "records/missing_value.h"

namespace sevorn {

using records::isMissing;
using records::kMissing;

// The number of missing values before the first present one.
inline std::size_t leadingMissing(std::span<const double> x)
{
    return static_cast<std::size_t>(std::find_if_not(x.begin(), x.end(), isMissing) - x.begin());
}

// Whether a centred window of `length` fits m values: an even window stands between two
// places and takes the mean of two neighbouring windows, so it needs one value more.
inline bool centredWindowFits(std::size_t m, std::size_t length)
{
    return length > 0 && m >= length + (length % 2 == 0 ? 1 : 0);
}

inline void fillMissing(std::span<double> out)
{
    std::fill(out.begin(), out.end(), kMissing);
}

// Whether writing b could change what is read from a: the same start, or overlapping ranges.
inline bool sharesMemory(std::span<const double> a, std::span<const double> b)
{
    const std::less<const double*> before;
    if (a.data() == b.data())
        return true;
    return before(a.data(), b.data() + b.size()) && before(b.data(), a.data() + a.size());
}

} // namespace sevorn
