// The text panes of Calibration Models: the Analysis Summary (the model, its coefficients, the
// analysis of variance with the lack-of-fit test and the residual table), the confidence
// intervals, the hypothesis tests, the predictions, the comparison of the models, the unusual
// residuals and the influential points. Each leaves in the record what its Commentator
// paragraphs quote.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace briskel {

struct PlotRows;

std::string CalibSummaryText(records::CProcDoc& record);
std::string CalibIntervalsText(records::CProcDoc& record);
std::string CalibTestsText(records::CProcDoc& record);
std::string CalibPredictionsText(records::CProcDoc& record);
std::string CalibComparisonText(records::CProcDoc& record);
std::string CalibUnusualResidualsText(records::CProcDoc& record);
std::string CalibInfluentialPointsText(records::CProcDoc& record);

// The Plot of Fitted Model, Observed versus Predicted and the residual scatterplot.
int BuildCalibFittedModelPlot(records::PaneView* view, int slot, int item);

// The rows the shared plots read: the fit's own studentized residuals, no leverages.
bool CalibPlotRows(const records::CProcDoc& record, PlotRows& rows);

} // namespace briskel
