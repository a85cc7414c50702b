#include "kit/allocator_setup.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "kit/large_block.h"
#include "platform/memory_watch.h"

namespace orvan {

namespace {

constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kHeapRoom = 128 << 20;

// Makes the heap grow now, by the room the top pad asks for, and advises what it grew by for
// pages of 2 MB. A block larger than the free top of the heap cannot come from the top as it is.
void adviseHeapRoom()
{
    const std::size_t top = mallinfo2().keepcost;
    const std::size_t asked = top + 4096;
    if (asked >= static_cast<std::size_t>(kLargestHeapBlock))
        return; // a top this large was made before: this is not a program's start
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* block = std::malloc(asked);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // Nothing is advised unless the block came from a heap that grew (not from the system apart
    // from it, when the heap cannot grow).
    if (block && end > before && start < end)
        AdviseLargeBlock(block, end - start);
    std::free(block);
}

} // namespace

void SetUpAllocator()
{
    // By default a block above a threshold that moves with what was freed (128 KB at the start)
    // comes straight from the system and goes back when freed: an analysis of a large sheet then
    // pays again for first touching its columns and pane text (a few ms per MB on a virtual
    // machine), more or less from one run to the next as the threshold moves. Blocks up to
    // 32 MB (the most the threshold takes) are kept and reused instead; larger blocks, a listing
    // of hundreds of megabytes, still go back at once. The cost: the memory of the largest
    // analysis run so far stays with the process.
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kLargestHeapBlock);
    // A run of a large sheet builds its file's text, columns, panes and graphs in memory touched
    // for the first time, which costs far more in pages of 4 KB than in pages of 2 MB. The C
    // library's allocator asks for the large pages itself only when told so in the environment
    // before a program starts. Instead the heap grows by 128 MB at a time, and its first room,
    // made here, is advised for the large pages: an analysis of 32767 rows and 20 columns with
    // its graphs peaks at 45 to 160 MB of heap. Past the room the heap grows in pages of 4 KB.
    // The cost: up to 128 MB free at the heap's top stay with the process, where 32 MB did.
    // Under a cap on the address space the room would count against the cap at each growth of
    // the heap, and a process near its cap would fail to get a few bytes with 128 MB to spare.
    if (platform::addressSpaceCap()) {
        // Each thread's own heap reserves 64 MB of the capped address space, and a thread that
        // finds no room for one gets every block mapped apart from the system (a start of
        // thousands of small maps, several times as slow and large): every thread shares the
        // program's one heap instead.
        mallopt(M_ARENA_MAX, 1);
        return;
    }
    mallopt(M_TOP_PAD, kHeapRoom);
    adviseHeapRoom();
}

} // namespace orvan
