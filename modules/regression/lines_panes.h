// The panes of the comparison of regression lines: the texts of items 1 to 6 (each leaves in the
// record what its Commentator paragraphs quote), the graphs of items 8 to 10 and the values Save
// Results writes.
#pragma once

#include <string>

#include "modules/regression/regression_reports.h"
#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace briskel {

struct PlotRows;

// The texts, without the Commentator's paragraphs; with the record in error item 1 shows the
// error under its header, the others message 1101.
std::string LinesSummaryText(records::CProcDoc& record);
std::string LinesConditionalText(records::CProcDoc& record);
std::string LinesIntervalsText(records::CProcDoc& record);
std::string LinesForecastsText(records::CProcDoc& record);
std::string LinesUnusualText(records::CProcDoc& record);
std::string LinesInfluentialText(records::CProcDoc& record);

// What the shared residual panes and Save Results read of the fit.
RegressionRows LinesRegressionRows(const records::CProcDoc& record);

// Items 8 (the fitted lines), 9 (observed versus predicted) and 10 (the residual plot its options
// choose).
int BuildFittedLinesPlot(records::PaneView* view, int slot, int item);
int BuildLinesObservedPredictedPlot(records::PaneView* view, int slot, int item);
int BuildLinesResidualPlots(records::PaneView* view, int slot, int item);

// The rows the shared plots read.
bool LinesPlotRows(const records::CProcDoc& record, PlotRows& rows);

} // namespace briskel
