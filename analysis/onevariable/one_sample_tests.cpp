/*
 * Tests the centre of one column against a null value in three ways and writes the outcome as a
 * text pane. The pane reads the summary statistics, the options and the values, passes them to
 * ComputeOneSampleTests, stores the three P-values in the record and then prints a section for
 * each test. The test functions keep no state and touch no record, so they can be called with
 * plain numbers. The sign and signed rank tests drop missing values and values at the null by the
 * same rule, so both work on the same set of differences.
 */
#include "analysis/onevariable/one_sample_tests.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "kit/distributions/distributions.h"
#include "kit/guarded_math.h"
#include "kit/pane_text.h"
#include "kit/sample_statistics.h"
#include "kit/distributions/wrappers.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using records::isMissing;

using kit::Tail;

double normalTail(double z)
{
    return kit::normalDistribution(z, Tail::Upper);
}

// The largest magnitude of the data value i was computed from, 0 when it is itself the data.
double magnitudeOf(std::span<const double> magnitudes, std::size_t i)
{
    // The bounds test lets a caller pass an empty span when the values are the data themselves.
    return i < magnitudes.size() ? magnitudes[i] : 0.0;
}

// Whether value i is the null value, as the decimals it stands for are.
bool atNull(std::span<const double> values, std::span<const double> magnitudes, std::size_t i, double nullValue)
{
    // The comparison includes equality, so a value exactly at the null still matches when the tie
    // width is 0.
    return std::fabs(values[i] - nullValue) <= DecimalTieWidth(magnitudeOf(magnitudes, i));
}

// The magnitudes become their ranks, those that tie (TiedRunLength, each magnitude's own data
// magnitude in `scales`) at their mean rank, and the tie sum is returned, as RankValues gives
// them. Tied magnitudes share their rank, so any order of them serves: each run's values are read
// before its ranks are written.
double rankNearlyEqual(std::vector<double>& magnitudes, const std::vector<double>& scales)
{
    // The sorted order is kept as indexes and the magnitudes stay where they are. Each rank is
    // therefore written at the place of its own magnitude, and SignedRankTest can still match it
    // to its sign by the same index.
    const std::vector<int> order = SortValues(magnitudes, true);
    const auto at = [&](std::size_t k) -> double& { return magnitudes[static_cast<std::size_t>(order[k])]; };
    const auto scaleAt = [&](std::size_t k) { return scales[static_cast<std::size_t>(order[k])]; };
    const std::size_t n = order.size();
    double tieSum = 0.0;
    // The loop moves on by the length of the run it has just ranked, so each group of ties is
    // handled once.
    for (std::size_t k = 0; k < n;) {
        const std::size_t run = TiedRunLength(at, scaleAt, k, n);
        // The run takes ranks k + 1 to k + run, whose mean is k + (run + 1) / 2. With k = 2 and a
        // run of 3 the ranks 3, 4 and 5 all become 4.
        const double rank = static_cast<double>(k) + (static_cast<double>(run) + 1) / 2.0;
        for (std::size_t j = k; j < k + run; ++j)
            at(j) = rank;
        const double t = static_cast<double>(run);
        // An untied value adds 0, a pair adds 6 and a run of three adds 24.
        tieSum += t * (t * t - 1);
        k += run;
    }
    return tieSum;
}

} // namespace

// The degrees of freedom are n - 1, so n must be above 1 and sd above 0. With n = 25, mean 10.4,
// sd 2 and a null value of 10, t is 0.4 / (2 / 5) = 1 on 24 degrees of freedom.
TTestResult OneSampleTTest(double n, double mean, double sd, double nullValue, Alternative alternative)
{
    TTestResult result;
    result.t = (mean - nullValue) / (sd / SafeSqrt(n));
    const double df = n - 1.0;
    switch (alternative) {
    case Alternative::NotEqual:
        // The absolute value folds both directions into the upper tail, so t = -2 and t = 2 give
        // the same P.
        result.p = 2.0 * kit::tDistribution(std::fabs(result.t), df, Tail::Upper);
        break;
    case Alternative::LessThan:
        result.p = kit::tDistribution(result.t, df, Tail::Lower);
        break;
    case Alternative::GreaterThan:
        result.p = kit::tDistribution(result.t, df, Tail::Upper);
        break;
    }
    return result;
}

