#pragma once

// Distribution fitting as the record keeps it: the values that take part (a row whose
// censoring code is missing takes none), the computation that checks them against the chosen
// kind, fits it and files the estimates and the sample's statistics, and the readers the panes
// use.

#include <cstdint>
#include <vector>

#include "modules/basic3/distribution_fit.h"

namespace records {
class CProcDoc;
}

namespace tervale {

struct FittedValues {
    std::vector<double> values;     // present values, in row order
    std::vector<std::int32_t> rows; // the data row of each value
    std::vector<double> codes;      // their censoring codes; empty in the uncensored analysis
    int left = 0;                   // left-censored rows
    int right = 0;                  // right-censored rows
};

// The record's values that take part in the fit.
FittedValues FittedValuesOf(const records::CProcDoc& record);

// The kind and the parameters the record holds.
FitKind FittedKindOf(const records::CProcDoc& record);
FitParameters FittedParametersOf(const records::CProcDoc& record);

// Checks, fits and files; a failure leaves its message in the error word.
void ComputeDistributionFit(records::CProcDoc& record);

} // namespace tervale
