#pragma once

// Ridge Regression's part of the analysis record: its code and command, the words of option
// block 1, the doubles of block 2, the entries of table A that hold its variables and the fit's
// blocks, and the results. The shared regression plots read the fitted values, the row use and
// the results where these entries put them; the residual plots' words are the module's.

#include "records/module_analysis.h"
#include "records/option_limits.h"

namespace records::ridge {

inline constexpr int kRidgeProcCode = 2794;
inline constexpr int kRidgeCommand = 32968;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Regression Coefficients",
                                                      "Standardized Regression Coefficients",
                                                      "Variance Inflation Factors", "Reports"};
inline constexpr std::string_view kGraphItemNames[] = {"Ridge Trace", "Variance Inflation Factors",
                                                       "Observed versus Predicted", "Residual Plots"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kRidgeProcCode,
    .command = kRidgeCommand,
    .title = "Ridge Regression",
    .menu = {"regression models", "&Ridge Regression...", 6},
    .module = &kRegressionModule,
    .entries = {.prefix = "Ridgereg", .variant = 0, .saveResults = "Ridgereg", .exclude = "Ridgereg"},
    .launch = {.strings = "V0; V3; C-list; Sel", .beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 40418, .graphicalOptions = 40434},
};
inline constexpr int kRidgeTextItems = kAnalysis.textItemCount();
inline constexpr int kRidgeGraphItems = kAnalysis.graphItemCount();
inline constexpr int kTableACount = 4;
inline constexpr int kMaxVariables = 128;
inline constexpr int kInputDialog = 243;
inline constexpr int kInputHelp = 40412;

// The option dialogs and their help contexts.
inline constexpr int kOptionsDialog = 773;
inline constexpr int kOptionsHelp = 40420;
inline constexpr int kReportsDialog = 779;
inline constexpr int kReportsHelp = 40430;
inline constexpr int kTraceDialog = 780;
inline constexpr int kTraceHelp = 40436;

// Option words of block 1.
enum RidgeOption : int {
    kOptConstant = 2,        // always 1
    kOptReportsObserved = 3, // the Reports pane's columns
    kOptReportsFitted = 4,
    kOptReportsResidual = 5,
    kOptResidualKind = 11,      // shown by the residual plots' options, never changed
    kOptDivisions = 15,         // D: the trace has D + 1 values of k
    kOptTraceStandardized = 16, // the ridge trace plot: 1 standardized coefficients, 0 coefficients
    kOptLastRow = 20,           // result: the last estimation row, from 1
    kOptExcludedRows = 30,
    kOptResidualPlotType = 41,
    kOptResidualAxis = 42,
    kOptResidualLags = 43,
    kOptResidualChoice1 = 44,
    kOptResidualChoice2 = 45,
    kOptLastOption = 45,
};
// The ridge trace's divisions of the range of k, as its options dialog allows them.
inline constexpr OptionLimits kDivisionLimits{10, 1000};

// Doubles of option block 2.
enum RidgeOptionValue : int {
    kValueK = 0,
    kValueKMinimum = 1,
    kValueKMaximum = 2,
    kValueResidualPlotLevel = 58,
};

// Entries of table A; table B holds the independent variables.
enum RidgeTableA : int {
    kADependent = 0,
    kAFitted = 1, // one per row, missing where a row cannot be predicted
    kAInModel = 2,
    kAWeight = 3,
    kAMeans = 6,             // x_1 .. x_p, then y
    kADeviations = 7,        // the same order
    kATraceStandardized = 8, // row s: the p values at k_s
    kATraceCoefficients = 9,
    kATraceInflation = 10,
    kATraceRSquared = 11, // percent, one per k_s
    kATraceK = 12,        // the D + 1 values of k
    kAMessage = 17,       // why a sweep failed
    kARowUse = 19,        // nonzero: an estimation row, 0: a validation row
};

// Doubles of the results area.
enum RidgeResult : int {
    kResultRows = 0,
    kResultExplained = 1,        // R-squared as a fraction: 1 - RSS / TSS
    kResultResidualFraction = 2, // RSS / TSS
    kResultTotalFraction = 3,    // 1
    kResultModelDf = 4,
    kResultResidualDf = 5,
    kResultTotalDf = 6,
    kResultDurbinWatson = 7,
    kResultMeanAbsolute = 8,
    kResultTableFirst = 9, // estimation then validation: n, MSE, MAE, MAPE, ME, MPE
    kResultStandardError = 24,
    kResultConstant = 25,
    kResultCoefficientsFirst = 26, // p coefficients, then the p inflation factors at k
};

} // namespace records::ridge
