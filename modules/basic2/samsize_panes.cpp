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

const std::string kEnd = "\r\n";
const std::string kSpace = "  ";

std::string s(int id) { return mf::LoadResString(id); }
std::string number(double value) { return mf::FormatNumber(value, 16); }
std::string line(const std::string& text) { return text + kEnd; }

template <class... Args> std::string filled(int id, const Args&... args) { return FilledString(id, {args...}); }

int parameterOf(const SampleSizeSettings& st) { return st.parameter >= 0 && st.parameter <= 3 ? st.parameter : 0; }
int alternativeOf(const SampleSizeSettings& st) { return st.alternative >= 0 && st.alternative <= 2 ? st.alternative : 0; }

double nullValue(const SampleSizeSettings& st)
{
    const double values[4] = {st.mean, st.sigma, st.proportion, st.rate};
    return values[parameterOf(st)];
}

const char* const kSigns[3] = {"+- ", "+ ", "- "};

} // namespace

std::string Samsize1SummaryText(records::CProcDoc& record)
{
    std::string text = line(s(kTitleString)) + line(s(9879)) + kEnd;
    if (record.errorMessageId != 0)
        return text + line(ErrorMessageText(record.errorMessageId));
    const SampleSizeSettings st = SampleSizeSettingsOf(record);
    const int parameter = parameterOf(st);
    const int alternative = alternativeOf(st);
    text += line(s(9880) + s(9881 + parameter));
    const int references[4] = {9886, 9887, 9888, 9889};
    if (st.mode == kTolerance || st.mode == kPercent) {
        std::string mode = s(9885) + kSigns[alternative] +
                           (st.mode == kTolerance ? number(st.tolerance) : number(st.percent) + "%");
        if (parameter != kMeans || st.mode == kPercent)
            mode += s(references[parameter]) + number(nullValue(st));
        text += line(mode);
    } else if (st.mode == kPower) {
        const double alternativeValue =
            alternative == records::hyptest::kLessThan ? nullValue(st) - st.difference : nullValue(st) + st.difference;
        text += line(s(9890) + number(st.power) + "%" + s(9891 + parameter) + number(nullValue(st)) +
                     s(9895 + parameter) + number(alternativeValue));
    } else {
        text += line(filled(9899, std::to_string(st.givenSize)));
    }
    if (st.mode == kPower) {
        constexpr int kAlternatives[3] = {9832, 9834, 9833};
        text += line(s(9901) + s(kAlternatives[alternative]));
        text += line(s(9902) + number(100 - st.confidence) + "%");
    } else {
        text += line(s(9900) + number(st.confidence) + "%");
    }
    if (parameter == kMeans)
        text += line(s(9903) + number(st.sigma));
    text += kEnd;
    const int size = record.optionBlock1[kOptSampleSize];
    Results& results = record.results<Results>();
    results.margin = records::kMissing;
    if (st.mode != kGivenSize) {
        text += line(size == kNoSize ? s(kUndeterminedString) : filled(9904, std::to_string(size)));
    } else if (parameter != kDeviations) {
        results.margin = AchievedMargin(st, size);
        std::string margin = s(9905 + alternative) +
                             (records::isMissing(results.margin) ? s(ids::kUndeterminedMargin) : number(results.margin));
        if (parameter == kProportions || parameter == kRates)
            margin += s(references[parameter]) + number(nullValue(st));
        text += line(margin);
    }
    results.smallSample = 0;
    if ((parameter == kProportions || parameter == kRates) && size != kNoSize && size * nullValue(st) <= 25) {
        text += kEnd + line(s(9871));
        results.smallSample = 1;
    }
    return text;
}

int BuildSamsize1Plot(records::PaneView* view, int slot, int item)
{
    const records::CProcDoc* record = mf::recordOf(slot);
    if (!record || item != kPowerCurveItem)
        return 0;
    const SampleSizeSettings st = SampleSizeSettingsOf(*record);
    const int size = record->optionBlock1[kOptSampleSize];
    const HypothesisInput in = PowerTestOf(st, size == kNoSize ? 0 : size);
    std::string title = s(9842) + number(in.alpha);
    if (st.parameter == kMeans)
        title += s(9843) + number(st.sigma);
    title += filled(9908, std::to_string(size == kNoSize ? 0 : size));
    return BuildPowerCurvePane(view, slot, item, in, PowerSettings{st.sigma, st.sigma}, title);
}

