#pragma once

// Cluster Analysis on the analysis record: the clustering of the record's loaded variables
// filed into its option words and result blocks, the clustering read back from them, the texts
// of its text panes, its plots and Save Results.

#include <memory>
#include <string>
#include <vector>

#include "modules/multivariate/cluster_analysis.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace orvan {
class ListingText;
} // namespace orvan

namespace polmare {

// The settings of the record's option words.
ClusterSettings ClusterSettingsOf(const records::CProcDoc& record);

// Clusters the record's loaded variables with its options and files the result.
void ComputeCluster(records::CProcDoc& record);

// What the computation filed, as the computation returned it (the working copies left out).
ClusterAnalysis ClusterOf(const records::CProcDoc& record);

// The expression texts of the variables clustered (or whose values the items are).
std::vector<std::string> ClusterVariableNames(const records::CProcDoc& record);

// The icicle plot's columns per block: its own word, or an older Casebook's sixteenth seed.
int IcicleWidth(const records::CProcDoc& record);

// The text panes; the schedule leaves its first merge in the results area for the Commentator.
std::string ClusterSummaryText(const records::CProcDoc& record, int pageWidth);
std::string ClusterMembershipText(const records::CProcDoc& record);
// The icicle plot made line by line when shown; null, with the pane's short text, when the
// analysis has no plot to show.
std::shared_ptr<orvan::ListingText> ClusterIcicleLines(records::CProcDoc& record, std::string& shortText);
std::string ClusterIcicleText(records::CProcDoc& record);
std::string ClusterScheduleText(records::CProcDoc& record);

// The graph panes: the dendrogram of the merges, the observations by cluster on two or three
// variables (with the clusters' centroids and, in 2D, their outlines), and the distance of each
// merge stage.
int BuildClusterDendrogram(records::PaneView* view, int slot, int item);
int BuildClusterScatterplot(records::PaneView* view, int slot, int item);
int BuildClusterDistancePlot(records::PaneView* view, int slot, int item);

// The values of Save Results' two results: the clusters of the items (one column) and their
// distance matrix (a column per item).
std::vector<std::vector<std::vector<double>>> ClusterSavedValues(const records::CProcDoc& record);
void SaveClusterResults(records::CProcDoc& record);

} // namespace polmare
