// The text panes of Multifactor ANOVA: the analysis summary and the analysis-of-variance table.

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/program_context.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/wrappers.h"
#include "kit/pane_text.h"
#include "analysis/multifactor/multifactor_analysis.h"
#include "analysis/multifactor/multifactor_strings.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace strings = multifactor_strings;
using namespace records::multifactor;
using records::isMissing;
using records::kMissing;

constexpr int kRule = 80;
constexpr int kSourceWidth = 20;
constexpr int kEntryNote = 9;

const records::VariableEntry& entry(const AnalysisRecord& record, int which)
{
    return record.variableTable[static_cast<std::size_t>(which)];
}

template <class T> T valueAt(const std::vector<T>* values, int index, T fallback)
{
    return values && index >= 0 && static_cast<std::size_t>(index) < values->size()
               ? (*values)[static_cast<std::size_t>(index)]
               : fallback;
}

// A source column: the text cut or padded to 19 characters and a blank.
std::string source(std::string text)
{
    text.resize(kSourceWidth - 1, ' ');
    return text + " ";
}

int rounded(double x)
{
    return static_cast<int>(x + 0.5);
}

} // namespace

int MultiFactorSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    if (record->errorMessageId != 0) {
        const std::string* note = entry(*record, kEntryNote).characters();
        return StorePaneText(view, slot, item,
                             record->errorMessageId == 1053 && note ? *note
                                                                    : errorText(context, record->errorMessageId));
    }
    const int factors = record->optionBlock1[kWordFactors];
    const int covariates = record->optionBlock1[kWordCovariates];
    PaneTextBuilder text(context);
    text.appendString(kProcCode + item).endLine().endLine();
    text.appendString(ids::kLabelDependentVariable).append(entry(*record, kEntryResponse).expression).endLine();
    text.appendString(ids::kLabelFactors).endLine();
    for (int f = 0; f < factors; ++f)
        text.append(std::string(8, ' ')).append(record->columnTable[static_cast<std::size_t>(f)].expression).endLine();
    if (covariates > 0) {
        text.appendString(ids::kLabelCovariates).endLine();
        for (int c = 0; c < covariates; ++c)
            text.append(std::string(8, ' '))
                .append(record->columnTable[static_cast<std::size_t>(factors + c)].expression)
                .endLine();
    }
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    text.appendFormatted(strings::kCompleteCases, {static_cast<int>(record->results<Results>().observationCount)})
        .endLine();
    return FinishTextPane(context, view, slot, item, text);
}

