#pragma once

// Factor Analysis' part of the analysis record: its items, the option words and doubles it adds
// to those it shares with Principal Components (records/pcomp_layout.h: the extraction's words,
// the plots' axes and the summary), the result blocks of its rotation, and the strings of its
// panes, dialogs and Commentator paragraphs.

#include "records/multivariate_layout.h"
#include "records/pcomp_layout.h"

namespace records::factor {

using multv::kFactorCommand;
using multv::kFactorProcCode;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Extraction Statistics",
                                                      "Rotation Statistics", "Factor Scores"};
inline constexpr std::string_view kGraphItemNames[] = {"Scree Plot", "2D Scatterplot", "3D Scatterplot",
                                                       "2D Factor Plot", "3D Factor Plot"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kFactorProcCode,
    .command = kFactorCommand,
    .title = "Factor Analysis",
    .menu = {"multivariate methods", "&Factor Analysis...", 2},
    .module = &kMultivariateModule,
    .entries = {.prefix = "Factor",
                .saveResults = "Factor",
                .optionsForm = OptionsForm::Text,
                .optionsFollowUp = OptionsFollowUp::FactorAnalysis},
    .launch = {.form = DialogForm::M, .strings = "C11; V-list; Sel"},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 12519, .graphicalOptions = 12520},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kFactorTextItems = kAnalysis.textItemCount();
inline constexpr int kFactorGraphItems = kAnalysis.graphItemCount();
enum FactorItem : int {
    kSummaryItem = 1,
    kExtractionItem = 2,
    kRotationItem = 3,
    kScoresItem = 4,
    kScreePlotItem = 8,
    kScatterplot2DItem = 9,
    kScatterplot3DItem = 10,
    kFactorPlot2DItem = 11,
    kFactorPlot3DItem = 12,
};

// Option words besides the shared ones (pcomp::kOptCompleteRows to pcomp::kOptRowExtent).
enum FactorOption : int {
    kOptCommunalityGiven = 19, // 1: table B's entry 12 names the initial communalities
    kOptMethod = pcomp::kOptFactoringMethod, // 0 principal components, 1 classical factoring
    kOptRotation = 31,         // 0 none, 1 varimax, 2 equamax, 3 quartimax
    kOptMaxIterations = 32,    // sweeps of the rotation at most
    kOptLastOption = kOptMaxIterations,
};
// Doubles of block 2: the minimum eigenvalue is the shared one.
enum FactorValue : int {
    kValueTolerance = 1, // the rotation stops when its criterion changes by less
};

// Result blocks of table B besides the extraction's.
enum FactorBlock : int {
    kBlockRotated = 8,         // p x m, row-major: the rotated loadings
    kBlockTransformation = 9,  // m x m, row-major: rotated = unrotated times this
    kBlockRotatedCommunalities = 10, // p: after rotation
};

// The analysis options (item 1) and the dialogs it opens.
inline constexpr int kOptionsDialog = 669;
inline constexpr int kOptionsHelp = 12523;
inline constexpr int kRotationDialog = 676;
inline constexpr int kRotationHelp = 12524;
inline constexpr int kCommunalityDialog = 677;
inline constexpr int kCommunalityHelp = 12525;
inline constexpr int kRotationButton = 119;
inline constexpr int kCommunalityButton = 120;
inline constexpr int kNoRotationButton = 178;
inline constexpr int kPrincipalMethodButton = 235;
inline constexpr int kClassicalMethodButton = 236;
inline constexpr int kMinimumEigenvalueRuleButton = 237;
inline constexpr int kNumberRuleButton = 238;
inline constexpr int kToleranceField = 141;
inline constexpr int kIterationsField = 142;
inline constexpr int kMaxIterationsAllowed = 1000;
inline constexpr int kCommunalityField = 116;

// Save Results: the label strings (each default name follows its label, but for the rotated
// loadings' name 1450 and those of the strings from 1451 on, which are pairs of their own).
inline constexpr int kSaveResultsHelp = 12713;

// The strings of the text panes.
namespace text {
inline constexpr int kExtractionHeading = 9669;
inline constexpr int kFactorColumn = 9670;
inline constexpr int kCommunalityTitle = 9671;
inline constexpr int kVariableColumn = 9672;
inline constexpr int kRotationHeading = 9673;
inline constexpr int kNoRotation = 9674; // 9674 to 9677 by the rotation
inline constexpr int kRotationHeadingEnd = 9678;
inline constexpr int kRotatedFactorColumn = 9679;
inline constexpr int kMatrixNoScores = 9680;
inline constexpr int kScoresHeading = 9681;
} // namespace text

} // namespace records::factor
