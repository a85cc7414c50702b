#pragma once

// The variance components analysis' part of the analysis record and its names: code and
// command, items, the entries of its inputs and of the vectors its computation keeps, the words
// of option block 1 (their places are part of the Casebook file), the results area the panes
// and the Commentator read, and the ids of its dialogs and strings in the module's resources.

#include <cstdint>

#include "records/module_analysis.h"

namespace records::varcomp {

inline constexpr int kVarcompCode = 2570;
inline constexpr int kVarcompCommand = 32931;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Table of Means"};
inline constexpr std::string_view kGraphItemNames[] = {"Variance Components Plot", "Residuals versus Factor Levels",
                                                       "Residuals versus Predicted", "Residuals versus Row Number"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kVarcompCode,
    .command = kVarcompCommand,
    .title = "Variance Components Analysis",
    .menu = {"compare", "&Variance Components...", 1},
    .module = &kBasic2Module,
    .entries = {.prefix = "Varcomp", .variant = 0, .saveResults = "Varcomp"},
    .launch = {.strings = "V0; C-list; Sel", .beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 13069, .graphicalOptions = 13072},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();
inline constexpr int kSummaryItem = 1;
inline constexpr int kMeansItem = 2;
inline constexpr int kComponentsPlotItem = 8;
inline constexpr int kLevelResidualItem = 9;
inline constexpr int kPredictedResidualItem = 10;
inline constexpr int kRowResidualItem = 11;

// The level indexes of factor i live in variable entry kALevelIndex + i, so the record holds
// at most this many factors.
inline constexpr int kMaxFactors = 44;
inline constexpr int kLabelWidth = 20;

// Variable table (A) entries: the data, then the vectors of the computation.
inline constexpr int kAData = 0;
inline constexpr int kALevelLabels = 1; // characters, kLabelWidth per level, global level order
inline constexpr int kARowUse = 2;      // flags per row: 1 used
inline constexpr int kALevelCounts = 3; // flags per level
inline constexpr int kALevelMeans = 4;
inline constexpr int kALevelStdDevs = 5;
inline constexpr int kAMeanSquares = 6;     // per source; missing without degrees of freedom
inline constexpr int kASourceDf = 7;        // flags per source
inline constexpr int kAEmsCoefficients = 8; // S x S, row-major
inline constexpr int kAComponents = 9;      // per source; missing where it cannot be estimated
inline constexpr int kAResiduals = 10;      // per row, missing where the row is not used
inline constexpr int kASumsOfSquares = 11;  // per source, kept in full
inline constexpr int kALevelIndex = 20;     // + i: flags per row, the row's level of factor i
inline constexpr int kBFactors = 0;         // column table (B): the factors, outermost first
inline constexpr int kTableACount = 1;

// Option words of block 1.
enum VarcompOption : int {
    kOptFactorCount = 0,
    kOptPlotFactor = 1,
    kOptSourceCount = 2,
    kOptResidualPlotFactor = 9,
    kOptLastOption = 9,
};

// The results of the computation and what item 1 stores for the Commentator.
struct Results {
    double usedCount;
    double grandMean;
    double totalSS;
    double factorLevels[kMaxFactors];
    std::int32_t perfectFit;
    std::int32_t largestShareSource; // 0-based; the factor count or more: the residual
    double largestSharePercent;      // -32768 when no percentage was written
};

// Dialog templates, their controls and help contexts.
inline constexpr int kInputDialog = 682;
inline constexpr int kInputHelp = 13068;
inline constexpr int kPlotOptionsDialog = 683;
inline constexpr int kPlotOptionsHelp = 13074;
inline constexpr int kResidualOptionsHelp = 13076;
inline constexpr int kDataField = 116;
inline constexpr int kFactorsField = 122;
inline constexpr int kSelectionField = 117;
inline constexpr int kFactorList = 242;

// Strings of the module's resources.
inline constexpr int kTitle = 9926;
inline constexpr int kAnovaHeading = 9927;
inline constexpr int kAnovaHeader = 9928;
inline constexpr int kTotalLabel = 9929;
inline constexpr int kErrorLabel = 9930;
inline constexpr int kMeansHeading = 9931;
inline constexpr int kMeansHeader = 9932;
inline constexpr int kAllDataLabel = 9933;
inline constexpr int kComponentsPlotTitle = 9934;
inline constexpr int kPredictedAxis = 9935;
inline constexpr int kRowNumberAxis = 9936;
inline constexpr int kResidualPlotTitle = 9937;
inline constexpr int kResidualAxis = 9938;
inline constexpr int kPlotOptionsCaption = 9806; // 9807 of the residual plot
inline constexpr int kCompleteCases = 3505;
inline constexpr int kDependentLabel = 3004;
inline constexpr int kFactorsLabel = 3015;
inline constexpr int kSelectionLabel = 3002;
inline constexpr int kNoOptions = 1100;
inline constexpr int kComponentsSaved = 1541; // and its column 1542
inline constexpr int kResidualsSaved = 1531;  // and its column 1532
inline constexpr int kSaveResultsHelp = 13079;

// The computation's errors besides the module's usual ones.
inline constexpr int kTooFewRows = 1042;
inline constexpr int kTooManyFactors = 1128;

} // namespace records::varcomp
