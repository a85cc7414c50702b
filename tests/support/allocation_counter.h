#pragma once

namespace orvan::test {

// Blocks allocated with operator new and not yet deleted, counted on the calling thread since
// it started. The framework tests replace the global operator new and delete to count them.
long liveAllocations();

}  // namespace orvan::test
