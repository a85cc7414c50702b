#pragma once

// The analysis of a mixture experiment: its items, the results its fit leaves after the
// experiment analysis' common results, what its panes leave for the Commentator, and its
// dialogs. The design module and the tests read this one header.

#include "records/experiment_layout.h"

namespace records::mixture {

using experiment::kMixtureExperimentCode;

// Items of the mixture analysis.
enum MixtureItem : int {
    kSummaryItem = 1,
    kAnovaItem = 2,
    kModelItem = 3,
    kCorrelationItem = 4,
    kPredictionsItem = 5,
    kInfluenceItem = 6,
    kFirstResponsePlotItem = 8,
    kSecondResponsePlotItem = 9,
    kTracePlotItem = 10,
    kDiagnosticItem = 11,
};

// Model orders: the fitted model and the stages of the sequential fit.
enum MixtureOrder : int { kLinear = 0, kQuadratic = 1, kSpecialCubic = 2, kCubic = 3 };

// The fit's results: the experiment analysis' common results, then the mixture's own.
struct Results {
    experiment::Results common;
    double blendRowCount;
    double badBlendCount;
    double coefficientCount; // model columns through the last stage swept, the constant included
    double maxModel;
    double stage;
    double rawTotalSS;
    double meanSS;
    double blocksSS;
    double linearSS;
    double quadraticSS;
    double specialCubicSS;
    double cubicSS;
    double stageResidualSS;
    double observationCount;
    double meanDf;
    double blocksDf;
    double linearDf;
    double quadraticDf;
    double specialCubicDf;
    double cubicDf;
    double stageResidualDf;
    double matrixDim;
};

// What the panes leave for the Commentator: integer pane results, then doubles (after the
// experiment analysis' own).
enum MixturePaneResult : int {
    kCorrelationCounts = experiment::kCorrelationCounts, // three
    kHighestSignificantOrder = 8, // 0 none, 1 blocks, 2 linear ... 5 cubic
    kFullModelErrorDf = 9,
};
enum MixturePaneDouble : int {
    kRSquared = experiment::kRSquared,
    kAdjustedRSquared = experiment::kAdjustedRSquared,
    kEstimateStandardError = experiment::kEstimateStandardError,
    kLackOfFitPValue = experiment::kLackOfFitPValue,
    kModelPValue = 5,
};

// Error codes of the fit (message ids).
inline constexpr int kNotMixtureError = 1119;
inline constexpr int kBadBlendError = 1198;
inline constexpr int kConstantResponseError = 1042;
inline constexpr int kTooManyBlocksError = 1194;
inline constexpr int kTooManyColumnsError = 1064;
inline constexpr int kNotEnoughDataError = 1007;

// Dialogs of the mixture analysis.
enum MixtureDialog : int {
    kEstimateModelDialog = 641,
    kAnovaOptionsDialog = 597,
    kPredictionsOptionsDialog = 596,
    kResponsePlotOptionsDialog = 603,
    kTracePlotOptionsDialog = 643,
};

} // namespace records::mixture
