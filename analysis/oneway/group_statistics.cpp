/*
 * Groups a response by level codes, or takes one column per group, and computes the figures of a
 * one-way analysis: variance table, mean intervals, range test, variance check and Kruskal-Wallis
 * test. GroupLevels and GroupColumns build the GroupTables and report unusable data in
 * errorMessageId; some of those returns leave tables unfilled, so callers have to look at it
 * first. Variance table, intervals and range test work from the stored counts, means and
 * deviations, not from raw values. A group's number, from 0, is its index in names, counts, means
 * and stdDevs alike.
 */
#include "analysis/oneway/group_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "kit/distributions/distributions.h"
#include "kit/distributions/wrappers.h"
#include "kit/mean_comparisons.h"
#include "kit/guarded_math.h"
#include "kit/number_text.h"
#include "kit/sample_statistics.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::isMissing;
using records::kMissing;
using records::kMissingInt;

// Message numbers for errorMessageId; the functions here only return them and show nothing.
constexpr int kAllEqual = 1042;
constexpr int kInvalidData = 1005;
constexpr int kNoData = 1058;
constexpr int kConstant = 1059;

// Cuts or pads to exactly kLevelNameWidth characters. The names are joined into one string without
// separators, and GroupTables::name finds them by position.
std::string paddedName(std::string_view text)
{
    std::string name(text.substr(0, kLevelNameWidth));
    name.resize(kLevelNameWidth, ' ');
    return name;
}

// Whole codes print as integers; those beyond the int range too, without going through one.
std::string numericLevelName(double value)
{
    char buffer[64];
    if (value == std::trunc(value)) {
        if (std::fabs(value) < 2147483648.0)
            std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
        else
            std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return paddedName(buffer);
    }
    return paddedName(FormatNumber(value, 16));
}

// An empty code counts as blank too, which GroupLevels relies on for rows past the end of the code
// text.
bool blankCode(std::string_view code)
{
    return code.find_first_not_of(' ') == std::string_view::npos;
}

double sumOfSquares(std::span<const double> values, double mean)
{
    double sum = 0.0;
    for (double v : values) {
        const double d = v - mean;
        sum += d * d;
    }
    return sum;
}

} // namespace

// The group must exist: substr throws when the start lies beyond the end of the joined names.
std::string GroupTables::name(int group) const
{
    return names.substr(static_cast<std::size_t>(group) * kLevelNameWidth, kLevelNameWidth);
}

// Averages in two passes. In exact arithmetic the deviations from the mean add up to zero, so what
// the second pass collects is rounding error, and its average is added back. No values give 0.
double CorrectedMean(std::span<const double> values)
{
    if (values.empty())
        return 0.0;
    const double n = static_cast<double>(values.size());
    double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double correction = 0.0;
    for (double v : values)
        correction += v - mean;
    return mean + correction / n;
}

