/*
 * Turns a nonlinear fit already filed in the record into text panes and a fitted-curve plot, and
 * hands its rows to the shared plots and reports. The text and row builders read the numbers
 * through LoadNonlinResult, so the computation must have filed them first. The curve pane instead
 * evaluates the formula itself, between PrepareFittedFormula and ModelParserCleanup. The
 * correlations pane also writes to the record: it leaves its count of large correlations in
 * paneResults.
 */
#include "modules/regression/nonlin_panes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datasheet/model_formulas.h"
#include "kit/pane_tables.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/regression/regression_graphs.h"
#include "modules/regression/nonlin_compute.h"
#include "modules/regression/nonlin_fit.h"
#include "modules/regression/nonlin_result.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/response_model.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/regression_reports.h"
#include "records/option_limits.h"
#include "records/missing_value.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace records::nonlin;
namespace nl = records::nonlin;

constexpr const char* kEol = "\r\n";
using records::kMissing;

// The format must take exactly one int, and the text with its number has to fit in 31 characters,
// since snprintf cuts whatever goes past the buffer.
std::string integer(const char* format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The names lie in consecutive entries of the variable table. k is not checked here; callers keep
// it below unknownCount.
std::string unknownName(const records::CProcDoc& record, int k)
{
    return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(kAUnknownNameFirst + k)].expression);
}

// The stored count is clamped because it bounds the loops that index the name entries and the
// initial values; a negative count reads as no unknowns.
int unknownCount(const records::CProcDoc& record)
{
    return std::clamp(record.optionBlock1[kOptUnknownCount], 0, kMaxUnknownCount);
}

// A code without a case gives an empty text, which the summary prints as a blank line.
const char* stopLine(int code)
{
    switch (code) {
    case kStopFailed:
        return "Estimation stopped because of model failure.";
    case kStopSumOfSquares:
        return "Estimation stopped due to convergence of residual sum of squares.";
    case kStopParameters:
        return "Estimation stopped due to convergence of parameter estimates.";
    case kStopMarquardtLimit:
        return "Estimation stopped due to Marquardt parameter exceeding limit.";
    case kStopIterations:
        return "Estimation stopped after maximum iterations reached.";
    case kStopFunctionCalls:
        return "Estimation stopped after maximum function calls reached.";
    default:
        return "";
    }
}

// The estimates with their asymptotic intervals: the parameter, then its estimate, standard error
// and limits, as many of them as could be formed.
const orvan::tables::CoefficientShape kEstimatesShape{16,
                                                      {{16, orvan::CellFormat::Number},
                                                       {16, orvan::CellFormat::Number},
                                                       {14, orvan::CellFormat::Number},
                                                       {14, orvan::CellFormat::Number}}};

