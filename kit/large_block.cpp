/*
 * Hints to the kernel that a large range suits huge pages; madvise's result is ignored.
 */
#include "kit/large_block.h"

#include <sys/mman.h>

#include <cstdint>

namespace orvan {

void AdviseLargeBlock(const void* start, std::size_t bytes)
{
    constexpr std::uintptr_t kPage = 4096;
    constexpr std::size_t kSmallest = std::size_t{4} << 20;
    if (!start || bytes < kSmallest)
        return;
    // Start rounds up and end down, keeping to whole pages inside the block: 0x1001 becomes
    // 0x2000.
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(kPage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace orvan
