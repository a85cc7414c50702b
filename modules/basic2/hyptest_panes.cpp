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

std::string s(int id) { return mf::LoadResString(id); }
std::string number(double value) { return mf::FormatNumber(value, 16); }
std::string line(const std::string& text) { return text + kEnd; }

template <class... Args> std::string filled(int id, const Args&... args) { return FilledString(id, {args...}); }
std::string integer(int n) { return std::to_string(n); }

struct Words {
    int parameter; // the Commentator's name of the tested figure
    int headline;
};
constexpr Words kOneSampleWords[4] = {{ids::kMeanParameterWord, ids::kMeanTestHeadline},
                                      {ids::kSigmaParameterWord, ids::kSigmaTestHeadline},
                                      {ids::kProportionParameterWord, ids::kProportionTestHeadline},
                                      {ids::kRateParameterWord, ids::kRateTestHeadline}};
constexpr Words kTwoSampleWords[4] = {{ids::kMeanDifferenceWord, ids::kMeanDifferenceHeadline},
                                      {ids::kVarianceRatioWord, ids::kVarianceRatioHeadline},
                                      {ids::kProportionDifferenceWord, ids::kProportionDifferenceHeadline},
                                      {ids::kRateDifferenceWord, ids::kRateDifferenceHeadline}};

int kindOf(const HypothesisInput& input) { return input.kind >= 0 && input.kind <= 3 ? input.kind : 0; }

// The figures typed, and the sample sizes.
std::string figures(const HypothesisInput& in)
{
    const Sample& a = in.samples[0];
    if (!in.twoSamples) {
        std::string text;
        switch (in.kind) {
        case kMeans:
            text = line(s(9810) + number(a.mean)) + line(s(9811) + number(a.sigma));
            break;
        case kDeviations:
            text = line(s(9811) + number(a.sigma));
            break;
        case kProportions:
            text = line(s(9819) + number(a.proportion));
            break;
        default:
            text = line(s(9823) + number(a.rate));
            break;
        }
        return text + line(filled(9812, integer(a.n))) + kEnd;
    }
    const Sample& b = in.samples[1];
    const auto pair = [](int id, double x, double y) { return line(s(id) + number(x) + s(9850) + number(y)); };
    std::string text;
    switch (in.kind) {
    case kMeans:
        text = pair(9849, a.mean, b.mean) + pair(9851, a.sigma, b.sigma);
        break;
    case kDeviations:
        text = pair(9851, a.sigma, b.sigma);
        break;
    case kProportions:
        text = pair(9857, a.proportion, b.proportion);
        break;
    default:
        text = pair(9860, a.rate, b.rate);
        break;
    }
    return text + line(filled(9852, integer(a.n), integer(b.n))) + kEnd;
}

// The interval line: "95.0% confidence interval ..." or "95.0% upper confidence bound ...".
std::string intervalLine(const HypothesisInput& in, const HypothesisResult& r)
{
    const char separator = mf::moduleContext().numericProfile().intl.listSeparator;
    const std::string level = number(100 * (1 - in.alpha));
    const bool twoSided = in.alternative == kNotEqual;
    const std::string side = twoSided ? std::string() : "%" + s(in.alternative == kLessThan ? 9814 : 9815);
    const std::string both = "[" + number(r.lowerBound) + separator + number(r.upperBound) + "]";
    const std::string shown =
        "[" + number(in.alternative == kLessThan ? r.upperBound : r.lowerBound) + "]";
    // The interval ids by kind: two-sided and one-sided, one sample and two.
    constexpr int kOne[4][2] = {{9813, 9816}, {9817, 9818}, {9821, 9822}, {9824, 9825}};
    constexpr int kTwo[4][2] = {{9853, 9854}, {9855, 9856}, {9858, 9859}, {9861, 9862}};
    const int id = (in.twoSamples ? kTwo : kOne)[kindOf(in)][twoSided ? 0 : 1];
    const bool approximate = in.twoSamples ? (in.kind == kMeans && !in.equalVariances) || in.kind >= kProportions
                                           : in.kind >= kProportions;
    const std::string prefix = approximate ? s(9820) : std::string();
    if (in.kind == kMeans) {
        const std::string estimate = number(r.estimate);
        if (twoSided)
            return prefix + level + s(id) + estimate + " +/- " + number(r.halfWidth) + "   " + both;
        return prefix + level + side + s(id) + estimate + (in.alternative == kLessThan ? " + " : " - ") +
               number(r.halfWidth) + "   " + shown;
    }
    if (in.kind == kDeviations)
        return level + (twoSided ? s(id) + both : side + s(id) + shown);
    return prefix + level + (twoSided ? s(id) + both : side + s(id) + shown);
}

