#pragma once

// Regression Model Selection's part of the analysis record: its code and command, the dialogs,
// the words of option block 1, the entries of table A that hold its variables and the search's
// blocks, and the results.

#include "records/module_analysis.h"

namespace records::regsel {

inline constexpr int kRegselProcCode = 2762;
inline constexpr int kRegselCommand = 32966;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Best Adjusted R-Squared", "Best Cp"};
inline constexpr std::string_view kGraphItemNames[] = {"Adjusted R-Squared Plot", "Mallows' Cp Plot", "MSE Plot",
                                                       "R-Squared Plot"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kRegselProcCode,
    .command = kRegselCommand,
    .title = "Regression Model Selection",
    .menu = {"regression models", "Regression Model S&election...", 4},
    .module = &kRegressionModule,
    .entries = {.prefix = "Regsel", .variant = 0, .saveResults = "Regsel", .exclude = "Regsel"},
    .launch = {.strings = "V0; V3; C-list; Sel", .beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 40291, .graphicalOptions = 40301},
};
inline constexpr int kRegselTextItems = kAnalysis.textItemCount();
inline constexpr int kRegselGraphItems = kAnalysis.graphItemCount();
inline constexpr int kTableACount = 4;

// The most candidates the input dialog takes (2^26 models).
inline constexpr int kMaxCandidates = 26;
// The summary lists every model of the size window up to this many (every model of 22
// candidates); a larger window is listed as far as a long table goes. Save Results writes at
// most as many models as the data sheet has rows.
inline constexpr long long kMostListedModels = 1LL << 22;
inline constexpr int kMostSavedModels = 32767;

// The dialogs and their help contexts: the shared Multiple Regression input dialog in its
// model-selection mode, the analysis options, the best-models tables' options (the logistic
// regression's dialog) and the criterion plots' options, one help context per plot.
inline constexpr int kInputDialog = 243;
inline constexpr int kInputHelp = 40285;
inline constexpr int kOptionsDialog = 770;
inline constexpr int kOptionsHelp = 40293;
inline constexpr int kBestModelsDialog = 771;
inline constexpr int kPlotOptionsDialog = 772;
inline constexpr int kPlotOptionsHelp[] = {40303, 40305, 40307, 40309};

// The items.
inline constexpr int kItemSummary = 1;
inline constexpr int kItemBestAdjusted = 2;
inline constexpr int kItemBestCp = 3;
inline constexpr int kItemAdjustedPlot = 8;
inline constexpr int kItemCpPlot = 9;
inline constexpr int kItemMsePlot = 10;
inline constexpr int kItemRSquaredPlot = 11;

// Option words of block 1.
enum RegselOption : int {
    kOptMinVariables = 0,
    kOptMaxVariables = 1,
    kOptConstant = 2,         // 1: every model has a constant; no dialog changes it
    kOptTablePerSize = 3,     // models of each size in the best-models tables
    kOptPlotPerSize = 4,      // models of each size in the criterion plots
    kOptLabelModels = 5,      // 1: the plots label each point with its model's letters
    kOptLastRow = 20,         // result: the last complete row, from 1
    kOptBestModel = 21,       // the model the last best-models pane or plot put first; -1 none
    kOptExcludedRows = 30,
    kOptLastOption = 30,
};

// Entries of table A; table B holds the candidates in the order typed.
enum RegselTableA : int {
    kADependent = 0,
    kAWeight = 3,
    // The models the search kept (the best of each size by either criterion), in model order:
    // their indexes in model order, residual sums of squares and candidates (bit j: candidate j).
    kAKeptModels = 7,
    kAResidualSS = 8,
    kAKeptMasks = 9,
    kAMessage = 17,   // why a sweep failed
};

// Doubles of the results area.
enum RegselResult : int {
    kResultCases = 0,
    kResultCandidates = 1,
    kResultModels = 2,
    kResultTotalSS = 3,
    kResultFullMse = 4,
};

} // namespace records::regsel