// Sorts the rows by level code and walks through them once; each change of code opens a new level.
// Rows need a present response and a usable code to count. Levels therefore come out in ascending
// code order, whatever the order of the rows.
GroupTables GroupLevels(std::span<const double> response, const LevelCodes& codes)
{
    GroupTables t;
    const int n = static_cast<int>(response.size());
    double lowest = kMissing;
    double highest = kMissing;
    for (double v : response)
        if (!isMissing(v)) {
            lowest = isMissing(lowest) ? v : std::min(lowest, v);
            highest = isMissing(highest) ? v : std::max(highest, v);
        }
    // Also true when no response is present, since both then still hold the missing marker.
    // Responses with unusable codes are included here, which is why the deviation is tested again
    // at the end.
    if (lowest == highest) {
        t.errorMessageId = kAllEqual;
        return t;
    }
    const bool text = codes.text != nullptr;
    // With width 0 each row would get an empty code from offset 0 and count as blank.
    const int width = std::max(codes.width, 1);
    auto code = [&](int row) -> std::string_view {
        const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        if (at >= codes.text->size())
            return {};
        return std::string_view(*codes.text).substr(at, static_cast<std::size_t>(width));
    };
    auto numericCode = [&](int row) {
        return codes.numbers && row < static_cast<int>(codes.numbers->size())
                   ? (*codes.numbers)[static_cast<std::size_t>(row)]
                   : kMissing;
    };
    // Both parts are required: a present response and a level code that is neither blank nor
    // missing.
    auto used = [&](int row) {
        if (isMissing(response[static_cast<std::size_t>(row)]))
            return false;
        return text ? !blankCode(code(row)) : !isMissing(numericCode(row));
    };
    auto sameLevel = [&](int a, int b) { return text ? code(a) == code(b) : numericCode(a) == numericCode(b); };

    std::vector<int> order;
    if (text)
        order = SortLevelCodes(*codes.text, n, width, false);
    else {
        // Copied to exactly n entries, with missing for rows that the code column does not reach,
        // so the sort order covers each response row once.
        std::vector<double> levels(static_cast<std::size_t>(n), kMissing);
        for (int r = 0; r < n; ++r)
            levels[static_cast<std::size_t>(r)] = numericCode(r);
        order = SortValues(levels, false);
    }

    // Levels and their members in sorted order.
    t.rowLevels.assign(static_cast<std::size_t>(n), kMissingInt);
    std::vector<std::vector<double>> members;
    int previous = -1;
    for (int p = 0; p < n; ++p) {
        const int row = order[static_cast<std::size_t>(p)];
        if (!used(row))
            continue;
        // Compared with the last used row, not the last sorted one, so a skipped row within a
        // level does not split it. Codes 1, 1, 2 with responses 5, missing, 7 give two levels and
        // rowLevels 0, missing, 1.
        if (previous < 0 || !sameLevel(row, previous)) {
            members.emplace_back();
            t.names += text ? paddedName(code(row)) : numericLevelName(numericCode(row));
        }
        previous = row;
        members.back().push_back(response[static_cast<std::size_t>(row)]);
        t.rowLevels[static_cast<std::size_t>(row)] = static_cast<std::int32_t>(members.size() - 1);
        // One past the sorted position of the last used row. It differs from observationCount when
        // skipped rows lie in between: 3 against 2 in the case of codes 1, 1, 2 above.
        t.scannedRows = p + 1;
        ++t.observationCount;
    }
    const int N = t.observationCount;
    t.levelCount = static_cast<int>(members.size());
    // At this return the names and row levels are set, but means, counts and deviations are not.
    if (N < 2) {
        t.errorMessageId = kAllEqual;
        return t;
    }
    std::vector<double> all;
    all.reserve(static_cast<std::size_t>(N));
    for (const auto& level : members)
        all.insert(all.end(), level.begin(), level.end());
    t.grandMean = CorrectedMean(all);
    // A single level leaves nothing to compare. The grand mean is known by now; the tables per
    // level are still empty.
    if (t.levelCount < 2) {
        t.errorMessageId = kInvalidData;
        return t;
    }
    t.overallStdDev = SafeSqrt(sumOfSquares(all, t.grandMean) / (N - 1));

    double within = 0.0;
    for (const auto& level : members) {
        const int count = static_cast<int>(level.size());
        const double mean = CorrectedMean(level);
        const double ss = sumOfSquares(level, mean);
        t.counts.push_back(count);
        t.means.push_back(mean);
        // One value has no spread; 0 stands in for it and makes the level drop out of the sums of
        // squares in ComputeAnovaTable.
        t.stdDevs.push_back(count > 1 ? SafeSqrt(ss / (count - 1)) : 0.0);
        within += ss;
    }
    t.unequalGroupSizes = std::any_of(t.counts.begin(), t.counts.end(), [&](int c) { return c != t.counts[0]; });
    // Groups 1, 3 and 4, 6, 8 have sums of squares 2 and 8, so the result is 10 / (5 - 2) = 3.33.
    // If each level has one value, no degrees of freedom remain and the variance is missing.
    t.pooledVariance = N - t.levelCount > 0 ? within / (N - t.levelCount) : kMissing;

    // Used values level by level, then the values whose level code is blank or missing.
    t.groupedValues.assign(static_cast<std::size_t>(n), kMissing);
    t.groupedRows.assign(static_cast<std::size_t>(n), kMissingInt);
    std::size_t next = 0;
    for (int p = 0; p < n; ++p) {
        const int row = order[static_cast<std::size_t>(p)];
        // Only the response is tested here, not the code, so these lists may hold more than
        // observationCount values. groupedRows gives the original row of each value, and the
        // places left over at the end stay missing.
        if (isMissing(response[static_cast<std::size_t>(row)]))
            continue;
        t.groupedValues[next] = response[static_cast<std::size_t>(row)];
        t.groupedRows[next++] = row;
    }
    // Catches used values that are equal although the first test passed: responses 4, 4, 9 where
    // the 9 has a blank code. The tables are complete in this case.
    if (t.overallStdDev == 0.0)
        t.errorMessageId = kAllEqual;
    return t;
}