std::string hypothesisLines(const HypothesisInput& in)
{
    const int first = in.twoSamples ? 9863 : 9827;
    constexpr int kAlternatives[3] = {9832, 9834, 9833};
    const int alternative = in.alternative >= 0 && in.alternative <= 2 ? in.alternative : 0;
    return kEnd + line(s(9826) + s(first + kindOf(in)) + number(in.nullValue)) +
           line(s(9831) + s(kAlternatives[alternative]));
}

std::string statisticLine(const HypothesisInput& in, const HypothesisResult& r)
{
    if (in.kind == kMeans) {
        std::string text = s(9835) + number(r.statistic);
        if (in.twoSamples)
            text += "   (" + number(r.df) + " d.f.)";
        return line(text);
    }
    if (in.kind == kDeviations)
        return line(s(in.twoSamples ? 9867 : 9837) + number(r.statistic));
    return in.twoSamples ? line(s(9868) + number(r.statistic)) : std::string();
}

std::string notes(const HypothesisInput& in, const HypothesisResult& r)
{
    if (!in.twoSamples)
        return {};
    if (in.kind == kMeans)
        return kEnd + line(s(in.equalVariances ? 9869 : 9870));
    if (in.kind >= kProportions && r.approximationWarning)
        return kEnd + line(s(9871));
    return {};
}

void storeResults(records::CProcDoc& record, const HypothesisInput& in, const HypothesisResult& r)
{
    Results& results = record.results<Results>();
    const bool statistic = in.kind == kMeans || (in.twoSamples && in.kind >= kProportions);
    results.statistic = statistic ? r.statistic : records::kMissing;
    results.secondStatistic = in.kind == kDeviations ? r.statistic : records::kMissing;
    results.pValue = r.pValue;
    results.lowerBound = r.lowerBound;
    results.upperBound = r.upperBound;
    results.df = r.tooSmall ? records::kMissing : r.df;
    results.approximationWarning = r.approximationWarning ? 1 : 0;
    results.tooSmall = r.tooSmall ? 1 : 0;
}

} // namespace

std::string HyptestSummaryText(records::CProcDoc& record)
{
    std::string text = line(s(kTitleString)) + line(s(9809));
    if (record.errorMessageId != 0)
        return text + kEnd + line(ErrorMessageText(record.errorMessageId));
    const HypothesisInput in = HypothesisInputOf(record);
    if (in.twoSamples && in.kind == kDeviations && !(in.nullValue > 0)) {
        // A ratio of variances is positive: the pane says so once and the record keeps the error.
        record.errorMessageId = ids::kInvalidData;
        return line(s(kNonPositiveRatio));
    }
    const HypothesisResult r = RunHypothesisTest(in);
    storeResults(record, in, r);
    text += figures(in);
    if (r.tooSmall)
        return text + line(s(kTooSmallString));
    text += line(intervalLine(in, r));
    text += hypothesisLines(in);
    text += kEnd + statisticLine(in, r);
    text += line(s(9836) + mf::FormatProbability(r.pValue, 16));
    const bool reject = !records::isMissing(r.pValue) && r.pValue < in.alpha;
    text += line(s(reject ? 9838 : 9839) + number(in.alpha) + ".");
    return text + notes(in, r);
}

