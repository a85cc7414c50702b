#pragma once

// Sorting a numeric vector into the analysis record's sort index, and the twenty summary
// statistics of a vector: the kit's sort and statistics (compensated sums), with the record of
// the slot keeping the order they share.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace modframework {

enum Statistic {
    kCount,
    kAverage,
    kMedian,
    kMode,
    kGeometricMean,
    kVariance,
    kStandardDeviation,
    kStandardError,
    kMinimum,
    kMaximum,
    kRange,
    kLowerQuartile,
    kUpperQuartile,
    kInterquartileRange,
    kSkewness,
    kStandardizedSkewness,
    kKurtosis,
    kStandardizedKurtosis,
    kCoefficientOfVariation,
    kSum,
    kStatisticCount
};

// The statistics' names as the panes print them.
std::string_view StatisticName(int statistic);

using StatisticFlags = std::array<std::int32_t, kStatisticCount>;
using StatisticResults = std::array<double, kStatisticCount>;

// Sorts the values into the sort index of the slot's record (row indexes from 0, ascending,
// missing values last; stable: equal values in row order) and marks it valid. 1, or 0
// without a record.
int SortValues(std::span<const double> values, int slot, int stable);

// The requested statistics of the values (missing values left out); every result starts as the
// missing value and stays so where it cannot be computed. Order statistics use the slot's sort
// index, sorting first when the record's sorted flag is clear.
void ComputeSummaryStatistics(std::span<const double> values, const StatisticFlags& flags, StatisticResults& results,
                              int slot);

} // namespace modframework
