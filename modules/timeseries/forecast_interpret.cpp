#include "modules/timeseries/forecast_interpret.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/timeseries/descriptive_interpret.h"
#include "modules/timeseries/forecast_model_choice.h"
#include "modules/timeseries/forecast_models.h"
#include "modules/timeseries/forecasting.h"
#include "modules/timeseries/smoothing_interpret.h"
#include "modules/timeseries/time_series_analysis.h"
#include "records/missing_value.h"

namespace sevorn {
namespace {

namespace mf = modframework;
using records::isMissing;

constexpr int kModelNames = 6701; // + kind
constexpr int kIntro = 6721;
constexpr int kPeriods = 6503;
constexpr int kReplaced = 6504;
constexpr int kSelected = 6722;   // the model sentences follow at 6722 + kind
constexpr int kMovingAverageSentence = 6729;
constexpr int kChangeModel = 6736;
constexpr int kAdjustedIntro = 6737;
constexpr int kPerformance = 6738; // 6738 .. 6749
constexpr int kNoPercentErrors = 6750;
constexpr int kTermsIntro = 6751;  // and 6752
constexpr int kTrendTerms[][2] = {{6753, 6754}, {6762, 6763}, {6765, 6766}, {6768, 6769}, {6768, 6769}};
constexpr int kTrendAdvice[] = {0, 6764, 6767, 6764, 6764};
constexpr int kValidation = 6786; // 6786 .. 6789
constexpr int kRegressorsSome = 6755;
constexpr int kLargestNotSignificant = 6756;
constexpr int kConsiderRemoving = 6757;
constexpr int kAllSignificant = 6758;
constexpr int kRegressorOne = 6759;
constexpr int kOneNotSignificant = 6760;
constexpr int kOneSignificant = 6761;
// By term (AR, MA, SAR, SMA): not significant, significant, reduce the order.
constexpr int kArimaTerms[][3] = {{6770, 6771, 6772}, {6773, 6774, 6775}, {6776, 6777, 6778}, {6779, 6780, 6781}};
constexpr int kConstantTerm[] = {6782, 6783, 6784};
constexpr int kWhiteNoise = 6785;
constexpr int kTableSentences = 5901;
constexpr int kComparison = 5911;
constexpr int kSmallestMse = 5913;
constexpr int kSmallestMae = 5914;
constexpr int kSmallestMape = 5915;
constexpr int kSmallestValidationMse = 5916;
constexpr int kUseResults = 5917;
constexpr int kTestsIntro = 5918; // 5918 .. 5922
constexpr int kAllPassed = 5923;
constexpr int kSomePassed = 5924;
constexpr int kOnePassed = 5925;
constexpr int kSignificant = 5926;
constexpr int kAdequate = 5927;
constexpr int kPlotSentences = 5943;
constexpr int kResidualSequence = 5949; // 5949 .. 5952
constexpr int kResidualNormal = 5953;   // 5953 .. 5959

std::string str(int id)
{
    return mf::LoadResString(id);
}

std::string letter(int m)
{
    return std::string(1, static_cast<char>('A' + m));
}

double resultValue(const records::CProcDoc& record, int index)
{
    return const_cast<records::CProcDoc&>(record).results<Results>().values[static_cast<std::size_t>(index)];
}

// The first model with the strictly smallest present value of the statistic; -1 when none.
int smallest(const records::CProcDoc& record, int field, bool rmse)
{
    const std::span<const double> stats = ResultVector(record, kBModelStats, kModelCount * kAccuracyFields);
    int best = -1;
    double bestValue = 0.0;
    for (int m = 0; m < kModelCount; ++m) {
        if (!ModelValid(record, m))
            continue;
        const auto k = static_cast<std::size_t>(m * kAccuracyFields + field);
        const double v = rmse ? resultValue(record, kResModelRmse + m) : k < stats.size() ? stats[k] : records::kMissing;
        if (isMissing(v))
            continue;
        if (best < 0 || v < bestValue) {
            best = m;
            bestValue = v;
        }
    }
    return best;
}

// The significance of each ARIMA term present, with the advice for one that is not, then the
// white noise's standard deviation.
void arimaTerms(Paragraph& terms, const records::CProcDoc& record, const ForecastModelChoice& choice)
{
    const ArimaOrders& o = choice.arima;
    const int orders[] = {o.p, o.q, o.seasonalP, o.seasonalQ};
    for (int g = 0; g < 4; ++g) {
        if (orders[g] <= 0)
            continue;
        const double p = resultValue(record, kResArP + g);
        if (!isMissing(p) && p < 0.05) {
            terms.add(kArimaTerms[g][1], {orders[g]});
        } else {
            terms.add(kArimaTerms[g][0], {orders[g]});
            terms.add(kArimaTerms[g][2], {orders[g] - 1});
        }
    }
    if (o.constant) {
        const double p = resultValue(record, kResArP + 4);
        if (!isMissing(p) && p < 0.05) {
            terms.add(kConstantTerm[1]);
        } else {
            terms.add(kConstantTerm[0]);
            terms.add(kConstantTerm[2]);
        }
    }
    const double variance = resultValue(record, kResWhiteNoiseVariance);
    if (!isMissing(variance) && variance > 0.0)
        terms.add(str(kWhiteNoise) + mf::FormatNumber(std::sqrt(variance), 16) + ".");
}

// The regression variables of model m: how many, and whether the least significant of them is.
void regressorSentences(Paragraph& terms, const records::CProcDoc& record, int m)
{
    int count = 0;
    int largest = -1;
    double largestP = 0.0;
    for (int j = 0; j < kRegressorsPerModel; ++j) {
        const double p = resultValue(record, kResRegressorP + j);
        if (isMissing(p))
            continue;
        ++count;
        if (largest < 0 || p > largestP) {
            largest = j;
            largestP = p;
        }
    }
    if (count == 0)
        return;
    std::string name = RegressorName(record, m, largest);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (count == 1)
        terms.add(kRegressorOne);
    else
        terms.add(kRegressorsSome, {count});
    if (largestP >= 0.05) {
        terms.add(count == 1 ? kOneNotSignificant : kLargestNotSignificant, {name});
        terms.add(kConsiderRemoving, {name});
    } else if (count == 1) {
        terms.add(kOneSignificant, {name});
    } else {
        terms.add(kAllSignificant);
    }
}

std::string summaryParagraphs(const records::CProcDoc& record)
{
    const std::string& name = record.variableTable[kADataVariable].expression;
    const int m = std::clamp(word(record, kOptSelectedModel), 0, kModelCount - 1);
    const ForecastModelChoice choice = ModelChoiceOf(record, m);
    const int kind = choice.kind;
    Paragraph first;
    first.add(kIntro, {name}).add(kPeriods, {word(record, kOptSeriesLength)});
    if (word(record, kOptEstimatedCount) > 0)
        first.add(kReplaced, {word(record, kOptEstimatedCount), name});
    if (kind >= kNoModel && kind <= kArimaModel)
        first.add(kSelected, {str(kModelNames + kind)});
    if (kind == kMovingAverageModel)
        first.add(kMovingAverageSentence, {choice.movingAverageLength});
    else if (kind >= kRandomWalk && kind <= kArimaModel)
        first.add(kSelected + kind);
    if (word(record, kOptAdjusted))
        first.add(kAdjustedIntro, {name}).raw("\r\n" + AdjustmentLines(record));
    first.add(kChangeModel);
    std::string text = first.finish();

    if ((kind >= kConstantMean && kind <= kSCurveTrend) || kind == kArimaModel) {
        Paragraph terms;
        terms.add(kTermsIntro).add(kTermsIntro + 1);
        if (kind == kArimaModel)
            arimaTerms(terms, record, choice);
        else {
            const int j = kind - kConstantMean;
            const double p = resultValue(record, kResTrendTermP);
            if (!isMissing(p) && p < 0.05)
                terms.add(kTrendTerms[j][1]);
            else {
                terms.add(kTrendTerms[j][0]);
                if (kTrendAdvice[j] != 0)
                    terms.add(kTrendAdvice[j]);
            }
        }
        regressorSentences(terms, record, m);
        text += terms.finish();
    }

    Paragraph performance;
    performance.add(kPerformance).add(kPerformance + 1).raw("\r\n");
    for (int k = 2; k <= 6; ++k)
        performance.raw(str(kPerformance + k) + "\r\n");
    for (int k = 7; k <= 11; ++k)
        performance.add(kPerformance + k);
    const int withheld = word(record, kOptWithheldCount);
    if (withheld > 0) {
        performance.add(kValidation, {word(record, kOptSeriesLength) - withheld})
            .add(kValidation + 1, {withheld})
            .add(kValidation + 2)
            .add(kValidation + 3);
    }
    const std::span<const double> stats = ResultVector(record, kBModelStats, kModelCount * kAccuracyFields);
    const auto mape = static_cast<std::size_t>(m * kAccuracyFields + kMape);
    if (mape >= stats.size() || isMissing(stats[mape]))
        performance.add(kNoPercentErrors);
    return text + performance.finish();
}

std::string comparisonParagraphs(const records::CProcDoc& record)
{
    Paragraph first;
    first.add(kComparison).add(kComparison + 1);
    if (const int best = smallest(record, kMse, true); best >= 0)
        first.add(kSmallestMse, {letter(best)});
    const std::pair<int, int> searches[] = {{kMae, kSmallestMae},
                                            {kMape, kSmallestMape},
                                            {kValidationOffset + kMse, kSmallestValidationMse},
                                            {kValidationOffset + kMae, kSmallestMae},
                                            {kValidationOffset + kMape, kSmallestMape}};
    for (const auto& [field, sentence] : searches)
        if (const int best = smallest(record, field, false); best >= 0)
            first.add(sentence, {letter(best)});
    first.add(kUseResults);

    Paragraph tests;
    for (int k = 0; k < 5; ++k)
        tests.add(kTestsIntro + k);
    const int m = std::clamp(word(record, kOptSelectedModel), 0, kModelCount - 1);
    const auto passed = static_cast<int>(resultValue(record, kResTestsPassed));
    if (passed == 5)
        tests.add(kAllPassed, {letter(m)});
    else if (passed == 1)
        tests.add(kOnePassed, {letter(m)});
    else
        tests.add(kSomePassed, {letter(m), passed});
    tests.add(resultValue(record, kResTestsFailed) >= 1.0 ? kSignificant : kAdequate);
    return first.finish() + tests.finish();
}

} // namespace

std::string ForecastInterpretation(records::CProcDoc& record, int item)
{
    const std::string& name = record.variableTable[kADataVariable].expression;
    const std::string level = mf::FormatNumber(record.optionValue(kValForecastConfidence), 16);
    switch (item) {
    case 1:
        return summaryParagraphs(record);
    case 2: {
        Paragraph paragraph;
        paragraph.add(kTableSentences, {name}).add(kTableSentences + 1);
        paragraph.add(str(kTableSentences + 2) + level + str(kTableSentences + 3));
        paragraph.add(str(kTableSentences + 4) + level + str(kTableSentences + 5));
        for (int k = 6; k <= 8; ++k)
            paragraph.add(kTableSentences + k);
        return paragraph.finish();
    }
    case 3:
        return comparisonParagraphs(record);
    case 8:
    case 9: {
        Paragraph paragraph;
        paragraph.add(item == 8 ? kPlotSentences : kPlotSentences + 5, {name});
        paragraph.add(str(kPlotSentences + 1) + level + str(kPlotSentences + 2));
        paragraph.add(platform::formatMessage(str(kPlotSentences + 3), {name}) + level + str(kPlotSentences + 4));
        return paragraph.finish();
    }
    case 10: {
        Paragraph paragraph;
        if (word(record, kOptResidualPlotForm) == 0) {
            paragraph.add(kResidualSequence).add(kResidualSequence + 1, {name});
            paragraph.add(kResidualSequence + 2).add(kResidualSequence + 3);
        } else {
            for (int k = 0; k <= 6; ++k)
                paragraph.add(kResidualNormal + k);
        }
        return paragraph.finish();
    }
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
    case 12:
    case 13:
        return DescribeInterpretation(record, item - 1);
    case 14:
        return DescribeInterpretation(record, 14);
    default:
        return {};
    }
}

} // namespace sevorn
