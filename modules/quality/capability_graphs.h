#pragma once

// The process capability analysis' graph panes: the capability plot (item 8) and the
// probability plot (item 9).

#include "records/capability_layout.h"

namespace records {
class PaneView;
}

namespace quental {

// The natural process limits: the fitted mean plus and minus half the sigma multiple of
// standard deviations, or for a distribution that is not normal its quantiles with the same
// tails.
struct NaturalLimits {
    double lower;
    double upper;
};
NaturalLimits NaturalProcessLimits(int distribution, const records::capability::Results& results, double sigmaMultiple);

int BuildCapabilityPlot(records::PaneView* view, int slot, int item);
int BuildProbabilityPlot(records::PaneView* view, int slot, int item);

} // namespace quental
