#pragma once

// Subset Analysis and Row-Wise Statistics, twins on one implementation: their codes and
// commands, items, the words of option block 1 and the double of block 2 (stored in the Casebook
// file by position), the entries of tables A and B, what the computation leaves for the panes,
// Save Results and the Commentator, and the dialogs' templates and controls.

#include "records/module_analysis.h"

namespace records::subset {

inline constexpr int kSubsetProcCode = 3032;
inline constexpr int kSubsetCommand = 32984;
inline constexpr int kRowwiseProcCode = 2890;
inline constexpr int kRowwiseCommand = 32980;
// The help contexts of each twin's Save Results dialog.
inline constexpr int kSubsetSaveHelp = 42652;
inline constexpr int kRowwiseSaveHelp = 42651;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kSubsetTextItemNames[] = {"Analysis Summary", "Summary Statistics", "Means Table"};
inline constexpr std::string_view kSubsetGraphItemNames[] = {"Scatterplot", "Means Plot", "Median Plot",
                                                             "Sigma Plot",  "Range Plot", "Box-and-Whisker Plot"};
inline constexpr ModuleAnalysis kSubsetAnalysis{
    .code = kSubsetProcCode,
    .command = kSubsetCommand,
    .title = "Subset Analysis",
    .menu = {"describe", "&Subset Analysis...", 2},
    .module = &kBasic3Module,
    .entries = {.prefix = "Codebook", .variant = 0, .saveResults = "Codebook"},
    .launch = {.strings = "C0; C1; C2; Sel", .beginArguments = 2, .whileDragging = WhileDragging::Held},
    .textItems = kSubsetTextItemNames,
    .graphItems = kSubsetGraphItemNames,
    .help = {.tabularOptions = 42647, .graphicalOptions = 42648},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr std::string_view kRowwiseTextItemNames[] = {"Analysis Summary", "Summary Statistics", "Means Table"};
inline constexpr std::string_view kRowwiseGraphItemNames[] = {"Scatterplot", "Means Plot", "Median Plot",
                                                              "Sigma Plot",  "Range Plot", "Box-and-Whisker Plot"};
inline constexpr ModuleAnalysis kRowwiseAnalysis{
    .code = kRowwiseProcCode,
    .command = kRowwiseCommand,
    .title = "Row-Wise Statistics",
    .menu = {"describe", "&Row-Wise Statistics...", 1},
    .module = &kBasic3Module,
    .entries = {.prefix = "Rowwise", .variant = 0, .saveResults = "Rowwise"},
    .launch = {.strings = "C-list; Sel", .beginArguments = 2, .whileDragging = WhileDragging::Held},
    .textItems = kRowwiseTextItemNames,
    .graphItems = kRowwiseGraphItemNames,
    .help = {.tabularOptions = 42649, .graphicalOptions = 42650},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kTextItems = kSubsetAnalysis.textItemCount();
inline constexpr int kGraphItems = kSubsetAnalysis.graphItemCount();
static_assert(kRowwiseAnalysis.textItemCount() == kTextItems && kRowwiseAnalysis.graphItemCount() == kGraphItems);

// Items.
inline constexpr int kSummaryItem = 1;
inline constexpr int kStatisticsItem = 2;
inline constexpr int kMeansTableItem = 3;
inline constexpr int kScatterItem = 8;
inline constexpr int kMeansPlotItem = 9;
inline constexpr int kMedianPlotItem = 10;
inline constexpr int kSigmaPlotItem = 11;
inline constexpr int kRangePlotItem = 12;
inline constexpr int kBoxPlotItem = 13;

// Option words of block 1.
enum SubsetOption : int {
    kOptMeansPoints = 0,   // items 9 to 12: draw points (word item - 9)
    kOptMeansLines = 4,    // items 9 to 12: join the points (word item - 5)
    kOptShowFirst = 20,    // 20 to 38: item 2 shows statistic word - 19
    kOptShowLast = 38,
    kOptIntervals = 40,    // items 3 and 9: 0 none, 1 standard errors, 2 confidence limits
    kOptShowData = 41,     // item 9: the data values too
    kOptBoxHorizontal = 42,
    kOptBoxNotch = 43,
    kOptBoxOutliers = 44,
    kOptBoxMean = 45,
    kOptLastOption = 45,
};
// Doubles of block 2.
inline constexpr int kValueLevel = 0; // confidence level of items 3 and 9, in percent

// Entries of table B: the inputs.
inline constexpr int kBData = 0;   // Subset Analysis: data, codes and labels
inline constexpr int kBCodes = 1;
inline constexpr int kBLabels = 2;
inline constexpr int kMaxRowwiseColumns = 128;

// Entries of table A: the results of the computation.
inline constexpr int kALabels = 0;     // per group its label, kLabelWidth characters
inline constexpr int kACounts = 1;     // per group its values
inline constexpr int kAGroupOfRow = 2; // Subset: per data row its level from 0, or kRowLeftOut
inline constexpr int kARowOfGroup = 3; // Row-wise: per group its data row from 0
inline constexpr int kAStatistics = 6; // per group the twenty statistics, then the Total's
inline constexpr int kLabelWidth = 20;
inline constexpr int kRowLeftOut = -32768;

// Pane results.
enum SubsetResultDouble : int {
    kResultGroups = 0,       // paneResultDoubles: levels, or rows with a value
    kResultObservations = 1, // Subset: values with a valid code
};
enum SubsetResultWord : int {
    kResultColumns = 0,     // paneResults: Row-wise: the columns
    kResultOutside = 1,     // item 13: outside points
    kResultFarOutside = 2,  // item 13: far outside points
};

// Error words.
inline constexpr int kErrOutOfMemory = 2;
inline constexpr int kErrNoValues = 3;
inline constexpr int kErrNotLoaded = 1005;
inline constexpr int kErrNoRows = 1007;
inline constexpr int kErrNotInData = 1025;

// Dialog templates, help contexts and controls.
inline constexpr int kRowwiseInputDialog = 270;
inline constexpr int kRowwiseInputHelp = 13095;
inline constexpr int kSubsetInputDialog = 272;
inline constexpr int kSubsetInputHelp = 42616;
inline constexpr int kStatisticsOptionsDialog = 111;
inline constexpr int kStatisticsOptionsHelp = 42620;
inline constexpr int kMeansTableOptionsDialog = 813;
inline constexpr int kMeansTableOptionsHelp = 42617;
inline constexpr int kMeansPlotOptionsDialog = 814;
inline constexpr int kMeansPlotOptionsHelp = 42618;
inline constexpr int kBoxOptionsDialog = 117;
inline constexpr int kBoxOptionsHelp = 5516;
inline constexpr int kPlotOptionsDialog = 274;
inline constexpr int kDataField = 116;
inline constexpr int kCodesField = 122;
inline constexpr int kLabelsField = 261;
inline constexpr int kSelectionField = 117;

} // namespace records::subset
