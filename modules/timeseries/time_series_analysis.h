// The time-series procedures inside the module: what the input dialog remembers and hands to
// the set-up, the preparation of the series in the record, and the Analysis Summary. Where the
// record keeps its values is records/timeseries_layout.h.
#pragma once

#include <span>
#include <string>

#include "modules/timeseries/adjustments.h"
#include "records/analysis_record.h"
#include "records/timeseries_layout.h"

namespace sevorn {

using namespace records::timeseries;

// The last accepted entries of the input dialogs, while the module is loaded.
struct RememberedInput {
    std::string fileName;
    std::string data;
    std::string select;
    std::string tradingDays;
    int unit = kOther;
    int onceEvery = 1;
    std::string start = "1";
    int seasonality = -32768; // none
    int forecasts = 12;
    int withheld = 0;
};
RememberedInput& rememberedInput();

// What the input dialog hands to the set-up.
struct InputHandOver {
    std::string data;
    std::string tradingDays;
    std::string select;
    int unit = kOther;
    double interval = 1.0;
    double start = 1.0;
    int season = 0;
    int forecasts = 12;
    int forecastOption = 0;
    int withheld = 0;
};
InputHandOver& handOver();

std::int32_t& word(records::CProcDoc& record, int index);
int word(const records::CProcDoc& record, int index);
Results& resultsOf(records::CProcDoc& record);
// Forecasting's forecast count, read within the limits its input dialog holds it to.
int forecastCount(const records::CProcDoc& record);
const Results& resultsOf(const records::CProcDoc& record);

// The record's adjustment settings.
AdjustmentSettings AdjustmentSettingsOf(const records::CProcDoc& record);

// Checks the loaded data of the record, fills its missing values, builds the period index and
// the adjusted series into table B and the shared statistics; the outcome is the record's error
// id (0 success).
void PrepareSeries(records::CProcDoc& record, int variant);

// The series the correlation, periodogram and randomness panes analyse: the adjusted series,
// or the selected model's residuals for Forecasting; n values.
std::span<const double> AnalysedSeries(const records::CProcDoc& record);
// The first `count` values of a vector of table B (fewer when it holds fewer; none without it).
std::span<const double> ResultVector(const records::CProcDoc& record, int entry, int count);
// The crosscorrelations of the analysed series with the record's second series (read and
// filled), on the lags asked for but at most a third of the values present, however the second
// series came (typed in the options or read with the analysis), so that a reopened window shows
// what it showed; the validity word says whether they were computed.
void ComputeCrosscorrelationsOf(records::CProcDoc& record);
// The periodogram of the analysed series with the record's mean and taper settings, unless it
// is current; a failure leaves it marked not valid and its count 0.
void EnsurePeriodogram(records::CProcDoc& record);

// The text of item 1, Analysis Summary, without the Commentator's paragraphs.
std::string SummaryText(records::CProcDoc& record, int variant);
// The text of the Data Table (the record's item): the period, the data (estimates marked), the
// trading days and the adjusted series, without the Commentator's paragraphs.
std::string DataTableText(const records::CProcDoc& record, int item);
// The Data Table of Smoothing: the period, the data, the adjusted series, the smooth and the
// rough.
std::string SmoothDataTableText(const records::CProcDoc& record, int item);
// The start of the series and the label of a period's time index, in 16 characters, as the
// tables write them for the record's interval unit.
std::string StartIndexText(const records::CProcDoc& record);
std::string PeriodLabel(const records::CProcDoc& record, double value);
// The line a pane shows for the record's error id.
std::string ErrorText(int errorId);

} // namespace sevorn
