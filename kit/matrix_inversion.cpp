#include "kit/matrix_inversion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvan {

namespace {

// The power of two that brings a diagonal element of size d to between 1/2 and 2 when it scales
// its row and its column: -floor(e / 2) for d = m 2^e. A zero or unbounded diagonal keeps its
// units.
int halfExponent(double d)
{
    if (!(d > 0.0) || !std::isfinite(d))
        return 0;
    int e = 0;
    std::frexp(d, &e);
    return -static_cast<int>(std::floor(e / 2.0));
}

} // namespace

int LUDecompose(std::span<double> matrix, int n, std::vector<int>& permutation, double& parity)
{
    auto a = [&](int i, int j) -> double& { return matrix[static_cast<std::size_t>(i) * n + j]; };
    const auto count = static_cast<std::size_t>(n);
    permutation.assign(count, 0);
    parity = 1.0;
    // The matrix is decomposed as 2^e_i a_ij 2^e_j, near its correlation form and exactly so, so
    // that the pivots are chosen and judged alike in any units of its variables; its factors are
    // scaled back at the end.
    std::vector<int> exponent(count);
    for (int i = 0; i < n; ++i)
        exponent[i] = halfExponent(std::fabs(a(i, i)));
    bool representable = true;
    for (int i = 0; i < n && representable; ++i)
        for (int j = 0; j < n && representable; ++j)
            representable = !std::isfinite(a(i, j)) || std::isfinite(std::ldexp(a(i, j), exponent[i] + exponent[j]));
    if (!representable)
        std::fill(exponent.begin(), exponent.end(), 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a(i, j) = std::ldexp(a(i, j), exponent[i] + exponent[j]);
    // A pivot is judged against the geometric mean of the sizes of its row and column: their
    // diagonal elements (the largest of the row where the diagonal is 0). In a covariance matrix
    // that is the pivot of its correlation matrix.
    std::vector<double> scale(count);
    std::vector<double> rootSize(count);
    for (int i = 0; i < n; ++i) {
        double largest = 0.0;
        for (int j = 0; j < n; ++j)
            largest = std::max(largest, std::fabs(a(i, j)));
        if (largest == 0.0)
            return kLinearlyDependentMessage;
        scale[i] = 1.0 / largest;
        rootSize[i] = std::sqrt(a(i, i) != 0.0 ? std::fabs(a(i, i)) : largest);
    }
    std::vector<int> rowOf(count); // the row of the matrix as given that stands in row i
    for (int i = 0; i < n; ++i)
        rowOf[i] = i;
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
        if (pivot != j) {
            for (int k = 0; k < n; ++k)
                std::swap(a(pivot, k), a(j, k));
            parity = -parity;
            scale[pivot] = scale[j];
            std::swap(rowOf[pivot], rowOf[j]);
        }
        permutation[j] = pivot;
        if (std::fabs(a(j, j)) / (rootSize[rowOf[j]] * rootSize[j]) <= kSingularPivot)
            return kLinearlyDependentMessage;
        if (j != n - 1)
            for (int i = j + 1; i < n; ++i)
                a(i, j) /= a(j, j);
    }
    // P 2^E A 2^E = L' U' gives P A = (2^-E' L' 2^E') (2^-E' U' 2^-E), E' the exponents of the
    // rows in their new order.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a(i, j) = std::ldexp(a(i, j),
                                 i > j ? exponent[rowOf[j]] - exponent[rowOf[i]] : -exponent[rowOf[i]] - exponent[j]);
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
