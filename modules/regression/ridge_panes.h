// Ridge Regression's own panes: the Analysis Summary, the three ridge trace tables, the Reports
// and the ridge trace plots. Observed versus Predicted and the residual plots are the module's
// shared plots.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace briskel {

struct PlotRows;

// Item 1; also leaves R-squared and its adjusted form (percent) for the Commentator.
std::string RidgeSummaryText(records::CProcDoc& record);
// Items 2, 3 and 4: the trace of the coefficients, the standardized coefficients or the
// variance inflation factors (with R-squared), in blocks of (pageWidth - 16) / 15 columns.
std::string RidgeTraceText(const records::CProcDoc& record, int item, int pageWidth);
// Item 5: the rows' observed and fitted values and residuals, as the Reports options choose.
std::string RidgeReportsText(const records::CProcDoc& record);

// Items 8 and 9: the ridge trace of the coefficients (standardized or not) or of the variance
// inflation factors, one line per variable over the range of k.
int BuildRidgeTracePlot(records::PaneView* view, int slot, int item);

// The rows the shared plots read: no leverages, so residuals only.
bool RidgePlotRows(const records::CProcDoc& record, PlotRows& rows);

} // namespace briskel
