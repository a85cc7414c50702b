/*
 * Turns selected columns into an eigen decomposition, kept components or rotated factors, and a
 * score for each complete row. Control runs through ExtractComponents, which tells a typed matrix
 * from data, forms or copies the matrix, has checkMatrix refuse unusable ones, then decomposes and
 * scores. The Extraction being filled is the state the steps share; a refusal returns it early
 * with errorId set and later fields at their defaults. Matrices are stored row by row in one
 * vector, so element (i, j) sits at i * p + j.
 */
#include "modules/multivariate/components.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kit/correlations.h"
#include "modules/multivariate/column_statistics.h"
#include "modules/multivariate/eigen.h"
#include "modules/multivariate/error_ids.h"
#include "records/missing_value.h"

namespace polmare {
namespace {

using records::isMissing;
using records::kMissing;

// A row past the end of a short column reads as missing. A negative row does too, because the
// conversion to an unsigned type makes it huge.
double valueAt(std::span<const double> column, int row)
{
    return static_cast<std::size_t>(row) < column.size() ? column[static_cast<std::size_t>(row)] : kMissing;
}

// The correlation or covariance matrix, each pair over the complete rows or (pairwise) over the
// rows where both are present, with its own means. A pair without spread or without two rows
// has no entry: 0, which the check of the matrix refuses on the diagonal.
std::vector<double> formMatrix(Columns columns, int rows, const std::vector<int>& complete, bool pairwise,
                               bool standardize)
{
    const int p = static_cast<int>(columns.size());
    const std::size_t size = static_cast<std::size_t>(p);
    if (pairwise) {
        orvan::PairwiseMatrix pairs = orvan::ComputePairwiseMatrix(
            columns, standardize ? orvan::kPearsonMatrix : orvan::kCovarianceMatrix, 1, {}, false);
        for (double& element : pairs.values)
            if (isMissing(element))
                element = 0.0;
        return pairs.values;
    }
    std::vector<double> matrix(size * size, 0.0);
    std::vector<int> used;
    for (int r = 0; r < rows; ++r)
        if (complete[static_cast<std::size_t>(r)] != 0)
            used.push_back(r);
    for (int k = 0; k < p; ++k)
        for (int j = k; j < p; ++j) {
            const auto& xk = columns[static_cast<std::size_t>(k)];
            const auto& xj = columns[static_cast<std::size_t>(j)];
            const long double meanK = MeanOfRows(xk, used);
            const long double meanJ = MeanOfRows(xj, used);
            const std::size_t m = used.size();
            long double skj = 0, skk = 0, sjj = 0;
            for (int r : used) {
                const long double dk = xk[static_cast<std::size_t>(r)] - meanK;
                const long double dj = xj[static_cast<std::size_t>(r)] - meanJ;
                skj += dk * dj;
                skk += dk * dk;
                sjj += dj * dj;
            }
            // Tested before dividing because m is unsigned: with no rows m - 1 would wrap to a
            // huge number, and with one row it would be zero.
            if (m < 2) {
                skj = skk = sjj = 0;
            } else {
                skj /= static_cast<long double>(m - 1);
                skk /= static_cast<long double>(m - 1);
                sjj /= static_cast<long double>(m - 1);
            }
            double element = static_cast<double>(skj);
            // A constant column has skk of 0, so its diagonal element is 0 rather than 1 and
            // checkMatrix can still recognise it.
            if (standardize)
                element = skk <= 0 || sjj <= 0 ? 0.0 : static_cast<double>(skj / std::sqrt(skk * sjj));
            matrix[static_cast<std::size_t>(k) * size + static_cast<std::size_t>(j)] = element;
            matrix[static_cast<std::size_t>(j) * size + static_cast<std::size_t>(k)] = element;
        }
    return matrix;
}

// False for a variable without spread or two perfectly correlated ones; a correlation matrix
// leaves with its off-diagonal elements recomputed from the diagonal and its diagonal exactly 1.
bool checkMatrix(std::vector<double>& matrix, int p, bool standardize)
{
    const std::size_t size = static_cast<std::size_t>(p);
    auto at = [size](int i, int j) { return static_cast<std::size_t>(i) * size + static_cast<std::size_t>(j); };
    // The negated comparison refuses a NaN on the diagonal together with zero and negative values.
    for (int i = 0; i < p; ++i)
        if (!(matrix[at(i, i)] > 0))
            return false;
    for (int k = 0; k < p; ++k)
        for (int j = k + 1; j < p; ++j) {
            // Dividing by the root of both diagonal elements also turns a typed covariance matrix
            // into correlations: variances 4 and 9 with covariance 3 give 3 / 6 = 0.5.
            const long double r =
                matrix[at(j, k)] / std::sqrt(static_cast<long double>(matrix[at(j, j)]) * matrix[at(k, k)]);
            if (std::fabs(r) >= 1)
                return false;
            if (standardize)
                matrix[at(k, j)] = matrix[at(j, k)] = static_cast<double>(r);
        }
    // Left until all pairs are done, since each r above needs the original diagonal.
    if (standardize)
        for (int i = 0; i < p; ++i)
            matrix[at(i, i)] = 1.0;
    return true;
}

int keptCount(const std::vector<double>& eigenvalues, const ExtractionSettings& settings)
{
    const int p = static_cast<int>(eigenvalues.size());
    // With eigenvalues 2.1, 0.6 and 0.3 and a minimum of 1, one component is kept; a minimum of 3
    // counts none, and the clamp still keeps one. A requested number above p is cut to p.
    int k = settings.numberToExtract == -1 ? p : settings.numberToExtract;
    if (!settings.givenNumber)
        k = static_cast<int>(std::count_if(eigenvalues.begin(), eigenvalues.end(),
                                           [&](double d) { return d >= settings.minimumEigenvalue; }));
    return std::clamp(k, 1, std::max(p, 1));
}

} // namespace

bool IsTypedSymmetricMatrix(Columns columns, int rows)
{
    const int p = static_cast<int>(columns.size());
    if (p == 0 || rows < p)
        return false;
    // A gap within the first p rows fails, and so does a value below them. When rows equals p
    // nothing lies below, so complete square data that happens to be symmetric counts as a matrix.
    for (const auto& column : columns)
        for (int r = 0; r < rows; ++r)
            if (isMissing(valueAt(column, r)) != (r >= p))
                return false;
    for (int i = 0; i < p; ++i)
        for (int j = i + 1; j < p; ++j)
            if (valueAt(columns[static_cast<std::size_t>(j)], i) != valueAt(columns[static_cast<std::size_t>(i)], j))
                return false;
    return true;
}

Extraction ExtractComponents(Columns columns, int rows, const ExtractionSettings& settings,
                             const FactorSettings* factors)
{
    Extraction x;
    const int p = static_cast<int>(columns.size());
    const std::size_t size = static_cast<std::size_t>(p);
    x.p = p;
    if (rows < p || p == 0) {
        x.errorId = kNotEnoughData;
        return x;
    }
    x.matrixInput = IsTypedSymmetricMatrix(columns, rows);
    if (factors && factors->communalityGiven && !CheckCommunalityColumn(factors->communalityColumn, p, settings.standardize)) {
        x.errorId = kBadCommunalities;
        return x;
    }

    const int classified = x.matrixInput ? p : rows;
    x.rowComplete.assign(static_cast<std::size_t>(classified), 0);
    int lastComplete = -1;
    for (int r = 0; r < classified; ++r) {
        const bool complete =
            std::none_of(columns.begin(), columns.end(), [r](const auto& column) { return isMissing(valueAt(column, r)); });
        if (complete) {
            x.rowComplete[static_cast<std::size_t>(r)] = 1;
            ++x.completeRows;
            lastComplete = r;
        }
    }
    // With rows 0 and 4 complete this is 5. With no complete row lastComplete is -1, the sum is 0
    // and the extent stays at 1.
    x.rowExtent = lastComplete + 1 > 0 ? lastComplete + 1 : 1;
    x.means.assign(size, 0.0);
    x.deviations.assign(size, 0.0);

    if (x.matrixInput) {
        x.matrix.resize(size * size);
        for (int i = 0; i < p; ++i)
            for (int k = 0; k < p; ++k)
                x.matrix[static_cast<std::size_t>(i) * size + static_cast<std::size_t>(k)] =
                    valueAt(columns[static_cast<std::size_t>(k)], i);
    } else {
        // Fewer complete rows than variables leave no matrix worth decomposing.
        if (x.completeRows < p) {
            x.errorId = kNotEnoughData;
            return x;
        }
        x.matrix = formMatrix(columns, rows, x.rowComplete, settings.pairwise, settings.standardize);
        std::vector<int> used;
        // Under pairwise, each variable's mean and deviation come from all its own present rows,
        // so they may differ from the means used for a pair inside formMatrix.
        for (std::size_t k = 0; k < size; ++k) {
            const auto& column = columns[k];
            used.clear();
            for (int r = 0; r < rows; ++r)
                if (settings.pairwise ? !isMissing(valueAt(column, r)) : x.rowComplete[static_cast<std::size_t>(r)] != 0)
                    used.push_back(r);
            const long double mean = MeanOfRows(column, used);
            long double squares = 0;
            for (int r : used) {
                const long double d = column[static_cast<std::size_t>(r)] - mean;
                squares += d * d;
            }
            const std::size_t count = used.size();
            x.means[k] = static_cast<double>(mean);
            x.deviations[k] = count < 2 ? 0.0 : static_cast<double>(std::sqrt(squares / (count - 1)));
        }
    }
    // Must come before the communalities go onto the diagonal, since the check reads the diagonal
    // as variances.
    if (!checkMatrix(x.matrix, p, settings.standardize)) {
        x.errorId = kInvalidData;
        return x;
    }
    if (factors) {
        const std::span<const double> given =
            factors->communalityGiven ? std::span<const double>(factors->communalityColumn) : std::span<const double>();
        if (!SetInitialCommunalities(x.matrix, p, factors->method, settings.standardize, given,
                                     x.initialCommunalities)) {
            x.errorId = kInvalidData;
            return x;
        }
    }

    std::vector<double> work = x.matrix;
    if (!JacobiEigen(work, p, x.eigenvalues, x.weights, EigenOrder::Descending)) {
        x.errorId = kInvalidData;
        return x;
    }
    x.kept = keptCount(x.eigenvalues, settings);
    // Principal components are scored with all p eigenvectors, not just the kept ones; the factor
    // branch narrows both counts to x.kept.
    std::span<const double> coefficients = x.weights;
    std::size_t scoreCount = size;
    std::size_t coefficientWidth = size;
    if (factors) {
        // Scaling each unit eigenvector by the root of its eigenvalue makes it a column of
        // loadings. A negative eigenvalue would turn the whole column into NaN.
        for (std::size_t i = 0; i < size; ++i)
            for (std::size_t j = 0; j < size; ++j)
                x.weights[i * size + j] *= std::sqrt(x.eigenvalues[j]);
        x.finalCommunalities.assign(size, 0.0);
        // Row i holds the loadings of variable i. With loadings 0.8, 0.5 and 0.3 and two factors
        // kept, the sum is 0.64 + 0.25 = 0.89.
        for (std::size_t i = 0; i < size; ++i) {
            long double sum = 0;
            for (int j = 0; j < x.kept; ++j)
                sum += static_cast<long double>(x.weights[i * size + static_cast<std::size_t>(j)]) *
                       x.weights[i * size + static_cast<std::size_t>(j)];
            x.finalCommunalities[i] = static_cast<double>(sum);
        }
        x.rotated = RotateFactors(x.weights, p, x.kept, x.finalCommunalities, factors->rotation,
                                  factors->maxIterations, factors->tolerance);
        // The span only refers to x.rotated.loadings, so that vector must stay unchanged until the
        // scores are done. Its rows are x.kept wide, not p.
        coefficients = x.rotated.loadings;
        scoreCount = static_cast<std::size_t>(x.kept);
        coefficientWidth = scoreCount;
    }
    if (x.matrixInput)
        return x;

    x.scores.assign(scoreCount, std::vector<double>(static_cast<std::size_t>(rows), kMissing));
    std::vector<long double> z(size);
    for (int r = 0; r < rows; ++r) {
        if (!x.rowComplete[static_cast<std::size_t>(r)])
            continue;
        for (std::size_t k = 0; k < size; ++k) {
            // No bounds test is needed: a complete row has a value in each column, and valueAt
            // reports rows past the end as missing.
            const double value = columns[k][static_cast<std::size_t>(r)];
            // Without standardizing, the raw value goes in uncentred, so the scores keep the
            // contribution of the means. A deviation of 0 yields 0 instead of a division by zero.
            z[k] = settings.standardize
                       ? (x.deviations[k] > 0 ? (value - static_cast<long double>(x.means[k])) / x.deviations[k] : 0.0L)
                       : value;
        }
        for (std::size_t c = 0; c < scoreCount; ++c) {
            long double score = 0;
            for (std::size_t k = 0; k < size; ++k)
                score += z[k] * coefficients[k * coefficientWidth + c];
            x.scores[c][static_cast<std::size_t>(r)] = static_cast<double>(score);
        }
    }
    return x;
}

} // namespace polmare
