// Regression model selection's search as plain functions: every subset of the candidates fitted
// by least squares with a constant (or without), each model's residual sum of squares kept, and
// the four statistics the panes show derived from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace briskel {

inline constexpr double kRegselMissing = -32768.0;

// The models in the order the analysis lists them, each as a bit mask of its candidates (bit j:
// candidate j, letter 'A' + j): the empty model, then by size, and within a size alphabetically
// by letters (for 3 candidates: none, A, B, C, AB, AC, BC, ABC).
std::vector<std::uint32_t> ListModels(int candidates);

// The model's letters, left-aligned and padded with blanks to the number of candidates.
std::string ModelLetters(std::uint32_t mask, int candidates);

struct SubsetSearchInput {
    std::vector<double> y;
    std::vector<std::vector<double>> x; // the candidates, one value per row each
    std::vector<double> weights;        // empty: unweighted
    std::vector<std::int32_t> excluded; // nonzero: the row is left out; may be shorter than y
    bool constant = true;
    int minSize = 0; // models with fewer candidates are neither fitted nor kept
    int maxSize = 26;
};

enum class SubsetError {
    kNone,
    kTooManyCandidates, // beyond the budget of 2^22 models
    kTooFewCases,       // complete cases no more than the candidates plus the constant
    kConstant,          // the dependent variable or a candidate has no spread over the cases
    kWeightNotPositive,
    kCollinear, // `variable` is a linear combination of the candidates before it
};

struct SubsetSearch {
    SubsetError error = SubsetError::kNone;
    int variable = -1; // the collinear (or constant) candidate, -1 for the dependent variable
    int cases = 0;
    int lastRow = 0; // the last complete row, from 1
    double totalSS = 0.0;  // about the weighted mean with a constant, about 0 without
    double fullSSE = 0.0;  // of the model with every candidate; 0 for an exact fit
    double fullMse = 0.0;
    // Per model in ListModels order: its residual sum of squares, missing outside the size
    // window.
    std::vector<double> sse;
};

// Fits every model by one sweep from the model it extends, in extended precision, after the
// full model was checked for collinearity (a candidate whose part not explained by the others
// is below 1e-10 of its spread, in the order typed).
SubsetSearch SearchAllSubsets(const SubsetSearchInput& input);

// What the panes show of a model of `size` candidates: its MSE, R-squared and adjusted
// R-squared in percent and Mallows' Cp (missing when the full model fits exactly).
struct ModelStatistics {
    double mse = kRegselMissing;
    double rSquared = kRegselMissing;
    double adjustedRSquared = kRegselMissing;
    double cp = kRegselMissing;
};
ModelStatistics StatisticsOf(double sse, int size, int constant, int cases, double totalSS, double fullMse);

} // namespace briskel
