#pragma once

// Confidence intervals of one sample: Student's t interval for the mean and the chi-square
// interval for the standard deviation.

#include "records/export.h"

namespace orvan {

// The missing value (-32768.0) where a bound cannot be computed.
struct ConfidenceIntervals {
    double halfWidth; // of the mean's interval
    double meanLower;
    double meanUpper;
    double sigmaLower;
    double sigmaUpper;
};

// From the count, mean and standard deviation at the level in percent.
ORVAN_EXPORT ConfidenceIntervals ComputeConfidenceIntervals(double n, double mean, double sd, double levelPercent);

} // namespace orvan
