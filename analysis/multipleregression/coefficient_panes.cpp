// The analysis summary, the conditional sums of squares, the confidence intervals of the
// coefficients and the correlations of their estimates.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/distributions/distributions.h"
#include "kit/distributions/wrappers.h"
#include "kit/number_text.h"
#include "kit/pane_tables.h"
#include "kit/pane_text.h"
#include "analysis/multipleregression/multiple_regression_analysis.h"
#include "analysis/multipleregression/multiple_regression_strings.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace strings = multireg_strings;
using namespace records::multipleregression;
using records::isMissing;
using records::kMissing;

// Width in characters of the name column. The coefficient tables, the analysis of variance and the
// correlation rows share it, so their figures start at the same place.
constexpr int kNameWidth = 17;
// Equal to the width of 15 that the correlations are printed in, so a right-aligned heading ends
// above the last digit of its column. With the name column, a full line takes 17 + 4 * 15 = 77
// characters.
constexpr int kHeaderWidth = 15;
constexpr int kCorrelationColumns = 4;

// The result is exactly kNameWidth characters: a longer name loses its tail and a shorter one is
// padded with blanks, so two names that agree in their first 17 characters look alike.
std::string nameColumn(const std::string& name)
{
    std::string column = name.substr(0, kNameWidth);
    column.resize(kNameWidth, ' ');
    return column;
}

// A line label of the analysis of variance, laid out in the width of the name column, which the
// regression labels it shares with Simple Regression are narrower than.
std::string label(int stringId)
{
    return programContext().loadString(stringId);
}

// Only the source width is set here; the other members of the shape keep their own defaults.
constexpr tables::AnovaShape kAnovaShape{.source = kNameWidth};

// The fit as the panes read it: the terms in the model in work-matrix order.
class FitView {
public:
    // Terms come out in ascending order, the constant first as term 0 and column j as j + c_. With
    // a constant and in-model flags 1, 0, 1 they are 0, 1, 3; without a constant they are 0, 2.
    explicit FitView(AnalysisRecord& record) : record_(record), results_(multiRegResults(record))
    {
        c_ = record.optionBlock1[kWordConstant] != 0 ? 1 : 0;
        k_ = record.columnCount;
        const auto* flags = record.variableTable[kEntryInModel].flags();
        if (c_)
            terms_.push_back(0);
        // Flags may be absent or fewer than the columns; a column without a flag counts as out of
        // the model.
        for (int j = 0; j < k_; ++j)
            if (flags && static_cast<std::size_t>(j) < flags->size() && (*flags)[static_cast<std::size_t>(j)] != 0)
                terms_.push_back(j + c_);
        // Stays null when the record has no work matrix, as after a fit that failed and had its
        // blocks emptied; valid() tests just this.
        work_ = record.variableTable[kEntryWork].numbers();
    }

    AnalysisRecord& record() { return record_; }
    const MultiRegResults& results() const { return results_; }
    const std::vector<int>& terms() const { return terms_; }
    bool isConstant(int term) const { return c_ == 1 && term == 0; }
    // For the constant this gives -1, which is no index, so callers test isConstant() before they
    // use it or name().
    int column(int term) const { return term - c_; } // columnTable index of a variable's term
    bool constant() const { return c_ == 1; }
    const std::string& name(int term) const
    {
        return record_.columnTable[static_cast<std::size_t>(column(term))].expression;
    }
    int n() const { return countOf(results_.n); }
    int modelDf() const { return countOf(results_.modelDf); }
    int residualDf() const { return countOf(results_.residualDf); }
    int totalDf() const { return countOf(results_.totalDf); }
    // Indexed by term number, not by position in terms(): a variable left out of the model still
    // has its place in the array.
    double coefficient(int term) const { return results_.coefficients[static_cast<std::size_t>(term)]; }
    double standardError(int term) const { return results_.standardErrors[static_cast<std::size_t>(term)]; }
    // Element [i][j] of the work matrix.
    double work(int i, int j) const
    {
        // The matrix is square and stored row by row, with a side one larger than the number of
        // possible terms, variables outside the model included. With a constant and 3 columns the
        // side is 5, and element [2][3] is at 2 * 5 + 3 = 13. Call it only when valid() is true.
        const std::size_t m = static_cast<std::size_t>(c_ + k_ + 1);
        return (*work_)[static_cast<std::size_t>(i) * m + static_cast<std::size_t>(j)];
    }
    bool valid() const { return work_ != nullptr; }

private:
    // The view borrows the record, its results and its work block. A refit empties and refills
    // these, so a view must not be kept across one.
    AnalysisRecord& record_;
    const MultiRegResults& results_;
    int c_ = 1;
    int k_ = 0;
    std::vector<int> terms_;
    const std::vector<double>* work_ = nullptr;
};

