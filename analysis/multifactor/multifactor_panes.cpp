// The text panes of Multifactor ANOVA: the analysis summary and the analysis-of-variance table.

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/wrappers.h"
#include "kit/pane_tables.h"
#include "kit/pane_text.h"
#include "analysis/multifactor/multifactor_analysis.h"
#include "analysis/multifactor/multifactor_record.h"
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

// Width of the horizontal rules, in characters, in the analysis-of-variance table.
constexpr int kRule = 80;
constexpr int kSourceWidth = 20;
// Position in the record's variable table of the text that the summary shows for error 1053.
constexpr int kEntryNote = 9;
// Source, sum of squares, Df, mean square, F-ratio, P-value (a term's marker of its error term
// takes the first five places of the P-value's column).
constexpr tables::AnovaShape kAnovaShape{.source = kSourceWidth, .meanSquare = 15, .pValue = 11};

const records::VariableEntry& entry(const AnalysisRecord& record, int which)
{
    return record.variableTable[static_cast<std::size_t>(which)];
}

// A source column: the text cut or padded to 19 characters and a blank.
std::string source(std::string text)
{
    // Fixing the length keeps the columns after it aligned whatever the name's length. A factor
    // line spends three characters on the blank, letter and colon, so 16 remain for the factor's
    // name; a longer name is cut.
    text.resize(kSourceWidth - 1, ' ');
    return text + " ";
}

// Adds a half and truncates, so a stored 11.9999 prints as 12. This rounds to nearest for values
// from zero up, which is what degrees of freedom and counts are.
int rounded(double x)
{
    return static_cast<int>(x + 0.5);
}

} // namespace

// Returns 0 when the slot has no record. Otherwise it stores either an error message alone or the
// full summary, so the record's error id has to be checked before any results are read.
int MultiFactorSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    // A failed analysis replaces the whole pane with one message. Error 1053 takes its text from
    // the record's note entry, falling back to the general message when that entry holds no
    // characters.
    if (record->errorMessageId != 0) {
        const std::string* note = entry(*record, kEntryNote).characters();
        return StorePaneText(view, slot, item,
                             record->errorMessageId == 1053 && note ? *note
                                                                    : errorText(context, record->errorMessageId));
    }
    const int factors = record->optionBlock1[kWordFactors];
    const int covariates = record->optionBlock1[kWordCovariates];
    PaneTextBuilder text(context);
    // The title's string id is the base id plus the item number, so the title strings have to keep
    // the order of the item numbers.
    text.appendString(kProcCode + item).endLine().endLine();
    text.appendString(ids::kLabelDependentVariable).append(entry(*record, kEntryResponse).expression).endLine();
    text.appendString(ids::kLabelFactors).endLine();
    for (int f = 0; f < factors; ++f)
        text.append(std::string(8, ' ')).append(record->columnTable[static_cast<std::size_t>(f)].expression).endLine();
    // Covariates follow the factors in the column table: with 3 factors, the first covariate is
    // column 3.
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

