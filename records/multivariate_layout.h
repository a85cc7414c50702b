#pragma once

// The multivariate module's part of the analysis record that its five analyses share: their
// codes, commands and input dialogs, the entries of table B that hold the extraction's result
// blocks, and the places of the point labels. Each analysis names its own option words in its
// own header (records/pcomp_layout.h).

#include "records/module_analysis.h"

namespace records::multv {

// The analyses: procedure code (its window title is the string of that id) and the menu
// command that launches it, as the program's table of module analyses names them.
inline constexpr int kClusterProcCode = 2458;
inline constexpr int kFactorProcCode = 2474;
inline constexpr int kPcompProcCode = 2490;
inline constexpr int kCanonProcCode = 2506;
inline constexpr int kDiscrimProcCode = 2522;
inline constexpr int kPcompCommand = 32905;
inline constexpr int kFactorCommand = 32906;
inline constexpr int kClusterCommand = 32907;
inline constexpr int kDiscrimCommand = 32908;
inline constexpr int kCanonCommand = 32909;

// The input dialogs: one of variables (principal components, factor and cluster analysis, told
// apart by its variant), one of two sets (canonical correlations), one of a classification
// factor and its discriminating variables.
inline constexpr int kVariablesDialog = 658;
inline constexpr int kTwoSetDialog = 670;
inline constexpr int kClassificationDialog = 673;
enum VariablesDialogVariant : int { kPcompVariant = 0, kFactorVariant = 1, kClusterVariant = 2 };
inline constexpr int kPcompDialogCaption = 9493;
inline constexpr int kFactorDialogCaption = 9494;
inline constexpr int kPcompInputHelp = 12539;
inline constexpr int kFactorInputHelp = 12518;
inline constexpr int kClusterInputHelp = 12501;
inline constexpr int kTwoSetInputHelp = 12580;
inline constexpr int kClassificationInputHelp = 12561;
// The lines a list field holds at most.
inline constexpr int kMaxListVariables = 64;
inline constexpr int kMaxDiscriminatingVariables = 128;

// Entries of table B (the column table) that hold the extraction's result blocks; each run
// replaces them. Entry 11 is the point-label variable and entry 12 factor analysis' column of
// communalities: variable entries, not results.
enum ResultBlock : int {
    kBlockRowFlags = 0,      // per data row: 1 complete, 0 not (of a typed matrix, its p rows)
    kBlockEigenvalues = 1,   // p, descending, none below 0
    kBlockMatrix = 2,        // p x p as decomposed
    kBlockWeights = 4,       // p x p: component j in column j (factor analysis: loadings)
    kBlockMeans = 5,         // p
    kBlockDeviations = 6,    // p
    kBlockCommunalities = 7, // factor analysis: p initial, then p final
    kBlockFirstScore = 13,   // 13 + c: component c's score per data row, missing where incomplete
};
inline constexpr int kLabelEntry = 11;
inline constexpr int kCommunalityEntry = 12;
// Table B's entry count of an analysis before its input is placed.
inline constexpr int kComponentsColumnCount = 12;
inline constexpr int kFactorColumnCount = 13;

// The option word of the components (factors) kept, the bound of every plot's axes.
inline constexpr int kKeptWord = 8;

// The width of a point label in the data tables.
inline constexpr int kPointLabelWidth = 16;

} // namespace records::multv
