#pragma once

// A length stored in a file that is no number (NaN or infinite) is a damaged file's: the
// readers of the Casebook and the Pinboard refuse it before it becomes a count of characters.

#include <cmath>

#include "records/graph_record.h"

namespace records {

template <class Placements> bool finiteLengths(const Placements& placements)
{
    for (const TextPlacement& p : placements)
        if (!std::isfinite(p.length))
            return false;
    return true;
}

} // namespace records
