// Nonlinear Regression's own text panes: the Analysis Summary and the correlations of the
// estimates.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace briskel {

// The texts of items 1 and 2 (CR LF line ends); the summary also leaves R-squared, its adjusted
// form and the standard error of the estimate in the record's results.
std::string NonlinSummaryText(records::CProcDoc& record);
std::string NonlinCorrelationsText(records::CProcDoc& record);

} // namespace briskel
