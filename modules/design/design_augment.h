#pragma once

// Design augmentation: replicating the design, folding it over (on a new factor or by its mirror
// image), collapsing it by one factor, clearing its main effects or one factor by a mirror-image
// fraction, and adding a block of star points to make it a central composite design. Every
// action works on a copy of the experiment record; the record and the sheet change only when
// the new runs are the design the new record describes, so a cancelled or failed action leaves
// both as they were.

#include <cstdint>
#include <vector>

#include "modules/design/experiment_fields.h"

namespace dumarel {

// The coded runs of a design (rows of `factors` levels) and their block numbers.
struct DesignRuns {
    int factors = 0;
    std::vector<double> levels;
    std::vector<std::int32_t> blocks;
    int count() const { return static_cast<int>(blocks.size()); }
};

// Appends n copies of the first `perCopy` runs (fewer when the design has fewer); copy i's blocks
// follow the largest block number, each copy as many blocks further as the copied runs span.
// With `skipCenters` > 0 that many centre runs of the copied runs are left out of each copy.
DesignRuns AppendReplicates(const DesignRuns& runs, int perCopy, int n, int skipCenters,
                            const std::vector<bool>& categorical);

// The runs without factor f; the blocks stay.
DesignRuns RemoveFactor(const DesignRuns& runs, int factor);

// How the second half of a foldover or clearing action is made from the runs.
enum class SecondHalf {
    kMirror,     // every level negated
    kOneFactor,  // only the chosen factor negated
    kNewFactor,  // the runs again, a new last factor at -1 in the first half and +1 in the second
};
// The runs followed by their second half, whose blocks are the old ones plus `blockShift`. When
// the new design holds fewer runs (`size`), the second half's surplus centre runs are dropped
// from its end; false when that cannot give `size` runs.
bool DoubledRuns(const DesignRuns& runs, SecondHalf kind, int factor, std::int32_t blockShift, int size,
                 const std::vector<bool>& categorical, DesignRuns& out);

// The axial distance that keeps the star block orthogonal to the cube blocks: cube runs F,
// c centre points in every block, b blocks with the star block.
double StarAxialDistance(int factors, double cubeRuns, int centerPoints, int blocks);

// Whether the run is a centre run: every continuous factor at its middle level.
bool IsCenterRun(const double* row, int factors, const std::vector<bool>& categorical);

// Shows the Augment Design dialog and runs the chosen action on the current experiment; 1 when
// the design was changed, 0 when the user cancelled or the action could not be carried out.
int RunAugmentDesign();

} // namespace dumarel
