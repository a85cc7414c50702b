/*
 * Turns the results already stored in an analysis record into report text and trace graphs; no
 * fitting is done here. The numbers for the current ridge parameter come through LoadRidgeResult,
 * the variable names and the traces over a series of k values through LoadRidgeStored. The text
 * functions and the trace plot test errorMessageId before they load results, and give a message in
 * place of tables or curves. A trace is one flat array with p values per k, so variable j at step
 * s sits at s * p + j. Only the summary and the trace plot write to the record.
 */
#include "modules/regression/ridge_panes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/pane_tables.h"
#include "kit/text_table.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regression_reports.h"
#include "modules/regression/ridge_compute.h"
#include "modules/regression/ridge_result.h"
#include "modules/regression/regression_plots.h"
#include "platform/cursor.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "records/ridge_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace records::ridge;

using records::kMissing;
constexpr const char* kEol = "\r\n";
// Also the divisor that splits a trace table into blocks. The literal headings of that table are
// padded to 15 characters by hand, so a change here has to be made in them too.
constexpr int kColumnWidth = 15;
// Label plus two number columns make 20 + 15 + 15 = 50 characters, the length of the dashed rule
// in the summary.
constexpr int kLabelWidth = 20;
// The coefficients at k: the parameter, its estimate and its variance inflation factor.
const orvan::tables::CoefficientShape kCoefficientShape{
    kLabelWidth, {{kColumnWidth, orvan::CellFormat::Number}, {kColumnWidth, orvan::CellFormat::Number}}};
constexpr std::uint32_t kTraceToolMask = 47968;
constexpr int kFirstLegendLine = 10;
// One entry per letter from A to Z; a larger number would run past the letters that name the title
// lines.
constexpr int kLegendEntries = 26;

int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Cut to the width, or padded with blanks to it.
std::string fitted(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

std::string errorText(const records::CProcDoc& record)
{
    return FitErrorText(record, kAMessage, {kRidgeWeightError});
}

// The resource string itself is the format, so it must hold exactly one integer conversion. Text
// beyond 127 characters is cut.
std::string excludedLine(int id, int count)
{
    char line[128];
    std::snprintf(line, sizeof line, mf::LoadResString(id).c_str(), count);
    return line;
}

} // namespace

