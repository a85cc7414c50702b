// The row-by-row tables of Multiple Regression: the reports of observed and fitted values,
// residuals and limits, the unusual residuals and the influential points.

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/distributions/wrappers.h"
#include "kit/least_squares.h"
#include "kit/number_text.h"
#include "kit/pane_text.h"
#include "analysis/multipleregression/multiple_regression_analysis.h"
#include "analysis/multipleregression/multiple_regression_save.h"
#include "analysis/multipleregression/multiple_regression_strings.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

namespace strings = multireg_strings;
using namespace records::multipleregression;
using records::isMissing;
using records::kMissing;

// A size in characters, not rows: the three panes compare it with the text built so far, headings
// included, before they add another row.
constexpr std::size_t kTextLimit = 60000;
// The column widths fix the layout: a missing value is written as blanks of the same width, so
// later columns stay under their headings.
constexpr int kReportWidth = 16;
constexpr int kTableWidth = 14;

// Words 3 to 9 of the reports table.
enum ReportColumn : int { kObserved, kFitted, kResidual, kStudentized, kForecastError, kForecastLimits, kMeanLimits };

// The rows end with "..." once the pane has grown past the limit.
bool tooLong(PaneTextBuilder& text)
{
    // The test comes before a row is written, so the finished text can pass the limit by that row
    // and the closing lines. A text of exactly 60000 characters still takes one more row. When
    // this returns true the "..." line is already in the text, and the caller has only to leave
    // its loop and write its closing rule.
    if (text.text().size() <= kTextLimit)
        return false;
    text.append("...").endLine();
    return true;
}

// Turns the zero-based index into the row number a reader expects: index 0 is written as 1. The
// width of 6 matches the six blanks that start the first heading line of the reports table.
PaneTextBuilder& rowNumber(PaneTextBuilder& text, std::size_t row)
{
    return text.appendInteger(static_cast<int>(row) + 1, 6);
}

PaneTextBuilder& blanks(PaneTextBuilder& text, int count)
{
    return text.append(std::string(static_cast<std::size_t>(count), ' '));
}

int termsInModel(const AnalysisRecord& record, const MultiRegResults& results)
{
    return (record.optionBlock1[kWordConstant] != 0 ? 1 : 0) + static_cast<int>(results.modelDf + 0.5);
}

// The title, rule and two headings over a list of rows, ruled off.
void listHeadings(PaneTextBuilder& text, int title, int rule, int heading1, int heading2)
{
    for (const int line : {title, rule, heading1, heading2, rule})
        text.appendString(line).endLine();
}

} // namespace

