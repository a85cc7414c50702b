#pragma once

// The Weibull analysis' panes: the summary, tail areas and critical values (text), the Weibull
// plot, the histogram of one group and the plots of the fitted distributions (graphs). Each is
// a pane builder of the analysis' descriptor.

#include <string>

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace tervale {

std::string WeibullSummaryText(records::CProcDoc& record);
std::string WeibullTailAreasText(records::CProcDoc& record);
std::string WeibullCriticalValuesText(records::CProcDoc& record);

int WeibullPlotPane(records::PaneView* view, int slot, int item);
int WeibullHistogramPane(records::PaneView* view, int slot, int item);
// Items 10 to 14: density, CDF, survival, log survival and hazard.
int WeibullDistributionPane(records::PaneView* view, int slot, int item);

} // namespace tervale
