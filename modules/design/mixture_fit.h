#pragma once

// The fit of a mixture experiment: the check that every run is a blend within the components'
// limits, the Scheffé models on L-pseudo-components (the linear blending terms, the pairs,
// the triples and the cubic differences), their sequential sums of squares order by order,
// and the fit of the chosen order with everything the panes, the predictions and Save Results
// read. The cross products are formed with the response about its mean, so that a response
// near 1e8 keeps its digits; the linear blending terms, which sum to the constant, take the
// mean back.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "modules/design/effects_fit.h"

namespace dumarel {

// Candidate terms of k components (letters 'A' + component): the k linear terms, the pairs,
// the triples, then each pair's cubic difference "AB(A-B)".
std::vector<std::string> BuildMixtureTerms(int components);

// The blend check: rows whose components are all missing are skipped; any other row is bad
// when a component is missing, outside its limits or the blend is more than 1 percent off
// the total.
struct BlendCheck {
    int lastBlendRow = 0;       // 1-based number of the last row not skipped
    std::vector<int> badRows;   // 1-based
};
BlendCheck CheckMixtureBlends(int components, std::span<const double> values, std::size_t rows,
                              std::span<const double> low, std::span<const double> high, double total);
// The list of bad rows as the summary shows it.
std::string BadBlendText(const BlendCheck& check, const std::string& heading);

struct MixtureFitInput {
    int components = 0;
    std::vector<std::string> componentNames;
    std::vector<double> low;
    std::vector<double> high;
    double total = 1.0;
    // Per row: the response and the block value (missing: -32768), the component amounts
    // (rows of `components`).
    std::vector<double> response;
    std::vector<double> blocks;
    std::vector<double> values;
    // One flag per candidate term (BuildMixtureTerms); the linear terms are always fitted.
    std::vector<int> included;
    int modelType = 1;
    bool ignoreBlocks = false;
    bool pureErrorRequested = false;
    std::string constantLabel = "average";
    std::string blockLabel = "block";
};

// The sequential analysis of the full cubic model, source by source.
struct MixtureSequence {
    double rawTotalSS = 0.0;
    double meanSS = 0.0, blocksSS = 0.0, linearSS = 0.0, quadraticSS = 0.0, specialCubicSS = 0.0, cubicSS = 0.0;
    int meanDf = 0, blocksDf = 0, linearDf = 0, quadraticDf = 0, specialCubicDf = 0, cubicDf = 0;
    double residualSS = 0.0; // after the last stage that could be swept
    int residualDf = 0;
    int stage = 0;           // the highest order swept: 0 linear ... 3 cubic
    int coefficientCount = 0;
};

struct MixtureFit {
    int error = 0; // a message id; 0 when fitted
    BlendCheck blends;
    std::vector<std::string> terms;
    MixtureSequence sequence;
    int maxModel = 0;   // the highest order the data support
    int modelOrder = 0; // the order of the fitted model
    int stage = 0;      // the last order the chosen fit swept
    int coefficientCount = 0; // model columns through that order, the constant included
    int matrixDim = 0;
    // Per candidate term (index t + 1 for term t; element 0 unused): the coefficient on the
    // pseudo-components and its standard error (-32768 without error d.f.); 0 for terms left out.
    std::vector<double> coefficients;
    std::vector<double> errors;
    std::vector<int> fitted;   // per candidate term: 1 when in the fitted model
    // (X'X)^-1 over the candidate terms, (terms + 1) square, row after row (row and column 0
    // unused): the coefficients' covariance up to the error variance.
    std::vector<double> inverse;
    std::vector<double> blockCoefficients;
    // The fit in the form the predictions, influence and Save Results read: observations,
    // errors, fitted values, residuals and leverages per row.
    EffectsFit model;
    // Per row: the pseudo-components (rows of `components`, missing where a component is).
    std::vector<double> pseudo;
};

MixtureFit FitScheffeModels(const MixtureFitInput& input);

// A term's value at a blend of pseudo-components (z[0] for 'A').
double MixtureTermValue(const std::string& term, const double* z);

// The pseudo-component of an amount: ((x - L) / T) / (1 - S), S the sum of the lower limits
// over T.
double PseudoComponent(double amount, double low, double lowSum, double total);

} // namespace dumarel
