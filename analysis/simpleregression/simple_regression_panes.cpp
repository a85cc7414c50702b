// The text panes of Simple Regression: analysis summary, lack of fit, predicted values,
// comparison of alternative models, unusual residuals and influential points. Each reads the
// fit in the results area and computes what it prints through the plain functions of the fit.

#include "analysis/simpleregression/simple_regression_panes.h"

#include <cmath>
#include <cstdlib>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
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

constexpr int kOutOfMemoryKind = 2;
constexpr int kOutsideDomainKind = 4;
// A long list of rows stops once the pane holds this much text.
constexpr std::size_t kListTextLimit = 60000;

int modelOf(const AnalysisRecord& record)
{
    return record.optionBlock1[layout::kWordModel];
}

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
    static const tables::CoefficientTable table(tables::CoefficientTestsShape(15));
    return table;
}

// The analysis of variance rows that items 1 and 2 share: the model and the residual.
void modelAndResidualRows(AnalysisContext& context, PaneTextBuilder& text, const SimpleRegSummary& summary,
                          const layout::Results& fit)
{
    const tables::AnovaTable table(kAnovaShape);
    text.append(table.tested(context.loadString(ids::kSimpleRegModelRow), summary.ssr, 1, summary.ssr, summary.f,
                             summary.slope.p))
        .endLine();
    text.append(table.untested(context.loadString(ids::kSimpleRegResidualRow), fit.sse, summary.dfError, summary.mse))
        .endLine();
}

// The total row that items 1 and 2 share.
void totalRow(AnalysisContext& context, PaneTextBuilder& text, const SimpleRegSummary& summary,
              const layout::Results& fit)
{
    text.append(tables::AnovaTable(kAnovaShape)
                    .total(context.loadString(ids::kSimpleRegTotalRow), fit.syy, summary.dfTotal))
        .endLine();
}

struct PaneRecord {
    AnalysisContext& context;
    AnalysisRecord* record;
};

PaneRecord paneRecord(int slot)
{
    AnalysisContext& context = programContext();
    return {context, frameworkRecord(context, slot)};
}

// The ascending order of X that the lack-of-fit groups follow, sorted once per begin.
std::span<const int> rowsByX(AnalysisRecord& record, std::span<const double> x)
{
    if (!record.sortedFlag || record.sortIndex.size() != x.size()) {
        record.sortIndex = SortValues(x, false);
        record.sortedFlag = 1;
    }
    return record.sortIndex;
}

// The rows items 5 and 6 list, with the stop of a long list.
template <class Row> void eachUsedRow(const AnalysisRecord& record, PaneTextBuilder& text, Row&& row)
{
    const SimpleRegData data = simpleRegData(record);
    const std::size_t rows = std::min(data.x.size(), data.y.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (text.text().size() > kListTextLimit) {
            text.append("...").endLine();
            return;
        }
        if (data.used(i))
            row(static_cast<int>(i) + 1, data.x[i], data.y[i]);
    }
}

} // namespace

