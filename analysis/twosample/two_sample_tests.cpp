/*
 * Computes the two-sample tests from plain numbers and returns them in result structures, without
 * touching the record or any pane. SplitByCode makes two samples out of a data column and a code
 * column. The comparisons of means and of standard deviations need only the moments from
 * ComputeSampleMoments, while the rank test, the distance test and the quantile pairs walk two
 * sorted samples together. Those three come in two forms: one sorts for itself, the other takes
 * samples already sorted without missing values, so that one sorting can serve several tests.
 */
#include "analysis/twosample/two_sample_tests.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "kit/distributions/distributions.h"
#include "kit/guarded_math.h"
#include "kit/number_text.h"
#include "kit/sample_statistics.h"
#include "kit/string_helpers.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using kit::chiSquareQuantile;
using kit::fDistribution;
using kit::fQuantile;
using kit::normalDistribution;
using kit::Tail;
using kit::tDistribution;
using kit::tQuantile;
using records::isMissing;
using records::kMissing;

// Ids that SplitByCode returns in errorId; 0 there means that the split succeeded.
constexpr int kAllEqual = 1042;
constexpr int kNotTwoLevels = 1005;
constexpr int kNoMemory = 2;

// Drops the missing values and keeps the order of the rest.
std::vector<double> present(std::span<const double> values)
{
    std::vector<double> out;
    out.reserve(values.size());
    for (const double v : values)
        if (!isMissing(v))
            out.push_back(v);
    return out;
}

// Two-sided P from a statistic's upper tail, and the two one-sided ones.
ThreeTails tTails(double t, double df)
{
    // Each tail is computed directly instead of as 1 minus the other, which would lose the digits
    // of a very small one. Tails of 0.02 and 0.98 give 0.04, 0.02 and 0.98: two-sided, greater,
    // less.
    const double upper = tDistribution(t, df, Tail::Upper);
    const double lower = tDistribution(t, df, Tail::Lower);
    return {2.0 * std::min(upper, lower), upper, lower};
}

} // namespace

// Whole codes print without decimals, so 3.0 becomes "3", while 2.5 goes through FormatNumber. The
// bound on the size comes before the cast, which is undefined for values an int cannot hold.
std::string CodeLabel(double code)
{
    if (code == std::trunc(code) && std::fabs(code) < 2147483648.0) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(code));
        return buffer;
    }
    return FormatNumber(code, 16);
}

