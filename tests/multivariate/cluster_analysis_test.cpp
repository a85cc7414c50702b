// Cluster analysis against R's dist(), hclust() with each linkage, cutree() and kmeans().

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/multivariate/cluster_analysis.h"
#include "modules/multivariate/error_ids.h"
#include "tests/multivariate/reference_tables.h"

namespace {

using polmare::test::DataSet;
using polmare::test::ReadDataSet;
using polmare::test::ReadReference;

const std::vector<std::string> kArrests{"Murder", "Assault", "UrbanPop", "Rape"};

struct Metric {
    const char* name;
    int metric;
};
constexpr Metric kMetrics[] = {
    {"sqeuclidean", polmare::kSquaredEuclidean}, {"euclidean", polmare::kEuclidean}, {"cityblock", polmare::kCityBlock}};

polmare::ClusterAnalysis cluster(const DataSet& set, int method, int metric, int clusters, bool standardize = true)
{
    polmare::ClusterSettings settings;
    settings.method = method;
    settings.metric = metric;
    settings.clusters = clusters;
    settings.standardize = standardize;
    return polmare::ComputeClusterAnalysis(set.columns(kArrests), set.rows, settings);
}

TEST(ComputeClusterAnalysis, SchedulesAndMembershipsMatchHclust)
{
    struct Method {
        const char* name;
        int method;
    };
    const Method methods[] = {{"single", polmare::kNearestNeighbor},  {"complete", polmare::kFurthestNeighbor},
                              {"centroid", polmare::kCentroidLinkage}, {"median", polmare::kMedianLinkage},
                              {"average", polmare::kGroupAverage},     {"ward", polmare::kWard}};
    const DataSet set = ReadDataSet("USArrests");
    const auto reference = ReadReference("cluster.csv");
    for (const Method& method : methods)
        for (const Metric& metric : kMetrics) {
            const std::string name = std::string(method.name) + "_" + metric.name;
            SCOPED_TRACE(name);
            const auto full = cluster(set, method.method, metric.metric, 1);
            ASSERT_EQ(full.errorId, 0);
            const auto first = reference.select({name, "first"});
            const auto second = reference.select({name, "second"});
            const auto height = reference.select({name, "height"});
            ASSERT_EQ(full.scheduleDistance.size(), height.size());
            // Ward's schedule gives the running sum of half the merge distances.
            double cumulative = 0;
            for (std::size_t s = 0; s < height.size(); ++s) {
                EXPECT_EQ(full.scheduleFirst[s], static_cast<int>(first[s])) << s;
                EXPECT_EQ(full.scheduleSecond[s], static_cast<int>(second[s])) << s;
                cumulative += height[s] / 2;
                const double expected = method.method == polmare::kWard ? cumulative : height[s];
                EXPECT_NEAR(full.scheduleDistance[s], expected, 1e-12 * expected) << s;
            }
            const auto four = cluster(set, method.method, metric.metric, 4);
            ASSERT_EQ(four.errorId, 0);
            const auto cut = reference.select({name, "cut4"});
            for (std::size_t i = 0; i < cut.size(); ++i)
                EXPECT_EQ(four.membership[i], static_cast<int>(cut[i])) << i;
        }
}

TEST(ComputeClusterAnalysis, WardCentroidsAndDistancesMatchR)
{
    const DataSet set = ReadDataSet("USArrests");
    const auto reference = ReadReference("cluster.csv");
    const auto ward = cluster(set, polmare::kWard, polmare::kSquaredEuclidean, 4);
    ASSERT_EQ(ward.errorId, 0);
    EXPECT_EQ(ward.sizes, (std::vector<int>{7, 12, 19, 12}));
    const auto centroids = reference.select({"ward4", "centroid"});
    ASSERT_EQ(ward.centroids.size(), centroids.size());
    for (std::size_t i = 0; i < centroids.size(); ++i)
        EXPECT_NEAR(ward.centroids[i], centroids[i], 1e-12 * centroids[i]) << i;

    const struct {
        const char* name;
        int metric;
    } distances[] = {{"euclidean", polmare::kEuclidean}, {"manhattan", polmare::kCityBlock}};
    for (const auto& d : distances) {
        const auto triangle = polmare::ComputeItemDistances(ward, set.columns(kArrests), d.metric);
        const auto expected = reference.select({d.name, "distance"});
        ASSERT_EQ(triangle.size(), expected.size()) << d.name;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(triangle[i], expected[i], 1e-12 * expected[i]) << d.name << " " << i;
    }
}

TEST(ComputeClusterAnalysis, KMeansFromSeedRows)
{
    struct Case {
        const char* name;
        const char* data;
        std::vector<std::string> columns;
        std::vector<int> seeds;
        int metric;
        bool standardize;
        bool checkPasses;
    };
    const Case cases[] = {
        {"usarrests_sqeuclidean", "USArrests", kArrests, {5, 10, 23, 36}, polmare::kSquaredEuclidean, true, true},
        {"usarrests_cityblock", "USArrests", kArrests, {5, 10, 23, 36}, polmare::kCityBlock, true, true},
        {"iris_euclidean", "iris", {"Sepal.Length", "Sepal.Width", "Petal.Length", "Petal.Width"}, {1, 51, 101},
         polmare::kEuclidean, false, true},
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
        settings.clusters = static_cast<int>(c.seeds.size());
        std::copy(c.seeds.begin(), c.seeds.end(), settings.seeds.begin());
        const auto a = polmare::ComputeClusterAnalysis(set.columns(c.columns), set.rows, settings);
        ASSERT_EQ(a.errorId, 0);
        const auto expected = reference.select({c.name, "kmeans"});
        ASSERT_EQ(a.membership.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(a.membership[i], static_cast<int>(expected[i])) << i;
        if (c.checkPasses) {
            EXPECT_EQ(a.kMeansPasses, static_cast<int>(reference.select({c.name, "passes"})[0]));
        }
    }
}

TEST(ComputeClusterAnalysis, TypedDistanceMatrixAndBadSettings)
{
    // Four items at distances typed into four columns, the rows below them empty.
    const double m = -32768.0;
    const std::vector<std::vector<double>> typed{
        {0, 2, 6, 10, m}, {2, 0, 5, 9, m}, {6, 5, 0, 4, m}, {10, 9, 4, 0, m}};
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
    const Case cases[] = {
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

TEST(ComputeClusterAnalysis, KMeansNeverEmptiesACluster)
{
    // Far from its seed's neighbours, every item would rather join the big cluster.
    const std::vector<double> x{0, 0.1, 0.2, 0.3, 10, 10.05};
    const std::vector<std::span<const double>> columns{x};
    polmare::ClusterSettings settings;
    settings.method = polmare::kKMeans;
    settings.standardize = false;
    settings.clusters = 3;
    settings.seeds[0] = 1;
    settings.seeds[1] = 2;
    settings.seeds[2] = 5;
    const auto a = polmare::ComputeClusterAnalysis(columns, 6, settings);
    ASSERT_EQ(a.errorId, 0);
    for (int size : a.sizes)
        EXPECT_GE(size, 1);
    EXPECT_EQ(a.sizes.size(), 3U);
}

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
    EXPECT_EQ(a.membership, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(a.sizes, (std::vector<int>{2, 1}));
    EXPECT_EQ(a.kMeansPasses, 0);
}

} // namespace
