#pragma once

// The panes of Subset Analysis and Row-Wise Statistics: the three text panes (their texts as
// plain functions of the record, for the page width given), the five plots of items 8 to 12 and
// the box-and-whisker plot of item 13.

#include <string>
#include <vector>

#include "kit/box_whisker.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace tervale {

std::string SubsetSummaryText(records::CProcDoc& record);
std::string SubsetStatisticsText(const records::CProcDoc& record, int pageWidth);
std::string SubsetMeansTableText(const records::CProcDoc& record);

// Each group's box and whiskers with the item's options; the outside and far outside counts
// go to the record's pane results. With outside points flagged a whisker reaches from its
// quartile to the farthest value within the inner fence.
std::vector<orvan::BoxWhisker> GroupBoxes(records::CProcDoc& record);

// Items 8 (scatterplot), 9 to 12 (the statistic plots) and 13 (box and whiskers).
int SubsetGraphPane(records::PaneView* view, int slot, int item);

// The Commentator's paragraph of an item of either twin.
std::string SubsetInterpret(const records::CProcDoc& record, int section);

} // namespace tervale
