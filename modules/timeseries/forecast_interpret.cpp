/*
 * Turns a forecasting record into the explanatory text of one pane, choosing sentences by resource
 * number from the record's options, results and model statistics. ForecastInterpretation picks the
 * pane by item: the summary and the model comparison have builders of their own, the table and the
 * plots are put together in place, and the residual panes go to DescribeInterpretation. Terms are
 * judged by their P values against 0.05, and a trend or ARIMA term whose P value is missing is
 * reported as not significant. The kind code of the selected model also serves as an offset into
 * the resource numbers, so the two numberings must stay in step.
 */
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
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;
using records::isMissing;

// One row per kind from kConstantMean to kSCurveTrend, found by kind - kConstantMean: first the
// sentence for a term that is not significant, then the one for a term that is.
constexpr int kTrendTerms[][2] = {{6753, 6754}, {6762, 6763}, {6765, 6766}, {6768, 6769}, {6768, 6769}};
// Indexed like kTrendTerms and added after its first sentence; 0 means that no advice follows.
constexpr int kTrendAdvice[] = {0, 6764, 6767, 6764, 6764};
// By term (AR, MA, SAR, SMA): not significant, significant, reduce the order.
constexpr int kArimaTerms[][3] = {{6770, 6771, 6772}, {6773, 6774, 6775}, {6776, 6777, 6778}, {6779, 6780, 6781}};
// In the order of a row of kArimaTerms.
constexpr int kConstantTerm[] = {6782, 6783, 6784};

std::string interpretStr(int id)
{
    return mf::LoadResString(id);
}

std::string letter(int m)
{
    // 0 gives A, 2 gives C.
    return std::string(1, static_cast<char>('A' + m));
}

double resultValue(const records::CProcDoc& record, int index)
{
    // The cast drops const just to reach the results; the value is only read.
    return const_cast<records::CProcDoc&>(record).results<Results>().values[static_cast<std::size_t>(index)];
}

// The first model with the strictly smallest present value of the statistic; -1 when none.
int smallest(const records::CProcDoc& record, int field, bool rmse)
{
    // The statistics lie model by model, kAccuracyFields to each, and field picks one within a
    // model's block.
    const std::span<const double> stats = ResultVector(record, kBModelStats, kModelCount * kAccuracyFields);
    int best = -1;
    double bestValue = 0.0;
    for (int m = 0; m < kModelCount; ++m) {
        if (!ModelValid(record, m))
            continue;
        const auto k = static_cast<std::size_t>(m * kAccuracyFields + field);
        // With rmse set, field is ignored and the model's stored root mean square error is
        // compared instead; taking the root keeps the order, so the winner has the smallest mean
        // square error too. An index past the end of the statistics counts as missing.
        const double v = rmse ? resultValue(record, kResModelRmse + m) : k < stats.size() ? stats[k] : records::kMissing;
        if (isMissing(v))
            continue;
        // A tie keeps the earlier model: 4, 3, 3 for A, B, C gives B.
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
    // This order must match the rows of kArimaTerms and the P values stored from kResArP on.
    const int orders[] = {o.p, o.q, o.seasonalP, o.seasonalQ};
    for (int g = 0; g < 4; ++g) {
        if (orders[g] <= 0)
            continue;
        const double p = resultValue(record, kResArP + g);
        if (!isMissing(p) && p < 0.05) {
            terms.add(kArimaTerms[g][1], {orders[g]});
        } else {
            terms.add(kArimaTerms[g][0], {orders[g]});
            // The advice names the next lower order, so a term of order 2 gets 1 here.
            terms.add(kArimaTerms[g][2], {orders[g] - 1});
        }
    }
    if (o.constant) {
        // The constant's P value comes right after those of the four terms.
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
        terms.add(interpretStr(ids::kWhiteNoise) + mf::FormatNumber(std::sqrt(variance), 16) + ".");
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
            // An index among all the model's regressor places, not among the counted ones, so that
            // RegressorName finds the right one when places before it are skipped.
            largest = j;
            largestP = p;
        }
    }
    if (count == 0)
        return;
    std::string name = RegressorName(record, m, largest);
    // A name of blanks alone ends up empty: npos as the length clears it here, and npos + 1 wraps
    // to 0 in the next step, a valid position in an empty string.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (count == 1)
        terms.add(ids::kRegressorOne);
    else
        terms.add(ids::kRegressorsSome, {count});
    // The largest P value settles the question for the whole set: 0.01, 0.20 and 0.03 name the
    // second regressor for removal, while a largest of 0.03 means that all are significant.
    if (largestP >= 0.05) {
        terms.add(count == 1 ? ids::kOneNotSignificant : ids::kLargestNotSignificant, {name});
        terms.add(ids::kConsiderRemoving, {name});
    } else if (count == 1) {
        terms.add(ids::kOneSignificant, {name});
    } else {
        terms.add(ids::kAllSignificant);
    }
}

