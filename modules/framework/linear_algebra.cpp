#include "modules/framework/linear_algebra.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace modframework {
namespace {

constexpr double kPivotTolerance = 1e-10;

std::size_t at(int i, int j, int n)
{
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
}

} // namespace

bool LUDecompose(std::vector<double>& a, int n, std::vector<int>& order, double& sign)
{
    order.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    sign = 1.0;
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(a[at(i, k, n)]) > std::fabs(a[at(pivot, k, n)]))
                pivot = i;
        if (std::fabs(a[at(pivot, k, n)]) < kPivotTolerance)
            return false;
        if (pivot != k) {
            for (int j = 0; j < n; ++j)
                std::swap(a[at(k, j, n)], a[at(pivot, j, n)]);
            std::swap(order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(pivot)]);
            sign = -sign;
        }
        for (int i = k + 1; i < n; ++i) {
            const double factor = a[at(i, k, n)] / a[at(k, k, n)];
            a[at(i, k, n)] = factor;
            for (int j = k + 1; j < n; ++j)
                a[at(i, j, n)] -= factor * a[at(k, j, n)];
        }
    }
    return true;
}

bool InvertMatrix(const std::vector<double>& a, int n, std::vector<double>& inverse)
{
    std::vector<double> lu = a;
    std::vector<int> order;
    double sign = 1.0;
    if (!LUDecompose(lu, n, order, sign))
        return false;
    inverse.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int column = 0; column < n; ++column) {
        for (int i = 0; i < n; ++i) {
            double sum = order[static_cast<std::size_t>(i)] == column ? 1.0 : 0.0;
            for (int j = 0; j < i; ++j)
                sum -= lu[at(i, j, n)] * x[static_cast<std::size_t>(j)];
            x[static_cast<std::size_t>(i)] = sum;
        }
        for (int i = n - 1; i >= 0; --i) {
            double sum = x[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < n; ++j)
                sum -= lu[at(i, j, n)] * x[static_cast<std::size_t>(j)];
            x[static_cast<std::size_t>(i)] = sum / lu[at(i, i, n)];
        }
        for (int i = 0; i < n; ++i)
            inverse[at(i, column, n)] = x[static_cast<std::size_t>(i)];
    }
    return true;
}

} // namespace modframework
