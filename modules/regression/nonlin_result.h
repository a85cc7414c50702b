#pragma once

// The results of Nonlinear Regression as a typed result: the computation makes it from the fit
// and files it in the record's results area, the panes, the plots, Save Results and the
// Commentator load it from there. One list of its fields and their places serves both
// directions.

#include <array>
#include <vector>

#include "records/analysis_record.h"
#include "records/missing_value.h"

namespace briskel {

struct NonlinFit;

struct NonlinResult {
    double rowsUsed = records::kMissing;
    double modelSS = records::kMissing, residualSS = records::kMissing;
    double totalCorrected = records::kMissing, totalUncorrected = records::kMissing;
    double durbinWatson = records::kMissing;
    double meanAbsoluteError = records::kMissing;
    // The estimation rows, then the validation rows: n, MSE, MAE, MAPE, ME, MPE.
    std::array<double, 6> estimation{}, validation{};
    std::vector<double> estimates;      // per unknown
    std::vector<double> standardErrors; // per unknown, missing where the fit could not form one
    // The estimates' correlations, p x p row-major (missing where the fit formed none), in their
    // block of table A.
    std::vector<double> correlations;
    // R-squared and its adjusted form (percent) and the standard error of the estimate.
    double rSquared = records::kMissing, adjustedRSquared = records::kMissing, standardError = records::kMissing;
};

// The result of a fit of p unknowns; the fit statistics as the Analysis Summary prints them.
NonlinResult NonlinResultOf(const NonlinFit& fit, int p);
// Files the result in the record (the places of unknowns past its own left missing), and loads
// it back for the record's unknowns.
void FileNonlinResult(records::CProcDoc& record, const NonlinResult& result);
NonlinResult LoadNonlinResult(const records::CProcDoc& record);
// What a failed fit files: its correlations, and every unknown's estimate and standard error
// missing; the rest stays as it was.
void FileFailedNonlinFit(records::CProcDoc& record, const std::vector<double>& correlations);

} // namespace briskel
