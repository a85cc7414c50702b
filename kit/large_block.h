#pragma once

// Room for a block of many megabytes that is about to be written whole: a long listing, the
// points or shapes of a large graph. Memory first touched costs far more than writing to it;
// in pages of 2 MB it takes far fewer page faults to fill.

#include <cstddef>
#include <string>
#include <vector>

#include "records/export.h"

namespace orvan {

// Asks for pages of 2 MB over the pages within that range; below a few megabytes, or where the
// system does not give them, nothing changes.
ORVAN_EXPORT void AdviseLargeBlock(const void* start, std::size_t bytes);

// Reserves room for `count` elements and advises it as a large block.
template <class Container> void ReserveLarge(Container& container, std::size_t count)
{
    container.reserve(count);
    AdviseLargeBlock(container.data(), container.capacity() * sizeof(typename Container::value_type));
}

} // namespace orvan