// Formats the tables that need estimates. n is the number of rows used and p the number of
// unknowns; every degree of freedom below comes from these two.
std::string estimationResults(const records::CProcDoc& record, const NonlinResult& result, int n, int p)
{
    const double modelSS = result.modelSS;
    const double residualSS = result.residualSS;
    const double corrected = result.totalCorrected;
    const double modelMS = p > 0 ? modelSS / p : kMissing;
    // With no degrees of freedom left, or no residual, the mean square is taken as 0 instead of
    // dividing by n - p. Otherwise a residual sum of 12 with n = 10 and p = 4 gives 12 / 6 = 2.
    const double residualMS = p < n && residualSS > 0.0 ? residualSS / (n - p) : 0.0;
    const double level = record.optionValue(kValueConfidenceLevel);
    const double c = level / 100.0;
    // A two-sided interval splits the remaining probability between both tails: a level of 95
    // gives c = 0.95 and the quantile at 0.95 + 0.05 / 2 = 0.975. Without residual degrees of
    // freedom there is no quantile, and the limits are left out below.
    const double t = n - p > 0 ? mf::TQuantile(c + (1.0 - c) / 2.0, n - p) : kMissing;

    const std::string rule76(76, '-');
    const std::string rule53(53, '-');
    std::string text = std::string("Estimation Results") + kEol + rule76 + kEol;
    text += std::string(57, ' ') + "Asymptotic " + mf::FormatNumber(level, 16) + "%" + kEol;
    text += std::string("                                      Asymptotic         Confidence Interval") + kEol;
    text += std::string("Parameter               Estimate  Standard Error         Lower         Upper") + kEol;
    text += rule76 + kEol;
    const orvan::tables::CoefficientTable estimates(kEstimatesShape, &mf::moduleContext().numericProfile());
    for (int k = 0; k < p; ++k) {
        // Cut to one character less than the 16 the shape starts with.
        const std::string name = unknownName(record, k).substr(0, 15);
        const double estimate = result.estimates[static_cast<std::size_t>(k)];
        const double error = result.standardErrors[static_cast<std::size_t>(k)];
        // Missing is an ordinary number used as a marker, so it has to be tested before any
        // arithmetic. Without t the row ends after the standard error, and without a standard
        // error it ends after the estimate. An estimate of 2 with error 0.5 and t = 2 gets the
        // limits 1 and 3.
        if (error != kMissing && t != kMissing)
            text += estimates.row(name, {estimate, error, estimate - t * error, estimate + t * error});
        else if (error != kMissing)
            text += estimates.row(name, {estimate, error});
        else
            text += estimates.row(name, {estimate});
        text += kEol;
    }
    text += rule76 + kEol + kEol + "Analysis of Variance" + kEol + rule53 + kEol;
    text += std::string("Source             Sum of Squares     Df  Mean Square    ") + kEol + rule53 + kEol;
    // The model and residual degrees of freedom add up to the uncorrected total: n = 20 and p = 3
    // give 3, 17 and 20. The corrected total below has one less, 19.
    text += mf::LoadResString(ids::kModel) + mf::FormatNumberRight(modelSS, 16) + integer("%7d", p) +
            mf::FormatNumberRight(modelMS, 13) + kEol;
    text += mf::LoadResString(ids::kResidual2) + mf::FormatNumberRight(residualSS, 16) + integer("%7d", n - p) +
            mf::FormatNumberRight(residualMS, 13) + kEol;
    text += rule53 + kEol;
    text +=
        mf::LoadResString(ids::kTotal) + mf::FormatNumberRight(result.totalUncorrected, 16) + integer("%7d", n) + kEol;
    text +=
        mf::LoadResString(ids::kTotalCorr) + mf::FormatNumberRight(corrected, 16) + integer("%7d", n - 1) + kEol + kEol;
    text += FitStatisticsText(result.rSquared, result.adjustedRSquared, result.standardError, result.meanAbsoluteError,
                              result.durbinWatson);
    return text + kEol + ResidualAnalysisText(result.estimation, result.validation);
}

} // namespace