namespace {

// One frame for both procedures: the record says which.
std::string hyptestInterpret(const records::CProcDoc& record, int section)
{
    const HypothesisInput in = HypothesisInputOf(record);
    const Words& words = (in.twoSamples ? kTwoSampleWords : kOneSampleWords)[kindOf(in)];
    const std::string parameter = s(words.parameter);
    if (section == kPowerCurveItem)
        return "   " + s(7865) + kSpace + filled(7866, parameter) + kEnd + kEnd;
    if (section != kSummaryItem)
        return {};
    const Results& r = const_cast<records::CProcDoc&>(record).results<Results>();
    std::string text = "   " + s(words.headline) + kSpace + s(7845) + kEnd + kEnd;
    text += filled(7846, parameter) + number(in.nullValue) + kEnd;
    const int alternative = in.alternative >= 0 && in.alternative <= 2 ? in.alternative : 0;
    text += filled(7847 + alternative, parameter) + number(in.nullValue) + kEnd + kEnd;
    if (r.tooSmall)
        return text + s(kTooSmallString) + kEnd + kEnd;
    const Sample& a = in.samples[0];
    const Sample& b = in.samples[1];
    if (!in.twoSamples) {
        switch (in.kind) {
        case kMeans:
            text += filled(7850, integer(a.n)) + number(a.mean) + filled(7851, integer(a.n)) + number(a.sigma) +
                    s(7852) + number(r.statistic);
            break;
        case kDeviations:
            text += filled(7894, integer(a.n)) + number(a.sigma) + s(7853) + number(r.secondStatistic);
            break;
        case kProportions:
            text += filled(7854, integer(a.n)) + number(a.proportion);
            break;
        default:
            text += filled(7855, integer(a.n)) + number(a.rate);
            break;
        }
    } else {
        switch (in.kind) {
        case kMeans:
            text += filled(7879, integer(a.n)) + number(a.mean) + s(7880) + number(a.sigma) +
                    filled(7881, integer(b.n)) + number(b.mean) + s(7880) + number(b.sigma) + s(7882) +
                    number(r.statistic);
            break;
        case kDeviations:
            text += filled(8272, integer(a.n)) + number(a.sigma) + filled(8273, integer(b.n)) + number(b.sigma) +
                    s(7883) + number(r.secondStatistic);
            break;
        case kProportions:
            text += filled(7884, integer(a.n)) + number(a.proportion) + "." + kSpace + filled(7885, integer(b.n)) +
                    number(b.proportion);
            break;
        default:
            text += filled(7886, integer(a.n)) + number(a.rate) + "." + kSpace + filled(7887, integer(b.n)) +
                    number(b.rate);
            break;
        }
    }
    text += "." + kSpace;
    const bool reject = !records::isMissing(r.pValue) && r.pValue < in.alpha;
    text += reject ? s(7859) + number(in.alpha) + s(7860) : s(7856) + number(in.alpha) + s(7857);
    text += number(100 * (1 - in.alpha)) + s(7858) + kSpace;
    if (alternative == kNotEqual)
        text += filled(7861, parameter) + number(r.lowerBound) + s(7862) + number(r.upperBound);
    else if (alternative == kLessThan)
        text += filled(7863, parameter) + number(r.upperBound);
    else
        text += filled(7864, parameter) + number(r.lowerBound);
    if (!in.twoSamples)
        return text + "." + kEnd + kEnd;
    text += "." + kEnd;
    if (in.kind == kMeans)
        text += "   " + s(7888) + kSpace + s(in.equalVariances ? 7889 : 7890) + kSpace + s(7891);
    else if (in.kind >= kProportions && r.approximationWarning)
        text += "   " + s(7892) + kSpace + s(7893);
    return text + kEnd + kEnd;
}

} // namespace

std::string Hyptest1Interpret(const records::CProcDoc& record, int section) { return hyptestInterpret(record, section); }
std::string Hyptest2Interpret(const records::CProcDoc& record, int section) { return hyptestInterpret(record, section); }

} // namespace duvale
