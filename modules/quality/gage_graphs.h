#pragma once

// The gage studies' graph panes: the operator and part plot, the range charts by operator and by
// part, the box-and-whisker plot and the R&R plot of the average-and-range and ANOVA methods,
// and the range method's operator plot, range chart and box plot. A study in error shows only
// message 1101.

namespace records {
class PaneView;
}

namespace quental {

int BuildGageOperatorPlot(records::PaneView* view, int slot, int item);
// Item 9 by operator, item 10 by part.
int BuildGageRangeChart(records::PaneView* view, int slot, int item);
int BuildGageBoxPlot(records::PaneView* view, int slot, int item);
int BuildGageRRPlot(records::PaneView* view, int slot, int item);

int BuildRangeMethodOperatorPlot(records::PaneView* view, int slot, int item);
int BuildRangeMethodRangeChart(records::PaneView* view, int slot, int item);
int BuildRangeMethodBoxPlot(records::PaneView* view, int slot, int item);

} // namespace quental