// The variables, the function and the starting values come first because they need no result, so a
// failed analysis still shows what was asked for.
std::string NonlinSummaryText(records::CProcDoc& record)
{
    const int p = unknownCount(record);
    std::string text = std::string("Nonlinear Regression") + kEol + "--------------------" + kEol;
    text += mf::LoadResString(ids::kLabelDependentVariable) + record.variableTable[kADependent].expression + kEol;
    text += mf::LoadResString(ids::kLabelIndependentVariables) + kEol;
    // The second limit keeps the list to the number of independent variables the analysis
    // supports, even if the record counts more columns.
    for (int k = 0; k < record.columnCount && k < kMaxIndependentCount; ++k)
        text += "   " + mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression) + kEol;
    text += kEol;
    // A weight or selection that is blank after trimming counts as not given, and its line is
    // dropped.
    if (!mf::TrimBlanks(record.variableTable[nl::kAWeight].expression).empty())
        text += mf::LoadResString(ids::kLabelWeightVariable) + record.variableTable[nl::kAWeight].expression + kEol;
    if (!mf::TrimBlanks(record.selectionEntry.expression).empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kEol;
    text += "Function to be estimated: " + NonlinFormulaOf(record) + kEol;
    text += std::string("Initial parameter estimates:") + kEol;
    for (int k = 0; k < p; ++k)
        text += "   " + unknownName(record, k) + " = " +
                mf::FormatNumber(record.optionValue(kValueInitialFirst + k), 16) + kEol;
    text += kEol;
    // Tested before the stop code and counts are read, as those describe a run that went through.
    if (record.errorMessageId != 0)
        return text + FailureText(record) + kEol;

    const int method = record.optionBlock1[kOptMethod];
    // Every method code other than the two named ones prints as Marquardt.
    text += std::string("Estimation method: ") +
            (method == kGaussNewton       ? "Gauss-Newton"
             : method == kSteepestDescent ? "Steepest descent"
                                          : "Marquardt") +
            kEol;
    const int stop = record.optionBlock1[kOptStopCode];
    text += std::string(stopLine(stop)) + kEol;
    text += integer("Number of iterations: %d", record.optionBlock1[kOptIterationCount]) + kEol;
    text += integer("Number of function calls: %d", record.optionBlock1[kOptFunctionCallCount]) + kEol;
    if (record.optionBlock1[kOptExcludedRows] > 0) {
        char line[96];
        // The resource string serves as the format, so it must hold exactly one int conversion;
        // text past 95 characters is cut.
        std::snprintf(line, sizeof line, mf::LoadResString(ids::kNumberOfExcluded).c_str(),
                      record.optionBlock1[kOptExcludedRows]);
        text += line + std::string(kEol);
    }
    text += kEol;
    // A run can have a stop reason and counts without estimates, and the pane then ends here,
    // before any result is loaded.
    if (!NonlinHasEstimates(record))
        return text;
    const NonlinResult result = LoadNonlinResult(record);
    // The row count is stored as a double like the other results, so it is rounded rather than
    // truncated to get the integer back.
    const int n = static_cast<int>(std::lround(result.rowsUsed));
    return text + estimationResults(record, result, n, p);
}

// Prints the matrix in blocks of columns and counts the large correlations on the way, so the
// count exists only once this pane has been built.
std::string NonlinCorrelationsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const int p = unknownCount(record);
    const NonlinResult result = LoadNonlinResult(record);
    const int n = static_cast<int>(std::lround(result.rowsUsed));
    // Reset before the next return, so that a fit without a matrix does not keep the count of an
    // earlier one.
    record.paneResults[commentary::kLargeCorrelations] = 0;
    if (n <= p || !NonlinHasEstimates(record))
        return mf::LoadResString(ids::kNotEnoughDataToComputeCorrelations) + kEol;
    // The matrix is row-major with row length p, not the maximum number of unknowns: for p = 3,
    // row 2 and column 1 lie at 2 * 3 + 1 = 7.
    const auto at = [&](int row, int column) {
        return result.correlations[static_cast<std::size_t>(row * p + column)];
    };
    std::string text = std::string("Asymptotic correlation matrix for coefficient estimates") + kEol +
                       mf::LoadResString(ids::kRule77C) + kEol;
    // A correlation the fit could not form is left blank. Every pair of distinct unknowns above
    // 0.5 in absolute value counts, whichever block of columns shows it.
    int large = 0;
    // Each block shows up to four columns and repeats all p rows. Six unknowns give one block with
    // columns 0 to 3 and another with columns 4 and 5.
    for (int first = 0; first < p; first += 4) {
        const int last = std::min(first + 4, p);
        text += std::string(17, ' ');
        for (int j = first; j < last; ++j) {
            // The cut to 15 must come before the padding: size() is unsigned, so a longer name
            // would make 15 - name.size() wrap to a huge count.
            const std::string name = unknownName(record, j).substr(0, 15);
            text += std::string(15 - name.size(), ' ') + name;
        }
        text += kEol;
        for (int r = 0; r < p; ++r) {
            std::string name = unknownName(record, r).substr(0, 17);
            // Pads short names to 17 characters, the same width as the blanks that open the
            // heading line.
            name.resize(17, ' ');
            text += name;
            for (int j = first; j < last; ++j) {
                // Row j, column r of the stored matrix is printed in row r, column j; for a
                // symmetric matrix both are the same value.
                const double value = at(j, r);
                text += value == kMissing ? std::string(15, ' ') : mf::FormatFixed(value, 15, 4);
                // r < j takes each pair once and leaves out the diagonal. For three unknowns these
                // are (0,1), (0,2) and (1,2); a value of -0.7 counts, exactly 0.5 does not.
                if (value != kMissing && r < j && std::fabs(value) > 0.5)
                    ++large;
            }
            text += kEol;
        }
        text += mf::LoadResString(ids::kRule77C) + kEol;
    }
    record.paneResults[commentary::kLargeCorrelations] = large;
    return text;
}

