// The text panes of Simple Regression: analysis summary, lack of fit, predicted values,
// comparison of alternative models, unusual residuals and influential points. Each reads the
// fit in the results area and computes what it prints through the plain functions of the fit.

#include "analysis/simpleregression/simple_regression_panes.h"

#include <cmath>
#include <cstdlib>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/number_text.h"
#include "kit/pane_tables.h"
#include "kit/pane_text.h"
#include "kit/sample_statistics.h"
#include "analysis/simpleregression/simple_regression_analysis.h"
#include "analysis/simpleregression/simple_regression_fit.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::simpleregression;
using records::isMissing;
using records::kMissing;

// These kinds share errorMessageId with plain string ids, and failureMessage tells the two sorts
// apart.
constexpr int kOutOfMemoryKind = 2;
constexpr int kOutsideDomainKind = 4;
// A long list of rows stops once the pane holds this much text.
constexpr std::size_t kListTextLimit = 60000;

// The number also serves as an offset from kSimpleRegModelFirst to the model's name string.
int modelOf(const AnalysisRecord& record)
{
    return record.optionBlock1[layout::kWordModel];
}

// Turns the record's error into a string id: the two kinds are translated, two values already are
// string ids and pass through, and anything else reads as input that is not in the file.
int failureMessage(int error)
{
    switch (error) {
    case kOutOfMemoryKind:
        return ids::kOutOfMemory;
    case ids::kAllValuesEqual:
    case ids::kValuesTooLarge:
        return error;
    case kOutsideDomainKind:
        return ids::kSimpleRegOutsideDomain;
    default:
        return ids::kInputNotInFile;
    }
}

// Source, sum of squares, Df, mean square, F-ratio, P-value.
constexpr tables::AnovaShape kAnovaShape{.source = 15};
// Intercept and slope: estimate, standard error, t statistic, P-value.
const tables::CoefficientTable& coefficientTable()
{
    // Built on the first call and kept, so later summaries reuse the same table.
    static const tables::CoefficientTable table(tables::CoefficientTestsShape(15));
    return table;
}

// The analysis of variance table's opening that items 1 and 2 share, each with its own strings:
// the title, the headings between rules, the model and residual rows and a rule.
void anovaOpening(AnalysisContext& context, PaneTextBuilder& text, const SimpleRegSummary& summary,
                  const layout::Results& fit, int title, int rule, int headings)
{
    text.appendString(title).endLine();
    text.appendString(rule).endLine();
    text.appendString(headings).endLine();
    text.appendString(rule).endLine();
    const tables::AnovaTable table(kAnovaShape);
    // The model has one degree of freedom, so its mean square equals its sum of squares and ssr is
    // passed twice. With a single predictor F is the square of the slope's t, so the slope's
    // P-value serves here too: t = 3 gives F = 9 with the same P.
    text.append(table.tested(context.loadString(ids::kSimpleRegModelRow), summary.ssr, 1, summary.ssr, summary.f,
                             summary.slope.p))
        .endLine();
    text.append(table.untested(context.loadString(ids::kSimpleRegResidualRow), fit.sse, summary.dfError, summary.mse))
        .endLine();
    text.appendString(rule).endLine();
}

// The total row that items 1 and 2 share.
void totalRow(AnalysisContext& context, PaneTextBuilder& text, const SimpleRegSummary& summary,
              const layout::Results& fit)
{
    text.append(tables::AnovaTable(kAnovaShape)
                    .total(context.loadString(ids::kSimpleRegTotalRow), fit.syy, summary.dfTotal))
        .endLine();
}

// The ascending order of X that the lack-of-fit groups follow, sorted once per begin.
std::span<const int> rowsByX(AnalysisRecord& record, std::span<const double> x)
{
    // The stored order is reused while the flag is set and the size matches. The size test cannot
    // notice new X values in the same number of rows, so whoever replaces the data must clear
    // sortedFlag, or the lack-of-fit groups would follow the old order.
    if (!record.sortedFlag || record.sortIndex.size() != x.size()) {
        record.sortIndex = SortValues(x, false);
        record.sortedFlag = 1;
    }
    return record.sortIndex;
}

