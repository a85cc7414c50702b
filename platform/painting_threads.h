#pragma once

// The toolkit shares a large fill out among the threads of its pool and waits for them. A pool
// thread that cannot be made (its stack finds no room under a cap on the address space) leaves
// its share undone and the painting waiting for ever: a window that never draws, a run that never
// ends. Under such a cap the pool is given its one thread at the start and keeps it, so that no
// painting ever waits on a thread still to be made.

#include "records/export.h"

namespace platform {

// Called once by a program after its application object and before its first painting. Without a
// cap it leaves the pool as it is; under one, when the thread cannot be made, the process ends
// for lack of memory (the message and status given to endOnMemoryExhaustion).
ORVAN_EXPORT void startPaintingThreads();

} // namespace platform