// Variable lines come first, so that they still head the output when the fit ended in an error. On
// that path the function returns early and the two R-squared values in paneResultDoubles stay as
// they were.
std::string RidgeSummaryText(records::CProcDoc& record)
{
    const std::string dependent = record.variableTable[kADependent].expression;
    std::string text = std::string("Ridge Regression") + kEol + kEol + mf::LoadResString(ids::kLabelDependentVariable) + dependent + kEol;
    // An expression of blanks alone counts as no selection; the weight variable below is judged
    // the same way.
    if (!mf::TrimBlanks(record.selectionEntry.expression).empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kEol;
    if (!mf::TrimBlanks(record.variableTable[kAWeight].expression).empty())
        text += mf::LoadResString(ids::kLabelWeightVariable) + record.variableTable[kAWeight].expression + kEol;
    if (record.errorMessageId != 0)
        return text + errorText(record) + kEol;

    const RidgeResult result = LoadRidgeResult(record);
    // The row count is filed as a double, hence the rounding before it is printed as an integer.
    const int n = static_cast<int>(std::lround(result.rows));
    const int excluded = word(record, kOptExcludedRows);
    char line[64];
    std::snprintf(line, sizeof line, "Number of complete cases: %d", n);
    text += line + std::string(kEol);
    if (excluded > 0)
        text += excludedLine(ids::kNumberOfExcluded, excluded) + kEol;
    text += kEol;

    const std::string rule(50, '-');
    text += "Model Results for Ridge Parameter = " + mf::FormatNumber(record.optionValue(kValueK), 16) + kEol;
    text += rule + kEol + "                                         Variance" + kEol +
            "                                         Inflation" + kEol +
            "Parameter                  Estimate      Factor" + kEol + rule + kEol;
    const RidgeStored fit = LoadRidgeStored(record);
    const orvan::tables::CoefficientTable coefficients(kCoefficientShape, &mf::moduleContext().numericProfile());
    // The constant has no variance inflation factor, so its row gets one value where the
    // variables' rows get two.
    text += coefficients.row("CONSTANT", {result.constant}) + kEol;
    for (int j = 0; j < fit.p; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // Names are cut or padded to the label width, as a longer one would push its numbers out
        // of line with the headings.
        text += coefficients.row(fitted(fit.names[k], kLabelWidth), {result.coefficients[k], result.inflation[k]}) +
                kEol;
    }
    text += rule + kEol;

    const double r2 = 100.0 * (1.0 - result.residualFraction);
    // Residual degrees of freedom. With n = 20, p = 3 and R-squared 80, d is 16 and the adjusted
    // value is 100 * (1 - 0.2 * 19 / 16) = 76.25. With d at zero or below there is nothing to
    // divide by and 0 is shown.
    const double d = n - fit.p - 1.0;
    double adjusted = d > 0 ? 100.0 * (1.0 - (1.0 - r2 / 100.0) * (n - 1.0) / d) : 0.0;
    // Written as a negated test so that NaN is caught along with negative values. For n = 10, p =
    // 4 and R-squared 10 the formula gives -62, which is reported as 0.
    if (!(adjusted >= 0.0))
        adjusted = 0.0;
    text += FitStatisticsText(r2, adjusted, result.standardError, result.meanAbsoluteError, result.durbinWatson);
    text += kEol;
    text += ResidualAnalysisText(result.estimation, result.validation);
    if (excluded > 0)
        text += kEol + excludedLine(ids::kNumberOfExcludedRows, excluded) + kEol;
    record.paneResultDoubles[commentary::kRSquared] = r2;
    record.paneResultDoubles[commentary::kAdjustedRSquared] = adjusted;
    return text;
}

std::string RidgeTraceText(const records::CProcDoc& record, int item, int pageWidth)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const RidgeStored fit = LoadRidgeStored(record);
    // The reference binds to a vector inside fit without copying it, so fit has to live as long as
    // the trace is read.
    const std::vector<double>& trace = item == 2   ? fit.traceCoefficients
                                       : item == 3 ? fit.traceStandardized
                                                   : fit.traceInflation;
    const bool withRSquared = item == 4;
    // R-squared is treated as one more column at index p, after the variables, so it can fall in
    // the last block or in a block of its own.
    const int columns = fit.p + (withRSquared ? 1 : 0);
    // A narrow page still shows one column per block.
    const int perBlock = std::max((pageWidth - 16) / kColumnWidth, 1);
    std::string text = item == 2   ? "Regression Coefficients"
                       : item == 3 ? "Standardized Regression Coefficients"
                                   : "Variance Inflation Factors";
    text += kEol;
    const auto p = static_cast<std::size_t>(fit.p);
    // A page width of 80 allows (80 - 16) / 15 = 4 columns, so 7 columns print as 0 to 3 and 4 to
    // 6. The vector declared in the body hides the count of the same name there, while the loop
    // test still reads the count.
    for (int first = 0; first < columns; first += perBlock) {
        const int last = std::min(first + perBlock, columns);
        std::string dashes;
        // Runs through last inclusive: the additional group of dashes covers the column of k
        // values.
        for (int c = first; c <= last; ++c)
            dashes += std::string(kColumnWidth, '-');
        text += dashes + kEol + "Ridge          " + kEol + "Parameter      ";
        for (int c = first; c < last; ++c)
            text += c < fit.p ? fitted(mf::TrimBlanks(fit.names[static_cast<std::size_t>(c)]), kColumnWidth)
                              : std::string("R-Squared      ");
        text += kEol + dashes + kEol;
        // The value of k, then the block's columns: R-squared, when in the block, is last.
        std::vector<orvan::TableColumn> columns(static_cast<std::size_t>(1 + std::min(last, fit.p) - first),
                                                {kColumnWidth, orvan::CellFormat::NumberLeft});
        // True only in the block that holds R-squared. If it stands alone there, the vector above
        // has just the column for k, since 1 + p - p = 1.
        if (last > fit.p)
            columns.push_back({6, orvan::CellFormat::Fixed, 2});
        const orvan::TextTable table(columns, &mf::moduleContext().numericProfile());
        for (std::size_t s = 0; s < fit.traceK.size(); ++s) {
            std::vector<orvan::TableCell> cells{fit.traceK[s]};
            // The cells must follow the order of the table columns: k, then variables, then
            // R-squared, which has a single value per k and is not part of the trace array.
            for (int c = first; c < last; ++c)
                cells.emplace_back(c < fit.p ? trace[s * p + static_cast<std::size_t>(c)] : fit.traceRSquared[s]);
            text += table.row(cells) + kEol;
        }
        text += dashes + kEol + kEol;
    }
    return text;
}