// The table of items 5 and 6: its title, rule and headings, and the message for a fit without
// four rows or without scatter about the line, where no row can be judged.
struct RowListPane {
    platform::StringId title;
    platform::StringId rule;
    platform::StringId headings1;
    platform::StringId headings2;
    platform::StringId cannotCompute;
};

// Items 5 and 6: the frame and the table's headings; the body lists the rows and closes the table.
template <class Body> int rowListPane(records::PaneView* view, int slot, int item, const RowListPane& pane, Body&& body)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const layout::Results& fit = simpleRegResults(record);
        // Judging a row against a line fitted without it costs three degrees of freedom, two for
        // the coefficients and one for the row, so four rows are the least that leave one. The
        // negated comparison also turns away a sum of squares that is not a number.
        if (countOf(fit.n) < 4 || !(fit.sse > 0.0))
            return StorePaneText(view, slot, item, context.loadString(pane.cannotCompute));
        PaneTextBuilder text(context);
        // The rule appears twice, above and below the headings; the third one, under the rows, is
        // left to the body.
        for (const platform::StringId line : {pane.title, pane.rule, pane.headings1, pane.headings2, pane.rule})
            text.appendString(line).endLine();
        // The body runs after the check above, so it can rely on at least four rows and a positive
        // sse.
        body(record, fit, text);
        return FinishTextPane(context, view, slot, item, text);
    });
}

// How many rows a list held, and how many of those lay beyond its second limit.
struct ListedRows {
    // Rows past the second limit count here too: sizes 2.5 and 3.5 with limits 2 and 3 give listed
    // 2 and beyond 1.
    int listed = 0;
    int beyond = 0;
};

// The used rows whose `measure` exceeds `listAbove`, each as its row number, X, Y and fitted value
// followed by the columns `rest` adds, counted with those beyond `countAbove`; a long list stops.
template <class Measure, class Rest>
ListedRows listRows(const AnalysisRecord& record, const layout::Results& fit, PaneTextBuilder& text, double listAbove,
                    double countAbove, Measure&& measure, Rest&& rest)
{
    ListedRows counts;
    const int model = modelOf(record);
    const SimpleRegData data = simpleRegData(record);
    // The columns may differ in length; a row needs both an X and a Y, so the shorter one sets the
    // end.
    const std::size_t rows = std::min(data.x.size(), data.y.size());
    for (std::size_t i = 0; i < rows; ++i) {
        // Tested before each row, so the row that passes the limit is still printed whole. Rows
        // after the dots are neither printed nor counted.
        if (text.text().size() > kListTextLimit) {
            text.append("...").endLine();
            break;
        }
        if (!data.used(i))
            continue;
        const SimpleRegRowDiagnostics d = SimpleRegDiagnose(fit, model, data.x[i], data.y[i]);
        const double size = measure(d);
        // A size equal to the limit is not listed, and written this way round the test also drops
        // a size that is not a number.
        if (!(size > listAbove))
            continue;
        ++counts.listed;
        if (size > countAbove)
            ++counts.beyond;
        // Rows are numbered from 1 in the text, so index 0 prints as 1. These four columns take 6
        // + 14 + 14 + 14 = 48 characters, and the columns of `rest` start after them.
        text.appendInteger(static_cast<int>(i) + 1, 6)
            .appendNumberRight(data.x[i], 14)
            .appendNumberRight(data.y[i], 14)
            .appendNumberRight(d.fitted, 14);
        // `rest` writes to the same text builder through its own capture, so it must run before
        // the line is ended.
        rest(d);
        text.endLine();
    }
    return counts;
}

} // namespace

