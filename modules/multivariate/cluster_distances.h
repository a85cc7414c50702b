#pragma once

// The distance between two items as the cluster analysis measures it.

#include <span>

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

} // namespace polmare
