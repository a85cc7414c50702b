// Tests of a sample against the normal distribution: Shapiro-Wilk, the chi-square test on
// equiprobable classes, the skewness and kurtosis z scores, and the Kolmogorov-Smirnov
// statistics of a fitted distribution function.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "modules/framework/shapiro_wilk.h"

namespace tervale {

// Shapiro and Wilk's test is the framework's, shared with the quality module.
using modframework::ShapiroWilkTest;
using modframework::TestResult;

struct ChiSquareTest {
    double statistic = 0;
    double pValue = 1;
    int classes = 0;
    int degreesOfFreedom = 0;
};

// Pearson's chi-square test on k = ceil(3.7653 (n - 1)^0.4) (at most 100) equiprobable classes
// of the normal with the sample's mean and standard deviation, k - 3 degrees of freedom.
// Nullopt below 30 values.
std::optional<ChiSquareTest> NormalChiSquareTest(std::span<const double> values, double mean, double sd);

// D'Agostino's z score of the skewness (8 values or more) and Anscombe and Glynn's of the
// kurtosis (20 values or more), each with its two-sided P-value.
std::optional<TestResult> SkewnessZScore(std::span<const double> values);
std::optional<TestResult> KurtosisZScore(std::span<const double> values);

struct KolmogorovSmirnov {
    double dPlus = 0;
    double dMinus = 0;
    double dn = 0;
    double pValue = 1;
};

// The one-sample Kolmogorov-Smirnov statistics of the values against a distribution function,
// with the P-value of Kolmogorov's limiting distribution at t = sqrt(n) DN.
KolmogorovSmirnov KolmogorovSmirnovTest(std::span<const double> values, const std::function<double(double)>& cdf);

// Kolmogorov's limiting P(K > t).
double KolmogorovPValue(double t);

} // namespace tervale
