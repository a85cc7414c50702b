#pragma once

// Logistic Regression's part of the analysis record: its code and command, the words of option
// block 1, the doubles of block 2, the entries of table A that hold its texts and blocks and the
// results. The shared regression panes read the fitted values, weights, leverages and row
// weights where these entries put them.

#include "records/module_analysis.h"

namespace records::logistic {

inline constexpr int kLogisticProcCode = 2810;
inline constexpr int kLogisticCommand = 32969;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary",   "Goodness-of-Fit", "Confidence Intervals",
                                                      "Correlation Matrix", "Predictions",     "Unusual Residuals",
                                                      "Influential Points"};
inline constexpr std::string_view kGraphItemNames[] = {"Plot of Fitted Model",
                                                       "Logit Plot",
                                                       "Observed versus Predicted",
                                                       "Observed versus Log Odds",
                                                       "Prediction Capability",
                                                       "Prediction Histograms",
                                                       "Residual Plots"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kLogisticProcCode,
    .command = kLogisticCommand,
    .title = "Logistic Regression",
    .menu = {"regression models", "L&ogistic Regression...", 7},
    .module = &kRegressionModule,
    .entries = {.prefix = "Logistic", .variant = 0, .saveResults = "Logistic", .exclude = "Logistic"},
    .launch = {.strings = "V0; V7; C-list; Sel", .beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 40471, .graphicalOptions = 40512},
};
inline constexpr int kLogisticTextItems = kAnalysis.textItemCount();
inline constexpr int kLogisticGraphItems = kAnalysis.graphItemCount();
inline constexpr int kTableACount = 8;
inline constexpr int kMaxFactors = 128;
inline constexpr int kMaxPlottedFactors = 12;
inline constexpr int kInputDialog = 778;
inline constexpr int kInputHelp = 40464;
inline constexpr int kOptionsDialog = 782;
inline constexpr int kOptionsHelp = 40473;
inline constexpr int kExcludeDialog = 767;
inline constexpr int kExcludeHelp = 5569;
inline constexpr int kItemNameFirst = 2811;
inline constexpr int kFitOptionsDialog = 784;
inline constexpr int kFitOptionsHelp = 40494;
inline constexpr int kPredictionsOptionsDialog = 596;
inline constexpr int kPredictionsOptionsHelp = 40501;
inline constexpr int kHistogramOptionsDialog = 283;
inline constexpr int kHistogramOptionsHelp = 40524;

// Option words of block 1.
enum LogisticOption : int {
    kOptFitMode = 0, // 0 all terms, 1 forward, 2 backward selection
    kOptShowSteps = 1,
    kOptConstant = 2,
    kOptProportions = 3,
    kOptMethod = 4, // 0 maximum likelihood, 1 weighted least squares
    kOptOrder = 5,  // 1 or 2
    kOptCurveIntervals = 6,
    kOptQuantitativeCount = 7,
    kOptCategoricalCount = 8,
    kOptParameterCount = 9, // result
    kOptTermCount = 10,     // result
    kOptResidualKind = 11,
    kOptForecastsOnly = 12,
    kOptNotConverged = 13, // result: the passes ran out before the deviance settled
    kOptSeparated = 14,    // result: fitted probabilities reached 0 or 1
    kOptPlottedFactor = 18,
    kOptMaxSteps = 19,
    kOptLastRow = 20, // result: last usable row plus one
    kOptHistogramClasses = 21,
    kOptFitClasses = 22,
    kOptHistogramRelative = 27,
    kOptHistogramCumulative = 28,
    kOptExcludedRows = 30,
    kOptHistogramHold = 35,
    kOptResidualPlotType = 41,
    kOptResidualAxis = 42,
    kOptResidualLags = 43,
    kOptResidualChoice1 = 44,
    kOptResidualChoice2 = 45,
    kOptLastOption = 45,
};

// Doubles of option block 2.
enum LogisticOptionValue : int {
    kValuePToEnter = 0,
    kValuePToRemove = 1,
    kValueSaturated = 2,   // result: -2 times the saturated log-likelihood
    kValueNullDeviance = 3, // result: the constant-only model's deviance
    kValuePredictionLevel = 6,
    kValueHistogramLow = 10,
    kValueHistogramHigh = 11,
    kValueIntervalLevel = 12,
    kValueSmallestProportion = 15,
    kValueCutoffFrom = 16,
    kValueCutoffTo = 17,
    kValueCutoffBy = 18,
    kValueLowFirst = 19,
    kValueHighFirst = 31,
    kValueHoldFirst = 43,
    kValueResidualPlotLevel = 58,
};

// Entries of table A.
enum LogisticTableA : int {
    kADependent = 0,
    kAFitted = 1,
    kATermFlags = 2,
    kAWeight = 3,
    kAEstimates = 4, // P coefficients, P standard errors, the P x P covariances
    kALeverage = 5,
    kASampleSizes = 7,
    kALevelCounts = 8,
    kATermColumns = 9,
    kALevelLabels = 10, // 20 characters each, the factors' levels one after another
    kATermCodes = 11,   // 3 characters per term
    kAParameterLabels = 12, // 20 characters per parameter
    kAUsable = 13,
    kAFactorKinds = 14,
    kAColumnTerms = 15,
    kATermTests = 16, // per term: deviance without it, or its sum of squares
    kAMessage = 17,   // the stepwise log, or why a sweep failed
    kAExcludeFlags = 18,
    kARowWeights = 19,
    kALevelNumbersFirst = 20, // one entry per categorical factor, at most kMaxLevelEntries
};
inline constexpr int kMaxLevelEntries = 44;
inline constexpr int kLabelWidth = 20;
inline constexpr int kTermCodeWidth = 3;

// Doubles of the results area.
enum LogisticResult : int {
    kResultRowsUsed = 0,
    kResultModelSS = 1,
    kResultResidualSS = 2,
    kResultTotalSS = 3,
    kResultModelDf = 4,
    kResultResidualDf = 5,
    kResultTotalDf = 6,
    kResultDurbinWatson = 7,
    kResultMeanAbsolute = 8,
    kResultTableFirst = 9, // estimation then validation: n, MSE, MAE, MAPE, ME, MPE
    kResultDeviance = 21,
    kResultCoefficientsFirst = 22, // P coefficients then P standard errors, as far as they fit
};
inline constexpr int kResultDoubles = 397;

// What the panes leave for the Commentator: pane result doubles (the shared regression panes
// keep theirs below 20) and the term with the highest P-value among the pane result words.
namespace commentary {
inline constexpr int kPercent = 20; // percentage of deviance explained, or R-squared
inline constexpr int kAdjusted = 21;
inline constexpr int kModelP = 22;
inline constexpr int kStandardError = 23;
inline constexpr int kHighestTermP = 24;
inline constexpr int kResidualP = 25;
inline constexpr int kFitP = 26;
inline constexpr int kBestCutoff = 27;
inline constexpr int kBestTrue = 28;
inline constexpr int kBestFalse = 29;
inline constexpr int kBestTotal = 30;
inline constexpr int kHighestTerm = 20; // a pane result word
inline constexpr int kLargeCorrelations = 21; // a pane result word: pairs above 0.5 in magnitude
} // namespace commentary

} // namespace records::logistic