// Puts the rows in order of their codes and walks them once: each change of code starts a new
// level, the first two levels fill the samples, and the number of levels decides whether the split
// is valid. This relies on the ordering to bring equal codes together.
SplitSamples SplitByCode(std::span<const double> data, const SampleCodes& codes)
{
    SplitSamples split;
    const std::size_t n = data.size();
    try {
        // The data must vary before the codes matter.
        const SampleMoments all = ComputeSampleMoments(data);
        if (all.count == 0 || all.minimum == all.maximum) {
            split.errorId = kAllEqual;
            return split;
        }
        const bool text = codes.text != nullptr;
        // A width below 1 is raised to 1, as the row offsets are multiples of it.
        const int width = std::max(codes.width, 1);
        const auto rows = static_cast<int>(n);
        std::vector<int> order;
        if (text) {
            order = SortLevelCodes(*codes.text, rows, width, true);
        } else {
            // Rows beyond the end of a shorter code column stay missing and so fall out of the
            // split.
            std::vector<double> numbers(n, kMissing);
            if (codes.numbers)
                std::copy_n(codes.numbers->begin(), std::min(n, codes.numbers->size()), numbers.begin());
            order = SortValues(numbers, true);
        }
        // Fields have a fixed width, so row r starts at r * width. A row whose field would pass
        // the end of the buffer reads as empty, which counts below treats as no code.
        const auto textAt = [&](int row) {
            return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(width) <=
                           codes.text->size()
                       ? GetFixedString(*codes.text, width, row)
                       : std::string_view();
        };
        const auto numberAt = [&](int row) {
            return codes.numbers && static_cast<std::size_t>(row) < codes.numbers->size()
                       ? (*codes.numbers)[static_cast<std::size_t>(row)]
                       : kMissing;
        };
        // A row takes part only if it has both a data value and a code; a code that occurs only
        // beside missing data does not become a level.
        const auto counts = [&](int row) {
            if (isMissing(data[static_cast<std::size_t>(row)]))
                return false;
            return text ? !IsEmptyOrBlank(textAt(row)) : !isMissing(numberAt(row));
        };
        const auto label = [&](int row) { return text ? TrimBlanks(textAt(row)) : CodeLabel(numberAt(row)); };

        // Both samples keep the full length of the data column and are filled from the front, the
        // rest staying missing. With data 1, 2, 3, 4 and codes 5, 3, 5, 3, taken in the order 3,
        // 3, 5, 5, sample 1 holds 2 and 4, sample 2 holds 1 and 3, and each ends in two missing
        // values.
        split.sample1.assign(n, kMissing);
        split.sample2.assign(n, kMissing);
        std::size_t filled1 = 0, filled2 = 0;
        int level = 0, counted = 0, previous = -1;
        for (const int row : order) {
            if (row < 0 || static_cast<std::size_t>(row) >= n || !counts(row))
                continue;
            ++counted;
            // Texts compare in full, blanks and letter case counting.
            const bool changed =
                previous < 0 || (text ? textAt(row) != textAt(previous) : numberAt(row) != numberAt(previous));
            // Rows of a third or later level are still walked and counted, though their values go
            // nowhere, so that the check after the loop sees more than two levels.
            if (changed) {
                ++level;
                if (level == 1)
                    split.label1 = label(row);
                else if (level == 2)
                    split.label2 = label(row);
            }
            // Set only for rows that count, so a skipped row never takes part in the comparison of
            // codes.
            previous = row;
            const double v = data[static_cast<std::size_t>(row)];
            if (level == 1)
                split.sample1[filled1++] = v;
            else if (level == 2)
                split.sample2[filled2++] = v;
        }
        if (counted < 2)
            split.errorId = kAllEqual;
        else if (level != 2)
            split.errorId = kNotTwoLevels;
    } catch (const std::bad_alloc&) {
        split.errorId = kNoMemory;
    }
    // A failed split hands back no half-filled samples, whichever check or allocation ended it.
    if (split.errorId != 0) {
        split.sample1.clear();
        split.sample2.clear();
    }
    return split;
}

// Two passes: the first finds count, range and mean, the second sums the squared deviations from
// that mean, which loses fewer digits than subtracting large sums of squares. For 2, 4, 9 the mean
// is 5, the squares add up to 26 and the deviation is the root of 26 / 2, about 3.61.
SampleMoments ComputeSampleMoments(std::span<const double> values)
{
    SampleMoments m;
    double sum = 0.0;
    for (const double v : values) {
        if (isMissing(v))
            continue;
        // The first value present sets both ends of the range, so no starting extreme is needed.
        m.minimum = m.count == 0 ? v : std::min(m.minimum, v);
        m.maximum = m.count == 0 ? v : std::max(m.maximum, v);
        sum += v;
        ++m.count;
    }
    if (m.count == 0)
        return m;
    m.mean = sum / m.count;
    double squares = 0.0;
    for (const double v : values)
        if (!isMissing(v))
            squares += (v - m.mean) * (v - m.mean);
    // A single value has no spread to estimate; it gets 0 instead of a division by zero.
    m.sd = m.count > 1 ? SafeSqrt(squares / (m.count - 1)) : 0.0;
    return m;
}

