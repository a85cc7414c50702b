#pragma once

// Cluster Analysis' part of the analysis record: its items, the words of option block 1, the
// result blocks of table B, the results area and the strings of its panes, options dialogs,
// Save Results and Commentator paragraphs.

#include "records/multivariate_layout.h"

namespace records::cluster {

using multv::kClusterCommand;
using multv::kClusterProcCode;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary", "Membership Table", "Icicle Plot",
                                                      "Agglomeration Schedule"};
inline constexpr std::string_view kGraphItemNames[] = {"Dendrogram", "2D Scatterplot", "3D Scatterplot",
                                                       "Agglomeration Distance Plot"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kClusterProcCode,
    .command = kClusterCommand,
    .title = "Cluster Analysis",
    .menu = {"multivariate methods", "&Cluster Analysis...", 3},
    .module = &kMultivariateModule,
    .entries = {.prefix = "Cluster", .saveResults = "Cluster"},
    .launch = {.form = DialogForm::M, .strings = "C11; V-list; Sel"},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 12502, .graphicalOptions = 12503},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kClusterTextItems = kAnalysis.textItemCount();
inline constexpr int kClusterGraphItems = kAnalysis.graphItemCount();
enum ClusterItem : int {
    kSummaryItem = 1,
    kMembershipItem = 2,
    kIcicleItem = 3,
    kScheduleItem = 4,
    kDendrogramItem = 8,
    kScatterplot2DItem = 9,
    kScatterplot3DItem = 10,
    kDistancePlotItem = 11,
};

// Option words of block 1. Words marked as results are set by the computation.
enum ClusterOption : int {
    kOptCompleteRows = 0,  // result
    kOptVariableCount = 1, // result: p
    kOptClusters = 2,      // k
    kOptMetric = 3,        // 0 squared Euclidean, 1 Euclidean, 2 city block
    kOptStandardize = 4,
    kOptMethod = 5,        // 0 to 5 the hierarchical methods, 6 k-means
    kOptDistanceMatrix = 6, // result: the columns held a distance matrix
    kOptItemExtent = 7,    // result
    kOptScatterX = 8,
    kOptScatterY = 9,
    kOptScatter3X = 10,
    kOptScatter3Y = 11,
    kOptScatter3Z = 12,
    kOptOutline = 13,      // 2D scatterplot: an outline around each cluster
    kOptVariables = 14,    // 1: cluster the variables
    kOptFirstSeed = 15,    // 15 to 30: the k-means seeds, rows counted from 1
    kOptByCluster = 31,    // membership table: cluster by cluster
    kOptNegativeDistance = 32, // result: a typed distance below 0
    // The icicle plot's columns per block. Older Casebooks kept it in the sixteenth seed's word;
    // 0 here reads it from there.
    kOptIcicleWidth = 33,
    kOptLastOption = kOptIcicleWidth,
};
inline constexpr int kSeedCount = 16;
inline constexpr int kOldIcicleWidthWord = kOptFirstSeed + kSeedCount - 1;

// Result blocks of table B (entry 11 is the point labels).
enum ClusterBlock : int {
    kBlockInUse = 0,
    kBlockMembership = 1,
    kBlockSizes = 3,
    kBlockScheduleFirst = 4,
    kBlockScheduleSecond = 5,
    kBlockScheduleDistance = 6,
    kBlockDisplayPosition = 8,
    kBlockRepresentatives = 9,
    kBlockRowComplete = 10,
    kBlockCentroids = 12,
};
inline constexpr int kClusterColumnCount = 12;

// The results area: what the schedule, icicle and distance plot panes leave for the
// Commentator.
struct ClusterResults {
    int firstMergeFirst;
    int firstMergeSecond;
    double firstMergeDistance;
    int firstMergeNext;
    int icicleBuilt;
    int distancePlotBuilt;
    int scheduleBuilt;
};

