/*
 * Converts a nonlinear fit into a typed result and moves that result into and out of the record.
 * NonlinResultOf copies the fit and derives the summary statistics; FileNonlinResult and
 * LoadNonlinResult then both run over eachNonlinField, one with a visitor that stores and one with
 * a visitor that fetches. The layout depends on the number of unknowns, because the standard
 * errors start right after the last estimate. A result therefore loads correctly only while the
 * record's unknown count equals the one it was filed with.
 */
#include "modules/regression/nonlin_result.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kit/overloaded.h"
#include "modules/regression/nonlin_fit.h"
#include "modules/regression/record_values.h"
#include "records/nonlin_layout.h"

namespace briskel {
namespace {

namespace nl = records::nonlin;

// This count sizes the vectors and sets the offsets when loading, so it is kept within the places
// reserved in the record.
int fittedUnknowns(const records::CProcDoc& record)
{
    return std::clamp(record.optionBlock1[nl::kOptUnknownCount], 0, nl::kMaxUnknownCount);
}

// The correlations' block: twelve rows of twelve, the first p x p places the fit's.
struct CorrelationsBlock {};

// Every field with its place: the one list that filing and loading both go by. The p estimates
// follow the residual table in the results area, their p standard errors right after them.
template <class Result, class Visit> void eachNonlinField(Result& result, int p, Visit&& visit)
{
    // Result is const when filing and not when loading, so the same call hands the visitor either
    // a value to store or a field to fill.
    visit(nl::kResultRowsUsed, result.rowsUsed);
    visit(nl::kResultModelSS, result.modelSS);
    visit(nl::kResultResidualSS, result.residualSS);
    visit(nl::kResultTotalCorrected, result.totalCorrected);
    visit(nl::kResultTotalUncorrected, result.totalUncorrected);
    visit(nl::kResultDurbinWatson, result.durbinWatson);
    visit(nl::kResultMeanAbsoluteError, result.meanAbsoluteError);
    for (std::size_t k = 0; k < result.estimation.size(); ++k) {
        visit(nl::kResultTableFirst + static_cast<int>(k), result.estimation[k]);
        // The validation rows follow the six estimation rows: for k = 2 the two values lie 2 and 8
        // places after the start of the table.
        visit(nl::kResultTableFirst + 6 + static_cast<int>(k), result.validation[k]);
    }
    for (int k = 0; k < p; ++k) {
        // Both vectors must already hold p elements. With p = 3 the estimates take places 0 to 2
        // and the standard errors places 3 to 5.
        visit(nl::kResultEstimatesFirst + k, result.estimates[static_cast<std::size_t>(k)]);
        visit(nl::kResultEstimatesFirst + p + k, result.standardErrors[static_cast<std::size_t>(k)]);
    }
    visit(nl::kResultRSquared, result.rSquared);
    visit(nl::kResultAdjustedRSquared, result.adjustedRSquared);
    visit(nl::kResultStandardError, result.standardError);
    // The tag type picks the visitor's other overload, as the correlations are kept in a table
    // entry and not at a numbered position.
    visit(CorrelationsBlock{}, result.correlations);
}

// Clears the places for the largest number of unknowns, since an earlier fit with more of them
// would otherwise leave values behind.
void clearEstimates(records::CProcDoc& record)
{
    for (int k = 0; k < 2 * nl::kMaxUnknownCount; ++k)
        setResultDouble(record, nl::kResultEstimatesFirst + k, kNonlinMissing);
}

// The values are packed at the front with the fit's own row length: for two unknowns they fill
// places 0 to 3 and the rest stays missing.
void fileCorrelations(records::CProcDoc& record, const std::vector<double>& values)
{
    std::vector<double> block(static_cast<std::size_t>(nl::kMaxUnknownCount * nl::kMaxUnknownCount), kNonlinMissing);
    std::copy_n(values.begin(), std::min(values.size(), block.size()), block.begin());
    record.variableTable[nl::kACorrelations].data = std::move(block);
}

} // namespace

NonlinResult NonlinResultOf(const NonlinFit& fit, int p)
{
    NonlinResult result;
    result.rowsUsed = fit.rowsUsed;
    result.modelSS = fit.modelSS;
    result.residualSS = fit.residualSS;
    result.totalCorrected = fit.totalCorrected;
    result.totalUncorrected = fit.totalUncorrected;
    result.durbinWatson = fit.durbinWatson;
    result.meanAbsoluteError = fit.meanAbsoluteError;
    std::copy_n(fit.residualTable.begin(), 6, result.estimation.begin());
    std::copy_n(fit.residualTable.begin() + 6, 6, result.validation.begin());
    result.estimates = fit.estimates;
    result.standardErrors = fit.standardErrors;
    // Brings both vectors to exactly p places, padding with missing; a negative p counts as 0.
    result.estimates.resize(static_cast<std::size_t>(std::max(p, 0)), kNonlinMissing);
    result.standardErrors.resize(static_cast<std::size_t>(std::max(p, 0)), kNonlinMissing);
    result.correlations = fit.correlations;
    // Without residual degrees of freedom or residuals the model is taken as a perfect fit.
    const auto n = static_cast<int>(std::lround(fit.rowsUsed));
    result.rSquared = 100.0;
    result.adjustedRSquared = 0.0;
    result.standardError = 0.0;
    // With n = 10, p = 3, a residual sum of 14 and a corrected total of 100, the standard error is
    // sqrt(14 / 7) = 1.414, R-squared is 86 and the adjusted form is (1 - 0.14 * 9 / 7) * 100 =
    // 82. Only the adjusted form is held at 0 or above.
    if (p < n && fit.residualSS > 0.0) {
        result.standardError = std::sqrt(fit.residualSS / (n - p));
        result.rSquared = (1.0 - fit.residualSS / fit.totalCorrected) * 100.0;
        result.adjustedRSquared =
            std::max(0.0, (1.0 - (1.0 - result.rSquared / 100.0) * (n - 1.0) / (n - p)) * 100.0);
    }
    return result;
}

void FileFailedNonlinFit(records::CProcDoc& record, const std::vector<double>& correlations)
{
    fileCorrelations(record, correlations);
    clearEstimates(record);
}

void FileNonlinResult(records::CProcDoc& record, const NonlinResult& result)
{
    // The shorter vector decides, so that the field list indexes neither past its end.
    const int p = static_cast<int>(std::min(result.estimates.size(), result.standardErrors.size()));
    // Clearing comes first; done afterwards it would erase the estimates just filed.
    clearEstimates(record);
    eachNonlinField(result, p,
                    orvan::Overloaded{[&](int position, double value) { setResultDouble(record, position, value); },
                               [&](CorrelationsBlock, const std::vector<double>& values) {
                                   fileCorrelations(record, values);
                               }});
}

NonlinResult LoadNonlinResult(const records::CProcDoc& record)
{
    const int p = fittedUnknowns(record);
    NonlinResult result;
    // Sized before the visit, because the field list fills the elements in place and does not grow
    // the vectors.
    result.estimates.assign(static_cast<std::size_t>(p), kNonlinMissing);
    result.standardErrors.assign(static_cast<std::size_t>(p), kNonlinMissing);
    eachNonlinField(result, p,
                    orvan::Overloaded{[&](int position, double& field) { field = resultDouble(record, position); },
                               [&](CorrelationsBlock, std::vector<double>& values) {
                                   // Row length p: the block holds the fit's p x p first.
                                   const std::vector<double> block = numbersOf(record.variableTable[nl::kACorrelations]);
                                   const auto count = static_cast<std::size_t>(p * p);
                                   values.assign(count, kNonlinMissing);
                                   // A block shorter than p x p leaves the remaining places
                                   // missing.
                                   std::copy_n(block.begin(), std::min(block.size(), count), values.begin());
                               }});
    return result;
}

} // namespace briskel
