// The run lists of the augmentation actions: replicates of a blocked design in blocks of their
// own, the doubled runs of a foldover cut to the new design's size by its surplus centre runs,
// and the axial distance of an added star block against R.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "modules/design/design_augment.h"
#include "tests/support/test_support.h"

namespace dumarel {
namespace {

using orvan::test::dataFile;

// A 2^2 in two blocks of 2 runs (AB confounded), then `centres` centre runs in block 1.
DesignRuns blockedSquare(int centres)
{
    DesignRuns runs{2, {-1, -1, 1, 1, 1, -1, -1, 1}, {1, 1, 2, 2}};
    for (int c = 0; c < centres; ++c) {
        runs.levels.insert(runs.levels.end(), {0.0, 0.0});
        runs.blocks.push_back(1);
    }
    return runs;
}

TEST(DesignAugment, ReplicatesOfABlockedDesignTakeBlocksOfTheirOwn)
{
    const std::vector<bool> continuous(2, false);
    // Two copies of the first replicate: blocks 3-4 and 5-6, never a block shared by two copies.
    const DesignRuns twice = AppendReplicates(blockedSquare(0), 4, 2, 0, continuous);
    EXPECT_EQ(twice.blocks, (std::vector<std::int32_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
    EXPECT_EQ(std::vector<double>(twice.levels.begin() + 8, twice.levels.begin() + 16),
              std::vector<double>(twice.levels.begin(), twice.levels.begin() + 8));
    // Replicates without centre points leave the first replicate's centre runs out.
    const DesignRuns withoutCentres = AppendReplicates(blockedSquare(2), 6, 1, 2, continuous);
    EXPECT_EQ(withoutCentres.count(), 6 + 4);
    for (int r = 6; r < withoutCentres.count(); ++r)
        EXPECT_NE(withoutCentres.levels[static_cast<std::size_t>(2 * r)], 0.0) << r;
}

TEST(DesignAugment, DoubledRunsNeverExceedTheNewDesign)
{
    const std::vector<bool> continuous(2, false);
    struct Case {
        SecondHalf kind;
        int size;
        bool built;
        std::vector<double> secondHalfFirstRun;
    };
    // 4 cube runs and 2 centre runs doubled into a design of 10 (its 2 centre runs kept once):
    // the second half loses its centre runs; 8 cannot be had without dropping cube runs.
    const std::vector<Case> cases{
        {SecondHalf::kMirror, 10, true, {1, 1}},
        {SecondHalf::kMirror, 12, true, {1, 1}},
        {SecondHalf::kOneFactor, 10, true, {-1, 1}},
        {SecondHalf::kNewFactor, 10, true, {-1, -1, 1}},
        {SecondHalf::kMirror, 8, false, {}},
        {SecondHalf::kMirror, 13, false, {}},
    };
    for (const Case& c : cases) {
        DesignRuns out;
        const bool built = DoubledRuns(blockedSquare(2), c.kind, 1, 2, c.size, continuous, out);
        ASSERT_EQ(built, c.built) << c.size;
        if (!built)
            continue;
        ASSERT_EQ(out.count(), c.size);
        ASSERT_EQ(out.levels.size(), static_cast<std::size_t>(c.size * out.factors));
        const auto first = static_cast<std::size_t>(6 * out.factors);
        EXPECT_EQ(std::vector<double>(out.levels.begin() + static_cast<std::ptrdiff_t>(first),
                                      out.levels.begin() + static_cast<std::ptrdiff_t>(first) + out.factors),
                  c.secondHalfFirstRun);
        EXPECT_EQ(out.blocks[6], 3);
        int centres = 0;
        for (int r = 0; r < out.count(); ++r)
            centres += IsCenterRun(out.levels.data() + static_cast<std::size_t>(r * out.factors), 2, continuous);
        EXPECT_EQ(centres, c.size - 8);
    }
}

TEST(DesignAugment, StarBlockAxialDistanceKeepsEveryBlockOrthogonal)
{
    // R's root of equal block means of a squared factor: the 2^3 cube in one block and in two,
    // 2 centre points in every block.
    std::ifstream in(dataFile("design", "star_alpha.txt"));
    double oneCubeBlock = 0.0;
    double twoCubeBlocks = 0.0;
    in >> oneCubeBlock >> twoCubeBlocks;
    ASSERT_TRUE(in);
    EXPECT_NEAR(StarAxialDistance(3, 8, 2, 2), oneCubeBlock, 1e-12);
    EXPECT_NEAR(StarAxialDistance(3, 8, 2, 3), twoCubeBlocks, 1e-12);
}

} // namespace
} // namespace dumarel