// The analysis options (item 1) and its seeds.
inline constexpr int kOptionsDialog = 659;
inline constexpr int kOptionsHelp = 12506;
inline constexpr int kMethodButtons[] = {176, 177, 178, 181, 182, 234, 235};
inline constexpr int kMetricButton = 236;
inline constexpr int kMetricLabel = 306;
inline constexpr int kVariablesButton = 239;
inline constexpr int kVariablesLabel = 307;
inline constexpr int kStandardizeBox = 107;
inline constexpr int kClustersField = 141;
inline constexpr int kSeedsButton = 119;
inline constexpr int kMostKMeansClusters = 16;
inline constexpr int kSeedsDialog = 660;
inline constexpr int kSeedsHelp = 12597;
inline constexpr int kSeedFields[] = {141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 253, 313, 378, 379, 380, 381};
inline constexpr int kSeedLabels[] = {306, 307, 372, 373, 374, 443, 546, 547, 548, 549, 550, 551, 552, 578, 579, 580};
inline constexpr int kMembershipDialog = 674;
inline constexpr int kMembershipHelp = 12508;
inline constexpr int kByClusterBox = 107;
inline constexpr int kIcicleDialog = 664;
inline constexpr int kIcicleHelp = 12510;
inline constexpr int kIcicleWidthField = 141;
inline constexpr int kFewestIcicleColumns = 5;
inline constexpr int kMostIcicleColumns = 99999;
// The scatterplots' options (items 9 and 10): a list of the variables per axis. The 3D dialog
// also serves the discriminant analysis, in its own mode.
inline constexpr int kScatter2DDialog = 661;
inline constexpr int kScatter2DHelp = 12514;
inline constexpr int kScatter3DDialog = 662;
inline constexpr int kScatter3DHelp = 12516;
inline constexpr int kOtherCaptionMode = 1;
inline constexpr int kScatter2DOtherCaption = 9491;
inline constexpr int kScatter3DOtherCaption = 9492;
inline constexpr int kDiscrimMode = 7;
inline constexpr int kDiscrimScatter3DHelp = 12732;
inline constexpr int kAxisLists[] = {242, 304, 663};
inline constexpr int kOutlineBox = 107;

// Save Results.
inline constexpr int kSavedMembership = 1601;
inline constexpr int kSavedDistances = 1603;
inline constexpr int kSaveResultsHelp = 12708;

// The strings of the panes.
namespace text {
inline constexpr int kSelection = 3002;
inline constexpr int kDataVariables = 3003;
inline constexpr int kCompleteRows = 9503;
inline constexpr int kHeading = 9517;
inline constexpr int kSubheading = 9518;
inline constexpr int kMatrixVariables = 9519;
inline constexpr int kMethodLabel = 9520;
inline constexpr int kFirstMethod = 9521;   // 9521 to 9527
inline constexpr int kMetricLabel = 9528;
inline constexpr int kMatrixMetric = 9529;
inline constexpr int kFirstMetric = 9530;   // 9530 to 9532
inline constexpr int kSizesHeading = 9533;
inline constexpr int kSizesRule = 9534;
inline constexpr int kCentroidsTitle = 9535;
inline constexpr int kClusterColumn = 9536;
inline constexpr int kMembershipTitle = 9537;
inline constexpr int kMembershipSubtitle = 9538;
inline constexpr int kRowColumn = 9539;
inline constexpr int kLabelColumn = 9540;
inline constexpr int kVariableColumn = 9541;
inline constexpr int kScheduleKMeans = 9542;
inline constexpr int kScheduleNoStages = 9543;
inline constexpr int kScheduleTitle = 9544;
inline constexpr int kScheduleSubtitle = 9545;
inline constexpr int kScheduleHeading1 = 9546;
inline constexpr int kScheduleHeading2 = 9547;
inline constexpr int kScheduleRule = 9548;
inline constexpr int kFinalTitle = 9549;
inline constexpr int kFinalVariables = 9550;
inline constexpr int kFinalObservations = 9551;
inline constexpr int kFinalRule = 9552;
inline constexpr int kIcicleKMeans = 9553;
inline constexpr int kIcicleNoStages = 9554;
inline constexpr int kIcicleTitle = 9555;
inline constexpr int kIcicleSubtitle = 9556;
inline constexpr int kIcicleClusters = 9557;
inline constexpr int kIcicleLabelHeading = 9558;
inline constexpr int kIcicleVariableHeading = 9559;
inline constexpr int kIcicleRowHeading = 9560;
inline constexpr int kIcicleNumberHeading = 9561;
inline constexpr int kDendrogramKMeans = 9562;
inline constexpr int kDendrogramNoStages = 9563;
inline constexpr int kDendrogramTitle = 9564;
inline constexpr int kDistancePlotKMeans = 9565;
inline constexpr int kDistancePlotNoStages = 9566;
inline constexpr int kDistancePlotX = 9567;
inline constexpr int kDistancePlotY = 9568;
inline constexpr int kDistancePlotTitle = 9569;
inline constexpr int kFirstShortMethod = 9570; // 9570 to 9576
inline constexpr int kScatterVariables = 9577;
inline constexpr int kScatterMatrix = 9578;
inline constexpr int kScatterTitle = 9579;
inline constexpr int kCentroidLegend = 9580;
inline constexpr int kDendrogramY = 9581;
inline constexpr int kNegativeDistance = 9682;
} // namespace text

} // namespace records::cluster
