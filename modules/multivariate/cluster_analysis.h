#pragma once

// Cluster analysis of observations, of variables or of a typed distance matrix: the distances
// between the items, hierarchical agglomeration by six linkage methods, k-means from seed
// observations, and the centroids of the clusters.

#include <array>
#include <cstddef>
#include <vector>

#include "modules/multivariate/components.h"

namespace polmare {

enum DistanceMetric : int { kSquaredEuclidean = 0, kEuclidean = 1, kCityBlock = 2 };
enum ClusterMethod : int {
    kNearestNeighbor = 0,
    kFurthestNeighbor = 1,
    kCentroidLinkage = 2,
    kMedianLinkage = 3,
    kGroupAverage = 4,
    kWard = 5,
    kKMeans = 6,
};
inline constexpr int kMaxSeeds = 16;

struct ClusterSettings {
    int clusters = 1;
    int metric = kSquaredEuclidean;
    bool standardize = true;
    int method = kNearestNeighbor;
    bool clusterVariables = false;
    // k-means: the data rows, counted from 1, that start clusters 1 to 16 (for variables, the
    // variable numbers from 1).
    std::array<int, kMaxSeeds> seeds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 60};
};

struct ClusterAnalysis {
    int errorId = 0;
    int p = 0;
    int completeRows = 0;
    bool distanceMatrix = false;     // the columns held a symmetric matrix with zero diagonal
    bool negativeDistance = false;   // that matrix holds a negative distance
    bool variablesClustered = false;
    int items = 0;                   // the items clustered
    int itemExtent = 0;              // the item indexes the vectors cover
    std::vector<int> rowComplete;    // per data row: 1 when every column is present
    std::vector<int> inUse;          // per item index: 1 for an item
    std::vector<int> membership;     // per item index: its cluster from 0, -32768 for none
    std::vector<int> sizes;          // per cluster
    std::vector<int> representatives;// per cluster: its smallest member (hierarchical) or its number (k-means)
    // The merge schedule: at stage s the cluster labelled scheduleSecond[s] (its smallest item)
    // joins the one labelled scheduleFirst[s]; Ward's distances are the running sums of half
    // the merge distances.
    std::vector<int> scheduleFirst;
    std::vector<int> scheduleSecond;
    std::vector<double> scheduleDistance;
    std::vector<int> displayPosition;            // per item index: 0 to items - 1, -32768 for none
    std::vector<std::vector<double>> working;    // per variable, one value per row (standardized on request)
    std::vector<double> centroids;               // observations: variable v, cluster c at v * clusters + c
    int kMeansPasses = 0;                        // scans of the items by the k-means reassignment
};

// The position of the pair (i, j), i != j, in the packed upper triangle of e items.
std::size_t PairIndex(int e, int i, int j);

// The items of the clustering of the first `rows` rows (the working copies, the complete rows,
// the items in use, each item its own cluster), not yet clustered.
ClusterAnalysis PrepareClusterItems(Columns columns, int rows, const ClusterSettings& settings);

// The clustering of the first `rows` rows of the columns. A failure leaves its message id in
// errorId: kTooManyClusters, kSeedNotComplete, kEqualSeeds, kKMeansOnDistances, kInvalidData
// (no cluster asked for) or kOutOfMemory (more items than a distance triangle can hold).
ClusterAnalysis ComputeClusterAnalysis(Columns columns, int rows, const ClusterSettings& settings);

// The distance triangle of the items as the analysis measured it, for saving: -32768.0 for a
// pair with an item that is not in use.
std::vector<double> ComputeItemDistances(const ClusterAnalysis& analysis, Columns columns, int metric);

// The Lance-Williams update after the clusters labelled l and m (l < m) merged into l, with
// the sizes before the merge; every distance to m becomes -32768.0.
void UpdateClusterDistances(int method, int l, int m, std::vector<double>& triangle, int extent,
                            const std::vector<int>& sizes);

} // namespace polmare
