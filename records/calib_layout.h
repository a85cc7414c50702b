#pragma once

// Calibration Models' part of the analysis record: its code and command, the words of option
// block 1, the doubles of block 2, the entries of tables A and B that hold its variables and the
// fit's blocks, and the results: the 55 model statistics (the layout a saved Model Statistics
// column keeps) followed by the pane results the Commentator quotes. The shared plots read the
// predictions, the Studentized residuals, the row use and statistics 10, 11 and 16 where these
// entries put them.

#include "records/module_analysis.h"

namespace records::calib {

inline constexpr int kCalibProcCode = 2730;
inline constexpr int kCalibCommand = 32964;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {
    "Analysis Summary",  "Confidence Intervals", "Hypothesis Tests", "Predictions", "Comparison of Alternative Models",
    "Unusual Residuals", "Influential Points"};
inline constexpr std::string_view kGraphItemNames[] = {"Plot of Fitted Model", "Observed versus Predicted",
                                                       "Residual Plots"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kCalibProcCode,
    .command = kCalibCommand,
    .title = "Calibration Models",
    .menu = {"regression models", "&Calibration Models...", 2},
    .module = &kRegressionModule,
    .entries = {.prefix = "Calibrate", .variant = 0, .saveResults = "Calibrate", .exclude = "Calibrate"},
    .launch = {.strings = "V0; V3; C0; C1; Sel", .beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 40163, .graphicalOptions = 40205},
    .titleForm = TitleForm::FittedVersusColumn,
};
inline constexpr int kFitTextItems = kAnalysis.textItemCount();
inline constexpr int kFitGraphItems = kAnalysis.graphItemCount();
// A model that predicts shows the first of those items.
inline constexpr int kPredictTextItems = 4;
inline constexpr int kPredictGraphItems = 1;
inline constexpr int kTableACount = 4;
inline constexpr int kTableBCount = 2;

// The dialogs and their help contexts.
inline constexpr int kInputDialog = 774;
inline constexpr int kInputHelp = 40153;
inline constexpr int kModelOptionsDialog = 789;
inline constexpr int kModelOptionsHelp = 40165;
inline constexpr int kFitPlotOptionsDialog = 790;
inline constexpr int kFitPlotOptionsHelp = 40207;
inline constexpr int kTestsOptionsDialog = 791;
inline constexpr int kTestsOptionsHelp = 40188;
inline constexpr int kIntervalOptionsDialog = 792;
inline constexpr int kIntervalOptionsHelp = 40181;
inline constexpr int kPredictionsOptionsDialog = 793;
inline constexpr int kPredictionsOptionsHelp = 40197;

// The two actions of the input dialog.
inline constexpr int kActionFit = 0;
inline constexpr int kActionPredict = 1;

// The models: straight lines between a transformed Y and a transformed X, and the broken line.
enum CalibModel : int {
    kLinear = 0,
    kExponential = 1,
    kReciprocalY = 2,
    kReciprocalX = 3,
    kDoubleReciprocal = 4,
    kLogarithmicX = 5,
    kMultiplicative = 6,
    kSquareRootX = 7,
    kSquareRootY = 8,
    kSCurve = 9,
    kLogistic = 10,
    kLogProbit = 11,
    kPiecewise = 12,
};
inline constexpr int kOfferedModels = 12; // 0 to 11; the piecewise model comes only from statistics

// Option words of block 1.
enum CalibOption : int {
    kOptModelType = 0,
    kOptConstant = 2,
    kOptAction = 3,
    kOptFitPlotConfidenceLimits = 4,
    kOptFitPlotPredictionLimits = 5,
    kOptFitPlotCurvePoints = 6,
    kOptParameterCount = 9,
    kOptResidualStudentized = 11,
    kOptIntervalKind = 15,
    kOptKneeEstimated = 16,
    kOptPredictionDirection = 17,
    kOptFitPlotDirection = 18,
    kOptAlternative = 19,
    kOptLastRow = 20,
    kOptExcludedRows = 30,
    kOptResidualPlotType = 41,
    kOptResidualAxis = 42,
    kOptResidualLags = 43,
    kOptResidualChoice1 = 44,
    kOptResidualChoice2 = 45,
    kOptLastOption = 45,
};

// Doubles of option block 2.
enum CalibOptionValue : int {
    kValueKnee = 0,
    kValueAlpha = 11,
    kValuePredictionLevel = 12,
    kValueIntervalLevel = 13,
    kValueFitPlotLevel = 14,
    kValueFitPlotAt = 15,
    kValueNullIntercept = 16,
    kValueNullSlope = 17,
    kValueNullDelta = 18,
    kValueNullKnee = 19,
    kValuePredictAtFirst = 20, // ten values
    kValueResidualTableFirst = 39, // estimation then validation: n, MSE, MAE, MAPE, ME, MPE
    kValuePredictionSize = 56,
    kValueFitPlotSize = 57,
    kValueResidualPlotLevel = 58,
};
inline constexpr int kPredictAtCount = 10;
inline constexpr double kEmptyValue = -32768.0; // an empty "at" field, the knee's default

// Entries of table A.
enum CalibTableA : int {
    kAMeasured = 0,
    kAPredicted = 1,
    kAStudentized = 2,
    kAWeight = 3,
    kACrossProducts = 4, // 25 doubles
    kALeverage = 5,
    kAColumnMeans = 6, // 5 doubles
    kAMessage = 7,     // why a pivot was refused
};

// Entries of table B.
enum CalibTableB : int {
    kBActual = 0,
    kBModelStatistics = 1,
    kBRowUse = 63, // the selection's value of each row: 0 a validation row
};

// The model statistics, doubles 0 to 54 of the results area.
inline constexpr int kStatisticsCount = 55;
enum CalibStatistic : int {
    kStatIntercept = 0,
    kStatSlope = 1,
    kStatDelta = 2,
    kStatKnee = 3,
    kStatErrorsFirst = 4, // standard errors of 0 to 3
    kStatModelType = 8,
    kStatConstant = 9,
    kStatCoefficients = 10,
    kStatRows = 11,
    kStatKneeEstimated = 12,
    kStatStandardError = 13,
    kStatTotalSS = 14,
    kStatModelSS = 15,
    kStatResidualSS = 16,
    kStatMeanX = 17,
    kStatMeanY = 18,
    kStatPureErrorSS = 19,
    kStatLackOfFitSS = 20,
    kStatPureErrorDf = 21,
    kStatLackOfFitDf = 22,
    kStatWeightSum = 23,
    kStatMatrixFirst = 24, // 25 doubles: the swept matrix, row length t + 1
    kStatRangeLow = 49, // the X range, then the Y range
    kStatRangeHigh = 50,
    kStatYLow = 51,
    kStatYHigh = 52,
    kStatSxx = 53,
    kStatReferenceMean = 54,
};

// Pane results after the statistics, for the Commentator.
enum CalibResult : int {
    kResultCorrelation = 55,
    kResultRSquared = 56, // percent
    kResultModelPValue = 57,
    kResultLackOfFitPValue = 58,
    kResultPureErrorDf = 59,
    kResultLackOfFitDf = 60,
    kResultTestPValuesFirst = 61, // intercept, slope, delta, knee
    kResultSlopeComparisonPValue = 65,
    kResultBestModel = 66,
    kResultBestRSquared = 67,
    kResultLargeResiduals = 68,
    kResultVeryLargeResiduals = 69,
    kResultAverageLeverage = 70,
    kResultHighLeverages = 71,
    kResultVeryHighLeverages = 72,
    kResultConfidenceShown = 73,
    kResultPredictionShown = 74,
    kResultFitPlotLimitKind = 75,
    kResultFitPlotPredictionFirst = 76, // estimate, lower, upper
};

} // namespace records::calib