int MultiRegReportsPane(records::PaneView* view, int slot, int item)
{
    // The pane's work is in this lambda, which DataTextPane receives together with the view, slot
    // and item. The headings, the rule and the rows all test the same shown flags in the same
    // column order, so a new column has to be added in all of these places.
    const auto body = [&](AnalysisContext& context, AnalysisRecord& record) {
        PaneTextBuilder text(context);
        bool shown[kReportColumns];
        for (int w = 0; w < kReportColumns; ++w)
            shown[w] = record.optionBlock1[static_cast<std::size_t>(kWordFirstReportColumn + w)] != 0;
        const MultiRegRows rows = multiRegRows(record);
        const int dfR = rows.residualDf;
        // Without residual degrees of freedom there is no error estimate. The 0.0 avoids a
        // division by zero, and the limits flag in the row loop keeps it from being printed as a
        // standard error of 0.
        const double mse = dfR > 0 ? rows.sse / dfR : 0.0;
        const double level = record.optionValue(kValueConfidence);
        const double fraction = level / 100.0;
        // The limits are two-sided, so half of what lies outside the confidence level goes to each
        // tail: a level of 95 gives 0.95 + 0.05 / 2 = 0.975 as the probability for the quantile.
        const double tc = dfR > 0 ? TQuantile(fraction + (1.0 - fraction) / 2.0, dfR) : kMissing;
        // With none of the columns that need an observed Y chosen, the table turns into a list of
        // predictions: rows that have a Y are passed over, leaving those with a fitted value but
        // no Y.
        const bool predictionsOnly = !shown[kObserved] && !shown[kResidual] && !shown[kStudentized];

        // The rule is put together to the width of the chosen columns: a piece for the row number,
        // one for each single-value column and one for each pair of limits. The first loop relies
        // on the enum order, in which kObserved to kForecastError are consecutive.
        std::string rule = context.loadString(strings::kReportsRowRule);
        for (int w = kObserved; w <= kForecastError; ++w)
            if (shown[w])
                rule += context.loadString(strings::kReportsColumnRule);
        for (int w : {kForecastLimits, kMeanLimits})
            if (shown[w])
                rule += context.loadString(strings::kReportsLimitsRule);
        const std::string levelText = FormatNumber(level, 16) + context.loadString(strings::kReportsLevelSuffix);
        // Fills the level text up to 10 characters, so a text of 6 gets 4 blanks. The comparison
        // has to come first because the sizes are unsigned: 10 minus a longer length would wrap
        // round to a huge count.
        const std::string pad(levelText.size() < 10 ? 10 - levelText.size() : 0, ' ');

        text.appendString(strings::kReportsTitle).append(record.variableTable[kEntryDependent].expression).endLine();
        text.append(rule).endLine();
        text.append("      ");
        if (shown[kObserved])
            text.appendString(strings::kReportsObserved);
        if (shown[kFitted])
            text.appendString(strings::kReportsFitted);
        if (shown[kResidual])
            blanks(text, kReportWidth);
        if (shown[kStudentized])
            text.appendString(strings::kReportsStudentized);
        if (shown[kForecastError])
            text.appendString(strings::kReportsStandardError);
        for (int w : {kForecastLimits, kMeanLimits})
            if (shown[w]) {
                text.append(pad).appendString(strings::kReportsLower).append(levelText);
                text.append(pad).appendString(strings::kReportsUpper).append(levelText);
            }
        text.endLine();
        text.appendString(strings::kReportsRow);
        if (shown[kObserved])
            text.appendString(strings::kReportsY);
        if (shown[kFitted])
            text.appendString(strings::kReportsY);
        if (shown[kResidual])
            text.appendString(strings::kReportsResidual);
        if (shown[kStudentized])
            text.appendString(strings::kReportsResidual);
        if (shown[kForecastError])
            text.appendString(strings::kReportsForecast);
        if (shown[kForecastLimits])
            text.appendString(strings::kReportsForecast).appendString(strings::kReportsForecast);
        if (shown[kMeanLimits])
            text.appendString(strings::kReportsMean).appendString(strings::kReportsMean);
        text.endLine().append(rule).endLine();

        // A missing value becomes an empty cell of full width; otherwise -32768 would appear in
        // the table as if it were a result.
        const auto value = [&text](double v) -> PaneTextBuilder& {
            return isMissing(v) ? blanks(text, kReportWidth) : text.appendNumberRight(v, kReportWidth);
        };
        for (std::size_t r = 0; r < rows.fitted.size(); ++r) {
            const double fitted = rows.fitted[r];
            // Y may hold fewer rows than the fitted values. A row past its end counts as having no
            // Y, which makes it a row to predict.
            const double y = r < rows.y.size() ? rows.y[r] : kMissing;
            if (isMissing(fitted) || (predictionsOnly && !isMissing(y)))
                continue;
            if (tooLong(text))
                break;
            const MultiRegRowDiagnostics d = MultiRegResiduals(rows, r, true);
            const double h = r < rows.leverages.size() ? rows.leverages[r] : kMissing;
            // A forecast is of a new observation with the row's own weight.
            const PredictionErrors errors = PredictionStandardErrors(h, MultiRegRowWeight(rows, r), mse);
            // Standard errors and limits are given for rows without an observed Y, and need both
            // residual degrees of freedom and a usable standard error. For other rows these cells
            // stay blank even when their columns are chosen.
            const bool limits = isMissing(y) && dfR > 0 && !isMissing(errors.mean);
            const double forecast = limits ? errors.forecast : kMissing;
            const double mean = limits ? errors.mean : kMissing;
            rowNumber(text, r);
            if (shown[kObserved])
                value(y);
            if (shown[kFitted])
                value(fitted);
            if (shown[kResidual])
                value(d.residual);
            if (shown[kStudentized])
                value(d.studentized);
            if (shown[kForecastError])
                value(forecast);
            if (shown[kForecastLimits]) {
                // The forecast limits use the error of a single new observation, the mean limits
                // below that of the mean response. With a fitted value of 10, a quantile of 2 and
                // a forecast error of 1.5, they are 7 and 13.
                value(limits ? fitted - tc * forecast : kMissing);
                value(limits ? fitted + tc * forecast : kMissing);
            }
            if (shown[kMeanLimits]) {
                value(limits ? fitted - tc * mean : kMissing);
                value(limits ? fitted + tc * mean : kMissing);
            }
            text.endLine();
        }
        text.append(rule).endLine().endLine();
        return FinishTextPane(context, view, slot, item, text);
    };
    return DataTextPane(view, slot, item, body, DataErrorText::Line);
}

