/*
 * Turns a fit's rows into regression diagnostics, laid out either as fixed-width text for three
 * panes or as columns of numbers to save. Each pane builder hands storePane a code; storePane
 * finds the record, has the analysis' reader fill a RegressionRows, formats the text, stores the
 * counts the commentary quotes and delivers the pane. The formulas for studentized residuals,
 * DFITS and Mahalanobis distance are shared by the panes and the saved columns, so the two agree.
 * kMissing marks an absent value and prints blank, while kUndefinedInfluence marks a diagnostic
 * that cannot be formed and is printed. The reports table and the saved values take their degrees
 * of freedom from pReports, the unusual-residual and influence panes from p.
 */
#include "modules/regression/regression_reports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/least_squares.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regression_residuals.h"
#include "platform/cursor.h"
#include "records/glm_layout.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {
namespace {

namespace mf = modframework;

// The shared panes read the option words as General Linear Models names them.
using namespace records::glm;

using records::kMissing;
// Subscripts both vectors directly, so the row must lie within them, and callers test the observed
// and fitted values for kMissing first. The logit flag goes along so that RowResidual can choose
// the scale.
double residualOf(const RegressionRows& rows, std::size_t row)
{
    return RowResidual(rows.observed[row], rows.fitted[row], rows.logit);
}

// No weights means an unweighted fit: every row then weighs 1 and the sqrt(weight) factors in the
// formulas drop out.
double weightOf(const RegressionRows& rows, std::size_t row)
{
    return rows.weights.empty() ? 1.0 : at(rows.weights, row);
}

// The flags may be fewer than the rows; a row past their end counts as not excluded.
bool excludedRow(const RegressionRows& rows, std::size_t row)
{
    return row < rows.excluded.size() && rows.excluded[row] != 0;
}

// An empty row-use vector means the fit used every row, so the answer is 1 and not missing.
double rowUseOf(const RegressionRows& rows, std::size_t row)
{
    return rows.rowUse.empty() ? 1.0 : at(rows.rowUse, row);
}

// Observed and fitted present, not excluded by the user and used by the fit.
bool eligible(const RegressionRows& rows, std::size_t row)
{
    return at(rows.observed, row) != kMissing && at(rows.fitted, row) != kMissing && !excludedRow(rows, row) &&
           rowUseOf(rows, row) != 0.0;
}

// Rows are 0-based inside and 1-based in print: row 0 gives "     1". The six characters match the
// indent that the reports heading leaves for this column.
std::string rowNumber(std::size_t row)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%6zu", row + 1);
    return buffer;
}

// The undefined value is written out whole: six significant digits would show it as 1.E9.
std::string cell(double value, int width)
{
    if (value == kUndefinedInfluence)
        return mf::FormatFixed(value, width, 2);
    // A missing value still fills its width with blanks, so the columns to its right stay aligned.
    return value == kMissing ? std::string(static_cast<std::size_t>(width), ' ') : mf::FormatNumberRight(value, width);
}