// The name of a term's row: the constant's own text, or the variable's name cut to the column.
std::string termName(const FitView& fit, int term, int constantString)
{
    // The constant has no entry in columnTable, so its text comes from the resources. The id is a
    // parameter because the summary and the intervals pane use different strings for it.
    return fit.isConstant(term) ? label(constantString) : nameColumn(fit.name(term));
}

// The data-error form of the summary: the variables and what went wrong.
int storeErrorSummary(AnalysisContext& context, records::PaneView* view, int slot, int item, AnalysisRecord& record)
{
    // Written from the record's input entries alone, with no use of the fit, since a record in
    // error need not have one.
    PaneTextBuilder text(context);
    text.appendString(kProcCode + item).endLine().endLine();
    text.appendString(ids::kLabelDependentVariable).append(record.variableTable[kEntryDependent].expression).endLine();
    text.appendString(ids::kLabelIndependentVariables).endLine();
    for (int j = 0; j < record.columnCount; ++j)
        text.append("     ").append(record.columnTable[static_cast<std::size_t>(j)].expression).endLine();
    if (!record.selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record.selectionEntry.expression).endLine();
    text.endLine();
    const std::string& weight = record.variableTable[kEntryWeight].expression;
    if (!weight.empty())
        text.appendString(ids::kLabelWeightVariable).append(weight).endLine();
    text.endLine();
    // The ids 1 to 4 are mapped to texts of their own, 1042 and 1105 are string ids already, and
    // 1008 prints the note stored in the record, which can name a variable. Other ids get the
    // default message.
    switch (record.errorMessageId) {
    case 1:
        text.appendString(ids::kInvalidData);
        break;
    case 2:
        text.appendString(ids::kOutOfMemory);
        break;
    case 3:
        text.appendString(ids::kNoValues);
        break;
    case 4:
        text.appendString(strings::kTooFewRows);
        break;
    case 1042:
    case 1105:
        text.appendString(record.errorMessageId);
        break;
    case 1008:
        text.append(multiRegNote(record));
        break;
    default:
        text.appendString(ids::kInputNotInFile);
        break;
    }
    text.endLine();
    return StorePaneText(view, slot, item, text.text());
}

// A pane of the fitted model: nothing while the record holds no valid fit.
template <class Body> int fitPane(records::PaneView* view, int slot, int item, Body&& body)
{
    // The view is built anew for each call and the body runs only when the work matrix is there,
    // so bodies may call work() without testing valid() again.
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const FitView fit(record);
        return fit.valid() ? body(context, record, fit) : 0;
    });
}

} // namespace