std::string Samsize1Interpret(const records::CProcDoc& record, int section)
{
    const SampleSizeSettings st = SampleSizeSettingsOf(record);
    const int parameter = parameterOf(st);
    const std::string noun = s(7867 + parameter);
    if (section == kPowerCurveItem)
        return "   " + s(7865) + kSpace + filled(7866, noun) + kEnd + kEnd;
    if (section != kSummaryItem)
        return {};
    const int size = record.optionBlock1[kOptSampleSize];
    const std::string sizeText = std::to_string(size);
    const std::string sign = st.alternative == 0 ? "+/-" : st.alternative == 1 ? "+" : "-";
    std::string text = "   " + s(7901 + parameter) + kSpace;
    if (parameter == kMeans)
        text += s(7909) + number(st.sigma) + "." + kSpace;
    const auto reference = [&] {
        return parameter == kMeans ? std::string() : filled(7924, noun) + number(nullValue(st)) + ")";
    };
    const std::string confidence = s(7911) + number(st.confidence) + s(7912) + "." + kSpace;
    if (size == kNoSize && st.mode != kGivenSize)
        return text + s(ids::kUndeterminedSentence) + kEnd + kEnd;
    switch (st.mode) {
    case kTolerance:
        text += (parameter == kMeans ? filled(7910, sizeText) : filled(7921, sizeText, noun)) + sign +
                number(st.tolerance) + reference() + confidence;
        break;
    case kPercent:
        text += (parameter == kMeans ? filled(7910, sizeText) : filled(7921, sizeText, noun)) + sign +
                number(st.percent) + (parameter == kMeans ? s(7913) : filled(7922, noun)) + number(nullValue(st)) +
                s(7914) + number(st.confidence) + s(7912) + "." + kSpace;
        break;
    case kPower: {
        const double alternativeValue =
            st.alternative == records::hyptest::kLessThan ? nullValue(st) - st.difference : nullValue(st) + st.difference;
        text += (parameter == kMeans ? filled(7915, sizeText) : filled(7923, sizeText)) + number(st.power) +
                filled(7916, noun) + number(nullValue(st)) + filled(7917, noun) + number(alternativeValue) +
                s(st.alternative == kNotEqual ? 7918 : 7919) + kSpace;
        break;
    }
    default: {
        const Results& results = const_cast<records::CProcDoc&>(record).results<Results>();
        if (parameter == kDeviations)
            text += s(7926);
        else
            text += (parameter == kMeans ? filled(7920, sizeText, noun) : filled(7925, sizeText, noun)) + sign +
                    number(results.margin) + s(7911) + number(st.confidence) + s(7912) + reference() + "." + kSpace;
        break;
    }
    }
    if ((parameter == kProportions || parameter == kRates) &&
        const_cast<records::CProcDoc&>(record).results<Results>().smallSample)
        text += kEnd + "   " + s(7892) + kSpace + s(7893);
    return text + kEnd + kEnd;
}

} // namespace duvale