SignTestResult SignTest(std::span<const double> values, double nullValue, Alternative alternative,
                        std::span<const double> magnitudes)
{
    SignTestResult result;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values left out here enter neither count, so the test's sample size is above + below and
        // may be smaller than the column's count.
        if (isMissing(values[i]) || atNull(values, magnitudes, i, nullValue))
            continue;
        if (values[i] < nullValue)
            ++result.below;
        else
            ++result.above;
    }
    const int a = result.above;
    const int b = result.below;
    // This also covers a column with no usable value, where both counts are 0 and the division by
    // the square root of m below would fail.
    if (a == b)
        return result; // P = 1, statistic 0
    const double m = a + b;
    // The statistic measures the larger count, whichever side it is on, so it has no sign. With 8
    // above and 2 below, m is 10 and z is (8 - 0.5 - 5) / 1.581 = 1.58; counts that differ by one
    // give 0.
    result.z = std::max(0.0, (std::max(a, b) - 0.5 - m / 2.0) / (SafeSqrt(m) / 2.0));
    switch (alternative) {
    case Alternative::NotEqual:
        result.p = 2.0 * normalTail(result.z);
        break;
    case Alternative::LessThan:
        // As z has no sign, the direction is settled here: the upper tail applies when the
        // majority lies on the side the alternative names, otherwise the lower. For 8 above and 2
        // below, LessThan gives about 0.94 and GreaterThan about 0.06.
        result.p = b > a ? normalTail(result.z) : kit::normalDistribution(result.z, Tail::Lower);
        break;
    case Alternative::GreaterThan:
        result.p = a >= b ? normalTail(result.z) : kit::normalDistribution(result.z, Tail::Lower);
        break;
    }
    return result;
}

SignedRankResult SignedRankTest(std::span<const double> values, double nullValue, Alternative alternative,
                                std::span<const double> dataMagnitudes)
{
    SignedRankResult result;
    // A difference of zero has no sign: counting it in n while it adds to neither rank sum would
    // pull the statistic toward the null hypothesis.
    std::vector<double> magnitudes;
    std::vector<double> scales;
    std::vector<int> signs;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        if (isMissing(v) || atNull(values, dataMagnitudes, i, nullValue))
            continue;
        // The three vectors grow together, one entry for each value kept. They share an index,
        // which no longer matches that of values once a value has been skipped.
        magnitudes.push_back(std::fabs(v - nullValue));
        // Taking a null value other than 0 away computes a decimal from the value and the null.
        const double scale = magnitudeOf(dataMagnitudes, i);
        // For typed data and a null value of 0 the scale stays 0. With v = 1.2 and a null value of
        // 0.3 it becomes 1.2, the largest number that went into the difference.
        scales.push_back(nullValue == 0.0 ? scale : std::max({scale, std::fabs(v), std::fabs(nullValue)}));
        signs.push_back(v > nullValue ? 1 : -1);
    }
    // From here on magnitudes holds ranks instead of distances, and the sums below add those
    // ranks.
    const double tieSum = rankNearlyEqual(magnitudes, scales);
    double rankSumAbove = 0.0;
    double rankSumBelow = 0.0;
    for (std::size_t i = 0; i < magnitudes.size(); ++i) {
        if (signs[i] > 0) {
            rankSumAbove += magnitudes[i];
            ++result.above;
        } else {
            rankSumBelow += magnitudes[i];
            ++result.below;
        }
    }
    const int a = result.above;
    const int b = result.below;
    result.averageRankAbove = a > 0 ? rankSumAbove / a : 0.0;
    result.averageRankBelow = b > 0 ? rankSumBelow / b : 0.0;
    // The statistic is the rank sums', not the counts': as many values above as below may still
    // lie much farther on one side. Only without any nonzero difference is there nothing to test.
    if (magnitudes.empty())
        return result; // P = 1, statistic 0
    const double n = static_cast<double>(magnitudes.size());
    // Under the null hypothesis either rank sum is expected to be half of the total n(n + 1) / 2.
    // For n = 10 that is 27.5, with a variance of 96.25; one tied pair lowers the variance by 6 /
    // 48 = 0.125.
    const double expected = n * (n + 1.0) / 4.0;
    double variance = n * (n + 1.0) * (2.0 * n + 1.0) / 24.0;
    if (tieSum != 0.0)
        variance -= tieSum / 48.0;
    const double sd = SafeSqrt(variance);
    // The correction of 0.5 is taken from both sums, so the two statistics are not exact
    // opposites. With n = 10 and rank sums of 40 above and 15 below, zAbove is 12 / 9.81 = 1.22
    // and zBelow is -13 / 9.81 = -1.33.
    const double zAbove = (rankSumAbove - expected - 0.5) / sd;
    const double zBelow = (rankSumBelow - expected - 0.5) / sd;
    switch (alternative) {
    case Alternative::NotEqual:
        // Equal rank sums make both statistics slightly negative. The floor of 0 then gives P = 1,
        // where doubling the tail of a negative z would exceed 1.
        result.z = std::max({zAbove, zBelow, 0.0});
        result.p = 2.0 * normalTail(result.z);
        break;
    case Alternative::LessThan:
        // The one-sided statistics keep their sign, so data pointing away from the alternative
        // give a P above 0.5 from the upper tail, without the switch of tails the sign test needs.
        result.z = zBelow;
        result.p = normalTail(zBelow);
        break;
    case Alternative::GreaterThan:
        result.z = zAbove;
        result.p = normalTail(zAbove);
        break;
    }
    return result;
}