// Besides its text, the pane leaves R-squared, adjusted R-squared, the model's P-value, the
// standard error and the largest P-value of a variable in the record's pane results. These figures
// are as current as the last run of this pane.
int MultiRegSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    // This has to come before the test of the fit: a failed fit leaves no work matrix, and valid()
    // would end the pane before the message was written.
    if (record->errorMessageId != 0) {
        storeErrorSummary(context, view, slot, item, *record);
        return 1;
    }
    FitView fit(*record);
    if (!fit.valid())
        return 0;
    const MultiRegResults& r = fit.results();
    const int n = fit.n();
    const int dfM = fit.modelDf();
    const int dfR = fit.residualDf();
    const int c = fit.constant() ? 1 : 0;
    const double ssm = r.modelSumOfSquares;
    const double sse = r.residualSumOfSquares;
    const double sst = r.totalSumOfSquares;
    // With no variable in the model there is nothing to divide by, so the mean square is missing
    // instead of 0 / 0.
    const double msm = dfM >= 1 ? ssm / dfM : kMissing;
    const int termsInModel = c + dfM;
    // These starting values are what is shown when no residual variation is left, or no rows
    // beyond the terms: an error of 0, an R-squared of 100, an adjusted R-squared of 0 and no
    // F-ratio.
    double mse = 0.0;
    double se = 0.0;
    double r2 = 100.0;
    double adjusted = 0.0;
    double f = kMissing;
    // Keeps the divisions below from a zero denominator: n - termsInModel is positive and so is
    // mse.
    if (n > termsInModel && sse > 0.0) {
        mse = sse / dfR;
        se = std::sqrt(mse);
        // With ssm = 80, sst = 100, n = 25, a constant and 4 variables, r2 is 80 and the adjusted
        // value 100 * (1 - 24 / 20 * 0.2) = 76. With ssm = 10 the same formula gives -8, which is
        // raised to 0.
        r2 = 100.0 * ssm / sst;
        // The degrees of freedom of the total: n - 1 about the mean, n about 0.
        adjusted = std::max(0.0, 100.0 * (1.0 - static_cast<double>(n - c) / (n - termsInModel) * (1.0 - r2 / 100.0)));
        f = msm / mse;
    }
    // With no variable in the model msm is the missing value, and dividing it by mse above gave a
    // number that means nothing; F is set back to missing so that the P-value is missing too.
    if (dfM == 0)
        f = kMissing;
    const double modelP = isMissing(f) ? kMissing : kit::fDistribution(f, dfM, dfR, kit::Tail::Upper);

    PaneTextBuilder text(context);
    text.appendString(strings::kSummaryTitle).endLine();
    text.appendString(strings::kSummaryRule).endLine();
    text.appendString(ids::kLabelDependentVariable).append(record->variableTable[kEntryDependent].expression).endLine();
    text.appendString(strings::kSummaryRule).endLine();
    text.appendString(strings::kCoefficientHeading1).endLine();
    text.appendString(strings::kCoefficientHeading2).endLine();
    text.appendString(strings::kSummaryRule).endLine();

    double largestP = kMissing;
    // Cleared before the loop so that an earlier model's value does not survive when no variable
    // gets a P-value. The column number is not cleared, so it means something only while this
    // value is not missing.
    record->paneResultDoubles[kTestLargestP] = kMissing;
    const tables::CoefficientTable coefficients(tables::CoefficientTestsShape(kNameWidth));
    for (int term : fit.terms()) {
        const double b = fit.coefficient(term);
        double s = fit.standardError(term);
        double t = kMissing;
        double p = kMissing;
        // Three cases: with residual degrees of freedom and a positive error, t and P are
        // computed; with a zero error they stay missing and the 0 is printed; without residual
        // degrees of freedom the error is missing as well.
        if (dfR > 0 && s > 0.0) {
            t = b / s;
            // Two-sided: the upper tail beyond |t| is doubled, so t = -2.5 and t = 2.5 give the
            // same P-value.
            p = 2.0 * kit::tDistribution(std::fabs(t), dfR, kit::Tail::Upper);
        } else if (dfR <= 0) {
            s = kMissing;
        }
        text.append(coefficients.row(termName(fit, term, strings::kConstantName), {b, s, t, p})).endLine();
        // The constant does not compete for the largest P-value. The comparison is strict, so of
        // two equal values the earlier column is kept.
        if (!fit.isConstant(term) && !isMissing(p) && (isMissing(largestP) || p > largestP)) {
            largestP = p;
            record->paneResultDoubles[kTestLargestP] = p;
            record->paneResults[kResultLargestPColumn] = fit.column(term);
        }
    }

    text.appendString(strings::kSummaryRule).endLine().endLine();
    text.appendString(strings::kAnovaTitle).endLine();
    text.appendString(strings::kSummaryRule).endLine();
    text.appendString(strings::kAnovaHeading).endLine();
    text.appendString(strings::kSummaryRule).endLine();
    const tables::AnovaTable anova(kAnovaShape);
    text.append(anova.tested(label(strings::kModelLine), ssm, dfM, msm, f, modelP)).endLine();
    text.append(anova.untested(label(strings::kResidualLine), sse, dfR, mse)).endLine();
    text.appendString(strings::kSummaryRule).endLine();
    // Without a constant the total is taken about 0 instead of the mean, and its label says so.
    text.append(anova.total(label(c ? strings::kTotalCorrectedLine : strings::kTotalLine), sst, fit.totalDf()))
        .endLine()
        .endLine();

    text.appendString(strings::kRSquaredLabel).append(FormatNumber(r2, 16)).append(" ");
    text.appendString(strings::kPercent).endLine();
    text.appendString(strings::kAdjustedRSquaredLabel).append(FormatNumber(adjusted, 16)).append(" ");
    text.appendString(strings::kPercent).endLine();
    text.appendString(strings::kStandardErrorLabel).append(FormatNumber(se, 16)).endLine();
    text.appendString(strings::kMeanAbsoluteErrorLabel).append(FormatNumber(r.meanAbsoluteError, 16)).endLine();
    text.appendString(strings::kDurbinWatsonLabel).append(FormatNumber(r.durbinWatson, 16)).endLine().endLine();

    // For a fitted model the note is the stepwise report, or empty when no selection was run.
    const std::string& note = multiRegNote(*record);
    if (!note.empty())
        text.endLine().append(note).endLine();
    // Stored after the text is composed and before the pane is finished; modelP may be the missing
    // value, so readers have to test it.
    record->paneResultDoubles[kTestRSquared] = r2;
    record->paneResultDoubles[kTestAdjustedRSquared] = adjusted;
    record->paneResultDoubles[kTestModelP] = modelP;
    record->paneResultDoubles[kTestStandardError] = se;
    if (const int excluded = record->optionBlock1[kWordExcludedCount]; excluded > 0)
        text.endLine().appendFormatted(strings::kExcludedRows, {excluded});
    return FinishTextPane(context, view, slot, item, text);
}