int MultiFactorAnovaTablePane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    if (StoreDataErrorText(context, view, slot, item))
        return 1;
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    AnalysisRecord& r = *record;
    const Results& results = r.results<Results>();
    const int nF = r.optionBlock1[kWordFactors];
    const int nC = r.optionBlock1[kWordCovariates];
    const int nT = r.optionBlock1[kWordTerms];
    const bool adjusted = r.optionBlock1[kWordAdjusted] != 0;
    const std::vector<double>* ss = entry(r, adjusted ? kEntryAdjusted : kEntrySequential).numbers();
    const std::vector<std::int32_t>* df = entry(r, kEntryTermDf).flags();
    const std::vector<std::int32_t>* inModel = entry(r, kEntryTermInModel).flags();
    const std::vector<std::int32_t>* errorTerms = entry(r, kEntryErrorTerms).flags();
    const std::string* labelBlock = entry(r, kEntryTermLabels).characters();
    const auto label = [&](int t) {
        return labelBlock && static_cast<std::size_t>(t + 1) * 4 <= labelBlock->size()
                   ? labelBlock->substr(static_cast<std::size_t>(t) * 4, 4)
                   : std::string(4, ' ');
    };
    const double mse = results.residualMeanSquare;
    const double dfE = results.residualDf;
    const double alpha = 1.0 - r.optionValue(kValueConfidence) / 100.0;
    int significant = 0;
    const auto termSS = [&](int t) { return valueAt(ss, nC + t, 0.0); };
    const auto termDf = [&](int t) { return valueAt<std::int32_t>(df, t, 0); };
    const auto included = [&](int t) { return valueAt<std::int32_t>(inModel, t, 0) != 0; };
    const auto errorCode = [&](int t) { return valueAt<std::int32_t>(errorTerms, t, 1); };

    // The denominators other than the residual, in order of first use.
    std::vector<int> denominators;
    for (int t = 0; t < nT; ++t)
        if (included(t) && errorCode(t) >= 2 &&
            std::find(denominators.begin(), denominators.end(), errorCode(t)) == denominators.end())
            denominators.push_back(errorCode(t));

    PaneTextBuilder text(context);
    text.appendString(strings::kAnovaFor)
        .append(entry(r, kEntryResponse).expression)
        .appendString(adjusted ? strings::kAdjustedTitle : strings::kSequentialTitle)
        .endLine();
    text.rule(kRule);
    text.appendString(strings::kAnovaColumns).endLine();
    text.rule(kRule);

    if (nC > 0) {
        text.appendString(strings::kCovariatesHeading).endLine();
        for (int c = 0; c < nC; ++c) {
            const double s = valueAt(ss, c, 0.0);
            text.append(source(" " + r.columnTable[static_cast<std::size_t>(nF + c)].expression));
            text.appendNumberRight(s, 16).appendInteger(1, 7).appendNumberRight(s, 15);
            if (mse > 0.0) {
                const double f = s / mse;
                const double p = kit::fDistribution(f, 1.0, dfE, kit::Tail::Upper);
                text.appendFixed(f, 11, 2).appendFixed(p, 11, 4);
                if (p < alpha)
                    ++significant;
            }
            text.endLine();
        }
        text.endLine();
    }

    const auto termLine = [&](int t, const std::string& name) {
        const double s = termSS(t);
        const int d = termDf(t);
        const double ms = d > 0 ? s / d : kMissing;
        text.append(name).appendNumberRight(s, 16).appendInteger(d, 7).appendNumberRight(ms, 15);
        const int code = errorCode(t);
        double e = 0.0;
        int dfX = 0;
        if (code == 1 && mse > 0.0) {
            e = mse;
            dfX = rounded(dfE);
        } else if (code >= 2 && code - 2 < nT) {
            const int k = code - 2;
            e = termDf(k) > 0 && termSS(k) != 0.0 ? termSS(k) / termDf(k) : 0.0;
            dfX = termDf(k);
        }
        if (e > 0.0 && !isMissing(ms)) {
            const double f = ms / e;
            std::string marker(5, ' ');
            if (!denominators.empty()) {
                const auto at = std::find(denominators.begin(), denominators.end(), code);
                marker = "(" + std::to_string(at == denominators.end() ? 0 : at - denominators.begin() + 1) + ")";
                marker.resize(5, ' ');
            }
            const double p = kit::fDistribution(f, d, dfX, kit::Tail::Upper);
            text.appendFixed(f, 11, 2).append(marker).appendFixed(p, 6, 4);
            if (p < alpha)
                ++significant;
        }
        text.endLine();
    };

    text.appendString(strings::kMainEffectsHeading).endLine();
    for (int f = 0; f < nF && f < nT; ++f)
        if (included(f))
            termLine(f, source(std::string(" ") + static_cast<char>('A' + f) + ":" +
                               r.columnTable[static_cast<std::size_t>(f)].expression));
    text.endLine();
    if (nT > nF) {
        text.appendString(strings::kInteractionsHeading).endLine();
        for (int t = nF; t < nT; ++t)
            if (included(t))
                termLine(t, " " + label(t) + std::string(15, ' '));
        text.endLine();
    }
    text.appendString(strings::kResidualSource);
    text.appendNumberRight(isMissing(mse) ? 0.0 : mse * dfE, 16).appendInteger(rounded(dfE), 7);
    text.appendNumberRight(mse, 15).endLine();
    text.rule(kRule);
    text.appendString(strings::kTotalSource)
        .appendNumberRight(results.totalSumOfSquares, 16)
        .appendInteger(rounded(results.observationCount) - 1, 7)
        .endLine();
    text.rule(kRule);
    if (denominators.empty()) {
        text.appendString(strings::kResidualDenominator).endLine();
    } else {
        text.appendString(strings::kDenominatorsTitle).endLine();
        text.appendString(strings::kDenominatorResidual).endLine();
        for (std::size_t j = 0; j < denominators.size(); ++j)
            text.append("   (" + std::to_string(j + 1) + ") " + label(denominators[j] - 2)).endLine();
        text.endLine();
    }
    r.paneResults[kResultSignificantEffects] = significant;
    return FinishTextPane(context, view, slot, item, text);
}

} // namespace orvan