int MultiRegUnusualResidualsPane(records::PaneView* view, int slot, int item)
{
    const auto body = [&](AnalysisContext& context, AnalysisRecord& record) {
        PaneTextBuilder text(context);
        const MultiRegRows rows = multiRegRows(record);
        // At least two residual degrees of freedom and a positive residual sum of squares are
        // needed to go on. Otherwise a message takes the place of the table, and the counts in
        // paneResults are not written.
        if (rows.residualDf <= 1 || rows.sse <= 0.0) {
            text.appendString(strings::kCannotStudentize).endLine();
            return StorePaneText(view, slot, item, text.text());
        }
        listHeadings(text, strings::kUnusualTitle, strings::kUnusualRule, strings::kUnusualHeading1,
                     strings::kUnusualHeading2);
        int aboveTwo = 0;
        int aboveThree = 0;
        for (std::size_t r = 0; r < rows.fitted.size(); ++r) {
            const MultiRegRowDiagnostics d = MultiRegResiduals(rows, r, true);
            // The limit is strict and ignores the sign: 2.0 is passed over, -2.4 is listed. The
            // missing test has to come before it, since -32768 would otherwise pass as a very
            // large residual.
            if (!d.used || isMissing(d.studentized) || std::fabs(d.studentized) <= 2.0)
                continue;
            if (tooLong(text))
                break;
            ++aboveTwo;
            // The second count is a part of the first: a residual of 3.1 adds to both, one of -2.4
            // to aboveTwo alone.
            if (std::fabs(d.studentized) > 3.0)
                ++aboveThree;
            rowNumber(text, r)
                .appendNumberRight(rows.y[r], kTableWidth)
                .appendNumberRight(rows.fitted[r], kTableWidth)
                .appendNumberRight(d.residual, kTableWidth)
                .appendFixed(d.studentized, kTableWidth, 2)
                .endLine();
        }
        text.appendString(strings::kUnusualRule).endLine().endLine();
        record.paneResults[kResultStudentized2] = aboveTwo;
        record.paneResults[kResultStudentized3] = aboveThree;
        return FinishTextPane(context, view, slot, item, text);
    };
    return DataTextPane(view, slot, item, body, DataErrorText::Line);
}

int MultiRegInfluentialPointsPane(records::PaneView* view, int slot, int item)
{
    const auto body = [&](AnalysisContext& context, AnalysisRecord& record) {
        PaneTextBuilder text(context);
        const MultiRegRows rows = multiRegRows(record);
        if (rows.residualDf <= 1 || rows.sse <= 0.0 || rows.n <= 0) {
            text.appendString(strings::kCannotComputeInfluence).endLine();
            return StorePaneText(view, slot, item, text.text());
        }
        // The leverages of a least-squares fit add up to the number of terms, so terms over rows
        // is their average. The check of n above protects this division, and the cast keeps it
        // from being an integer one.
        const double average = static_cast<double>(termsInModel(record, multiRegResults(record))) / rows.n;
        // With 4 terms and 40 rows the average is 0.1: DFITS is then large beyond 2 * sqrt(0.1),
        // about 0.63, and leverage is high above 0.3, with a second count above 0.5.
        const double dfitsLimit = 2.0 * std::sqrt(average);
        listHeadings(text, strings::kInfluentialTitle, strings::kInfluentialRule, strings::kInfluentialHeading1,
                     strings::kInfluentialHeading2);
        int leverage3 = 0;
        int leverage5 = 0;
        int largeDfits = 0;
        for (std::size_t r = 0; r < rows.fitted.size(); ++r) {
            const MultiRegRowDiagnostics d = multireg_rows::diagnose<true, false>(rows, r);
            if (!d.used)
                continue;
            const double h = rows.leverages[r];
            const bool highLeverage = h > 3.0 * average;
            // A missing DFITS cannot mark a row by itself, but the row is still listed when its
            // leverage is high, with a blank in that column.
            const bool largeInfluence = !isMissing(d.dfits) && std::fabs(d.dfits) > dfitsLimit;
            if (!highLeverage && !largeInfluence)
                continue;
            if (tooLong(text))
                break;
            // A row can add to several counts: with an average of 0.1, a leverage of 0.6 goes into
            // both leverage counts, and into largeDfits too if its DFITS is beyond the limit.
            largeDfits += largeInfluence ? 1 : 0;
            leverage3 += highLeverage ? 1 : 0;
            leverage5 += h > 5.0 * average ? 1 : 0;
            rowNumber(text, r).appendNumberRight(h, kTableWidth);
            // The distance of the rows listed only.
            const double distance = multireg_rows::distance(rows, h, MultiRegRowWeight(rows, r));
            isMissing(distance) ? blanks(text, kTableWidth) : text.appendNumberRight(distance, kTableWidth);
            isMissing(d.dfits) ? blanks(text, kTableWidth) : text.appendNumberRight(d.dfits, kTableWidth);
            text.endLine();
        }
        text.appendString(strings::kInfluentialRule).endLine();
        text.appendString(strings::kAverageLeverage).append(FormatNumber(average, 16)).endLine().endLine();
        record.paneResults[kResultLeverage3] = leverage3;
        record.paneResults[kResultLeverage5] = leverage5;
        record.paneResults[kResultDfits] = largeDfits;
        record.paneResultDoubles[kTestAverageLeverage] = average;
        return FinishTextPane(context, view, slot, item, text);
    };
    return DataTextPane(view, slot, item, body, DataErrorText::Line);
}

} // namespace orvan
