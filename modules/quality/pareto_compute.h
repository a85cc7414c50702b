#pragma once

// Pareto analysis: the classes of a variable counted from its observations, or counts already
// tabulated one class a row, optionally weighted, ordered from the largest score down, and the
// small classes optionally combined into one class "Other".

#include <string>
#include <vector>

#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {

// The observations of one variable: numbers, or texts (one per row) when `texts` is set.
struct ParetoObservations {
    std::vector<double> numbers;
    std::vector<std::string> texts;
    bool character = false;
};

// The distinct values of the observations in ascending order (missing numbers and blank texts
// left out, texts compared as the level codes sort), each with its count and its label: a
// text's first 20 characters, a whole number in decimal, any other number as the program writes
// numbers.
struct ParetoTally {
    std::vector<double> counts;
    std::vector<std::string> labels;
};
ParetoTally TabulateParetoObservations(const ParetoObservations& observations);

enum ParetoCombine : int { kCombineNone = 0, kCombineCounts = 1, kCombinePercents = 2, kCombineSmallest = 3 };

struct ParetoSettings {
    int combine = kCombineNone;
    double countThreshold = 2.0;
    double percentThreshold = 5.0;
    int smallestClasses = 3;
};

inline constexpr int kParetoNoData = resource_ids::sovrin::kNotEnoughData;
inline constexpr int kParetoNegative = resource_ids::sovrin::kInvalidData;

struct ParetoClasses {
    int errorId = 0;
    std::vector<double> counts;  // per class, in class order
    std::vector<double> weights;
    std::vector<double> scores;  // count x weight
    std::vector<std::string> labels;
    std::vector<int> shown;      // the classes in display order: largest score first, "Other" last
    bool other = false;          // the last class shown is the combined "Other"
    double totalCount = 0.0;
    double totalScore = 0.0;
    int distinctClasses = 0;     // before combining
    int topClass = -1;           // the class shown first
    double topCount = 0.0;
    double topScore = 0.0;
    double topPercent = 0.0;
};

// The classes of a count vector (row j a class; a missing count, or with weights a missing
// weight, makes none), each labelled by labels[j] (empty: no label). Equal scores show the class
// that comes later first. Negative counts or weights are refused (kParetoNegative), a vector
// without counts too (kParetoNoData).
ParetoClasses ComputePareto(const std::vector<double>& counts, const std::vector<std::string>& labels,
                            const std::vector<double>* weights, const ParetoSettings& settings,
                            const std::string& otherLabel);

} // namespace quental
