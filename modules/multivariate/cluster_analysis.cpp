#include "modules/multivariate/cluster_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "modules/multivariate/cluster_distances.h"
#include "modules/multivariate/column_statistics.h"
#include "modules/multivariate/error_ids.h"
#include "records/missing_value.h"

namespace polmare {
namespace {

using records::isMissing;
using records::kMissing;
using records::kMissingInt;

// More items than this would need a distance triangle of several gigabytes.
constexpr std::size_t kMaxPairs = std::size_t{1} << 27;

std::size_t idx(int value) { return static_cast<std::size_t>(value); }

double valueAt(std::span<const double> column, int row)
{
    return idx(row) < column.size() ? column[idx(row)] : kMissing;
}

// p columns whose first p rows hold a symmetric matrix with zero diagonal and whose later rows
// are empty.
bool isDistanceMatrix(Columns columns, int rows)
{
    const int p = static_cast<int>(columns.size());
    if (p == 0 || p > rows)
        return false;
    for (int v = 0; v < p; ++v) {
        for (int r = 0; r < rows; ++r)
            if (isMissing(valueAt(columns[idx(v)], r)) != (r >= p))
                return false;
        if (columns[idx(v)][idx(v)] != 0.0)
            return false;
    }
    for (int i = 0; i < p; ++i)
        for (int j = i + 1; j < p; ++j)
            if (columns[idx(j)][idx(i)] != columns[idx(i)][idx(j)])
                return false;
    return true;
}

// Relabels the clusters 0 to k - 1 in increasing order of their labels; returns the labels.
std::vector<int> relabel(ClusterAnalysis& a, const std::vector<int>& labelSizes)
{
    std::vector<int> labels;
    for (int item = 0; item < a.itemExtent; ++item)
        if (a.inUse[idx(item)] && a.membership[idx(item)] == item && labelSizes[idx(item)] > 0)
            labels.push_back(item);
    std::vector<int> number(idx(a.itemExtent), kMissingInt);
    for (std::size_t c = 0; c < labels.size(); ++c)
        number[idx(labels[c])] = static_cast<int>(c);
    for (int& cluster : a.membership)
        if (cluster != kMissingInt)
            cluster = number[idx(cluster)];
    a.sizes.clear();
    for (int label : labels)
        a.sizes.push_back(labelSizes[idx(label)]);
    return labels;
}

// The greedy agglomeration: at each stage the pair of labels (l, m), l < m, at the smallest
// distance joins, the first in row order among equal ones (then the smaller m), and m's
// distances are folded into l's by the Lance-Williams update. Each row keeps its smallest
// distance to a later label, so that a stage scans the rows' minima and rescans only the rows
// whose nearest label was one of the two that joined: O(n^2) on typical data. Every comparison
// and every update is made in the order of the plain scan over all pairs, so the schedule, its
// distances and the ties come out as that scan gives them (the faster nearest-neighbour chains
// would join pairs in another order, and rounding the updates another way can turn a near-tie).
class Agglomeration {
public:
    Agglomeration(std::vector<double>& triangle, int extent, const std::vector<int>& inUse, int method)
        : d_(triangle), method_(method), e_(extent), rowStart_(idx(extent), 0), rowMin_(idx(extent), 0.0),
          rowArg_(idx(extent), -1)
    {
        // Row l's pair (l, m) at rowStart_[l] + m.
        for (int l = 0; l < e_; ++l) {
            rowStart_[idx(l)] = static_cast<std::ptrdiff_t>(PairIndex(std::max(e_, 2), l, l + 1)) - l - 1;
            if (inUse[idx(l)])
                active_.push_back(l);
        }
        for (int l : active_)
            rescan(l);
    }

    // The pair of labels (l, m), l < m, at the smallest distance; false when no pair is left.
    bool closest(int& l, int& m) const
    {
        l = -1;
        for (int row : active_)
            if (rowArg_[idx(row)] >= 0 && (l < 0 || rowMin_[idx(row)] < rowMin_[idx(l)]))
                l = row;
        if (l < 0)
            return false;
        m = rowArg_[idx(l)];
        return true;
    }

    double distance(int l, int m) const { return d_[at(l, m)]; }

