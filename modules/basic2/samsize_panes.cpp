// The first sample-size procedure's results pane, power curve and Commentator paragraphs.

#include <cstdio>
#include <string>

#include "modules/basic2/duvale_module.h"
#include "modules/basic2/samsize.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace ids = resource_ids::kiplar;

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::samsize;
using records::hyptest::kDeviations;
using records::hyptest::kMeans;
using records::hyptest::kNotEqual;
using records::hyptest::kProportions;
using records::hyptest::kRates;

// The texts built here end their lines with carriage return plus line feed, added through line()
// or directly at the close of a paragraph.
const std::string kEnd = "\r\n";
const std::string kSpace = "  ";

// Callers add an offset to a base id, as in s(base + parameter), so the strings of such a family
// must keep consecutive ids in the order of the codes. Inserting a string in the middle of a
// family shifts every later wording.
std::string s(int id) { return mf::LoadResString(id); }
std::string number(double value) { return mf::FormatNumber(value, 16); }
std::string line(const std::string& text) { return text + kEnd; }

// Packs the arguments into one braced list, so they must all suit its element type. The calls here
// pass std::string, which is why counts go through std::to_string first.
template <class... Args> std::string filled(int id, const Args&... args) { return FilledString(id, {args...}); }

// Limits the stored code to 0..3, because it serves both as an index into four-entry arrays and as
// an offset to string ids. A stored 7 or -1 is treated as 0.
int parameterOf(const SampleSizeSettings& st) { return st.parameter >= 0 && st.parameter <= 3 ? st.parameter : 0; }
// Same guard for the alternative, 0..2, before it indexes kSigns and the three alternative words
// or offsets a label id.
int alternativeOf(const SampleSizeSettings& st) { return st.alternative >= 0 && st.alternative <= 2 ? st.alternative : 0; }

// The hypothesised value of whichever parameter is being estimated. The array order must follow
// the parameter codes: code 2 picks the proportion, code 3 the rate. For standard deviations the
// null value is sigma itself.
double nullValue(const SampleSizeSettings& st)
{
    const double values[4] = {st.mean, st.sigma, st.proportion, st.rate};
    return values[parameterOf(st)];
}

// Indexed by the alternative: 0 is two-sided, 1 an upper bound, 2 a lower bound. Under the power
// criterion the same code 1 reads "less than" and 2 "greater than", so this order and that of
// kAlternatives have to change together.
const char* const kSigns[3] = {"+- ", "+ ", "- "};

} // namespace