int MultiRegSequentialAnovaPane(records::PaneView* view, int slot, int item)
{
    return fitPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord&, const FitView& fit) {
        // The sums of squares are those the fit stored for each variable in turn; this pane adds
        // the tests and does no fitting.
        const MultiRegResults& r = fit.results();
        const int dfR = fit.residualDf();
        // A zero here stands for no usable error, and the mse > 0 test in the loop turns it into a
        // missing F-ratio.
        const double mse = dfR > 0 ? r.residualSumOfSquares / dfR : 0.0;

        PaneTextBuilder text(context);
        text.appendString(strings::kSequentialTitle).endLine();
        text.appendString(strings::kSequentialRule).endLine();
        text.appendString(strings::kSequentialHeading).endLine();
        text.appendString(strings::kSequentialRule).endLine();
        const tables::AnovaTable anova(kAnovaShape);
        for (int term : fit.terms()) {
            if (fit.isConstant(term))
                continue;
            // Element 0 is not a variable's: column j is at j + 1 whether or not a constant was
            // fitted, unlike the coefficients, which are indexed by term.
            const double s = r.sequential[static_cast<std::size_t>(fit.column(term) + 1)];
            // Without a residual mean square the F-ratio and P-value columns stay blank.
            const double f = dfR > 0 && mse > 0.0 ? s / mse : kMissing;
            const double p = isMissing(f) ? kMissing : kit::fDistribution(f, 1, dfR, kit::Tail::Upper);
            // Each variable has one degree of freedom, so its mean square equals its sum of
            // squares and s is passed for both.
            text.append(anova.tested(nameColumn(fit.name(term)), s, 1, s, f, p)).endLine();
        }
        text.appendString(strings::kSequentialRule).endLine();
        // The closing line carries the model's sum of squares and degrees of freedom, not those of
        // all the data.
        text.append(anova.total(label(strings::kModelLine), r.modelSumOfSquares, fit.modelDf())).endLine();
        return FinishTextPane(context, view, slot, item, text);
    });
}

