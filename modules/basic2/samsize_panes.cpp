// The first sample-size procedure's results pane, power curve and Commentator paragraphs.

#include <cstdio>
#include <string>

#include "modules/basic2/duvale_module.h"
#include "modules/basic2/samsize.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"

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
constexpr int kUndeterminedMargin = 9971;
constexpr int kUndeterminedSentence = 7960;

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
                             (records::isMissing(results.margin) ? s(kUndeterminedMargin) : number(results.margin));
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
        return text + s(kUndeterminedSentence) + kEnd + kEnd;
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
