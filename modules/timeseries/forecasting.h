// Forecasting in the record: the five models fitted at every computation, the selected one's
// forecasts, limits and residuals kept in table B, each model's statistics in the results; and
// the texts of its panes. Every computation fits all five models again, so that no fit is
// shared with another analysis and none is left over from an earlier input.
#pragma once

#include <string>

#include "modules/timeseries/forecast_model_choice.h"
#include "records/analysis_record.h"

namespace sevorn {

// The selected model's adjustments made the record's active ones, before the series is
// prepared.
void UseSelectedModelAdjustments(records::CProcDoc& record);
// Forecasting's own input over the n periods of the series and its forecasts: the trading days
// and every model's regression variables present over all of them (the regressors read and
// their gaps filled). 0, or the id of the message that says why not.
int PrepareForecastInput(records::CProcDoc& record, int n);
// Fits the five models to the prepared series and keeps what the panes read; the regressors
// are those PrepareForecastInput read.
void FitForecastModels(records::CProcDoc& record);

// Model m's regressors: the expression of the j-th (0 to 4), empty where none is given, and how
// many are given.
inline constexpr int kRegressorsPerModel = 5;
const std::string& RegressorName(const records::CProcDoc& record, int m, int j);
int RegressorCount(const records::CProcDoc& record, int m);

// The parameters the Box-Pierce test of the selected model's residuals takes off its degrees of
// freedom: the optimised smoothing constants, the ARIMA orders, and the seasonal indices of a
// seasonal adjustment; 0 for the other procedures.
int BoxPierceParameters(const records::CProcDoc& record);

// Whether model m's fit succeeded (its kind not 0).
bool ModelValid(const records::CProcDoc& record, int m);
// The selected model's state as the panes other than the Analysis Summary see it: 0 when it
// can be shown, else the id of the line shown instead.
int SelectedModelProblem(const records::CProcDoc& record);
// The model the panes show (0 to kModelCount - 1), whatever the record's word holds.
int SelectedForecastModel(const records::CProcDoc& record);

std::string DescribeForecastModel(const records::CProcDoc& record, int m);
// Zero to four lines, each starting with `indent` blanks.
std::string DescribeModelAdjustments(const records::CProcDoc& record, int m, int indent);

// The block under the title of the residual tables (autocorrelations, partial autocorrelations,
// periodogram, tests for randomness): the data variable, the selected model and its adjustments
// indented under it, each line ended by CR LF, and an empty line after the adjustments.
std::string ResidualTableHeader(const records::CProcDoc& record);

// What the Analysis Summary adds for Forecasting: the model, the counts, the accuracy table and
// the trend model's table.
std::string ForecastSummaryText(records::CProcDoc& record);
// Item 2 and item 3, without the Commentator's paragraphs.
std::string ForecastTableText(const records::CProcDoc& record, int item);
std::string ModelComparisonText(records::CProcDoc& record, int item);

} // namespace sevorn
