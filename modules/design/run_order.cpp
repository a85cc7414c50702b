/*
 * Turns run counts, a placement code and a seed into the marks that say what each row of a design
 * holds. OrderRuns and OrderBlockRuns vet the request, differing in how they answer spacing that
 * cannot be kept, then hand a list of block sizes to orderBlocks, which relies on their checks.
 * One generator, seeded once per call, serves the blocks in turn, so changing the number or order
 * of its draws changes the design a stored seed rebuilds.
 */
#include "modules/design/run_order.h"

#include <numeric>
#include <optional>
#include <string>

#include "modules/design/design_generators.h"
#include "modules/framework/messages.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

// Lays out the marks block by block; every check has been made.
void orderBlocks(std::span<const int> blockSizes, int centerPoints, std::vector<int>& out, int seed, int placement,
                 int alternating)
{
    const std::size_t rows = std::accumulate(blockSizes.begin(), blockSizes.end(), std::size_t{0}) +
                             blockSizes.size() * static_cast<std::size_t>(centerPoints);
    out.assign(rows, kCenterMark);
    std::optional<RunOrderRandom> random;
    // Seed 0 leaves the generator empty and the base runs in numerical order; both callers refuse
    // random placement without a seed, which would index an empty permutation below.
    if (seed != 0)
        random.emplace(static_cast<std::uint32_t>(seed));
    const auto centerMark = [&](int i) {
        if (alternating == 0)
            return kCenterMark;
        return i % 2 == 0 ? kCenterLowMark : kCenterHighMark;
    };
    std::size_t firstRow = 0;
    int firstRun = 0;
    for (const int size : blockSizes) {
        std::vector<int> permutation;
        if (random)
            permutation = RandomPermutation(placement == kCentersRandom ? size + centerPoints : size, *random);
        const auto baseRun = [&](int q) { return firstRun + (random ? permutation[q] : q + 1); };
        const std::span<int> block(out.data() + firstRow, static_cast<std::size_t>(size + centerPoints));
        switch (placement) {
        case kCentersFirst:
            for (int i = 0; i < centerPoints; ++i)
                block[i] = centerMark(i);
            for (int q = 0; q < size; ++q)
                block[centerPoints + q] = baseRun(q);
            break;
        // With four runs, two centre points and the permutation 3 1 6 2 5 4, the centre points
        // take rows 3 and 1, runs 1 to 4 take rows 6, 2, 5 and 4, and the block reads 0 2 0 4 3 1.
        case kCentersRandom:
            // Each slot, centre points first, goes to the row its permutation entry names.
            for (int i = 0; i < size + centerPoints; ++i)
                block[permutation[i] - 1] = i < centerPoints ? centerMark(i) : firstRun + i - centerPoints + 1;
            break;
        case kCentersSpaced: {
            std::vector<bool> isCenter(block.size(), false);
            if (centerPoints == 1) {
                isCenter[size / 2] = true;
            } else if (centerPoints == 2) {
                isCenter.front() = isCenter.back() = true;
            } else if (centerPoints > 2) {
                // Puts centre points at both ends with equal stretches of runs between: 8 runs and
                // 3 centre points give a gap of 5, so rows 0, 5 and 10 of 11.
                const int gap = size / (centerPoints - 1) + 1;
                for (int i = 0; i < centerPoints; ++i)
                    isCenter[i * gap] = true;
            }
            int center = 0;
            int q = 0;
            for (std::size_t row = 0; row < block.size(); ++row)
                block[row] = isCenter[row] ? centerMark(center++) : baseRun(q++);
            break;
        }
        default:
            for (int q = 0; q < size; ++q)
                block[q] = baseRun(q);
            for (int i = 0; i < centerPoints; ++i)
                block[size + i] = centerMark(i);
            break;
        }
        // The two offsets drift apart, as rows count centre points and run numbers do not: after 4
        // runs and 1 centre point, the next block starts at row offset 5 with run 5.
        firstRow += block.size();
        firstRun += size;
    }
}

// More than two centre points need the runs to split into equal stretches, so 8 runs take 3 centre
// points but not 4.
bool cannotSpace(int baseRuns, int centerPoints, int placement)
{
    return placement == kCentersSpaced && centerPoints > 2 && baseRuns % (centerPoints - 1) != 0;
}

constexpr char kCannotSpaceText[] =
    "Cannot space requested number of centerpoints.  Centerpoint placement has been randomized.";

} // namespace

// All n keys are drawn before any sorting. Swapping can reverse equal keys, so a stable library
// sort is no substitute: keys 30 30 10 yield 3 2 1 here, where a stable sort yields 3 1 2.
std::vector<int> RandomPermutation(int n, RunOrderRandom& random)
{
    std::vector<int> index(static_cast<std::size_t>(n));
    std::vector<int> key(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < index.size(); ++i) {
        index[i] = static_cast<int>(i) + 1;
        key[i] = random.next();
    }
    for (std::size_t i = 0; i < index.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t m = i + 1; m < index.size(); ++m)
            if (key[m] < key[smallest])
                smallest = m;
        if (smallest != i) {
            std::swap(key[i], key[smallest]);
            std::swap(index[i], index[smallest]);
        }
    }
    return index;
}

void WarnCenterPointsRandomized()
{
    const int id = resource_ids::fenwix::kCannotSpaceCenterPoints.value;
    std::string text;
    try {
        text = modframework::LoadResString(id);
    } catch (const platform::ResourceError&) {
        // A caller outside the program may have no resource folder: the message still shows.
    }
    if (text.empty())
        text = kCannotSpaceText;
    platform::showMessageBox(std::move(text), std::string(modframework::kMessageCaption),
                             platform::kMbTaskModal | platform::kMbIconExclamation, id);
}

int OrderRuns(int baseRuns, int centerPoints, std::vector<int>& out, int seed, int placement, int alternating,
              int blockSize)
{
    if (alternating != 0 && centerPoints % 2 != 0)
        return DesignOddCenterPoints;
    // The fallback comes before the seed test because the random placement it switches to needs a
    // seed as well.
    if (cannotSpace(baseRuns, centerPoints, placement)) {
        WarnCenterPointsRandomized();
        placement = kCentersRandom;
    }
    if (placement == kCentersRandom && seed == 0)
        return DesignNoSeed;
    // The block size must divide baseRuns, since the quotient is the number of blocks.
    if (blockSize <= 0)
        blockSize = baseRuns;
    const std::vector<int> sizes(static_cast<std::size_t>(blockSize > 0 ? baseRuns / blockSize : 0), blockSize);
    orderBlocks(sizes, centerPoints, out, seed, placement, alternating);
    return DesignOk;
}

int OrderBlockRuns(std::span<const int> blockSizes, int centerPoints, std::vector<int>& out, int seed, int placement,
                   int alternating)
{
    const int baseRuns = std::accumulate(blockSizes.begin(), blockSizes.end(), 0);
    if (alternating != 0 && centerPoints % 2 != 0)
        return DesignOddCenterPoints;
    if (cannotSpace(baseRuns, centerPoints, placement))
        return DesignOddCenterPoints;
    if (placement == kCentersRandom && seed == 0)
        return DesignNoSeed;
    orderBlocks(blockSizes, centerPoints, out, seed, placement, alternating);
    return DesignOk;
}

} // namespace dumarel
