// The residual statistics every regression fit reports: the Durbin-Watson statistic and the
// error statistics of the estimation and validation rows.
#pragma once

#include <array>
#include <vector>

#include "records/missing_value.h"

namespace briskel {

// Residual statistics of one group of rows (estimation rows: nonzero row weight; validation
// rows: weight 0). records::kMissing where a value cannot be formed.
struct ResidualGroupStatistics {
    double count = 0;
    double mse = records::kMissing;
    double mae = records::kMissing;
    double mape = records::kMissing;
    double me = records::kMissing;
    double mpe = records::kMissing;
};

// The Durbin-Watson statistic of the estimation rows and the error statistics of both groups
// over the rows marked inTable (weight and rowWeight empty when not in use; a rowWeight of 0
// marks a validation row). The estimation group's MSE is the plain weighted mean square; a fit
// replaces it with its residual mean square.
struct ResidualSummary {
    double durbinWatson = records::kMissing;
    ResidualGroupStatistics estimation, validation;
};
ResidualSummary SummarizeResiduals(const std::vector<double>& observed, const std::vector<double>& fitted,
                                   const std::vector<double>& weight, const std::vector<double>& rowWeight,
                                   const std::vector<char>& inTable);

// The residual of an observed and a fitted value, 0 where it is round-off of the two
// (orvan::ResidualCleared), in every pane, plot and saved column of the fits; with logit, the
// residual in log odds, which have no unit, 0 below 1e-10.
double RowResidual(double observed, double fitted, bool logit);

// The residual table of a fit's summary: estimation rows, then validation rows, each n, MSE,
// MAE, MAPE, ME, MPE.
std::array<double, 12> ResidualTableOf(const ResidualSummary& summary);

} // namespace briskel
