#pragma once

// The gage studies' part of the analysis record: the average-and-range and ANOVA methods (one
// record layout, the method as variant), the range method and the data setup that writes the
// run sheet. Codes and commands, items, the words of option block 1, the doubles of block 2,
// the results areas, the pane results their Commentator paragraphs quote, and the dialogs.

#include "records/module_analysis.h"

namespace records::gage {

// ---- Average-and-range (method 2) and ANOVA (method 3) -----------------------------------------

inline constexpr int kAverageRangeCode = 2266;
inline constexpr int kAverageRangeCommand = 32895;
inline constexpr int kAnovaCode = 2346;
inline constexpr int kAnovaCommand = 32896;

enum Method : int { kRangeMethod = 1, kAverageRange = 2, kAnova = 3 };

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kArTextItemNames[] = {"Analysis Summary", "Gage Report"};
inline constexpr std::string_view kArGraphItemNames[] = {"Operator and Part Plot", "Range Chart by Operator",
                                                         "Range Chart by Part", "Box-and-Whisker Plot", "R&&R Plot"};
inline constexpr ModuleAnalysis kAverageRangeAnalysis{
    .code = kAverageRangeCode,
    .command = kAverageRangeCommand,
    .title = "Gage R&R - Average and Range Method",
    .menu = {"quality control/&Gage Studies", "&Average and Range Method...", 20},
    .module = &kQualityModule,
    .entries = {.prefix = "Gagelong", .variant = 2, .optionsForm = OptionsForm::Variant},
    .launch = {.form = DialogForm::G, .strings = "V0; V1; V2; V3; Sel", .beginArguments = 1, .beginA = 2},
    .textItems = kArTextItemNames,
    .graphItems = kArGraphItemNames,
    .help = {.tabularOptions = 8175, .graphicalOptions = 8183},
    .titleForm = TitleForm::FourthVariable,
};
inline constexpr int kArTextItems = kAverageRangeAnalysis.textItemCount();
inline constexpr int kArGraphItems = kAverageRangeAnalysis.graphItemCount();
enum ArItem : int {
    kArSummaryItem = 1,
    kArReportItem = 2,
    kArOperatorPlotItem = 8,
    kArOperatorRangeItem = 9,
    kArPartRangeItem = 10,
    kArBoxPlotItem = 11,
    kArRRPlotItem = 12,
};
// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kAnovaTextItemNames[] = {"Analysis Summary", "ANOVA Table", "Gage Report"};
inline constexpr std::string_view kAnovaGraphItemNames[] = {"Operator and Part Plot", "Box-and-Whisker Plot",
                                                            "R&&R Plot"};
inline constexpr ModuleAnalysis kAnovaAnalysis{
    .code = kAnovaCode,
    .command = kAnovaCommand,
    .title = "Gage R&R - ANOVA Method",
    .menu = {"quality control/&Gage Studies", "A&NOVA Method...", 21},
    .module = &kQualityModule,
    .entries = {.prefix = "Gagelong", .variant = 3, .optionsForm = OptionsForm::Variant},
    .launch = {.form = DialogForm::G, .strings = "V0; V1; V2; V3; Sel", .beginArguments = 1, .beginA = 3},
    .textItems = kAnovaTextItemNames,
    .graphItems = kAnovaGraphItemNames,
    .help = {.tabularOptions = 8197, .graphicalOptions = 8203},
    .titleForm = TitleForm::FourthVariable,
};
inline constexpr int kAnovaTextItems = kAnovaAnalysis.textItemCount();
inline constexpr int kAnovaGraphItems = kAnovaAnalysis.graphItemCount();
enum AnovaItem : int {
    kAnovaSummaryItem = 1,
    kAnovaTableItem = 2,
    kAnovaReportItem = 3,
    kAnovaOperatorPlotItem = 8,
    kAnovaBoxPlotItem = 9,
    kAnovaRRPlotItem = 10,
};

// Table A: the four inputs.
enum Entry : int { kEntryOperator = 0, kEntryPart = 1, kEntryTrial = 2, kEntryMeasurement = 3 };
inline constexpr int kVariableEntries = 4;
// What the computation keeps for the panes after the inputs: each row's operator, part and trial
// level (from 1; 0 where the row has none), the operators' labels then the parts' (their lengths
// in kEntryLabelLengths), and the study's values.
enum KeptEntry : int {
    kEntryOperatorCodes = 4,
    kEntryPartCodes = 5,
    kEntryTrialCodes = 6,
    kEntryLevelLabels = 7,
    kEntryLabelLengths = 8,
    kEntryStudy = 9,
};

// Option words of block 1 (the range method uses the same places for what it shares).
enum Word : int {
    kWordPairCount = 0,   // range method: set by the computation
    kWordLastPairRow = 1, // range method: set by the computation
    kWordPlotPoints = 2,
    kWordPlotLines = 3,
    kWordIncludeInteraction = 4,
    kWordRotatePartLabels = 5,
    kWordRotateOperatorRangeLabels = 6,
    kWordRotatePartRangeLabels = 7,
    kWordRotateRRPlotLabels = 8,
    kWordOperatorCount = 10,
    kWordPartCount = 11,
    kWordTrialCount = 12,
    kWordBoxHorizontal = 22,
    kWordBoxMedianNotch = 23,
    kWordBoxOutlierSymbols = 24,
    kWordBoxMeanMarker = 25,
    kLastWord = 25,
};

// Doubles of block 2.
enum Value : int {
    kValueTolerance = 0,
    kValueStudyFactor = 1,
    kValueProcessSigma = 2,
    kValueConfidence = 3,
};

// The results area of the average-and-range and ANOVA methods.
struct Results {
    double averageRange;
    double operatorMeansRange;
    double partMeansRange;
    double partRangesMean;
    double ssOperators;
    double ssParts;
    double ssInteraction;
    double ssTotal;
    double grandMean;
    double evSpread;
    double avSpread;
    double ivSpread;
    double rrSpread;
    double pvSpread;
    double tvSpread;
    double repeatabilityDF;
    double operatorDF;
    double partDF;
    double cellRangesMean;
};

// The results area of the range method.
struct RangeResults {
    double averageRange;
    double rangeMethodSigma;
};

// What the panes leave for their Commentator paragraphs: counts in paneResults, values in
// paneResultDoubles.
enum PaneResult : int {
    kOperatorRangeBeyond = 0, // range chart by operator (and the range method's chart)
    kPartRangeBeyond = 1,     // range chart by part
    kBoxOutsideCount = 2,
    kBoxFarOutsideCount = 3,
};
enum PaneDouble : int {
    kCoveragePercent = 0,
    kInteractionPValue = 1,
};

// Error ids of the computation (the others are messages of the module).
inline constexpr int kErrOutOfMemory = 2;
inline constexpr int kErrNoData = 3;
inline constexpr int kErrTrialsBelow2 = 9000;
inline constexpr int kErrTrialsAbove500 = 9001;
inline constexpr int kErrOperatorsBelow2 = 9002;
inline constexpr int kErrOperatorsAbove18 = 9003;
inline constexpr int kErrUnbalanced = 9004;
inline constexpr int kErrPartsAbove500 = 1097;
inline constexpr int kErrPartsBelow2 = 1098;
inline constexpr int kErrTrialsAbove25 = 1130;
inline constexpr int kErrPartsAbove25 = 1131;
inline constexpr int kErrAllEqual = 1070;
inline constexpr int kErrNotEnough = 1007;
inline constexpr int kErrVariablesGone = 1025;

// The input dialog and its fields.
inline constexpr int kInputDialog = 469;
inline constexpr int kArInputHelp = 8170;
inline constexpr int kAnovaInputHelp = 8196;
inline constexpr int kAnovaInputCaption = 4203;
inline constexpr int kOperatorField = 116;
inline constexpr int kPartField = 122;
inline constexpr int kTrialField = 261;
inline constexpr int kMeasurementField = 265;
inline constexpr int kSelectionField = 117;

// The options dialogs.
inline constexpr int kOptionsDialog = 470;
inline constexpr int kArOptionsHelp = 8185;
inline constexpr int kAnovaOptionsHelp = 8197;
inline constexpr int kAnovaOptionsCaption = 4202;
inline constexpr int kToleranceField = 141;
inline constexpr int kStudyFactorField = 142;
inline constexpr int kProcessSigmaField = 143;
inline constexpr int kConfidenceField = 144;
inline constexpr int kInteractionDialog = 491;
inline constexpr int kInteractionHelp = 8200;
inline constexpr int kOperatorPlotDialog = 512;
inline constexpr int kOperatorPlotHelp = 8188;
inline constexpr int kBoxPlotDialog = 117;
inline constexpr int kBoxPlotHelp = 8329;
inline constexpr int kRangeBoxPlotHelp = 5516;

// ---- Range method ---------------------------------------------------------------------------

inline constexpr int kRangeCode = 2250;
inline constexpr int kRangeCommand = 32894;
// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kRangeTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kRangeGraphItemNames[] = {"Operator and Part Plot", "Range Chart by Part",
                                                            "Box-and-Whisker Plot"};