// Returns 0 only when the slot has no record. A graph that cannot begin is still finished as a
// pane and returns 1.
int BuildNonlinFittedPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if (!BeginRegressionGraph(*record, item)) {
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    // Has to run before the hold values are read into the point below.
    SetDefaultHoldValues(*record);
    // At least 1, so that the upper bound of the next clamp never falls below its lower bound.
    const int variables = std::clamp(record->columnCount, 1, nl::kMaxIndependentCount);
    const int x = std::clamp(record->optionBlock1[nl::kOptFittedPlotFactor], 0, variables - 1);
    const auto entry = [&](int k) -> const records::VariableEntry& {
        return record->columnTable[static_cast<std::size_t>(k)];
    };
    const std::size_t rows = static_cast<std::size_t>(std::max(record->rowsAtSetup, 0));
    // Brings every column to the same length, so that one row index fits them all: short columns
    // end in missing values and long ones are cut.
    const auto valuesOf = [rows](const records::VariableEntry& e) {
        std::vector<double> values = numbersOf(e);
        values.resize(rows, kMissing);
        return values;
    };
    const std::vector<double> y = valuesOf(record->variableTable[nl::kADependent]);
    const std::vector<double> xs = valuesOf(entry(x));
    const std::vector<double> use = valuesOf(record->variableTable[nl::kAUseVector]);
    const bool weighted = record->variableTable[nl::kAWeight].hasData();
    const std::vector<double> weights =
        weighted ? valuesOf(record->variableTable[nl::kAWeight]) : std::vector<double>{};
    const std::vector<std::int32_t>* excluded = record->exclusionEntry.flags();

    FittedCurvePlot plot;
    plot.xName = mf::TrimBlanks(entry(x).expression);
    plot.yName = mf::TrimBlanks(record->variableTable[nl::kADependent].expression);
    plot.xScaled = true;
    plot.xLow = record->optionValue(nl::kValueLowFirst + x);
    plot.xHigh = record->optionValue(nl::kValueHighFirst + x);
    // A column without a type, or of type 'C', is drawn as type 'N'; the dependent variable below
    // follows the same rule.
    plot.xType = entry(x).type != 0 && entry(x).type != 'C' ? entry(x).type : 'N';
    for (double v : y) {
        if (v == kMissing)
            continue;
        // The first value present sets both limits, as yScaled is still false; later ones widen
        // them. The values 4, missing, 1, 9 give 1 to 9.
        plot.yLow = plot.yScaled ? std::min(plot.yLow, v) : v;
        plot.yHigh = plot.yScaled ? std::max(plot.yHigh, v) : v;
        plot.yScaled = true;
    }
    const records::VariableEntry& dependent = record->variableTable[nl::kADependent];
    plot.yType = dependent.type != 0 && dependent.type != 'C' ? dependent.type : 'N';
    // One value per independent variable in column order. All start at their hold values, and only
    // the place of x changes while the curve is drawn.
    std::array<double, kPointVectorSize> point{};
    for (int k = 0; k < variables; ++k) {
        point[static_cast<std::size_t>(k)] = record->optionValue(nl::kValueHoldFirst + k);
        if (k != x && variables > 1)
            plot.held.push_back(mf::TrimBlanks(entry(k).expression).substr(0, 61) + "=" +
                                mf::FormatNumber(point[static_cast<std::size_t>(k)], 16));
    }
    // With several variables the rows also differ in the held ones, so they do not belong to the
    // one slice the curve shows.
    plot.withObservations = variables == 1;
    if (plot.withObservations)
        for (std::size_t row = 0; row < rows; ++row) {
            // The weight is tested only when there is one, because the weights vector is otherwise
            // empty.
            if (xs[row] == kMissing || y[row] == kMissing || (weighted && weights[row] == kMissing))
                continue;
            // There may be no flags at all, or fewer than rows; a row without a flag is not
            // excluded.
            const bool out = excluded && row < excluded->size() && (*excluded)[row] != 0;
            // An excluded row stays although it was not used, since it goes to a series of its
            // own; any other row with a use value of 0 is skipped.
            if (!out && use[row] == 0.0)
                continue;
            FittedCurvePlot::Points& series = out ? plot.excluded : plot.included;
            series.x.push_back(xs[row]);
            series.y.push_back(y[row]);
            series.rows.push_back(static_cast<std::int32_t>(row));
        }
    // The formula with the estimates written in; a formula the parser refuses draws no curve.
    const bool prepared = PrepareFittedFormula(*record);
    plot.intervals = records::kFittedCurveIntervalLimits.read(record->optionBlock1[nl::kOptCurvePoints]);
    // The function captures point, x and the record by reference, so it may be called only while
    // this function is running.
    if (prepared)
        plot.model = [&](double at) {
            point[static_cast<std::size_t>(x)] = at;
            return EvaluateModelAt(point.data(), *record);
        };
    DrawFittedCurvePlot(view, slot, item, plot);
    // Must follow the drawing, which evaluates the model through the prepared formula, and is
    // needed only if the preparation succeeded.
    if (prepared)
        gridell::ModelParserCleanup();
    return 1;
}

