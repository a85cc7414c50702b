#pragma once

// The results of Ridge Regression at the current ridge parameter as a typed result: the
// computation makes it from the fit and files it in the record's results area, the panes, the
// plots and the Commentator load it from there. One list of its fields and their places serves
// both directions.

#include <array>
#include <vector>

#include "records/analysis_record.h"
#include "records/missing_value.h"

namespace briskel {

struct RidgeFit;

struct RidgeResult {
    double rows = records::kMissing; // the estimation rows
    double explained = records::kMissing; // R-squared as a fraction: 1 - RSS / TSS
    double residualFraction = records::kMissing; // RSS / TSS
    double totalFraction = records::kMissing; // 1
    double modelDf = records::kMissing, residualDf = records::kMissing, totalDf = records::kMissing;
    double durbinWatson = records::kMissing;
    double meanAbsoluteError = records::kMissing;
    // The estimation rows, then the validation rows: n, MSE, MAE, MAPE, ME, MPE.
    std::array<double, 6> estimation{}, validation{};
    double standardError = records::kMissing;
    double constant = records::kMissing;
    std::vector<double> coefficients; // per independent variable
    std::vector<double> inflation;    // per independent variable: its variance inflation factor
};

// The result of a fit of p independent variables.
RidgeResult RidgeResultOf(const RidgeFit& fit, int p);
// Files the result in the record's results area, and loads it back for the record's variables.
void FileRidgeResult(records::CProcDoc& record, const RidgeResult& result);
RidgeResult LoadRidgeResult(const records::CProcDoc& record);

} // namespace briskel
