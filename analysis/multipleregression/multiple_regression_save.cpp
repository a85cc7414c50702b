// The per-row diagnostics of Multiple Regression and its Save Results. Every value is computed
// before the dialog prepares any column, so a save is never left half written, and each is
// written in its shortest round-trip form.

#include "analysis/multipleregression/multiple_regression_save.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/dialogs/save_results.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/distributions/wrappers.h"
#include "kit/least_squares.h"
#include "analysis/multipleregression/multiple_regression_analysis.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

namespace layout = records::multipleregression;
using records::isMissing;
using records::kMissing;

// The label is found by arithmetic from the kind, so the order of MultiRegSavedKind and the
// numbers of the strings must stay in step: kind 8, the Studentized residual, has label 1517 + 16
// = 1533 and default name 1534.
constexpr int kFirstLabel = 1517; // kind k: label 1517 + 2k, default name 1518 + 2k

// A span that is empty or shorter than the data reads as missing past its end, so callers may ask
// for any row number without checking lengths first.
double at(std::span<const double> values, std::size_t row)
{
    return row < values.size() ? values[row] : kMissing;
}

// Rows beyond the end of the flags count as included, and an empty span excludes nothing.
bool excludedRow(const MultiRegRows& rows, std::size_t row)
{
    return row < rows.excluded.size() && rows.excluded[row] != 0;
}

// Adding a half before the cast cuts off the fraction rounds to nearest, so 11.9999999 gives 12
// and not 11. This holds for values of 0 or more; -1 would become 0.
int wholeOf(double value)
{
    return static_cast<int>(value + 0.5);
}

} // namespace

MultiRegRows multiRegRows(AnalysisRecord& record)
{
    MultiRegRows rows;
    // An entry without numbers becomes an empty span. For the weights that is also the sign of an
    // unweighted fit, which the diagnostics test with empty().
    const auto numbers = [&](layout::WorkEntry which) -> std::span<const double> {
        const std::vector<double>* values = record.variableTable[static_cast<std::size_t>(which)].numbers();
        return values ? std::span<const double>(*values) : std::span<const double>();
    };
    rows.y = numbers(layout::kEntryDependent);
    rows.fitted = numbers(layout::kEntryFitted);
    rows.leverages = numbers(layout::kEntryLeverage);
    rows.weights = numbers(layout::kEntryWeight);
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        rows.excluded = *flags;
    const MultiRegResults& results = multiRegResults(record);
    rows.n = wholeOf(results.n);
    rows.residualDf = wholeOf(results.residualDf);
    rows.sse = results.residualSumOfSquares;
    // The row must pass the fitted value, Y, exclusion and weight tests, as in the diagnostics, so
    // that the sum of weights covers the rows the distance is measured against.
    const auto used = [&](std::size_t r) {
        return r < rows.fitted.size() && !isMissing(at(rows.y, r)) && !isMissing(rows.fitted[r]) &&
               !excludedRow(rows, r) && (rows.weights.empty() || !isMissing(at(rows.weights, r)));
    };
    // The Mahalanobis distance divides a row's weight by this sum. Without weights it stays 0 and
    // 1 / n takes its place.
    if (!rows.weights.empty())
        for (std::size_t r = 0; r < rows.fitted.size(); ++r)
            if (used(r))
                rows.weightSum += rows.weights[r];
    return rows;
}

double MultiRegRowWeight(const MultiRegRows& rows, std::size_t row)
{
    // A missing weight becomes 1 because the fit leaves the leverage of such a row unmultiplied;
    // the two must agree when a forecast's error is computed.
    const double w = rows.weights.empty() ? 1.0 : at(rows.weights, row);
    return isMissing(w) ? 1.0 : w;
}

MultiRegRowDiagnostics MultiRegDiagnose(const MultiRegRows& rows, std::size_t row)
{
    return multireg_rows::diagnose<true, true>(rows, row);
}

MultiRegSavedColumns MultiRegSavedValues(const MultiRegRows& rows, double level, int count)
{
    MultiRegSavedColumns columns;
    // A negative count is taken as 0 and gives twelve empty columns.
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    for (auto& column : columns)
        column.assign(size, kMissing);
    const int dfR = rows.residualDf;
    const double mse = dfR > 0 ? rows.sse / dfR : 0.0;
    // The interval is two-sided, so half of what the level leaves goes in each tail: level 95 asks
    // for the quantile at (1 + 0.95) / 2 = 0.975.
    const double t = dfR > 0 ? TQuantile((1.0 + level / 100.0) / 2.0, dfR) : kMissing;
    for (std::size_t r = 0; r < size; ++r) {
        const double fitted = at(rows.fitted, r);
        const double h = at(rows.leverages, r);
        columns[kMultiRegSavedPredicted][r] = fitted;
        if (!isMissing(h)) {
            columns[kMultiRegSavedLeverage][r] = h;
            const PredictionErrors errors = PredictionStandardErrors(h, MultiRegRowWeight(rows, r), mse);
            // Without residual degrees of freedom the mean square above is just a placeholder 0
            // and t is missing, so errors and limits stay at -32768.
            if (dfR > 0 && !isMissing(errors.mean)) {
                columns[kMultiRegSavedForecastError][r] = errors.forecast;
                columns[kMultiRegSavedMeanError][r] = errors.mean;
                // A missing fitted value is the number -32768, and limits computed around it would
                // look like real results.
                if (!isMissing(fitted)) {
                    columns[kMultiRegSavedLowerForecast][r] = fitted - t * errors.forecast;
                    columns[kMultiRegSavedUpperForecast][r] = fitted + t * errors.forecast;
                    columns[kMultiRegSavedLowerMean][r] = fitted - t * errors.mean;
                    columns[kMultiRegSavedUpperMean][r] = fitted + t * errors.mean;
                }
            }
        }
        // Excluded rows keep the prediction and leverage stored above but get none of these four
        // values. A row that lacks just its Y still gets its distance.
        const MultiRegRowDiagnostics d = multireg_rows::diagnose<true, true>(rows, r);
        columns[kMultiRegSavedResidual][r] = d.residual;
        columns[kMultiRegSavedStudentized][r] = d.studentized;
        columns[kMultiRegSavedDfits][r] = d.dfits;
        columns[kMultiRegSavedMahalanobis][r] = d.mahalanobis;
    }
    return columns;
}

void MultiRegVsave(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    // The spans point into the record, but the columns returned are vectors of their own, so they
    // outlast the temporary rows.
    const MultiRegSavedColumns values =
        MultiRegSavedValues(multiRegRows(*record), record->optionValue(layout::kValueConfidence), record->rowsAtSetup);
    std::vector<SavedResult> offered;
    // Results are offered in the order of the kinds, which ties each column to its label.
    for (int kind = 0; kind < kMultiRegSavedKinds; ++kind) {
        std::vector<std::string> cells;
        cells.reserve(values[static_cast<std::size_t>(kind)].size());
        for (const double v : values[static_cast<std::size_t>(kind)])
            cells.push_back(SavedNumberText(v));
        offered.push_back(SavedResult{kFirstLabel + 2 * kind, 0, 0, {std::move(cells)}});
    }
    SaveResults(*record, offered);
}

} // namespace orvan
