#include "modules/multivariate/cluster_distances.h"

#include <cmath>
#include <cstddef>
#include <vector>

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

double DistanceSum::value() const { return metric_ == kEuclidean ? std::sqrt(sum_) : sum_; }

std::size_t PairIndex(int e, int i, int j)
{
    const std::size_t a = static_cast<std::size_t>(i < j ? i : j);
    const std::size_t b = static_cast<std::size_t>(i < j ? j : i);
    const std::size_t n = static_cast<std::size_t>(e);
    // Rows 0 to a - 1 hold e - 1, e - 2, ..., e - a pairs.
    return a * n - a * (a + 1) / 2 + (b - a - 1);
}

std::vector<double> ComputeItemDistances(const ClusterAnalysis& analysis, Columns columns, int metric)
{
    const int e = analysis.itemExtent;
    const std::size_t pairs = e > 1 ? static_cast<std::size_t>(e) * static_cast<std::size_t>(e - 1) / 2 : 0;
    std::vector<double> triangle(pairs, kMissing);
    for (int i = 0; i < e; ++i)
        for (int j = i + 1; j < e; ++j) {
            double& d = triangle[PairIndex(e, i, j)];
            if (analysis.distanceMatrix) {
                d = columns[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            } else if (analysis.variablesClustered) {
                DistanceSum sum(metric);
                const auto& a = analysis.working[static_cast<std::size_t>(i)];
                const auto& b = analysis.working[static_cast<std::size_t>(j)];
                for (std::size_t r = 0; r < a.size(); ++r)
                    if (analysis.rowComplete[r])
                        sum.add(a[r], b[r]);
                d = sum.value();
            } else if (analysis.inUse[static_cast<std::size_t>(i)] && analysis.inUse[static_cast<std::size_t>(j)]) {
                DistanceSum sum(metric);
                for (const auto& column : analysis.working)
                    sum.add(column[static_cast<std::size_t>(i)], column[static_cast<std::size_t>(j)]);
                d = sum.value();
            }
        }
    return triangle;
}

void UpdateClusterDistances(int method, int l, int m, std::vector<double>& triangle, int extent,
                            const std::vector<int>& sizes)
{
    const double dlm = triangle[PairIndex(extent, l, m)];
    const double nl = sizes[static_cast<std::size_t>(l)];
    const double nm = sizes[static_cast<std::size_t>(m)];
    for (int k = 0; k < extent; ++k) {
        if (k == l || k == m)
            continue;
        double& dkl = triangle[PairIndex(extent, k, l)];
        if (isMissing(dkl))
            continue;
        const double dkm = triangle[PairIndex(extent, k, m)];
        const double nk = sizes[static_cast<std::size_t>(k)];
        double al = 0.5, am = 0.5, beta = 0.0, gamma = 0.0;
        switch (method) {
        case kNearestNeighbor:
            gamma = -0.5;
            break;
        case kFurthestNeighbor:
            gamma = 0.5;
            break;
        case kCentroidLinkage:
            al = nl / (nl + nm);
            am = nm / (nl + nm);
            beta = -nl * nm / ((nl + nm) * (nl + nm));
            break;
        case kMedianLinkage:
            beta = -0.25;
            break;
        case kGroupAverage:
            al = nl / (nl + nm);
            am = nm / (nl + nm);
            break;
        case kWard:
            al = (nk + nl) / (nk + nl + nm);
            am = (nk + nm) / (nk + nl + nm);
            beta = -nk / (nk + nl + nm);
            break;
        default:
            break;
        }
        dkl = al * dkl + am * dkm + beta * dlm + gamma * std::fabs(dkl - dkm);
    }
    for (int k = 0; k < extent; ++k)
        if (k != m)
            triangle[PairIndex(extent, k, m)] = kMissing;
}

} // namespace polmare
