#pragma once

// Principal Components' part of the analysis record: its items, the words of option block 1,
// the double of block 2, the results area and the strings of its panes. The module, its panes,
// its Commentator paragraphs and the tests read this one header; the result blocks are the
// module's (records/multivariate_layout.h).

#include "records/multivariate_layout.h"

namespace records::pcomp {

using multv::kPcompCommand;
using multv::kPcompProcCode;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Component Weights", "Data Table"};
inline constexpr std::string_view kGraphItemNames[] = {"Scree Plot",        "2D Scatterplot",    "3D Scatterplot",
                                                       "2D Component Plot", "3D Component Plot", "2D Biplot",
                                                       "3D Biplot"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kPcompProcCode,
    .command = kPcompCommand,
    .title = "Principal Components Analysis",
    .menu = {"multivariate methods", "&Principal Components...", 1},
    .module = &kMultivariateModule,
    .entries = {.prefix = "Pcomp", .saveResults = "Pcomp"},
    .launch = {.form = DialogForm::M, .strings = "C11; V-list; Sel"},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 12540, .graphicalOptions = 12541},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kPcompTextItems = kAnalysis.textItemCount();
inline constexpr int kPcompGraphItems = kAnalysis.graphItemCount();
enum PcompItem : int {
    kSummaryItem = 1,
    kWeightsItem = 2,
    kDataTableItem = 3,
    kScreePlotItem = 8,
    kScatterplot2DItem = 9,
    kScatterplot3DItem = 10,
    kComponentPlot2DItem = 11,
    kComponentPlot3DItem = 12,
    kBiplot2DItem = 13,
    kBiplot3DItem = 14,
};

// Option words of block 1. Words marked as results are set by the extraction.
enum PcompOption : int {
    kOptCompleteRows = 0,       // result: rows holding every variable
    kOptVariableCount = 1,      // result: p
    kOptPairwise = 2,           // 1: each pair of variables uses every row where both are present
    kOptScreePercent = 3,       // scree plot: 0 eigenvalues, 1 percent of variance
    kOptStandardize = 4,        // 1: the correlation matrix, 0: the covariance matrix
    kOptGivenNumber = 5,        // 0: keep eigenvalues reaching the minimum, 1: a given number
    kOptMatrixInput = 6,        // result: the columns held a typed symmetric matrix
    kOptNumberToExtract = 7,    // the given number; -1 as many as there are variables
    kOptKept = multv::kKeptWord, // result: k, the components kept
    kOptComponentPlotX = 9,     // 2D component plot's components, from 0
    kOptComponentPlotY = 10,
    kOptComponentPlot3X = 11,   // 3D component plot's
    kOptComponentPlot3Y = 12,
    kOptComponentPlot3Z = 13,
    kOptScatterX = 14,          // 2D scatterplot's
    kOptScatterY = 15,
    kOptScatter3X = 16,         // 3D scatterplot's
    kOptScatter3Y = 17,
    kOptScatter3Z = 18,
    kOptBiplotX = 19,           // 2D biplot's
    kOptBiplotY = 20,
    kOptBiplot3X = 21,          // 3D biplot's
    kOptBiplot3Y = 22,
    kOptBiplot3Z = 23,
    kOptRowExtent = 27,         // result: one more than the last complete row
    kOptLastOption = kOptRowExtent,
    // Factor analysis, whose summary is this one's: 1 classical factoring, 0 principal
    // components.
    kOptFactoringMethod = 30,
};
// Doubles of block 2.
enum PcompValue : int {
    kValueMinimumEigenvalue = 0,
};

// The results area.
struct PcompResults {
    double explainedPercent; // the cumulative percentage of variance of the kept components
};

// The analysis options dialog (item 1) and its controls.
inline constexpr int kOptionsDialog = 665;
inline constexpr int kOptionsHelp = 12544;
inline constexpr int kStandardizeBox = 107;
inline constexpr int kCompleteRowsButton = 176;
inline constexpr int kPairwiseButton = 177;
inline constexpr int kMissingLabel = 306;
inline constexpr int kMinimumEigenvalueButton = 178;
inline constexpr int kNumberButton = 181;
inline constexpr int kMinimumEigenvalueField = 141;
inline constexpr int kNumberField = 142;
inline constexpr int kMinimumEigenvalueLabel = 307;
inline constexpr int kNumberLabel = 372;
inline constexpr double kLargestMinimumEigenvalue = 9999999.9999;

// Save Results: the label and default name strings of each result.
inline constexpr int kSavedEigenvalues = 1605;
inline constexpr int kSavedWeights = 1607;
inline constexpr int kSavedScores = 1609;
inline constexpr int kSaveResultsHelp = 12718;

// The strings of the text panes.
namespace text {
inline constexpr int kCompleteRows = 9503;      // "%d complete cases"
inline constexpr int kDataInput = 9625;
inline constexpr int kMatrixInput = 9626;
inline constexpr int kObservationsInput = 9627;
inline constexpr int kMissingTreatment = 9628;
inline constexpr int kPairwise = 9629;
inline constexpr int kListwise = 9630;
inline constexpr int kStandardizedLabel = 9631;
inline constexpr int kStandardizedYes = 9632;
inline constexpr int kStandardizedNo = 9633;
inline constexpr int kFactoringMethod = 9634;
inline constexpr int kPrincipalFactoring = 9635;
inline constexpr int kClassicalFactoring = 9636;
inline constexpr int kKeptLabel = 9637;
inline constexpr int kExtractionMethod = 9638;
inline constexpr int kComponentsTableTitle = 9639;
inline constexpr int kFactorsTableTitle = 9640;
inline constexpr int kRuleLine = 9641;
inline constexpr int kComponentsHeading1 = 9642;
inline constexpr int kComponentsHeading2 = 9643;
inline constexpr int kFactorsHeading1 = 9644;
inline constexpr int kFactorsHeading2 = 9645;
inline constexpr int kCommunalityHeading1 = 9646;
inline constexpr int kCommunalityHeading2 = 9647;
inline constexpr int kCommunalityHeading3 = 9648;
inline constexpr int kWeightsHeading = 9649;
inline constexpr int kComponentColumn = 9650;
inline constexpr int kMatrixNoScores = 9651;
inline constexpr int kDataTableHeading = 9652;
inline constexpr int kRowColumn = 9653;
inline constexpr int kLabelColumn = 9654;
} // namespace text

} // namespace records::pcomp
