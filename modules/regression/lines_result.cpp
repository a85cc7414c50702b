/*
 * Turns a finished fit into a LinesResult and carries that result to and from the record's results
 * area as plain doubles. FileLinesResult and LoadLinesResult walk the fields through eachField,
 * one with a visitor that writes, the other with one that reads. The places of the standard errors
 * and sequential sums depend on the parameter count, so loading first works the count out from the
 * filed model df and sizes the vectors before the walk begins.
 */
#include "modules/regression/lines_result.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "modules/regression/lines_fit.h"
#include "modules/regression/record_values.h"
#include "records/compreg_layout.h"

namespace briskel {
namespace {

using namespace records::compreg;

// Every field with its place in the results area: the one list that filing and loading both go
// by. The p coefficients start the open end, their standard errors follow them, then the
// sequential sums of squares.
template <class Result, class Visit> void eachField(Result& result, int p, Visit&& visit)
{
    visit(kResultRows, result.rows);
    visit(kResultModelSS, result.modelSS);
    visit(kResultErrorSS, result.errorSS);
    visit(kResultTotalSS, result.totalSS);
    visit(kResultModelDf, result.modelDf);
    visit(kResultErrorDf, result.errorDf);
    visit(kResultTotalDf, result.totalDf);
    visit(kResultDurbinWatson, result.durbinWatson);
    visit(kResultMeanAbsolute, result.meanAbsoluteError);
    for (std::size_t k = 0; k < result.estimation.size(); ++k) {
        visit(kResultTableFirst + static_cast<int>(k), result.estimation[k]);
        // The validation figures lie six places after their estimation twins: k = 2 uses offsets 2
        // and 8.
        visit(kResultTableFirst + 6 + static_cast<int>(k), result.validation[k]);
    }
    visit(kResultLevelCount, result.levels);
    for (int j = 0; j < p; ++j) {
        const auto k = static_cast<std::size_t>(j);
        visit(kResultCoefficientsFirst + j, result.coefficients[k]);
        // With p = 4 the coefficients take offsets 0 to 3, the standard errors 4 to 7 and the
        // sequential sums 8 to 11, so filing and loading must agree on p.
        visit(kResultCoefficientsFirst + p + j, result.standardErrors[k]);
        visit(kResultCoefficientsFirst + 2 * p + j, result.sequentialSS[k]);
    }
}

} // namespace

LinesResult LinesResultOf(const LinesFit& fit, int levels)
{
    LinesResult result;
    result.rows = fit.n;
    result.modelSS = fit.sst - fit.sse;
    result.errorSS = fit.sse;
    result.totalSS = fit.sst;
    result.modelDf = fit.modelDf;
    result.errorDf = fit.errorDf;
    result.totalDf = fit.totalDf;
    result.durbinWatson = fit.durbinWatson;
    result.meanAbsoluteError = fit.meanAbsolute;
    std::copy_n(fit.residualTable.begin(), 6, result.estimation.begin());
    std::copy_n(fit.residualTable.begin() + 6, 6, result.validation.begin());
    result.levels = levels;
    const auto p = static_cast<std::size_t>(std::max(fit.parameters, 0));
    result.coefficients = fit.coefficients;
    result.standardErrors = fit.standardErrors;
    result.sequentialSS = fit.sequentialSS;
    // Gives the three vectors the same length p: a shorter one is padded with missing values, a
    // longer one is cut.
    result.coefficients.resize(p, records::kMissing);
    result.standardErrors.resize(p, records::kMissing);
    result.sequentialSS.resize(p, records::kMissing);
    return result;
}

void FileLinesResult(records::CProcDoc& record, const LinesResult& result)
{
    // The shortest vector sets the count, so the walk cannot index past the end of the others.
    const int p = static_cast<int>(
        std::min({result.coefficients.size(), result.standardErrors.size(), result.sequentialSS.size()}));
    eachField(result, p, [&](int position, double value) { setResultDouble(record, position, value); });
}

LinesResult LoadLinesResult(const records::CProcDoc& record)
{
    // A df no fit files (a damaged record) gives no parameters.
    const double df = resultDouble(record, kResultModelDf);
    // Adding 0.5 before the cast rounds a df that is slightly off: 2.9999 becomes 3, hence 4
    // parameters. The finite and size tests come first because casting a double outside the range
    // of int is undefined.
    const int p =
        std::isfinite(df) && std::fabs(df) < 1e6 ? std::clamp(static_cast<int>(df + 0.5) + 1, 0, kMaxParameters) : 0;
    LinesResult result;
    result.coefficients.assign(static_cast<std::size_t>(p), records::kMissing);
    result.standardErrors.assign(static_cast<std::size_t>(p), records::kMissing);
    result.sequentialSS.assign(static_cast<std::size_t>(p), records::kMissing);
    eachField(result, p, [&](int position, double& field) { field = resultDouble(record, position); });
    return result;
}

} // namespace briskel
