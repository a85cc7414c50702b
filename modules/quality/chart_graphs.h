#pragma once

// The control charts' graph panes.

#include <cstddef>

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace quental {

// Item 8 (chart -1: the first chart) or item 9 (chart = the kind: the second chart). 1.
int BuildChartGraph(records::PaneView* view, int slot, int item, int chart);

// Item 8 of the CuSum kinds: the cumulative sums with the V-mask. 1.
int BuildCusumChartGraph(records::PaneView* view, int slot, int item, int chart);

// Where the CuSum chart's V-mask sits: the mask subgroup (from 0), its position and sum, the lead
// distance d in subgroups and the vertex, d subgroup spacings beyond the mask. Not valid when
// the mask subgroup has no sum or the lead is not defined.
struct VMask {
    bool valid = false;
    std::size_t index = 0;
    double maskX = 0.0;
    double sum = 0.0;
    double lead = 0.0;
    double vertexX = 0.0;
};
VMask VMaskOf(records::CProcDoc& record);

// What the OC curve of a chart reads: the first chart's limits (the lower before clamping; a
// limit switched off is missing), the centre, the spread of the statistic at a level and the
// average subgroup size. A normalized chart's level is the shift in process sigmas.
struct OcCurveModel {
    int kind = 0;
    bool normalized = false;
    double upper = 0.0;
    double lower = 0.0;
    double centre = 0.0;
    double spread = 0.0;
    double size = 1.0;
};
OcCurveModel OcCurveOf(records::CProcDoc& record);
// The chance that the next statistic falls within the limits when the process level is x:
// normal for the variables charts; binomial counts of the rounded average size for the p and np
// charts and Poisson counts for the u and c charts, whole counts from the limits inward.
double OcAcceptance(const OcCurveModel& model, double x);

// The OC curve pane (item 11 of kinds 0 to 2, 11 and 12; 10 of kinds 3, 8 and 9; 9 of kinds 4 to
// 7). 1.
int BuildOCCurveGraph(records::PaneView* view, int slot, int item, int kind);

// The tolerance chart (item 10 of kinds 0 to 2 and 11 to 13), of observations only. 1.
int BuildToleranceChartGraph(records::PaneView* view, int slot, int item, int kind);

} // namespace quental