bool NonlinPlotRows(const records::CProcDoc& record, PlotRows& rows)
{
    const NonlinResult result = LoadNonlinResult(record);
    const double n = result.rowsUsed;
    // Residual degrees of freedom from the rounded row count: 20 rows and 3 unknowns leave 17.
    rows.df = std::floor(n + 0.5) - record.optionBlock1[nl::kOptUnknownCount];
    rows.sse = result.residualSS;
    TakePlotRows(record,
                 {.response = &record.variableTable[nl::kADependent],
                  .fitted = &record.variableTable[nl::kAPredicted],
                  .leverage = &record.variableTable[nl::kALeverage],
                  .rowUse = &record.variableTable[nl::kAUseVector]},
                 n, rows);
    return true;
}

// Unlike NonlinPlotRows, this also passes the weights and the prediction level, and gives the
// number of unknowns instead of the degrees of freedom.
bool NonlinReportRows(const records::CProcDoc& record, RegressionRows& rows)
{
    const NonlinResult result = LoadNonlinResult(record);
    const int p = record.optionBlock1[nl::kOptUnknownCount];
    rows.sse = result.residualSS;
    rows.pReports = p;
    rows.level = record.optionValue(nl::kValuePredictionLevel);
    TakeReportRows(record,
                   {.response = &record.variableTable[nl::kADependent],
                    .fitted = &record.variableTable[nl::kAPredicted],
                    .leverage = &record.variableTable[nl::kALeverage],
                    .weights = &record.variableTable[nl::kAWeight],
                    .rowUse = &record.variableTable[nl::kAUseVector]},
                   result.rowsUsed, p, rows);
    return true;
}

} // namespace briskel
