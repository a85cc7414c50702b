#pragma once

// The one-column plots: a box-and-whisker plot, a frequency histogram or a normal probability
// plot of one numeric column, each a window of two items: the analysis summary of One-Variable
// Analysis (item 1) and its graph (item 8), drawn by One-Variable Analysis' pane of that graph
// with the same option words.

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;
struct BuiltInEntries;

inline constexpr int kBoxPlotCode = 1680;
inline constexpr int kHistogramCode = 1696;
inline constexpr int kNormalPlotCode = 1712;
inline constexpr int kBoxPlotCommand = 32782;
inline constexpr int kHistogramCommand = 32830;
inline constexpr int kNormalPlotCommand = 32783;
inline constexpr int kOneColumnPlotTextItems = 1;
inline constexpr int kOneColumnPlotGraphItems = 1;

// What the launcher of the plot of that code sets before the first begin: the option words of
// its graph (a box plot lies horizontally with outside points and the mean marked; a histogram
// chooses its classes; a normal plot has its percentages up the Y axis and a line through the
// quartiles). The other words keep their zeros.
ORVAN_EXPORT void SetOneColumnPlotDefaults(AnalysisRecord& record, int code);

ORVAN_EXPORT int BoxPlotBegin(int slot);
ORVAN_EXPORT int BoxPlotBeginAgain(int slot);
ORVAN_EXPORT int BoxPlotItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int BoxPlotOpts(records::PaneView* view, int slot, int item);

ORVAN_EXPORT int HistogramBegin(int slot);
ORVAN_EXPORT int HistogramBeginAgain(int slot);
ORVAN_EXPORT int HistogramItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int HistogramOpts(records::PaneView* view, int slot, int item);

ORVAN_EXPORT int NormalPlotBegin(int slot);
ORVAN_EXPORT int NormalPlotBeginAgain(int slot);
ORVAN_EXPORT int NormalPlotItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int NormalPlotOpts(records::PaneView* view, int slot, int item);

// The entry sets the framework calls for codes 1680, 1696 and 1712.
ORVAN_EXPORT const BuiltInEntries& boxPlotEntries();
ORVAN_EXPORT const BuiltInEntries& histogramEntries();
ORVAN_EXPORT const BuiltInEntries& normalPlotEntries();
ORVAN_EXPORT const AnalysisDescriptor& boxPlotAnalysis();
ORVAN_EXPORT const AnalysisDescriptor& histogramAnalysis();
ORVAN_EXPORT const AnalysisDescriptor& normalPlotAnalysis();

} // namespace orvan
