#pragma once

// Barcharts of tabulated data: the Crosstabulation's summary and barchart of a two-way table of
// counts already tabulated in the data sheet, one column per column level, with an optional
// second list of columns of error amounts drawn as error bars.

#include <string>

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;

// Option words: the columns of the first list, of the second, the error columns used, the
// error bars' style (0 with caps) and whether error bars are available.
inline constexpr int kWordCountColumns = 10;
inline constexpr int kWordErrorListColumns = 11;
inline constexpr int kWordUsedErrorColumns = 12;
inline constexpr int kWordErrorBarStyle = 16;
inline constexpr int kWordErrorBarsOffered = 17;

ORVAN_EXPORT int TabBarchartOpts(records::PaneView* view, int slot, int item);

ORVAN_EXPORT const AnalysisDescriptor& tabBarchartAnalysis();

} // namespace orvan
