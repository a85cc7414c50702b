#pragma once

// Discriminant Analysis' part of the analysis record: its items, the words of option block 1,
// the doubles of block 2, the result blocks of the variable table, the results area and the
// strings of its panes, options dialogs, Save Results and Commentator paragraphs.

#include "records/multivariate_layout.h"

namespace records::discrim {

using multv::kDiscrimCommand;
using multv::kDiscrimProcCode;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {
    "Analysis Summary", "Classification Functions", "Discriminant Functions", "Classification Table",
    "Group Centroids",  "Group Statistics",         "Group Correlations"};
inline constexpr std::string_view kGraphItemNames[] = {"2D Scatterplot", "3D Scatterplot", "Discriminant Functions"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kDiscrimProcCode,
    .command = kDiscrimCommand,
    .title = "Discriminant Analysis",
    .menu = {"multivariate methods", "&Discriminant Analysis...", 4},
    .module = &kMultivariateModule,
    .entries = {.prefix = "Discrim",
                .saveResults = "Discrim",
                .optionsForm = OptionsForm::Text,
                .optionsFollowUp = OptionsFollowUp::Discriminant},
    .launch = {.form = DialogForm::M, .strings = "V0; V2; C-list; Sel"},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 12562, .graphicalOptions = 12563},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kDiscrimTextItems = kAnalysis.textItemCount();
inline constexpr int kDiscrimGraphItems = kAnalysis.graphItemCount();
enum DiscrimItem : int {
    kSummaryItem = 1,
    kClassificationFunctionsItem = 2,
    kDiscriminantFunctionsItem = 3,
    kClassificationTableItem = 4,
    kCentroidsItem = 5,
    kGroupStatisticsItem = 6,
    kGroupCorrelationsItem = 7,
    kScatterplot2DItem = 8,
    kScatterplot3DItem = 9,
    kFunctionsPlotItem = 10,
};

// Option words of block 1. Words marked as results are set by the computation.
enum DiscrimOption : int {
    kOptCompleteRows = 0,   // result: N
    kOptVariableCount = 1,  // result: p
    kOptGroups = 2,         // result: g
    kOptModelSize = 3,      // result: m
    kOptLabelWidth = 4,     // result: the longest group label, 10 to 20
    kOptFunctions = 5,      // result: f
    kOptRowExtent = 7,      // result: one more than the last complete row
    kOptScatterX = 8,       // 2D scatterplot: positions in the model's variables
    kOptScatterY = 9,
    kOptScatter3X = 10,     // 3D scatterplot
    kOptScatter3Y = 11,
    kOptScatter3Z = 12,
    kOptFunctionsX = 14,    // functions plot: the functions, from 0
    kOptFunctionsY = 15,
    kOptFunctions3X = 16,   // kept for a three-dimensional functions plot
    kOptFunctions3Y = 17,
    kOptFunctions3Z = 18,
    kOptMaxSteps = 19,      // stepwise: steps at most, 5 to 500
    kOptSelection = 20,     // 0 all variables, 1 forward, 2 backward
    kOptStepDisplay = 21,   // 1: every step in the step log
    kOptPriors = 22,        // 0 equal, 1 group sizes, 2 a column
    kOptListing = 23,       // classification table: 0 every row, 1 rows without a group
    kOptLabelExtent = 24,   // result: one more than the last row whose variables are all present
    kOptSelectionEnd = 25,  // result: 0 converged, 1 at the step limit, 2 failed
    kOptFailedVariable = 26, // result: the variable whose sweep failed, -1 none
    kOptLastOption = kOptFailedVariable,
};
// Doubles of block 2.
enum DiscrimValue : int {
    kValueFToEnter = 0,
    kValueFToRemove = 1,
};

// Entries of the variable table: the inputs, and the result blocks between them. Table B
// holds the discriminating variables.
enum DiscrimEntry : int {
    kFactorEntry = 0,
    kBlockUsedRows = 1,
    kLabelEntry = 2,
    kBlockGroupCodes = 3,
    kBlockGroupLabels = 4,       // g labels of 20 characters
    kBlockModelVariables = 5,
    kBlockGroupCounts = 6,
    kBlockGroupMeans = 7,
    kBlockGroupVariances = 8,
    kBlockWithin = 9,
    kBlockPriors = 10,
    kBlockClassification = 11,   // m x g coefficients, then the g constants
    kBlockEigenvalues = 12,
    kBlockStandardized = 13,     // m x m
    kBlockRaw = 14,              // m x m, then the f constants
    kBlockCentroids = 15,        // g x m
    kPriorColumnEntry = 16,
    kBlockClassificationCounts = 17, // g x g
    kBlockSteps = 18,            // the selection's steps, kStepFields values each
};
inline constexpr int kDiscrimVariableCount = 17;
inline constexpr int kStepFields = 10;

// The results area: what items 1 and 4 leave for the Commentator.
struct DiscrimResults {
    int significantFunctions;
    int correctlyClassified;
    int exampleRow;
    int exampleBest;
    int exampleSecond;
    int exampleActual;
};

// The input dialog's edit controls.
inline constexpr int kFactorControl = 116;
inline constexpr int kVariablesControl = 671;
inline constexpr int kLabelControl = 261;
inline constexpr int kSelectionControl = 117;

// The analysis options (item 1).
inline constexpr int kOptionsDialog = 678;
inline constexpr int kOptionsHelp = 12566;
inline constexpr int kAllVariablesButton = 176;
inline constexpr int kForwardButton = 177;
inline constexpr int kBackwardButton = 178;
inline constexpr int kSummaryStepsButton = 181;
inline constexpr int kEveryStepButton = 182;
inline constexpr int kFToEnterField = 141;
inline constexpr int kFToRemoveField = 142;
inline constexpr int kMaxStepsField = 143;
inline constexpr int kStepsLabel = 373;
inline constexpr double kLargestF = 1000.0;
inline constexpr int kFewestSteps = 5;
inline constexpr int kMostSteps = 500;
// The 2D scatterplot's options (item 8): a list of the model variables per axis.
inline constexpr int kScatter2DDialog = 675;
inline constexpr int kScatter2DHelp = 12575;
// The classification options (item 4).
inline constexpr int kClassificationDialog = 679;
inline constexpr int kClassificationHelp = 12570;
inline constexpr int kColumnList = 114;
inline constexpr int kSortBox = 115;
inline constexpr int kPriorColumnField = 116;
inline constexpr int kPriorColumnArrow = 119;
inline constexpr int kEqualPriorsButton = 176;
inline constexpr int kSizePriorsButton = 177;
inline constexpr int kColumnPriorsButton = 178;
inline constexpr int kEveryRowButton = 181;
inline constexpr int kUngroupedRowsButton = 182;
inline constexpr int kColumnLabel = 306;

// Save Results: the label string of each result (its default name the next string).
inline constexpr int kSavedScores = 1463;
inline constexpr int kSavedClassification = 1465;
inline constexpr int kSavedStandardized = 1467;
inline constexpr int kSavedRaw = 1469;
inline constexpr int kSavedPriors = 1471;
inline constexpr int kSaveResultsHelp = 12719;

// The strings of the panes.
namespace text {
inline constexpr int kSelection = 3002;
inline constexpr int kIndependent = 3006;
inline constexpr int kCompleteRows = 9503;
inline constexpr int kFactorLabel = 9582;
inline constexpr int kEigenTitle = 9583; // "%d"
inline constexpr int kEigenHeading1 = 9584;
inline constexpr int kEigenHeading2 = 9585;
inline constexpr int kRule = 9586;
inline constexpr int kTestHeading1 = 9587;
inline constexpr int kTestHeading2 = 9588;
inline constexpr int kTableTitle = 9589;
inline constexpr int kActual = 9590;
inline constexpr int kTableHeading = 9591;
inline constexpr int kCorrect = 9592;
inline constexpr int kPriorsTitle = 9593;
inline constexpr int kPriorsHeading = 9594;
inline constexpr int kPriorsRule = 9595;
inline constexpr int kListingHeading1 = 9596;
inline constexpr int kListingRow = 9597;
inline constexpr int kListingLabel = 9598;
inline constexpr int kListingHeading2 = 9599;
inline constexpr int kListingNote = 9600;
inline constexpr int kStatisticsTitle = 9601;
inline constexpr int kTotal = 9602;
inline constexpr int kCounts = 9603;
inline constexpr int kMeans = 9604;
inline constexpr int kDeviations = 9605;
inline constexpr int kCorrelationsTitle = 9606;
inline constexpr int kCovariances = 9607;
inline constexpr int kCorrelations = 9608;
inline constexpr int kClassificationTitle = 9609;
inline constexpr int kConstant = 9610;
inline constexpr int kFunctionsTitle = 9611;
inline constexpr int kStandardizedTitle = 9612;
inline constexpr int kRawTitle = 9613;
inline constexpr int kCentroidsTitle = 9614;
inline constexpr int kCentroidLegend = 9580;
inline constexpr int kAxisNotInModel = 9615;
inline constexpr int kScatterTitle = 9616;
inline constexpr int kFunctionNotFound = 9617;
inline constexpr int kFunctionAxis = 9618; // "%d"
inline constexpr int kFunctionsPlotTitle = 9619;
// The step log.
inline constexpr int kLogTitle = 3919;
inline constexpr int kLogRule = 3920;
inline constexpr int kLogBackward = 3921;
inline constexpr int kLogForward = 3922;
inline constexpr int kLogFToEnter = 3923;
inline constexpr int kLogFToRemove = 3924;
inline constexpr int kLogStep = 3925; // "%d"
inline constexpr int kLogStepRule = 3926;
inline constexpr int kLogEntered = 3927; // "%s"
inline constexpr int kLogRemoved = 3928; // "%s"
inline constexpr int kLogInModel = 3929; // "%d"
inline constexpr int kLogConverged = 3933;
inline constexpr int kLogStepLimit = 3934;
inline constexpr int kLogWilks = 9620;
inline constexpr int kLogF = 9621;
inline constexpr int kLogP = 9622;
inline constexpr int kLogFailed = 9623;
inline constexpr int kLogFailedEnd = 9624;
} // namespace text

} // namespace records::discrim
