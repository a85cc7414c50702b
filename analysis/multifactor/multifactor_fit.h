#pragma once

// The computation of Multifactor ANOVA without the record: the model terms of the factors, the
// coding of factor levels, and the least-squares fit with the sequential and the adjusted sums
// of squares of every covariate and term. The fit codes each factor with sum-to-zero (effect)
// columns, interactions as their products, and solves by the kit's QR core, so the adjusted sums
// of squares are those of dropping one term from the full model with that coding.

#include <cstdint>
#include <string>
#include <vector>

#include "records/export.h"

namespace orvan::multifactor {

inline constexpr int kMaxFactors = 44;
inline constexpr int kMaxLevels = 32767;
inline constexpr int kLabelWidth = 20;
inline constexpr int kTermWidth = 4;

// The terms of `factors` factors up to the interaction order `maxOrder` (1 to 4): the main effects
// A, B, ..., then all two-factor terms, then three and four; each label 4 characters, blank-padded.
ORVAN_EXPORT std::vector<std::string> ListFactorTerms(int factors, int maxOrder);

// For each term, the product of (levels - 1) over its factors.
ORVAN_EXPORT std::vector<int> TermDegreesOfFreedom(const std::vector<int>& levels,
                                                   const std::vector<std::string>& terms);

// The level codes of one factor over the used rows, levels in ascending order of their values.
struct ORVAN_EXPORT FactorLevels {
    std::vector<std::int16_t> codes; // per row; -1 for a row not used
    std::vector<std::string> labels; // per level
};

// A numeric factor (one double per row) or a text factor (width characters per row); rows whose
// flag in `used` is 0 take no part.
ORVAN_EXPORT FactorLevels CodeNumericLevels(const std::vector<double>& values, const std::vector<int>& used);
ORVAN_EXPORT FactorLevels CodeTextLevels(const std::string& text, int width, const std::vector<int>& used);

// The used rows of the model, factors coded.
struct ORVAN_EXPORT FitInput {
    std::vector<double> response;                // per used row
    std::vector<std::vector<int>> codes;         // per factor, per used row: its level
    std::vector<int> levels;                     // per factor
    std::vector<std::vector<double>> covariates; // per covariate, per used row
    std::vector<std::string> terms;              // as ListFactorTerms
    std::vector<int> inModel;                    // per term
};

struct ORVAN_EXPORT FitResult {
    int errorMessageId = 0; // 1042, 1064 or 1053
    // What a failed fit could not fit: -1 the constant, 0 .. C - 1 a covariate, C + t term t.
    int collinearSource = -2;
    int parameters = 0;             // p
    double mean = 0.0;              // of the response
    double totalSumOfSquares = 0.0; // about the mean
    double residualSumOfSquares = 0.0;
    int residualDf = 0;               // m - p
    double residualMeanSquare = 0.0;  // -32768 when there are no residual degrees of freedom
    std::vector<int> df;              // per term
    std::vector<double> sequential;   // per covariate, then per term (0 for terms left out)
    std::vector<double> adjusted;     // per covariate, then per term (0 for terms left out)
    std::vector<double> coefficients; // constant, covariates, then the columns of the terms in the model
    std::vector<double> inverse;      // (X'X)^-1 of the coefficients, p x p, row-major
    std::vector<double> covariateMeans;
    std::vector<double> residuals; // per used row; 0 with no residual degrees of freedom
};

ORVAN_EXPORT FitResult FitMultifactor(const FitInput& input);

// The least-squares means of every cell (each factor's levels, then the cells of every pair of
// factors), weighting the levels of the other factors equally and taking the covariates at their
// means: L'b, and the root of L'(X'X)^-1 L, which times the residual standard deviation is the
// mean's standard error. A pair whose interaction is left out gets the means of the model
// without it; without `pairs` the pairs' cells are -32768.
struct ORVAN_EXPORT LeastSquaresMeans {
    std::vector<double> means;
    std::vector<double> factors;
};
ORVAN_EXPORT LeastSquaresMeans ComputeLeastSquaresMeans(const FitInput& input, const FitResult& fit, bool pairs);

} // namespace orvan::multifactor
