#pragma once

// Two-Sample Comparison: two samples of one quantity, from two columns or from one column split
// by a two-level code. Its entries, its computation into the record, its six text panes and
// five graph panes. The box-and-whisker plots by factor level (MultiBoxPlot) live beside it.

#include <string>

#include "kit/analysis_descriptor.h"
#include "records/export.h"
#include "records/two_sample_layout.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace orvan {

struct BuiltInEntries;
class AnalysisRecord;

ORVAN_EXPORT const AnalysisDescriptor& twoSampleAnalysis();
ORVAN_EXPORT const BuiltInEntries& twoSampleEntries();

// The input dialog's form (0 two columns, 1 data and codes), fields and selection into a new
// record, with the option defaults.
ORVAN_EXPORT void SetTwoSampleInput(AnalysisRecord& record, int form, const std::string& first,
                                    const std::string& second, const std::string& selection);
// A new input for an open window: the options stay, except that without the histogram's hold
// its classes are chosen again.
ORVAN_EXPORT void ChangeTwoSampleInput(AnalysisRecord& record, int form, const std::string& first,
                                       const std::string& second, const std::string& selection);

ORVAN_EXPORT int TwoSampleBegin(int slot);
ORVAN_EXPORT int TwoSampleBeginAgain(int slot);
ORVAN_EXPORT void TwoSampleCompute(int slot);
ORVAN_EXPORT int TwoSampleItem(records::PaneView* view, int slot, int item);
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
inline constexpr int kMultiBoxPlotCode = 2698;
inline constexpr int kMultiBoxPlotCommand = 32936;
ORVAN_EXPORT const AnalysisDescriptor& multiBoxPlotAnalysis();
ORVAN_EXPORT const BuiltInEntries& multiBoxPlotEntries();
ORVAN_EXPORT void SetMultiBoxPlotInput(AnalysisRecord& record, const std::string& data, const std::string& codes,
                                       const std::string& selection);
ORVAN_EXPORT int MultiBoxPlotBegin(int slot);
ORVAN_EXPORT int MultiBoxPlotBeginAgain(int slot);
ORVAN_EXPORT int MultiBoxPlotItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiBoxPlotOpts(records::PaneView* view, int slot, int item);

} // namespace orvan