int SimpleRegSummaryPane(records::PaneView* view, int slot, int item)
{
    auto [context, record] = paneRecord(slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    const std::string& yName = record->variableTable[0].expression;
    const std::string& xName = record->columnTable[0].expression;
    if (record->errorMessageId != 0) {
        text.appendString(layout::kProcCode + item).endLine().endLine();
        text.appendString(ids::kLabelDependentVariable).append(yName).endLine();
        text.appendString(ids::kLabelIndependentVariable).append(xName).endLine();
        if (!record->selectionEntry.expression.empty())
            text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
        text.endLine();
        text.appendString(failureMessage(record->errorMessageId)).endLine();
        StorePaneText(view, slot, item, text.text());
        return 1;
    }
    const layout::Results& fit = simpleRegResults(*record);
    const int model = modelOf(*record);
    const SimpleRegSummary summary = SimpleRegSummarize(fit);

    text.appendString(ids::kSimpleRegSummaryTitle).appendString(ids::kSimpleRegModelFirst + model).endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    text.appendString(ids::kLabelDependentVariable).append(yName).endLine();
    text.appendString(ids::kLabelIndependentVariable).append(xName).endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    text.appendString(ids::kSimpleRegCoefficientHeadings1).endLine();
    text.appendString(ids::kSimpleRegCoefficientHeadings2).endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    for (const auto& [label, test] :
         {std::pair{ids::kSimpleRegIntercept, summary.intercept}, std::pair{ids::kSimpleRegSlope, summary.slope}})
        text.append(
                coefficientTable().row(context.loadString(label), {test.estimate, test.standardError, test.t, test.p}))
            .endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    if (model == layout::kMultiplicative)
        text.endLine().appendString(ids::kSimpleRegMultiplicativeNote).endLine();
    text.endLine().endLine();
    text.appendString(ids::kSimpleRegAnovaTitle).endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    text.appendString(ids::kSimpleRegAnovaHeadings).endLine();
    text.appendString(ids::kSimpleRegRule).endLine();
    modelAndResidualRows(context, text, summary, fit);
    text.appendString(ids::kSimpleRegRule).endLine();
    totalRow(context, text, summary, fit);
    text.endLine();
    text.appendString(ids::kSimpleRegCorrelation).append(FormatNumber(summary.r, 16)).endLine();
    text.appendString(ids::kSimpleRegRSquared)
        .append(FormatNumber(summary.rSquared, 16))
        .append(" ")
        .appendString(ids::kSimpleRegPercent)
        .endLine();
    text.appendString(ids::kSimpleRegStandardError).append(FormatNumber(fit.s, 16)).endLine();
    if (const int excluded = record->optionBlock1[layout::kWordExcludedRows]; excluded > 0)
        text.endLine().appendFormatted(ids::kSimpleRegExcludedRows, {excluded}).endLine();

    record->paneResultDoubles[layout::kResultCorrelation] = summary.r;
    record->paneResultDoubles[layout::kResultRSquared] = summary.rSquared;
    record->paneResultDoubles[layout::kResultSlopeP] = summary.slope.p;
    return FinishTextPane(context, view, slot, item, text);
}

int SimpleRegLackOfFitPane(records::PaneView* view, int slot, int item)
{
    auto [context, record] = paneRecord(slot);
    if (!record)
        return 0;
    if (StoreDataErrorText(context, view, slot, item))
        return 1;
    const layout::Results& fit = simpleRegResults(*record);
    const SimpleRegData data = simpleRegData(*record);
    const SimpleRegSummary summary = SimpleRegSummarize(fit);
    const SimpleRegLackOfFit test = SimpleRegLackOfFitTest(data, rowsByX(*record, data.x), modelOf(*record), fit);

    PaneTextBuilder text(context);
    text.appendString(ids::kSimpleRegLackOfFitTitle).endLine();
    text.appendString(ids::kSimpleRegLackOfFitRule).endLine();
    text.appendString(ids::kSimpleRegLackOfFitHeadings).endLine();
    text.appendString(ids::kSimpleRegLackOfFitRule).endLine();
    modelAndResidualRows(context, text, summary, fit);
    text.appendString(ids::kSimpleRegLackOfFitRule).endLine();
    const tables::AnovaTable table(kAnovaShape);
    text.append(table.tested(context.loadString(ids::kSimpleRegLackOfFitRow), test.lackOfFitSS, test.lackOfFitDf,
                             test.lackOfFitMS, test.f, test.p))
        .endLine();
    text.append(table.untested(context.loadString(ids::kSimpleRegPureErrorRow), test.pureErrorSS, test.pureErrorDf,
                               test.pureErrorMS))
        .endLine();
    text.appendString(ids::kSimpleRegLackOfFitRule).endLine();
    totalRow(context, text, summary, fit);
    text.endLine();

    record->paneResults[layout::kResultPureErrorDf] = test.pureErrorDf;
    record->paneResults[layout::kResultLackOfFitDf] = test.lackOfFitDf;
    record->paneResultDoubles[layout::kResultLackOfFitP] = test.p;
    return FinishTextPane(context, view, slot, item, text);
}

int SimpleRegPredictionsPane(records::PaneView* view, int slot, int item)
{
    auto [context, record] = paneRecord(slot);
    if (!record)
        return 0;
    if (StoreDataErrorText(context, view, slot, item))
        return 1;
    const layout::Results& fit = simpleRegResults(*record);
    const int model = modelOf(*record);
    const double level = record->optionValue(layout::kValueConfidence);

    PaneTextBuilder text(context);
    text.appendString(ids::kSimpleRegPredictionsTitle).endLine();
    text.appendString(ids::kSimpleRegPredictionsRule).endLine();
    text.append(std::string(39, ' ')).appendFixed(level, 5, 2).append("%");
    text.append(std::string(20, ' ')).appendFixed(level, 5, 2).append("%").endLine();
    text.appendString(ids::kSimpleRegPredictionsHeadings1).endLine();
    text.appendString(ids::kSimpleRegPredictionsHeadings2).endLine();
    text.appendString(ids::kSimpleRegPredictionsRule).endLine();
    for (int k = 0; k < layout::kPredictionCount; ++k) {
        const auto prediction =
            SimpleRegPredict(fit, model, record->optionValue(layout::kValueFirstPrediction + k), level);
        if (!prediction)
            continue;
        for (double v : {prediction->x, prediction->predicted, prediction->lowerPrediction, prediction->upperPrediction,
                         prediction->lowerMean, prediction->upperMean})
            text.appendNumberRight(v, 13);
        text.endLine();
    }
    text.appendString(ids::kSimpleRegPredictionsRule).endLine();
    text.endLine();
    return FinishTextPane(context, view, slot, item, text);
}

int SimpleRegModelComparisonPane(records::PaneView* view, int slot, int item)
{
    auto [context, record] = paneRecord(slot);
    if (!record)
        return 0;
    if (StoreDataErrorText(context, view, slot, item))
        return 1;
    const auto ranked = SimpleRegCompareModels(simpleRegData(*record), simpleRegRanges(*record));

    PaneTextBuilder text(context);
    text.appendString(ids::kSimpleRegComparisonTitle).endLine();
    text.appendString(ids::kSimpleRegComparisonRule).endLine();
    text.appendString(ids::kSimpleRegComparisonHeadings).endLine();
    text.appendString(ids::kSimpleRegComparisonRule).endLine();
    for (std::size_t k = 0; k < ranked.size(); ++k) {
        const SimpleRegModelRank& row = ranked[k];
        text.appendString(ids::kSimpleRegComparisonModelFirst + row.model);
        const double rSquared = isMissing(row.r) ? kMissing : 100.0 * row.r * row.r;
        if (isMissing(row.r))
            text.appendString(ids::kSimpleRegNoFit);
        else
            text.appendFixed(row.r, 16, 4).appendFixed(rSquared, 15, 2).append("%");
        text.endLine();
        record->paneResults[layout::kResultFirstRankedModel + k] = row.model;
        record->paneResultDoubles[layout::kResultFirstRankedRSquared + k] = rSquared;
    }
    text.appendString(ids::kSimpleRegComparisonRule).endLine();
    text.endLine();
    return FinishTextPane(context, view, slot, item, text);
}

int SimpleRegUnusualResidualsPane(records::PaneView* view, int slot, int item)
{
    auto [context, record] = paneRecord(slot);
    if (!record)
        return 0;
    if (StoreDataErrorText(context, view, slot, item))
        return 1;
    const layout::Results& fit = simpleRegResults(*record);
    if (countOf(fit.n) < 4 || !(fit.sse > 0.0))
        return StorePaneText(view, slot, item, context.loadString(ids::kCannotComputeStudentized));
    const int model = modelOf(*record);

    PaneTextBuilder text(context);
    text.appendString(ids::kSimpleRegResidualsTitle).endLine();
    text.appendString(ids::kSimpleRegResidualsRule).endLine();
    text.appendString(ids::kSimpleRegResidualsHeadings1).endLine();
    text.appendString(ids::kSimpleRegResidualsHeadings2).endLine();
    text.appendString(ids::kSimpleRegResidualsRule).endLine();
    int above2 = 0;
    int above3 = 0;
    eachUsedRow(*record, text, [&](int row, double x, double y) {
        const SimpleRegRowDiagnostics d = SimpleRegDiagnose(fit, model, x, y);
        const double size = std::fabs(d.studentized);
        if (!(size > 2.0))
            return;
        ++above2;
        if (size > 3.0)
            ++above3;
        text.appendInteger(row, 6)
            .appendNumberRight(x, 14)
            .appendNumberRight(y, 14)
            .appendNumberRight(d.fitted, 14)
            .appendNumberRight(d.residual, 14)
            .appendFixed(d.studentized, 14, 2)
            .endLine();
    });
    text.appendString(ids::kSimpleRegResidualsRule).endLine();
    text.endLine();
    record->paneResults[layout::kResultResidualsAbove2] = above2;
    record->paneResults[layout::kResultResidualsAbove3] = above3;
    return FinishTextPane(context, view, slot, item, text);
}

int SimpleRegInfluentialPointsPane(records::PaneView* view, int slot, int item)
{
    auto [context, record] = paneRecord(slot);
    if (!record)
        return 0;
    if (StoreDataErrorText(context, view, slot, item))
        return 1;
    const layout::Results& fit = simpleRegResults(*record);
    if (countOf(fit.n) < 4 || !(fit.sse > 0.0))
        return StorePaneText(view, slot, item, context.loadString(ids::kCannotComputeInfluence));
    const int model = modelOf(*record);
    const double average = 2.0 / fit.n;

    PaneTextBuilder text(context);
    text.appendString(ids::kSimpleRegInfluenceTitle).endLine();
    text.appendString(ids::kSimpleRegInfluenceRule).endLine();
    text.appendString(ids::kSimpleRegInfluenceHeadings1).endLine();
    text.appendString(ids::kSimpleRegInfluenceHeadings2).endLine();
    text.appendString(ids::kSimpleRegInfluenceRule).endLine();
    int above3 = 0;
    int above5 = 0;
    eachUsedRow(*record, text, [&](int row, double x, double y) {
        const SimpleRegRowDiagnostics d = SimpleRegDiagnose(fit, model, x, y);
        if (!(d.leverage > 3.0 * average))
            return;
        ++above3;
        if (d.leverage > 5.0 * average)
            ++above5;
        const double studentized = SimpleRegListedStudentized(d);
        text.appendInteger(row, 6)
            .appendNumberRight(x, 14)
            .appendNumberRight(y, 14)
            .appendNumberRight(d.fitted, 14)
            .appendFixed(studentized, 14, 2)
            .appendNumberRight(d.leverage, 14)
            .endLine();
    });
    text.appendString(ids::kSimpleRegInfluenceRule).endLine();
    text.appendString(ids::kSimpleRegAverageLeverage).append(FormatNumber(average, 16)).endLine();
    text.endLine();
    record->paneResults[layout::kResultLeverageAbove3] = above3;
    record->paneResults[layout::kResultLeverageAbove5] = above5;
    record->paneResultDoubles[layout::kResultAverageLeverage] = average;
    return FinishTextPane(context, view, slot, item, text);
}

} // namespace orvan