std::string summaryParagraphs(const records::CProcDoc& record)
{
    const std::string& name = record.variableTable[kADataVariable].expression;
    // The clamp keeps a stored selection outside the models from being used as an index;
    // comparisonParagraphs does the same, so both panes speak of the same model.
    const int m = std::clamp(word(record, kOptSelectedModel), 0, kModelCount - 1);
    const ForecastModelChoice choice = ModelChoiceOf(record, m);
    const int kind = choice.kind;
    Paragraph first;
    first.add(ids::kIntro, {name}).add(ids::kPeriods, {word(record, kOptSeriesLength)});
    if (word(record, kOptEstimatedCount) > 0)
        first.add(ids::kReplaced, {word(record, kOptEstimatedCount), name});
    if (kind >= kNoModel && kind <= kArimaModel)
        first.add(ids::kSelected, {interpretStr(ids::kModelNames + kind)});
    // The moving average is taken first because its sentence needs the length; the sentences of
    // the other kinds lie at their kind code after kSelected.
    if (kind == kMovingAverageModel)
        first.add(ids::kMovingAverageSentence, {choice.movingAverageLength});
    else if (kind >= kRandomWalk && kind <= kArimaModel)
        first.add(ids::kSelected + kind);
    if (word(record, kOptAdjusted))
        first.add(ids::kForecastAdjustedIntro, {name}).raw("\r\n" + AdjustmentLines(record));
    std::string text = first.add(ids::kChangeModel).blanks().finish();

    // Random walk, moving average and the smoothers have no term to test here, so they get no
    // paragraph on terms or regressors.
    if ((kind >= kConstantMean && kind <= kSCurveTrend) || kind == kArimaModel) {
        Paragraph terms;
        terms.add(ids::kTermsIntro).add(ids::kTermsIntro + 1);
        if (kind == kArimaModel)
            arimaTerms(terms, record, choice);
        else {
            // kQuadraticTrend, 4, gives row 2, hence 6765 or 6766, with 6767 as the advice.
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
        text += terms.blanks().finish();
    }

    Paragraph performance;
    performance.add(ids::kPerformance).add(ids::kPerformance + 1).raw("\r\n");
    for (int k = 2; k <= 6; ++k)
        performance.raw(interpretStr(ids::kPerformance + k) + "\r\n");
    for (int k = 7; k <= 11; ++k)
        performance.add(ids::kPerformance + k);
    const int withheld = word(record, kOptWithheldCount);
    if (withheld > 0) {
        // With 100 periods and 12 withheld, the first sentence gets 88 and the second 12.
        performance.add(ids::kValidation, {word(record, kOptSeriesLength) - withheld})
            .add(ids::kValidation + 1, {withheld})
            .add(ids::kValidation + 2)
            .add(ids::kValidation + 3);
    }
    const std::span<const double> stats = ResultVector(record, kBModelStats, kModelCount * kAccuracyFields);
    const auto mape = static_cast<std::size_t>(m * kAccuracyFields + kMape);
    // The bounds test must come first, so that a short vector is not read past its end.
    if (mape >= stats.size() || isMissing(stats[mape]))
        return text + performance.add(ids::kNoPercentErrors).finish();
    return text + performance.blanks().finish();
}

std::string comparisonParagraphs(const records::CProcDoc& record)
{
    Paragraph first;
    first.add(ids::kComparison).add(ids::kComparison + 1);
    if (const int best = smallest(record, kMse, true); best >= 0)
        first.add(ids::kSmallestMse, {letter(best)});
    // The validation fields repeat the layout of the others, shifted by kValidationOffset. Their
    // last two entries reuse the earlier sentences, so they must stay behind the one for the
    // validation mean square error. A statistic missing for every valid model adds no sentence.
    const std::pair<int, int> searches[] = {{kMae, ids::kSmallestMae},
                                            {kMape, ids::kSmallestMape},
                                            {kValidationOffset + kMse, ids::kSmallestValidationMse},
                                            {kValidationOffset + kMae, ids::kSmallestMae},
                                            {kValidationOffset + kMape, ids::kSmallestMape}};
    for (const auto& [field, sentence] : searches)
        if (const int best = smallest(record, field, false); best >= 0)
            first.add(sentence, {letter(best)});
    first.add(ids::kUseResults);

    Paragraph tests;
    for (int k = 0; k < 5; ++k)
        tests.add(ids::kTestsIntro + k);
    const int m = std::clamp(word(record, kOptSelectedModel), 0, kModelCount - 1);
    const auto passed = static_cast<int>(resultValue(record, kResTestsPassed));
    // All five and exactly one have wordings of their own; other counts, 0 included, are put into
    // the general sentence.
    if (passed == 5)
        tests.add(ids::kAllPassed, {letter(m)});
    else if (passed == 1)
        tests.add(ids::kOnePassed, {letter(m)});
    else
        tests.add(ids::kSomePassed, {letter(m), passed});
    // One failed test is enough for the first wording.
    tests.add(resultValue(record, kResTestsFailed) >= 1.0 ? ids::kSignificant : ids::kAdequate);
    return first.blanks().finish() + tests.blanks().finish();
}

} // namespace

