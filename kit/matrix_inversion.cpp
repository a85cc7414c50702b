#include "kit/matrix_inversion.h"

#include <cmath>
#include <utility>

namespace orvan {

int LUDecompose(std::span<double> matrix, int n, std::vector<int>& permutation, double& parity)
{
    auto a = [&](int i, int j) -> double& { return matrix[static_cast<std::size_t>(i) * n + j]; };
    permutation.assign(static_cast<std::size_t>(n), 0);
    parity = 1.0;
    std::vector<double> scale(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double largest = 0.0;
        for (int j = 0; j < n; ++j)
            largest = std::max(largest, std::fabs(a(i, j)));
        if (largest == 0.0)
            return kLinearlyDependentMessage;
        scale[i] = 1.0 / largest;
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a(i, j);
            for (int k = 0; k < i; ++k)
                sum -= a(i, k) * a(k, j);
            a(i, j) = sum;
        }
        double largest = 0.0;
        int pivot = j;
        for (int i = j; i < n; ++i) {
            double sum = a(i, j);
            for (int k = 0; k < j; ++k)
                sum -= a(i, k) * a(k, j);
            a(i, j) = sum;
            // Among equal scaled values the later row wins.
            if (scale[i] * std::fabs(sum) >= largest) {
                largest = scale[i] * std::fabs(sum);
                pivot = i;
            }
        }
        const double pivotScale = scale[pivot];
        if (pivot != j) {
            for (int k = 0; k < n; ++k)
                std::swap(a(pivot, k), a(j, k));
            parity = -parity;
            scale[pivot] = scale[j];
        }
        permutation[j] = pivot;
        // Zero is judged against the size of the pivot's row, so that a matrix refuses alike in
        // any units: the cross products of values in billionths are of 1e-18.
        if (std::fabs(a(j, j)) * pivotScale <= kSingularPivot)
            return kLinearlyDependentMessage;
        if (j != n - 1)
            for (int i = j + 1; i < n; ++i)
                a(i, j) /= a(j, j);
    }
    return 0;
}

void LUBackSubstitute(std::span<const double> lu, int n, std::span<const int> permutation, std::span<double> b)
{
    auto a = [&](int i, int j) { return lu[static_cast<std::size_t>(i) * n + j]; };
    int first = -1;  // the first position whose right-hand side is nonzero
    for (int i = 0; i < n; ++i) {
        const int p = permutation[i];
        double sum = b[p];
        b[p] = b[i];
        if (first >= 0)
            for (int j = first; j < i; ++j)
                sum -= a(i, j) * b[j];
        else if (sum != 0.0)
            first = i;
        b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a(i, j) * b[j];
        b[i] = sum / a(i, i);
    }
}

int InvertMatrix(std::span<double> matrix, std::span<double> inverse, int n)
{
    std::vector<int> permutation;
    double parity = 1.0;
    if (const int message = LUDecompose(matrix, n, permutation, parity))
        return message;
    std::vector<double> column(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        std::fill(column.begin(), column.end(), 0.0);
        column[j] = 1.0;
        LUBackSubstitute(matrix, n, permutation, column);
        for (int i = 0; i < n; ++i)
            inverse[static_cast<std::size_t>(i) * n + j] = column[i];
    }
    return 0;
}

}  // namespace orvan
