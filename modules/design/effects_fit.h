#pragma once

// The least-squares fit of a screening or response-surface experiment in coded factor units:
// the model columns (constant, included main effects, interactions and powers not aliased with
// an earlier column, one column per block after the first), the sweep of their centred cross
// products, and everything the Analyze Experiment panes show: effects and their standard
// errors, the partial sums of squares, error and pure error, fitted values, residuals and
// leverages. The response is centred before its cross products are formed, so that a response
// near 1e8 keeps its digits; the constant is restored on the raw scale.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dumarel {

struct EffectsFitInput {
    int factors = 0;
    std::vector<std::string> factorNames;
    // Per row: the response and the block value (missing: -32768), the coded factor levels
    // (rows of `factors`; a missing level -32768).
    std::vector<double> response;
    std::vector<double> blocks;
    std::vector<double> coded;
    // The candidate effects (letters 'A' + factor) and which of them the model includes.
    std::vector<std::string> candidates;
    std::vector<int> included;
    bool ignoreBlocks = false;
    bool pureErrorRequested = false;
    bool externalSigma = false;
    double sigma = 1.0;
    std::string constantLabel = "average";
    std::string blockLabel = "block";
};

struct EffectsFit {
    int error = 0; // a message id; 0 when fitted
    int observations = 0;
    double mean = 0.0;
    // The largest magnitude of the used rows' responses: what a coefficient or a value of the
    // model is round-off of.
    double responseSize = 0.0;
    double totalSS = 0.0;
    int coefficientCount = 0; // p: the constant and the effects
    int blockColumns = 0;     // the estimable block columns
    int blockDf = 0;
    int confounded = 0;       // 1 an effect aliased with another, 2 the blocks with an effect
    double errorDf = 0.0;
    double errorSS = 0.0;
    double errorMeanSquare = 0.0; // missing when there are no error d.f.
    double pureErrorDf = 0.0;
    double pureErrorSS = 0.0;
    bool pureErrorAvailable = false;
    double meanAbsoluteError = 0.0;
    double durbinWatson = 0.0;
    std::vector<std::string> labels;    // the q columns: constant, effects, blocks
    std::vector<double> coefficients;   // coded units
    std::vector<double> effects;        // the constant, then twice each coefficient
    std::vector<double> effectErrors;
    std::vector<double> effectSS;       // the total, each effect given the others, then the blocks
    std::vector<char> estimable;
    std::vector<int> rowUsed;
    std::vector<double> fitted;
    std::vector<double> residuals;
    std::vector<double> leverages;
    // (X'X)^-1 of the uncentred model columns, q x q row after row: the coefficients'
    // covariance up to the error variance (rows and columns of blocks not estimated are 0).
    std::vector<double> inverse;
};

EffectsFit FitEffects(const EffectsFitInput& input);

// The mean of the used rows' responses with a correction pass, so that cross products formed
// about it keep the digits of a response far from zero; n is the count of used rows (above 0).
double UsedRowsMean(std::span<const double> response, const std::vector<int>& rowUsed, int n);

// The fitted response at a point given in actual units (one value per factor, levels low and
// high coding -1 and +1): the constant and each effect column's half effect times the product
// of its letters' coded values; the blocks do not enter.
double EvaluateModel(const EffectsFit& fit, std::span<const double> point, std::span<const double> low,
                     std::span<const double> high);

} // namespace dumarel
