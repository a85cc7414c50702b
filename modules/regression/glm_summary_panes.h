// General Linear Models' report texts: the Analysis Summary (analysis of variance, effects
// table, fit and residual statistics, multivariate tests) and the Model Coefficients.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/analysis_record.h"

namespace briskel {

// The four multivariate statistics of a hypothesis matrix H against an error matrix E (r x r,
// row-major): Wilks' lambda, Pillai trace, Hotelling-Lawley trace and Roy's greatest root.
struct MultivariateTests {
    double wilks = 0, pillai = 0, hotelling = 0, roy = 0;
};
// False when E or E + H is singular.
bool ComputeMultivariateTests(const std::vector<double>& h, const std::vector<double>& e, int r,
                              MultivariateTests& out);

// The texts of items 1 and 2 (CR LF line ends); the Analysis Summary also leaves the values the
// interpretive text quotes in the record.
std::string GlmSummaryText(records::CProcDoc& record);
std::string GlmCoefficientsText(records::CProcDoc& record);

} // namespace briskel
