// Every benchmark runs with the allocator thresholds the program sets at its start, before any
// benchmark's own start.

#include "kit/allocator_setup.h"

namespace {

const bool kAllocatorSetUp = (orvan::SetUpAllocator(), true);

} // namespace