// Works from the moments alone and computes the difference twice over: with one variance pooled
// from both samples, and with separate variances and Welch's degrees of freedom. Each sample needs
// at least two values, as n - 1 is a divisor and a degree of freedom.
MeansComparison CompareMeans(const SampleMoments& a, const SampleMoments& b, double levelPercent)
{
    MeansComparison c;
    // A level of 95 gives 0.05, and each tail of an interval takes half of it.
    const double alpha = 1.0 - levelPercent / 100.0;
    const double n1 = a.count, n2 = b.count;
    c.meanHalfWidth[0] = tQuantile(alpha / 2.0, n1 - 1.0, Tail::Upper) * a.sd / SafeSqrt(n1);
    c.meanHalfWidth[1] = tQuantile(alpha / 2.0, n2 - 1.0, Tail::Upper) * b.sd / SafeSqrt(n2);

    c.pooledDf = n1 + n2 - 2.0;
    // Each variance weighs by its degrees of freedom, so the larger sample has more say.
    const double pooledVariance = ((n1 - 1.0) * a.sd * a.sd + (n2 - 1.0) * b.sd * b.sd) / c.pooledDf;
    const double pooledSe = SafeSqrt(pooledVariance * (1.0 / n1 + 1.0 / n2));
    const double v1 = a.sd * a.sd / n1, v2 = b.sd * b.sd / n2;
    // The first sample's part of the squared standard error. With 10 values each and equal
    // deviations it is 0.5, and Welch's formula gives 1 / (0.25 / 9 + 0.25 / 9) = 18, the same as
    // the pooled degrees of freedom; unequal spreads give fewer.
    const double share = v1 / (v1 + v2);
    c.welchDf = 1.0 / (share * share / (n1 - 1.0) + (1.0 - share) * (1.0 - share) / (n2 - 1.0));
    const double welchSe = SafeSqrt(v1 + v2);

    c.difference = a.mean - b.mean;
    c.pooledHalfWidth = tQuantile(alpha / 2.0, c.pooledDf, Tail::Upper) * pooledSe;
    c.welchHalfWidth = tQuantile(alpha / 2.0, c.welchDf, Tail::Upper) * welchSe;
    c.pooledT = c.difference / pooledSe;
    c.welchT = c.difference / welchSe;
    c.pooledP = tTails(c.pooledT, c.pooledDf);
    c.welchP = tTails(c.welchT, c.welchDf);
    return c;
}

StdDevComparison CompareStdDevs(const SampleMoments& a, const SampleMoments& b, double levelPercent)
{
    StdDevComparison c;
    const double alpha = 1.0 - levelPercent / 100.0;
    c.df1 = a.count - 1;
    c.df2 = b.count - 1;
    const double var1 = a.sd * a.sd, var2 = b.sd * b.sd;
    c.ratio = var1 / var2;
    const double vars[] = {var1, var2};
    const int dfs[] = {c.df1, c.df2};
    for (std::size_t i = 0; i < 2; ++i) {
        // The quantiles divide, so the larger one gives the lower limit. With variance 4, 9
        // degrees of freedom and a level of 95 they are about 2.70 and 19.02, and the deviation
        // lies between about 1.38 and 3.65.
        const double lo = chiSquareQuantile(alpha / 2.0, dfs[i], Tail::Lower);
        const double hi = chiSquareQuantile(alpha / 2.0, dfs[i], Tail::Upper);
        c.sdLower[i] = SafeSqrt(vars[i] * dfs[i] / hi);
        c.sdUpper[i] = SafeSqrt(vars[i] * dfs[i] / lo);
    }
    // Here too the upper quantile gives the lower limit. Both degrees of freedom go in the order
    // of the ratio, numerator first.
    c.ratioLower = c.ratio / fQuantile(alpha / 2.0, c.df1, c.df2, Tail::Upper);
    c.ratioUpper = c.ratio / fQuantile(alpha / 2.0, c.df1, c.df2, Tail::Lower);
    const double lower = fDistribution(c.ratio, c.df1, c.df2, Tail::Lower);
    const double upper = fDistribution(c.ratio, c.df1, c.df2, Tail::Upper);
    c.p = {2.0 * std::min(lower, upper), upper, lower};
    return c;
}

MannWhitneyResult MannWhitneyTest(std::span<const double> sample1, std::span<const double> sample2)
{
    return MannWhitneySorted(sample1, sample2, SortedPresent(sample1), SortedPresent(sample2));
}

