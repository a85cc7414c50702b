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

} // namespace quental
