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
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace orvan {

struct NumericProfile;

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

// Neumaier's compensated sum keeps the mean of long columns with a large common part exact to
// the last digit. Every mean of the sample statistics and of the pairwise correlations takes it.
class CompensatedSum {
public:
    void add(double v)
    {
        const double t = sum_ + v;
        compensation_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
        sum_ = t;
    }
    double value() const { return sum_ + compensation_; }

private:
    double sum_ = 0.0;
    double compensation_ = 0.0;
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

// A summary statistic's number text as the panes print it: the coefficient of variation with
// its "%", unless the number is missing (its text empty), which a lone sign would not show.
ORVAN_EXPORT std::string WithStatisticUnit(std::string number, int statistic);
// A statistic in a column of a summary table: six significant digits and its unit, left-aligned
// in width characters with a blank of its own after them, as the kit's fields keep one (numbers
// with the profile when one is given, else the program's settings); blanks when missing.
ORVAN_EXPORT std::string StatisticCellText(double value, int statistic, int width,
                                           const NumericProfile* profile = nullptr);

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
// decimal value (10.9 - 11.2 and 9.5 - 9.8 differ there, and 18.7 - 18.5 from 0.2): a value
// computed from data whose largest magnitude is `magnitude` is equal, as a decimal, to the values
// within this width of it. Typed values are the data (magnitude 0): they tie only when equal.
inline double DecimalTieWidth(double magnitude)
{
    const double width = 8.0 * std::numeric_limits<double>::epsilon() * magnitude;
    return std::isfinite(width) ? width : 0.0;
}

// How many of the ascending values at(k), at(k + 1), ... before index `end` tie with at(k): those
// equal to it or at most the decimal tie width of the larger of the two values' magnitudes
// (magnitudeAt: the largest magnitude of the data each value was computed from, 0 for a value
// that is itself the data) above it.
template <class At, class MagnitudeAt, class Index>
Index TiedRunLength(const At& at, const MagnitudeAt& magnitudeAt, Index k, Index end)
{
    Index run = 1;
    while (k + run < end && (at(k + run) == at(k) ||
                             at(k + run) - at(k) <= DecimalTieWidth(std::fmax(magnitudeAt(k), magnitudeAt(k + run)))))
        ++run;
    return run;
}

// sortIndex is the order index of these values from an earlier sort; when it does not hold one
// entry per value (the caller empties it whenever it hands another vector), an order statistic
// sorts first and leaves the new index in it.
// Every result not requested, or that cannot be computed, is -32768.0; requests share their
// computations and a shared computation writes all of its results.
// The mode is the value of the longest run of tied values (TiedRunLength), the run's smallest
// value. `magnitudes`, where the values were computed from data (the differences of two columns),
// holds for each value the largest magnitude of the data it was computed from; empty, the values
// are the data and tie only when equal.
ORVAN_EXPORT StatisticResults ComputeSummaryStatistics(std::span<const double> values,
                                                       const StatisticRequests& requests, std::vector<int>& sortIndex,
                                                       std::span<const double> magnitudes = {});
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