// Takes each sample twice: as it stands for the medians and sizes, and sorted for the ranks. Both
// must hold the same nonmissing values, or the rank sums will not fit n1 and n2.
MannWhitneyResult MannWhitneySorted(std::span<const double> sample1, std::span<const double> sample2,
                                    std::span<const double> sorted1, std::span<const double> sorted2)
{
    MannWhitneyResult r;
    const std::vector<double> x = present(sample1), y = present(sample2);
    const double n1 = static_cast<double>(x.size()), n2 = static_cast<double>(y.size());
    StatisticRequests requests{};
    requests[kStatMedian] = 1;
    r.median1 = ComputeSummaryStatistics(x, requests)[kStatMedian];
    r.median2 = ComputeSummaryStatistics(y, requests)[kStatMedian];

    // The ranks of the joined samples, walking the two orders together: each run of equal values
    // shares its mean rank. Ranks are halves of whole numbers, so their sums are exact in any
    // order; the tie sum adds the runs in ascending order.
    double rankSum1 = 0.0, rankSum2 = 0.0, ties = 0.0;
    std::size_t i = 0, j = 0;
    while (i < sorted1.size() || j < sorted2.size()) {
        // The smaller of the two front values, or the front of whichever sample is left. The order
        // of the tests keeps an exhausted sample from being read.
        const double v = j >= sorted2.size() || (i < sorted1.size() && sorted1[i] <= sorted2[j]) ? sorted1[i] : sorted2[j];
        const std::size_t before = i + j;
        std::size_t in1 = 0, in2 = 0;
        for (; i < sorted1.size() && sorted1[i] == v; ++i)
            ++in1;
        for (; j < sorted2.size() && sorted2[j] == v; ++j)
            ++in2;
        const double t = static_cast<double>(in1 + in2);
        // With 2 values before it, a run of 3 takes ranks 3, 4 and 5, and each of its values gets
        // 2 + (3 + 1) / 2 = 4. The run adds 3 * 8 = 24 to the tie sum, which lowers sigma.
        const double rank = static_cast<double>(before) + (t + 1) / 2.0;
        rankSum1 += static_cast<double>(in1) * rank;
        rankSum2 += static_cast<double>(in2) * rank;
        ties += t * (t * t - 1);
    }
    r.averageRank1 = rankSum1 / n1;
    r.averageRank2 = rankSum2 / n2;

    const double N = n1 + n2;
    // Counts the pairs in which the value of sample 2 is the larger, ties as halves. For 1, 2
    // against 3, 4 the rank sum is 3 and w = 4 + 3 - 3 = 4, all the pairs; d is then 2.
    r.w = n1 * n2 + n1 * (n1 + 1.0) / 2.0 - rankSum1;
    const double d = r.w - n1 * n2 / 2.0;
    const double sigma = SafeSqrt(n1 * n2 / 12.0 * (N + 1.0 - ties / (N * (N - 1.0))));
    // The continuity correction moves the statistic half a step towards the null value: none
    // when it lies there already, so identical samples give P = 1. Each one-sided test
    // corrects towards its own tail.
    const double sign = d > 0.0 ? 1.0 : d < 0.0 ? -1.0 : 0.0;
    r.z = (d - 0.5 * sign) / sigma;
    r.p[0] = std::min(1.0, 2.0 * normalDistribution(std::fabs(r.z), Tail::Upper));
    // A small w speaks for a greater sample 1, so that alternative takes the lower tail and the
    // opposite one the upper.
    r.p[1] = normalDistribution((d + 0.5) / sigma, Tail::Lower);
    r.p[2] = normalDistribution((d - 0.5) / sigma, Tail::Upper);
    return r;
}

