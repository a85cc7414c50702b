#pragma once

// Strings and messages of the Barchart, the Piechart and Contingency Tables (WEXLAR's
// charts.rc).

#include "platform/resource_module.h"

namespace resource_ids::charts {

inline constexpr platform::StringId kChartSummaryFormat{2911};
inline constexpr platform::StringId kNegativeErrorAmount{860};
inline constexpr platform::StringId kZeroTableMargin{1133};
inline constexpr platform::StringId kValuesAddUpToZero{1136};
inline constexpr platform::StringId kCountsNotWhole{1137};
inline constexpr platform::StringId kTableRowNumberFormat{9683};
inline constexpr platform::StringId kErrorListLength{856};
inline constexpr platform::DialogId kTableBarchartOptionsDialog{816};
inline constexpr platform::StringId kErrorLinesLabel{1829}; // and 1830, 1831: its two buttons

} // namespace resource_ids::charts
