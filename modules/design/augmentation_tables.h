#pragma once

// What the augmentation actions make of a screening catalogue design, and which low-order
// interactions a blocked catalogue design confounds with its blocks. Both are keyed by the
// catalogue ids 16 to 89 of "qorpdsgn.cat"; other ids offer no action and list nothing.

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

// The lowest-order interactions confounded with blocks, as "AB,AC,BC"; empty for a design not
// listed.
std::string_view BlockConfoundedInteractions(int catalogDesignId);

} // namespace dumarel
