#pragma once

// What the augmentation actions make of a screening catalogue design, keyed by the catalogue ids
// 16 to 89 of "qorpdsgn.cat" (other ids offer no action), and which low-order interactions a
// blocked design confounds with its blocks.

#include <span>
#include <string>
#include <string_view>

namespace dumarel {

struct AugmentTargets {
    int fold = 0;       // screening id of the folded design
    int collapse = 0;   // screening id of the design with one factor less
    int multiplier = 0; // replicates of that design the collapsed runs form
    int star = 0;       // response-surface id of the composite design
    int clear = 0;      // screening id after the mirror-image fraction is added
};

AugmentTargets AugmentTargetsOf(int catalogDesignId);

// Whether folding the design adds a factor (the new factor's low level in the first half, its
// high level in the second); otherwise the second half is the mirror image of the first.
bool FoldAddsFactor(int catalogDesignId);

// Whether the design's alias structure ends with the interactions its blocks confound: the blocked
// full factorials of the catalogue listed for it.
bool ListsBlockConfounding(int catalogDesignId);

// The lowest-order interactions that the design's block words confound with blocks: of every
// product of the words, those of the fewest letters (two or more), alphabetically, as
// "AB,AC,BC"; empty without words.
std::string BlockConfoundedInteractions(std::span<const std::string_view> blockWords);

} // namespace dumarel
