// The summary statistics of the formula language, the percentile, and the functions that turn
// a whole vector into ranks, codes or standard scores.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

#include "datasheet/formula_functions.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

// Summarises a vector in a set of statistics, and maps a vector to percentiles, rounded values,
// codes, standard scores or ranks. ComputeFormulaStatistics gathers sums and extremes in one pass
// and deviations in a second, and sorts only when a statistic based on order is requested.
// statisticIndex links formula codes to the positions used in both the request and the result. The
// functions that return a vector write through the original positions, which the index sorts
// preserve. Missing values are left out of the statistics and sort last among numbers, so they do
// not shift the ranks or codes of the others.
constexpr double kMissing = records::kMissing;

std::vector<double> presentValues(const TokenValues& x)
{
    std::vector<double> values;
    values.reserve(x.count);
    for (std::size_t i = 0; i < x.count; ++i)
        if (const double v = x.numberAt(i); !records::isMissing(v))
            values.push_back(v);
    return values;
}

// Keeps missing values in place, so that index i still means element i of the operand;
// presentValues drops them and loses the positions.
std::vector<double> allValues(const TokenValues& x)
{
    std::vector<double> values(x.count);
    for (std::size_t i = 0; i < x.count; ++i)
        values[i] = x.numberAt(i);
    return values;
}

// x(k), the k-th smallest (from 1) of the sorted values.
double orderStatistic(const std::vector<double>& sorted, std::size_t k)
{
    // The clamp lets averageOf ask for the element after the last and get the last one again. The
    // vector must not be empty: there would be no element to return.
    return sorted[std::clamp<std::size_t>(k, 1, sorted.size()) - 1];
}

double averageOf(const std::vector<double>& sorted, std::size_t k)
{
    return (orderStatistic(sorted, k) + orderStatistic(sorted, k + 1)) / 2.0;
}

// The quartile at a quarter q (1 or 3): the mean of two order statistics when n is a multiple
// of 4, otherwise the next one.
double quartile(const std::vector<double>& sorted, std::size_t q)
{
    // With n = 8 the lower quartile is the mean of x(2) and x(3). With n = 10 the division rounds
    // down: 10 / 4 + 1 gives x(3) and 30 / 4 + 1 gives x(8).
    const std::size_t n = sorted.size();
    if (n % 4 == 0)
        return averageOf(sorted, q * n / 4);
    return orderStatistic(sorted, q * n / 4 + 1);
}

// The value of the longest run of equal values; missing when the longest length is shared.
double mode(const std::vector<double>& sorted)
{
    // For 1, 2, 3, 3 the run of 2 ties with that of 1 and sets shared, then the longer run of 3
    // clears it and wins. When several values are all different the tie remains and the result is
    // missing; a single value is its own mode.
    double best = kMissing;
    std::size_t bestLength = 0;
    bool shared = false;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i])
            ++j;
        const std::size_t length = j - i;
        if (length > bestLength) {
            bestLength = length;
            best = sorted[i];
            shared = false;
        } else if (length == bestLength) {
            shared = true;
        }
        i = j;
    }
    return shared ? kMissing : best;
}

// Fills only the statistics that need sorted values. With no present values it returns early and
// leaves them as the caller set them, which is missing.
void orderStatistics(std::span<const double> values, SummaryStatistics& s)
{
    std::vector<double> sorted;
    for (const std::size_t i : IndexSortNumeric(values))
        if (!records::isMissing(values[i]))
            sorted.push_back(values[i]);
    const std::size_t n = sorted.size();
    if (n == 0)
        return;
    // With n = 4 the median is the mean of x(2) and x(3), with n = 5 it is x(3).
    s.value[kStatMedian] = n % 2 == 0 ? averageOf(sorted, n / 2) : orderStatistic(sorted, (n + 1) / 2);
    s.value[kStatLowerQuartile] = quartile(sorted, 1);
    s.value[kStatUpperQuartile] = quartile(sorted, 3);
    s.value[kStatInterquartileRange] = s.value[kStatUpperQuartile] - s.value[kStatLowerQuartile];
    s.value[kStatMode] = mode(sorted);
}

