#pragma once

// The C library allocator's thresholds for the whole process, and the heap's first room advised
// for pages of 2 MB (under a cap on the address space: one heap for every thread instead), set
// once at the start of a program (the desktop program, orvan-run, the benchmarks) before its
// first large block and its first thread. The one process-wide setting in the kit: no analysis
// calls it.

#include "records/export.h"

namespace orvan {

ORVAN_EXPORT void SetUpAllocator();

} // namespace orvan