// Each column is one group, in the order given. A null column is treated as one without values.
// The lists tied to rows, rowLevels and groupedRows, are not filled, since the values of different
// columns share no row order here.
GroupTables GroupColumns(std::span<const std::vector<double>* const> columns, std::span<const std::string> expressions)
{
    GroupTables t;
    const int k = static_cast<int>(columns.size());
    t.levelCount = k;
    std::vector<double> all;
    std::vector<double> present;
    double within = 0.0;
    int withinDf = 0;
    for (int i = 0; i < k; ++i) {
        present.clear();
        if (columns[static_cast<std::size_t>(i)])
            for (double v : *columns[static_cast<std::size_t>(i)])
                if (!isMissing(v))
                    present.push_back(v);
        const int count = static_cast<int>(present.size());
        const double mean = count > 0 ? CorrectedMean(present) : 0.0;
        const double ss = sumOfSquares(present, mean);
        t.names += paddedName(i < static_cast<int>(expressions.size()) ? expressions[static_cast<std::size_t>(i)] : "");
        t.counts.push_back(count);
        t.means.push_back(mean);
        t.stdDevs.push_back(count > 1 ? SafeSqrt(ss / (count - 1)) : 0.0);
        // An empty column would add -1 to the degrees of freedom. Counts 3, 0, 2 give 2 + 1 = 3,
        // whereas observations less columns would give 2.
        if (count > 1) {
            within += ss;
            withinDf += count - 1;
        }
        all.insert(all.end(), present.begin(), present.end());
    }
    const int N = static_cast<int>(all.size());
    t.observationCount = N;
    if (N > 0)
        t.grandMean = CorrectedMean(all);
    t.overallStdDev = N > 1 ? SafeSqrt(sumOfSquares(all, t.grandMean) / (N - 1)) : 0.0;
    t.pooledVariance = withinDf > 0 ? within / withinDf : kMissing;
    t.groupedValues = std::move(all);
    // The Commentator's note on unequal sample sizes holds for columns as for levels.
    t.unequalGroupSizes = std::any_of(t.counts.begin(), t.counts.end(), [&](int c) { return c != t.counts[0]; });
    // Tested before the single columns, so equal values throughout are reported as such. Fewer
    // than two values end here too, as their deviation was set to 0.
    if (t.overallStdDev == 0.0) {
        t.errorMessageId = kAllEqual;
        return t;
    }
    // The first column with a problem decides the message. Emptiness is tested before the zero
    // deviation because an empty column also has deviation 0 and would be reported as constant. A
    // column with one value does count as constant.
    for (int i = 0; i < k; ++i) {
        if (t.counts[static_cast<std::size_t>(i)] == 0) {
            t.errorMessageId = kNoData;
            break;
        }
        if (t.stdDevs[static_cast<std::size_t>(i)] == 0.0) {
            t.errorMessageId = kConstant;
            break;
        }
    }
    return t;
}

// Rebuilds the sums of squares from the deviations and gets the part between groups by
// subtraction. Groups 1, 3 and 4, 6, 8 give 29.2 in total and 10 within, hence 19.2 between; with
// 1 and 3 degrees of freedom F is 19.2 / 3.33 = 5.76.
AnovaTable ComputeAnovaTable(const GroupTables& t)
{
    AnovaTable a{};
    const int k = t.levelCount;
    const int N = t.observationCount;
    a.ssWithin = 0.0;
    for (int i = 0; i < k; ++i) {
        const double s = t.stdDevs[static_cast<std::size_t>(i)];
        a.ssWithin += (t.counts[static_cast<std::size_t>(i)] - 1) * s * s;
    }
    a.ssTotal = (N - 1) * t.overallStdDev * t.overallStdDev;
    a.ssBetween = a.ssTotal - a.ssWithin;
    a.dfBetween = k - 1;
    a.dfWithin = N - k;
    a.dfTotal = N - 1;
    a.msBetween = a.dfBetween >= 1 ? a.ssBetween / a.dfBetween : kMissing;
    a.msWithin = a.dfWithin >= 1 ? a.ssWithin / a.dfWithin : kMissing;
    a.f = kMissing;
    a.p = kMissing;
    // F and p stay missing when either has no degrees of freedom or the groups have no spread,
    // which would mean dividing by zero.
    if (a.dfBetween >= 1 && a.dfWithin >= 1 && a.msWithin > 0.0) {
        a.f = a.msBetween / a.msWithin;
        a.p = kit::fDistribution(a.f, a.dfBetween, a.dfWithin, kit::Tail::Upper);
    }
    return a;
}