// Fetches the record itself and deals with a failed fit on its own: it then names the variables
// and the reason, and leaves the results area unread. Otherwise it prints the coefficients, the
// analysis of variance and the correlation figures. Returns 0 without a record.
int SimpleRegSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    const std::string& yName = record->variableTable[0].expression;
    const std::string& xName = record->columnTable[0].expression;
    if (record->errorMessageId != 0) {
        // The heading's string id is the procedure code plus the item number, so the strings must
        // be numbered the same way as the items.
        text.appendString(layout::kProcCode + item).endLine().endLine();
        text.appendString(ids::kLabelDependentVariable).append(yName).endLine();
        text.appendString(ids::kLabelIndependentVariable).append(xName).endLine();
        if (!record->selectionEntry.expression.empty())
            text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
        text.endLine();
        text.appendString(failureMessage(record->errorMessageId)).endLine();
        // This path stores the text and returns before the pane results at the end are written.
        StorePaneText(view, slot, item, text.text());
        return 1;
    }
    const layout::Results& fit = simpleRegResults(*record);
    const int model = modelOf(*record);
    const SimpleRegSummary summary = SimpleRegSummarize(fit);

    // The model names must stand in the string table in the order of the model numbers, since the
    // number is added to the first id.
    text.appendString(ids::kSimpleRegSummaryTitle).appendString(ids::kSimpleRegModelFirst + model).endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    text.appendString(ids::kLabelDependentVariable).append(yName).endLine();
    text.appendString(ids::kLabelIndependentVariable).append(xName).endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    text.appendString(ids::kSimpleRegCoefficientHeadings1).endLine();
    text.appendString(ids::kSimpleRegCoefficientHeadings2).endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    // Both rows have the same four figures, so one loop prints them, the intercept first.
    for (const auto& [label, test] :
         {std::pair{ids::kSimpleRegIntercept, summary.intercept}, std::pair{ids::kSimpleRegSlope, summary.slope}})
        text.append(
                coefficientTable().row(context.loadString(label), {test.estimate, test.standardError, test.t, test.p}))
            .endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    if (model == layout::kMultiplicative)
        text.endLine().appendString(ids::kSimpleRegMultiplicativeNote).endLine();
    text.endLine().endLine();
    // The opening ends with a rule, so the total row has to follow directly to stand beneath it.
    anovaOpening(context, text, summary, fit, ids::kSimpleRegAnovaTitle, ids::kSimpleRegRule,
                 ids::kSimpleRegAnovaHeadings);
    totalRow(context, text, summary, fit);
    text.endLine();
    text.appendString(ids::kSimpleRegCorrelation).append(FormatNumber(summary.r, 16)).endLine();
    text.appendString(ids::kSimpleRegRSquared)
        .append(FormatNumber(summary.rSquared, 16))
        .append(" ")
        .appendString(ids::kSimpleRegPercent)
        .endLine();
    text.appendString(ids::kSimpleRegStandardError).append(FormatNumber(fit.s, 16)).endLine();
    // The count comes from the option words, not from the fit, and the line is left out when no
    // row is excluded.
    if (const int excluded = record->optionBlock1[layout::kWordExcludedRows]; excluded > 0)
        text.endLine().appendFormatted(ids::kSimpleRegExcludedRows, {excluded}).endLine();

    // The record keeps the numbers themselves beside the formatted text, so a reader need not
    // parse the pane.
    record->paneResultDoubles[layout::kResultCorrelation] = summary.r;
    record->paneResultDoubles[layout::kResultRSquared] = summary.rSquared;
    record->paneResultDoubles[layout::kResultSlopeP] = summary.slope.p;
    return FinishTextPane(context, view, slot, item, text);
}

