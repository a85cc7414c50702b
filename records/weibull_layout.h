#pragma once

// The Weibull analysis' part of the analysis record: its code and command, the words of option
// block 1, the doubles of block 2, the entries of table A that hold its inputs and results,
// the pane results the Commentator reads, and its dialogs' templates and controls. The module,
// its panes and the tests read this one header.

#include "records/module_analysis.h"

namespace records::weibull {

inline constexpr int kWeibullProcCode = 5732;
inline constexpr int kWeibullCommand = 32988;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kWeibullTextItemNames[] = {"Analysis Summary", "Tail Areas", "Critical Values"};
inline constexpr std::string_view kWeibullGraphItemNames[] = {
    "Weibull Plot",      "Frequency Histogram",   "Density Function", "CDF",
    "Survival Function", "Log Survival Function", "Hazard Function"};
inline constexpr ModuleAnalysis kWeibullAnalysis{
    .code = kWeibullProcCode,
    .command = kWeibullCommand,
    .title = "Weibull Analysis",
    .menu = {"describe/&Life Data", "&Weibull Analysis...", 8},
    .module = &kBasic3Module,
    .entries = {.prefix = "Weibull", .variant = 0},
    .launch = {.strings = "V0; V1; V2; Sel", .beginArguments = 2, .closing = ClosingStep::Layout,
                .whileDragging = WhileDragging::HeldInAnalysisWindows},
    .textItems = kWeibullTextItemNames,
    .graphItems = kWeibullGraphItemNames,
    .help = {.tabularOptions = 42661, .graphicalOptions = 42662},
};
inline constexpr int kWeibullTextItems = kWeibullAnalysis.textItemCount();
inline constexpr int kWeibullGraphItems = kWeibullAnalysis.graphItemCount();

// Items.
inline constexpr int kSummaryItem = 1;
inline constexpr int kTailAreasItem = 2;
inline constexpr int kCriticalValuesItem = 3;
inline constexpr int kPlotItem = 8;
inline constexpr int kHistogramItem = 9;
inline constexpr int kFirstFunctionItem = 10; // 10 to 14: density, CDF, survival, log survival, hazard
inline constexpr int kLastFunctionItem = 14;

// Option words of block 1. Words marked as results are set by the computation.
enum WeibullOption : int {
    kOptMethod = 2,               // 0 rank regression, 1 maximum likelihood
    kOptCensored = 3,             // result: a censoring entry is given
    kOptGroupCount = 4,           // result: G
    kOptHistogramGroup = 5,       // the histogram's group, from 0
    kOptClassCount = 19,          // histogram classes; 0 chooses them on the next build
    kOptHistogramResolution = 21, // points of the histogram's curve, less one
    kOptFunctionResolution = 30,  // 30 to 34: points of the plots of items 10 to 14, less one
    kOptHold = 35,                // the histogram's Hold, kept for its dialog
    kOptLastOption = 35,
};

inline constexpr int kRankRegression = 0;
inline constexpr int kMaximumLikelihood = 1;
inline constexpr int kDefaultResolution = 250;

// Doubles of block 2.
enum WeibullValue : int {
    kValueShape = 0,      // the parameter block a pane loads with a group's estimates
    kValueScale = 1,
    kValueStart = 2,      // the starting point t0
    kValueSmallest = 3,   // result: the smallest time
    kValueLowerLimit = 10, // histogram class limits
    kValueUpperLimit = 11,
    kValueTailFirst = 20,     // 20 to 24: the values whose lower tail areas item 2 shows
    kValueCriticalFirst = 25, // 25 to 29: the tail areas whose critical values item 3 shows
};
inline constexpr int kListLength = 5;
// The first tail-area value before the user chose any: item 2 then takes the data's range.
inline constexpr double kNothingChosen = -999999.999;

// Entries of table A.
enum WeibullEntry : int {
    kAData = 0,       // the times
    kACensoring = 1,  // above 0: censored
    kAGroup = 2,      // numbers or texts
    kAGroupOf = 5,    // result: per row, its group from 0, or kRowLeftOut
    kALabels = 6,     // result: the groups' labels, kLabelWidth characters each
    kACounts = 7,     // result: per group its rows, then per group its failures
    kAOrder = 8,      // result: the rows by group, then time, failures first
    kAPositions = 9,  // result: per row the plotting position of a failure
    kATimeOrder = 10, // result: the rows by time
    kAParameters = 11, // result: per group its shape and scale
};
inline constexpr int kLabelWidth = 20;
inline constexpr int kRowLeftOut = -32768;
inline constexpr int kMaxDrawnGroups = 20;

// Error words.
inline constexpr int kErrOutOfMemory = 2;
inline constexpr int kErrNotAboveStart = 855;
inline constexpr int kErrNotInData = 1025;

// What the panes leave for the Commentator.
enum WeibullPaneResult : int {
    kResultSampleSize = 0, // paneResults: the rows of all groups
    kResultFailures = 1,   //   and their failures
    kResultOutside = 2,    //   the histogram's values outside its limits
};
enum WeibullPaneDouble : int {
    kResultFirstTailArea = 0,     // paneResultDoubles: the area below the first value
    kResultFirstCriticalValue = 1, //   the critical value of the first tail area
};

// Dialog templates.
inline constexpr int kInputDialog = 847;
inline constexpr int kInputHelp = 42635;
inline constexpr int kOptionsDialog = 851;
inline constexpr int kGroupFrequencyDialog = 857;

// The analysis options dialog's controls.
inline constexpr int kStartEdit = 141;
inline constexpr int kRankRegressionRadio = 176;

} // namespace records::weibull
