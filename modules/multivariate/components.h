#pragma once

// The extraction that principal components and factor analysis share: the correlation or
// covariance matrix of the selected columns (or a symmetric matrix typed into them), its eigen
// decomposition, the number of components kept and the score of every complete row.

#include <span>
#include <vector>

#include "modules/multivariate/factor_rotation.h"

namespace polmare {

// The selected columns, one value per data row each, -32768.0 where missing.
using Columns = std::span<const std::span<const double>>;

struct ExtractionSettings {
    bool pairwise = false;          // each pair of variables uses every row where both are present
    bool standardize = true;        // decompose the correlation matrix (else the covariance matrix)
    bool givenNumber = false;       // keep numberToExtract components (else those reaching the minimum)
    int numberToExtract = -1;       // -1: as many as there are variables
    double minimumEigenvalue = 1.0;
};

struct FactorSettings {
    int method = kPrincipalComponentsMethod;
    int rotation = kVarimax;
    int maxIterations = 100;
    double tolerance = 0.00001;
    bool communalityGiven = false;
    std::vector<double> communalityColumn; // the user's initial communalities, when given
};

struct Extraction {
    int errorId = 0;
    int p = 0;
    int completeRows = 0;
    int rowExtent = 1;        // one more than the last complete row: the rows scores cover
    bool matrixInput = false; // the columns held a typed symmetric matrix
    int kept = 0;             // components (factors) kept
    std::vector<int> rowComplete;     // 1 for a complete row (for matrix input, of its p rows)
    std::vector<double> matrix;       // p x p as decomposed (factors: initial communalities on the diagonal)
    std::vector<double> eigenvalues;  // p, descending, none below 0
    std::vector<double> weights;      // p x p: unit eigenvectors as columns; for factors, the loadings
    std::vector<double> means;        // p
    std::vector<double> deviations;   // p, standard deviations
    // Score column c: one value per data row, -32768.0 in the rows that are not complete; every
    // component (for factors, every kept factor). None for matrix input.
    std::vector<std::vector<double>> scores;
    // Factor analysis only.
    std::vector<double> initialCommunalities; // p
    std::vector<double> finalCommunalities;   // p: the sum of squared loadings over the kept factors
    RotatedFactors rotated;
};

// True when rows 0 to p - 1 of every column hold values, every later row is missing, and the
// value of column j in row i equals that of column i in row j.
bool IsTypedSymmetricMatrix(Columns columns, int rows);

// Principal components (factors null) or factor analysis of the first `rows` rows of the
// columns. A failure leaves its message id in errorId: kNotEnoughData for fewer rows, or fewer
// complete rows, than variables; kBadCommunalities for a communality column that cannot serve;
// kInvalidData for a constant or perfectly correlated variable, initial communalities that
// cannot be formed or a decomposition that does not converge.
Extraction ExtractComponents(Columns columns, int rows, const ExtractionSettings& settings,
                             const FactorSettings* factors);

} // namespace polmare