std::string ForecastInterpretation(const records::CProcDoc& record, int item)
{
    const std::string& name = record.variableTable[kADataVariable].expression;
    // The confidence level as text, set between the halves of sentences that the table and both
    // plots keep as separate strings.
    const std::string level = mf::FormatNumber(record.optionValue(kValForecastConfidence), 16);
    switch (item) {
    case 1:
        return summaryParagraphs(record);
    case 2: {
        Paragraph paragraph;
        paragraph.add(ids::kTableSentences, {name}).add(ids::kTableSentences + 1);
        paragraph.add(interpretStr(ids::kTableSentences + 2) + level + interpretStr(ids::kTableSentences + 3));
        paragraph.add(interpretStr(ids::kTableSentences + 4) + level + interpretStr(ids::kTableSentences + 5));
        for (int k = 6; k <= 8; ++k)
            paragraph.add(ids::kTableSentences + k);
        return paragraph.finish();
    }
    case 3:
        return comparisonParagraphs(record);
    case 8:
    case 9: {
        Paragraph paragraph;
        // The two plots differ in this opening sentence alone and share the rest.
        paragraph.add(item == 8 ? ids::kPlotSentences : ids::kPlotSentences + 5, {name});
        paragraph.add(interpretStr(ids::kPlotSentences + 1) + level + interpretStr(ids::kPlotSentences + 2));
        // The name is filled into the first half before the level and the second half are joined
        // on.
        paragraph.add(platform::formatMessage(interpretStr(ids::kPlotSentences + 3), {name}) + level +
                      interpretStr(ids::kPlotSentences + 4));
        return paragraph.finish();
    }
    case 10: {
        Paragraph paragraph;
        if (word(record, kOptResidualPlotForm) == 0) {
            paragraph.add(ids::kResidualSequence).add(ids::kResidualSequence + 1, {name});
            paragraph.add(ids::kResidualSequence + 2).add(ids::kResidualSequence + 3);
        } else {
            for (int k = 0; k <= 6; ++k)
                paragraph.add(ids::kResidualNormal + k);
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
        // Panes 4 to 7 map to items 3 to 6 and 11 to 13 to items 10 to 12; pane 14 breaks the
        // shift and keeps its number.
        return DescribeInterpretation(record, item - 1);
    case 14:
        return DescribeInterpretation(record, 14);
    default:
        return {};
    }
}

} // namespace sevorn