inline constexpr ModuleAnalysis kRangeAnalysis{
    .code = kRangeCode,
    .command = kRangeCommand,
    .title = "Gage R&R - Range Method",
    .menu = {"quality control/&Gage Studies", "&Range Method...", 19},
    .module = &kQualityModule,
    .entries = {.prefix = "Gagerr", .variant = 1, .optionsForm = OptionsForm::Variant},
    .launch = {.form = DialogForm::G, .dialogVariant = 2, .strings = "V0; V1; Sel", .beginArguments = 1, .beginA = 1},
    .textItems = kRangeTextItemNames,
    .graphItems = kRangeGraphItemNames,
    .help = {.tabularOptions = 8210, .graphicalOptions = 8212},
    .titleForm = TitleForm::JoinedVariables,
};
inline constexpr int kRangeTextItems = kRangeAnalysis.textItemCount();
inline constexpr int kRangeGraphItems = kRangeAnalysis.graphItemCount();
enum RangeItem : int {
    kRangeSummaryItem = 1,
    kRangeOperatorPlotItem = 8,
    kRangeChartItem = 9,
    kRangeBoxPlotItem = 10,
};
enum RangeEntry : int { kEntryOperatorA = 0, kEntryOperatorB = 1 };
inline constexpr int kRangeVariableEntries = 2;
inline constexpr int kRangeInputDialog = 464;
inline constexpr int kRangeInputHelp = 8207;
inline constexpr int kOperatorAField = 116;
inline constexpr int kOperatorBField = 122;
inline constexpr int kRangeOptionsDialog = 465;
inline constexpr int kRangeOptionsHelp = 8250;
inline constexpr int kMostPairs = 500;