// The median of the F distribution (and any other point of it), by bisection on its
// distribution function.
double FQuantile(double probability, double df1, double df2)
{
    // The upper bound doubles from 1 until the distribution function reaches the probability: for
    // a quantile of 3 it goes 1, 2, 4. The 1e300 cap ends the search if the probability is never
    // reached.
    double low = 0.0;
    double high = 1.0;
    while (mf::FDistCdf(high, df1, df2) < probability && high < 1e300)
        high *= 2.0;
    // Halving stops once the bracket is narrow relative to its upper end. The count of 200 ends
    // the loop when rounding keeps the bracket from getting that narrow.
    for (int k = 0; k < 200 && high - low > 1e-15 * high; ++k) {
        const double mid = 0.5 * (low + high);
        (mf::FDistCdf(mid, df1, df2) < probability ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

// Called before each row is added, so a text can pass the limit by one row before the mark is
// appended and the caller leaves its loop. A table whose last row crosses the limit gets no mark.
// Callers add their closing rule either way.
bool tooLong(std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return false;
    text += "...\r\n";
    return true;
}

} // namespace

// Turns the record's error number into text. Numbers 1 to 4 map to fixed messages, linear
// dependence prefers the message the fit stored, and a few numbers are themselves resource ids. An
// analysis lists further ids of its own in ownMessages; a number found nowhere gets the general
// input message.
std::string FitErrorText(const records::CProcDoc& record, std::size_t messageEntry,
                         std::initializer_list<int> ownMessages)
{
    const int id = record.errorMessageId;
    switch (id) {
    case 1:
        return mf::LoadResString(ids::kInvalidData);
    case 2:
        return mf::LoadResString(ids::kOutOfMemory);
    case 3:
        return mf::LoadResString(ids::kNoValues);
    case 4:
        return mf::LoadResString(ids::kNotEnoughDataTo);
    // The only case that reads messageEntry, so the index has to be valid only when this error can
    // occur. An entry without characters falls back to the stock text.
    case ids::kLinearlyDependent: {
        const std::string* message = record.variableTable[messageEntry].characters();
        return message ? *message : mf::LoadResString(ids::kLinearlyDependent);
    }
    default:
        break;
    }
    // These error numbers double as string ids, so the number itself is loaded.
    if (id == ids::kAllValuesEqual || id == modframework::kValuesTooLarge ||
        std::find(ownMessages.begin(), ownMessages.end(), id) != ownMessages.end())
        return mf::LoadResString(id);
    return mf::LoadResString(ids::kInputNotInFile);
}

// Empty when the record holds no error. The dependence text is the analysis' own wording for
// linear dependence; passing it empty selects the stock message.
std::string FailureText(const records::CProcDoc& record, const std::string& dependence)
{
    if (record.errorMessageId == 0)
        return {};
    if (record.errorMessageId == ids::kLinearlyDependent)
        return dependence.empty() ? mf::LoadResString(ids::kLinearlyDependent) : dependence;
    // No message entry is read once the linear dependence is answered.
    return FitErrorText(record, 0, {ids::kModelNotValid, ids::kEffectsNotEstimable});
}

// Fills what can be read straight from the record. The residual sum of squares, confidence level,
// logit flag, pReports and text limit are not set here and remain the reader's task. All five
// entries are dereferenced, so none may be null; a fit without weights must still supply an entry.
void TakeReportRows(const records::CProcDoc& record, const ReportEntries& entries, double n, int p,
                    RegressionRows& rows)
{
    // A negative row count would become a huge unsigned size, hence the floor at 0.
    const auto rowCount = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    rows.response = mf::TrimBlanks(entries.response->expression);
    rows.observed = numbersOf(*entries.response);
    rows.fitted = numbersOf(*entries.fitted);
    rows.leverage = numbersOf(*entries.leverage);
    rows.weights = numbersOf(*entries.weights);
    rows.rowUse = numbersOf(*entries.rowUse);
    // The table loops run over the fitted values and subscript the observed values and leverages
    // with the same index, so the three must have equal length. Weights and row use are left as
    // they are, because an empty vector there has its own meaning.
    for (auto* values : {&rows.observed, &rows.fitted, &rows.leverage})
        values->resize(rowCount, kMissing);
    // Copies no more flags than there are rows; with no flags stored, no row is marked excluded
    // here.
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        rows.excluded.assign(flags->begin(),
                             flags->begin() + static_cast<std::ptrdiff_t>(std::min(rowCount, flags->size())));
    // The count arrives as a double and is rounded: 24.9999999 becomes 25, where a plain cast
    // would give 24.
    rows.n = static_cast<int>(std::floor(n + 0.5));
    rows.p = p;
    // Seven consecutive option words switch the table columns, in the order in which ReportsText
    // lists its headings.
    for (int k = 0; k < 7; ++k)
        rows.columns[k] = record.optionBlock1[static_cast<std::size_t>(kOptReportsFirstColumn + k)] != 0;
}

// The row's own share, e² / (1 - h), is taken out of the residual sum of squares before the error
// is estimated on df - 1. With e = 2, h = 0.5, sse = 20 and df = 4, the rest is 12, the variance
// 12 / 3 = 4 and the result 2 / (0.7071 * 2) = 1.414. Callers pass the residual times the root of
// its weight and make sure that df is above 1.
double StudentizedResidual(double weightedResidual, double h, double sse, double df)
{
    // At a leverage of 1 the divisor 1 - h is zero.
    if (h >= 1.0)
        return kUndefinedInfluence;
    const double rest = sse - weightedResidual * weightedResidual / (1.0 - h);
    // The row alone accounts for the whole residual sum, or rounding has taken the difference
    // below zero; neither leaves a variance to divide by.
    if (rest <= 0.0)
        return kUndefinedInfluence;
    return weightedResidual / (std::sqrt(1.0 - h) * std::sqrt(rest / (df - 1.0)));
}

// With t = 2 and h = 0.2 the factor is sqrt(0.2 / 0.8) = 0.5 and the result 1. The undefined mark
// is passed on unscaled, since cell recognises it only by exact equality.
double DfitsOf(double t, double h)
{
    // As the usual DFFITS, weighted or not: t already carries the row's weight.
    return t == kUndefinedInfluence || h >= 1.0 ? kUndefinedInfluence : t * std::sqrt(h / (1.0 - h));
}

// q is the row's share of the total weight, 1 / n without weights; h - q is the part of the
// leverage that comes from distance to the centre. With h = 0.3, q = 0.1 and n = 10 the result is
// 0.2 * 8 * 10 / (0.7 * 9) = 2.54. Below a leverage of 1, n must not be 1.
double MahalanobisDistance(double h, double q, double n)
{
    return h >= 1.0 ? kUndefinedInfluence : (h - q) * (n - 2.0) * n / ((1.0 - h) * (n - 1.0));
}

// The column numbers are a contract with whoever saves them: 0 fitted, 1 forecast error, 2 and 3
// forecast limits, 4 error of the mean, 5 and 6 its limits, 7 residual, 8 studentized residual, 9
// leverage, 10 DFITS, 11 Mahalanobis distance. Cells start as missing and are filled only where
// their inputs allow.
std::array<std::vector<double>, kSavedItemCount> SavedRowValues(const RegressionRows& rows)
{
    std::array<std::vector<double>, kSavedItemCount> saved;
    for (auto& column : saved)
        column.assign(rows.fitted.size(), kMissing);
    const double df = rows.n - rows.pReports;
    const double s2 = df > 0 ? rows.sse / df : 0.0;
    const double c = rows.level / 100.0;
    // Two-sided limits: a level of 95 gives c = 0.95 and the probability 0.95 + 0.05 * 0.5 =
    // 0.975. Without degrees of freedom t stays missing and the limits with it.
    const double t = df > 0 ? mf::TQuantile(c + (1.0 - c) * 0.5, df) : kMissing;
    const double n = rows.n;
    // Summed over the rows that took part in the fit, since each weight is later divided by it. It
    // stays 0 for an unweighted fit, which uses 1 / n instead.
    double totalWeight = 0.0;
    if (!rows.weights.empty())
        for (std::size_t row = 0; row < rows.fitted.size(); ++row)
            if (eligible(rows, row))
                totalWeight += weightOf(rows, row);
    for (std::size_t row = 0; row < rows.fitted.size(); ++row) {
        const double f = rows.fitted[row];
        const double h = rows.leverage[row];
        // Stored before the test below, so a row without a leverage still keeps its fitted value.
        saved[0][row] = f;
        if (f == kMissing || h == kMissing)
            continue;
        const double w = weightOf(rows, row);
        // The leverage carries the row's weight; a forecast is of a new observation with it.
        const orvan::PredictionErrors errors =
            df > 0 ? orvan::PredictionStandardErrors(h, w, s2) : orvan::PredictionErrors{kMissing, kMissing};
        if (errors.mean != kMissing) {
            saved[1][row] = errors.forecast;
            saved[4][row] = errors.mean;
            if (t != kMissing) {
                saved[2][row] = f - t * errors.forecast;
                saved[3][row] = f + t * errors.forecast;
                saved[5][row] = f - t * errors.mean;
                saved[6][row] = f + t * errors.mean;
            }
        }
        if (rowUseOf(rows, row) != 0.0)
            saved[9][row] = h;
        // The distance of a row's X from the centre needs no observed Y: a prediction row has one.
        if (!excludedRow(rows, row) && rowUseOf(rows, row) != 0.0) {
            double q = kMissing;
            if (rows.weights.empty())
                q = 1.0 / n;
            else if (totalWeight != 0.0 && w != kMissing)
                q = w / totalWeight;
            // A leverage of 1 or more is let through even without q, because MahalanobisDistance
            // then answers before it uses q. Otherwise n above 1 keeps the divisor n - 1 from
            // being zero.
            if (h >= 1.0 || (n > 1 && q != kMissing))
                saved[11][row] = MahalanobisDistance(h, q, n);
        }
        // From here on an observed value is needed; prediction rows keep what was stored above.
        if (!eligible(rows, row))
            continue;
        const double e = residualOf(rows, row);
        saved[7][row] = e;
        // Where the panes print the undefined value, the saved cell holds it too.
        if (df >= 2 && rows.sse > 0) {
            const double studentized = StudentizedResidual(e * std::sqrt(w), h, rows.sse, df);
            saved[8][row] = studentized;
            saved[10][row] = DfitsOf(studentized, h);
        }
    }
    return saved;
}

// Gives the same values as columns 7 and 8 of SavedRowValues, one kind at a time. A row needs a
// leverage even for its plain residual.
std::vector<double> SavedResiduals(const RegressionRows& rows, bool studentized)
{
    std::vector<double> saved(rows.fitted.size(), kMissing);
    const double df = rows.n - rows.pReports;
    // Studentizing divides by df - 1 and needs some residual variation; without both, the whole
    // column is missing.
    if (studentized && !(df >= 2 && rows.sse > 0))
        return saved;
    for (std::size_t row = 0; row < rows.fitted.size(); ++row) {
        if (rows.fitted[row] == kMissing || rows.leverage[row] == kMissing || !eligible(rows, row))
            continue;
        const double e = residualOf(rows, row);
        if (!studentized) {
            saved[row] = e;
            continue;
        }
        saved[row] = StudentizedResidual(e * std::sqrt(weightOf(rows, row)), rows.leverage[row], rows.sse, df);
    }
    return saved;
}

// Nothing is scaled here: the adjusted R-squared is printed as passed, followed by the word
// percent, so the caller supplies it as a percentage.
std::string FitStatisticsText(double rSquared, double adjusted, double standardError, double meanAbsoluteError,
                              double durbinWatson)
{
    constexpr const char* kEol = "\r\n";
    return mf::LoadResString(ids::kRSquared) + mf::FormatNumber(rSquared, 16) + " " +
           mf::LoadResString(ids::kPercent3) + kEol + mf::LoadResString(ids::kRSquaredAdjusted) +
           mf::FormatNumber(adjusted, 16) + " percent" + kEol + mf::LoadResString(ids::kStandardErrorOf) +
           mf::FormatNumber(standardError, 16) + kEol + mf::LoadResString(ids::kMeanAbsoluteError) +
           mf::FormatNumber(meanAbsoluteError, 16) + kEol + mf::LoadResString(ids::kDurbinWatsonStatistic) +
           mf::FormatNumber(durbinWatson, 16) + kEol;
}

// Element 0 of each array is the number of rows; elements 1 to 5 are the statistics in the order
// of the labels.
std::string ResidualAnalysisText(const std::array<double, 6>& estimation, const std::array<double, 6>& validation)
{
    constexpr const char* kEol = "\r\n";
    char count[32];
    std::string text = std::string("Residual Analysis") + kEol + "---------------------------------" + kEol +
                       "      Estimation       Validation" + kEol;
    std::snprintf(count, sizeof count, "%-16d", static_cast<int>(std::lround(estimation[0])));
    text += std::string("n     ") + count + " ";
    // With no validation rows the count is left blank. The buffer can be reused because the
    // estimation count has already been copied into the text.
    if (validation[0] != kMissing && validation[0] > 0) {
        std::snprintf(count, sizeof count, "%-16d", static_cast<int>(std::lround(validation[0])));
        text += count;
    }
    text += kEol;
    // Each label is padded to six characters like the "n" line above, and label k goes with
    // element k + 1.
    const char* labels[] = {"MSE   ", "MAE   ", "MAPE  ", "ME    ", "MPE   "};
    for (std::size_t k = 0; k < 5; ++k)
        text += labels[k] + mf::FormatNumberLeft(estimation[k + 1], 16, mf::OpenSide::Blank) + " " +
                mf::FormatNumberLeft(validation[k + 1], 16, mf::OpenSide::Blank) + kEol;
    return text;
}

// Headings, rules and cells all test the same seven switches, so a column that is off vanishes
// from each of them. A change to one column's width has to be made in all three places.
std::string ReportsText(const RegressionRows& rows)
{
    const double df = rows.n - rows.pReports;
    const double s2 = rows.n > rows.pReports ? rows.sse / df : 0.0;
    const double c = rows.level / 100.0;
    const double t = df > 0 ? mf::TQuantile(c + (1.0 - c) * 0.5, df) : kMissing;
    const bool* on = rows.columns;

    // A line takes 6 characters for the row number, 16 for each of the first five columns and 32
    // for the last two, which hold a lower and an upper limit. With columns 0, 1 and 5 on that
    // makes 6 + 16 + 16 + 32 = 70.
    std::string rule = mf::LoadResString(ids::kRule6);
    for (int k = 0; k < 5; ++k)
        if (on[k])
            rule += mf::LoadResString(ids::kRule16);
    for (int k = 5; k < 7; ++k)
        if (on[k])
            rule += mf::LoadResString(ids::kRule32);
    const std::string label = mf::FormatNumber(rows.level, 16) + mf::LoadResString(ids::kCl);
    // Short level labels are filled up to ten characters so that the limit headings keep their
    // width. The test comes first because the subtraction is unsigned and would wrap for a longer
    // label.
    const std::string pad(label.size() < 10 ? 10 - label.size() : 0, ' ');
    const std::string lower = pad + mf::LoadResString(ids::kLower) + label;
    const std::string upper = pad + mf::LoadResString(ids::kUpper) + label;
    const std::string line1[7] = {mf::LoadResString(ids::kObserved2),
                                  mf::LoadResString(ids::kFitted),
                                  std::string(16, ' '),
                                  mf::LoadResString(ids::kStudentized),
                                  mf::LoadResString(ids::kStndError),
                                  lower + upper,
                                  lower + upper};
    const std::string line2[7] = {mf::LoadResString(ids::kValue),
                                  mf::LoadResString(ids::kValue),
                                  mf::LoadResString(ids::kResidual4),
                                  mf::LoadResString(ids::kResidual4),
                                  mf::LoadResString(ids::kForForecast),
                                  mf::LoadResString(ids::kForForecast) + mf::LoadResString(ids::kForForecast),
                                  mf::LoadResString(ids::kForMean) + mf::LoadResString(ids::kForMean)};

    std::string text =
        mf::LoadResString(ids::kRegressionResultsFor) + rows.response + "\r\n" + rule + "\r\n" + std::string(6, ' ');
    for (int k = 0; k < 7; ++k)
        if (on[k])
            text += line1[k];
    text += "\r\n" + mf::LoadResString(ids::kRow);
    for (int k = 0; k < 7; ++k)
        if (on[k])
            text += line2[k];
    text += "\r\n" + rule + "\r\n";

    // With the observed values or either kind of residual shown, each row with a fitted value is
    // listed. Otherwise only rows lacking an observed value or not used by the fit appear, which
    // makes the table one of predictions.
    const bool everyRow = on[0] || on[2] || on[3];
    for (std::size_t row = 0; row < rows.fitted.size(); ++row) {
        if (tooLong(text, rows.textLimit))
            break;
        const double f = rows.fitted[row];
        const double y = rows.observed[row];
        if (f == kMissing || !(everyRow || y == kMissing || rowUseOf(rows, row) == 0.0))
            continue;
        const double h = rows.leverage[row];
        const bool excluded = excludedRow(rows, row);
        // Includes the test of t, so below it is enough to check the forecast and mean errors for
        // kMissing before multiplying by t.
        const bool limits = rows.n > rows.pReports && h != kMissing && t != kMissing;
        text += rowNumber(row);
        if (on[0])
            text += cell(y, 16);
        if (on[1])
            text += cell(f, 16);
        if (on[2])
            text += cell(y == kMissing || excluded ? kMissing : residualOf(rows, row), 16);
        if (on[3]) {
            // Only a row the fit used has a deleted residual; the others stay blank like their
            // residual.
            double studentized = kMissing;
            // n must exceed pReports by at least 2, because StudentizedResidual divides by df - 1.
            if (y != kMissing && !excluded && rowUseOf(rows, row) != 0.0 && rows.n > rows.pReports + 1 && h != kMissing)
                studentized = StudentizedResidual(residualOf(rows, row) * std::sqrt(weightOf(rows, row)), h,
                                                  rows.sse, df);
            text += cell(studentized, 16);
        }
        // The leverage carries the row's weight; a forecast is of a new observation with it.
        const orvan::PredictionErrors errors = limits ? orvan::PredictionStandardErrors(h, weightOf(rows, row), s2)
                                                      : orvan::PredictionErrors{kMissing, kMissing};
        const double forecast = errors.forecast;
        const double mean = errors.mean;
        if (on[4])
            text += cell(forecast, 16);
        if (on[5])
            text += cell(forecast != kMissing ? f - t * forecast : kMissing, 16) +
                    cell(forecast != kMissing ? f + t * forecast : kMissing, 16);
        if (on[6])
            text += cell(mean != kMissing ? f - t * mean : kMissing, 16) +
                    cell(mean != kMissing ? f + t * mean : kMissing, 16);
        text += "\r\n";
    }
    // The closing rule is added even when the rows were cut short.
    return text + rule + "\r\n\r\n";
}

// Lists the rows whose studentized residual is beyond 2 in size and hands back the counts. Where
// nothing can be computed it returns a message and leaves counts untouched. A text that reaches
// its limit ends the counting as well as the listing.
std::string UnusualResidualsText(const RegressionRows& rows, DiagnosticCounts& counts, DiagnosticsTitle title)
{
    const double df = rows.n - rows.p;
    if (df <= 1 || rows.sse <= 0)
        return mf::LoadResString(ids::kCannotComputeStudentized);
    const std::string rule = mf::LoadResString(ids::kRule62);
    std::string text = (title == DiagnosticsTitle::Centred ? mf::LoadResString(ids::kUnusualResidualsTitle)
                                                           : "Unusual Residuals for " + rows.response) +
                       "\r\n" + rule + "\r\n" +
                       (rows.logit ? std::string("                         Predicted      Logit      Studentized")
                                   : mf::LoadResString(ids::kPredictedStudentized)) +
                       "\r\n" + mf::LoadResString(ids::kRowYY) + "\r\n" + rule + "\r\n";
    int over2 = 0;
    int over3 = 0;
    for (std::size_t row = 0; row < rows.fitted.size(); ++row) {
        if (tooLong(text, rows.textLimit))
            break;
        if (!eligible(rows, row))
            continue;
        const double e = residualOf(rows, row);
        const double t = StudentizedResidual(e * std::sqrt(weightOf(rows, row)), rows.leverage[row], rows.sse, df);
        if (std::fabs(t) <= 2.0)
            continue;
        // The counts are nested: -3.4 raises both, 2.5 only the first, and exactly 2 is not listed
        // at all.
        ++over2;
        if (std::fabs(t) > 3.0)
            ++over3;
        text += rowNumber(row) + cell(rows.observed[row], 14) + cell(rows.fitted[row], 14) + cell(e, 14) +
                mf::FormatFixed(t, 14, 2) + "\r\n";
    }
    counts.over2 = over2;
    counts.over3 = over3;
    return text + rule + "\r\n\r\n";
}

// A row is listed when it passes any of three limits: leverage above 3 times the average p / n,
// DFITS beyond 2 * sqrt(p / n) in size, or Cook's distance above the median of F with p and df
// degrees of freedom. For p = 3 and n = 27 the first two are 0.333 and 0.667.
std::string InfluentialPointsText(const RegressionRows& rows, DiagnosticCounts& counts, DiagnosticsTitle title)
{
    const double df = rows.n - rows.p;
    if (df <= 1 || rows.sse <= 0)
        return mf::LoadResString(ids::kCannotComputeInfluence);
    const double p = rows.p;
    const double n = rows.n;
    // Found once before the loop, as the bisection calls the distribution function many times.
    const double median = FQuantile(0.5, p, df);
    const double a = p / n;
    const double s2 = rows.sse / df;
    double totalWeight = 0.0;
    if (!rows.weights.empty())
        for (std::size_t row = 0; row < rows.fitted.size(); ++row)
            if (eligible(rows, row))
                totalWeight += weightOf(rows, row);

    const std::string rule = mf::LoadResString(ids::kRule62B);
    std::string text = (title == DiagnosticsTitle::Centred ? mf::LoadResString(ids::kInfluentialPointsTitle)
                                                           : "Influential Points for " + rows.response) +
                       "\r\n" + rule + "\r\n" + mf::LoadResString(ids::kMahalanobisCookS) + "\r\n" +
                       mf::LoadResString(ids::kRowLeverageDistance) + "\r\n" + rule + "\r\n";
    DiagnosticCounts found;
    for (std::size_t row = 0; row < rows.fitted.size(); ++row) {
        if (tooLong(text, rows.textLimit))
            break;
        if (!eligible(rows, row))
            continue;
        const double h = rows.leverage[row];
        const double w = weightOf(rows, row);
        const double ew = residualOf(rows, row) * std::sqrt(w);
        const double t = StudentizedResidual(ew, h, rows.sse, df);
        const double dfits = DfitsOf(t, h);
        const double mahalanobis = MahalanobisDistance(h, rows.weights.empty() ? 1.0 / n : w / totalWeight, n);
        // Uses the weighted residual and the variance of the full fit, not the one without the
        // row. With ew = 2, p = 2, s2 = 1 and h = 0.5 it is 4 / 2 * 0.5 / 0.25 = 4.
        const double cook = h < 1.0 ? ew * ew / (p * s2) * h / ((1.0 - h) * (1.0 - h)) : kUndefinedInfluence;
        const bool leverage3 = h > 3.0 * a;
        const bool bigDfits = std::fabs(dfits) > 2.0 * std::sqrt(a);
        const bool bigCook = cook > median;
        if (!(leverage3 || bigDfits || bigCook))
            continue;
        found.leverage3 += leverage3 ? 1 : 0;
        // A subset of the count above, so a leverage beyond 5 times the average is in both.
        found.leverage5 += h > 5.0 * a ? 1 : 0;
        found.largeDfits += bigDfits ? 1 : 0;
        found.largeCook += bigCook ? 1 : 0;
        text += rowNumber(row) + cell(h, 14) + cell(mahalanobis, 14) + cell(dfits, 14) + cell(cook, 14) + "\r\n";
    }
    text += rule + "\r\n" + mf::LoadResString(ids::kAverageLeverageOf) + mf::FormatNumber(a, 16) + "\r\n\r\n";
    // counts is both input and output: the residual counts the caller brought are carried over
    // before the whole structure is replaced.
    found.over2 = counts.over2;
    found.over3 = counts.over3;
    found.averageLeverage = a;
    counts = found;
    return text;
}

namespace {

// What the pane's paragraph quotes: the residual counts of the unusual-residuals pane, the
// leverage, DFITS and Cook's distance counts of the influential-points pane.
void StoreDiagnosticCounts(records::CProcDoc& record, int which, const DiagnosticCounts& counts)
{
    namespace cf = commentary;
    // Each pane writes only its own entries, so building one leaves the other's counts in place.
    // The reports table, code 0, stores none.
    if (which == 1) {
        record.paneResults[cf::kStudentizedOver2] = counts.over2;
        record.paneResults[cf::kStudentizedOver3] = counts.over3;
    } else if (which == 2) {
        record.paneResultDoubles[cf::kAverageLeverage] = counts.averageLeverage;
        record.paneResults[cf::kLeverageOver3] = counts.leverage3;
        record.paneResults[cf::kLeverageOver5] = counts.leverage5;
        record.paneResults[cf::kLargeDfits] = counts.largeDfits;
        record.paneResults[cf::kLargeCook] = counts.largeCook;
    }
}

// The builders' common frame: the failure message, the text and CR LF, stored.
int storePane(records::PaneView* view, int slot, int item, int which, ReportRowsReader read)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    const platform::WaitCursor wait;
    std::string text;
    RegressionRows rows;
    // The reader is not called on a record that holds an error. Either failure shows the same
    // message, without commentary and without touching the stored counts.
    if (record->errorMessageId != 0 || !read(*record, rows)) {
        text = mf::LoadResString(ids::kNoOutputDataError);
    } else {
        DiagnosticCounts counts;
        text = which == 0   ? ReportsText(rows)
               : which == 1 ? UnusualResidualsText(rows, counts)
                            : InfluentialPointsText(rows, counts);
        // Must come before the interpretation is added, because that paragraph quotes these counts
        // from the record.
        StoreDiagnosticCounts(*record, which, counts);
        text = WithInterpretation(*record, item, std::move(text));
    }
    // Without a view the computation still runs and the counts still reach the record; only the
    // text is dropped.
    if (view)
        mf::StorePaneText(view, slot, item, std::move(text));
    return 1;
}

} // namespace

// The code passed on picks both the text and the counts stored, so the numbers in these three
// builders must match the tests in storePane and StoreDiagnosticCounts.
int BuildReportsPane(records::PaneView* view, int slot, int item, ReportRowsReader read)
{
    return storePane(view, slot, item, 0, read);
}

int BuildUnusualResidualsPane(records::PaneView* view, int slot, int item, ReportRowsReader read)
{
    return storePane(view, slot, item, 1, read);
}

int BuildInfluentialPointsPane(records::PaneView* view, int slot, int item, ReportRowsReader read)
{
    return storePane(view, slot, item, 2, read);
}

} // namespace briskel
