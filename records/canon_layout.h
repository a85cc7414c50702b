#pragma once

// Canonical Correlations' part of the analysis record: its items, the words of option block 1,
// the result blocks of table B, the results area and the strings of its panes, its plot
// options dialog, Save Results and Commentator paragraphs.

#include "records/multivariate_layout.h"

namespace records::canon {

using multv::kCanonCommand;
using multv::kCanonProcCode;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Data Table"};
inline constexpr std::string_view kGraphItemNames[] = {"Canonical Variables Plot"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kCanonProcCode,
    .command = kCanonCommand,
    .title = "Canonical Analysis",
    .menu = {"multivariate methods", "Canonical C&orrelations...", 5},
    .module = &kMultivariateModule,
    .entries = {.prefix = "Canon", .saveResults = "Canon"},
    .launch = {.form = DialogForm::M, .strings = "C11; V-list; Sel"},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 12581, .graphicalOptions = 12582},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kCanonTextItems = kAnalysis.textItemCount();
inline constexpr int kCanonGraphItems = kAnalysis.graphItemCount();
enum CanonItem : int {
    kSummaryItem = 1,
    kDataTableItem = 2,
    kVariablesPlotItem = 8,
};

// Option words of block 1. Words marked as results are set by the computation; the set sizes
// by the input.
enum CanonOption : int {
    kOptCompleteRows = 0,  // result: rows holding every variable
    kOptFirstCount = 1,    // p1, the first set's variables
    kOptSecondCount = 2,   // q, the second set's variables
    kOptLastComplete = 3,  // result: the last complete row, from 0
    kOptPlottedPair = 4,   // the pair the plot shows, from 0
    kOptRowExtent = 7,     // result: one more than the last complete row
    kOptLastOption = kOptRowExtent,
};

// Result blocks of table B (entry 11 is the point labels).
enum CanonBlock : int {
    kBlockRowFlags = multv::kBlockRowFlags, // per data row: 1 complete, 0 not
    kBlockEigenvalues = 1,                  // q squared canonical correlations, descending
    kBlockCorrelations = 2,                 // p x p, the first set then the second
    kBlockFirstCoefficients = 3,            // p1 x q: column k, the first set's variable k
    kBlockSecondCoefficients = 4,           // q x q
    kBlockMeansAndDeviations = 10,          // p means, then p standard deviations
};
inline constexpr int kCanonColumnCount = 12;

// The results area: the pairs whose P-value is below 0.05, counted by the summary.
struct CanonResults {
    int significantPairs;
};

// The plot's options: the pair, counted from 1.
inline constexpr int kPlotOptionsDialog = 672;
inline constexpr int kPlotOptionsHelp = 12587;
inline constexpr int kPairField = 141;

// The input dialog's edit controls: the two sets, the point labels and the selection.
inline constexpr int kFirstSetControl = 116;
inline constexpr int kSecondSetControl = 671;
inline constexpr int kLabelControl = 261;
inline constexpr int kSelectionControl = 117;

// Save Results: the label string of each result (its default name the next string).
inline constexpr int kSavedFirstCoefficients = 1455;
inline constexpr int kSavedSecondCoefficients = 1457;
inline constexpr int kSavedFirstVariables = 1459;
inline constexpr int kSavedSecondVariables = 1461;
inline constexpr int kSaveResultsHelp = 12720;

// The strings of the panes.
namespace text {
inline constexpr int kFirstSetHeading = 9501;
inline constexpr int kSecondSetHeading = 9502;
inline constexpr int kCompleteRows = 9503; // "%d"
inline constexpr int kCorrelationsTitle = 9504;
inline constexpr int kRuleLine = 9505;
inline constexpr int kCorrelationsHeading1 = 9506;
inline constexpr int kCorrelationsHeading2 = 9507;
inline constexpr int kFirstCoefficientsTitle = 9508;
inline constexpr int kSecondCoefficientsTitle = 9509;
inline constexpr int kDataTableTitle = 9510;
inline constexpr int kDataTableColumn = 9511;
inline constexpr int kRowColumn = 9512;
inline constexpr int kLabelColumn = 9513;
inline constexpr int kPlotXTitle = 9514;
inline constexpr int kPlotYTitle = 9515;
inline constexpr int kPlotTitle = 9516; // "%d"
inline constexpr int kSelection = 3002;
} // namespace text

// The Commentator's sentences.
namespace sentence {
inline constexpr int kPurpose = 6951;
inline constexpr int kOnePair = 6952;
inline constexpr int kOnePairEnd = 6953;
inline constexpr int kPairs = 6954; // "%d"
inline constexpr int kPairsEnd = 6955;
inline constexpr int kSecondSetLead = 6956;
inline constexpr int kSignificance = 6957;
inline constexpr int kSignificanceRule = 6958;
inline constexpr int kNoSignificant = 6959;
inline constexpr int kOneSignificant = 6960;
inline constexpr int kSomeSignificant = 6961; // "%d"
inline constexpr int kDataTable = 6962;
inline constexpr int kDataTableEnd = 6963;
inline constexpr int kPlot = 6964;
inline constexpr int kPlotEnd = 6965;
} // namespace sentence

} // namespace records::canon
