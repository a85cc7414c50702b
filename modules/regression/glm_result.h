#pragma once

// The results of one response of General Linear Models as a typed result: the computation makes
// it from the fit and files it as the response's result block, the panes load it from there. One
// list of its fields and their places in the block serves both directions.

#include <vector>

#include "modules/regression/glm_fit.h"
#include "records/analysis_record.h"

namespace briskel {

struct GlmResponseResult {
    bool filed = false; // a block was loaded
    double rowsUsed = kGlmMissing;
    double modelSS = kGlmMissing, residualSS = kGlmMissing, totalSS = kGlmMissing;
    double modelDf = kGlmMissing, residualDf = kGlmMissing, totalDf = kGlmMissing;
    double durbinWatson = kGlmMissing;
    double meanAbsoluteError = kGlmMissing;
    GlmGroupStatistics estimation, validation;
    std::vector<double> coefficients;    // per model column
    std::vector<double> varianceFactors; // per model column: the coefficient's standard error over s
    std::vector<double> vif;             // per model column
    std::vector<double> typeI, typeIII;  // per effect

    // The value at `index` of a per-column or per-effect field, missing past its end.
    static double at(const std::vector<double>& values, int index)
    {
        return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)]
                                                                             : kGlmMissing;
    }
};

// The result of a fit with p model columns: what the fit did not reach is 0.
GlmResponseResult ResponseResultOf(const GlmFit& fit);

// The block of p model columns and `effects` effects, and back; a place the block does not hold
// loads as missing.
std::vector<double> ResponseResultBlock(const GlmResponseResult& result, int p, int effects);
GlmResponseResult LoadResponseResult(const std::vector<double>& block, int p, int effects);
// The result of response j of the record.
GlmResponseResult LoadResponseResult(const records::CProcDoc& record, int j);

} // namespace briskel
