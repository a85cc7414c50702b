#pragma once

// The analysis of variance of Multifactor ANOVA as a typed result: the computation fills it and
// stores it, the panes load it; one list of its parts and the record's places for them serves both.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"

namespace orvan::multifactor {

struct AnovaResult {
    std::string termLabels;               // 4 characters a term, blank-padded
    std::vector<std::int32_t> inModel;    // per term
    std::vector<std::int32_t> errorTerms; // per term: 0 none, 1 the residual, k + 2 term k
    std::vector<std::int32_t> termDf;     // per term
    std::vector<double> sequential;       // per covariate, then per term
    std::vector<double> adjusted;         // per covariate, then per term
    double observationCount = 0.0;        // rows used in the fit
    double residualDf = 0.0;
    double residualMeanSquare = 0.0; // missing without residual degrees of freedom
    double totalSumOfSquares = 0.0;  // about the mean

    std::string label(int term) const;
    bool included(int term) const { return at(inModel, term, 0) != 0; }
    int errorCode(int term) const { return at(errorTerms, term, 1); }
    int df(int term) const { return at(termDf, term, 0); }
    // The sum of squares of the kind in force at `index` (covariates first, then terms); missing
    // when the fit left none.
    double sumOfSquares(int index, bool adjustedSums) const;

private:
    static int at(const std::vector<std::int32_t>& values, int index, int fallback)
    {
        return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)]
                                                                             : fallback;
    }
};

// Into the record: the blocks (a part left empty keeps its entry empty) and the results area.
void StoreAnova(AnalysisRecord& record, const AnovaResult& anova);
AnovaResult LoadAnova(const AnalysisRecord& record);

} // namespace orvan::multifactor
