// Cluster analysis against R's dist(), hclust() with each linkage, cutree() and kmeans().

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "modules/multivariate/cluster_analysis.h"
#include "modules/multivariate/error_ids.h"
#include "tests/multivariate/reference_tables.h"

namespace {

using polmare::test::DataSet;
using polmare::test::ReadDataSet;
using polmare::test::ReadReference;

// Holds ComputeClusterAnalysis to three yardsticks: reference tables read from cluster.csv, a slow
// agglomeration written out below, and small inputs whose answer can be worked out by hand. The
// reference tests load a data set, run the analysis on named columns, pick table rows by a key
// such as single_euclidean and compare element by element. The agglomeration test gives both
// versions the same items and wants identical results. Missing values are written as -32768. Seeds
// count rows or variables from 1, while item labels and cluster numbers start at 0.
const std::vector<std::string> kArrests{"Murder", "Assault", "UrbanPop", "Rape"};

// Each name forms the second half of a key in cluster.csv, so renaming one loses its reference
// rows.
struct Metric {
    const char* name;
    int metric;
};
constexpr Metric kMetrics[] = {{"sqeuclidean", polmare::kSquaredEuclidean},
                               {"euclidean", polmare::kEuclidean},
                               {"cityblock", polmare::kCityBlock}};

// Runs one analysis on the kArrests columns of the set. Seeds keep their defaults, so this serves
// the linkage methods; the k-means tests fill in seeds and call ComputeClusterAnalysis themselves.
polmare::ClusterAnalysis cluster(const DataSet& set, int method, int metric, int clusters, bool standardize = true)
{
    polmare::ClusterSettings settings;
    settings.method = method;
    settings.metric = metric;
    settings.clusters = clusters;
    settings.standardize = standardize;
    return polmare::ComputeClusterAnalysis(set.columns(kArrests), set.rows, settings);
}

// Two runs for each linkage and metric: merging down to one cluster yields the whole schedule, and
// stopping at four yields the membership to hold against the cut of the reference tree.
TEST(ComputeClusterAnalysis, SchedulesAndMembershipsMatchHclust)
{
    struct Method {
        const char* name;
        int method;
    };
    const Method methods[] = {{"single", polmare::kNearestNeighbor},   {"complete", polmare::kFurthestNeighbor},
                              {"centroid", polmare::kCentroidLinkage}, {"median", polmare::kMedianLinkage},
                              {"average", polmare::kGroupAverage},     {"ward", polmare::kWard}};
    const DataSet set = ReadDataSet("USArrests");
    const auto reference = ReadReference("cluster.csv");
    for (const Method& method : methods)
        for (const Metric& metric : kMetrics) {
            // The key joins both names, as in ward_cityblock, and also labels a failure through
            // SCOPED_TRACE.
            const std::string name = std::string(method.name) + "_" + metric.name;
            SCOPED_TRACE(name);
            const auto full = cluster(set, method.method, metric.metric, 1);
            ASSERT_EQ(full.errorId, 0);
            const auto first = reference.select({name, "first"});
            const auto second = reference.select({name, "second"});
            const auto height = reference.select({name, "height"});
            // An ASSERT, because the loop below indexes the schedule by the reference's length and
            // must not run past its end.
            ASSERT_EQ(full.scheduleDistance.size(), height.size());
            // Ward's schedule gives the running sum of half the merge distances.
            double cumulative = 0;
            for (std::size_t s = 0; s < height.size(); ++s) {
                EXPECT_EQ(full.scheduleFirst[s], static_cast<int>(first[s])) << s;
                EXPECT_EQ(full.scheduleSecond[s], static_cast<int>(second[s])) << s;
                // Heights of 2, 6 and 10 would give Ward distances of 1, 4 and 9.
                cumulative += height[s] / 2;
                const double expected = method.method == polmare::kWard ? cumulative : height[s];
                // The tolerance is relative, so an expected distance of 0 has to be met exactly.
                EXPECT_NEAR(full.scheduleDistance[s], expected, 1e-12 * expected) << s;
            }
            const auto four = cluster(set, method.method, metric.metric, 4);
            ASSERT_EQ(four.errorId, 0);
            const auto cut = reference.select({name, "cut4"});
            for (std::size_t i = 0; i < cut.size(); ++i)
                EXPECT_EQ(four.membership[i], static_cast<int>(cut[i])) << i;
        }
}

// The agglomeration the plain way: at each stage every pair of clusters scanned for the
// smallest distance (the first in row order among equal ones), the Lance-Williams update over
// all labels, and the merged cluster's block of display positions moved to follow the other's.
struct PlainClustering {
    // Entry s of first, second and distance describes merge s, while membership and position have
    // one entry per item label. Labels that are no items keep -32768 in both.
    std::vector<int> first, second, membership, position;
    std::vector<double> distance;
};

// Merges until k clusters are left. The distances come in by value because they are updated at
// each merge. k must be at least 1: with a single cluster left no pair could be found, and l and m
// would stay -1.
PlainClustering plainAgglomeration(const polmare::ClusterAnalysis& items, std::vector<double> d, int method, int k)
{
    // Labels run over the whole extent, gaps included, so the arrays are sized by it and not by
    // the number of items.
    const int e = items.itemExtent;
    PlainClustering plain;
    std::vector<int> sizes(static_cast<std::size_t>(e), 0);
    plain.membership.assign(static_cast<std::size_t>(e), -32768);
    plain.position.assign(static_cast<std::size_t>(e), -32768);
    int position = 0;
    for (int i = 0; i < e; ++i)
        if (items.inUse[static_cast<std::size_t>(i)]) {
            sizes[static_cast<std::size_t>(i)] = 1;
            plain.membership[static_cast<std::size_t>(i)] = i;
            // Positions are handed out without gaps: if label 0 is unused, labels 1 and 2 get
            // positions 0 and 1.
            plain.position[static_cast<std::size_t>(i)] = position++;
        }
    double cumulative = 0;
    for (int clusters = items.items; clusters > k; --clusters) {
        int l = -1, m = -1;
        for (int i = 0; i < e; ++i)
            for (int j = i + 1; j < e; ++j) {
                const double dij = d[polmare::PairIndex(e, i, j)];
                // -32768 is the only sign that a pair is out of the running, be it through an
                // unused item or an absorbed cluster. The strict comparison keeps the earlier of
                // two equal pairs, and as j starts above i, l is always less than m.
                if (dij != -32768.0 && (l < 0 || dij < d[polmare::PairIndex(e, l, m)]))
                    l = i, m = j;
            }
        const double distance = d[polmare::PairIndex(e, l, m)];
        auto& pos = plain.position;
        // Both starts are copied first because the loop overwrites the position of m on its way.
        // The item bearing a cluster's label stands first in its block, and the blocks follow the
        // order of their labels, so pl is less than pm.
        const int pl = pos[static_cast<std::size_t>(l)], pm = pos[static_cast<std::size_t>(m)];
        for (int t = 0; t < e; ++t) {
            const auto at = static_cast<std::size_t>(t);
            // Items already in l, and those ahead of its block, stay where they are.
            if (!items.inUse[at] || plain.membership[at] == l || pos[at] < pl)
                continue;
            // With l at positions 0 and 1, another cluster at 2 and m at 3 and 4, m moves down by
            // 3 - 0 - 2 = 1 to 2 and 3, and the cluster between moves up by m's size to 4. Items
            // beyond m's block match neither branch.
            if (plain.membership[at] == m)
                pos[at] -= pm - pl - sizes[static_cast<std::size_t>(l)];
            else if (pos[at] <= pm)
                pos[at] += sizes[static_cast<std::size_t>(m)];
        }
        // Relabelling waits until the positions are done, since the loop above tells m's items by
        // their old label.
        for (int& cluster : plain.membership)
            if (cluster == m)
                cluster = l;
        // The update receives both sizes as they were before the merge, so they are added together
        // only afterwards.
        polmare::UpdateClusterDistances(method, l, m, d, e, sizes);
        sizes[static_cast<std::size_t>(l)] += sizes[static_cast<std::size_t>(m)];
        // A size of 0 marks the label as absorbed, which the numbering at the end relies on.
        sizes[static_cast<std::size_t>(m)] = 0;
        plain.first.push_back(l);
        plain.second.push_back(m);
        cumulative += distance / 2;
        plain.distance.push_back(method == polmare::kWard ? cumulative : distance);
    }
    // The clusters numbered in the order of their labels.
    std::vector<int> number(static_cast<std::size_t>(e), -1);
    // If labels 0, 3 and 5 survive, they become clusters 0, 1 and 2.
    int next = 0;
    for (int i = 0; i < e; ++i)
        if (sizes[static_cast<std::size_t>(i)] > 0)
            number[static_cast<std::size_t>(i)] = next++;
    // Unused labels hold -32768, which must be neither renumbered nor used as an index.
    for (int& cluster : plain.membership)
        if (cluster >= 0)
            cluster = number[static_cast<std::size_t>(cluster)];
    return plain;
}

// The plain run borrows PrepareClusterItems, ComputeItemDistances and UpdateClusterDistances from
// the module. What it checks independently is therefore the search for the closest pair, the order
// of merges, the display positions and the numbering, not the distance formulas.
TEST(ComputeClusterAnalysis, AgglomerationJoinsAsThePlainScanOfEveryPair)
{
    // Points on a small grid tie again and again; rows with a missing value are no items, and
    // the last rows leave the items' extent short of the rows.
    const double missing = -32768.0;
    std::vector<double> gridX, gridY, wavyX, wavyY, wavyZ;
    for (int i = 0; i < 90; ++i) {
        // x takes five values and y four, so the 74 rows that have both share at most 20 grid
        // points and many distances are 0.
        gridX.push_back(i % 7 == 3 ? missing : (i * 7 % 5));
        gridY.push_back((i * 3 + i / 5) % 4);
        wavyX.push_back(std::sin(i * 0.7) + 0.01 * i);
        // Row 0 is among the missing ones, so the lowest label is no item.
        wavyY.push_back(i % 11 == 0 ? missing : std::cos(i * 1.3));
        wavyZ.push_back(std::sin(i * 2.9) * std::cos(i * 0.31));
    }
    // Shortened before the cases take their spans, since a span keeps the address and length it
    // was made with.
    gridX.resize(86);
    struct Case {
        const char* name;
        std::vector<std::span<const double>> columns;
        int rows;
        bool standardize;
        int metric;
        // True when the columns themselves are the items; the case that sets it has four.
        bool variables;
    };
    const Case cases[] = {
        {"grid, squared Euclidean", {gridX, gridY}, 90, false, polmare::kSquaredEuclidean, false},
        {"grid, city block", {gridX, gridY}, 90, false, polmare::kCityBlock, false},
        {"waves standardized, Euclidean", {wavyX, wavyY, wavyZ}, 90, true, polmare::kEuclidean, false},
        {"the variables", {wavyX, gridY, wavyZ, gridX}, 90, true, polmare::kCityBlock, true},
    };
    for (const Case& c : cases)
        for (const int method : {polmare::kNearestNeighbor, polmare::kFurthestNeighbor, polmare::kCentroidLinkage,
                                 polmare::kMedianLinkage, polmare::kGroupAverage, polmare::kWard})
            for (const int k : {1, 4}) {
                SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(method) + ", k " + std::to_string(k));
                polmare::ClusterSettings settings;
                settings.method = method;
                settings.metric = c.metric;
                settings.standardize = c.standardize;
                settings.clusterVariables = c.variables;
                settings.clusters = k;
                // Four variables in four clusters would leave nothing to merge.
                if (c.variables && k == 4)
                    continue;
                const auto a = polmare::ComputeClusterAnalysis(c.columns, c.rows, settings);
                ASSERT_EQ(a.errorId, 0);
                const auto items = polmare::PrepareClusterItems(c.columns, c.rows, settings);
                // Built from the same settings as the run under test, so both start from the same
                // items and distances.
                const PlainClustering plain =
                    plainAgglomeration(items, polmare::ComputeItemDistances(items, c.columns, c.metric), method, k);
                EXPECT_EQ(a.scheduleFirst, plain.first);
                EXPECT_EQ(a.scheduleSecond, plain.second);
                // Exact equality even for doubles: ties must be broken alike, and Ward's running
                // sum must be added up in the same order.
                EXPECT_EQ(a.scheduleDistance, plain.distance);
                EXPECT_EQ(a.membership, plain.membership);
                EXPECT_EQ(a.displayPosition, plain.position);
            }
}

