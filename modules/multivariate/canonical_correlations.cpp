/*
 * Finds the canonical correlations of two sets of columns from their complete rows, by way of the
 * correlation matrix and an eigenvalue problem of the second set's size.
 * ComputeCanonicalCorrelations comes first; the tests and the canonical variables are then derived
 * from its result alone, or from it and the same columns. Each refusal sets the error id and
 * returns with only the fields filled so far, so the id has to be looked at before the
 * coefficients are used. Matrices are stored row by row.
 */
#include "modules/multivariate/canonical_correlations.h"

#include <cmath>
#include <cstddef>

#include "kit/distributions/distributions.h"
#include "modules/framework/linear_algebra.h"
#include "modules/multivariate/column_statistics.h"
#include "modules/multivariate/eigen.h"
#include "modules/multivariate/error_ids.h"
#include "modules/multivariate/matrix_products.h"
#include "records/missing_value.h"

namespace polmare {
namespace {

using records::isMissing;
using records::kMissing;

// Wilks' lambda at or below this stands for a canonical correlation of 1: no test.
constexpr double kSmallestTestedLambda = 1e-13;

// Copies a rectangle out of a square matrix of the given size, without range checks. With size 5,
// row0 = 0 and col0 = 3, entry (1, 0) of the part is entry 1 * 5 + 3 = 8 of the matrix.
std::vector<double> block(const std::vector<double>& matrix, int size, int row0, int rows, int col0, int cols)
{
    std::vector<double> part(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            part[static_cast<std::size_t>(i) * cols + j] =
                matrix[static_cast<std::size_t>(row0 + i) * size + static_cast<std::size_t>(col0 + j)];
    return part;
}

} // namespace

CanonicalCorrelations ComputeCanonicalCorrelations(Columns columns, int rows, int p1)
{
    CanonicalCorrelations c;
    const int p = static_cast<int>(columns.size());
    const int q = p - p1;
    c.p1 = p1;
    c.q = q;
    // The complete rows are counted first: the summary states their number beside any refusal.
    std::vector<int> complete;
    c.rowComplete.assign(static_cast<std::size_t>(rows), 0);
    for (int r = 0; r < rows; ++r) {
        bool present = true;
        for (const auto& column : columns)
            if (static_cast<std::size_t>(r) >= column.size() || isMissing(column[static_cast<std::size_t>(r)]))
                present = false;
        if (present) {
            c.rowComplete[static_cast<std::size_t>(r)] = 1;
            complete.push_back(r);
        }
    }
    c.completeRows = static_cast<int>(complete.size());
    // The extent is one past the last complete row: rows 0, 2 and 5 give 6. With no complete row
    // it is 1, not 0.
    c.rowExtent = complete.empty() ? 1 : complete.back() + 1;
    // One pair is made for each variable of the second set, and there cannot be more meaningful
    // pairs than variables in the smaller set. Sets of 3 and 2 go on, sets of 2 and 3 are refused.
    if (q > p1) {
        c.errorId = kSecondSetLarger;
        return c;
    }
    if (rows < p || q < 1) {
        c.errorId = kNotEnoughData;
        return c;
    }
    // Missing values can leave fewer complete rows than variables: no correlations then.
    if (c.completeRows < p) {
        c.errorId = kNotEnoughData;
        return c;
    }

    const std::size_t size = static_cast<std::size_t>(p);
    std::vector<long double> mean(size);
    c.means.resize(size);
    c.deviations.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        mean[i] = MeanOfRows(columns[i], complete);
        c.means[i] = static_cast<double>(mean[i]);
    }
    // The cross-products are summed in long double around the unrounded means; only the upper
    // triangle is computed and then mirrored.
    std::vector<long double> sums(size * size);
    for (std::size_t i = 0; i < size; ++i)
        for (std::size_t j = i; j < size; ++j) {
            long double s = 0;
            for (int r : complete)
                s += (columns[i][static_cast<std::size_t>(r)] - mean[i]) *
                     (columns[j][static_cast<std::size_t>(r)] - mean[j]);
            sums[i * size + j] = sums[j * size + i] = s;
        }
    c.correlations.assign(size * size, 0.0);
    for (std::size_t i = 0; i < size; ++i) {
        const long double sii = sums[i * size + i];
        // The divisor is the number of complete rows less 1: the values 1, 2 and 3 have a sum of
        // squares of 2 and a deviation of 1. The correlations below use the sums directly, since
        // the divisor would cancel out.
        c.deviations[i] = c.completeRows < 2 ? 0.0 : static_cast<double>(std::sqrt(sii / (c.completeRows - 1)));
        for (std::size_t j = i + 1; j < size; ++j) {
            const long double sjj = sums[j * size + j];
            // A column without spread keeps its cross-product sum, 0: it correlates with nothing.
            const double r = sii > 0 && sjj > 0 ? static_cast<double>(sums[i * size + j] / std::sqrt(sii * sjj))
                                                : static_cast<double>(sums[i * size + j]);
            c.correlations[i * size + j] = c.correlations[j * size + i] = r;
        }
        c.correlations[i * size + i] = 1.0;
    }

    const std::vector<double> r11 = block(c.correlations, p, 0, p1, 0, p1);
    std::vector<double> r22 = block(c.correlations, p, p1, q, p1, q);
    const std::vector<double> r12 = block(c.correlations, p, 0, p1, p1, q);
    std::vector<double> r11Inverse, r22Inverse;
    // Columns that depend on each other within a set leave no usable inverse. The inverse of R11
    // is needed further on, while that of R22 serves only for this test.
    if (!modframework::InvertMatrix(r11, p1, r11Inverse) || !modframework::InvertMatrix(r22, q, r22Inverse)) {
        c.errorId = kLinearlyDependent;
        return c;
    }

