#pragma once

// The one-sample tests of a column's centre against a null value: Student's t test of the mean,
// and the sign test and Wilcoxon's signed rank test of the median (normal approximations with
// a continuity correction). Missing values (-32768.0) take no part.
//
// The sign and signed-rank tests compare values as the decimals they stand for. Values that are
// the data (typed) tie only when equal; a value computed from data (a difference of two columns)
// is some units of its data's last digit off its decimal value and ties within the decimal tie
// width of that data's magnitude. `magnitudes` holds, for each value, the largest magnitude of the
// data it was computed from; empty when the values are the data.

#include <span>

#include "records/export.h"

namespace orvan {

enum class Alternative { NotEqual = 0, LessThan = 1, GreaterThan = 2 };

struct TTestResult {
    double t = 0.0;
    double p = 1.0;
};

struct SignTestResult {
    int below = 0;
    int above = 0;
    double z = 0.0;
    double p = 1.0;
};

struct SignedRankResult {
    int below = 0;
    int above = 0;
    double averageRankBelow = 0.0;
    double averageRankAbove = 0.0;
    double z = 0.0;
    double p = 1.0;
};

ORVAN_EXPORT TTestResult OneSampleTTest(double n, double mean, double sd, double nullValue, Alternative alternative);
// Values equal to the null value are neither below nor above it.
ORVAN_EXPORT SignTestResult SignTest(std::span<const double> values, double nullValue, Alternative alternative,
                                     std::span<const double> magnitudes = {});
// Values equal to the null value carry no sign and are left out of the ranking and of n.
ORVAN_EXPORT SignedRankResult SignedRankTest(std::span<const double> values, double nullValue, Alternative alternative,
                                             std::span<const double> magnitudes = {});

// The three tests of the hypothesis tests pane, from the values and their count, mean and
// standard deviation.
struct OneSampleTests {
    TTestResult t;
    SignTestResult sign;
    SignedRankResult rank;
};

ORVAN_EXPORT OneSampleTests ComputeOneSampleTests(std::span<const double> values, double n, double mean, double sd,
                                                  double nullValue, Alternative alternative,
                                                  std::span<const double> magnitudes = {});

} // namespace orvan
