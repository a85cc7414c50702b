// The Hold At dialog as the Means Plot Options dialog opens it: the hold values of the
// quantitative factors other than the one plotted.
#pragma once

#include <string>
#include <vector>

namespace briskel {

// Edits `values` (one per name, in factor order); true when the user accepted new values.
bool RunHoldAtFromMeansPlot(const std::vector<std::string>& names, std::vector<double>& values);

} // namespace briskel
