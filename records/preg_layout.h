#pragma once

// The polynomial regression's part of the analysis record and its names: code and command,
// items, the entries of its inputs and of the vectors its fit keeps, the words of option block 1
// and the doubles of block 2 (their places are part of the Casebook file), the results area the
// panes and the Commentator read, and the ids of its dialogs and strings in the module's
// resources.

#include <cstdint>

#include "records/module_analysis.h"

namespace records::preg {

inline constexpr int kPregCode = 2554;
inline constexpr int kPregCommand = 32930;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {
    "Analysis Summary", "Conditional Sums of Squares", "Lack-of-Fit Test",  "Confidence Intervals",
    "Forecasts",        "Unusual Residuals",           "Influential Points"};
inline constexpr std::string_view kGraphItemNames[] = {"Plot of Fitted Model", "Observed versus Predicted",
                                                       "Residuals versus X", "Residuals versus Predicted",
                                                       "Residuals versus Row Number"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kPregCode,
    .command = kPregCommand,
    .title = "Polynomial Regression",
    .menu = {"relate", "&Polynomial Regression...", 1},
    .module = &kBasic2Module,
    .entries = {.prefix = "Preg", .variant = 0, .saveResults = "Preg", .exclude = "Preg"},
    .launch = {.strings = "V0; C0; C1; Sel", .beginArguments = 2, .beginB = 1},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 13087, .graphicalOptions = 13098},
    .titleForm = TitleForm::VersusColumn,
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();
inline constexpr int kMaxOrder = 8; // what the order dialog takes
inline constexpr int kMaxCoefficients = 11; // the fit itself takes up to order 10

// Variable table (A) and column table (B) entries.
inline constexpr int kAY = 0;
inline constexpr int kAFitted = 1;
inline constexpr int kACoefficients = 4; // C, the coefficients and the residual SS, (k + 2)^2 row-major
inline constexpr int kALeverages = 5;
inline constexpr int kATermMeans = 6;
inline constexpr int kBX = 0;
inline constexpr int kBWeight = 1;
inline constexpr int kTableACount = 1;
inline constexpr int kTableBCount = 2;

// Option words of block 1.
enum PregOption : int {
    kOptShowConfidenceLimits = 0,
    kOptShowPredictionLimits = 1,
    kOptConstantTerms = 2,
    kOptCurvePoints = 6,
    kOptResidualKind = 10, // of items 10, 11 and 12: word 10 + item - 10
    kOptOrder = 21,
    kOptExcludedCount = 30,
    kOptLastOption = 30,
};

// Option doubles of block 2.
enum PregValue : int {
    kValuePredictionLevel = 12,
    kValueCoefficientLevel = 13,
    kValuePredictAt = 20, // ten X values, -32768 an empty place
};
inline constexpr int kPredictAtCount = 10;

// The results of the fit and what the panes store for the Commentator.
struct Results {
    double usedCount;
    double modelSS;
    double residualSS;
    double totalSS;
    double modelDf;
    double residualDf;
    double totalDf;
    double durbinWatson;
    double meanAbsoluteError;
    double coefficients[kMaxCoefficients];
    double standardErrors[kMaxCoefficients];
    double sequentialSS[kMaxCoefficients - 1];
    std::int32_t dependentPower; // with error 1008
    std::int32_t pureErrorDf;
    // Written by items 1 to 3 for their paragraphs.
    double rSquaredPercent;
    double adjustedRSquaredPercent;
    double modelPValue;
    double estimateStdError;
    double topTermPValue;
    double sequentialPValues[kMaxCoefficients - 1];
    std::int32_t lackOfFitDf;
    std::int32_t lackOfFitComputed; // 0: no lack-of-fit test could be made
    double lackOfFitPValue;
    // Written by items 6 to 8.
    std::int32_t studentizedOver2Count;
    std::int32_t studentizedOver3Count;
    std::int32_t leverageOver3Count;
    std::int32_t leverageOver5Count;
    std::int32_t largeDfitsCount;
    std::int32_t confidenceLimitsDrawn;
    double averageLeverage;
    std::int32_t predictionLimitsDrawn;
};

// Dialog templates, their controls and help contexts.
inline constexpr int kInputDialog = 680;
inline constexpr int kInputHelp = 13086;
inline constexpr int kOrderDialog = 681;
inline constexpr int kOrderHelp = 13089;
inline constexpr int kConfidenceDialog = 115;
inline constexpr int kConfidenceHelp = 13093;
inline constexpr int kForecastsDialog = 250;
inline constexpr int kForecastsHelp = 13095;
inline constexpr int kResidualPlotDialog = 251;
inline constexpr int kResidualPlotHelp = 13102;
inline constexpr int kResidualPlotOtherHelp = 13108;
inline constexpr int kFittedPlotDialog = 252;
inline constexpr int kFittedPlotHelp = 13100;
inline constexpr int kValueEdit = 141;
inline constexpr int kPointsEdit = 142;
inline constexpr int kPredictAtEdits[kPredictAtCount] = {142, 143, 144, 145, 146, 147, 148, 149, 150, 253};
inline constexpr int kConfidenceBox = 107;
inline constexpr int kPredictionBox = 108;
inline constexpr int kResidualRadio = 176;

// Strings of the module's resources.
inline constexpr int kErrorHeading = 9939;
inline constexpr int kTitleJoin = 9940;
inline constexpr int kOrderLabel = 9941;
inline constexpr int kExcludedNote = 9942;
inline constexpr int kNoValues = 3023;
inline constexpr int kTooFewRows = 3903;
inline constexpr int kDependencePrefix = 3502;
inline constexpr int kDependenceText = 3918;
inline constexpr int kNegativeWeights = 3941;
inline constexpr int kSummaryTitle = 3904;
inline constexpr int kSummaryRule = 3905;
inline constexpr int kCoefficientHeader = 3906; // and 3907
inline constexpr int kConstantLabel = 3908;
inline constexpr int kAnovaTitle = 3909;
inline constexpr int kAnovaHeader = 3910;
inline constexpr int kModelLabel = 3822;
inline constexpr int kLackOfFitLabel = 3823;
inline constexpr int kPureErrorLabel = 3824;
inline constexpr int kResidualLabel = 3825;
inline constexpr int kTotalLabel = 3826;
inline constexpr int kRSquaredLabel = 3828;
inline constexpr int kPercentWord = 3829;
inline constexpr int kStdErrorLabel = 3830;
inline constexpr int kAdjustedLabel = 3912;
inline constexpr int kMeanAbsoluteLabel = 3913;
inline constexpr int kDurbinWatsonLabel = 3914;
inline constexpr int kSequentialTitle = 3915; // 3916 rule, 3917 header
inline constexpr int kLackOfFitTitle = 3832;  // 3833 rule, 3834 header
inline constexpr int kNoOptions = 1100;
inline constexpr int kNoStudentized = 1103;
inline constexpr int kNoInfluence = 1104;
inline constexpr int kNoIntervals = 3935;
inline constexpr int kIntervalsTitle = 3936; // 3937 rule, 3938 and 3939 header
inline constexpr int kIntervalsConstant = 3940;
inline constexpr int kForecastsTitle = 3835; // 3836 rule, 3837 and 3838 header
inline constexpr int kUnusualTitle = 3962;   // 3963 rule, 3964 and 3965 header
inline constexpr int kInfluentialTitle = 3966; // 3967 rule, 3968 and 3969 header
inline constexpr int kAverageLeverageLabel = 3970;
inline constexpr int kSavedLabels = 1517; // result i: label 1517 + 2i, column 1518 + 2i
inline constexpr int kSavedCount = 12;
inline constexpr int kSaveResultsHelp = 13106;

} // namespace records::preg