// Splits the residual sum of squares into pure error, the scatter among rows with equal X, and
// lack of fit, the remainder. With X values 1, 1, 2, 3, 3 there are 5 rows and 3 distinct values:
// pure error has 5 - 3 = 2 degrees of freedom and lack of fit 3 - 2 = 1, together the 3 of the
// residual row.
int SimpleRegLackOfFitPane(records::PaneView* view, int slot, int item)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const layout::Results& fit = simpleRegResults(record);
        const SimpleRegData data = simpleRegData(record);
        const SimpleRegSummary summary = SimpleRegSummarize(fit);
        // rowsByX compares its stored order with the length of data.x, so it is given the whole
        // column, excluded rows included. It may store a new order in the record.
        const SimpleRegLackOfFit test = SimpleRegLackOfFitTest(data, rowsByX(record, data.x), modelOf(record), fit);

        PaneTextBuilder text(context);
        anovaOpening(context, text, summary, fit, ids::kSimpleRegLackOfFitTitle, ids::kSimpleRegLackOfFitRule,
                     ids::kSimpleRegLackOfFitHeadings);
        const tables::AnovaTable table(kAnovaShape);
        text.append(table.tested(context.loadString(ids::kSimpleRegLackOfFitRow), test.lackOfFitSS, test.lackOfFitDf,
                                 test.lackOfFitMS, test.f, test.p))
            .endLine();
        text.append(table.untested(context.loadString(ids::kSimpleRegPureErrorRow), test.pureErrorSS, test.pureErrorDf,
                                   test.pureErrorMS))
            .endLine();
        text.appendString(ids::kSimpleRegLackOfFitRule).endLine();
        // The total repeats the one in the summary; the two rows above it divide the residual row
        // and not the total.
        totalRow(context, text, summary, fit);
        text.endLine();

        record.paneResults[layout::kResultPureErrorDf] = test.pureErrorDf;
        record.paneResults[layout::kResultLackOfFitDf] = test.lackOfFitDf;
        record.paneResultDoubles[layout::kResultLackOfFitP] = test.p;
        return FinishTextPane(context, view, slot, item, text);
    });
}

// Prints one line for each X value in the options that the model can predict, with the limits at
// the shared confidence level.
int SimpleRegPredictionsPane(records::PaneView* view, int slot, int item)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const layout::Results& fit = simpleRegResults(record);
        const int model = modelOf(record);
        // The level is held as a percentage: it is printed as it stands with a percent sign after
        // it.
        const double level = record.optionValue(layout::kValueConfidence);

        PaneTextBuilder text(context);
        text.appendString(ids::kSimpleRegPredictionsTitle).endLine();
        text.appendString(ids::kSimpleRegPredictionsRule).endLine();
        // Places the level over each pair of limits. The rows have six columns of 13 characters,
        // so the prediction limits fill 27 to 52 and the mean limits 53 to 78; the two percentages
        // land on 40 to 45 and 66 to 71.
        text.append(std::string(39, ' ')).appendFixed(level, 5, 2).append("%");
        text.append(std::string(20, ' ')).appendFixed(level, 5, 2).append("%").endLine();
        text.appendString(ids::kSimpleRegPredictionsHeadings1).endLine();
        text.appendString(ids::kSimpleRegPredictionsHeadings2).endLine();
        text.appendString(ids::kSimpleRegPredictionsRule).endLine();
        for (int k = 0; k < layout::kPredictionCount; ++k) {
            // An X value that yields no prediction leaves no line, so the table can be shorter
            // than kPredictionCount.
            const auto prediction =
                SimpleRegPredict(fit, model, record.optionValue(layout::kValueFirstPrediction + k), level);
            if (!prediction)
                continue;
            // The prediction limits come before the mean limits, each pair with the lower first.
            // The headings and the percentages above rely on this order.
            for (double v : {prediction->x, prediction->predicted, prediction->lowerPrediction,
                             prediction->upperPrediction, prediction->lowerMean, prediction->upperMean})
                text.appendNumberRight(v, 13);
            text.endLine();
        }
        text.appendString(ids::kSimpleRegPredictionsRule).endLine();
        text.endLine();
        return FinishTextPane(context, view, slot, item, text);
    });
}

// Ranks the models from the data and the ranges, without reading the stored fit or the chosen
// model, and prints them in the order SimpleRegCompareModels returns.
int SimpleRegModelComparisonPane(records::PaneView* view, int slot, int item)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const auto ranked = SimpleRegCompareModels(simpleRegData(record), simpleRegRanges(record));

        PaneTextBuilder text(context);
        text.appendString(ids::kSimpleRegComparisonTitle).endLine();
        text.appendString(ids::kSimpleRegComparisonRule).endLine();
        text.appendString(ids::kSimpleRegComparisonHeadings).endLine();
        text.appendString(ids::kSimpleRegComparisonRule).endLine();
        for (std::size_t k = 0; k < ranked.size(); ++k) {
            const SimpleRegModelRank& row = ranked[k];
            text.appendString(ids::kSimpleRegComparisonModelFirst + row.model);
            // A missing r stays missing, since squaring the -32768 marker would give a large
            // number that no longer reads as missing. An r of -0.9 gives 81 percent; the sign
            // shows in the correlation column alone.
            const double rSquared = isMissing(row.r) ? kMissing : 100.0 * row.r * row.r;
            if (isMissing(row.r))
                text.appendString(ids::kSimpleRegNoFit);
            else
                text.appendFixed(row.r, 16, 4).appendFixed(rSquared, 15, 2).append("%");
            text.endLine();
            // The model and its R-squared go to the same rank k in two arrays, so readers must
            // pair them by that offset.
            record.paneResults[layout::kResultFirstRankedModel + k] = row.model;
            record.paneResultDoubles[layout::kResultFirstRankedRSquared + k] = rSquared;
        }
        text.appendString(ids::kSimpleRegComparisonRule).endLine();
        text.endLine();
        return FinishTextPane(context, view, slot, item, text);
    });
}

