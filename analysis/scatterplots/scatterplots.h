#pragma once

// The X-Y and X-Y-Z scatterplots (with the draftsman's and casement plots of the X-Y-Z one)
// and the multiple X-Y and X-Y-Z scatterplots: their entries, panes and the plain functions
// that place their points.

#include <span>
#include <string>
#include <vector>

#include "kit/analysis_descriptor.h"
#include "records/export.h"

namespace records {
class PaneView;
struct VariableEntry;
} // namespace records

namespace orvan {

// ---- X-Y and X-Y-Z scatterplots ------------------------------------------------------------

ORVAN_EXPORT int ScatterplotOpts(records::PaneView* view, int slot, int item);
ORVAN_EXPORT void CheckScatterplotData(int slot);
ORVAN_EXPORT int ScatterplotSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int ScatterplotGraphPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int DraftsmanPlotPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int CasementPlotPane(records::PaneView* view, int slot, int item);

ORVAN_EXPORT const AnalysisDescriptor& xyScatterplotAnalysis();
ORVAN_EXPORT const AnalysisDescriptor& xyzScatterplotAnalysis();

// ---- Multiple scatterplots -------------------------------------------------------------------

ORVAN_EXPORT int MultiScatterOpts(records::PaneView* view, int slot, int item);
ORVAN_EXPORT void CheckMultiScatterData(int slot);
ORVAN_EXPORT int MultiScatterSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiScatterGraphPane(records::PaneView* view, int slot, int item);

ORVAN_EXPORT const AnalysisDescriptor& multiXYScatterAnalysis();
ORVAN_EXPORT const AnalysisDescriptor& multiXYZScatterAnalysis();

// ---- What the panes compute ------------------------------------------------------------------

// The rows (of the first `rows`) where every one of the columns is present.
ORVAN_EXPORT std::vector<int> CompleteRows(std::span<const std::vector<double>* const> columns, int rows);

// The plotted rows split into legend groups by their label, groups in ascending order of the
// label (rows of equal labels in row order). Past the last group the rest share it, and its
// legend text is "...".
struct LegendGroups {
    std::vector<int> rows;          // group after group
    std::vector<int> sizes;         // rows of each group
    std::vector<std::string> texts; // legend text of each group
    bool overflow = false;
};
// Takes the rows among `candidates` whose label is present; `maxGroups` at least 1.
ORVAN_EXPORT LegendGroups GroupRowsByLabel(const records::VariableEntry& labels, std::span<const int> candidates,
                                           int maxGroups);
// A numeric label's legend text: a whole number as an integer, else six significant digits.
ORVAN_EXPORT std::string NumericLabelText(double value);

// The draftsman's and casement plots' place of a value of a variable ranging from lo to hi:
// the range maps onto 0.1 .. 0.1 + 1 / 1.2, a variable without spread to the middle, 0.5.
ORVAN_EXPORT double RangeScaled(double v, double lo, double hi);

// The Z sections of the casement plot: count, and each row's section (-1: left out).
struct CasementSections {
    int count = 1;
    double lower = 0.0; // first section's bounds
    double upper = 0.0;
    std::vector<int> sectionOfRow;
};
// zTicks: the Z axis' tick-value count; at least one section whatever it is.
ORVAN_EXPORT CasementSections ComputeCasementSections(std::span<const double> z, std::span<const int> rows,
                                                      double zOrigin, double zSpan, int zTicks);

} // namespace orvan
