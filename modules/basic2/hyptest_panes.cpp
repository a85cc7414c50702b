// The hypothesis tests' results pane and Commentator paragraphs, one and two samples alike: the
// figures typed, the interval, the hypotheses, the statistic, the P-value and the decision.

#include <cmath>
#include <string>

#include "modules/basic2/duvale_module.h"
#include "modules/basic2/hyptest.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace ids = resource_ids::kiplar;

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::hyptest;

const std::string kEnd = "\r\n";
const std::string kSpace = "  ";

std::string s(int id)
{
    return mf::LoadResString(id);
}
std::string number(double value)
{
    return mf::FormatNumber(value, 16);
}
std::string line(const std::string& text)
{
    return text + kEnd;
}

// Takes its arguments as text, so counts go through integer() before they are passed in.
template <class... Args> std::string filled(int id, const Args&... args)
{
    return FilledString(id, {args...});
}
std::string integer(int n)
{
    return std::to_string(n);
}

// Both members are string ids, looked up only when a paragraph is written.
struct Words {
    int parameter; // the Commentator's name of the tested figure
    int headline;
};
// The rows of both tables follow the kind codes: mean, deviation, proportion, rate. A new kind
// needs a row here, in the interval tables and in the id runs indexed with kindOf.
constexpr Words kOneSampleWords[4] = {{ids::kMeanParameterWord, ids::kMeanTestHeadline},
                                      {ids::kSigmaParameterWord, ids::kSigmaTestHeadline},
                                      {ids::kProportionParameterWord, ids::kProportionTestHeadline},
                                      {ids::kRateParameterWord, ids::kRateTestHeadline}};
constexpr Words kTwoSampleWords[4] = {{ids::kMeanDifferenceWord, ids::kMeanDifferenceHeadline},
                                      {ids::kVarianceRatioWord, ids::kVarianceRatioHeadline},
                                      {ids::kProportionDifferenceWord, ids::kProportionDifferenceHeadline},
                                      {ids::kRateDifferenceWord, ids::kRateDifferenceHeadline}};

// A kind outside 0 to 3 counts as 0, so the value can index the four-row tables and be added to
// the first id of a run. A stored 7, for instance, picks the means row.
int kindOf(const HypothesisInput& input)
{
    return input.kind >= 0 && input.kind <= 3 ? input.kind : 0;
}

// The figures typed, and the sample sizes.
std::string figures(const HypothesisInput& in)
{
    const Sample& a = in.samples[0];
    if (!in.twoSamples) {
        std::string text;
        switch (in.kind) {
        case kMeans:
            text = line(s(ids::kSampleMeanLine) + number(a.mean)) + line(s(ids::kSampleSigmaLine) + number(a.sigma));
            break;
        case kDeviations:
            text = line(s(ids::kSampleSigmaLine) + number(a.sigma));
            break;
        case kProportions:
            text = line(s(ids::kSampleProportionLine) + number(a.proportion));
            break;
        default:
            text = line(s(ids::kSampleRateLine) + number(a.rate));
            break;
        }
        // The extra line end leaves a blank line between the figures and whatever follows, be it
        // the interval or the message that the sample is too small.
        return text + line(filled(ids::kSampleSizeLine, integer(a.n))) + kEnd;
    }
    const Sample& b = in.samples[1];
    // Puts the two samples' figures on one line, first sample first, joined by the "and" word from
    // the resources.
    const auto pair = [](int id, double x, double y) { return line(s(id) + number(x) + s(ids::kAndWord) + number(y)); };
    std::string text;
    switch (in.kind) {
    case kMeans:
        text = pair(ids::kSampleMeansLine, a.mean, b.mean) + pair(ids::kSampleSigmasLine, a.sigma, b.sigma);
        break;
    case kDeviations:
        text = pair(ids::kSampleSigmasLine, a.sigma, b.sigma);
        break;
    case kProportions:
        text = pair(ids::kSampleProportionsLine, a.proportion, b.proportion);
        break;
    default:
        text = pair(ids::kSampleRatesLine, a.rate, b.rate);
        break;
    }
    return text + line(filled(ids::kSampleSizesLine, integer(a.n), integer(b.n))) + kEnd;
}