// The p-th percentile of the present values: with n·p an exact multiple 100·k the mean of
// x(k) and x(k + 1), otherwise x(⌈n·p / 100⌉). The multiple is tested on n·p itself, which is
// exact for whole and most decimal p, where n / (100 / p) can miss it by a rounding.
double percentile(std::vector<double> values, double p)
{
    // 0 and 100 are excluded as well, and the negated test also catches a NaN. The check for empty
    // values must come before orderStatistic is reached.
    if (!(p > 0.0 && p < 100.0) || values.empty())
        return kMissing;
    std::sort(values.begin(), values.end());
    // Ten values with p = 25 give np = 250 and k = 2; 250 is not 200, so the result is x(3). Four
    // values with p = 50 give np = 200, and the result is the mean of x(2) and x(3).
    const double np = static_cast<double>(values.size()) * p;
    const double k = std::floor(np / 100.0);
    if (np == 100.0 * k)
        return averageOf(values, static_cast<std::size_t>(k));
    return orderStatistic(values, static_cast<std::size_t>(std::ceil(np / 100.0)));
}

bool percentileFunction(CToken& result, std::span<const CToken> operands, EvaluationContext& context)
{
    if (operands[0].isCharacter() || operands[1].isCharacter())
        return refuse(context, ids::kPercentileType);
    // An empty second operand counts as 0, which percentile answers with missing.
    const double p = operands[1].count == 0 ? 0.0 : firstValue(operands[1]);
    allocateNumberResult(result, 1, context);
    result.numbers[0] = percentile(presentValues(operands[0]), p);
    return true;
}

bool roundTo(CToken& result, std::span<const CToken> operands, EvaluationContext& context)
{
    const TokenValues& x = operands[0];
    if (x.isCharacter() || operands[1].isCharacter())
        return refuse(context, ids::kRoundToType);
    // Without a number of decimals the values are rounded to whole numbers.
    const double d = operands[1].count == 0 ? 0.0 : firstValue(operands[1]);
    if (d < 0)
        return refuse(context, ids::kNegativeDecimals);
    if (!allocateNumberResult(result, x.count, context))
        return false;
    const double scale = std::pow(10.0, d);
    for (std::size_t i = 0; i < x.count; ++i) {
        const double v = x.numberAt(i);
        // A value with no digit after the decimal place asked for (2^52 and more units of it,
        // or a place past the range of doubles) is already rounded there: it stays as it is,
        // where the scaled value would pass the largest double.
        const double units = v * scale;
        // The comparison is negated so that an infinite or NaN product also leaves the value as it
        // is.
        if (records::isMissing(v) || !(std::fabs(units) < 0x1p52))
            result.numbers[i] = v;
        else
            result.numbers[i] = std::ceil(units - 0.5) / scale;
    }
    return true;
}

// Distinct values numbered 1, 2, 3 ... in sorted order. Numbers are told apart by value, so
// 0 and -0 get one code.
bool recode(CToken& result, std::span<const CToken> operands, EvaluationContext& context)
{
    const TokenValues& x = operands[0];
    if (!allocateNumberResult(result, x.count, context))
        return false;
    std::vector<std::size_t> order;
    std::vector<double> numbers;
    if (x.isCharacter()) {
        std::string texts;
        for (std::size_t i = 0; i < x.count; ++i) {
            std::string value(x.textAt(i));
            // IndexSortText finds row i at byte i * width, so each text must fill exactly that
            // many bytes; one short row would shift all the rows after it.
            value.resize(static_cast<std::size_t>(x.width), ' ');
            texts += value;
        }
        order = IndexSortText(texts, static_cast<std::size_t>(x.width), x.count);
    } else {
        numbers = allValues(x);
        order = IndexSortNumeric(numbers);
    }
    // order visits equal values one after another, so comparing with the previous one is enough to
    // find a new value: 5, 2, 5 is visited as 2, 5, 5 and gets the codes 2, 1, 2.
    double code = 0;
    std::optional<std::size_t> previous;
    for (const std::size_t i : order) {
        // A missing value takes no number and is not remembered as previous, so the codes stay
        // consecutive wherever it falls in the order.
        if (isMissingAt(x, i)) {
            result.numbers[i] = kMissing;
            continue;
        }
        const bool differs = !previous || (x.isCharacter() ? x.textAt(i) != x.textAt(*previous)
                                                           : numbers[i] != numbers[*previous]);
        if (differs)
            code += 1;
        result.numbers[i] = code;
        previous = i;
    }
    return true;
}

