/*
 * Converts a ridge fit into a typed result and moves that result to and from numbered positions in
 * the record. RidgeResultOf builds it, FileRidgeResult writes it and LoadRidgeResult reads it
 * back, the last two by passing a different visitor to eachField. Part of the layout depends on
 * the number of variables, so filing and loading must use the same p.
 */
#include "modules/regression/ridge_result.h"

#include <algorithm>
#include <cstddef>

#include "modules/regression/record_values.h"
#include "modules/regression/ridge_fit.h"
#include "records/ridge_layout.h"

namespace briskel {
namespace {

using namespace records::ridge;

int fittedVariables(const records::CProcDoc& record)
{
    return std::clamp(record.columnCount, 0, kMaxVariables);
}

// Every field with its place in the results area: the one list that filing and loading both go
// by. The p coefficients follow the constant; a word is left free after them, then the p
// inflation factors.
template <class Result, class Visit> void eachField(Result& result, int p, Visit&& visit)
{
    visit(kResultRows, result.rows);
    visit(kResultExplained, result.explained);
    visit(kResultResidualFraction, result.residualFraction);
    visit(kResultTotalFraction, result.totalFraction);
    visit(kResultModelDf, result.modelDf);
    visit(kResultResidualDf, result.residualDf);
    visit(kResultTotalDf, result.totalDf);
    visit(kResultDurbinWatson, result.durbinWatson);
    visit(kResultMeanAbsolute, result.meanAbsoluteError);
    for (std::size_t k = 0; k < result.estimation.size(); ++k) {
        visit(kResultTableFirst + static_cast<int>(k), result.estimation[k]);
        // The validation figures start six places after the estimation ones: k = 2 uses offsets 2
        // and 8.
        visit(kResultTableFirst + 6 + static_cast<int>(k), result.validation[k]);
    }
    visit(kResultStandardError, result.standardError);
    visit(kResultConstant, result.constant);
    for (int j = 0; j < p; ++j) {
        visit(kResultCoefficientsFirst + j, result.coefficients[static_cast<std::size_t>(j)]);
        // For p = 3 the coefficients take offsets 0 to 2, offset 3 stays free and the inflation
        // factors take 4 to 6.
        visit(kResultCoefficientsFirst + p + 1 + j, result.inflation[static_cast<std::size_t>(j)]);
    }
}

} // namespace

RidgeResult RidgeResultOf(const RidgeFit& fit, int p)
{
    RidgeResult result;
    // Sums of squares are expressed as shares of the total, which makes the total 1 and the
    // explained part 1 - r.
    const double r = fit.residualFraction;
    const double n = fit.rows;
    result.rows = n;
    result.explained = 1.0 - r;
    result.residualFraction = r;
    result.totalFraction = 1.0;
    result.modelDf = static_cast<double>(p);
    result.residualDf = n - p - 1;
    result.totalDf = n - 1;
    result.durbinWatson = fit.durbinWatson;
    result.meanAbsoluteError = fit.meanAbsoluteError;
    // The fit's table holds estimation figures in its first six places and validation figures in
    // the next six.
    std::copy_n(fit.residualTable.begin(), 6, result.estimation.begin());
    std::copy_n(fit.residualTable.begin() + 6, 6, result.validation.begin());
    result.standardError = fit.standardError;
    result.constant = fit.constant;
    result.coefficients = fit.coefficients;
    result.inflation = fit.inflation;
    // Exactly p entries whatever the fit delivered, padded with missing values if it gave fewer; a
    // negative p counts as none.
    result.coefficients.resize(static_cast<std::size_t>(std::max(p, 0)), records::kMissing);
    result.inflation.resize(static_cast<std::size_t>(std::max(p, 0)), records::kMissing);
    return result;
}

void FileRidgeResult(records::CProcDoc& record, const RidgeResult& result)
{
    // The shorter length keeps eachField inside both vectors. It has to equal the record's
    // variable count, by which loading finds the inflation factors.
    const int p = std::min(static_cast<int>(result.coefficients.size()), static_cast<int>(result.inflation.size()));
    eachField(result, p, [&](int position, double value) { setResultDouble(record, position, value); });
}

RidgeResult LoadRidgeResult(const records::CProcDoc& record)
{
    const int p = fittedVariables(record);
    RidgeResult result;
    // Sized before the visit, because eachField assigns by index and does not grow the vectors.
    result.coefficients.assign(static_cast<std::size_t>(p), records::kMissing);
    result.inflation.assign(static_cast<std::size_t>(p), records::kMissing);
    eachField(result, p, [&](int position, double& field) { field = resultDouble(record, position); });
    return result;
}

} // namespace briskel
