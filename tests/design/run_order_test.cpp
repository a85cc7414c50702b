// The run order: the seeded generator every stored design depends on, and where centre points go.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "modules/design/design_generators.h"
#include "modules/design/run_order.h"
#include "modules/framework/module_state.h"
#include "platform/message_box.h"

namespace dumarel {
namespace {

// Pins the exact output of the random generator and of the run ordering built on it, so a change
// that would reorder seeded designs fails here. OrderRuns fills a list of marks, one per row: a
// positive mark is the number of a base run, 0 a centre point. The tests go from raw draws to a
// permutation, to fixed and random placement, and then to requests that are refused or changed
// with a message.
TEST(RunOrder, SeedOneDrawsTheFixedSequenceAndPermutation)
{
    RunOrderRandom random(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(random.next());
    EXPECT_EQ(values, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

    // A fresh generator is needed because the first has already advanced by five draws. The
    // permutation counts from 1.
    RunOrderRandom again(1);
    EXPECT_EQ(RandomPermutation(8, again), (std::vector<int>{1, 3, 7, 6, 2, 5, 4, 8}));
}

TEST(RunOrder, PlacesCentrePointsByTheirCode)
{
    // A block size of 0 means no blocks; otherwise centerPoints counts for each block, as in the
    // last case, where 8 runs and 1 centre point in blocks of 4 give 10 rows. With an alternating
    // factor the centre points are marked -1 and -2 instead of 0.
    struct Case {
        const char* what;
        int baseRuns, centerPoints, blockSize, placement, alternating;
        std::vector<int> marks;
    };
    const Case cases[] = {
        {"first", 4, 2, 0, kCentersFirst, 0, {0, 0, 1, 2, 3, 4}},
        {"last", 4, 2, 0, kCentersLast, 0, {1, 2, 3, 4, 0, 0}},
        {"one spaced goes to the middle", 4, 1, 0, kCentersSpaced, 0, {1, 2, 0, 3, 4}},
        {"two spaced go to both ends", 4, 2, 0, kCentersSpaced, 0, {0, 1, 2, 3, 4, 0}},
        {"three spaced stand at rows 1, 4 and 7", 4, 3, 0, kCentersSpaced, 0, {0, 1, 2, 0, 3, 4, 0}},
        {"alternating centre points begin low", 4, 2, 0, kCentersLast, 1, {1, 2, 3, 4, -1, -2}},
        {"each block has its own", 8, 1, 4, kCentersLast, 0, {1, 2, 3, 4, 0, 5, 6, 7, 8, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> marks;
        // Seed 0 leaves the base runs in standard order.
        EXPECT_EQ(OrderRuns(c.baseRuns, c.centerPoints, marks, 0, c.placement, c.alternating, c.blockSize), DesignOk)
            << c.what;
        EXPECT_EQ(marks, c.marks) << c.what;
    }
}

TEST(RunOrder, RandomPlacementSendsEachSlotToItsPermutedRow)
{
    // Slot i (centre points first) goes to row perm(i) - 1: with seed 1 over 8 slots the rows
    // hold slots 1, 5, 2, 7, 6, 4, 3, 8.
    std::vector<int> marks;
    // Slots 1 and 2 are the centre points and slots 3 to 8 the base runs 1 to 6, so slot 5 in row
    // 2 appears as mark 3.
    ASSERT_EQ(OrderRuns(6, 2, marks, 1, kCentersRandom, 0, 0), DesignOk);
    EXPECT_EQ(marks, (std::vector<int>{0, 3, 0, 5, 4, 2, 1, 6}));
}

TEST(RunOrder, SpacingThatTheRunsCannotKeepIsRandomizedWithAMessage)
{
    modframework::StartModule("FENWIX");
    struct Case {
        int seed;
        int status;
    };
    // Seed 0 counts as no seed: the message is shown, but the random placement that replaces the
    // spacing is then refused.
    for (const Case c : {Case{0, DesignNoSeed}, Case{5, DesignOk}}) {
        platform::MessageBoxRecorder boxes;
        std::vector<int> marks;
        // 8 base runs are no multiple of 3 gaps between 4 centre points.
        EXPECT_EQ(OrderRuns(8, 4, marks, c.seed, kCentersSpaced, 0, 0), c.status);
        ASSERT_EQ(boxes.shownIds(), std::vector<int>{9476});
        EXPECT_EQ(boxes.shown().front().text,
                  "Cannot space requested number of centerpoints.  Centerpoint placement has been randomized.");
        // Only the number of centre points is checked, since their rows depend on the draw.
        if (c.status == DesignOk) {
            EXPECT_EQ(std::count(marks.begin(), marks.end(), 0), 4);
        }
    }
    // Without the module's strings the message keeps its words.
    modframework::StartModule("NOSUCHMODULE");
    {
        platform::MessageBoxRecorder boxes;
        std::vector<int> marks;
        EXPECT_EQ(OrderRuns(8, 4, marks, 5, kCentersSpaced, 0, 0), DesignOk);
        ASSERT_EQ(boxes.shownIds(), std::vector<int>{9476});
        EXPECT_EQ(boxes.shown().front().text,
                  "Cannot space requested number of centerpoints.  Centerpoint placement has been randomized.");
    }
    // The module is global state, so it is set back for what follows.
    modframework::StartModule("FENWIX");
    // Over blocks of their own sizes the same spacing is refused without a message.
    platform::MessageBoxRecorder boxes;
    std::vector<int> marks;
    const int sizes[] = {4, 6};
    // The status is DesignOddCenterPoints although four is even; here it reports spacing that
    // cannot be kept.
    EXPECT_EQ(OrderBlockRuns(sizes, 4, marks, 5, kCentersSpaced, 0), DesignOddCenterPoints);
    EXPECT_TRUE(boxes.shownIds().empty());
}

TEST(RunOrder, RefusesOddCentrePointsWithAnAlternatingFactorAndRandomWithoutSeed)
{
    std::vector<int> marks;
    // Three centre points cannot be shared equally between two levels.
    EXPECT_EQ(OrderRuns(8, 3, marks, 1, kCentersLast, 2, 0), DesignOddCenterPoints);
    EXPECT_EQ(OrderRuns(8, 2, marks, 0, kCentersRandom, 0, 0), DesignNoSeed);
}

} // namespace
} // namespace dumarel
