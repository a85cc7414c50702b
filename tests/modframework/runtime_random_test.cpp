// The modules' seed of the C run-time generator reads the program's clock: a stopped clock
// repeats the draws, another second starts another sequence.

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "modules/framework/runtime_random.h"
#include "platform/clock.h"

namespace modframework {
namespace {

std::array<int, 4> drawsAt(std::int64_t seconds)
{
    platform::fixClock(seconds);
    SeedRuntimeRandom();
    platform::fixClock(std::nullopt);
    std::array<int, 4> draws{};
    for (int& draw : draws)
        draw = RuntimeRand();
    return draws;
}

TEST(SeedRuntimeRandom, TheSameSecondRepeatsTheDrawsAndTheNextOneDoesNot)
{
    const auto first = drawsAt(1000000000);
    EXPECT_EQ(drawsAt(1000000000), first);
    EXPECT_NE(drawsAt(1000000001), first);
    // The seed is the seconds modulo 32767.
    EXPECT_EQ(drawsAt(1000000000 + 32767), first);
}

TEST(SeedRuntimeRandom, TheRunTimeLibrarysSequenceNotThePlatforms)
{
    // From the state 1 and from the seed 17: the run-time library's first values.
    RuntimeRandom fresh;
    EXPECT_EQ(fresh.next(), 41);
    EXPECT_EQ(fresh.next(), 18467);
    EXPECT_EQ(drawsAt(17), (std::array<int, 4>{94, 26602, 30017, 18297}));
}

} // namespace
} // namespace modframework
