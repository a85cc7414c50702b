#pragma once

// The life tables' part of the analysis record: Life Tables (Times)' code and command, the
// words of option block 1, the doubles of block 2, the entries of table A that hold its inputs
// and results and the pane results the Commentator reads. The module, its panes and the tests
// read this one header.

#include "records/module_analysis.h"

namespace records::life_tables {

inline constexpr int kTimesProcCode = 5764;
inline constexpr int kTimesCommand = 33006;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTimesTextItemNames[] = {"Analysis Summary", "Percentiles", "Group Comparisons"};
inline constexpr std::string_view kTimesGraphItemNames[] = {"Survival Function", "Log Survival Function",
                                                            "Cumulative Hazard Function"};
inline constexpr ModuleAnalysis kTimesAnalysis{
    .code = kTimesProcCode,
    .command = kTimesCommand,
    .title = "Life Tables (Times)",
    .menu = {"describe/&Life Data", "Life Tables (&Times)...", 7},
    .module = &kBasic3Module,
    .entries = {.prefix = "Life2", .variant = 0},
    .launch = {.strings = "V0; V1; V2; Sel", .beginArguments = 2, .closing = ClosingStep::Layout,
                .whileDragging = WhileDragging::HeldInAnalysisWindows},
    .textItems = kTimesTextItemNames,
    .graphItems = kTimesGraphItemNames,
    .help = {.tabularOptions = 42659, .graphicalOptions = 42660},
};
inline constexpr int kTimesTextItems = kTimesAnalysis.textItemCount();
inline constexpr int kTimesGraphItems = kTimesAnalysis.graphItemCount();
inline constexpr int kTimesInputDialog = 848;

// Items.
inline constexpr int kSummaryItem = 1;
inline constexpr int kPercentilesItem = 2;
inline constexpr int kComparisonItem = 3;
inline constexpr int kSurvivalItem = 8; // 8 survival, 9 log survival, 10 cumulative hazard
inline constexpr int kLogSurvivalItem = 9;
inline constexpr int kHazardItem = 10;

// Option words of block 1. Words marked as results are set by the computation.
enum LifeOption : int {
    kOptCensored = 3,   // result: a censoring entry is given
    kOptGroupCount = 4, // result: G
    kOptLimits = 5,     // the survival plot shows confidence limits
    kOptLastOption = 5,
};

// Doubles of block 2.
enum LifeValue : int {
    kValueSmallest = 3,        // result: the smallest time
    kValuePercentFirst = 10,   // 10 to 19: the percentile table's percentages; 0 leaves a slot empty
    kValueLevel = 20,          // the plotted limits' confidence level in percent
};
inline constexpr int kPercentCount = 10;

// Entries of table A.
enum LifeEntry : int {
    kAData = 0,
    kACensoring = 1,
    kAGroup = 2,
    kAGroupOf = 5,     // result: per row, its group from 0, or kRowLeftOut
    kALabels = 6,      // result: the groups' labels, kLabelWidth characters each
    kACounts = 7,      // result: per group its rows, then per group its failures
    kAOrder = 8,       // result: the rows by group, then time, failures first
    kATimeOrder = 10,  // result: the rows by time
    kARemaining = 11,  // result: per analysis position, the group's rows after it
    kASurvival = 12,   // result: per analysis position, S
    kASurvivalError = 13, //   its standard error
    kACumulativeHazard = 14, // -ln S, missing where S is 0
    kAMeans = 15,      // result: per group its mean survival time and that mean's error
    kAComparison = 16, // result: the logrank and Wilcoxon chi-squares and P-values, missing where not computed
    // Both analyses: the groups' labels as found, one after another, and the length of each.
    kAGroupNames = 9,
    kAGroupNameLengths = 18,
};
inline constexpr int kLabelWidth = 20;
inline constexpr int kRowLeftOut = -32768;
inline constexpr int kMaxDrawnGroups = 20;

// Error words.
inline constexpr int kErrOutOfMemory = 2;
inline constexpr int kErrNotPositive = 1069;
inline constexpr int kErrNotInData = 1025;

// What the panes and the computation leave for the Commentator.
enum LifePaneDouble : int {
    kResultFirstPercent = 0,  // paneResultDoubles: the first percentage of the percentile table
    kResultFirstEstimate = 1, //   and its estimate
    kResultLogrank = 2,       //   the logrank chi-square
    kResultLogrankP = 3,
    kResultWilcoxon = 4,
    kResultWilcoxonP = 5,
    kResultSmallerP = 6,      //   the smaller P-value, set by the comparison pane
};

// Life Tables (Intervals): the interval widths and labels in table A, the failure columns in
// the first half of table B and the censored columns in the second half.
inline constexpr int kIntervalsProcCode = 5748;
inline constexpr int kIntervalsCommand = 32987;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kIntervalsTextItemNames[] = {"Analysis Summary", "Percentiles", "Group Comparisons"};
inline constexpr std::string_view kIntervalsGraphItemNames[] = {"Survival Function", "Log Survival Function",
                                                                "Cumulative Hazard Function", "Death Density Function",
                                                                "Hazard Function"};
inline constexpr ModuleAnalysis kIntervalsAnalysis{
    .code = kIntervalsProcCode,
    .command = kIntervalsCommand,
    .title = "Life Tables (Intervals)",
    .menu = {"describe/&Life Data", "Life Tables (&Intervals)...", 6},
    .module = &kBasic3Module,
    .entries = {.prefix = "Life1", .variant = 0},
    .launch = {.strings = "V0; V1; C-list", .beginArguments = 2, .closing = ClosingStep::Layout,
                .whileDragging = WhileDragging::HeldInAnalysisWindows},
    .textItems = kIntervalsTextItemNames,
    .graphItems = kIntervalsGraphItemNames,
    .help = {.tabularOptions = 42657, .graphicalOptions = 42658},
};
inline constexpr int kIntervalsTextItems = kIntervalsAnalysis.textItemCount();
inline constexpr int kIntervalsGraphItems = kIntervalsAnalysis.graphItemCount();
inline constexpr int kIntervalsInputDialog = 846;
inline constexpr int kDensityItem = 11;     // the death density
inline constexpr int kRateItem = 12;        // the hazard
inline constexpr int kMaxListedColumns = 128;

enum IntervalsOption : int {
    kOptIntervalCount = 0,   // result: K
    kOptFirstLimits = 5,     // 5 to 9: the limits flag of items 8 to 12 (word = item - 3)
    kOptIntervalsLastOption = 9,
};

enum IntervalsEntry : int {
    kAWidths = 0,
    kAGroupLabels = 1,
    kAFailures = 2,      // result: per group and interval the failures
    kAWithdrawn = 3,     //   and the withdrawn
    kAAtRisk = 4,        //   the effective number at risk
    kATotals = 7,        // result: per group its failures, then per group its withdrawn
    kAIntervalSurvival = 12, // 12 to 17: S, SE(S), h, SE(h), f, SE(f) per group and interval
    kAHazard = 14,
    kADensity = 16,
};

enum IntervalsPaneResult : int {
    kResultTotalItems = 0, // paneResults: the items entering the first interval, over the groups
};

// Error words of the intervals' data.
inline constexpr int kErrInvalidData = 1005;
inline constexpr int kErrNotEnoughData = 1007;
inline constexpr int kErrMissingInside = 859;
// Counts whose sum over the groups passes the record's whole numbers (2147483647).
inline constexpr int kErrCountsTooLarge = 1105;

} // namespace records::life_tables
