#pragma once

// Nonlinear Regression's part of the analysis record: its code and command, the words of option
// block 1, the doubles of block 2, the entries of table A that hold its texts and blocks and the
// results after the option blocks. The words the shared regression panes read (the Reports
// columns, the residual and response plots) lie where General Linear Models keeps them
// (records/glm_layout.h).

#include "records/module_analysis.h"

namespace records::nonlin {

inline constexpr int kNonlinProcCode = 2778;
inline constexpr int kNonlinCommand = 32967;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Correlation Matrix", "Reports",
                                                      "Unusual Residuals", "Influential Points"};
inline constexpr std::string_view kGraphItemNames[] = {"Plot of Fitted Model", "Surface Plot", "Contour Plot",
                                                       "Observed versus Predicted", "Residual Plots"};
inline constexpr int kHelpTopics[] = {40327, 40343, 40344, 40352, 40353, 0, 0, 40355, 40361, 40361, 40384, 40385, 0, 0};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kNonlinProcCode,
    .command = kNonlinCommand,
    .title = "Nonlinear Regression",
    .menu = {"regression models", "&Nonlinear Regression...", 5},
    .module = &kRegressionModule,
    .entries = {.prefix = "Nonlin", .variant = 0, .saveResults = "Nonlin", .exclude = "Nonlin"},
    .launch = {.strings = "V0; V3; V7>V22>V23>V24>V25; V10 .. V21; C0 ..; Sel", .beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 40326, .graphicalOptions = 40354, .itemTopics = kHelpTopics},
};
inline constexpr int kNonlinTextItems = kAnalysis.textItemCount();
inline constexpr int kNonlinGraphItems = kAnalysis.graphItemCount();
inline constexpr int kMaxUnknownCount = 12;
inline constexpr int kMaxIndependentCount = 12;
inline constexpr int kTableACount = 26;

// Option words of block 1 that are the procedure's own.
enum NonlinOption : int {
    kOptMaxIterations = 7,
    kOptMaxFunctionCalls = 8,
    kOptUnknownCount = 9,       // result: unknowns in the function
    kOptCurvePoints = 10,       // intervals of the fitted curve
    kOptStudentized = 11,       // residual plots: 1 studentized residuals, 0 residuals
    kOptStopCode = 15,          // result: why the estimation stopped, -1 before one
    kOptIterationCount = 16,    // result
    kOptFunctionCallCount = 17, // result
    kOptMethod = 18,            // 0 Marquardt, 1 Gauss-Newton, 2 steepest descent
    kOptFittedPlotFactor = 19,  // the independent variable across the Plot of Fitted Model
    kOptIndependentCount = 21,  // result: independent variables at the last computation
    kOptExcludedRows = 30,      // rows excluded with the Exclude command
    kOptCreationOnly1 = 69,     // set at creation only
};

// Doubles of option block 2.
enum NonlinOptionValue : int {
    kValueSumOfSquaresCriterion = 0,
    kValueParameterCriterion = 1,
    kValueMarquardtInitial = 2,
    kValueMarquardtScaling = 3,
    kValueMarquardtMaximum = 4,
    kValueConfidenceLevel = 5, // the asymptotic intervals, percent
    kValuePredictionLevel = 6, // the Reports pane and Save Results, percent
    kValueInitialFirst = 7,    // 12 starting values
    kValueLowFirst = 19,       // 12 per independent variable: low, high and hold values
    kValueHighFirst = 31,
    kValueHoldFirst = 43,
    kValueContourFrom = 55,
    kValueContourTo = 56,
    kValueContourBy = 57,
    kValueResidualPlotLevel = 58,
};

// Entries of table A.
enum NonlinTableA : int {
    kADependent = 0,
    kAPredicted = 1,
    kAWeight = 3,
    kACorrelations = 4, // 12 x 12, row length the unknown count
    kALeverage = 5,
    kAFunctionFirst = 7, // the function in pieces of 64 characters: 7, then 22 to 25
    kAUseVector = 9,
    kAUnknownNameFirst = 10, // 10 to 21
    kAFunctionSecond = 22,
};
inline constexpr int kFunctionPieces[] = {7, 22, 23, 24, 25};
inline constexpr int kFunctionPieceWidth = 64;

// Doubles of the results area.
enum NonlinResult : int {
    kResultRowsUsed = 0,
    kResultModelSS = 1,
    kResultResidualSS = 2,
    kResultTotalCorrected = 3,
    kResultTotalUncorrected = 4,
    kResultDurbinWatson = 5,
    kResultMeanAbsoluteError = 6,
    kResultTableFirst = 7, // estimation then validation: n, MSE, MAE, MAPE, ME, MPE
    kResultEstimatesFirst = 19, // p estimates, then p standard errors
    kResultRSquared = 43,
    kResultAdjustedRSquared = 44,
    kResultStandardError = 45,
};

} // namespace records::nonlin
