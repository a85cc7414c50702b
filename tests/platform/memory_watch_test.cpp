// The low-memory watch: what the system's memory report says, when memory counts as low, and
// that a shortage is said once.

#include <gtest/gtest.h>

#include <deque>

#include "platform/memory_watch.h"

namespace orvan::test {
namespace {

constexpr std::uint64_t kMebibyte = 1024 * 1024;

TEST(MemoryWatch, ReadsTheRoomOfTheSystemsMemoryReport)
{
    const auto room = platform::parseMemInfo("MemTotal:       16314880 kB\n"
                                             "MemFree:          811012 kB\n"
                                             "MemAvailable:    2097152 kB\n"
                                             "Buffers:          123456 kB\n");
    ASSERT_TRUE(room.has_value());
    EXPECT_EQ(room->total, 16314880ull * 1024);
    EXPECT_EQ(room->room, 2048 * kMebibyte);
    // A report without what the kernel could still give says nothing.
    EXPECT_FALSE(platform::parseMemInfo("MemTotal: 16314880 kB\nMemFree: 811012 kB\n").has_value());
    EXPECT_FALSE(platform::parseMemInfo("").has_value());
    // The program's own process always has some room to report.
    EXPECT_TRUE(platform::currentMemoryRoom().has_value());
}

TEST(MemoryWatch, LowIsATwentiethOfTheTotalWithinItsBounds)
{
    struct Case {
        std::uint64_t total;
        std::uint64_t threshold;
    };
    const Case cases[] = {
        {400 * kMebibyte, 64 * kMebibyte}, // a small limit: the floor
        {4096 * kMebibyte, 4096 * kMebibyte / 20},
        {65536 * kMebibyte, 512 * kMebibyte}, // a large machine: the ceiling
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::lowMemoryThreshold(c.total), c.threshold) << c.total;
}

TEST(MemoryWatch, AShortageIsSaidOnceUntilMemoryHasGrownBack)
{
    const std::uint64_t total = 4096 * kMebibyte;
    const std::uint64_t threshold = platform::lowMemoryThreshold(total);
    std::deque<std::optional<platform::MemoryRoom>> looks = {
        platform::MemoryRoom{threshold + 1, total}, // enough
        platform::MemoryRoom{threshold - 1, total}, // low: said
        platform::MemoryRoom{threshold / 2, total}, // still low: not said again
        platform::MemoryRoom{threshold + 1, total}, // a little back: still the same shortage
        std::nullopt,                               // nothing to read: nothing said
        platform::MemoryRoom{threshold - 1, total},
        platform::MemoryRoom{2 * threshold, total}, // grown back
        platform::MemoryRoom{threshold - 1, total}, // a new shortage: said
    };
    platform::LowMemoryWatch watch([&looks] {
        const auto look = looks.front();
        looks.pop_front();
        return look;
    });
    std::vector<bool> said;
    while (!looks.empty())
        said.push_back(watch.check());
    EXPECT_EQ(said, (std::vector<bool>{false, true, false, false, false, false, false, true}));
}

} // namespace
} // namespace orvan::test
