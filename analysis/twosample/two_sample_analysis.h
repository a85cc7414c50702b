#pragma once

// Two-Sample Comparison: two samples of one quantity, from two columns or from one column split
// by a two-level code. Its entries, its computation into the record, its six text panes and
// five graph panes. The box-and-whisker plots by factor level (MultiBoxPlot) live beside it.

#include <span>
#include <string>

#include "kit/analysis_descriptor.h"
#include "records/export.h"
#include "records/oneway_layout.h"
#include "records/two_sample_layout.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace orvan {

class AnalysisRecord;

ORVAN_EXPORT const AnalysisDescriptor& twoSampleAnalysis();

ORVAN_EXPORT void TwoSampleCompute(int slot);
// Sample 0's or 1's present values in ascending order, sorted once by the computation for every
// pane (and now, should the record not hold them).
ORVAN_EXPORT std::span<const double> TwoSampleSorted(AnalysisRecord& record, int sample);
ORVAN_EXPORT int TwoSampleOpts(records::PaneView* view, int slot, int item);

ORVAN_EXPORT int TwoSampleSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TwoSampleStatisticsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TwoSampleMeansPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TwoSampleStdDevPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TwoSampleMediansPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TwoSampleDistributionsPane(records::PaneView* view, int slot, int item);

ORVAN_EXPORT int TwoSampleHistogramPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TwoSampleDensityTracePane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TwoSampleBoxPlotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TwoSampleQuantilePlotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TwoSampleQQPlotPane(records::PaneView* view, int slot, int item);

// Box-and-whisker plots by factor level: One-Way ANOVA's grouping, summary and box plot.
using records::oneway::kMultiBoxPlotCode;
using records::oneway::kMultiBoxPlotCommand;
ORVAN_EXPORT const AnalysisDescriptor& multiBoxPlotAnalysis();
ORVAN_EXPORT int MultiBoxPlotOpts(records::PaneView* view, int slot, int item);

} // namespace orvan
