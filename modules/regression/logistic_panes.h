// Logistic Regression's text panes: the Analysis Summary (item 1), Goodness-of-Fit (item 2) and
// Predictions (item 5), each the text of the record's fit.
#pragma once

#include <string>
#include <vector>

#include "records/analysis_record.h"

namespace briskel {

struct RegressionRows;

std::string LogisticSummaryText(records::CProcDoc& record);
std::string LogisticGoodnessOfFitText(records::CProcDoc& record);
std::string LogisticPredictionsText(records::CProcDoc& record);
std::string LogisticIntervalsText(records::CProcDoc& record);
std::string LogisticCorrelationsText(records::CProcDoc& record);

// The correlations of the estimates from their covariances (missing where a variance is not
// positive), and the number of pairs, each counted once and none with the constant, whose
// correlation exceeds 0.5 in magnitude.
struct LogisticCorrelations {
    std::vector<double> values; // p x p
    int large = 0;
};
LogisticCorrelations LogisticCorrelationsOf(const std::vector<double>& covariance, int p, bool constant);

// The classes of the goodness-of-fit test: the cases (fitted probability, response, sample
// size) walked in order of their fitted probabilities; the last class takes every case above
// the one before it.
struct LogisticFitClass {
    double lower = 0, upper = 0;
    double n = 0, observedTrue = 0, expectedTrue = 0, observedFalse = 0, expectedFalse = 0;
};
struct LogisticCase {
    double p = 0, y = 0, s = 1;
};
std::vector<LogisticFitClass> LogisticFitClasses(std::vector<LogisticCase> cases, int classes);

// Per cutoff: the percentages of TRUE, FALSE and all cases classified correctly.
struct LogisticCutoffLine {
    double cutoff = 0, correctTrue = 0, correctFalse = 0, total = 0;
};
std::vector<LogisticCutoffLine> LogisticCutoffTable(const std::vector<LogisticCase>& cases, double from, double to,
                                                    double by);

// The rows the shared report panes read.
bool LogisticReportRows(const records::CProcDoc& record, RegressionRows& rows);

} // namespace briskel