// Checks the four Ward clusters first, then reuses the finished analysis as the set of items for
// two other metrics.
TEST(ComputeClusterAnalysis, WardCentroidsAndDistancesMatchR)
{
    const DataSet set = ReadDataSet("USArrests");
    const auto reference = ReadReference("cluster.csv");
    const auto ward = cluster(set, polmare::kWard, polmare::kSquaredEuclidean, 4);
    ASSERT_EQ(ward.errorId, 0);
    // The sizes add up to the 50 rows, so no item is lost or counted twice.
    EXPECT_EQ(ward.sizes, (std::vector<int>{7, 12, 19, 12}));
    const auto centroids = reference.select({"ward4", "centroid"});
    ASSERT_EQ(ward.centroids.size(), centroids.size());
    // The tolerance scales with the reference value, which must not be negative, or the comparison
    // could not succeed.
    for (std::size_t i = 0; i < centroids.size(); ++i)
        EXPECT_NEAR(ward.centroids[i], centroids[i], 1e-12 * centroids[i]) << i;

    const struct {
        const char* name;
        int metric;
    } distances[] = {{"euclidean", polmare::kEuclidean}, {"manhattan", polmare::kCityBlock}};
    for (const auto& d : distances) {
        // The distances follow the metric passed here, not the squared Euclidean one of the Ward
        // run.
        const auto triangle = polmare::ComputeItemDistances(ward, set.columns(kArrests), d.metric);
        const auto expected = reference.select({d.name, "distance"});
        ASSERT_EQ(triangle.size(), expected.size()) << d.name;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(triangle[i], expected[i], 1e-12 * expected[i]) << d.name << " " << i;
    }
}

