#pragma once

namespace orvan::test {

// Blocks allocated with operator new and not yet deleted, counted on the calling thread since
// it started. A test program that links allocation_counter.cpp replaces the global operator new
// and delete to count them.
long liveAllocations();

// The bytes of those blocks (as the allocator gave them), and the most there were at once since
// the last resetPeakBytes.
long long liveBytes();
long long peakBytes();
void resetPeakBytes();

}  // namespace orvan::test