// Builds the pane's text from the stored settings and the computed size, and on the way leaves the
// margin and the small-sample flag in the record's results. Samsize1Interpret reads both instead
// of working them out again, so this has to run for the current settings before the commentary is
// made.
std::string Samsize1SummaryText(records::CProcDoc& record)
{
    std::string text = line(s(kTitleString)) + line(s(ids::kSamsizeTitleRule)) + kEnd;
    // A refused computation shows the titles and its message. The return comes before the results
    // are touched, so margin and smallSample keep whatever they held.
    if (record.errorMessageId != 0)
        return text + line(ErrorMessageText(record.errorMessageId));
    const SampleSizeSettings st = SampleSizeSettingsOf(record);
    const int parameter = parameterOf(st);
    const int alternative = alternativeOf(st);
    text += line(s(ids::kEstimatedParameterLabel) + s(ids::kNormalMeanParameter + parameter));
    // Wording that introduces the null value, in the order of the parameter codes. The entry for
    // means is reached only with a percent tolerance.
    const int references[4] = {ids::kOfMeanReference, ids::kSigmaReference, ids::kProportionReference,
                               ids::kRateReference};
    // An absolute tolerance prints as it is, a relative one with a percent sign: alternative 1
    // with 10 percent gives "+ ", the figure 10 and "%".
    if (st.mode == kTolerance || st.mode == kPercent) {
        std::string mode = s(ids::kDesiredToleranceLabel) + kSigns[alternative] +
                           (st.mode == kTolerance ? number(st.tolerance) : number(st.percent) + "%");
        // An absolute tolerance for a mean is reported without reference to the mean. A percentage
        // needs the value it is a percentage of, and the other parameters show their null value in
        // both modes.
        if (parameter != kMeans || st.mode == kPercent)
            mode += s(references[parameter]) + number(nullValue(st));
        text += line(mode);
    } else if (st.mode == kPower) {
        // Power depends on a pair of values, so the line names the null value and also the true
        // value at which the power is wanted, the latter taken from TrueSampleValue.
        text += line(s(ids::kDesiredPowerLabel) + number(st.power) + "%" + s(ids::kNullMeanPowerClause + parameter) +
                     number(nullValue(st)) + s(ids::kTrueMeanClause + parameter) + number(TrueSampleValue(st)));
    } else {
        text += line(filled(ids::kGivenSizeLine, std::to_string(st.givenSize)));
    }
    // A power calculation is worded as a test, with its alternative and alpha risk; the other
    // modes are worded as an interval with its confidence level. Confidence is held in percent, so
    // 95 is shown as an alpha of 5%.
    if (st.mode == kPower) {
        constexpr int kAlternatives[3] = {ids::kNotEqualWord, ids::kLessThanWord, ids::kGreaterThanWord};
        text += line(s(ids::kAlternativeHypothesisLabel) + s(kAlternatives[alternative]));
        text += line(s(ids::kAlphaRiskLabel) + number(100 - st.confidence) + "%");
    } else {
        text += line(s(ids::kConfidenceLevelLabel) + number(st.confidence) + "%");
    }
    // Sigma is an assumption only when a mean is estimated. For standard deviations it is the null
    // value and has already been shown as such where the mode calls for it.
    if (parameter == kMeans)
        text += line(s(ids::kAssumedSigmaLabel) + number(st.sigma));
    text += kEnd;
    // The size comes from the record's option block, and kNoSize there marks that none could be
    // determined. This function does not compute it.
    const int size = record.optionBlock1[kOptSampleSize];
    Results& results = record.results<Results>();
    // Cleared first, so that a margin from earlier settings does not survive when the present mode
    // or parameter yields none.
    results.margin = records::kMissing;
    // Three outcomes: a wanted tolerance or power reports the required size, a given size reports
    // the margin it achieves, and a given size for a standard deviation adds no line and leaves
    // the margin missing.
    if (st.mode != kGivenSize) {
        text += line(size == kNoSize ? s(kUndeterminedString) : filled(ids::kRequiredSizeLine, std::to_string(size)));
    } else if (parameter != kDeviations) {
        results.margin = AchievedMargin(st, size);
        // The label varies with the alternative through consecutive ids. A missing margin is
        // worded as undetermined instead of being formatted as a number.
        std::string margin =
            s(ids::kToleranceAchievedLabel + alternative) +
            (records::isMissing(results.margin) ? s(ids::kUndeterminedMargin) : number(results.margin));
        if (parameter == kProportions || parameter == kRates)
            margin += s(references[parameter]) + number(nullValue(st));
        text += line(margin);
    }
    results.smallSample = 0;
    // Warns when size times null value is 25 or less, the limit included: a proportion of 0.5 with
    // 50 observations gives 25 and warns, with 51 it gives 25.5 and does not. kNoSize is ruled out
    // before the product so that the marker is not used as a count.
    if ((parameter == kProportions || parameter == kRates) && size != kNoSize && size * nullValue(st) <= 25) {
        text += kEnd + line(s(ids::kSmallSampleWarning));
        results.smallSample = 1;
    }
    return text;
}

// Draws only the power curve item and returns 0 for any other item or when the slot has no record.
// The curve is that of the test PowerTestOf derives from the settings and the size found.
int BuildSamsize1Plot(records::PaneView* view, int slot, int item)
{
    const records::CProcDoc* record = mf::recordOf(slot);
    if (!record || item != kPowerCurveItem)
        return 0;
    const SampleSizeSettings st = SampleSizeSettingsOf(*record);
    const int size = record->optionBlock1[kOptSampleSize];
    // An undetermined size is passed on as 0, and the title below shows the same 0, so the marker
    // value reaches neither the test nor the reader.
    const HypothesisInput in = PowerTestOf(st, size == kNoSize ? 0 : size);
    std::string title = s(ids::kAlphaEquals) + number(in.alpha);
    if (st.parameter == kMeans)
        title += s(ids::kSigmaEquals) + number(st.sigma);
    title += filled(ids::kCurveSizeEquals, std::to_string(size == kNoSize ? 0 : size));
    return BuildPowerCurvePane(view, slot, item, in, PowerSettings{st.sigma, st.sigma}, title);
}