// One interval per group, in group order. The kind decides whether the width rests on the pooled
// variance or on the group's own deviation; without degrees of freedom within groups, no kind gets
// limits.
std::vector<MeanInterval> ComputeMeanIntervals(const GroupTables& t, int kind, double levelPercent)
{
    const int k = t.levelCount;
    const int df = t.observationCount - k;
    const double mse = t.pooledVariance;
    const double alpha = 1.0 - levelPercent / 100.0;
    double multiplier = 0.0;
    if (kind >= static_cast<int>(IntervalKind::Lsd) || kind == static_cast<int>(IntervalKind::PooledConfidence)) {
        // Kinds from Lsd onward are translated by their distance: Lsd becomes 1, the next kind 2.
        // Both enumerations therefore have to list these methods in the same order.
        const MeanIntervalKind comparison =
            kind == static_cast<int>(IntervalKind::PooledConfidence)
                ? MeanIntervalKind::Confidence
                : static_cast<MeanIntervalKind>(kind - static_cast<int>(IntervalKind::Lsd) + 1);
        multiplier = IntervalMultiplier(comparison, df, k, levelPercent);
    }
    std::vector<MeanInterval> out;
    for (int i = 0; i < k; ++i) {
        const double m = t.means[static_cast<std::size_t>(i)];
        const int n = t.counts[static_cast<std::size_t>(i)];
        const double s = t.stdDevs[static_cast<std::size_t>(i)];
        // Starts with the pooled standard error and missing limits. A kind that sets nothing
        // further, such as None, returns just that.
        MeanInterval iv{df >= 1 && n > 0 ? SafeSqrt(mse / n) : 0.0, kMissing, kMissing};
        if (df >= 1) {
            switch (static_cast<IntervalKind>(kind)) {
            case IntervalKind::None:
                break;
            case IntervalKind::PooledStandardError:
                iv.lower = m - iv.standardError;
                iv.upper = m + iv.standardError;
                break;
            // A level of one value has no spread of its own: no standard error, no limits.
            case IntervalKind::OwnStandardError:
                iv.standardError = kMissing;
                if (n > 1) {
                    iv.standardError = s / std::sqrt(static_cast<double>(n));
                    iv.lower = m - iv.standardError;
                    iv.upper = m + iv.standardError;
                }
                break;
            case IntervalKind::OwnConfidence:
                iv.standardError = kMissing;
                if (n >= 2) {
                    iv.standardError = s / std::sqrt(static_cast<double>(n));
                    // Two-sided: at 95 percent alpha is 0.05, so the quantile is taken at 0.975,
                    // with the group's own n - 1 degrees of freedom.
                    const double w = TQuantile(1.0 - alpha / 2.0, n - 1) * iv.standardError;
                    iv.lower = m - w;
                    iv.upper = m + w;
                }
                break;
            default:
                // Handles the kinds that share the multiplier computed above. The kind arrives as
                // a plain integer, so its range is checked here, and a missing multiplier leaves
                // the limits missing.
                if (kind >= 0 && kind <= 8 && !isMissing(multiplier)) {
                    iv.lower = m - multiplier * iv.standardError;
                    iv.upper = m + multiplier * iv.standardError;
                }
                break;
            }
        }
        out.push_back(iv);
    }
    return out;
}

namespace {

} // namespace

RangeTest ComputeRangeTest(const GroupTables& t, int method, double levelPercent)
{
    // Passes the table's means and counts to the general form, with observations less levels as
    // degrees of freedom.
    return ComputeRangeTest(
        RangeTestInput{t.means, t.counts, t.pooledVariance, t.pooledVariance, t.observationCount - t.levelCount, true},
        method, levelPercent);
}

