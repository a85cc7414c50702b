/*
 * Measures the distances between the items to be clustered and keeps them current as clusters
 * merge. They lie in one packed upper triangle, addressed through PairIndex, so its reader and its
 * writer must use the same item extent. ComputeItemDistances fills the triangle from a typed
 * matrix, from pairs of variables, or row by row from the observations. UpdateClusterDistances
 * then folds one merged label into another in place. A missing value marks a pair that has no
 * distance, and the update relies on that mark to pass over labels no longer in play.
 */
#include "modules/multivariate/cluster_distances.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "kit/large_block.h"
#include "modules/multivariate/cluster_analysis.h"
#include "records/missing_value.h"

namespace polmare {

using records::isMissing;
using records::kMissing;

void DistanceSum::add(double a, double b)
{
    const double d = a - b;
    sum_ += metric_ == kCityBlock ? std::fabs(d) : d * d;
}

// The root is taken here and not in the sum, so reading the value leaves the sum open for further
// terms. Differences of 3 and 4 give 25 as squared Euclidean, 5 as Euclidean and 7 as city block.
double DistanceSum::value() const { return metric_ == kEuclidean ? std::sqrt(sum_) : sum_; }

std::size_t PairIndex(int e, int i, int j)
{
    // Ordering the two indexes makes (i, j) and (j, i) share one position. With e = 4, the pair
    // (3, 1) gives a = 1, b = 3 and 4 - 1 + 1 = 4, after the three pairs of row 0 and the pair (1,
    // 2).
    const std::size_t a = static_cast<std::size_t>(i < j ? i : j);
    const std::size_t b = static_cast<std::size_t>(i < j ? j : i);
    const std::size_t n = static_cast<std::size_t>(e);
    // Rows 0 to a - 1 hold e - 1, e - 2, ..., e - a pairs.
    return a * n - a * (a + 1) / 2 + (b - a - 1);
}

namespace {

// The observations' distances row by row of the triangle: each row's sums run over the variables
// in their order, as DistanceSum adds them, many pairs at a time.
void observationDistances(const ClusterAnalysis& analysis, int metric, std::vector<double>& triangle)
{
    const int e = analysis.itemExtent;
    std::vector<int> unused;
    // Collected in increasing order, which the binary search below needs.
    for (int j = 0; j < e; ++j)
        if (!analysis.inUse[static_cast<std::size_t>(j)])
            unused.push_back(j);
    for (int i = 0; i + 1 < e; ++i) {
        // The row keeps the missing values the caller filled in.
        if (!analysis.inUse[static_cast<std::size_t>(i)])
            continue;
        const std::size_t first = PairIndex(e, i, i + 1);
        const std::size_t count = static_cast<std::size_t>(e - i - 1);
        double* row = triangle.data() + first;
        std::fill(row, row + count, 0.0);
        for (const auto& column : analysis.working) {
            const double xi = column[static_cast<std::size_t>(i)];
            const double* later = column.data() + i + 1;
            if (metric == kCityBlock)
                for (std::size_t j = 0; j < count; ++j)
                    row[j] += std::fabs(later[j] - xi);
            else
                for (std::size_t j = 0; j < count; ++j) {
                    const double d = later[j] - xi;
                    row[j] += d * d;
                }
        }
        if (metric == kEuclidean)
            for (std::size_t j = 0; j < count; ++j)
                row[j] = std::sqrt(row[j]);
        // Pairs with unused later items were summed along with the rest to keep the inner loops
        // free of tests; their meaningless results are overwritten here, after the roots.
        for (auto j = std::upper_bound(unused.begin(), unused.end(), i); j != unused.end(); ++j)
            row[static_cast<std::size_t>(*j - i - 1)] = kMissing;
    }
}

} // namespace

std::vector<double> ComputeItemDistances(const ClusterAnalysis& analysis, Columns columns, int metric)
{
    const int e = analysis.itemExtent;
    const std::size_t pairs = e > 1 ? static_cast<std::size_t>(e) * static_cast<std::size_t>(e - 1) / 2 : 0;
    std::vector<double> triangle;
    // The triangle is walked across its rows as well as along them: large pages also take far
    // fewer address translations to walk.
    orvan::ReserveLarge(triangle, pairs);
    triangle.assign(pairs, kMissing);
    if (!analysis.distanceMatrix && !analysis.variablesClustered) {
        observationDistances(analysis, metric, triangle);
        return triangle;
    }
    for (int i = 0; i < e; ++i)
        for (int j = i + 1; j < e; ++j) {
            double& d = triangle[PairIndex(e, i, j)];
            if (analysis.distanceMatrix) {
                // Typed distances are taken as they stand, whatever the metric.
                d = columns[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            } else {
                DistanceSum sum(metric);
                const auto& a = analysis.working[static_cast<std::size_t>(i)];
                const auto& b = analysis.working[static_cast<std::size_t>(j)];
                // Restricting the sum to complete rows keeps missing values out and bases every
                // pair of variables on the same rows.
                for (std::size_t r = 0; r < a.size(); ++r)
                    if (analysis.rowComplete[r])
                        sum.add(a[r], b[r]);
                d = sum.value();
            }
        }
    return triangle;
}

void UpdateClusterDistances(int method, int l, int m, std::vector<double>& triangle, int extent,
                            const std::vector<int>& sizes)
{
    // Read before the last loop, which also clears the pair (l, m).
    const double dlm = triangle[PairIndex(extent, l, m)];
    const double nl = sizes[static_cast<std::size_t>(l)];
    const double nm = sizes[static_cast<std::size_t>(m)];
    for (int k = 0; k < extent; ++k) {
        if (k == l || k == m)
            continue;
        double& dkl = triangle[PairIndex(extent, k, l)];
        // A missing distance means that k is not in use or was merged away earlier, so it has no
        // valid size either.
        if (isMissing(dkl))
            continue;
        const double dkm = triangle[PairIndex(extent, k, m)];
        dkl = LanceWilliams(method, dkl, dkm, dlm, sizes[static_cast<std::size_t>(k)], nl, nm);
    }
    for (int k = 0; k < extent; ++k)
        if (k != m)
            triangle[PairIndex(extent, k, m)] = kMissing;
}

} // namespace polmare