// Commentary for one section: a fixed text for the power curve, a paragraph matched to the mode
// for the summary, and an empty string for other sections. The margin and the small-sample flag
// are those the summary text stored.
std::string Samsize1Interpret(const records::CProcDoc& record, int section)
{
    const SampleSizeSettings st = SampleSizeSettingsOf(record);
    const int parameter = parameterOf(st);
    const std::string noun = s(ids::kMeanParameterWord + parameter);
    if (section == kPowerCurveItem)
        return "   " + s(ids::kPowerCurveSentence) + kSpace + filled(ids::kPowerCurveDetectionSentence, noun) + kEnd +
               kEnd;
    if (section != kSummaryItem)
        return {};
    const int size = record.optionBlock1[kOptSampleSize];
    const std::string sizeText = std::to_string(size);
    const std::string sign = st.alternative == 0 ? "+/-" : st.alternative == 1 ? "+" : "-";
    std::string text = "   " + s(ids::kMeanSizeSentence + parameter) + kSpace;
    if (parameter == kMeans)
        text += s(ids::kAssumedSigmaSentence) + number(st.sigma) + "." + kSpace;
    // Adds the null value in a clause of its own, closing the parenthesis here because the number
    // follows the loaded text. For means it yields nothing, in line with the summary, which gives
    // an absolute tolerance no reference value.
    const auto reference = [&] {
        return parameter == kMeans ? std::string()
                                   : filled(ids::kReferenceValueClause, noun) + number(nullValue(st)) + ")";
    };
    // Ends its sentence with the period and spacing, so it must come last. Only the absolute
    // tolerance case uses it; the percent and margin cases place other text around the confidence
    // level.
    const std::string confidence =
        s(ids::kWithConfidenceClause) + number(st.confidence) + s(ids::kPercentConfidenceClause) + "." + kSpace;
    // Leaves before the switch, whose sentences quote sizeText and would otherwise print the
    // kNoSize marker as a sample size. A given size goes on, since its sentence is about the
    // margin.
    if (size == kNoSize && st.mode != kGivenSize)
        return text + s(ids::kUndeterminedSentence) + kEnd + kEnd;
    switch (st.mode) {
    case kTolerance:
        text += (parameter == kMeans ? filled(ids::kMeanToleranceSentence, sizeText)
                                     : filled(ids::kToleranceSentence, sizeText, noun)) +
                sign + number(st.tolerance) + reference() + confidence;
        break;
    // The percentage is followed by the value it refers to, for means too, so the reference()
    // clause is not used here.
    case kPercent:
        text += (parameter == kMeans ? filled(ids::kMeanToleranceSentence, sizeText)
                                     : filled(ids::kToleranceSentence, sizeText, noun)) +
                sign + number(st.percent) +
                (parameter == kMeans ? s(ids::kPercentOfMeanClause) : filled(ids::kPercentOfParameterClause, noun)) +
                number(nullValue(st)) + s(ids::kPercentWithConfidenceClause) + number(st.confidence) +
                s(ids::kPercentConfidenceClause) + "." + kSpace;
        break;
    // Names both the null and the true value, then the kind of test. Both one-sided alternatives
    // share one clause, as the direction is not spelled out here.
    case kPower: {
        text +=
            (parameter == kMeans ? filled(ids::kMeanPowerSentence, sizeText) : filled(ids::kPowerSentence, sizeText)) +
            number(st.power) + filled(ids::kPowerNullClause, noun) + number(nullValue(st)) +
            filled(ids::kPowerTrueClause, noun) + number(TrueSampleValue(st)) +
            s(st.alternative == kNotEqual ? ids::kTwoSidedTestClause : ids::kOneSidedTestClause) + kSpace;
        break;
    }
    // The given-size mode. It reports the margin stored by the summary text, except for standard
    // deviations, for which none is computed and a fixed sentence stands instead.
    default: {
        // The cast is there to reach results() from a const record; the reference is const and
        // nothing is written through it.
        const Results& results = const_cast<records::CProcDoc&>(record).results<Results>();
        if (parameter == kDeviations)
            text += s(ids::kNoSigmaMarginSentence);
        else
            text += (parameter == kMeans ? filled(ids::kMeanMarginSentence, sizeText, noun)
                                         : filled(ids::kMarginSentence, sizeText, noun)) +
                    sign + number(results.margin) + s(ids::kWithConfidenceClause) + number(st.confidence) +
                    s(ids::kPercentConfidenceClause) + reference() + "." + kSpace;
        break;
    }
    }
    // The flag is consulted only for proportions and rates, the parameters for which the summary
    // can set it, and the remark starts an indented paragraph of its own.
    if ((parameter == kProportions || parameter == kRates) &&
        const_cast<records::CProcDoc&>(record).results<Results>().smallSample)
        text += kEnd + "   " + s(ids::kNormalApproximationSentence) + kSpace + s(ids::kApproximationUnreliableSentence);
    return text + kEnd + kEnd;
}

} // namespace duvale