// Subtracts the average and divides by the deviation: 1, 2, 3 has average 2 and deviation 1 and
// becomes -1, 0, 1. Missing values stay missing in their places.
bool standardize(CToken& result, std::span<const CToken> operands, EvaluationContext& context)
{
    const TokenValues& x = operands[0];
    if (x.isCharacter())
        return refuse(context, ids::kNeedsNumbers);
    const std::vector<double> values = allValues(x);
    StatisticRequest requested{};
    // Both must be requested, since ComputeFormulaStatistics resets to missing what was not asked
    // for.
    requested[kStatAverage] = requested[kStatDeviation] = true;
    const SummaryStatistics s = ComputeFormulaStatistics(values, requested);
    const double average = s.value[kStatAverage], deviation = s.value[kStatDeviation];
    // Equal values and a single present value have deviation 0 and would divide by 0. The exact
    // test works because ComputeFormulaStatistics takes the average of equal values without
    // rounding. With no present values the deviation is missing instead, and the loop below fills
    // the result with missing.
    if (deviation == 0.0)
        return refuse(context, ids::kZeroDeviation);
    if (!allocateNumberResult(result, x.count, context))
        return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        result.numbers[i] = records::isMissing(values[i]) || records::isMissing(deviation)
                                ? kMissing
                                : (values[i] - average) / deviation;
    return true;
}

// Passes the numbers through unchanged, missing ones included; only text is refused.
bool dateNumbers(CToken& result, std::span<const CToken> operands, EvaluationContext& context)
{
    const TokenValues& x = operands[0];
    if (x.isCharacter())
        return refuse(context, ids::kNeedsNumbers);
    if (!allocateNumberResult(result, x.count, context))
        return false;
    result.numbers = allValues(x);
    return true;
}

// Ranks 1 for the smallest; equal values share the mean of their positions.
bool rank(CToken& result, std::span<const CToken> operands, EvaluationContext& context)
{
    const TokenValues& x = operands[0];
    if (x.isCharacter())
        return refuse(context, ids::kRankType);
    if (!allocateNumberResult(result, x.count, context))
        return false;
    const std::vector<double> values = allValues(x);
    const std::vector<std::size_t> order = IndexSortNumeric(values);
    // Each turn handles one group of equal values, at positions first to last in sorted order. For
    // 10, 20, 20, 30 the middle group covers positions 2 and 3, so both get 2.5 and 30 gets 4.
    for (std::size_t first = 0; first < order.size();) {
        const double v = values[order[first]];
        std::size_t last = first;
        while (last + 1 < order.size() && values[order[last + 1]] == v)
            ++last;
        const double shared = (static_cast<double>(first + 1) + static_cast<double>(last + 1)) / 2.0;
        // Ranks are written through order, back to where each value stood. Missing values come
        // last in that order, so they take no rank from the present ones.
        for (std::size_t k = first; k <= last; ++k)
            result.numbers[order[k]] = records::isMissing(v) ? kMissing : shared;
        first = last + 1;
    }
    return true;
}

constexpr VectorFunctionEntry kStatisticsFunctions[] = {
    {218, percentileFunction}, {238, roundTo}, {152, recode}, {154, standardize}, {155, dateNumbers}, {156, rank},
};

}  // namespace

std::span<const VectorFunctionEntry> statisticsFunctions()
{
    return kStatisticsFunctions;
}

// Gives the position of a statistic in SummaryStatistics and StatisticRequest, or -1 when the code
// is not a statistic; check for -1 before using it as an index.
int statisticIndex(int code)
{
    static constexpr std::pair<int, int> kCodes[] = {
        {127, kStatAverage},   {128, kStatMaximum},          {129, kStatLowerQuartile}, {130, kStatDeviation},
        {131, kStatSum},       {132, kStatGeometricMean},    {133, kStatMedian},        {134, kStatUpperQuartile},
        {135, kStatStandardError}, {136, kStatVariance},     {137, kStatInterquartileRange}, {138, kStatMinimum},
        {139, kStatRange},     {140, kStatStandardizedKurtosis}, {141, kStatSize},      {142, kStatKurtosis},
        {143, kStatMode},      {144, kStatSkewness},         {145, kStatStandardizedSkewness}, {146, kStatVariation},
    };
    for (const auto& [each, index] : kCodes)
        if (each == code)
            return index;
    return -1;
}

// Returns positions, not values: element k is the index of the k-th smallest. The sort is stable,
// so equal values keep their original order.
std::vector<std::size_t> IndexSortNumeric(std::span<const double> values)
{
    std::vector<std::size_t> index(values.size());
    std::iota(index.begin(), index.end(), std::size_t{0});
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        const bool missingA = records::isMissing(values[a]), missingB = records::isMissing(values[b]);
        // Missing values go after all numbers, and two missing ones count as equal. The comparison
        // has to stay consistent in this way, because std::stable_sort requires a strict weak
        // ordering.
        if (missingA || missingB)
            return !missingA && missingB;
        return values[a] < values[b];
    });
    return index;
}

// Sorts m rows of width bytes each, laid end to end in values, which must hold at least m * width
// bytes. memcmp compares whole rows as unsigned bytes and does not stop at a NUL. Missing texts
// get no special place here.
std::vector<std::size_t> IndexSortText(std::string_view values, std::size_t width, std::size_t m)
{
    std::vector<std::size_t> index(m);
    std::iota(index.begin(), index.end(), std::size_t{0});
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        return std::memcmp(values.data() + a * width, values.data() + b * width, width) < 0;
    });
    return index;
}

