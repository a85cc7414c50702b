#pragma once

// The results of the comparison of regression lines as a typed result: the computation makes it
// from the fit and files it in the record's results area, the panes, the plots, Save Results and
// the Commentator load it from there. One list of its fields and their places serves both
// directions.

#include <array>
#include <vector>

#include "records/analysis_record.h"
#include "records/missing_value.h"

namespace briskel {

struct LinesFit;

struct LinesResult {
    double rows = records::kMissing; // the coded rows, then, after a fit, the rows it took
    double modelSS = records::kMissing, errorSS = records::kMissing, totalSS = records::kMissing;
    double modelDf = records::kMissing, errorDf = records::kMissing, totalDf = records::kMissing;
    double durbinWatson = records::kMissing;
    double meanAbsoluteError = records::kMissing;
    // The estimation rows, then the validation rows: n, MSE, MAE, MAPE, ME, MPE.
    std::array<double, 6> estimation{}, validation{};
    double levels = records::kMissing; // the number of lines
    // Per parameter (model df + 1 of them): the estimates, their standard errors and the
    // sequential sums of squares (the first unused).
    std::vector<double> coefficients, standardErrors, sequentialSS;
};

// The result of a fit of the lines of `levels` levels.
LinesResult LinesResultOf(const LinesFit& fit, int levels);
// Files the result in the record's results area, and loads it back: as many parameters as the
// model df filed says, at most the layout's.
void FileLinesResult(records::CProcDoc& record, const LinesResult& result);
LinesResult LoadLinesResult(const records::CProcDoc& record);

} // namespace briskel
