#pragma once

// The graph panes both group comparisons share (mode 0 One-Way ANOVA, 1 Multiple-Sample
// Comparison), and the parts of their drawings worked out apart from any graph.

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/oneway/group_statistics.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "records/export.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace orvan {

ORVAN_EXPORT int OneWayScatterPane(records::PaneView* view, int slot, int item, int mode);
ORVAN_EXPORT int OneWayMeansPlotPane(records::PaneView* view, int slot, int item, int mode);
ORVAN_EXPORT int OneWayBoxPlotPane(records::PaneView* view, int slot, int item, int mode);
// Items 11 to 13: the residuals against the group, the group mean and the observation.
ORVAN_EXPORT int OneWayResidualPlotPane(records::PaneView* view, int slot, int item, int mode);

// One used value: its group (0-based), its data-sheet row (0-based, within its column in mode
// 1) and its place along the observation axis (the row + 1 in mode 0, the running number of
// the value column after column in mode 1).
struct GroupPoint {
    int group;
    double value;
    std::int32_t row;
    double x;
};
// The used values, rows in order (mode 0), or column after column (mode 1).
ORVAN_EXPORT std::vector<GroupPoint> GroupPoints(const records::CProcDoc& record, const GroupTables& t, int mode);

// The means plot's bars: each group's interval ends (both the mean where the kind draws none
// or the group has none) and the range the vertical axis takes.
struct MeansPlot {
    std::vector<double> lower, upper;
    double low = 0.0, high = 0.0;
};
ORVAN_EXPORT MeansPlot ComputeMeansPlot(const GroupTables& t, int kind, double levelPercent);

// Each group's box and whiskers; with outside points flagged the whiskers start at the
// quartiles and reach the farthest values within the inner fences.
ORVAN_EXPORT std::vector<BoxWhisker> ComputeGroupBoxes(const records::CProcDoc& record, const GroupTables& t, int mode,
                                                       bool flagOutside, bool notch);
// The same from the used values' points (GroupPoints) and the used values' ascending order
// (usedValueOrder), which gives each group's median and quartiles without a sort of its own.
ORVAN_EXPORT std::vector<BoxWhisker> ComputeGroupBoxes(std::span<const GroupPoint> points, const GroupTables& t,
                                                       int mode, std::span<const int> usedOrder, bool flagOutside,
                                                       bool notch);

} // namespace orvan