    // Folds m into l; the sizes are those before the merge. One pass over the labels makes
    // UpdateClusterDistances' update (every other label's distance to l anew, to m gone) and
    // refreshes the rows before m: a row whose nearest label was l or m is scanned again, a row
    // before l may find l nearer now.
    void merge(int l, int m, const std::vector<int>& sizes)
    {
        const double dlm = d_[at(l, m)];
        const double nl = sizes[idx(l)];
        const double nm = sizes[idx(m)];
        // The pairs of the labels before l (and m) lie one to a row: fetched a few rows ahead.
        constexpr std::size_t kAhead = 8;
        const std::size_t count = active_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) {
                const int ahead = active_[i + kAhead];
                if (ahead < l)
                    __builtin_prefetch(&d_[at(ahead, l)], 1);
                if (ahead < m)
                    __builtin_prefetch(&d_[at(ahead, m)], 1);
            }
            const int k = active_[i];
            if (k == l || k == m)
                continue;
            double& dkl = d_[at(k, l)];
            double& dkm = d_[at(k, m)];
            if (!isMissing(dkl))
                dkl = LanceWilliams(method_, dkl, dkm, dlm, sizes[idx(k)], nl, nm);
            dkm = kMissing;
            if (k > m || rowArg_[idx(k)] < 0)
                continue;
            if (rowArg_[idx(k)] == l || rowArg_[idx(k)] == m) {
                rescan(k);
            } else if (k < l) {
                if (!isMissing(dkl) && (dkl < rowMin_[idx(k)] || (dkl == rowMin_[idx(k)] && l < rowArg_[idx(k)]))) {
                    rowMin_[idx(k)] = dkl;
                    rowArg_[idx(k)] = l;
                }
            }
        }
        d_[at(l, m)] = kMissing;
        active_.erase(std::lower_bound(active_.begin(), active_.end(), m));
        rowArg_[idx(m)] = -1;
        rescan(l);
    }

private:
    std::size_t at(int i, int j) const
    {
        return i < j ? static_cast<std::size_t>(rowStart_[idx(i)] + j) : static_cast<std::size_t>(rowStart_[idx(j)] + i);
    }

    // The smallest distance of row l to a later label, the first of equal ones.
    void rescan(int l)
    {
        rowArg_[idx(l)] = -1;
        const std::ptrdiff_t row = rowStart_[idx(l)];
        for (auto k = std::upper_bound(active_.begin(), active_.end(), l); k != active_.end(); ++k) {
            const double d = d_[static_cast<std::size_t>(row + *k)];
            if (!isMissing(d) && (rowArg_[idx(l)] < 0 || d < rowMin_[idx(l)])) {
                rowMin_[idx(l)] = d;
                rowArg_[idx(l)] = *k;
            }
        }
    }

    std::vector<double>& d_;
    int method_;
    int e_;
    std::vector<std::ptrdiff_t> rowStart_;
    std::vector<double> rowMin_;
    std::vector<int> rowArg_;
    std::vector<int> active_; // the labels in use, in increasing order
};

void agglomerate(ClusterAnalysis& a, std::vector<double>& triangle, int method, int k)
{
    const int e = a.itemExtent;
    std::vector<int> sizes(idx(e), kMissingInt);
    for (int item = 0; item < e; ++item)
        if (a.inUse[idx(item)])
            sizes[idx(item)] = 1;
    // Each cluster's items in display order, a list from its label: a merge puts m's block
    // directly after l's, and the blocks stay in the order of their labels.
    std::vector<int> next(idx(e), -1);
    std::vector<int> last(idx(e));
    for (int item = 0; item < e; ++item)
        last[idx(item)] = item;
    Agglomeration agglomeration(triangle, e, a.inUse, method);
    double cumulative = 0.0;
    for (int clusters = a.items; clusters > k; --clusters) {
        int l = 0, m = 0;
        if (!agglomeration.closest(l, m))
            break;
        const double distance = agglomeration.distance(l, m);
        next[idx(last[idx(l)])] = m;
        last[idx(l)] = last[idx(m)];
        agglomeration.merge(l, m, sizes);
        sizes[idx(l)] += sizes[idx(m)];
        sizes[idx(m)] = kMissingInt;
        a.scheduleFirst.push_back(l);
        a.scheduleSecond.push_back(m);
        if (method == kWard) {
            cumulative += distance / 2;
            a.scheduleDistance.push_back(cumulative);
        } else {
            a.scheduleDistance.push_back(distance);
        }
    }
    a.displayPosition.assign(idx(e), kMissingInt);
    int position = 0;
    for (int label = 0; label < e; ++label)
        if (a.inUse[idx(label)] && sizes[idx(label)] != kMissingInt)
            for (int item = label; item >= 0; item = next[idx(item)]) {
                a.membership[idx(item)] = label;
                a.displayPosition[idx(item)] = position++;
            }
    a.representatives = relabel(a, sizes);
}