double KolmogorovUpperTail(double k)
{
    // Below this the lower tail, sqrt(2 pi) / k exp(-pi^2 / (8 k^2)) and less, is under half a
    // unit of the last place of 1.
    if (k < 0.17)
        return 1.0;
    // The alternating series is the upper tail itself, so a far-out value keeps its digits; it
    // is summed until its terms no longer change the sum.
    double sum = 0.0;
    double sign = 1.0;
    for (int j = 1;; ++j, sign = -sign) {
        const double term = std::exp(-2.0 * j * j * k * k);
        const double next = sum + sign * term;
        if (next == sum || term == 0.0)
            break;
        sum = next;
    }
    // The series is doubled only at the end; the clamp catches rounding that would carry the
    // result past 1. At k = 0.5 the terms 0.6065 - 0.1353 + 0.0111 - 0.0003 give about 0.964.
    return std::clamp(2.0 * sum, 0.0, 1.0);
}

KolmogorovSmirnovResult KolmogorovSmirnovTest(std::span<const double> sample1, std::span<const double> sample2)
{
    return KolmogorovSmirnovSorted(SortedPresent(sample1), SortedPresent(sample2));
}

// Steps through the joined values and keeps the largest gap between the shares already passed in
// each sample. For 1, 2 against 2, 3 the gaps are 0.5, 0.5 and 0, so the distance is 0.5 and k =
// 0.5 * sqrt(4 / 4) = 0.5.
KolmogorovSmirnovResult KolmogorovSmirnovSorted(std::span<const double> x, std::span<const double> y)
{
    KolmogorovSmirnovResult r;
    const double n1 = static_cast<double>(x.size()), n2 = static_cast<double>(y.size());
    // The distribution functions are compared only where both have taken every value up to
    // the point: after the last of a run of equal values.
    std::size_t i = 0, j = 0;
    double d = 0.0;
    while (i < x.size() || j < y.size()) {
        const double v = j >= y.size() || (i < x.size() && x[i] <= y[j]) ? x[i] : y[j];
        while (i < x.size() && x[i] == v)
            ++i;
        while (j < y.size() && y[j] == v)
            ++j;
        d = std::max(d, std::fabs(i / n1 - j / n2));
    }
    const double N = n1 + n2;
    r.distance = d;
    r.k = d * SafeSqrt(n1 * n2 / N);
    r.p = KolmogorovUpperTail(r.k);
    return r;
}

std::vector<double> SortedPresent(std::span<const double> values)
{
    return SortPresentValues(values);
}

QuantilePairs QuantileQuantilePairs(std::span<const double> sample1, std::span<const double> sample2)
{
    return QuantileQuantileSorted(SortedPresent(sample1), SortedPresent(sample2));
}

// Gives one pair for each value of the smaller sample, matched with an interpolated quantile of
// the larger. Both inputs must be sorted; if either is empty, there are no pairs.
QuantilePairs QuantileQuantileSorted(std::span<const double> x, std::span<const double> y)
{
    QuantilePairs q;
    if (x.empty() || y.empty())
        return q;
    const bool firstSmaller = x.size() < y.size();
    const std::span<const double> small = firstSmaller ? x : y;
    const std::span<const double> big = firstSmaller ? y : x;
    const double r = static_cast<double>(big.size()) / static_cast<double>(small.size());
    for (std::size_t k = 0; k < small.size(); ++k) {
        // A position counted from one in the larger sample. Sizes 2 and 4 give r = 2 and positions
        // 1.5 and 3.5, the midpoints of its first and second halves; equal sizes give 1, 2, 3 and
        // so pair the values one to one.
        const double t = (static_cast<double>(k) + 0.5) * r + 0.5;
        const auto whole = static_cast<std::size_t>(t);
        const double f = t - static_cast<double>(whole);
        const std::size_t at = std::clamp<std::size_t>(whole, 1, big.size()) - 1;
        double quantile = (1.0 - f) * big[at];
        if (f != 0.0)
            quantile += f * big[std::min(at + 1, big.size() - 1)];
        // The first sample stays on the x axis whichever of the two was interpolated.
        q.x.push_back(firstSmaller ? small[k] : quantile);
        q.y.push_back(firstSmaller ? quantile : small[k]);
    }
    return q;
}

} // namespace orvan