// Lists rows by the absolute studentized residual, those above 2, and counts those above 3 as
// well. A value of -2.5 is therefore listed, and it prints with its sign.
int SimpleRegUnusualResidualsPane(records::PaneView* view, int slot, int item)
{
    constexpr RowListPane kPane{ids::kSimpleRegResidualsTitle, ids::kSimpleRegResidualsRule,
                                ids::kSimpleRegResidualsHeadings1, ids::kSimpleRegResidualsHeadings2,
                                ids::kCannotComputeStudentized};
    const auto list = [](AnalysisRecord& record, const layout::Results& fit, PaneTextBuilder& text) {
        const ListedRows counts = listRows(
            record, fit, text, 2.0, 3.0, [](const SimpleRegRowDiagnostics& d) { return std::fabs(d.studentized); },
            [&](const SimpleRegRowDiagnostics& d) {
                text.appendNumberRight(d.residual, 14).appendFixed(d.studentized, 14, 2);
            });
        // Closes the table that rowListPane opened.
        text.appendString(ids::kSimpleRegResidualsRule).endLine();
        text.endLine();
        record.paneResults[layout::kResultResidualsAbove2] = counts.listed;
        record.paneResults[layout::kResultResidualsAbove3] = counts.beyond;
    };
    return rowListPane(view, slot, item, kPane, list);
}

// Lists rows whose leverage exceeds three times the average and counts those beyond five times.
// With 20 rows the average is 0.1, so the limits are 0.3 and 0.5. A leverage cannot exceed 1, so
// with 6 rows or fewer nothing is listed.
int SimpleRegInfluentialPointsPane(records::PaneView* view, int slot, int item)
{
    constexpr RowListPane kPane{ids::kSimpleRegInfluenceTitle, ids::kSimpleRegInfluenceRule,
                                ids::kSimpleRegInfluenceHeadings1, ids::kSimpleRegInfluenceHeadings2,
                                ids::kCannotComputeInfluence};
    const auto list = [](AnalysisRecord& record, const layout::Results& fit, PaneTextBuilder& text) {
        // The leverages of a line with two coefficients add up to 2, which makes the average 2 /
        // n. rowListPane has already turned away fits with fewer than four rows, so n is not zero
        // here.
        const double average = 2.0 / fit.n;
        const ListedRows counts = listRows(
            record, fit, text, 3.0 * average, 5.0 * average,
            [](const SimpleRegRowDiagnostics& d) { return d.leverage; },
            [&](const SimpleRegRowDiagnostics& d) {
                // Goes through SimpleRegListedStudentized, as Save Results does, where the unusual
                // residuals pane prints the field directly.
                text.appendFixed(SimpleRegListedStudentized(d), 14, 2).appendNumberRight(d.leverage, 14);
            });
        text.appendString(ids::kSimpleRegInfluenceRule).endLine();
        text.appendString(ids::kSimpleRegAverageLeverage).append(FormatNumber(average, 16)).endLine();
        text.endLine();
        record.paneResults[layout::kResultLeverageAbove3] = counts.listed;
        record.paneResults[layout::kResultLeverageAbove5] = counts.beyond;
        record.paneResultDoubles[layout::kResultAverageLeverage] = average;
    };
    return rowListPane(view, slot, item, kPane, list);
}

} // namespace orvan