double distanceToCentroid(const ClusterAnalysis& a, int item, int cluster, int k, int metric,
                          const std::vector<double>& centroids)
{
    DistanceSum sum(metric);
    for (std::size_t v = 0; v < a.working.size(); ++v)
        sum.add(a.working[v][idx(item)], centroids[v * idx(k) + idx(cluster)]);
    return sum.value();
}

// The mean of each variable over the members of one cluster, in item order.
void clusterCentroid(const ClusterAnalysis& a, Columns columns, bool fromWorking, int cluster, int k,
                     std::vector<double>& centroids)
{
    for (std::size_t v = 0; v < a.working.size(); ++v) {
        long double sum = 0;
        int count = 0;
        for (int item = 0; item < a.itemExtent; ++item)
            if (a.inUse[idx(item)] && a.membership[idx(item)] == cluster) {
                sum += fromWorking ? a.working[v][idx(item)] : columns[v][idx(item)];
                ++count;
            }
        centroids[v * idx(k) + idx(cluster)] = count > 0 ? static_cast<double>(sum / count) : 0.0;
    }
}

void computeCentroids(ClusterAnalysis& a, Columns columns, bool fromWorking, int k)
{
    a.centroids.assign(a.working.size() * idx(k), 0.0);
    for (int c = 0; c < k; ++c)
        clusterCentroid(a, columns, fromWorking, c, k, a.centroids);
}

void kMeans(ClusterAnalysis& a, Columns columns, const std::vector<double>& triangle, const ClusterSettings& settings)
{
    const int e = a.itemExtent;
    const int k = settings.clusters;
    std::vector<int> sizes(idx(e), 0);
    std::fill(a.membership.begin(), a.membership.end(), kMissingInt);
    std::vector<int> seeds;
    for (int c = 0; c < k; ++c) {
        const int seed = settings.seeds[idx(c)] - 1;
        seeds.push_back(seed);
        a.membership[idx(seed)] = seed;
        sizes[idx(seed)] = 1;
    }
    for (int item = 0; item < e; ++item) {
        if (a.membership[idx(item)] != kMissingInt)
            continue;
        int best = -1;
        double bestDistance = 0;
        for (int seed : seeds) {
            const double d = triangle[PairIndex(e, item, seed)];
            if (!isMissing(d) && (best < 0 || d < bestDistance)) {
                best = seed;
                bestDistance = d;
            }
        }
        if (best >= 0) {
            a.membership[idx(item)] = best;
            ++sizes[idx(best)];
        }
    }
    a.representatives = relabel(a, sizes);
    for (int c = 0; c < k; ++c)
        a.representatives[idx(c)] = c;
    // Variables have no centroids to move towards: they stay with their nearest seed.
    if (a.variablesClustered)
        return;

    computeCentroids(a, columns, true, k);
    // Every move takes an item from a cluster of at least two to a strictly nearer centroid;
    // the cap only guards against a metric under which such moves could go round in a circle.
    const int passLimit = std::max(100, 10 * a.items);
    bool moved = true;
    while (moved && a.kMeansPasses < passLimit) {
        moved = false;
        ++a.kMeansPasses;
        for (int item = 0; item < e && !moved; ++item) {
            if (a.membership[idx(item)] == kMissingInt)
                continue;
            for (int c = 0; c < k; ++c) {
                const int current = a.membership[idx(item)];
                if (c == current || a.sizes[idx(current)] < 2)
                    continue;
                if (distanceToCentroid(a, item, c, k, settings.metric, a.centroids) <
                    distanceToCentroid(a, item, current, k, settings.metric, a.centroids)) {
                    --a.sizes[idx(current)];
                    ++a.sizes[idx(c)];
                    a.membership[idx(item)] = c;
                    clusterCentroid(a, columns, true, current, k, a.centroids);
                    clusterCentroid(a, columns, true, c, k, a.centroids);
                    moved = true;
                }
            }
        }
    }
}

