#pragma once

// The help topic of each pane of each analysis: one row per procedure code, one column per item
// (1 to 7 text panes, 8 to 14 graph panes).

#include <optional>

#include "records/export.h"

namespace orvan {

inline constexpr int kScreeningDesignClass = 0;

// The topic of the item (1 to 14) of the analysis with that procedure code; 0 when the analysis
// offers no topic for the item; nullopt when the code has no help at all. The design analysis
// opens one of two topics for item 1, by the design class of the current experiment.
ORVAN_EXPORT std::optional<int> analysisHelpTopic(int procCode, int item, int designClass);

} // namespace orvan