// The interval line: "95.0% confidence interval ..." or "95.0% upper confidence bound ...".
std::string intervalLine(const HypothesisInput& in, const HypothesisResult& r)
{
    // The two bounds are parted by the profile's list separator; a fixed comma would be ambiguous
    // where the decimal sign is a comma too.
    const char separator = mf::moduleContext().numericProfile().intl.listSeparator;
    const std::string level = number(100 * (1 - in.alpha));
    const bool twoSided = in.alternative == kNotEqual;
    // One-sided lines get their percent sign and the word upper or lower from here, while the
    // two-sided texts have to bring their own percent sign. A less-than alternative is answered by
    // an upper bound, a greater-than one by a lower bound.
    const std::string side =
        twoSided ? std::string() : "%" + s(in.alternative == kLessThan ? ids::kUpperWord : ids::kLowerWord);
    const std::string both = "[" + number(r.lowerBound) + separator + number(r.upperBound) + "]";
    // Picks the one bound that matches the word chosen above; two-sided lines use the pair
    // instead.
    const std::string shown = "[" + number(in.alternative == kLessThan ? r.upperBound : r.lowerBound) + "]";
    // The interval ids by kind: two-sided and one-sided, one sample and two.
    constexpr int kOne[4][2] = {{ids::kMeanIntervalText, ids::kMeanBoundText},
                                {ids::kSigmaIntervalText, ids::kSigmaBoundText},
                                {ids::kProportionIntervalText, ids::kProportionBoundText},
                                {ids::kRateIntervalText, ids::kRateBoundText}};
    constexpr int kTwo[4][2] = {{ids::kMeanDifferenceIntervalText, ids::kMeanDifferenceBoundText},
                                {ids::kVarianceRatioIntervalText, ids::kVarianceRatioBoundText},
                                {ids::kProportionDifferenceIntervalText, ids::kProportionDifferenceBoundText},
                                {ids::kRateDifferenceIntervalText, ids::kRateDifferenceBoundText}};
    // The sample count chooses the table, the kind its row, and the column is 0 for an interval or
    // 1 for a bound.
    const int id = (in.twoSamples ? kTwo : kOne)[kindOf(in)][twoSided ? 0 : 1];
    // Proportions and rates are marked approximate for one sample and for two. Means are marked
    // only for two samples whose deviations are not pooled, and deviations never are.
    const bool approximate =
        in.twoSamples ? (in.kind == kMeans && !in.equalVariances) || in.kind >= kProportions : in.kind >= kProportions;
    const std::string prefix = approximate ? s(ids::kApproximateWord) : std::string();
    // Means show how the interval arises as well as its ends: with estimate 10, half-width 2 and
    // bounds 8 and 12, the line gives 10 +/- 2 and then the bracketed pair 8 and 12. The other
    // kinds show the bracketed bounds alone.
    if (in.kind == kMeans) {
        const std::string estimate = number(r.estimate);
        if (twoSided)
            return prefix + level + s(id) + estimate + " +/- " + number(r.halfWidth) + "   " + both;
        // The sign follows the bound: the half-width is added to reach an upper bound and
        // subtracted to reach a lower one.
        return prefix + level + side + s(id) + estimate + (in.alternative == kLessThan ? " + " : " - ") +
               number(r.halfWidth) + "   " + shown;
    }
    // No prefix is needed here, because approximate is false for deviations in both the one-sample
    // and the two-sample case.
    if (in.kind == kDeviations)
        return level + (twoSided ? s(id) + both : side + s(id) + shown);
    return prefix + level + (twoSided ? s(id) + both : side + s(id) + shown);
}