// ---- Data setup -------------------------------------------------------------------------------

inline constexpr int kSetupCode = 2170;
inline constexpr int kSetupCommand = 32889;
// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kSetupTextItemNames[] = {"Analysis Summary"};
inline constexpr ModuleAnalysis kSetupAnalysis{
    .code = kSetupCode,
    .command = kSetupCommand,
    .title = "Gage R&R - Data Setup",
    .menu = {"quality control/&Gage Studies", "&Data Setup...", 18},
    .module = &kQualityModule,
    .entries = {.prefix = "GageSet", .variant = 0, .saveResults = "GageSet", .optionsForm = OptionsForm::Variant},
    .launch = {.strings = "V0 .. V17", .beginArguments = 1},
    .textItems = kSetupTextItemNames,
    .help = {.tabularOptions = 8160},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kSetupTextItems = kSetupAnalysis.textItemCount();
inline constexpr int kSetupGraphItems = kSetupAnalysis.graphItemCount();
inline constexpr int kSetupSummaryItem = 1;
inline constexpr int kMostOperators = 18;
inline constexpr int kOperatorNameWidth = 20;

enum SetupWord : int {
    kWordSetupOperators = 0,
    kWordSetupParts = 1,
    kWordSetupTrials = 2,
    kWordRandomizeTrials = 3,
    kWordDefaultOperatorNames = 4,
    kLastSetupWord = 4,
};

// Table B of the setup: the part of each run, in run order.
inline constexpr int kColumnRunParts = 0;

inline constexpr int kSetupDialog = 471;
inline constexpr int kSetupHelp = 8154;
inline constexpr int kOperatorsField = 141;
inline constexpr int kPartsField = 142;
inline constexpr int kTrialsField = 143;
inline constexpr int kRandomizeBox = 107;
inline constexpr int kDefaultNamesBox = 108;
inline constexpr int kNamesDialog = 472;
inline constexpr int kNamesHelp = 8162;
inline constexpr int kFirstNameField = 473;

} // namespace records::gage
