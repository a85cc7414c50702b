// General Linear Models inside the regression module: where the analysis keeps its values in
// the analysis record, what the input step hands to the set-up, and the computation.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/analysis_record.h"

namespace briskel {

inline constexpr int kGlmProcCode = 2714;
inline constexpr int kGlmCommand = 32963;
inline constexpr int kMaxDependents = 10;
inline constexpr int kMaxQuantitativeInPlots = 16;
inline constexpr int kEffectNameWidth = 26;
inline constexpr int kLevelLabelWidth = 20;
// The part of the use vector after the row flags: 1000 doubles of the hypothesis matrix, then
// one error-term code per effect.
inline constexpr int kHypothesisDoubles = 1000;
inline constexpr int kUseVectorTail = 2 * kHypothesisDoubles + 256;

// Option words of block 1.
enum GlmOption : int {
    kOptResponseShown = 0,
    kOptMultivariate = 1,
    kOptConstant = 2,
    kOptInteractionAxis = 3,
    kOptTypeIII = 4,
    kOptInteractionShown = 5,
    kOptDependentCount = 6,
    kOptQuantitativeCount = 7,
    kOptCategoricalCount = 8,
    kOptColumnCount = 9,
    kOptEffectCount = 10,
    kOptResidualKind = 11,
    kOptScatterFactor = 13,
    kOptIntervalType = 14,
    kOptMeansInterval = 15,
    kOptMeansFactor = 16,
    kOptCorrelations = 17,
    kOptComparisonType = 18,
    kOptControlLevel = 19,
    kOptLastUsedRow = 20,
    kOptComparedFactor = 21,
    kOptComparisonMethod = 22,
    kOptExcludedCount = 30,
    kOptResidualPlotType = 41,
    kOptResidualAxis = 42,
    kOptInteractionIntervals = 46,
    kOptEstimableCount = 49,
};

// Doubles of option block 2.
enum GlmOptionValue : int {
    kValueMeansLevel = 0,
    kValueComparisonLevel = 1,
    kValueMeansPlotLevel = 2,
    kValueCoefficientLevel = 3,
    kValuePredictionLevel = 4,
    kValueLowFirst = 5,   // 16 quantitative factors
    kValueHighFirst = 21, // 16
    kValueHoldFirst = 37, // 16
    kValueContourFrom = 55,
    kValueContourTo = 56,
    kValueContourBy = 57,
    kValueResidualPlotLevel = 58,
    kValueInteractionLevel = 59,
};

// Entries of table A (variableTable) and table B (columnTable) that hold the analysis' texts and
// the fit's blocks.
enum GlmTableA : int {
    kAWeight = 10,
    kAFitted = 11,
    kAModelPiece1 = 12,
    kAModelPiece2 = 13,
    kAInverse = 14, // p x p, the unscaled inverse on the raw scale
    kALeverage = 15,
    kAColumnMeans = 16,
    kAModelPiece3 = 17,
    kAModelPiece4 = 18,
    kAErrorTerms = 19,
    kAResultsFirst = 20, // one block per dependent variable
    kAQuantitativeMeans = 33,
    kAEffectiveDf = 34,
    kARowStatus = 35,
};
enum GlmTableB : int {
    kBModelText = 26, // the display names' block, the model text in the expression
    kBModelLabels = 27,
    kBEffectDf = 28,
    kBEffectKinds = 29,
    kBLevelCounts = 30,
    kBLevelLabels = 31,
    kBFactorLevelsFirst = 32,
    kBAliased = 59,
    kBTypeIMatrices = 60,   // multivariate: each effect's Type I hypothesis matrix, then the error matrix
    kBTypeIIIMatrices = 61, // multivariate: each effect's Type III hypothesis matrix
    kBNestedReference = 62,
    kBRowWeights = 63,
};

// Positions in the result block of one dependent variable, p model columns and ne effects.
struct ResultLayout {
    int p = 0;
    int effects = 0;
    int coefficient(int column) const { return 25 + column; }
    int varianceFactor(int column) const { return 25 + p + column; }
    int typeI(int effect) const { return 25 + 2 * p + effect; }
    int typeIII(int effect) const { return 25 + 2 * p + effects + effect; }
    int vif(int column) const { return 25 + 2 * p + 2 * effects + column; }
    int size() const { return 3 * p + 2 * effects + 25; }
};

// What the input and model dialogs hand to the set-up.
struct GlmHandOver {
    std::string dependents;
    std::string weight;
    std::string factors; // categorical lines, then quantitative lines
    std::string model;
    std::string selection;
    int categorical = 0;
    int quantitative = 0;
    std::array<int, 256> kinds{};
};
GlmHandOver& handOver();

// The last linear-dependence message of the fit.
std::string& dependenceText();

// Non-empty lines of a text whose lines end in CR LF, trimmed.
std::vector<std::string> textLines(const std::string& text);

// The model text of the record: the expression of B[26] and its continuation pieces.
std::string modelTextOf(const records::CProcDoc& record);

// Fits the model of the analysis in the slot for every dependent variable and fills the
// record's blocks; 1 when it reached the fit (its failures are in the record's error id), 0
// when it stopped before.
int GLMCompute(int slot, int rebuild);

// The message that item 1 shows for the record's error id.
std::string failureText(const records::CProcDoc& record);

} // namespace briskel