// The null texts are reached by adding the kind to the first id, so the four ids of each run,
// one-sample and two-sample, must stay consecutive and in kind order. The tested value is printed
// with the null hypothesis only; the alternative line holds just its relation.
std::string hypothesisLines(const HypothesisInput& in)
{
    const int first = in.twoSamples ? ids::kNullMeanDifferenceText : ids::kNullMeanText;
    // The order matches the alternative codes 0, 1 and 2; a code outside that range is shown as
    // not equal.
    constexpr int kAlternatives[3] = {ids::kNotEqualWord, ids::kLessThanWord, ids::kGreaterThanWord};
    const int alternative = in.alternative >= 0 && in.alternative <= 2 ? in.alternative : 0;
    return kEnd + line(s(ids::kNullHypothesisLabel) + s(first + kindOf(in)) + number(in.nullValue)) +
           line(s(ids::kAlternativeLabel) + s(kAlternatives[alternative]));
}

// Means report t, deviations chi-square for one sample and F for two, and two-sample proportions
// and rates z. One-sample proportions and rates have no statistic to show and give an empty
// string, so the P-value line follows directly after the blank line.
std::string statisticLine(const HypothesisInput& in, const HypothesisResult& r)
{
    if (in.kind == kMeans)
        return line(s(ids::kTStatisticLabel) + number(r.statistic));
    if (in.kind == kDeviations)
        return line(s(in.twoSamples ? ids::kFStatisticLabel : ids::kChiSquareStatisticLabel) + number(r.statistic));
    return in.twoSamples ? line(s(ids::kZStatisticLabel) + number(r.statistic)) : std::string();
}

// Only two-sample tests get a note. The means test always states whether the deviations were
// pooled, proportions and rates speak up only when the test raised its approximation warning, and
// deviations have nothing to add.
std::string notes(const HypothesisInput& in, const HypothesisResult& r)
{
    if (!in.twoSamples)
        return {};
    if (in.kind == kMeans)
        return kEnd + line(s(in.equalVariances ? ids::kEqualVariancesNote : ids::kUnequalVariancesNote));
    if (in.kind >= kProportions && r.approximationWarning)
        return kEnd + line(s(ids::kSmallSampleWarning));
    return {};
}

// Keeps the figures in the record so that the Commentator can quote them without running the test
// again. Its wording therefore depends on the pane having been built after the last change of
// input.
void storeResults(records::CProcDoc& record, const HypothesisInput& in, const HypothesisResult& r)
{
    Results& results = record.results<Results>();
    // The statistic is filed by type: t and z go to the first field, chi-square and F to the
    // second, and the unused field is set to missing. One-sample proportions and rates leave both
    // missing.
    const bool statistic = in.kind == kMeans || (in.twoSamples && in.kind >= kProportions);
    results.statistic = statistic ? r.statistic : records::kMissing;
    results.secondStatistic = in.kind == kDeviations ? r.statistic : records::kMissing;
    results.pValue = r.pValue;
    results.lowerBound = r.lowerBound;
    results.upperBound = r.upperBound;
    // A sample too small for the test has no usable degrees of freedom, so the field is marked
    // missing instead of keeping whatever the test returned.
    results.df = r.tooSmall ? records::kMissing : r.df;
    results.approximationWarning = r.approximationWarning ? 1 : 0;
    results.tooSmall = r.tooSmall ? 1 : 0;
}

} // namespace

