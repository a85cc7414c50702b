#pragma once

// Sample statistics over vectors with missing values (-32768.0): the ascending order index,
// the twenty summary statistics of the one-variable table, percentiles, ranks and frequency
// counts. The order statistics read an order index that the caller keeps (the analysis record
// does), so that one sort serves every median, quartile, mode and percentile of a vector.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace orvan {

// Values times 2^-scale, the value std::ldexp gives: where 2^-scale is a double, a
// multiplication by it rounds the same exact product the same way, far sooner than the call.
class PowerOfTwoScale {
public:
    explicit PowerOfTwoScale(int scale)
        : scale_(scale), byFactor_(scale > -1000 && scale <= 1074), factor_(byFactor_ ? powerOfTwo(-scale) : 0.0)
    {
    }
    double operator()(double value) const { return byFactor_ ? value * factor_ : std::ldexp(value, -scale_); }

private:
    // A normal power of two built from its exponent's bits; the others as ldexp makes them.
    static double powerOfTwo(int k)
    {
        return k >= -1022 && k <= 1023 ? std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52)
                                       : std::ldexp(1.0, k);
    }

    int scale_;
    bool byFactor_;
    double factor_;
};

// Result indexes of ComputeSummaryStatistics.
enum SummaryStatistic : int {
    kStatCount = 0,
    kStatAverage = 1,
    kStatMedian = 2,
    kStatMode = 3,
    kStatGeometricMean = 4,
    kStatVariance = 5,
    kStatStandardDeviation = 6,
    kStatStandardError = 7,
    kStatMinimum = 8,
    kStatMaximum = 9,
    kStatRange = 10,
    kStatLowerQuartile = 11,
    kStatUpperQuartile = 12,
    kStatInterquartileRange = 13,
    kStatSkewness = 14,
    kStatStandardizedSkewness = 15,
    kStatKurtosis = 16,
    kStatStandardizedKurtosis = 17,
    kStatCoefficientOfVariation = 18,
    kStatSum = 19,
};
inline constexpr int kSummaryStatisticCount = 20;
using StatisticRequests = std::array<int, kSummaryStatisticCount>;  // nonzero: requested
using StatisticResults = std::array<double, kSummaryStatisticCount>;

// The 0-based positions of the values in ascending order, missing values after all others.
// With tieOrder, equal values keep the order of their positions.
ORVAN_EXPORT std::vector<int> SortValues(std::span<const double> values, bool tieOrder);
// The present values in ascending order, each double where std::sort puts it, bit for bit (also
// -0 and 0 among equal values, and NaN).
ORVAN_EXPORT std::vector<double> SortPresentValues(std::span<const double> values);
// The same for n packed texts of width characters each; blank texts sort after all others.
ORVAN_EXPORT std::vector<int> SortLevelCodes(std::string_view packed, int n, int width, bool tieOrder);
// -1, 0 or 1; an empty or blank text is greater than any other and equal to another blank one.
ORVAN_EXPORT int CompareLevelCodes(std::string_view a, std::string_view b);

// Whether the squared deviations of the values (missing ones left out) from their mean add up
// past the largest double: no variance, sum of squares or least-squares fit of them can then
// be computed, and an analysis refuses them with kValuesTooLarge rather than show blanks.
ORVAN_EXPORT bool SquaresOverflow(std::span<const double> values);
// The same for the values of the parts one after another, as if in one vector.
ORVAN_EXPORT bool SquaresOverflow(std::span<const std::span<const double>> parts);

// Values computed from decimal data come out a few units of the data's last digit off their
// decimal value (10.9 - 11.2 and 9.5 - 9.8 differ there, and 18.7 - 18.5 from 0.2): two values
// closer than this width, for data whose largest magnitude is `largest`, are equal, as they are in
// decimal. The rank tests and the mode tie values by it.
inline double DecimalTieWidth(double largest)
{
    const double width = 8.0 * std::numeric_limits<double>::epsilon() * largest;
    return std::isfinite(width) ? width : 0.0;
}

// How many of the ascending values at(k), at(k + 1), ... before index `end` tie with at(k): those
// equal to it or at most `width` above it.
template <class At, class Index> Index TiedRunLength(const At& at, Index k, Index end, double width)
{
    Index run = 1;
    while (k + run < end && (at(k + run) == at(k) || at(k + run) - at(k) <= width))
        ++run;
    return run;
}

// sortIndex is the order index of these values from an earlier sort; when it does not hold one
// entry per value (the caller empties it whenever it hands another vector), an order statistic
// sorts first and leaves the new index in it.
// Every result not requested, or that cannot be computed, is -32768.0; requests share their
// computations and a shared computation writes all of its results.
// The mode is the value of the longest run of tied values (DecimalTieWidth of the values' and
// `dataScale`'s largest magnitude, `dataScale` that of the data the values were computed from, 0
// when they are the data), the run's smallest value.
ORVAN_EXPORT StatisticResults ComputeSummaryStatistics(std::span<const double> values,
                                                       const StatisticRequests& requests,
                                                       std::vector<int>& sortIndex, double dataScale = 0.0);
// The same for a caller that keeps no order index.
ORVAN_EXPORT StatisticResults ComputeSummaryStatistics(std::span<const double> values,
                                                       const StatisticRequests& requests);
// The ranks (from 1) of the order statistics the median and the quartiles of m present values
// read: for a caller that finds those values alone.
ORVAN_EXPORT std::array<int, 6> QuartileRanks(int m);
// The median, the quartiles and the interquartile range of m present values, as
// ComputeSummaryStatistics works them out, from the order statistics of QuartileRanks(m) (the
// i-th of them the QuartileRanks(m)[i]-th smallest value); the other results are left as they are.
ORVAN_EXPORT void SetQuartiles(int m, const std::array<double, 6>& orderStatistics, StatisticResults& result);
// One result per percentage (in percent); a percentage of exactly 0 gives the missing value.
ORVAN_EXPORT std::vector<double> ComputePercentiles(std::span<const double> values,
                                                    std::span<const double> percentages,
                                                    std::vector<int>& sortIndex);
// Replaces the values by their ranks (ties get the mean of their positions; missing values
// rank as equal values above all others) and returns the tie sum, the sum of t(t^2 - 1) over
// the runs of t equal values. sortIndex receives the order index of the values (equal values in
// position order).
ORVAN_EXPORT double RankValues(std::span<double> values, std::vector<int>& sortIndex);
// The same with the values' ascending order already at hand (sortIndex, one entry per value).
ORVAN_EXPORT double RankValuesInOrder(std::span<double> values, std::span<const int> sortIndex);

struct FrequencyCounts {
    std::vector<int> classes;  // class j: values in (lower + j w, lower + (j + 1) w]
    int below = 0;             // values <= lower
    int above = 0;             // values > upper
};
ORVAN_EXPORT FrequencyCounts TabulateFrequencies(std::span<const double> values, double lower, double upper,
                                                 int classCount);

// The heights of a histogram's bars from its class counts: counts or percentages of the
// `valueCount` values, each class alone or cumulated up to it.
ORVAN_EXPORT std::vector<double> HistogramHeights(std::span<const int> counts, double valueCount, bool relative,
                                                  bool cumulative);

}  // namespace orvan
