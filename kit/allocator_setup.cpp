#include "kit/allocator_setup.h"

#include <malloc.h>

namespace orvan {

void SetUpAllocator()
{
    // By default a block above a threshold that moves with what was freed (128 KB at the start)
    // comes straight from the system and goes back when freed: an analysis of a large sheet then
    // pays again for first touching its columns and pane text (a few ms per MB on a virtual
    // machine), more or less from one run to the next as the threshold moves. Blocks up to
    // 32 MB (the most the threshold takes) are kept and reused instead, and up to 32 MB free at
    // the heap's top stay; larger blocks, a listing of hundreds of megabytes, still go back at
    // once. The cost: the memory of the largest analysis run so far stays with the process.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
}

} // namespace orvan