// Builds the pane from top to bottom and runs the test on the way. An error already in the record
// ends it after the title, before any input is read; otherwise the results are stored first and
// the text is composed from the same result, so that pane and Commentator agree.
std::string HyptestSummaryText(records::CProcDoc& record)
{
    std::string text = line(s(kTitleString)) + line(s(ids::kHyptestTitleRule));
    if (record.errorMessageId != 0)
        return text + kEnd + line(ErrorMessageText(record.errorMessageId));
    const HypothesisInput in = HypothesisInputOf(record);
    // Written as a negated comparison so that a NaN is turned away along with zero and negative
    // values. The error set here makes later builds stop at the check above and keeps the power
    // curve's options closed; accepting the results pane's options clears it and tries again.
    if (in.twoSamples && in.kind == kDeviations && !(in.nullValue > 0)) {
        // A ratio of variances is positive: the pane says so once and the record keeps the error.
        record.errorMessageId = ids::kInvalidData;
        return line(s(kNonPositiveRatio));
    }
    const HypothesisResult r = RunHypothesisTest(in);
    // This has to come before the return for small samples, since the Commentator reads the
    // tooSmall flag from the stored results.
    storeResults(record, in, r);
    text += figures(in);
    if (r.tooSmall)
        return text + line(s(kTooSmallString));
    text += line(intervalLine(in, r));
    text += hypothesisLines(in);
    text += kEnd + statisticLine(in, r);
    text += line(s(ids::kPValueLabel) + mf::FormatProbability(r.pValue, 16));
    // The comparison is strict: with a level of 0.05, a P-value of exactly 0.05 does not reject. A
    // missing P-value must be ruled out first, or its marker would be compared as if it were a
    // probability.
    const bool reject = !records::isMissing(r.pValue) && r.pValue < in.alpha;
    text += line(s(reject ? ids::kRejectNullLabel : ids::kDoNotRejectNullLabel) + number(in.alpha) + ".");
    return text + notes(in, r);
}

