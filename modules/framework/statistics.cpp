#include "modules/framework/statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "modules/framework/guarded_math.h"
#include "modules/framework/module_state.h"
#include "records/missing_value.h"

namespace modframework {

namespace {

// Row indexes from 0 in ascending order of the values, missing values last, equal values in
// row order.
std::vector<int> sortedRows(std::span<const double> values)
{
    std::vector<int> rows(values.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const double x = values[static_cast<std::size_t>(a)];
        const double y = values[static_cast<std::size_t>(b)];
        if (records::isMissing(x) || records::isMissing(y))
            return !records::isMissing(x) && records::isMissing(y);
        return x < y;
    });
    return rows;
}

} // namespace

std::string_view StatisticName(int statistic)
{
    static constexpr std::string_view kNames[kStatisticCount] = {
        "Count",
        "Average",
        "Median",
        "Mode",
        "Geometric mean",
        "Variance",
        "Standard deviation",
        "Standard error",
        "Minimum",
        "Maximum",
        "Range",
        "Lower quartile",
        "Upper quartile",
        "Interquartile range",
        "Skewness",
        "Standardized skewness",
        "Kurtosis",
        "Standardized kurtosis",
        "Coefficient of variation",
        "Sum",
    };
    return statistic >= 0 && statistic < kStatisticCount ? kNames[statistic] : std::string_view();
}

int SortValues(std::span<const double> values, int slot, int /*stable*/)
{
    records::CProcDoc* record = recordOf(slot);
    if (!record)
        return 0;
    // The record keeps 1-based row numbers. One sort serves both kinds: equal values always
    // end in row order.
    const std::vector<int> rows = sortedRows(values);
    record->sortIndex.assign(rows.begin(), rows.end());
    for (std::int32_t& row : record->sortIndex)
        ++row;
    record->sortedFlag = 1;
    return 1;
}

void ComputeSummaryStatistics(std::span<const double> values, const StatisticFlags& flags, StatisticResults& results,
                              int slot)
{
    results.fill(records::kMissing);
    const auto wanted = [&](std::initializer_list<int> which) {
        return std::any_of(which.begin(), which.end(), [&](int k) { return flags[static_cast<std::size_t>(k)] != 0; });
    };
    const bool needSum =
        wanted({kAverage, kVariance, kStandardDeviation, kStandardError, kSkewness, kStandardizedSkewness, kKurtosis,
                kStandardizedKurtosis, kCoefficientOfVariation, kSum});
    const bool needSquares = wanted({kVariance, kStandardDeviation, kStandardError, kSkewness, kStandardizedSkewness,
                                     kKurtosis, kStandardizedKurtosis, kCoefficientOfVariation});
    const bool needCubes = wanted({kSkewness, kStandardizedSkewness});
    const bool needFourths = wanted({kKurtosis, kStandardizedKurtosis});
    const bool needLogs = wanted({kGeometricMean});
    const bool needOrder = wanted({kMedian, kMode, kLowerQuartile, kUpperQuartile, kInterquartileRange});

    // The non-missing values in ascending order, from the record's sort index.
    std::vector<double> sorted;
    if (needOrder) {
        records::CProcDoc* record = recordOf(slot);
        if (record && !record->sortedFlag)
            SortValues(values, slot, 0);
        std::vector<int> rows;
        if (record && record->sortedFlag && record->sortIndex.size() == values.size()) {
            for (const std::int32_t row : record->sortIndex)
                rows.push_back(row - 1);
        } else {
            rows = sortedRows(values);
        }
        for (const int row : rows)
            if (row >= 0 && static_cast<std::size_t>(row) < values.size() &&
                !records::isMissing(values[static_cast<std::size_t>(row)]))
                sorted.push_back(values[static_cast<std::size_t>(row)]);
    }

    double n = 0;
    double sum = 0;
    double minimum = 0;
    double maximum = 0;
    double logSum = 0;
    bool logsValid = true;
    for (const double v : values) {
        if (records::isMissing(v))
            continue;
        if (n == 0)
            minimum = maximum = v;
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
        ++n;
        sum += v;
        if (needLogs && logsValid) {
            if (v <= 0)
                logsValid = false;
            else
                logSum += SafeLog(v);
        }
    }
    results[kCount] = n;
    if (n == 0)
        return;

    const double average = sum / n;
    double squares = 0;
    double cubes = 0;
    double fourths = 0;
    if (needSquares || needCubes || needFourths) {
        for (const double v : values) {
            if (records::isMissing(v))
                continue;
            const double d = v - average;
            squares += d * d;
            cubes += d * d * d;
            fourths += d * d * d * d;
        }
    }
    if (needSum) {
        results[kAverage] = average;
        results[kSum] = sum;
    }
    if (needSquares) {
        const double variance = n < 2 ? 0.0 : squares / (n - 1);
        const double sd = SafeSqrt(variance);
        results[kVariance] = variance;
        results[kStandardDeviation] = sd;
        if (average != 0)
            results[kCoefficientOfVariation] = sd / average * 100;
        results[kStandardError] = sd / SafeSqrt(n);
        if (sd > 0 && n > 2) {
            const double skewness = n * cubes / ((n - 1) * (n - 2) * variance * sd);
            results[kSkewness] = skewness;
            results[kStandardizedSkewness] = skewness * SafeSqrt(n / 6);
        }
        if (sd > 0 && n > 3) {
            const double kurtosis =
                (n * (n + 1) * fourths / ((n - 1) * variance * variance) - 3 * (n - 1) * (n - 1)) / ((n - 2) * (n - 3));
            results[kKurtosis] = kurtosis;
            results[kStandardizedKurtosis] = kurtosis * SafeSqrt(n / 24);
        }
    }
    results[kMinimum] = minimum;
    results[kMaximum] = maximum;
    results[kRange] = maximum - minimum;
    if (needLogs && logsValid)
        results[kGeometricMean] = SafeExp(logSum / n);

    if (!needOrder || sorted.empty())
        return;
    const std::size_t count = sorted.size();
    const auto at = [&](double position) { // from 1
        const std::size_t k = static_cast<std::size_t>(std::max(position, 1.0));
        return sorted[std::min(k, count) - 1];
    };
    const auto quantile = [&](double q) {
        const double nq = static_cast<double>(count) * q;
        if (nq == std::floor(nq) && nq >= 1 && nq < static_cast<double>(count))
            return (at(nq) + at(nq + 1)) / 2;
        return at(std::ceil(nq));
    };
    results[kLowerQuartile] = quantile(0.25);
    results[kMedian] = quantile(0.5);
    results[kUpperQuartile] = quantile(0.75);
    results[kInterquartileRange] = results[kUpperQuartile] - results[kLowerQuartile];

    std::size_t longest = 0;
    bool shared = false;
    double mode = sorted.front();
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start;
        while (end < count && sorted[end] == sorted[start])
            ++end;
        const std::size_t length = end - start;
        if (length > longest) {
            longest = length;
            mode = sorted[start];
            shared = false;
        } else if (length == longest) {
            shared = true;
        }
        start = end;
    }
    if (!shared)
        results[kMode] = mode;
}

} // namespace modframework
