// Regression model selection's search as plain functions: every subset of the candidates fitted
// by least squares with a constant (or without), each model's residual sum of squares handed on
// as it is found, and the four statistics the panes show derived from it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/least_squares.h"

namespace briskel {

inline constexpr double kRegselMissing = -32768.0;

// The most models of one size a best-models table or criterion plot can ask for (the option
// dialogs' limit): the search keeps that many of each size by each criterion, never all 2^n.
inline constexpr int kMostModelsPerSize = 10000;

// The models in the order the analysis lists them, each as a bit mask of its candidates (bit j:
// candidate j, letter 'A' + j): the empty model, then by size, and within a size alphabetically
// by letters (for 3 candidates: none, A, B, C, AB, AC, BC, ABC). Meant for few candidates: it
// holds all 2^n masks.
std::vector<std::uint32_t> ListModels(int candidates);

// The candidates of the model at that index of ListModels' order, without listing the others.
std::uint32_t ModelMaskAt(std::uint64_t index, int candidates);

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
    kTooManyCandidates, // more than the 26 the input dialog takes
    kTooFewCases,       // complete cases no more than the candidates plus the constant
    kConstant,          // the dependent variable or a candidate has no spread over the cases
    kWeightNotPositive,
    kCollinear, // `variable` is a linear combination of the candidates before it
};

// A model found by the search: its index in model order, its candidates and its residual sum
// of squares.
struct SubsetModel {
    std::uint32_t index = 0;
    std::uint32_t mask = 0;
    double sse = kRegselMissing;
};

struct SubsetSearch {
    SubsetError error = SubsetError::kNone;
    int variable = -1; // the collinear (or constant) candidate, -1 for the dependent variable
    int cases = 0;
    int lastRow = 0; // the last complete row, from 1
    double totalSS = 0.0;  // about the weighted mean with a constant, about 0 without
    double fullSSE = 0.0;  // of the model with every candidate; 0 for an exact fit
    double fullMse = 0.0;
    // The QR triangle of the weighted, centred candidates and dependent variable: a model whose
    // residual sum of squares the sweep leaves a small part of the total is fitted again from it.
    std::shared_ptr<const orvan::LeastSquaresFactor> triangle;
    // SearchAllSubsets: per model in ListModels order, its residual sum of squares, missing
    // outside the size window.
    std::vector<double> sse;
    // SearchBestSubsets: the models of each size that are among the best by adjusted R-squared
    // or by Cp, in model order.
    std::vector<SubsetModel> best;
};

// Every model of the size window is its parent's cross products (the model without its last
// candidate) with one more candidate eliminated, so a model costs one elimination step over the
// candidates after it, in extended precision; the full model is checked for collinearity first
// (a candidate whose part not explained by the others is below 1e-10 of its spread, in the order
// typed). This keeps every model's residual sum of squares: 2^n values, for few candidates.
SubsetSearch SearchAllSubsets(const SubsetSearchInput& input);

// The same search keeping only, for each size, the `perSize` best models by adjusted R-squared
// (ties: the later model) and the `perSize` best by Cp (ties: the earlier model): what the
// best-models tables and the criterion plots can show.
SubsetSearch SearchBestSubsets(const SubsetSearchInput& input, int perSize);

// The same search handing the models of the size window to `visit` in model order, with the
// numbers the other two give, until `visit` returns false. The search's outcome without models.
SubsetSearch ListSubsetsInOrder(const SubsetSearchInput& input, const std::function<bool(const SubsetModel&)>& visit);

// The models one at a time, in any order: each model's residual sum of squares found from the
// search's starting cross products by the very steps the walk takes to it, so that it is the
// number the walk finds, without walking through the models before it.
class SubsetModelFinder {
public:
    explicit SubsetModelFinder(const SubsetSearchInput& input);
    ~SubsetModelFinder();
    SubsetModelFinder(const SubsetModelFinder&) = delete;
    SubsetModelFinder& operator=(const SubsetModelFinder&) = delete;

    // The search's checks: cases, sums of squares, or the error that leaves every model missing.
    const SubsetSearch& search() const { return search_; }
    // The model at `index` of ListModels' order; its residual missing after an error or when a
    // pivot on the way vanished.
    SubsetModel at(std::uint64_t index) const;
    // The models of the search's size window in model order, as ListSubsetsInOrder gives them,
    // until `visit` returns false: one walk, far cheaper than `at` for each. false after an error.
    bool inOrder(const std::function<bool(const SubsetModel&)>& visit) const;

private:
    struct Start;
    std::unique_ptr<Start> start_;
    int n_;
    int minSize_;
    int maxSize_;
    SubsetSearch search_;
};

// The number of models with `minSize` to `maxSize` of the candidates.
std::uint64_t ModelsInWindow(int candidates, int minSize, int maxSize);

// What the panes show of a model of `size` candidates: its MSE, R-squared and adjusted
// R-squared in percent (0 where it would be negative) and Mallows' Cp (missing when the full
// model fits exactly).
struct ModelStatistics {
    double mse = kRegselMissing;
    double rSquared = kRegselMissing;
    double adjustedRSquared = kRegselMissing;
    double cp = kRegselMissing;
};
ModelStatistics StatisticsOf(double sse, int size, int constant, int cases, double totalSS, double fullMse);

} // namespace briskel
