#pragma once

// Shapiro and Wilk's test of normality, for every analysis that judges a sample against the
// normal distribution (distribution fitting, process capability).

#include <optional>
#include <span>

namespace modframework {

struct TestResult {
    double statistic = 0;
    double pValue = 1;
};

// Shapiro and Wilk's W with Royston's approximations of the coefficients and of W's null
// distribution (3 to 5000 values; the analyses stop at 2000). Nullopt below 3 values or for a
// sample without spread.
std::optional<TestResult> ShapiroWilkTest(std::span<const double> values);

} // namespace modframework
