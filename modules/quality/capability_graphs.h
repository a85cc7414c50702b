#pragma once

// The process capability analysis' graph panes: the capability plot (item 8) and the
// probability plot (item 9).

#include <cstdint>
#include <vector>

#include "records/capability_layout.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace quental {

// The natural process limits: the fitted mean plus and minus half the sigma multiple of
// standard deviations, or for a distribution that is not normal its quantiles with the same
// tails.
struct NaturalLimits {
    double lower;
    double upper;
};
NaturalLimits NaturalProcessLimits(int distribution, const records::capability::Results& results, double sigmaMultiple);

// The probability plot's points: the values that are not missing in ascending order (equal
// values in row order), each with the fitted distribution's quantile at (i - 0.375) / (n + 0.25)
// for the i-th of the n values, and its row from 0.
struct ProbabilityPoints {
    std::vector<double> values;
    std::vector<double> quantiles;
    std::vector<std::int32_t> rows;
};
ProbabilityPoints ProbabilityPlotPoints(records::CProcDoc& record);

int BuildCapabilityPlot(records::PaneView* view, int slot, int item);
int BuildProbabilityPlot(records::PaneView* view, int slot, int item);

} // namespace quental
