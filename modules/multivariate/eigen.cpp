/*
 * Finds the eigenvalues and eigenvectors of a symmetric matrix, stored row by row, by cyclic
 * Jacobi rotations. Each sweep visits the elements above the diagonal and rotates them to zero,
 * while the eigenvalues gather on a separate diagonal and the rotations build up in the columns of
 * v. The input matrix is overwritten on the way. Sorting is a function of its own, so a caller can
 * transform the vectors first and order them afterwards.
 */
#include "modules/multivariate/eigen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace polmare {
namespace {

constexpr double kConvergedOffDiagonal = 1e-15;

// x - s (y + x tau) and y + s (x - y tau), the two elements of a rotated pair.
void rotatePair(double& x, double& y, long double s, long double tau)
{
    // Both old values are saved first, because the new y still needs the old x.
    const long double g = x;
    const long double h = y;
    x = static_cast<double>(g - s * (h + g * tau));
    y = static_cast<double>(h + s * (g - h * tau));
}

// Tests whether g vanishes at double precision, although the sums themselves are carried in long
// double.
bool unchangedByAdding(long double value, long double g)
{
    return static_cast<double>(std::fabs(value) + g) == static_cast<double>(std::fabs(value));
}

} // namespace

bool JacobiEigen(std::vector<double>& a, int n, std::vector<double>& d, std::vector<double>& v, EigenOrder order)
{
    const std::size_t size = static_cast<std::size_t>(n);
    auto at = [size](int i, int j) { return static_cast<std::size_t>(i) * size + static_cast<std::size_t>(j); };
    v.assign(size * size, 0.0);
    for (int i = 0; i < n; ++i)
        v[at(i, i)] = 1.0;
    // The working vectors follow the order of the matrix, whatever it is.
    std::vector<long double> diagonal(size);
    std::vector<long double> b(size);
    // b holds the diagonal as it stood when the sweep began and z the sweep's accumulated changes.
    std::vector<long double> z(size, 0.0L);
    // The off-diagonal sum is judged against the largest diagonal element: a fixed limit would
    // take a covariance matrix of small numbers as diagonal, and would stop a correlation
    // matrix's vectors short of their last saved digits.
    double scale = 0.0;
    for (int i = 0; i < n; ++i) {
        diagonal[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(i)] = a[at(i, i)];
        scale = std::max(scale, std::fabs(a[at(i, i)]));
    }
    const double converged = kConvergedOffDiagonal * scale;

    bool done = false;
    for (int sweep = 0; sweep < kMaxJacobiSweeps && !done; ++sweep) {
        long double offDiagonal = 0;
        for (int p = 0; p < n - 1; ++p)
            for (int q = p + 1; q < n; ++q)
                offDiagonal += std::fabs(a[at(p, q)]);
        // The second test is for a zero matrix, whose limit is 0 and could never be undercut.
        if (static_cast<double>(offDiagonal) < converged || offDiagonal == 0) {
            done = true;
            break;
        }
        // The first three sweeps leave small elements for later: with n = 3 and an off-diagonal
        // sum of 0.9, those up to 0.02 are skipped.
        const long double threshold =
            sweep < 3 ? 0.2L * offDiagonal / (static_cast<long double>(n) * static_cast<long double>(n)) : 0.0L;
        for (int p = 0; p < n - 1; ++p) {
            for (int q = p + 1; q < n; ++q) {
                const std::size_t pq = at(p, q);
                const long double g = 100.0L * std::fabs(static_cast<long double>(a[pq]));
                long double& dp = diagonal[static_cast<std::size_t>(p)];
                long double& dq = diagonal[static_cast<std::size_t>(q)];
                // From the fifth sweep on, an element is simply cleared when even 100 times its
                // size would not change either diagonal value.
                if (sweep >= 4 && unchangedByAdding(dp, g) && unchangedByAdding(dq, g)) {
                    a[pq] = 0.0;
                    continue;
                }
                if (std::fabs(static_cast<long double>(a[pq])) <= threshold)
                    continue;
                long double h = dq - dp;
                long double t;
                // For a very large gap between the diagonals the short form avoids squaring a huge
                // theta. Otherwise the smaller root is taken, keeping the angle within 45 degrees;
                // equal diagonals give t = 1.
                if (unchangedByAdding(h, g)) {
                    t = a[pq] / h;
                } else {
                    const long double theta = 0.5L * h / a[pq];
                    t = 1.0L / (std::fabs(theta) + std::sqrt(1.0L + theta * theta));
                    if (theta < 0)
                        t = -t;
                }
                const long double c = 1.0L / std::sqrt(t * t + 1.0L);
                const long double s = t * c;
                const long double tau = s / (1.0L + c);
                h = t * a[pq];
                z[static_cast<std::size_t>(p)] -= h;
                z[static_cast<std::size_t>(q)] += h;
                dp -= h;
                dq += h;
                a[pq] = 0.0;
                // Three ranges of j keep every access in the upper triangle, so the lower one is
                // never read or updated.
                for (int j = 0; j < p; ++j)
                    rotatePair(a[at(j, p)], a[at(j, q)], s, tau);
                for (int j = p + 1; j < q; ++j)
                    rotatePair(a[at(p, j)], a[at(j, q)], s, tau);
                for (int j = q + 1; j < n; ++j)
                    rotatePair(a[at(p, j)], a[at(q, j)], s, tau);
                for (int j = 0; j < n; ++j)
                    rotatePair(v[at(j, p)], v[at(j, q)], s, tau);
            }
        }
        for (std::size_t i = 0; i < size; ++i) {
            // Rebuilding the diagonal from the sweep's total limits the rounding built up by many
            // small updates.
            b[i] += z[i];
            diagonal[i] = b[i];
            z[i] = 0;
        }
    }
    // On failure d is left untouched, while a and v have already been changed.
    if (!done)
        return false;
    d.resize(size);
    for (std::size_t i = 0; i < size; ++i)
        d[i] = static_cast<double>(diagonal[i]);
    if (order == EigenOrder::Descending)
        SortEigenDescending(d, v, n);
    // Clearing negatives after the sort keeps their order intact. This suits matrices without
    // truly negative eigenvalues, as any such value is also returned as 0.
    for (double& value : d)
        if (value < 0)
            value = 0.0;
    return true;
}

void SortEigenDescending(std::vector<double>& d, std::vector<double>& v, int n)
{
    const std::size_t size = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i + 1 < size; ++i) {
        std::size_t largest = i;
        // On a tie the later column wins, so values 2, 2, 1 still swap their first two columns.
        for (std::size_t j = i + 1; j < size; ++j)
            if (d[j] >= d[largest])
                largest = j;
        if (largest == i)
            continue;
        std::swap(d[i], d[largest]);
        for (std::size_t row = 0; row < size; ++row)
            std::swap(v[row * size + i], v[row * size + largest]);
    }
}

} // namespace polmare
