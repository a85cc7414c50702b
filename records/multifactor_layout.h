#pragma once

// Multifactor ANOVA's part of the analysis record: its codes, the words of option block 1, the
// results area and the work vectors the computation leaves in the variable table for the panes,
// the Commentator and Save Results.

#include <cstdint>

namespace records::multifactor {

inline constexpr int kProcCode = 1904;
inline constexpr int kMenuCommand = 32792;
inline constexpr int kTextItems = 4;
inline constexpr int kGraphItems = 6;
inline constexpr int kMaxFactors = 44;
inline constexpr int kMaxOrder = 4;

// Words of option block 1.
enum Word : int {
    kWordFactors = 0,
    kWordCovariates = 1,
    kWordMaxOrder = 2, // 1 to 4
    kWordTerms = 3,    // set by the computation
    kWordAdjusted = 4, // 0 sequential, 1 adjusted sums of squares
    kWordLeastSquaresMeans = 5,
    kWordRangeFactor = 6,
    kWordRangeMethod = 7, // 0 LSD, 1 Tukey HSD, 2 Scheffe, 3 Bonferroni, 4 Newman-Keuls, 5 Duncan
    kWordScatterFactor = 8,
    kWordResidualFactor = 9,
    kWordInteraction = 10, // index among the two-factor terms
    kWordMeansPlotInterval = 11,
    kWordMeansPlotFactor = 12,
    kWordInteractionInterval = 13,
    kWordInteractionSwap = 14,
};

// Doubles of option block 2.
enum Value : int {
    kValueConfidence = 0, // percent
};

// The results area.
struct Results {
    double observationCount; // m, rows used in the fit
    double responseMean;
    double residualMeanSquare; // -32768.0 without residual degrees of freedom
    double residualDf;
    double totalSumOfSquares;
    double leastSquaresMean;
    double cellCount;
    double unused[3];
    double levels[kMaxFactors]; // per factor
};

// The work vectors, in the data of these variable-table entries (entry 0 is the response).
enum Entry : int {
    kEntryResponse = 0,
    kEntryLevelLabels = 1,         // characters: 20 per level, factor after factor
    kEntryRowUsed = 2,             // flags per row
    kEntryCellCounts = 3,          // flags per cell: the levels of each factor, then the two-factor cells
    kEntryCellMeans = 4,           // numbers per cell, -32768 for an empty one
    kEntryMeanErrors = 5,          // numbers per cell: standard errors of the least-squares means
    kEntryResiduals = 6,           // numbers per row, -32768 for a row not used
    kEntryTermLabels = 7,          // characters: 4 per term
    kEntryTermInModel = 8,         // flags per term
    kEntryTermDf = 10,             // flags per term
    kEntrySequential = 11,         // numbers: per covariate, then per term
    kEntryCoefficientInverse = 12, // numbers: (X'X)^-1 of the coefficients, p x p
    kEntryAdjusted = 13,           // numbers: per covariate, then per term
    kEntryCovariateMeans = 14,
    kEntryCoefficients = 15, // constant, covariates, then the columns of the terms in the model
    kEntryLeastSquaresMeans = 16,
    kEntryDialogTerms = 17,
    kEntryPendingTerms = 18,    // flags per term written by the model-terms dialog
    kEntryErrorTerms = 19,      // flags per term: 0 none, 1 the residual, k + 2 term k
    kEntryFirstLevelCodes = 20, // + factor: flags per row, the row's level (0-based), -1 when not used
};

// Result words (the record's pane results) read by the Commentator.
enum ResultWord : int {
    kResultSignificantEffects = 0,
    kResultUnequalGroupSizes = 1,
    kResultSignificantPairs = 2,
    kResultHomogeneousGroups = 3,
};

} // namespace records::multifactor