// Prints covariates, main effects, interactions, residual and total in that order, counting the
// significant tests on the way. The error terms are gathered first because the lines need their
// marker numbers before the legend at the foot is written.
int MultiFactorAnovaTablePane(records::PaneView* view, int slot, int item)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& r) {
        const multifactor::RecordView v(r);
        const multifactor::AnovaResult& anova = v.anova();
        const int nF = v.factors();
        const int nC = v.covariates();
        const int nT = v.terms();
        const double mse = v.mse();
        const double dfE = v.dfE();
        // The confidence level is a percentage: 95 gives an alpha of 0.05.
        const double alpha = 1.0 - v.confidence() / 100.0;
        int significant = 0;

        // The denominators other than the residual, in order of first use.
        std::vector<int> denominators;
        // An error code of 1 is the residual, and k from 2 up is term k - 2. Codes 1, 4, 1, 4, 3
        // over the included terms give the list 4, 3, which numbers their markers (1) and (2).
        // Duplicates are dropped so that a denominator keeps one number.
        for (int t = 0; t < nT; ++t)
            if (v.included(t) && v.errorCode(t) >= 2 &&
                std::find(denominators.begin(), denominators.end(), v.errorCode(t)) == denominators.end())
                denominators.push_back(v.errorCode(t));

        const tables::AnovaTable table(kAnovaShape);
        PaneTextBuilder text(context);
        text.appendString(strings::kAnovaFor)
            .append(v.responseName())
            .appendString(v.adjusted() ? strings::kAdjustedTitle : strings::kSequentialTitle)
            .endLine();
        text.rule(kRule);
        text.appendString(strings::kAnovaColumns).endLine();
        text.rule(kRule);

        if (nC > 0) {
            text.appendString(strings::kCovariatesHeading).endLine();
            for (int c = 0; c < nC; ++c) {
                // Covariates come before the terms in the sums of squares, so c indexes them
                // directly, whereas termSS adds the covariate count.
                const double s = anova.sumOfSquares(c, v.adjusted());
                const std::string name = source(" " + r.columnTable[static_cast<std::size_t>(nF + c)].expression);
                // Covariates are tested against the residual whatever error terms the factors use.
                // Without a positive residual mean square there is no F-ratio, and the line is
                // printed untested.
                if (mse > 0.0) {
                    const double f = s / mse;
                    const double p = kit::fDistribution(f, 1.0, dfE, kit::Tail::Upper);
                    text.append(table.tested(name, s, 1, s, f, p));
                    if (p < alpha)
                        ++significant;
                } else {
                    text.append(table.untested(name, s, 1, s));
                }
                text.endLine();
            }
            text.endLine();
        }

        // Shared by main effects and interactions, so both are tested, marked and counted alike.
        // The caller passes a name already padded to the source column.
        const auto termLine = [&](int t, const std::string& name) {
            const double s = v.termSS(t);
            const int d = v.termDf(t);
            // A term without degrees of freedom gets a missing mean square instead of a division
            // by zero, which also sends it to the untested line.
            const double ms = d > 0 ? s / d : kMissing;
            const multifactor::ErrorTerm error = multifactor::ErrorTermOf(v, t);
            if (error.meanSquare > 0.0 && !isMissing(ms)) {
                const double f = ms / error.meanSquare;
                std::string marker(5, ' ');
                // Markers appear once some included term has a denominator other than the
                // residual; until then five blanks hold their place. A code not in the list prints
                // as (0), the residual.
                if (!denominators.empty()) {
                    const auto at = std::find(denominators.begin(), denominators.end(), error.code);
                    marker = "(" + std::to_string(at == denominators.end() ? 0 : at - denominators.begin() + 1) + ")";
                    marker.resize(5, ' ');
                }
                // The denominator brings its own degrees of freedom: mean squares of 12 and 4 give
                // F = 3, judged on d and error.df rather than on the residual's.
                const double p = kit::fDistribution(f, d, error.df, kit::Tail::Upper);
                text.append(table.tested(name, s, d, ms, f, p, marker));
                if (p < alpha)
                    ++significant;
            } else {
                text.append(table.untested(name, s, d, ms));
            }
            text.endLine();
        };

        text.appendString(strings::kMainEffectsHeading).endLine();
        // The first nF terms are the main effects, lettered from A in factor order. Terms left out
        // of the model are skipped but keep their letters, so the interaction labels still match.
        for (int f = 0; f < nF && f < nT; ++f)
            if (v.included(f))
                termLine(f, source(std::string(" ") + static_cast<char>('A' + f) + ":" + v.factorName(f)));
        text.endLine();
        if (nT > nF) {
            text.appendString(strings::kInteractionsHeading).endLine();
            for (int t = nF; t < nT; ++t)
                if (v.included(t))
                    termLine(t, " " + v.termLabel(t) + std::string(15, ' '));
            text.endLine();
        }
        // The residual sum of squares is rebuilt from its mean square: 2.5 on 12 degrees of
        // freedom gives 30. With a missing mean square the sum shows as 0.
        text.append(table.untested(context.loadString(strings::kResidualSource), isMissing(mse) ? 0.0 : mse * dfE,
                                   rounded(dfE), mse))
            .endLine();
        text.rule(kRule);
        // Total degrees of freedom are one less than the observations: 24 give 23.
        text.append(table.total(context.loadString(strings::kTotalSource), anova.totalSumOfSquares,
                                rounded(anova.observationCount) - 1))
            .endLine();
        text.rule(kRule);
        // The foot explains the markers, so it must follow the same test as the lines: an empty
        // list printed none, and one sentence is enough.
        if (denominators.empty()) {
            text.appendString(strings::kResidualDenominator).endLine();
        } else {
            text.appendString(strings::kDenominatorsTitle).endLine();
            text.appendString(strings::kDenominatorResidual).endLine();
            // Numbers must run in list order to agree with the markers above; a code of 5 names
            // term 3.
            for (std::size_t j = 0; j < denominators.size(); ++j)
                text.append("   (" + std::to_string(j + 1) + ") " + v.termLabel(denominators[j] - 2)).endLine();
            text.endLine();
        }
        // Covariates and terms with a P-value strictly below alpha are both in this count, which
        // is left in the record along with the pane.
        r.paneResults[kResultSignificantEffects] = significant;
        return FinishTextPane(context, view, slot, item, text);
    });
}

} // namespace orvan
