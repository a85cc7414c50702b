#pragma once

// The one-column plots: a box-and-whisker plot, a frequency histogram or a normal probability
// plot of one numeric column, each a window of two items: the analysis summary of One-Variable
// Analysis (item 1) and its graph (item 8), drawn by One-Variable Analysis' pane of that graph
// with the same option words.

#include "records/export.h"
#include "records/one_variable_layout.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;

using records::onevariable::kBoxPlotCode;
using records::onevariable::kBoxPlotCommand;
using records::onevariable::kHistogramCode;
using records::onevariable::kHistogramCommand;
using records::onevariable::kNormalPlotCode;
using records::onevariable::kNormalPlotCommand;
inline constexpr int kOneColumnPlotTextItems = 1;
inline constexpr int kOneColumnPlotGraphItems = 1;

// What the launcher of the plot of that code sets before the first begin: the option words of
// its graph (a box plot lies horizontally with outside points and the mean marked; a histogram
// chooses its classes; a normal plot has its percentages up the Y axis and a line through the
// quartiles). The other words keep their zeros.
ORVAN_EXPORT void SetOneColumnPlotDefaults(AnalysisRecord& record, int code);

ORVAN_EXPORT const AnalysisDescriptor& boxPlotAnalysis();
ORVAN_EXPORT const AnalysisDescriptor& histogramAnalysis();
ORVAN_EXPORT const AnalysisDescriptor& normalPlotAnalysis();

} // namespace orvan
