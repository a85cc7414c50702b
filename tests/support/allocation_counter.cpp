// Replaces the global operator new and delete for the whole test program, every library and
// plug-in included, so that a test can see each block it caused to be allocated freed again, and
// the most memory a piece of work held at once.

#include "tests/support/allocation_counter.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Each thread keeps its own totals, so no locking is needed. A block freed on another thread is
// subtracted there, which can take that thread's totals below zero; hence the signed types.
thread_local long live = 0;
thread_local long long liveSize = 0;
thread_local long long peakSize = 0;

// Returns null on failure and leaves it to the operators to throw or pass it on. An alignment of 0
// stands for the default one.
void* allocate(std::size_t size, std::size_t alignment = 0)
{
    // operator new must give a non-null pointer even for size 0, but malloc(0) may return null,
    // which would look like a failure.
    if (size == 0)
        size = 1;
    void* block = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        // The block's value is not dependable after a failed call, so it is set to null again.
        if (posix_memalign(&block, alignment, size) != 0)
            block = nullptr;
    } else {
        block = std::malloc(size);
    }
    if (block) {
        ++live;
        // The usable size can be asked again when the block is freed, so both sides count the same
        // bytes without storing the size requested.
        liveSize += static_cast<long long>(malloc_usable_size(block));
        peakSize = std::max(peakSize, liveSize);
    }
    return block;
}

void release(void* block) noexcept
{
    if (!block)
        return;
    --live;
    // The size must be read before the block is freed.
    liveSize -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

long orvan::test::liveAllocations()
{
    return live;
}

long long orvan::test::liveBytes()
{
    return liveSize;
}

long long orvan::test::peakBytes()
{
    return peakSize;
}

// The peak restarts from what is held now, not from 0. With 1000 bytes live, work that takes 300
// more and frees them leaves a peak of 1300.
void orvan::test::resetPeakBytes()
{
    peakSize = liveSize;
}

void* operator new(std::size_t size)
{
    if (void* block = allocate(size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    // Forwarding to the single-object form counts the block once and keeps the throw in one place.
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* block = allocate(size, static_cast<std::size_t>(alignment)))
        return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // A failure comes back as null, and nothing is counted for it.
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment));
}

// Every form of delete ends in release. The size and alignment arguments can be ignored, because
// the allocator knows the block's size and free takes blocks from both malloc and posix_memalign.
void operator delete(void* block) noexcept
{
    release(block);
}
void operator delete[](void* block) noexcept
{
    release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    release(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(block);
}
