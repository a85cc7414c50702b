// Logistic regression: the terms of a first- or second-order model, the dummy coding of the
// categorical factors (the last sorted level the reference), the fit by maximum likelihood
// (iteratively reweighted least squares) or by weighted least squares on the empirical logits,
// the deviances and per-term tests, and stepwise selection of whole terms. Plain values in,
// plain values out; the record is read and written by the computation (logistic_compute.cpp).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {

inline constexpr double kLogisticMissing = -32768.0;

// One factor of the model: a quantitative one's values, or a categorical one's level number
// per row (0-based in sorted order, kLogisticMissing without one) and its level labels.
struct LogisticFactor {
    std::string name;
    bool categorical = false;
    std::vector<double> values;
    std::vector<std::string> labels;
    int levels() const { return categorical ? static_cast<int>(labels.size()) : 1; }
};

// A term: one factor, the square of a quantitative one (second == first) or the product of two.
struct LogisticTerm {
    int first = 0;
    int second = -1;
    int columns = 1;
};

// The terms of the model in the order the analysis lists them: the main effects, then for
// order 2 each factor's square (quantitative factors) and its products with the later factors.
std::vector<LogisticTerm> LogisticTerms(const std::vector<LogisticFactor>& factors, int order);
// The term's letters ('A' + factor) and its name (the factors' names, "^2" or "*").
std::string LogisticTermCode(const LogisticTerm& term);
std::string LogisticTermName(const LogisticTerm& term, const std::vector<LogisticFactor>& factors);

// The levels of a categorical factor over the estimation rows (usable, nonzero row weight), in
// sorted order; a validation row takes the level of its value when that value is one of them.
// `numbers` or `texts` holds the column (the other empty); a blank text or a missing number has
// no level.
void CodeLogisticLevels(LogisticFactor& factor, const std::vector<double>& numbers,
                        const std::vector<std::string>& texts, const std::vector<char>& estimation,
                        const std::vector<char>& usable);

enum class LogisticMethod { MaximumLikelihood, WeightedLeastSquares };
enum class LogisticSelection { AllTerms, Forward, Backward };

struct LogisticInput {
    std::vector<double> response;   // 0/1, or a proportion; kLogisticMissing where missing
    std::vector<double> sizes;      // sample sizes; empty: 1 for every row (a 0/1 response)
    std::vector<double> rowWeight;  // 0: a validation row; empty: 1 for every row
    std::vector<char> excluded;     // 1: left out of the fit by the user; empty: none
    std::vector<LogisticFactor> factors;
    std::vector<char> termIn;       // per term; empty: every term
    LogisticMethod method = LogisticMethod::MaximumLikelihood;
    LogisticSelection selection = LogisticSelection::AllTerms;
    bool constant = true;
    int order = 1;
    int maxSteps = 50;
    double pToEnter = 0.05;
    double pToRemove = 0.05;
    double smallestProportion = 0.5; // weighted least squares: proportions kept in [c/s, 1 - c/s]
};

// One step of a stepwise selection, as its log reports it.
struct LogisticStep {
    int action = 0; // 0 the start, 1 a term added, -1 a term removed
    int term = -1;
    double pValue = 0.0;
    int termsIn = 0;
    int errorDf = 0;
    double first = 0.0;  // percentage of deviance explained, or R-squared (fractions)
    double second = 0.0; // its adjusted form
    double mse = 0.0;    // weighted least squares
};

enum LogisticError : int {
    kLogisticNoValues = 3,
    kLogisticTooFewRows = 4,
    kLogisticDependent = resource_ids::pelnor::kLinearlyDependent,
    kLogisticAllEqual = resource_ids::pelnor::kAllValuesEqual,
    kLogisticOneLevel = resource_ids::pelnor::kFactorBelowTwoLevels,
    kLogisticNotProportion = resource_ids::pelnor::kNotInUnitRange,
    kLogisticNotZeroOne = resource_ids::pelnor::kNotZeroOrOne,
};

struct LogisticFitResult {
    int error = 0;
    int dependentTerm = -1; // error 1008: the term that is a combination of the others (-1 the constant)
    std::vector<LogisticTerm> terms;
    std::vector<char> termIn; // the terms of the fitted (selected) model
    std::vector<std::string> parameterLabels; // the included columns, the constant first
    std::vector<int> columnTerm;              // per parameter: its term, -1 the constant
    std::vector<double> coefficients;
    std::vector<double> standardErrors;
    std::vector<double> covariance; // P x P
    std::vector<double> termTests;  // per term: deviance without it (likelihood) or its sum of squares
    int rowsUsed = 0;
    int lastRow = 0; // last estimation row plus one
    double modelSS = 0, residualSS = 0, totalSS = 0;
    double modelDf = 0, residualDf = 0, totalDf = 0;
    double durbinWatson = kLogisticMissing, meanAbsolute = kLogisticMissing;
    std::array<double, 12> residualTable{}; // estimation then validation: n, MSE, MAE, MAPE, ME, MPE
    double deviance = kLogisticMissing, nullDeviance = kLogisticMissing, saturated = 0.0;
    bool converged = true;
    bool separated = false;
    std::vector<double> response; // as fitted: weighted least squares clamps the proportions
    std::vector<double> sizes;
    std::vector<double> fitted;   // probability per row; kLogisticMissing where a factor is missing
    std::vector<double> weights;  // the fit's weights
    std::vector<double> leverage;
    std::vector<char> usable;
    std::vector<LogisticStep> steps;
    bool stepLimit = false; // the selection ended at its step limit
    int parameters() const { return static_cast<int>(coefficients.size()); }
};

LogisticFitResult FitLogistic(const LogisticInput& input);

// eta of one row's design values over the included columns of a fit.
double LogisticLinearPredictor(const LogisticFitResult& fit, const std::vector<LogisticFactor>& factors,
                               std::size_t row);

} // namespace briskel