std::string RidgeReportsText(const records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    RegressionRows r;
    r.response = record.variableTable[kADependent].expression;
    r.observed = numbersOf(record.variableTable[kADependent]);
    r.fitted = numbersOf(record.variableTable[kAFitted]);
    // Brings the columns to a common length: short ones are filled with missing values, long ones
    // are cut to the rows known at setup.
    r.observed.resize(rows, kMissing);
    r.fitted.resize(rows, kMissing);
    r.leverage.assign(rows, kMissing); // ridge regression has no leverages
    r.rowUse = numbersOf(record.variableTable[kARowUse]);
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        r.excluded = *flags;
    r.n = static_cast<int>(std::lround(LoadRidgeResult(record).rows));
    // Counts the constant as a parameter, so three variables give 4.
    r.p = r.pReports = std::clamp(record.columnCount, 0, kMaxVariables) + 1;
    r.columns[0] = word(record, kOptReportsObserved) != 0;
    r.columns[1] = word(record, kOptReportsFitted) != 0;
    r.columns[2] = word(record, kOptReportsResidual) != 0;
    return ReportsText(r);
}

// Returns 0 when there is no record or no graph could be begun, and 1 otherwise, including a pane
// that shows just the error message.
int BuildRidgeTracePlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    const int number = mf::BeginGraphPane(record->keepScaling, std::max(record->rowsAtSetup, 0));
    // Stored before the test for 0, so that a graph that did not begin leaves 0 here and not the
    // number of an earlier one. The range test keeps the index inside graphNumbers.
    if (item >= records::kFirstGraphItem && item <= records::kItemCount)
        record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return 0;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (record->errorMessageId != 0) {
        g.addMessage(mf::LoadResString(ids::kNoOutputDataError));
        // The message pane has to be finished like a drawn one before returning.
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const RidgeStored fit = LoadRidgeStored(*record);
    const bool inflation = item == 9;
    const bool standardized = !inflation && word(*record, kOptTraceStandardized) == 1;
    const std::vector<double>& trace =
        inflation ? fit.traceInflation : standardized ? fit.traceStandardized : fit.traceCoefficients;
    if (g.record())
        g.record()->legendFlag = 1;

    double low = 0.0, high = 0.0;
    // Lets the first present value replace the starting zeros, which would otherwise stretch the
    // range. If all values are missing, the range stays 0 to 0.
    bool any = false;
    for (double v : trace)
        if (v != kMissing) {
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    // Inflation factors and standardized coefficients are shown against zero, so a range of 1.2 to
    // 8.5 becomes 0 to 8.5. Plain coefficients keep their own range.
    if ((inflation || standardized) && low > 0.0)
        low = 0.0;
    g.SetAxisScale(1, record->optionValue(kValueKMinimum), record->optionValue(kValueKMaximum), 'N');
    g.SetAxisScale(2, low, high, 'N');
    g.SetGraphTitleLine(mf::TrimBlanks(record->variableTable[kADependent].expression), 1);
    g.graphTitle = inflation ? "Variance Inflation Factors for {1}" : "Ridge Trace for {1}";
    g.xAxisTitle = "Ridge parameter";
    // Through a title line, so that a kept graph follows the option that changes it.
    g.SetGraphTitleLine(inflation ? "VIF" : standardized ? "Standardized coefficient" : "Coefficient", 2);
    g.yAxisTitle = "{2}";
    orvan::drawBothAxes(g);

    const auto p = static_cast<std::size_t>(fit.p);
    const std::size_t points = fit.traceK.size();
    for (std::size_t j = 0; j < p; ++j) {
        std::vector<double> xs, ys;
        for (std::size_t s = 0; s < points; ++s) {
            xs.push_back(fit.traceK[s]);
            ys.push_back(trace[s * p + j]);
        }
        // The number j + 2 is given again to the legend sample of the same variable, so both calls
        // must change together; 1 is used by the zero line.
        g.addPoints(xs, ys, std::vector<std::int32_t>(points, orvan::kConstructionRow), static_cast<int>(j) + 2, 0);
    }
    const orvan::AxisFrame horizontal = orvan::axisFrame(g, 1), vertical = orvan::axisFrame(g, 2);
    if (standardized)
        g.addPoints(std::array<double, 2>{horizontal.origin, horizontal.end()}, std::array<double, 2>{0.0, 0.0},
                    std::vector<std::int32_t>(2, orvan::kConstructionRow), 1, 0);

    // The legend: its title, then a line sample and the name of each variable.
    if (g.record()) {
        const records::PaneGraphRecord& r = *g.record();
        g.AddGraphText("Variable", orvan::kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
        const std::vector<std::int32_t> two(2, orvan::kLegendSymbolRow);
        // Variables past the 26th still get a curve but no legend entry.
        for (std::size_t j = 0; j < p && j < kLegendEntries; ++j) {
            const int i = static_cast<int>(j);
            g.SetGraphTitleLine(mf::TrimBlanks(fit.names[j]), kFirstLegendLine + i);
            const std::string entry{'{', static_cast<char>('A' + i), '}'};
            g.AddGraphText(entry, orvan::kLegendText, r.Legpos[0] + r.Legpos[2], r.Legpos[1] - (i + 1) * r.Legpos[3],
                           0.0);
            // Legend positions are fractions of the axes while addPoints takes axis units. With
            // origin 0, span 10, Legpos[1] 0.9 and Legpos[3] 0.05, the first sample lies at 10 *
            // 0.85 = 8.5.
            const double y = vertical.origin + vertical.span * (r.Legpos[1] - (i + 1) * r.Legpos[3]);
            g.addPoints(std::array<double, 2>{horizontal.origin + horizontal.span * (r.Legpos[0] - 0.03),
                                              horizontal.origin + horizontal.span * (r.Legpos[0] + 0.03)},
                        std::array<double, 2>{y, y}, two, i + 2, 0);
        }
    }
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, kTraceToolMask);
    mf::FinishGraphPane(view, slot);
    return 1;
}

// The studentized flag is cleared after TakePlotRows, so it ends false whatever that call does
// with it. The result is true on every path.
bool RidgePlotRows(const records::CProcDoc& record, PlotRows& rows)
{
    const RidgeResult result = LoadRidgeResult(record);
    // Rounds to a whole number, so a stored 15.9999999 counts as 16.
    rows.df = std::floor(result.residualDf + 0.5);
    rows.sse = result.residualFraction;
    TakePlotRows(record,
                 {.response = &record.variableTable[kADependent],
                  .fitted = &record.variableTable[kAFitted],
                  .rowUse = &record.variableTable[kARowUse]},
                 result.rows, rows);
    // Without leverages the plots show residuals only.
    rows.studentizedKind = false;
    return true;
}

} // namespace briskel
