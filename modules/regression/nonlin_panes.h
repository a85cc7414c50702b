// Nonlinear Regression's own text panes: the Analysis Summary and the correlations of the
// estimates.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace briskel {

struct PlotRows;
struct RegressionRows;

// The texts of items 1 and 2 (CR LF line ends).
std::string NonlinSummaryText(records::CProcDoc& record);
std::string NonlinCorrelationsText(records::CProcDoc& record);

// Item 8, the Plot of Fitted Model: the model against the chosen independent variable, the
// others at their hold values, with the observations when there is only one.
int BuildNonlinFittedPlot(records::PaneView* view, int slot, int item);

// The rows the shared plots and report panes read.
bool NonlinPlotRows(const records::CProcDoc& record, PlotRows& rows);
bool NonlinReportRows(const records::CProcDoc& record, RegressionRows& rows);

} // namespace briskel
