// The allocator a program sets up at its start: the blocks of a large sheet's run land in heap
// advised for pages of 2 MB, that room stays after a large block is freed, and it costs no
// memory until it is used; under a cap on the address space every thread takes its blocks from
// the one heap. Each case runs in a process of its own started afresh, as a program's start
// would be.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/allocator_setup.h"
#include "tests/support/test_support.h"

namespace orvan {
namespace {

// Whether the mapping holding the address is advised for pages of 2 MB ("hg" among its flags).
bool advisedAt(std::uintptr_t at)
{
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool holds = false;
    while (std::getline(maps, line)) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > line.find(' ')) {
            holds = start <= at && at < end;
        } else if (holds && line.rfind("VmFlags:", 0) == 0) {
            std::istringstream flags(line.substr(8));
            std::string flag;
            while (flags >> flag)
                if (flag == "hg")
                    return true;
            return false;
        }
    }
    return false;
}

// Whether the block of that size lies in memory advised for pages of 2 MB, but for its first
// page (a block taken from the heap's top as it was may start just below the room).
bool advisedForLargePages(const void* block, std::size_t size)
{
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    return block && advisedAt(start + 4096) && advisedAt(start + size / 2) && advisedAt(start + size - 1);
}

// The resident size of the process in kilobytes.
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The address range of the heap that the program break grows ([heap] in the maps).
std::pair<std::uintptr_t, std::uintptr_t> breakHeap()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.ends_with("[heap]")) {
            std::uintptr_t start = 0, end = 0;
            char dash = 0;
            std::istringstream(line) >> std::hex >> start >> dash >> end;
            return {start, end};
        }
    return {0, 0};
}

// Runs the check in a process started afresh for it: exit status 0 when it holds, else the number
// of the first part that failed.
void expectInFreshProcess(int (*check)(), bool largePages = true)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator stands in for the C library's";
#endif
    if (largePages && !std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "this system has no pages of 2 MB";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(check()), testing::ExitedWithCode(0), "");
}

TEST(AllocatorSetUp, BlocksOfALargeRunLieInAdvisedHeap)
{
    expectInFreshProcess([] {
        SetUpAllocator();
        // The file's text, a column, a pane's text: blocks below the heap's largest, taken one
        // after the other.
        constexpr std::size_t kSizes[] = {12 << 20, 256 << 10, 5 << 20, 30 << 20, 8 << 20};
        std::vector<void*> blocks;
        for (const std::size_t size : kSizes)
            blocks.push_back(std::malloc(size));
        int failed = 0;
        for (std::size_t i = 0; i < blocks.size() && failed == 0; ++i)
            if (!advisedForLargePages(blocks[i], kSizes[i]))
                failed = static_cast<int>(i) + 1;
        for (void* block : blocks)
            std::free(block);
        return failed;
    });
}

TEST(AllocatorSetUp, RoomStaysAfterALargeBlockIsFreed)
{
    expectInFreshProcess([] {
        SetUpAllocator();
        // Freed, the block leaves more than the trim threshold free at the heap's top. (Its first
        // byte is written so that the compiler cannot leave the pair out.)
        auto* large = static_cast<volatile char*>(std::malloc(30 << 20));
        large[0] = 1;
        std::free(const_cast<char*>(large));
        void* block = std::malloc(20 << 20);
        const bool advised = advisedForLargePages(block, 20 << 20);
        std::free(block);
        return advised ? 0 : 1;
    });
}

TEST(AllocatorSetUp, RoomCostsNoMemoryUntilUsed)
{
    expectInFreshProcess([] {
        const long before = residentKilobytes();
        SetUpAllocator();
        // At most the pages of 2 MB the allocator's own marks at the room's ends touch.
        return residentKilobytes() - before < 8 * 1024 ? 0 : 1;
    });
}

// The room left under the cap by the case running (set again in the fresh process).
std::size_t gRoom = 0;

// Under a cap a thread's own heap would take 64 MB of the room; where the room cannot hold one,
// the C library maps each block of the thread apart instead (a start of thousands of small maps).
// With room for one heap or not, the blocks of a thread come from the program's one heap.
TEST(AllocatorSetUp, UnderACapEveryThreadTakesItsBlocksFromTheOneHeap)
{
    for (const std::size_t room : {std::size_t{512} << 20, std::size_t{40} << 20}) {
        SCOPED_TRACE(std::to_string(room >> 20) + " MB of room");
        gRoom = room;
        expectInFreshProcess(
            [] {
                test::capAddressSpace(gRoom);
                SetUpAllocator();
                std::vector<void*> blocks;
                std::thread([&blocks] {
                    for (int i = 0; i < 1000; ++i)
                        blocks.push_back(std::malloc(64));
                }).join();
                const auto [low, high] = breakHeap();
                int outside = 0;
                for (void* block : blocks) {
                    const auto at = reinterpret_cast<std::uintptr_t>(block);
                    outside += at < low || at >= high ? 1 : 0;
                    std::free(block);
                }
                return outside == 0 ? 0 : 1;
            },
            false);
    }
}

} // namespace
} // namespace orvan
