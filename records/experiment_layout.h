#pragma once

// The analysis of a designed experiment: its codes and menu command, items, option words and
// values, results area, dialogs and Save Results. The design module, the program's tables and
// the tests read this one header.

#include <cstddef>

#include "records/module_analysis.h"
#include "records/option_limits.h"

namespace records::experiment {

inline constexpr int kExperimentCode = 2426;
inline constexpr int kExperimentCommand = 32904;
inline constexpr int kMixtureExperimentCode = 2442;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary",   "ANOVA Table", "Regression Coefficients",
                                                      "Correlation Matrix", "Predictions", "Path of Steepest Ascent",
                                                      "Influential Points"};
inline constexpr std::string_view kGraphItemNames[] = {
    "Pareto Charts",  "Main Effects Plots", "Interaction Plots", "Normal Probability Plots of Effects",
    "Response Plots", "Response Plots",     "Diagnostic Plots"};
inline constexpr int kHelpTopics[] = {11209, 11196, 11197, 11210, 11198, 11199, 11200,
                                      11201, 11202, 11203, 11204, 11205, 11205, 11206};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kExperimentCode,
    .command = kExperimentCommand,
    .title = "Analyze Experiment",
    .menu = {"experimental design", "A&nalyze Design...", 1},
    .module = &kDesignModule,
    .entries = {.prefix = "DOEFit", .saveResults = "DOEFit", .optionsForm = OptionsForm::Text},
    .launch = {.form = DialogForm::M, .strings = "V0; Sel"},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 11111, .graphicalOptions = 11118, .itemTopics = kHelpTopics, .screeningSummary = 11195},
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();
// The analysis of a mixture experiment: the same launch, the module sets its code.
inline constexpr std::string_view kMixtureTextItemNames[] = {"Analysis Summary",   "ANOVA Table", "Model Results",
                                                             "Correlation Matrix", "Predictions", "Influential Points"};
inline constexpr std::string_view kMixtureGraphItemNames[] = {"Response Plots", "Response Plots", "Trace Plot",
                                                              "Diagnostic Plots"};
inline constexpr ModuleAnalysis kMixtureAnalysis{
    .code = kMixtureExperimentCode,
    .title = "Analyze Mixture",
    .module = &kDesignModule,
    .entries = {.prefix = "DOEMix", .beginAgain = "DOEFit", .saveResults = "DOEFit", .optionsForm = OptionsForm::Text},
    .textItems = kMixtureTextItemNames,
    .graphItems = kMixtureGraphItemNames,
    .help = {.tabularOptions = 11226, .graphicalOptions = 11231},
};
inline constexpr int kMixtureTextItems = kMixtureAnalysis.textItemCount();
inline constexpr int kMixtureGraphItems = kMixtureAnalysis.graphItemCount();

// Items of the screening and response-surface analysis.
enum ExperimentItem : int {
    kSummaryItem = 1,
    kAnovaItem = 2,
    kCoefficientsItem = 3,
    kCorrelationItem = 4,
    kPredictionsItem = 5,
    kSteepestAscentItem = 6,
    kInfluenceItem = 7,
    kParetoItem = 8,
    kMainEffectsItem = 9,
    kInteractionItem = 10,
    kEffectsPlotItem = 11,
    kFirstResponsePlotItem = 12,
    kSecondResponsePlotItem = 13,
    kDiagnosticItem = 14,
};

// Which items have options: bit item - 1 of the text items, bit item - 8 of the graph items.
inline constexpr int kTextOptionsMask = 51;
inline constexpr int kGraphOptionsMask = 127;
inline constexpr int kMixtureTextOptionsMask = 23;
inline constexpr int kMixtureGraphOptionsMask = 15;

// Entries of the first variable table: the inclusion of each candidate effect in the fitted
// model, and the inclusion chosen in the options that the next fit takes.
inline constexpr std::size_t kIncludedEntry = 8;
inline constexpr std::size_t kPendingIncludedEntry = 18;

// The variable tables' entry counts.
inline constexpr int kFirstTableEntries = 21;
inline constexpr int kSecondTableEntries = 19;

