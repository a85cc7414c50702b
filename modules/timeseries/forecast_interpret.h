// The Commentator's paragraphs of Forecasting.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace sevorn {

// The paragraphs of the record's pane 1 to 14: its own for the summary, the forecast table, the
// model comparison and its plots; those of Descriptive Methods' panes for the residuals'
// correlations, periodogram and tests. Empty for any other item.
std::string ForecastInterpretation(const records::CProcDoc& record, int item);

} // namespace sevorn
