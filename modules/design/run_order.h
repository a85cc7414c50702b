#pragma once

// The run order of a design: which base run, or which centre point, each row of the finished
// design holds. A run order drawn from a seed must come out the same on every machine and in
// every version, since users rebuild a stored design from its seed; so the generator is the
// fixed linear congruential one below, never the C library's.

#include <cstdint>
#include <span>
#include <vector>

#include "modules/framework/runtime_random.h"

namespace dumarel {

// The C run-time library's generator, seeded by the design's seed.
using RunOrderRandom = modframework::RuntimeRandom;

// A random permutation of 1 to n: the numbers sorted by one random key each, drawn in order
// (a selection sort that keeps the first of equal keys).
std::vector<int> RandomPermutation(int n, RunOrderRandom& random);

// Marks of the run-order vector: a positive value is a base run (1-based); centre points are
// 0, or with an alternating factor -1 (its low level) and -2 (its high level) in turn.
inline constexpr int kCenterMark = 0;
inline constexpr int kCenterLowMark = -1;
inline constexpr int kCenterHighMark = -2;

// Placement codes of the centre points.
inline constexpr int kCentersFirst = 0;
inline constexpr int kCentersLast = 1;
inline constexpr int kCentersRandom = 2;
inline constexpr int kCentersSpaced = 4;

// The run order of baseRuns base runs in blocks of blockSize (0: one block), each block followed
// or interleaved by its centerPoints centre points: out gets (blocks) x (blockSize + centerPoints)
// marks. Spaced placement that the base runs cannot keep shows message 9476 and falls back to
// random placement. A status code of design_generators.h.
int OrderRuns(int baseRuns, int centerPoints, std::vector<int>& out, int seed, int placement, int alternating,
              int blockSize);
// The same over blocks of the given sizes; spacing that cannot be kept returns 19 at once.
int OrderBlockRuns(std::span<const int> blockSizes, int centerPoints, std::vector<int>& out, int seed, int placement,
                   int alternating);

// Shows message 9476 (centre points cannot be spaced; placed randomly instead). The text is the
// module's string, or the same words where the module's strings cannot be read.
void WarnCenterPointsRandomized();

} // namespace dumarel