namespace duvale {
namespace {

bool undetermined(const TwoSampleSizes& n) { return n.n1 == kNoSize || n.n2 == kNoSize; }

std::string sizesLines(const TwoSampleSizeSettings& st, const TwoSampleSizes& n)
{
    if (undetermined(n))
        return line(s(kUndeterminedString));
    if (st.comparison == kSeveralMeans)
        return line(filled(9953, std::to_string(n.n1)));
    return line(filled(9951, std::to_string(n.n1))) + line(filled(9952, std::to_string(n.n2)));
}

} // namespace

std::string Samsize2SummaryText(records::CProcDoc& record)
{
    std::string text = line(s(kTitleString)) + line(s(9879));
    if (record.errorMessageId != 0)
        return text + kEnd + line(ErrorMessageText(record.errorMessageId));
    const TwoSampleSizeSettings st = TwoSampleSizeSettingsOf(record);
    const TwoSampleSizes n = TwoSampleSizesOf(record);
    const int comparison = st.comparison >= 0 && st.comparison <= 4 ? st.comparison : 0;
    const int alternative = st.alternative >= 0 && st.alternative <= 2 ? st.alternative : 0;
    text += kEnd + line(s(9880) + s(9910 + comparison));
    if (st.criterion == kTolerance || st.criterion == kPercent) {
        std::string criterion = s(9885) + kSigns[alternative] +
                                (st.criterion == kTolerance ? number(st.tolerance) : number(st.percent) + "%");
        if (comparison == kTwoDeviations)
            criterion += s(9918) + number(st.nullValue);
        else if (comparison == kTwoProportions || comparison == kTwoRates)
            criterion += s(9915) + number(st.nullValue) +
                         (comparison == kTwoProportions ? s(9916) + number(st.proportion) : s(9917) + number(st.rate));
        else if (st.criterion == kPercent)
            criterion += s(9915) + number(st.nullValue);
        text += line(criterion);
    } else if (st.criterion == kPower) {
        std::string criterion = s(9890) + number(st.power) + "%" + s(comparison == kTwoDeviations ? 9920 : 9919) +
                                number(st.nullValue);
        if (comparison == kTwoDeviations)
            criterion += s(9946) + number((1 + st.difference) * st.nullValue);
        else {
            criterion += s(9921) + number(st.nullValue + st.difference);
            if (comparison == kTwoProportions)
                criterion += s(9922) + number(st.proportion);
            else if (comparison == kTwoRates)
                criterion += s(9923) + number(st.rate);
        }
        text += line(criterion);
    } else {
        text += line(s(9947) + (comparison == kSeveralMeans ? filled(9949, std::to_string(st.givenSize))
                                                             : filled(9948, std::to_string(st.givenSize),
                                                                      std::to_string(st.givenSize))));
    }
    if (st.criterion == kPower) {
        constexpr int kAlternatives[3] = {9832, 9834, 9833};
        text += line(s(9901) + s(kAlternatives[alternative]));
        text += line(s(9902) + number(100 - st.confidence) + "%");
    } else {
        text += line(s(9900) + number(st.confidence) + "%");
    }
    if (comparison == kTwoMeans || comparison == kSeveralMeans)
        text += line(s(9903) + number(st.sigma));
    if (comparison == kSeveralMeans)
        text += line(filled(9950, std::to_string(st.groups)));
    text += kEnd;
    Results& results = record.results<Results>();
    results.margin = records::kMissing;
    if (st.criterion != kGivenSize) {
        text += sizesLines(st, n);
    } else if (comparison != kTwoDeviations) {
        results.margin = AchievedTwoSampleTolerance(st, n);
        std::string achieved = s(9943 + alternative) +
                               (records::isMissing(results.margin) ? s(ids::kUndeterminedMargin) : number(results.margin));
        if (comparison == kTwoProportions)
            achieved += s(9924) + number(st.proportion);
        else if (comparison == kTwoRates)
            achieved += s(9925) + number(st.rate);
        text += line(achieved);
    }
    results.smallSample = 0;
    const double figure = comparison == kTwoProportions ? st.proportion : st.rate;
    if ((comparison == kTwoProportions || comparison == kTwoRates) && !undetermined(n) &&
        (n.n1 * figure <= 25 || n.n2 * figure <= 25)) {
        text += kEnd + line(s(9871));
        results.smallSample = 1;
    }
    return text;
}

int BuildSamsize2Plot(records::PaneView* view, int slot, int item)
{
    const records::CProcDoc* record = mf::recordOf(slot);
    if (!record || item != kPowerCurveItem)
        return 0;
    const TwoSampleSizeSettings st = TwoSampleSizeSettingsOf(*record);
    const TwoSampleSizes n = TwoSampleSizesOf(*record);
    std::string title = s(9842) + number(1 - st.confidence / 100);
    if (st.comparison == kTwoMeans)
        title += s(9843) + number(st.sigma);
    title += st.comparison == kSeveralMeans ? filled(9908, std::to_string(n.n1))
                                            : filled(9909, std::to_string(n.n1), std::to_string(n.n2));
    PowerRange range;
    const bool drawn = !undetermined(n) && TwoSampleSizeCurveRange(st, n, range);
    constexpr int kTitles[5] = {ids::kTrueDifferenceInMeans, ids::kTrueRatioOfVariances,
                                ids::kTrueDifferenceInProportions, ids::kTrueDifferenceInRates,
                                ids::kTrueDifferenceInMeans};
    return BuildCurvePane(view, slot, item, drawn ? &range : nullptr,
                          [&](double x) { return TwoSampleSizePower(st, n, x); }, title,
                          kTitles[st.comparison >= 0 && st.comparison <= 4 ? st.comparison : 0]);
}

std::string Samsize2Interpret(const records::CProcDoc& record, int section)
{
    const TwoSampleSizeSettings st = TwoSampleSizeSettingsOf(record);
    const int comparison = st.comparison >= 0 && st.comparison <= 4 ? st.comparison : 0;
    const std::string noun = s(comparison == kSeveralMeans ? 7871 : 7871 + comparison);
    if (section == kPowerCurveItem)
        return "   " + s(7865) + kSpace + filled(7866, noun) + kEnd + kEnd;
    if (section != kSummaryItem)
        return {};
    const TwoSampleSizes n = TwoSampleSizesOf(record);
    const std::string n1 = std::to_string(st.criterion == kGivenSize ? st.givenSize : n.n1);
    const std::string n2 = std::to_string(st.criterion == kGivenSize ? st.givenSize : n.n2);
    const std::string sign = st.alternative == 0 ? "+/-" : st.alternative == 1 ? "+" : "-";
    std::string text = "   " + (comparison == kSeveralMeans ? filled(7938, std::to_string(st.groups))
                                                             : s(7905 + comparison)) + kSpace;
    if (comparison == kTwoMeans || comparison == kSeveralMeans)
        text += s(7927) + number(st.sigma) + "." + kSpace;
    if (st.criterion != kGivenSize && undetermined(n))
        return text + s(ids::kUndeterminedSentence) + kEnd + kEnd;
    const auto opening = [&](int meansId, int severalId, int othersId, bool nounToo) {
        if (comparison == kTwoMeans)
            return nounToo ? filled(meansId, n1, n2, noun) : filled(meansId, n1, n2);
        if (comparison == kSeveralMeans)
            return filled(severalId, n1);
        return nounToo ? filled(othersId, n1, n2, noun) : filled(othersId, n1, n2);
    };
    const std::string confidence = s(7911) + number(st.confidence) + s(7912) + "." + kSpace;
    switch (st.criterion) {
    case kTolerance:
    case kPercent: {
        text += opening(7928, 7941, 7932, true) + sign;
        if (st.criterion == kTolerance) {
            text += number(st.tolerance);
            if (comparison == kTwoDeviations)
                text += s(8275) + number(st.nullValue) + ")";
            else if (comparison == kTwoProportions)
                text += filled(7935, noun) + number(st.proportion) + ")";
            else if (comparison == kTwoRates)
                text += filled(7936, noun) + number(st.rate) + ")";
            text += confidence;
        } else {
            text += number(st.percent);
            if (comparison == kTwoMeans)
                text += s(7929) + number(st.nullValue);
            else if (comparison == kTwoDeviations)
                text += s(8274) + number(st.nullValue);
            else if (comparison == kTwoProportions)
                text += "%" + filled(7935, noun) + number(st.proportion);
            else if (comparison == kTwoRates)
                text += "%" + filled(7936, noun) + number(st.rate);
            else
                text += filled(7922, noun) + number(st.nullValue);
            text += s(7914) + number(st.confidence) + s(7912) + "." + kSpace;
        }
        break;
    }
    case kPower: {
        text += opening(7930, 7942, 7933, false) + number(st.power);
        if (comparison == kSeveralMeans) {
            text += s(7944) + number(st.nullValue + st.difference) + ".";
        } else {
            const bool less = st.alternative == records::hyptest::kLessThan;
            const double alternativeValue = comparison == kTwoDeviations
                                                ? st.nullValue * (less ? 1 - st.difference : 1 + st.difference)
                                                : (less ? st.nullValue - st.difference : st.nullValue + st.difference);
            text += filled(7916, noun) + number(st.nullValue) + filled(7917, noun) + number(alternativeValue);
            if (comparison == kTwoProportions)
                text += s(7939) + number(st.proportion);
            else if (comparison == kTwoRates)
                text += s(7940) + number(st.rate);
            text += s(st.alternative == kNotEqual ? 7918 : 7919);
        }
        text += kSpace;
        break;
    }
    default: {
        const Results& results = const_cast<records::CProcDoc&>(record).results<Results>();
        if (comparison == kTwoDeviations) {
            text += s(7926) + kSpace;
        } else {
            text += (comparison == kTwoMeans ? filled(7931, n1, n2, noun)
                     : comparison == kSeveralMeans ? filled(7943, n1)
                                                   : filled(7934, n1, n2, noun)) +
                    sign + number(results.margin) + s(7911) + number(st.confidence) + s(7912);
            if (comparison == kTwoProportions)
                text += filled(7935, noun) + number(st.proportion) + ")";
            else if (comparison == kTwoRates)
                text += filled(7936, noun) + number(st.rate) + ")";
            text += "." + kSpace;
        }
        break;
    }
    }
    if ((comparison == kTwoProportions || comparison == kTwoRates) &&
        const_cast<records::CProcDoc&>(record).results<Results>().smallSample)
        text += s(7892) + kSpace + s(7893);
    if (comparison == kSeveralMeans && st.criterion != kPower)
        text += s(7937);
    return text + kEnd + kEnd;
}

} // namespace duvale
