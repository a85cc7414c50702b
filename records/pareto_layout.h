#pragma once

// The Pareto analysis' part of the analysis record: its code and command, items, the words of
// option block 1 and the doubles of block 2 (stored in the Casebook file by position), the
// entries of tables A and B, the results area, and its dialogs' templates and controls. Read by
// the quality module and its tests.

#include <cstdint>

#include "records/module_analysis.h"

namespace records::pareto {

inline constexpr int kProcCode = 1946;
inline constexpr int kCommand = 32875;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Frequency Table"};
inline constexpr std::string_view kGraphItemNames[] = {"Pareto Chart", "Cumulative Pareto Chart"};
inline constexpr int kHelpTopics[] = {7515, 7512, 0, 0, 0, 0, 0, 7520, 7505, 0, 0, 0, 0, 0};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kProcCode,
    .command = kCommand,
    .title = "Pareto Analysis",
    .menu = {"quality control", "&Pareto Analysis...", 1},
    .module = &kQualityModule,
    .entries = {.prefix = "Pareto"},
    .launch = {.form = DialogForm::S, .strings = "V3; V0; V1; V2; Sel",
                .whileDragging = WhileDragging::HeldInAnalysisWindows},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 7518, .graphicalOptions = 7516, .itemTopics = kHelpTopics},
    .titleForm = TitleForm::FirstOrFourth,
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();

enum Item : int {
    kSummaryItem = 1,
    kFrequencyItem = 2,
    kChartItem = 8,
    kCumulativeChartItem = 9,
};

// Table A: the input variables.
enum Entry : int {
    kEntryCounts = 0,
    kEntryLabels = 1,
    kEntryWeights = 2,
    kEntryObservations = 3,
};
inline constexpr int kVariableEntries = 4;

// Table B: the class vectors the computation rebuilds (one value per class, in class order).
enum ClassEntry : int {
    kClassCounts = 0,
    kClassLabels = 1, // 20 characters a class
    kClassScores = 2,
    kClassWeights = 3,
    kDistinctCounts = 4,
};
inline constexpr int kClassEntries = 5;
inline constexpr int kLabelWidth = 20;

// The input dialog and its fields.
inline constexpr int kInputDialog = 393;
inline constexpr int kInputHelp = 7511;
inline constexpr int kObservationsField = 116;
inline constexpr int kCountsField = 122;
inline constexpr int kLabelsField = 265;
inline constexpr int kWeightsField = 409;
inline constexpr int kSelectionField = 117;
inline constexpr int kUntabulatedRadio = 176; // 177: tabulated

// Option words of block 1.
enum Word : int {
    kWordDisplay = 0,   // bar labels: 0 cumulative percents, 1 cumulative scores, 2 none
    kWordTabulated = 1, // written by every set-up
    kWordHasWeights = 2, // set by the begin
    kWordCombine = 3,   // 0 none, 1 counts less than, 2 percentages less than, 3 smallest classes
    kWordSmallest = 4,
    kWordRotate = 5,
    kWordHasLabels = 6, // set by the begin
    kLastWord = 6,
};

// Doubles of block 2.
enum Value : int {
    kValuePercentThreshold = 0,
    kValueCountThreshold = 1,
};

// The results area: what the computation leaves for the panes and the Commentator.
struct Results {
    double totalCount;
    double classCount; // after combining
    double totalScore;
    double distinctClassCount; // before combining
    std::int32_t topClass; // class position of the class shown first
    std::int32_t other;    // 1: the last class shown is the combined "Other"
    double topClassCount;
    double topClassScore;
    double topClassPercent;
};

// The analysis' error ids.
inline constexpr int kErrNoData = 1007;
inline constexpr int kErrNegative = 1005;
inline constexpr int kErrVariablesGone = 1025;

// The options dialogs.
inline constexpr int kOptionsDialog = 394;
inline constexpr int kOptionsHelp = 7517;
inline constexpr int kChartDialog = 398;
inline constexpr int kChartHelp = 7521;

// Graph panes: at most this many classes are drawn.
inline constexpr int kMostChartClasses = 20;

} // namespace records::pareto