// Starts with every statistic missing and fills in those the data allow. Without present values
// the size and the sum are 0 and the rest stay missing. The size is returned even when it was not
// requested.
SummaryStatistics ComputeFormulaStatistics(std::span<const double> values, const StatisticRequest& requested)
{
    SummaryStatistics s;
    s.value.fill(kMissing);
    std::size_t n = 0;
    double sum = 0.0, logSum = 0.0, minimum = kMissing, maximum = kMissing;
    bool allPositive = true;
    for (const double v : values) {
        if (records::isMissing(v))
            continue;
        // The first present value must replace the missing markers, or they would take part in
        // std::min and std::max.
        if (n == 0)
            minimum = maximum = v;
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
        ++n;
        sum += v;
        // One value of 0 or less rules out the geometric mean for good, so no further logarithms
        // are taken.
        if (v <= 0)
            allPositive = false;
        else if (allPositive)
            logSum += std::log(v);
    }
    const double count = static_cast<double>(n);
    s.value[kStatSize] = count;
    s.value[kStatSum] = sum;
    if (n > 0) {
        // Equal values are their own average: sum / count can miss it in the last digit (ten
        // times 0.1), and the deviations would then be rounding noise instead of 0.
        const double average = minimum == maximum ? minimum : sum / count;
        s.value[kStatAverage] = average;
        s.value[kStatMinimum] = minimum;
        s.value[kStatMaximum] = maximum;
        s.value[kStatRange] = maximum - minimum;
        // The mean of the logarithms avoids a product that could overflow: 1 and 100 give
        // exp(4.605 / 2) = 10.
        if (allPositive)
            s.value[kStatGeometricMean] = std::exp(logSum / count);

        // Deviations from the average in a second pass, which keeps the variance accurate when
        // the values lie far from 0.
        double d2 = 0.0, d3 = 0.0, d4 = 0.0;
        for (const double v : values) {
            if (records::isMissing(v))
                continue;
            const double d = v - average;
            d2 += d * d;
            d3 += d * d * d;
            d4 += d * d * d * d;
        }
        // Divides by n - 1, as for a sample; a single value gets variance 0 instead of 0 / 0.
        const double variance = n > 1 ? d2 / (count - 1.0) : 0.0;
        const double deviation = std::sqrt(variance);
        s.value[kStatVariance] = variance;
        s.value[kStatDeviation] = deviation;
        s.value[kStatStandardError] = deviation / std::sqrt(count);
        // With an average of 0 the ratio has no value and stays missing.
        if (average != 0.0)
            s.value[kStatVariation] = deviation / average * 100.0;
        // The divisor holds n - 2 and the deviation, so fewer than three values or equal values
        // leave the skewness missing. For 1, 1, 4 the variance is 3 and d3 is 6, which gives 18 /
        // 10.39 = 1.73.
        if (n >= 3 && deviation > 0) {
            const double skewness = count * d3 / ((count - 1.0) * (count - 2.0) * variance * deviation);
            s.value[kStatSkewness] = skewness;
            s.value[kStatStandardizedSkewness] = skewness * std::sqrt(count / 6.0);
        }
        // The divisor holds n - 3, so four values are needed. For 1, 2, 3, 4 the variance is 5 / 3
        // and d4 is 10.25; fourth is 24.6 and the kurtosis (24.6 - 27) / 2 = -1.2.
        if (n >= 4 && deviation > 0) {
            const double fourth = count * (count + 1.0) * d4 / ((count - 1.0) * variance * variance);
            const double kurtosis = (fourth - 3.0 * (count - 1.0) * (count - 1.0)) / ((count - 2.0) * (count - 3.0));
            s.value[kStatKurtosis] = kurtosis;
            s.value[kStatStandardizedKurtosis] = kurtosis * std::sqrt(count / 24.0);
        }
    }
    // Sorting is the costly part and is skipped unless one of these five was requested. It must
    // run before the loop below, which clears those of the five that were not.
    if (requested[kStatMedian] || requested[kStatMode] || requested[kStatLowerQuartile] ||
        requested[kStatUpperQuartile] || requested[kStatInterquartileRange])
        orderStatistics(values, s);
    // Only what was asked for is handed out.
    for (std::size_t i = 0; i < s.value.size(); ++i)
        if (!requested[i] && i != kStatSize)
            s.value[i] = kMissing;
    return s;
}

}  // namespace gridell