// Integer option words.
enum ExperimentOption : int {
    kOptErrorSource = 1,
    kOptShowIntervals = 2,
    kOptMaxInteractionOrder = 3,
    kOptEffectCount = 4,
    kOptSurfaceFlags1 = 5,
    kOptParetoStandardized = 6,
    kOptContourLevels1 = 7,
    kOptUseSheetFactorValues = 8,
    kOptConfoundedFlag = 9,
    kOptBlockDf = 10,
    kOptPlotFactors1 = 11,
    kOptPlotFactors2 = 12,
    kOptSurfaceFlags2 = 13,
    kOptContourLevels2 = 14,
    kOptHorizontalDivisions1 = 15,
    kOptVerticalDivisions1 = 16,
    kOptMainEffectMask = 17,
    kOptInteractionMask = 18,
    kOptHalfNormalPlot = 19,
    kOptEffectsPlotDirection = 20,
    kOptEffectsPlotFittedLine = 21,
    kOptEffectsPlotLabels = 22,
    kOptHorizontalDivisions2 = 23,
    kOptVerticalDivisions2 = 24,
    kOptPureErrorAvailable = 25,
    kOptInteractionPlotOption = 26,
    kOptDiagnosticPlotKind = 27,
    kOptDiagnosticFactor = 28,
    kOptDiagnosticDirection = 29,
    kOptDiagnosticFittedLine = 30,
    kOptPowerCurveEffect = 31,
    kOptFirstPredictionOption = 32, // 32 to 39
    kOptStepFactor = 40,
    kOptStepCount = 41,
    kOptStepResolution = 42,
    kOptPlotType1 = 43,
    kOptPlotType2 = 44,
    kOptSurfaceStyle1 = 45,
    kOptSurfaceStyle2 = 46,
    kOptContourPainted1 = 47,
    kOptContourPainted2 = 48,
    kOptPureErrorRequested = 49,
    kOptPlotTypeChanged1 = 50,
    kOptPlotTypeChanged2 = 51,
    kOptIgnoreBlocks = 52,
    kOptContourResolution1 = 55,
    kOptContourResolution2 = 56,
    kOptMixtureModelType = 58,
    kOptStoredResponseName = 59, // 59 to 71, one character per word
    kOptStoredFileStem = 72,     // 72 to 79, the last character first
};
// What the options dialogs allow the words that size a grid or a loop (the divisions of the
// response plots: records::kResponseDivisionLimits).
inline constexpr OptionLimits kContourResolutionLimits{1, 100};
inline constexpr OptionLimits kStepResolutionLimits{1, 100};
inline constexpr OptionLimits kStepCountLimits{1, 2147483647};
inline constexpr int kPredictionOptionCount = 8;
inline constexpr int kStoredResponseLength = 13;
inline constexpr int kStoredStemLength = 8;

// Double option values.
enum ExperimentValue : int {
    kValDiagnosticAlpha = 0,
    kValEffectConfidence = 1,
    kValEffectAlphaPercent = 2,
    kValExternalSigma = 3,
    kValPlotLow = 4,   // 4 to 19, per factor
    kValPlotHigh = 20, // 20 to 35
    kValPredictionConfidence = 36,
    kValStepBy = 37,
    kValContour1 = 38, // from, to, by
    kValPlotHold = 41, // 41 to 56
    kValContour2 = 57, // from, to, by
};

// The results of the fit, in the record's results area.
struct Results {
    double observationCount;
    double responseMean;
    double errorMeanSquare;
    double errorDf;
    double totalSS;
    double coefficientCount;
    double pureErrorDf;
    double errorSS;
    double pureErrorSS;
    double meanAbsoluteError;
    double durbinWatson;
    double extraCoefficientCount;
    double blockColumnCount;
};

// What the panes leave for the Commentator: integer pane results, then doubles.
enum ExperimentPaneResult : int {
    kSignificantEffectCount = 0,
    kCorrelationCounts = 1, // three: above 0.00001, at least 0.5, at least 1
    kHighLeverageCount = 4,
    kVeryHighLeverageCount = 5,
    kHighDfitsCount = 6,
};
enum AnovaPaneDouble : int {
    kRSquared = 0,
    kAdjustedRSquared = 1,
    kEstimateStandardError = 2,
    kLackOfFitPValue = 3,
    kAverageLeverage = 4,
};

// The error codes that stand for the framework's texts.
inline constexpr int kInvalidDataError = 1;
inline constexpr int kNoMemoryError = 2;
inline constexpr int kNoDataError = 3;