int MultiRegCoefficientIntervalsPane(records::PaneView* view, int slot, int item)
{
    return fitPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record, const FitView& fit) {
        const int dfR = fit.residualDf();
        PaneTextBuilder text(context);
        // Student's t needs at least one residual degree of freedom; without it one line of
        // explanation is stored as the whole pane.
        if (dfR == 0) {
            text.appendString(strings::kNoIntervals).endLine();
            return StorePaneText(view, slot, item, text.text());
        }
        const double level = record.optionValue(kValueConfidence);
        const double l = level / 100.0;
        // The level is split over two tails: 95 gives l = 0.95 and the quantile at 0.95 + 0.025 =
        // 0.975.
        const double t = TQuantile(l + (1.0 - l) / 2.0, dfR);

        text.append(FormatNumber(level, 16)).appendString(strings::kIntervalsTitle).endLine();
        text.appendString(strings::kIntervalsRule).endLine();
        text.appendString(strings::kIntervalsHeading1).endLine();
        text.appendString(strings::kIntervalsHeading2).endLine();
        text.appendString(strings::kIntervalsRule).endLine();
        const tables::CoefficientTable intervals(tables::CoefficientLimitsShape(kNameWidth));
        for (int term : fit.terms()) {
            const double b = fit.coefficient(term);
            const double s = fit.standardError(term);
            // The limits lie at equal distances about the estimate: b = 2, s = 0.5 and t = 2.1
            // give 0.95 and 3.05.
            text.append(intervals.row(termName(fit, term, strings::kIntervalsConstant), {b, s, b - t * s, b + t * s}))
                .endLine();
        }
        text.appendString(strings::kIntervalsRule).endLine();
        return FinishTextPane(context, view, slot, item, text);
    });
}

int MultiRegCoefficientCorrelationsPane(records::PaneView* view, int slot, int item)
{
    return fitPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record, const FitView& fit) {
        PaneTextBuilder text(context);
        // Without residual degrees of freedom the pane stores its message and returns here,
        // leaving the stored number of correlated pairs as it was.
        if (fit.residualDf() == 0) {
            text.appendString(strings::kNoCorrelations).endLine();
            return StorePaneText(view, slot, item, text.text());
        }
        text.appendString(strings::kCorrelationsTitle).endLine();
        text.appendString(strings::kCorrelationsRule).endLine();
        int correlated = 0;
        const std::vector<int>& terms = fit.terms();
        const std::size_t count = terms.size();
        // The square table is cut into blocks of four columns, each with a heading and all the
        // rows. Six terms give a block for positions 0 to 3 and one for 4 and 5.
        for (std::size_t first = 0; first < count; first += kCorrelationColumns) {
            const std::size_t last = std::min(count, first + kCorrelationColumns);
            text.append(std::string(kNameWidth, ' '));
            for (std::size_t b = first; b < last; ++b) {
                if (fit.isConstant(terms[b])) {
                    text.appendString(strings::kCorrelationsConstantHeader);
                    continue;
                }
                const std::string header = fit.name(terms[b]).substr(0, kHeaderWidth);
                // The heading was cut to kHeaderWidth just above, so the difference cannot go
                // below zero and wrap round to a huge count of blanks.
                text.append(std::string(static_cast<std::size_t>(kHeaderWidth) - header.size(), ' ')).append(header);
            }
            text.endLine();
            for (std::size_t a = 0; a < count; ++a) {
                const int i = terms[a];
                if (fit.isConstant(i))
                    text.appendString(strings::kCorrelationsConstantName);
                else
                    text.append(nameColumn(fit.name(i)));
                for (std::size_t b = first; b < last; ++b) {
                    const int j = terms[b];
                    // An element divided by the root of the product of its two diagonal elements,
                    // so a scale factor common to the whole matrix, such as the residual mean
                    // square, cancels and need not be applied.
                    const double correlation = fit.work(j, i) / std::sqrt(fit.work(j, j) * fit.work(i, i));
                    text.appendFixed(correlation, 15, 4);
                    // Positions a and b run over the whole term list, not the block, so b > a
                    // takes each pair once however the table is cut. The constant, when present,
                    // is at position 0, so testing the row alone keeps it out of the count.
                    if (b > a && !fit.isConstant(i) && std::fabs(correlation) > 0.5)
                        ++correlated;
                }
                text.endLine();
            }
            text.appendString(strings::kCorrelationsRule).endLine();
        }
        record.paneResults[kResultCorrelatedPairs] = correlated;
        return FinishTextPane(context, view, slot, item, text);
    });
}

} // namespace orvan
