#pragma once

// The distance between two items as the cluster analysis measures it.

#include <cmath>
#include <span>

#include "modules/multivariate/cluster_analysis.h"

namespace polmare {

// The sum over coordinates of the squared differences (squared Euclidean; Euclidean takes its
// square root once) or of the absolute differences (city block).
class DistanceSum {
public:
    explicit DistanceSum(int metric) : metric_(metric) {}
    void add(double a, double b);
    double value() const;

private:
    int metric_;
    double sum_ = 0.0;
};

// The Lance-Williams update: the distance from cluster k to the union of l and m, from the
// distances before the merge and the three clusters' sizes.
inline double LanceWilliams(int method, double dkl, double dkm, double dlm, double nk, double nl, double nm)
{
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
    return al * dkl + am * dkm + beta * dlm + gamma * std::fabs(dkl - dkm);
}

} // namespace polmare
