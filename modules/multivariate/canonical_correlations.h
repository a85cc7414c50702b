#pragma once

// Canonical correlations of two sets of columns: the correlations of all columns, the canonical
// correlations with their tests, and the standardized coefficients of the canonical variables.

#include <vector>

#include "modules/multivariate/components.h"

namespace polmare {

struct CanonicalCorrelations {
    int errorId = 0;
    int p1 = 0;              // variables of the first set
    int q = 0;               // variables of the second set
    int completeRows = 0;    // rows in which every variable is present
    int rowExtent = 1;       // one more than the last complete row
    std::vector<int> rowComplete;
    std::vector<double> eigenvalues;        // q squared canonical correlations, descending
    std::vector<double> correlations;       // p x p, the first set then the second
    std::vector<double> firstCoefficients;  // p1 x q: column k, the first set's canonical variable k
    std::vector<double> secondCoefficients; // q x q: column k, the second set's
    std::vector<double> means;              // p, over the complete rows
    std::vector<double> deviations;         // p, standard deviations over the complete rows
};

// The first p1 columns form the first set, the others the second. A failure leaves its message
// id in errorId: kSecondSetLarger, kNotEnoughData (fewer rows or complete rows than variables),
// kLinearlyDependent (a set whose correlations cannot be inverted) or kInvalidData (a column
// without spread, or a decomposition that does not converge). Each canonical variable has
// variance 1; a pair whose canonical correlation is 0 has no first-set variable and gets
// coefficients 0.
CanonicalCorrelations ComputeCanonicalCorrelations(Columns columns, int rows, int p1);

struct CanonicalTest {
    double eigenvalue = 0;
    double correlation = 0;
    double wilksLambda = 0;  // of this pair and every later one
    bool tested = false;     // false when Wilks' lambda is 0 (a canonical correlation of 1)
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double pValue = 0;
};

// Bartlett's chi-square test that pair i and every later pair have canonical correlation 0.
std::vector<CanonicalTest> CanonicalCorrelationTests(const CanonicalCorrelations& result);

// The scores of canonical variable `pair` of the first (set 0) or the second set (set 1): the
// standardized columns times the coefficients, one value per data row, -32768.0 in the rows that
// are not complete.
std::vector<double> CanonicalVariable(const CanonicalCorrelations& result, Columns columns, int set, int pair);

} // namespace polmare
