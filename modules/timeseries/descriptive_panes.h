// The text panes of the correlations, the periodogram and the tests for randomness that
// Descriptive Methods shows for its series (and Forecasting for its residuals).
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace sevorn {

// A pane's text, and whether the Commentator explains it (not a pane that only says why it is
// empty).
struct PaneText {
    std::string text;
    bool explained = true;
};

// The autocorrelations (item 3), partial autocorrelations (item 4) or crosscorrelations (item 7)
// of the analysed series with their standard errors and probability limits.
PaneText CorrelationText(records::CProcDoc& record, int item);
// The periodogram with its running sums, computed first when it is not current.
PaneText PeriodogramText(records::CProcDoc& record, int item);
// The runs tests and the Box-Pierce test.
PaneText RandomnessText(records::CProcDoc& record, int item);

} // namespace sevorn