// Dialog templates and their help.
enum ExperimentDialog : int {
    kInputDialog = 529,
    kParetoOptionsDialog = 573,
    kEffectsPlotOptionsDialog = 593,
    kResponsePlotOptionsDialog = 602,
    kDiagnosticOptionsDialog = 632,
    kComponentOptionsDialog = 642,
};
inline constexpr int kInputHelp = 11109;
inline constexpr int kParetoOptionsHelp = 11152;
inline constexpr int kEffectsPlotOptionsHelp = 11160;
inline constexpr int kResponsePlotOptionsHelp = 11164;
inline constexpr int kDiagnosticOptionsHelp = 11187;
inline constexpr int kComponentOptionsHelp = 11242;

// Controls of the option dialogs.
enum ExperimentControl : int {
    kDataEdit = 116,
    kSelectEdit = 117,
    kDataArrow = 119,
    kSelectArrow = 120,
    kCheck107 = 107,
    kCheck108 = 108,
    kEdit141 = 141,
    kEdit142 = 142,
    kEdit143 = 143,
    kEdit144 = 144,
    kEdit145 = 145,
    kEdit146 = 146,
    kRadio176 = 176,
    kRadio177 = 177,
    kRadio178 = 178,
    kRadio181 = 181,
    kRadio182 = 182,
    kRadio234 = 234,
    kRadio235 = 235,
    kRadio236 = 236,
    kRadio238 = 238,
    kRadio239 = 239,
    kStatic306 = 306,
    kStatic307 = 307,
    kVersusCombo = 347,
    kFactorsButton = 119,
};
// The hold edits of the Component Options dialog, row by row.
inline constexpr int kComponentHoldEdits[12] = {143, 146, 149, 313, 380, 383, 386, 607, 610, 613, 616, 619};
inline constexpr int kComponentChecks[12] = {107, 108, 109, 110, 111, 112, 113, 128, 129, 130, 131, 132};

// Save Results: twelve results, labels from string 1517 + 2i, names from 1518 + 2i.
inline constexpr int kSavedCount = 12;
inline constexpr int kSavedLabels = 1517;
enum SavedResult : int {
    kSavedPredicted = 0,
    kSavedPredictionErrors = 1,
    kSavedLowerPrediction = 2,
    kSavedUpperPrediction = 3,
    kSavedMeanErrors = 4,
    kSavedLowerMean = 5,
    kSavedUpperMean = 6,
    kSavedResiduals = 7,
    kSavedStudentized = 8,
    kSavedLeverages = 9,
    kSavedDfits = 10,
    kSavedMahalanobis = 11,
};
// What a statistic of a run with leverage 1 shows.
inline constexpr double kUnboundedValue = 999999999.99;

// The graph panes: what they leave for the Commentator, the features each offers in its window,
// the Main Effects Plot Options dialog and the fixed shapes of the effect plots.
enum GraphPaneResult : int {
    kParetoSignificantCount = 7, // the bars beyond the significance line
    kNoInteractions = 8,         // 1 when no pair of factors qualifies for the interaction plot
    kEffectsExcluded = 9,        // 1 when an effect is left out of the model
};
inline constexpr unsigned kParetoFeatures = 0x9900;
inline constexpr unsigned kEffectLinesFeatures = 0xBB00;
inline constexpr unsigned kProbabilityVerticalFeatures = 0xB915;
inline constexpr unsigned kProbabilityHorizontalFeatures = 0xBA15;
inline constexpr unsigned kCornerPlotFeatures = 0x3800;
inline constexpr unsigned kSurfaceFeatures = 65288;
inline constexpr unsigned kSurfaceBelowFeatures = 32520;
inline constexpr unsigned kContourFeatures = 47872;
inline constexpr unsigned kResidualPlotFeatures = 0xBB17;
inline constexpr int kMainEffectsOptionsDialog = 592;
inline constexpr int kMainEffectsOptionsHelp = 11155;
inline constexpr int kInteractionOptionsHelp = 11158;
inline constexpr int kReverseFactorsCheck = 137;
inline constexpr int kAllFactorsButton = 119;
inline constexpr int kOptReverseFactors = kOptInteractionPlotOption;
// The power curve's effect of four standard errors and its power, for the Commentator.
enum GraphPaneDouble : int {
    kPowerCurveDelta = 5,
    kPowerCurvePower = 6,
};
// The constant of the fitted equation in natural units, beside the coefficients below.
inline constexpr int kNaturalConstant = 7;
// The coefficients of the fitted equation in natural units, one per candidate effect (missing
// for an effect not in the equation), kept by the regression coefficients pane.
inline constexpr std::size_t kNaturalCoefficientsEntry = 15;
// Points along each line of the main effects and interaction plots.
inline constexpr int kEffectLinePoints = 31;

} // namespace records::experiment