namespace duvale {
namespace {

// One missing size is enough: the pair is only reported, or a curve drawn, when both are known.
bool undetermined(const TwoSampleSizes& n) { return n.n1 == kNoSize || n.n2 == kNoSize; }

// With several means one figure, n1, stands for the size of each group. The other comparisons list
// the first and second sizes on separate lines.
std::string sizesLines(const TwoSampleSizeSettings& st, const TwoSampleSizes& n)
{
    if (undetermined(n))
        return line(s(kUndeterminedString));
    if (st.comparison == kSeveralMeans)
        return line(filled(ids::kRequiredGroupSizeLine, std::to_string(n.n1)));
    return line(filled(ids::kRequiredFirstSizeLine, std::to_string(n.n1))) +
           line(filled(ids::kRequiredSecondSizeLine, std::to_string(n.n2)));
}

} // namespace

// Counterpart of the one-sample summary for the five comparisons. It likewise stores the margin
// and the small-sample flag for Samsize2Interpret, and returns on an error message before touching
// them.
std::string Samsize2SummaryText(records::CProcDoc& record)
{
    std::string text = line(s(kTitleString)) + line(s(ids::kSamsizeTitleRule));
    if (record.errorMessageId != 0)
        return text + kEnd + line(ErrorMessageText(record.errorMessageId));
    const TwoSampleSizeSettings st = TwoSampleSizeSettingsOf(record);
    const TwoSampleSizes n = TwoSampleSizesOf(record);
    // Limited to 0..4 because it is added to a base string id below; a code outside the range is
    // worded as comparison 0.
    const int comparison = st.comparison >= 0 && st.comparison <= 4 ? st.comparison : 0;
    const int alternative = st.alternative >= 0 && st.alternative <= 2 ? st.alternative : 0;
    text += kEnd + line(s(ids::kEstimatedParameterLabel) + s(ids::kTwoMeansComparison + comparison));
    if (st.criterion == kTolerance || st.criterion == kPercent) {
        std::string criterion = s(ids::kDesiredToleranceLabel) + kSigns[alternative] +
                                (st.criterion == kTolerance ? number(st.tolerance) : number(st.percent) + "%");
        // A ratio of deviations always shows its null ratio. Proportions and rates show the null
        // difference together with the base proportion or rate. For means, two or several, an
        // absolute tolerance stands alone and a percentage shows the null difference it is taken
        // of.
        if (comparison == kTwoDeviations)
            criterion += s(ids::kNullRatioReference) + number(st.nullValue);
        else if (comparison == kTwoProportions || comparison == kTwoRates)
            criterion += s(ids::kNullDifferenceReference) + number(st.nullValue) +
                         (comparison == kTwoProportions ? s(ids::kReferenceProportionEquals) + number(st.proportion)
                                                        : s(ids::kReferenceRateEquals) + number(st.rate));
        else if (st.criterion == kPercent)
            criterion += s(ids::kNullDifferenceReference) + number(st.nullValue);
        text += line(criterion);
    } else if (st.criterion == kPower) {
        std::string criterion =
            s(ids::kDesiredPowerLabel) + number(st.power) + "%" +
            s(comparison == kTwoDeviations ? ids::kNullRatioPowerClause : ids::kNullDifferencePowerClause) +
            number(st.nullValue);
        // The true value is a ratio for deviations and a difference otherwise. Proportions and
        // rates add their base level, as the difference alone does not fix the two underlying
        // values.
        if (comparison == kTwoDeviations)
            criterion += s(ids::kTrueRatioClause) + number(TrueTwoSampleValue(st));
        else {
            criterion += s(ids::kTrueDifferenceClause) + number(TrueTwoSampleValue(st));
            if (comparison == kTwoProportions)
                criterion += s(ids::kPowerProportionEquals) + number(st.proportion);
            else if (comparison == kTwoRates)
                criterion += s(ids::kPowerRateEquals) + number(st.rate);
        }
        text += line(criterion);
    } else {
        // A single given size is stored and applies to both samples, so the pair form prints it
        // twice: 30 appears as 30 and 30.
        text += line(s(ids::kGivenSizesLabel) +
                     (comparison == kSeveralMeans
                          ? filled(ids::kGivenGroupSize, std::to_string(st.givenSize))
                          : filled(ids::kGivenPairSizes, std::to_string(st.givenSize), std::to_string(st.givenSize))));
    }
    if (st.criterion == kPower) {
        constexpr int kAlternatives[3] = {ids::kNotEqualWord, ids::kLessThanWord, ids::kGreaterThanWord};
        text += line(s(ids::kAlternativeHypothesisLabel) + s(kAlternatives[alternative]));
        text += line(s(ids::kAlphaRiskLabel) + number(100 - st.confidence) + "%");
    } else {
        text += line(s(ids::kConfidenceLevelLabel) + number(st.confidence) + "%");
    }
    if (comparison == kTwoMeans || comparison == kSeveralMeans)
        text += line(s(ids::kAssumedSigmaLabel) + number(st.sigma));
    if (comparison == kSeveralMeans)
        text += line(filled(ids::kGroupsLine, std::to_string(st.groups)));
    text += kEnd;
    Results& results = record.results<Results>();
    results.margin = records::kMissing;
    // Same three outcomes as for one sample: required sizes, the tolerance achieved by the given
    // sizes, or no line at all for a ratio of deviations.
    if (st.criterion != kGivenSize) {
        text += sizesLines(st, n);
    } else if (comparison != kTwoDeviations) {
        results.margin = AchievedTwoSampleTolerance(st, n);
        std::string achieved =
            s(ids::kTwoSampleToleranceAchievedLabel + alternative) +
            (records::isMissing(results.margin) ? s(ids::kUndeterminedMargin) : number(results.margin));
        if (comparison == kTwoProportions)
            achieved += s(ids::kAchievedProportionReference) + number(st.proportion);
        else if (comparison == kTwoRates)
            achieved += s(ids::kAchievedRateReference) + number(st.rate);
        text += line(achieved);
    }
    results.smallSample = 0;
    // For comparisons of means or deviations this picks up the rate, which does no harm because
    // the condition below tests the comparison before using it.
    const double figure = comparison == kTwoProportions ? st.proportion : st.rate;
    // Either sample can trigger the warning, both being weighed with the same base figure: with a
    // proportion of 0.5, sizes 40 and 100 give 20 and 50, and the 20 is enough.
    if ((comparison == kTwoProportions || comparison == kTwoRates) && !undetermined(n) &&
        (n.n1 * figure <= 25 || n.n2 * figure <= 25)) {
        text += kEnd + line(s(ids::kSmallSampleWarning));
        results.smallSample = 1;
    }
    return text;
}

// Draws the power curve item from TwoSampleSizePower, evaluated at each true difference or ratio
// the pane asks for.
int BuildSamsize2Plot(records::PaneView* view, int slot, int item)
{
    const records::CProcDoc* record = mf::recordOf(slot);
    if (!record || item != kPowerCurveItem)
        return 0;
    const TwoSampleSizeSettings st = TwoSampleSizeSettingsOf(*record);
    const TwoSampleSizes n = TwoSampleSizesOf(*record);
    // Alpha appears here as a fraction, 0.05 for 95 percent confidence, where the summary text
    // writes 5%.
    std::string title = s(ids::kAlphaEquals) + number(1 - st.confidence / 100);
    if (st.comparison == kTwoMeans)
        title += s(ids::kSigmaEquals) + number(st.sigma);
    title += st.comparison == kSeveralMeans ? filled(ids::kCurveSizeEquals, std::to_string(n.n1))
                                            : filled(ids::kCurveSizesEqual, std::to_string(n.n1), std::to_string(n.n2));
    PowerRange range;
    // The sizes are checked first, so no range is sought for undetermined ones. Without a usable
    // range the pane builder receives a null pointer in place of the range.
    const bool drawn = !undetermined(n) && TwoSampleSizeCurveRange(st, n, range);
    // Axis titles in the order of the comparison codes. The first and last are the same because
    // two means and several means both plot a difference in means.
    constexpr int kTitles[5] = {ids::kTrueDifferenceInMeans, ids::kTrueRatioOfSigmas, ids::kTrueDifferenceInProportions,
                                ids::kTrueDifferenceInRates, ids::kTrueDifferenceInMeans};
    // The callable holds st and n by reference, so it is valid only until this function returns
    // and must not be kept by the pane for later redraws.
    return BuildCurvePane(view, slot, item, drawn ? &range : nullptr,
                          [&](double x) { return TwoSampleSizePower(st, n, x); }, title,
                          kTitles[st.comparison >= 0 && st.comparison <= 4 ? st.comparison : 0]);
}

// Commentary for the comparisons, on the same plan as Samsize1Interpret: fixed text for the curve,
// a paragraph by criterion for the summary, empty otherwise. It relies on the results stored by
// Samsize2SummaryText.
std::string Samsize2Interpret(const records::CProcDoc& record, int section)
{
    const TwoSampleSizeSettings st = TwoSampleSizeSettingsOf(record);
    const int comparison = st.comparison >= 0 && st.comparison <= 4 ? st.comparison : 0;
    // Several means borrow the word for a difference in means and deviations have a word of their
    // own. The rest are reached by offset from the first word, so those ids must stay aligned with
    // the comparison codes.
    const std::string noun = s(comparison == kSeveralMeans    ? ids::kMeanDifferenceWord
                               : comparison == kTwoDeviations ? ids::kSigmaRatioWord
                                                              : ids::kMeanDifferenceWord + comparison);
    if (section == kPowerCurveItem)
        return "   " + s(ids::kPowerCurveSentence) + kSpace + filled(ids::kPowerCurveDetectionSentence, noun) + kEnd +
               kEnd;
    if (section != kSummaryItem)
        return {};
    const TwoSampleSizes n = TwoSampleSizesOf(record);
    // With given sizes the sentences quote the size from the settings for both samples, not the
    // computed pair.
    const std::string n1 = std::to_string(st.criterion == kGivenSize ? st.givenSize : n.n1);
    const std::string n2 = std::to_string(st.criterion == kGivenSize ? st.givenSize : n.n2);
    const std::string sign = st.alternative == 0 ? "+/-" : st.alternative == 1 ? "+" : "-";
    std::string text = "   " +
                       (comparison == kSeveralMeans ? filled(ids::kSeveralMeansSizeSentence, std::to_string(st.groups))
                                                    : s(ids::kTwoMeansSizeSentence + comparison)) +
                       kSpace;
    if (comparison == kTwoMeans || comparison == kSeveralMeans)
        text += s(ids::kAssumedSigmasSentence) + number(st.sigma) + "." + kSpace;
    // Returns before any sentence that would quote the sizes, and so also before the closing
    // remark on Tukey intervals.
    if (st.criterion != kGivenSize && undetermined(n))
        return text + s(ids::kUndeterminedSentence) + kEnd + kEnd;
    // Picks the opening sentence by comparison and fills in the sizes. nounToo tells whether the
    // chosen template also takes the parameter's name; the one for several means takes just the
    // group size, whatever the flag says.
    const auto opening = [&](int meansId, int severalId, int othersId, bool nounToo) {
        if (comparison == kTwoMeans)
            return nounToo ? filled(meansId, n1, n2, noun) : filled(meansId, n1, n2);
        if (comparison == kSeveralMeans)
            return filled(severalId, n1);
        return nounToo ? filled(othersId, n1, n2, noun) : filled(othersId, n1, n2);
    };
    const std::string confidence =
        s(ids::kWithConfidenceClause) + number(st.confidence) + s(ids::kPercentConfidenceClause) + "." + kSpace;
    switch (st.criterion) {
    case kTolerance:
    case kPercent: {
        text +=
            opening(ids::kMeansToleranceSentence, ids::kGroupsToleranceSentence, ids::kPairToleranceSentence, true) +
            sign;
        if (st.criterion == kTolerance) {
            text += number(st.tolerance);
            if (comparison == kTwoDeviations)
                text += s(ids::kNullRatioClause) + number(st.nullValue) + ")";
            else if (comparison == kTwoProportions)
                text += filled(ids::kProportionReferenceClause, noun) + number(st.proportion) + ")";
            else if (comparison == kTwoRates)
                text += filled(ids::kRateReferenceClause, noun) + number(st.rate) + ")";
            text += confidence;
        } else {
            // Means and deviations state the percentage as one of the null value. Proportions and
            // rates write "%" themselves and then give the base proportion or rate.
            text += number(st.percent);
            if (comparison == kTwoMeans)
                text += s(ids::kPercentOfNullDifferenceClause) + number(st.nullValue);
            else if (comparison == kTwoDeviations)
                text += s(ids::kPercentOfNullRatioClause) + number(st.nullValue);
            else if (comparison == kTwoProportions)
                text += "%" + filled(ids::kProportionReferenceClause, noun) + number(st.proportion) + ")";
            else if (comparison == kTwoRates)
                text += "%" + filled(ids::kRateReferenceClause, noun) + number(st.rate) + ")";
            else
                text += filled(ids::kPercentOfParameterClause, noun) + number(st.nullValue);
            text += s(ids::kPercentWithConfidenceClause) + number(st.confidence) + s(ids::kPercentConfidenceClause) +
                    "." + kSpace;
        }
        break;
    }
    case kPower: {
        text += opening(ids::kMeansPowerSentence, ids::kGroupsPowerSentence, ids::kPairPowerSentence, false) +
                number(st.power);
        // For several means only the difference to be detected is named; there is no null value
        // and no mention of a one-sided or two-sided test.
        if (comparison == kSeveralMeans) {
            text += s(ids::kGroupsDifferenceClause) + number(TrueTwoSampleValue(st)) + ".";
        } else {
            text += filled(ids::kPowerNullClause, noun) + number(st.nullValue) + filled(ids::kPowerTrueClause, noun) +
                    number(TrueTwoSampleValue(st));
            if (comparison == kTwoProportions)
                text += s(ids::kProportionBeingClause) + number(st.proportion);
            else if (comparison == kTwoRates)
                text += s(ids::kRateBeingClause) + number(st.rate);
            text += s(st.alternative == kNotEqual ? ids::kTwoSidedTestClause : ids::kOneSidedTestClause);
        }
        text += kSpace;
        break;
    }
    default: {
        const Results& results = const_cast<records::CProcDoc&>(record).results<Results>();
        // No margin is computed for a ratio of deviations, so a fixed sentence replaces the one
        // that would quote it.
        if (comparison == kTwoDeviations) {
            text += s(ids::kNoSigmaMarginSentence) + kSpace;
        } else {
            text += (comparison == kTwoMeans       ? filled(ids::kMeansMarginSentence, n1, n2, noun)
                     : comparison == kSeveralMeans ? filled(ids::kGroupsMarginSentence, n1)
                                                   : filled(ids::kPairMarginSentence, n1, n2, noun)) +
                    sign + number(results.margin) + s(ids::kWithConfidenceClause) + number(st.confidence) +
                    s(ids::kPercentConfidenceClause);
            if (comparison == kTwoProportions)
                text += filled(ids::kProportionReferenceClause, noun) + number(st.proportion) + ")";
            else if (comparison == kTwoRates)
                text += filled(ids::kRateReferenceClause, noun) + number(st.rate) + ")";
            text += "." + kSpace;
        }
        break;
    }
    }
    if ((comparison == kTwoProportions || comparison == kTwoRates) &&
        const_cast<records::CProcDoc&>(record).results<Results>().smallSample)
        text += s(ids::kNormalApproximationSentence) + kSpace + s(ids::kApproximationUnreliableSentence);
    // Several means get this remark for tolerance and given-size criteria, whose sentences speak
    // of intervals; the power criterion describes a test and goes without it.
    if (comparison == kSeveralMeans && st.criterion != kPower)
        text += s(ids::kTukeyIntervalsSentence);
    return text + kEnd + kEnd;
}

} // namespace duvale
