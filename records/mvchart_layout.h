#pragma once

// The multivariate T-squared control chart's part of the analysis record: its code and command,
// items, the words of option block 1 and the doubles of block 2 (both stored in the Casebook
// file by position), the entries of tables A and B, its dialogs' templates and controls, and the
// strings its panes and Save Results use. Read by the quality module and its tests.

#include "records/module_analysis.h"

namespace records::mvchart {

inline constexpr int kProcCode = 2154;
inline constexpr int kCommand = 32888;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Multivariate Chart Report"};
inline constexpr std::string_view kGraphItemNames[] = {"Multivariate Control Chart", "Key Glyph"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kProcCode,
    .command = kCommand,
    .title = "Multivariate Control Chart",
    .menu = {"quality control", "&Multivariate Control Chart...", 17},
    .module = &kQualityModule,
    .entries = {.prefix = "Mvchart", .saveResults = "Mvchart", .exclude = "Mvchart"},
    .launch = {.form = DialogForm::M, .strings = "V-list; C0; C1; Sel", .beginArguments = 1, .beginA = 1},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 8232, .graphicalOptions = 8239},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();

enum Item : int {
    kSummaryItem = 1,
    kReportItem = 2,
    kChartItem = 8,
    kKeyGlyphItem = 9,
};

// Table A: the p data variables, entries 0 to p - 1 (at most 64). Table B: the standard means and
// covariances, then the computation's vectors.
inline constexpr int kMostVariables = 64;
enum ColumnEntry : int {
    kEntryStandardMeans = 0,
    kEntryStandardCovariances = 1,
    kVecComplete = 2,   // n flags: every value of the row present
    kVecMeans = 3,      // p: of the included complete rows
    kVecCovariance = 4, // p x p, row order
    kVecInverse = 5,    // p x p: the inverse of the work matrix
    kVecWork = 6,       // p x p: the matrix inverted (standard or sample covariances)
    kVecTSquared = 7,   // n: missing for an incomplete row
    kVecBeyond = 8,     // n flags: included, complete and above the limit
};
inline constexpr int kColumnEntries = 2;

// Option words of block 1.
enum Word : int {
    kWordStandardMeansGiven = 0,
    kWordStandardCovGiven = 1,
    kWordReportShowsData = 2,
    kWordChartGlyphs = 3,
    kWordIncludedCount = 4,
    kWordVariableCount = 5,
    kWordBeyondCount = 6,
    kWordExcludeRow = 7,
    kWordIncludeRow = 8,
    kWordExcludedCount = 9,
    kLastWord = 9,
};

// Doubles of block 2.
enum Value : int {
    kValueAlphaPercent = 0,
    kValueUcl = 1,
};
inline constexpr double kLowestAlpha = 0.01;
inline constexpr double kHighestAlpha = 50.0;

// The input dialog: Data (one variable a line), Standard Means, Standard Covariances, Select.
inline constexpr int kInputDialog = 412;
inline constexpr int kInputHelp = 8229;
inline constexpr int kDataField = 116;
inline constexpr int kMeansField = 122;
inline constexpr int kCovariancesField = 261;
inline constexpr int kSelectionField = 117;
inline constexpr int kDataArrow = 119;
inline constexpr int kMeansArrow = 120;
inline constexpr int kCovariancesArrow = 121;
inline constexpr int kSelectionArrow = 244;

// The options dialogs of items 1, 2 and 8.
inline constexpr int kOptionsDialog = 448;
inline constexpr int kOptionsHelp = 8235;
inline constexpr int kAlphaField = 141;
inline constexpr int kExcludeButton = 119;
inline constexpr int kReportDialog = 449;
inline constexpr int kReportHelp = 8237;
inline constexpr int kDisplayDataBox = 107;
inline constexpr int kPlotDialog = 450;
inline constexpr int kPlotHelp = 8241;
inline constexpr int kPointsRadio = 176;

// Save Results: label at the id, default column name at id + 1; its help context.
inline constexpr int kSaveTSquared = 1459;
inline constexpr int kSaveMeans = 1469;
inline constexpr int kSaveCovariances = 1471;
inline constexpr int kSaveHelp = 8243;

} // namespace records::mvchart