    // W = V L^(-1/2) whitens the second set: W' R22 W = I.
    std::vector<double> lambda, w;
    if (!JacobiEigen(r22, q, lambda, w, EigenOrder::AsFound)) {
        c.errorId = kInvalidData;
        return c;
    }
    for (int j = 0; j < q; ++j) {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values before the root is taken and divided by.
        if (!(lambda[static_cast<std::size_t>(j)] > 0)) {
            c.errorId = kLinearlyDependent;
            return c;
        }
        const double root = std::sqrt(lambda[static_cast<std::size_t>(j)]);
        for (int i = 0; i < q; ++i)
            w[static_cast<std::size_t>(i) * q + j] /= root;
    }

    // M = W' R12' R11^-1 R12 W, whose eigenvalues are the squared canonical correlations.
    std::vector<double> r11InvR12, inner, innerW, m;
    MatMul(r11Inverse, p1, p1, r12, p1, q, r11InvR12);
    MatMulTransposeA(r12, p1, q, r11InvR12, p1, q, inner);
    MatMul(inner, q, q, w, q, q, innerW);
    MatMulTransposeA(w, q, q, innerW, q, q, m);
    std::vector<double> e;
    // The descending order makes pair 0 the strongest, and the tests below, which run from a pair
    // to the last, depend on it.
    if (!JacobiEigen(m, q, c.eigenvalues, e, EigenOrder::Descending)) {
        c.errorId = kInvalidData;
        return c;
    }
    MatMul(w, q, q, e, q, q, c.secondCoefficients);
    // For eigenvector matrix E, W E gives the second set's coefficients, and R11^-1 R12 times
    // these gives the first set's up to scale. Dividing by the correlation brings the first
    // variables to variance 1: an eigenvalue of 0.64 means 0.8, and a raw 0.4 becomes 0.5.
    MatMul(r11InvR12, p1, q, c.secondCoefficients, q, q, c.firstCoefficients);
    for (int k = 0; k < q; ++k) {
        const double correlation = std::sqrt(c.eigenvalues[static_cast<std::size_t>(k)]);
        // A pair of correlation 0 (a column without spread makes one) has no first-set variable.
        for (int v = 0; v < p1; ++v) {
            double& coefficient = c.firstCoefficients[static_cast<std::size_t>(v) * q + k];
            coefficient = correlation > 0 ? coefficient / correlation : 0.0;
        }
    }
    return c;
}

// Bartlett's chi-square test, one per pair: Wilks' lambda for pair i is the product of 1 -
// eigenvalue from i to the last. Eigenvalues 0.5 and 0.2 give 0.5 * 0.8 = 0.4 and then 0.8.
std::vector<CanonicalTest> CanonicalCorrelationTests(const CanonicalCorrelations& result)
{
    std::vector<CanonicalTest> tests;
    const int q = result.q;
    // With 30 complete rows, p1 = 3 and q = 2 this is 29 - 3 = 26.
    const double bartlett = result.completeRows - 1 - (result.p1 + q + 1) / 2.0;
    for (int i = 0; i < q && static_cast<std::size_t>(i) < result.eigenvalues.size(); ++i) {
        CanonicalTest t;
        t.eigenvalue = result.eigenvalues[static_cast<std::size_t>(i)];
        t.correlation = std::sqrt(t.eigenvalue);
        long double lambda = 1;
        for (int j = i; j < q; ++j)
            lambda *= 1 - static_cast<long double>(result.eigenvalues[static_cast<std::size_t>(j)]);
        t.wilksLambda = static_cast<double>(lambda);
        // An eigenvalue of 1 makes lambda 0, whose logarithm is not finite. Later pairs are still
        // tested, because their products start after it.
        t.tested = t.wilksLambda > kSmallestTestedLambda;
        if (t.tested) {
            t.chiSquare = -bartlett * std::log(t.wilksLambda);
            // With p1 = 3 and q = 2 the first pair has 2 * 3 = 6 degrees of freedom and the second
            // 1 * 2 = 2.
            t.degreesOfFreedom = (q - i) * (result.p1 - i);
            t.pValue = orvan::kit::chiSquareDistribution(t.chiSquare, t.degreesOfFreedom, orvan::kit::Tail::Upper);
        }
        tests.push_back(t);
    }
    return tests;
}

// Each score is the sum of the set's standardized values times their coefficients; incomplete rows
// stay missing. The columns must come in the order they were computed in, and the pair must be
// below q, as neither is checked here.
std::vector<double> CanonicalVariable(const CanonicalCorrelations& result, Columns columns, int set, int pair)
{
    const std::vector<double>& coefficients = set == 0 ? result.firstCoefficients : result.secondCoefficients;
    const int first = set == 0 ? 0 : result.p1;
    const int count = set == 0 ? result.p1 : result.q;
    std::vector<double> scores(result.rowComplete.size(), kMissing);
    for (std::size_t r = 0; r < scores.size(); ++r) {
        if (!result.rowComplete[r])
            continue;
        long double score = 0;
        for (int v = 0; v < count; ++v) {
            const std::size_t column = static_cast<std::size_t>(first + v);
            // The coefficients belong to standardized values, so each value is centred and scaled
            // first: 12 with mean 10, deviation 4 and coefficient 0.6 adds 0.3.
            const double sd = result.deviations[column];
            // A column without spread adds nothing, rather than 0 / 0.
            if (sd > 0)
                score += (columns[column][r] - static_cast<long double>(result.means[column])) / sd *
                         coefficients[static_cast<std::size_t>(v) * result.q + pair];
        }
        scores[r] = static_cast<double>(score);
    }
    return scores;
}

} // namespace polmare
