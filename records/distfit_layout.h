#pragma once

// Distribution fitting's part of the analysis record, uncensored and censored alike: codes and
// commands, items, the words of option block 1 and the doubles of block 2 (both stored in the
// Casebook file by position), the entries of table A, what the computation and the panes leave
// for one another and for the Commentator, and the dialogs' templates and controls.

#include "records/module_analysis.h"

namespace records::distfit {

inline constexpr int kUncensoredProcCode = 1648;
inline constexpr int kUncensoredCommand = 32829;
inline constexpr int kCensoredProcCode = 5716;
inline constexpr int kCensoredCommand = 32981;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kUncensoredTextItemNames[] = {
    "Analysis Summary", "Tests for Normality",     "Goodness-of-Fit Tests",   "Tail Areas",
    "Critical Values",  "Normal Tolerance Limits", "Distribution-Free Limits"};
inline constexpr std::string_view kUncensoredGraphItemNames[] = {"Density Trace",           "Symmetry Plot",
                                                                 "Normal Probability Plot", "Weibull Plot",
                                                                 "Frequency Histogram",     "Distribution Functions 1",
                                                                 "Distribution Functions 2"};
inline constexpr int kUncensoredHelpTopics[] = {42531, 42532, 42533, 42534, 42535, 42536, 42537,
                                                42538, 42539, 42540, 42541, 42542, 42543, 42543};
inline constexpr ModuleAnalysis kUncensoredAnalysis{
    .code = kUncensoredProcCode,
    .command = kUncensoredCommand,
    .title = "Uncensored Data",
    .menu = {"describe/&Life Data", "&Uncensored Data...", 4},
    .module = &kBasic3Module,
    .entries = {.prefix = "Uncensored", .variant = 0},
    .launch = {.strings = "V0; Sel", .beginArguments = 2, .closing = ClosingStep::Layout,
                .whileDragging = WhileDragging::HeldInAnalysisWindows},
    .textItems = kUncensoredTextItemNames,
    .graphItems = kUncensoredGraphItemNames,
    .help = {.tabularOptions = 42653, .graphicalOptions = 42654, .itemTopics = kUncensoredHelpTopics},
};
inline constexpr int kUncensoredTextItems = kUncensoredAnalysis.textItemCount();
inline constexpr int kUncensoredGraphItems = kUncensoredAnalysis.graphItemCount();
inline constexpr std::string_view kCensoredTextItemNames[] = {"Analysis Summary", "Goodness-of-Fit Tests", "Tail Areas",
                                                              "Critical Values"};
inline constexpr std::string_view kCensoredGraphItemNames[] = {"Frequency Histogram", "Distribution Functions 1",
                                                               "Distribution Functions 2"};
inline constexpr ModuleAnalysis kCensoredAnalysis{
    .code = kCensoredProcCode,
    .command = kCensoredCommand,
    .title = "Censored Data",
    .menu = {"describe/&Life Data", "&Censored Data...", 5},
    .module = &kBasic3Module,
    .entries = {.prefix = "Censored", .variant = 0},
    .launch = {.strings = "V0; V1; Sel", .beginArguments = 2, .closing = ClosingStep::Layout,
                .whileDragging = WhileDragging::HeldInAnalysisWindows},
    .textItems = kCensoredTextItemNames,
    .graphItems = kCensoredGraphItemNames,
    .help = {.tabularOptions = 42655, .graphicalOptions = 42656},
};
inline constexpr int kCensoredTextItems = kCensoredAnalysis.textItemCount();
inline constexpr int kCensoredGraphItems = kCensoredAnalysis.graphItemCount();

// Items of the uncensored analysis; the censored one numbers its own below.
inline constexpr int kSummaryItem = 1;
inline constexpr int kNormalityItem = 2;
inline constexpr int kGoodnessItem = 3;
inline constexpr int kTailAreasItem = 4;
inline constexpr int kCriticalValuesItem = 5;
inline constexpr int kToleranceItem = 6;
inline constexpr int kDistributionFreeItem = 7;
inline constexpr int kDensityTraceItem = 8;
inline constexpr int kSymmetryItem = 9;
inline constexpr int kNormalPlotItem = 10;
inline constexpr int kWeibullPlotItem = 11;
inline constexpr int kHistogramItem = 12;
inline constexpr int kFunctions1Item = 13;
inline constexpr int kFunctions2Item = 14;
inline constexpr int kCensoredGoodnessItem = 2;
inline constexpr int kCensoredTailAreasItem = 3;
inline constexpr int kCensoredCriticalValuesItem = 4;
inline constexpr int kCensoredHistogramItem = 8;
inline constexpr int kCensoredFunctions1Item = 9;
inline constexpr int kCensoredFunctions2Item = 10;

// Option words of block 1. Words marked as results are set by the computation.
enum DistFitOption : int {
    kOptDistribution = 0,     // the kind fitted, 0 to 21
    kOptFunctionPane1 = 1,    // 0 density, 1 CDF, 2 survivor, 3 log survivor, 4 hazard
    kOptFunctionPane2 = 2,
    kOptCensoredData = 3,     // 1 in the censored analysis
    kOptLeftCensored = 4,     // result: rows with a negative code
    kOptRightCensored = 5,    // result: rows with a positive code
    kOptDfInputMode = 11,     // 0 confidence entered, 1 proportion entered
    kOptDfDepth = 12,
    kOptToleranceSize = 13,   // result of every uncensored computation; the user may change it
    kOptClassCount = 19,      // 0: automatic
    kOptResolution1 = 21,
    kOptResolution2 = 22,
    kOptNppDirection = 29,    // 0 horizontal, 1 vertical
    kOptNppLine = 30,         // 0 none, 1 quartiles, 2 least squares
    kOptDensityMethod = 31,   // 0 boxcar, 1 cosine
    kOptDensityResolution = 32,
    kOptDensityWidth = 33,    // percent of the scaled X axis
    kOptHold = 35,
    kOptLastOption = 35,
};

// Doubles of block 2.
enum DistFitValue : int {
    kValueParams = 0,         // 0 to 3: the fitted parameters
    kValueSampleMean = 4,
    kValueSampleSd = 5,
    kValueToleranceConfidence = 6,
    kValueTolerancePopulation = 7,
    kValueDfConfidence = 8,
    kValueDfPopulation = 9,
    kValueClassLower = 10,
    kValueClassUpper = 11,
    kValueTailFirst = 20,     // 20 to 24: the values whose lower tail areas item 4 shows
    kValueCriticalFirst = 25, // 25 to 29: the tail areas whose critical values item 5 shows
};
inline constexpr int kListLength = 5;
// The first tail-area value before the user chose any: the pane then takes values about the mean.
inline constexpr double kNothingChosen = -999999.999;

// Entries of table A.
inline constexpr int kAData = 0;
inline constexpr int kACensoring = 1;

// What the computation and the panes leave in the record's pane results.
enum DistFitResult : int {
    kResultCount = 0, // paneResultDoubles: the summary statistics of the values fitted
    kResultMean = 1,
    kResultSd = 2,
    kResultMinimum = 3,
    kResultMaximum = 4,
    kResultMedian = 5,
    kResultSkewness = 6,
    kResultKurtosis = 7,
    kResultFirstTailArea = 8,
    kResultFirstCriticalValue = 9,
    kResultNormalityChiSquareP = 10,
    kResultShapiroWilkP = 11,
    kResultSkewnessP = 12,
    kResultKurtosisP = 13,
    kResultGoodnessChiSquareP = 14,
    kResultKolmogorovP = 15,
    kResultToleranceLower = 16,
    kResultToleranceUpper = 17,
    kResultDfLower = 18,
    kResultDfUpper = 19,
    kResultDfConfidence = 20,
    kResultDfProportion = 21,
    kResultHistogramLower = 22,
    kResultHistogramUpper = 23,
    kResultKolmogorovDn = 24,
    kResultToleranceFactor = 25,
};
enum DistFitPaneWord : int {
    kResultNormalityClasses = 0, // paneResults: classes of the chi-square normality test
    kResultHistogramClasses = 1,
    kResultHistogramOutside = 2, // values outside the histogram's limits
};

// Error words.
inline constexpr int kErrNotLoaded = 1005;
inline constexpr int kErrNotInData = 1025;

// Dialog templates and controls.
inline constexpr int kUncensoredInputHelp = 42621;
inline constexpr int kCensoredInputDialog = 3679;
inline constexpr int kUncensoredInputDialog = 9969;
inline constexpr int kDataField = 116;
inline constexpr int kSelectionField = 117;
inline constexpr int kCensoringField = 122;

} // namespace records::distfit