// Computes Cochran's, Bartlett's and Hartley's figures in one pass over the groups. Variances 1
// and 4 from groups of 4 values give Cochran 4 / 5 = 0.8, Bartlett 2.5 / 2 = 1.25 and Hartley 4.
VarianceCheck ComputeVarianceCheck(std::span<const std::int32_t> counts, std::span<const double> stdDevs)
{
    VarianceCheck v;
    double nTotal = 0.0;
    double sumVar = 0.0;
    double sMax = 0.0;
    double sMin = 0.0;
    double a = 0.0;
    double bLog = 0.0;
    double rSum = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double s = stdDevs[i];
        // A group of one value would divide by zero in 1 / nu, and a zero deviation has no
        // logarithm. Such groups are left out of the totals and of groupsUsed.
        if (counts[i] <= 1 || !(s > 0.0))
            continue;
        const double nu = counts[i] - 1.0;
        if (v.groupsUsed == 0)
            sMax = sMin = s;
        sMax = std::max(sMax, s);
        sMin = std::min(sMin, s);
        ++v.groupsUsed;
        nTotal += counts[i];
        sumVar += s * s;
        a += nu * s * s;
        bLog += nu * std::log10(s * s);
        rSum += 1.0 / nu;
    }
    const int m = v.groupsUsed;
    // One group has nothing to be compared with; groupsUsed is then the only field changed.
    if (m < 2)
        return v;
    v.cochran = sMax * sMax / sumVar;
    // Cochran's test assumes equal sizes, so the average size is used: groups of 4 and 6 count as
    // 5 and give 4 degrees of freedom.
    const double nu = nTotal / m - 1.0;
    if (v.cochran < 1.0) {
        const double f = (m - 1) * v.cochran / (1.0 - v.cochran);
        // The tail probability is multiplied by the number of groups, since the largest variance
        // could have come from any of them. The product can exceed 1, hence the clamp.
        v.cochranP = std::clamp(m * kit::fDistribution(f, nu, (m - 1) * nu, kit::Tail::Upper), 0.0, 1.0);
    }
    const double dfw = nTotal - m;
    const double b = dfw * std::log10(a / dfw) - bLog;
    const double c = 1.0 + (rSum - 1.0 / dfw) / (3.0 * (m - 1));
    // The sums use base-10 logarithms; the factor log(10) turns them into the natural ones that
    // the chi-square approximation needs. c corrects for small groups.
    const double chi = std::log(10.0) * b / c;
    // The pooled variance divided by the weighted geometric mean of the variances: 1 when they
    // agree, larger as they differ.
    v.bartlett = std::pow(10.0, b / dfw);
    v.bartlettP = kit::chiSquareDistribution(chi, m - 1, kit::Tail::Upper);
    v.hartley = (sMax / sMin) * (sMax / sMin);
    return v;
}

KruskalWallis ComputeKruskalWallis(std::span<const double> values, std::span<const std::int32_t> counts)
{
    return ComputeKruskalWallis(values, counts, SortValues(values, true));
}

// Values must lie group by group, as the counts divide them into consecutive runs, and the counts
// may not add up to more than the number of values. The order is the sort order of the same
// values, so a caller that has it saves a sort.
KruskalWallis ComputeKruskalWallis(std::span<const double> values, std::span<const std::int32_t> counts,
                                   std::span<const int> order)
{
    KruskalWallis kw;
    std::vector<double> ranks(values.begin(), values.end());
    // Replaces the copied values by their ranks in place and returns the tie term used in the
    // correction below.
    const double ties = RankValuesInOrder(ranks, order);
    const double N = static_cast<double>(ranks.size());
    double s = 0.0;
    std::size_t next = 0;
    for (std::int32_t count : counts) {
        double sum = 0.0;
        // next runs on across the groups and is not reset, which is how each group finds its own
        // ranks.
        for (int j = 0; j < count; ++j)
            sum += ranks[next++];
        kw.averageRanks.push_back(count > 0 ? sum / count : kMissing);
        if (count > 0)
            s += sum * sum / count;
    }
    // The ties are set against N cubed less N, which is 120 for N = 5. If everything is tied the
    // correction falls to 0, and H and p keep their initial values; the average ranks are already
    // filled.
    const double correction = 1.0 - ties / ((N * N - 1.0) * N);
    if (N < 2 || counts.size() < 2 || !(correction > 0.0))
        return kw;
    // Groups 1, 3 and 4, 6, 8 have rank sums 3 and 12, so s is 4.5 + 48 = 52.5 and H is 0.4 * 52.5
    // - 18 = 3, tested with 1 degree of freedom.
    kw.h = (12.0 / (N * (N + 1.0)) * s - 3.0 * (N + 1.0)) / correction;
    kw.p = kit::chiSquareDistribution(kw.h, static_cast<double>(counts.size()) - 1.0, kit::Tail::Upper);
    return kw;
}

} // namespace orvan
