#pragma once

// The steps factor analysis adds to the extraction of components: the check of the user's
// communality column, the initial communalities on the diagonal of the decomposed matrix, and
// the orthogonal rotation of the loadings.

#include <span>
#include <vector>

namespace polmare {

enum FactorMethod : int { kPrincipalComponentsMethod = 0, kClassicalFactoring = 1 };
enum FactorRotation : int { kNoRotation = 0, kVarimax = 1, kEquamax = 2, kQuartimax = 3 };

// True when the column can give the initial communalities of p variables: at least p values
// present and each of its first p values in [0, 1] for a correlation matrix, or at least 0 for
// a covariance matrix.
bool CheckCommunalityColumn(std::span<const double> column, int p, bool standardize);

// The initial communality of each variable into `initial`. Classical factoring takes the
// squared multiple correlation of each variable with the others in the scale of s (the missing
// value where the inverse's diagonal is not positive), or the user's value where `given` holds
// the communality column, and writes each present one onto the diagonal of the p x p matrix s;
// the principal components method takes 1 (correlations) or the variance and leaves s alone.
// False when s cannot be inverted or a communality is 0.
bool SetInitialCommunalities(std::vector<double>& s, int p, int method, bool standardize,
                             std::span<const double> given, std::vector<double>& initial);

struct RotatedFactors {
    std::vector<double> loadings;       // p x m, row-major: the rotated loadings G
    std::vector<double> transformation; // m x m, row-major: G = L T
    std::vector<double> communalities;  // p: the sum of each variable's squared rotated loadings
    int sweeps = 0;                     // sweeps over the pairs of factors made
};

// Orthomax rotation with Kaiser normalization of the first m columns of the p x p loadings L
// (row-major), each variable normalized by its final communality; sweeps over the pairs of
// factors until the varimax criterion changes by less than the tolerance or maxIterations sweeps
// are made. The factors are then reflected to positive column sums and put in descending order
// of their sums of squares; without rotation only that is done.
RotatedFactors RotateFactors(std::span<const double> loadings, int p, int m, std::span<const double> communalities,
                             int rotation, int maxIterations, double tolerance);

} // namespace polmare