// Starts k-means from fixed rows, which makes the partition and the cluster numbers reproducible:
// the first seed's cluster is compared as 0, the second's as 1, and so on.
TEST(ComputeClusterAnalysis, KMeansFromSeedRows)
{
    struct Case {
        const char* name;
        const char* data;
        std::vector<std::string> columns;
        std::vector<int> seeds;
        int metric;
        bool standardize;
        // False where only the partition is compared with the reference and not the number of
        // passes.
        bool checkPasses;
    };
    const Case cases[] = {
        {"usarrests_sqeuclidean", "USArrests", kArrests, {5, 10, 23, 36}, polmare::kSquaredEuclidean, true, true},
        {"usarrests_cityblock", "USArrests", kArrests, {5, 10, 23, 36}, polmare::kCityBlock, true, true},
        {"iris_euclidean",
         "iris",
         {"Sepal.Length", "Sepal.Width", "Petal.Length", "Petal.Width"},
         {1, 51, 101},
         polmare::kEuclidean,
         false,
         true},
        // The same partition as R's kmeans(algorithm = "MacQueen") from those seeds.
        {"usarrests_macqueen", "USArrests", kArrests, {5, 10, 23, 36}, polmare::kSquaredEuclidean, true, false},
    };
    const auto reference = ReadReference("cluster.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataSet set = ReadDataSet(c.data);
        polmare::ClusterSettings settings;
        settings.method = polmare::kKMeans;
        settings.metric = c.metric;
        settings.standardize = c.standardize;
        // The number of clusters follows from the seeds, one for each, so the two cannot disagree.
        settings.clusters = static_cast<int>(c.seeds.size());
        std::copy(c.seeds.begin(), c.seeds.end(), settings.seeds.begin());
        const auto a = polmare::ComputeClusterAnalysis(set.columns(c.columns), set.rows, settings);
        ASSERT_EQ(a.errorId, 0);
        const auto expected = reference.select({c.name, "kmeans"});
        ASSERT_EQ(a.membership.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(a.membership[i], static_cast<int>(expected[i])) << i;
        if (c.checkPasses) {
            // The reference keeps the pass count as a single value under its own key.
            EXPECT_EQ(a.kMeansPasses, static_cast<int>(reference.select({c.name, "passes"})[0]));
        }
    }
}

// Three parts: a distance matrix recognized among the columns, the same matrix with a negative
// entry, and settings that must each end in their own error id.
TEST(ComputeClusterAnalysis, TypedDistanceMatrixAndBadSettings)
{
    // Four items at distances typed into four columns, the rows below them empty.
    const double m = -32768.0;
    // Single linkage joins items 0 and 1 at 2, then 2 and 3 at 4, and stops at two clusters before
    // the remaining gap of 5 is bridged.
    const std::vector<std::vector<double>> typed{{0, 2, 6, 10, m}, {2, 0, 5, 9, m}, {6, 5, 0, 4, m}, {10, 9, 4, 0, m}};
    const std::vector<std::span<const double>> matrix(typed.begin(), typed.end());
    polmare::ClusterSettings settings;
    settings.clusters = 2;
    settings.method = polmare::kNearestNeighbor;
    const auto a = polmare::ComputeClusterAnalysis(matrix, 5, settings);
    ASSERT_EQ(a.errorId, 0);
    EXPECT_TRUE(a.distanceMatrix);
    EXPECT_EQ(a.items, 4);
    EXPECT_EQ(a.scheduleDistance, (std::vector<double>{2, 4}));
    EXPECT_EQ(a.membership, (std::vector<int>{0, 0, 1, 1}));

    std::vector<std::vector<double>> negative = typed;
    // Both mirror entries change, so the matrix stays symmetric and the sign is the only thing out
    // of order.
    negative[3][0] = negative[0][3] = -1;
    const std::vector<std::span<const double>> negativeMatrix(negative.begin(), negative.end());
    EXPECT_TRUE(polmare::ComputeClusterAnalysis(negativeMatrix, 5, settings).negativeDistance);

    const DataSet set = ReadDataSet("USArrests");
    struct Case {
        const char* name;
        int method;
        int clusters;
        std::vector<int> seeds;
        bool matrixInput;
        int errorId;
    };
    // The limits are tried one step beyond: 51 clusters or seed row 51 for 50 rows, and 17
    // clusters for k-means. The last case has valid, distinct seeds, so only the kind of input can
    // cause its error.
    const Case cases[] = {
        {"no cluster asked for", polmare::kWard, 0, {}, false, polmare::kInvalidData},
        {"more clusters than items", polmare::kWard, 51, {}, false, polmare::kTooManyClusters},
        {"k-means beyond sixteen clusters", polmare::kKMeans, 17, {}, false, polmare::kTooManyClusters},
        {"seed beyond the rows", polmare::kKMeans, 2, {1, 51}, false, polmare::kSeedNotComplete},
        {"equal seeds", polmare::kKMeans, 2, {7, 7}, false, polmare::kEqualSeeds},
        {"k-means on a distance matrix", polmare::kKMeans, 2, {1, 2}, true, polmare::kKMeansOnDistances},
    };
    for (const Case& c : cases) {
        polmare::ClusterSettings s;
        s.method = c.method;
        s.clusters = c.clusters;
        std::copy(c.seeds.begin(), c.seeds.end(), s.seeds.begin());
        const auto result = c.matrixInput ? polmare::ComputeClusterAnalysis(matrix, 5, s)
                                          : polmare::ComputeClusterAnalysis(set.columns(kArrests), set.rows, s);
        EXPECT_EQ(result.errorId, c.errorId) << c.name;
    }
}

// Pins only the number of clusters and that each keeps an item, not which items go where.
TEST(ComputeClusterAnalysis, KMeansNeverEmptiesACluster)
{
    // Far from its seed's neighbours, every item would rather join the big cluster.
    const std::vector<double> x{0, 0.1, 0.2, 0.3, 10, 10.05};
    const std::vector<std::span<const double>> columns{x};
    polmare::ClusterSettings settings;
    settings.method = polmare::kKMeans;
    settings.standardize = false;
    settings.clusters = 3;
    // Rows 1, 2 and 5 hold 0, 0.1 and 10. As 0.2 and 0.3 lie nearer to 0.1 than to 0, the first
    // cluster can be left with its seed alone.
    settings.seeds[0] = 1;
    settings.seeds[1] = 2;
    settings.seeds[2] = 5;
    const auto a = polmare::ComputeClusterAnalysis(columns, 6, settings);
    ASSERT_EQ(a.errorId, 0);
    for (int size : a.sizes)
        EXPECT_GE(size, 1);
    // Without this check an empty list of sizes would pass the loop above.
    EXPECT_EQ(a.sizes.size(), 3U);
}

// Clusters the three columns instead of the four rows, so the seeds 1 and 3 name variables.
TEST(ComputeClusterAnalysis, KMeansOnVariablesJoinsEachToItsNearestSeed)
{
    // Variables have no centroid to move towards: the second lies nearer the first seed.
    const std::vector<double> first{1, 2, 3, 4};
    const std::vector<double> second{1.1, 2.2, 2.9, 4.2};
    const std::vector<double> third{4, 1, 3, 2};
    const std::vector<std::span<const double>> columns{first, second, third};
    polmare::ClusterSettings settings;
    settings.method = polmare::kKMeans;
    settings.clusterVariables = true;
    settings.clusters = 2;
    settings.seeds[0] = 1;
    settings.seeds[1] = 3;
    const auto a = polmare::ComputeClusterAnalysis(columns, 4, settings);
    ASSERT_EQ(a.errorId, 0);
    // In raw values the second variable is off the first by at most 0.2, but off the third by up
    // to 2.9.
    EXPECT_EQ(a.membership, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(a.sizes, (std::vector<int>{2, 1}));
    // Each variable is assigned once, so no pass is counted.
    EXPECT_EQ(a.kMeansPasses, 0);
}

} // namespace
