#pragma once

// Pairwise statistics of several columns: Pearson and Spearman rank correlations, covariances
// and partial correlations, with the number of pairs behind each entry, and the P-values that
// test a correlation against zero. Columns hold -32768.0 for missing values.

#include <span>
#include <vector>

#include "records/export.h"

namespace orvan {

// Matrix kinds, numbered like the panes that show them.
enum MultiVarMatrixKind : int {
    kPearsonMatrix = 4,
    kSpearmanMatrix = 5,
    kCovarianceMatrix = 6,
    kPartialMatrix = 7,
};

// The messages that refuse partial correlations: perfectly correlated variables, a variable
// whose values are all equal (it has no correlation to hold fixed), and a pair of variables
// with fewer than two rows in common.
inline constexpr int kPerfectlyCorrelatedMessage = 1071;
inline constexpr int kAllValuesEqualMessage = 1042;
inline constexpr int kNotEnoughDataMessage = 1007;

struct RankCorrelation {
    double coefficient;  // -32768.0 when it cannot be computed
    int pairs;
};
// Spearman's coefficient with the usual correction for ties, over the rows where both are
// present. Ranking a column in which every value is equal leaves it missing.
ORVAN_EXPORT RankCorrelation SpearmanCorrelation(std::span<const double> x, std::span<const double> y);

// Replaces a p x p correlation matrix by the partial correlations (each pair with every other
// column held fixed; the diagonal missing). Returns 0, kAllValuesEqualMessage when a
// correlation above the diagonal is missing, kPerfectlyCorrelatedMessage when one exceeds
// 0.9999999999 in magnitude, or the message with which the inversion refused the matrix.
ORVAN_EXPORT int PartialCorrelations(std::span<double> matrix, int p);

struct PairwiseMatrix {
    std::vector<double> values;  // p x p, row after row
    std::vector<int> counts;     // pairs behind each value
    int messageId = 0;           // nonzero: the computation failed with this message
};
// The matrix of one kind over the columns. missingMode 0 (complete rows only) centres every
// pair on columnMeans; mode 1 on the means of the pair's common rows. The rank correlation
// diagonal is 1.0 with rankDiagonalIsOne (as saved), else missing (as the pane shows it).
ORVAN_EXPORT PairwiseMatrix ComputePairwiseMatrix(std::span<const std::span<const double>> columns, int kind,
                                                  int missingMode, std::span<const double> columnMeans,
                                                  bool rankDiagonalIsOne);

// Two-sided P-value of a Pearson (kind 4) or rank (kind 5) correlation over the given number
// of pairs; missing for a missing coefficient.
ORVAN_EXPORT double CorrelationPValue(double r, int pairs, int kind);

}  // namespace orvan
