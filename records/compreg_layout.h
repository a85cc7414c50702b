#pragma once

// The comparison of regression lines' part of the analysis record: its code and command, items,
// the entries of its inputs and of the blocks its fit keeps, the words of option block 1 and the
// doubles of block 2 (their places are part of the Casebook file), the results area the panes
// and the Commentator read, and its dialogs. The shared regression plots read the fitted values,
// the leverages, the row use and the results where these entries put them; the residual plots'
// words are the module's (records/glm_layout.h).

#include "records/module_analysis.h"

namespace records::compreg {

inline constexpr int kCompregCode = 2746;
inline constexpr int kCompregCommand = 32965;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary",     "Conditional Sums of Squares",
                                                      "Confidence Intervals", "Forecasts",
                                                      "Unusual Residuals",    "Influential Points"};
inline constexpr std::string_view kGraphItemNames[] = {"Plot of Fitted Model", "Observed versus Predicted",
                                                       "Residual Plots"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kCompregCode,
    .command = kCompregCommand,
    .title = "Comparison of Regression Lines",
    .menu = {"regression models", "Comparison of Regression &Lines...", 3},
    .module = &kRegressionModule,
    .entries = {.prefix = "Compreg", .variant = 0, .saveResults = "Compreg", .exclude = "Compreg"},
    .launch = {.strings = "V0; C0; C1; Sel", .beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 40244, .graphicalOptions = 40258},
    .titleForm = TitleForm::VersusColumnByColumn,
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();
inline constexpr int kTableACount = 1;
inline constexpr int kTableBCount = 2;
inline constexpr int kMaxLevels = 16;
inline constexpr int kMaxParameters = 2 * kMaxLevels;
inline constexpr int kLevelCodeWidth = 20; // characters of a level's code text

// Variable table (A) entries.
inline constexpr int kAY = 0;
inline constexpr int kAFitted = 1;     // per row, missing without X or a level; minimum and maximum kept
inline constexpr int kAInverse = 4;    // (X'X)^-1 of the design columns, p x p row-major
inline constexpr int kALeverages = 5;  // per row, missing without X or a level
inline constexpr int kALevelTexts = 7; // one 20-character code text per level, in level order
inline constexpr int kALevelIndex = 8; // per row the level from 0, -32768 none
inline constexpr int kAMessage = 17;   // why a pivot was refused
// Column table (B) entries.
inline constexpr int kBX = 0;
inline constexpr int kBCodes = 1;
inline constexpr int kBRowUse = 63; // nonzero: an estimation row, 0: a validation row

// Option words of block 1.
enum CompregOption : int {
    kOptResidualKind = 11, // item 10: 0 residuals, 1 studentized residuals
    kOptEqualIntercepts = 21,
    kOptEqualSlopes = 22,
    kOptExcludedRows = 30,
    kOptResidualPlotType = 41, // 0 scatterplot, 1 normal probability plot, 2 autocorrelations
    kOptResidualAxis = 42,     // -2 predicted values, -1 row number, 0 X, 1 the level codes
    kOptResidualLags = 43,
    kOptResidualDirection = 44, // 0 horizontal, 1 vertical
    kOptResidualLine = 45,      // 0 none, 1 quartiles, 2 least squares
    kOptLastOption = 45,
};

// Doubles of option block 2 (the coefficients' level in words 26-27 as the shared
// confidence-intervals dialog keeps it).
enum CompregValue : int {
    kValueForecastLevel = 12,
    kValueIntervalLevel = 13,
    kValueForecastAt = 20, // ten X values, -32768 an empty place
    kValueResidualPlotLevel = 58,
};
inline constexpr int kForecastAtCount = 10;
inline constexpr double kUnset = -32768.0;

// Doubles of the results area. The p coefficients start at kResultCoefficientsFirst, their
// standard errors follow them, then the sequential sums of squares (entry 0 unused).
enum CompregResult : int {
    kResultRows = 0,
    kResultModelSS = 1,
    kResultErrorSS = 2,
    kResultTotalSS = 3,
    kResultModelDf = 4,
    kResultErrorDf = 5,
    kResultTotalDf = 6,
    kResultDurbinWatson = 7,
    kResultMeanAbsolute = 8,
    kResultTableFirst = 9, // estimation then validation: n, MSE, MAE, MAPE, ME, MPE
    kResultLevelCount = 24,
    kResultCoefficientsFirst = 25,
};

// Dialog templates, their controls and help contexts.
inline constexpr int kInputDialog = 768;
inline constexpr int kInputHelp = 40238;
inline constexpr int kOptionsDialog = 769;
inline constexpr int kOptionsHelp = 40246;
inline constexpr int kEqualInterceptsBox = 107;
inline constexpr int kEqualSlopesBox = 108;
inline constexpr int kIntervalsSelector = 0; // the confidence-intervals dialog's help
inline constexpr int kForecastsDialog = 250;
inline constexpr int kForecastsHelp = 40253;
inline constexpr int kLevelEdit = 141;
inline constexpr int kForecastAtEdits[kForecastAtCount] = {142, 143, 144, 145, 146, 147, 148, 149, 150, 253};

// Error codes of the record besides the module's common ones.
inline constexpr int kTooManyLevels = 1140;

// The tool masks of the graph panes.
inline constexpr unsigned kLinesToolMask = 4242199;
inline constexpr unsigned kLevelsToolMask = 4241943;

} // namespace records::compreg
