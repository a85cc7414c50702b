/*
 * Counts noted shortfalls in one atomic, so that threads lose none of them.
 */
#include "platform/memory_shortfall.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<int> gShortfalls{0};

} // namespace

void noteMemoryShortfall()
{
    ++gShortfalls;
}

int memoryShortfalls()
{
    return gShortfalls.load();
}

} // namespace platform