int checkSettings(const ClusterAnalysis& a, const ClusterSettings& settings, int rows)
{
    const int k = settings.clusters;
    if (k < 1)
        return kInvalidData;
    if (k > a.items)
        return kTooManyClusters;
    if (settings.method != kKMeans)
        return 0;
    if (a.distanceMatrix)
        return kKMeansOnDistances;
    if (k > kMaxSeeds)
        return kTooManyClusters;
    for (int c = 0; c < k; ++c) {
        const int seed = settings.seeds[idx(c)];
        const bool valid = a.variablesClustered ? seed >= 1 && seed <= a.p
                                                : seed >= 1 && seed <= rows && a.rowComplete[idx(seed - 1)];
        if (!valid)
            return kSeedNotComplete;
        for (int earlier = 0; earlier < c; ++earlier)
            if (settings.seeds[idx(earlier)] == seed)
                return kEqualSeeds;
    }
    return 0;
}

} // namespace

ClusterAnalysis PrepareClusterItems(Columns columns, int rows, const ClusterSettings& settings)
{
    ClusterAnalysis a;
    const int p = static_cast<int>(columns.size());
    a.p = p;
    a.distanceMatrix = isDistanceMatrix(columns, rows);
    if (a.distanceMatrix)
        for (int i = 0; i < p && !a.negativeDistance; ++i)
            for (int j = i + 1; j < p; ++j)
                if (columns[idx(j)][idx(i)] < 0.0)
                    a.negativeDistance = true;
    a.variablesClustered = settings.clusterVariables && !a.distanceMatrix;

    a.rowComplete.assign(idx(rows), 0);
    a.working.assign(idx(p), std::vector<double>(idx(rows), kMissing));
    std::vector<int> complete;
    for (int r = 0; r < rows; ++r) {
        bool present = true;
        for (int v = 0; v < p; ++v) {
            a.working[idx(v)][idx(r)] = valueAt(columns[idx(v)], r);
            present = present && !isMissing(a.working[idx(v)][idx(r)]);
        }
        if (present && p > 0) {
            a.rowComplete[idx(r)] = 1;
            complete.push_back(r);
        }
    }
    a.completeRows = static_cast<int>(complete.size());
    if (settings.standardize && !a.distanceMatrix)
        for (auto& column : a.working) {
            const long double mean = MeanOfRows(column, complete);
            long double squares = 0;
            for (int r : complete)
                squares += (column[idx(r)] - mean) * (column[idx(r)] - mean);
            const long double sd = complete.size() < 2 ? 0.0L : std::sqrt(squares / (complete.size() - 1));
            // A column without spread is only centred.
            for (double& value : column)
                if (!isMissing(value))
                    value = static_cast<double>(sd > 0 ? (value - mean) / sd : value - mean);
        }

    if (a.variablesClustered || a.distanceMatrix) {
        a.items = p;
        a.itemExtent = p;
        a.inUse.assign(idx(p), 1);
    } else {
        a.items = a.completeRows;
        a.itemExtent = complete.empty() ? 1 : complete.back() + 1;
        a.inUse.assign(idx(a.itemExtent), 0);
        std::copy_n(a.rowComplete.begin(), std::min(rows, a.itemExtent), a.inUse.begin());
    }
    a.membership.assign(idx(a.itemExtent), kMissingInt);
    for (int item = 0; item < a.itemExtent; ++item)
        if (a.inUse[idx(item)])
            a.membership[idx(item)] = item;
    return a;
}

ClusterAnalysis ComputeClusterAnalysis(Columns columns, int rows, const ClusterSettings& settings)
{
    ClusterAnalysis a = PrepareClusterItems(columns, rows, settings);
    if ((a.errorId = checkSettings(a, settings, rows)) != 0)
        return a;
    const std::size_t e = idx(a.itemExtent);
    if (e * (e - 1) / 2 > kMaxPairs) {
        a.errorId = kOutOfMemory;
        return a;
    }
    std::vector<double> triangle = ComputeItemDistances(a, columns, settings.metric);
    if (settings.method == kKMeans)
        kMeans(a, columns, triangle, settings);
    else
        agglomerate(a, triangle, settings.method, settings.clusters);
    if (!a.variablesClustered && !a.distanceMatrix)
        computeCentroids(a, columns, false, settings.clusters);
    return a;
}

} // namespace polmare