namespace {

// One frame for both procedures: the record says which.
std::string hyptestInterpret(const records::CProcDoc& record, int section)
{
    // The typed input is read back from the record's options, while the computed figures further
    // down come from the stored results.
    const HypothesisInput in = HypothesisInputOf(record);
    const Words& words = (in.twoSamples ? kTwoSampleWords : kOneSampleWords)[kindOf(in)];
    const std::string parameter = s(words.parameter);
    // The curve's paragraph uses nothing but the parameter's name, so it is finished before the
    // stored results are touched.
    if (section == kPowerCurveItem)
        return "   " + s(ids::kPowerCurveSentence) + kSpace + filled(ids::kPowerCurveDetectionSentence, parameter) +
               kEnd + kEnd;
    if (section != kSummaryItem)
        return {};
    // The cast is needed because the results accessor is not used on a const record; the reference
    // is only read from here on.
    const Results& r = const_cast<records::CProcDoc&>(record).results<Results>();
    std::string text = "   " + s(words.headline) + kSpace + s(ids::kHypothesesSentence) + kEnd + kEnd;
    text += filled(ids::kNullHypothesisSentence, parameter) + number(in.nullValue) + kEnd;
    const int alternative = in.alternative >= 0 && in.alternative <= 2 ? in.alternative : 0;
    // The three alternative sentences are chosen by offset, so their ids must be consecutive in
    // the order not equal, less than, greater than.
    text += filled(ids::kNotEqualAlternativeSentence + alternative, parameter) + number(in.nullValue) + kEnd + kEnd;
    if (r.tooSmall)
        return text + s(kTooSmallString) + kEnd + kEnd;
    const Sample& a = in.samples[0];
    const Sample& b = in.samples[1];
    // The sentences built in both branches end without a full stop; the one shared by them is
    // added after the branches.
    if (!in.twoSamples) {
        switch (in.kind) {
        case kMeans:
            text += filled(ids::kMeanSampleSentence, integer(a.n)) + number(a.mean) +
                    filled(ids::kSigmaClause, integer(a.n)) + number(a.sigma) + s(ids::kTStatisticClause) +
                    number(r.statistic);
            break;
        case kDeviations:
            // Chi-square, like F in the two-sample branch, is taken from the second statistic,
            // because the first is missing for tests of deviations.
            text += filled(ids::kSigmaSampleSentence, integer(a.n)) + number(a.sigma) +
                    s(ids::kChiSquareStatisticClause) + number(r.secondStatistic);
            break;
        case kProportions:
            text += filled(ids::kProportionSampleSentence, integer(a.n)) + number(a.proportion);
            break;
        default:
            text += filled(ids::kRateSampleSentence, integer(a.n)) + number(a.rate);
            break;
        }
    } else {
        switch (in.kind) {
        case kMeans:
            text += filled(ids::kFirstMeanSampleSentence, integer(a.n)) + number(a.mean) + s(ids::kPairSigmaClause) +
                    number(a.sigma) + filled(ids::kSecondMeanSampleSentence, integer(b.n)) + number(b.mean) +
                    s(ids::kPairSigmaClause) + number(b.sigma) + s(ids::kPairTStatisticSentence) + number(r.statistic);
            break;
        case kDeviations:
            text += filled(ids::kFirstSigmaSampleSentence, integer(a.n)) + number(a.sigma) +
                    filled(ids::kSecondSigmaSampleSentence, integer(b.n)) + number(b.sigma) +
                    s(ids::kFStatisticSentence) + number(r.secondStatistic);
            break;
        case kProportions:
            text += filled(ids::kFirstProportionSampleSentence, integer(a.n)) + number(a.proportion) + "." + kSpace +
                    filled(ids::kSecondProportionSampleSentence, integer(b.n)) + number(b.proportion);
            break;
        default:
            text += filled(ids::kFirstRateSampleSentence, integer(a.n)) + number(a.rate) + "." + kSpace +
                    filled(ids::kSecondRateSampleSentence, integer(b.n)) + number(b.rate);
            break;
        }
    }
    text += "." + kSpace;
    // This is the same rule as in the results pane, strict comparison and missing check included.
    // Change the two together, or the paragraph may contradict the pane.
    const bool reject = !records::isMissing(r.pValue) && r.pValue < in.alpha;
    text += reject ? s(ids::kRejectedSentence) + number(in.alpha) + s(ids::kIsRejectedClause)
                   : s(ids::kNotRejectedSentence) + number(in.alpha) + s(ids::kCannotBeRejectedClause);
    text += number(100 * (1 - in.alpha)) + s(ids::kConfidenceLevelClause) + kSpace;
    // Words the interval to fit the alternative: both ends when two-sided, the upper bound as a
    // "no greater than" statement, the lower bound as a "no less than" one.
    if (alternative == kNotEqual)
        text += filled(ids::kIntervalSentence, parameter) + number(r.lowerBound) + s(ids::kIntervalAndWord) +
                number(r.upperBound);
    else if (alternative == kLessThan)
        text += filled(ids::kNoGreaterThanSentence, parameter) + number(r.upperBound);
    else
        text += filled(ids::kNoLessThanSentence, parameter) + number(r.lowerBound);
    if (!in.twoSamples)
        return text + "." + kEnd + kEnd;
    text += "." + kEnd;
    // The closing remarks on assumptions mirror notes(): pooling and normality for means, the
    // unreliable approximation for proportions and rates when warned, nothing for deviations.
    if (in.kind == kMeans)
        text += "   " + s(ids::kTTestSentence) + kSpace +
                s(in.equalVariances ? ids::kPooledSigmasSentence : ids::kUnpooledSigmasSentence) + kSpace +
                s(ids::kNormalSamplesSentence);
    else if (in.kind >= kProportions && r.approximationWarning)
        text += "   " + s(ids::kNormalApproximationSentence) + kSpace + s(ids::kApproximationUnreliableSentence);
    return text + kEnd + kEnd;
}

} // namespace

// The one-sample and two-sample names share one body, which takes the number of samples from the
// record and not from the function called.
std::string Hyptest1Interpret(const records::CProcDoc& record, int section)
{
    return hyptestInterpret(record, section);
}
std::string Hyptest2Interpret(const records::CProcDoc& record, int section)
{
    return hyptestInterpret(record, section);
}

} // namespace duvale
