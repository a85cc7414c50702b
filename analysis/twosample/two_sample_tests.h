#pragma once

// The statistics of Two-Sample Comparison as plain functions over the two samples' values
// (missing values -32768.0 are skipped): splitting a data column by a two-level code, the
// samples' moments, and the comparisons of means, standard deviations, medians and whole
// distributions. The panes only lay out what these return.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace orvan {

// The codes that split a data column: numbers, or texts of `width` characters per row.
struct SampleCodes {
    const std::vector<double>* numbers = nullptr;
    const std::string* text = nullptr;
    int width = 0;
};

// The two samples of a data column split by its codes: blocks of one value per row (the values
// of level 1, or 2, in the order of the code sort, then missing values), the level labels, and
// the data error (0, 1042 or 1005; 2 when memory ran out).
struct SplitSamples {
    std::vector<double> sample1;
    std::vector<double> sample2;
    std::string label1;
    std::string label2;
    int errorId = 0;
};
ORVAN_EXPORT SplitSamples SplitByCode(std::span<const double> data, const SampleCodes& codes);

// A numeric code's label: a whole number as an integer, any other number in six digits.
ORVAN_EXPORT std::string CodeLabel(double code);

// Count, mean and standard deviation (divisor count - 1) of the present values, and their
// smallest and largest.
struct SampleMoments {
    int count = 0;
    double mean = 0.0;
    double sd = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
};
ORVAN_EXPORT SampleMoments ComputeSampleMoments(std::span<const double> values);

// The P-values of a test for the three alternatives: not equal, sample 1 greater, sample 1
// less.
using ThreeTails = std::array<double, 3>;

struct MeansComparison {
    std::array<double, 2> meanHalfWidth{}; // each sample's interval for its mean
    double difference = 0.0;               // mean 1 - mean 2
    double pooledDf = 0.0;
    double welchDf = 0.0; // fractional
    double pooledHalfWidth = 0.0;
    double welchHalfWidth = 0.0;
    double pooledT = 0.0;
    double welchT = 0.0;
    ThreeTails pooledP{};
    ThreeTails welchP{};
};
ORVAN_EXPORT MeansComparison CompareMeans(const SampleMoments& a, const SampleMoments& b, double levelPercent);

struct StdDevComparison {
    int df1 = 0;
    int df2 = 0;
    double ratio = 0.0; // of the variances, 1 over 2
    std::array<double, 2> sdLower{};
    std::array<double, 2> sdUpper{};
    double ratioLower = 0.0;
    double ratioUpper = 0.0;
    ThreeTails p{};
};
ORVAN_EXPORT StdDevComparison CompareStdDevs(const SampleMoments& a, const SampleMoments& b, double levelPercent);

struct MannWhitneyResult {
    double median1 = 0.0;
    double median2 = 0.0;
    double averageRank1 = 0.0;
    double averageRank2 = 0.0;
    double w = 0.0; // n1 n2 + n1 (n1 + 1) / 2 - rank sum of sample 1
    double z = 0.0; // of the two-sided test, continuity-corrected towards 0
    ThreeTails p{};
};
ORVAN_EXPORT MannWhitneyResult MannWhitneyTest(std::span<const double> sample1, std::span<const double> sample2);

struct KolmogorovSmirnovResult {
    double distance = 0.0; // the largest distance between the two empirical distribution functions
    double k = 0.0;        // distance sqrt(n1 n2 / N)
    double p = 1.0;        // from the limiting distribution
};
ORVAN_EXPORT KolmogorovSmirnovResult KolmogorovSmirnovTest(std::span<const double> sample1,
                                                           std::span<const double> sample2);
// P(K > k) of Kolmogorov's limiting distribution of K.
ORVAN_EXPORT double KolmogorovUpperTail(double k);

// The quantile-quantile pairs: the ordered values of the smaller sample (sample 2 when the
// counts are equal) against the interpolated quantiles of the larger; x from sample 1.
struct QuantilePairs {
    std::vector<double> x;
    std::vector<double> y;
};
ORVAN_EXPORT QuantilePairs QuantileQuantilePairs(std::span<const double> sample1, std::span<const double> sample2);

// The present values in ascending order.
ORVAN_EXPORT std::vector<double> SortedPresent(std::span<const double> values);

// The same tests and pairs given each sample's present values in ascending order as well
// (SortedPresent), so that one sort of each serves every pane.
ORVAN_EXPORT MannWhitneyResult MannWhitneySorted(std::span<const double> sample1, std::span<const double> sample2,
                                                 std::span<const double> sorted1, std::span<const double> sorted2);
ORVAN_EXPORT KolmogorovSmirnovResult KolmogorovSmirnovSorted(std::span<const double> sorted1,
                                                             std::span<const double> sorted2);
ORVAN_EXPORT QuantilePairs QuantileQuantileSorted(std::span<const double> sorted1, std::span<const double> sorted2);

} // namespace orvan