OneSampleTests ComputeOneSampleTests(std::span<const double> values, double n, double mean, double sd, double nullValue,
                                     Alternative alternative, std::span<const double> magnitudes)
{
    // The results are listed in the member order of OneSampleTests. The magnitudes go only to the
    // two median tests, as the t test compares no single values with the null.
    return {OneSampleTTest(n, mean, sd, nullValue, alternative), SignTest(values, nullValue, alternative, magnitudes),
            SignedRankTest(values, nullValue, alternative, magnitudes)};
}

int OneVarHypothesisTestsPane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarTextPane(view, slot, item, [&](OneVarPaneData& data, PaneTextBuilder& text) {
        AnalysisRecord& record = data.record();
        const StatisticResults results =
            data.statistics({kStatCount, kStatAverage, kStatMedian, kStatStandardDeviation});
        const double n = results[kStatCount];
        const double nullValue = record.optionValue(kValueNullValue);
        const double alpha = record.optionValue(kValueAlpha);
        // The clamped word serves both as the enumerator and as the offset from kAlternativeFirst,
        // so a stored 7 is read as 2, GreaterThan. The three strings must therefore keep
        // consecutive ids in the order of the enumeration.
        const int k = std::clamp(record.optionBlock1[kWordAlternative], 0, 2);
        const auto alternative = static_cast<Alternative>(k);

        data.heading(text, item);
        text.appendString(ids::kSampleMean).append(paneNumber(results[kStatAverage])).endLine();
        text.appendString(ids::kSampleMedian).append(paneNumber(results[kStatMedian])).endLine().endLine().endLine();
        // The mean and median are already written; this message takes the place of the tests, and
        // the P-values in the record are left as they were.
        if (n <= 1.0) {
            text.appendString(ids::kTooFewForTests).endLine();
            return false;
        }
        auto hypotheses = [&](int titleId, int ruleId, int nullId) {
            text.appendString(titleId).endLine().appendString(ruleId).endLine();
            text.appendString(nullId).append(paneNumber(nullValue)).endLine();
            text.appendString(ids::kAlternative).appendString(ids::kAlternativeFirst + k).endLine().endLine();
        };
        auto decision = [&](double p) {
            text.appendString(ids::kPValue).append(paneProbability(p)).endLine().endLine();
            // A P exactly equal to alpha does not reject the null hypothesis.
            text.appendString(p >= alpha ? ids::kDoNotRejectNull : ids::kRejectNull)
                .append(paneNumber(alpha))
                .append(".");
            text.endLine();
        };
        auto largeSample = [&](double z) {
            text.appendString(ids::kLargeSampleStatistic).append(paneNumber(z)).append(" ");
            text.appendString(ids::kContinuityCorrection).endLine();
        };
        const OneSampleTests tests =
            ComputeOneSampleTests(data.values(), n, results[kStatAverage], results[kStatStandardDeviation], nullValue,
                                  alternative, data.dataMagnitudes());
        // Handed over to the interpretive text and Save Results.
        record.paneResultDoubles[kTestTTestP] = tests.t.p;
        record.paneResultDoubles[kTestSignTestP] = tests.sign.p;
        record.paneResultDoubles[kTestSignedRankP] = tests.rank.p;

        hypotheses(ids::kTTestTitle, ids::kTTestRule, ids::kNullMean);
        text.appendString(ids::kTStatistic).append(paneNumber(tests.t.t)).endLine();
        decision(tests.t.p);
        text.endLine().endLine();

        hypotheses(ids::kSignTestTitle, ids::kSignTestRule, ids::kNullMedian);
        text.appendFormatted(ids::kValuesBelow, {tests.sign.below})
            .appendFormatted(ids::kValuesAbove, {tests.sign.above})
            .endLine();
        largeSample(tests.sign.z);
        decision(tests.sign.p);
        text.endLine().endLine();

        hypotheses(ids::kSignedRankTitle, ids::kSignedRankRule, ids::kNullMedian);
        text.appendString(ids::kAverageRankBelow).append(paneNumber(tests.rank.averageRankBelow)).endLine();
        text.appendString(ids::kAverageRankAbove).append(paneNumber(tests.rank.averageRankAbove)).endLine().endLine();
        largeSample(tests.rank.z);
        decision(tests.rank.p);
        return true;
    });
}

} // namespace orvan
