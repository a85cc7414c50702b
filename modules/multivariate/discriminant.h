#pragma once

// Discriminant analysis: groups coded from a classification factor, their statistics, the
// linear classification functions, the canonical discriminant functions and the classification
// of the rows.

#include <string>
#include <vector>

#include "modules/multivariate/components.h"
#include "modules/multivariate/stepwise_selection.h"

namespace polmare {

inline constexpr int kMaxGroupLabel = 20;

enum PriorMethod : int { kEqualPriors = 0, kGroupSizePriors = 1, kColumnPriors = 2 };

// The factor whose distinct values name the groups: numbers (-32768.0 missing) or texts (an
// empty or blank text missing), one per data row.
struct ClassificationFactor {
    bool isText = false;
    std::vector<double> values;
    std::vector<std::string> codes;
};

struct DiscriminantSettings {
    int selection = kAllVariables;
    StepwiseSettings stepwise;
    int priors = kEqualPriors;
    std::vector<double> priorColumn; // the prior-probability column, for kColumnPriors
};

struct DiscriminantAnalysis {
    int errorId = 0;
    int completeRows = 0; // N: factor and every variable present
    int p = 0;
    int groups = 0;       // g
    int modelSize = 0;    // m
    int labelWidth = 10;  // the longest group label, at least 10 and at most 20
    int functions = 0;    // f = min(g - 1, m)
    int rowExtent = 1;    // one more than the last complete row
    int labelExtent = 1;  // one more than the last row whose variables are all present
    std::vector<int> usedRows;              // n: 1 for a complete row
    std::vector<int> groupCodes;            // n: the group of a complete row, -32768 otherwise
    std::vector<std::string> groupLabels;   // g, each padded with blanks to 20 characters
    std::vector<int> modelVariables;        // m variable numbers, ascending
    std::vector<int> groupCounts;           // g + 1: each group's size, then N
    std::vector<double> groupMeans;         // m x (g + 1): each group's mean, then the overall mean
    std::vector<double> groupVariances;     // m x (g + 1), likewise
    std::vector<double> within;             // m x m: W, pooled within-groups sums of squares and products
    std::vector<double> priors;             // g
    std::vector<double> classificationCoefficients; // m x g: variable r, group j at r * g + j
    std::vector<double> classificationConstants;    // g
    std::vector<double> eigenvalues;        // m eigenvalues of W^-1 B, descending, below 1e-10 as 0
    std::vector<double> standardizedCoefficients;   // m x m: variable r, function k at r * m + k (k < f)
    std::vector<double> rawCoefficients;    // m x m, likewise
    std::vector<double> rawConstants;       // f
    std::vector<double> centroids;          // g x m: group j, function k at j * m + k (k < f)
    std::vector<int> classificationCounts;  // g x g: actual group i, predicted j at i * g + j
    StepwiseSelection selection;            // when the variables were chosen stepwise
};

// The whole analysis over the first `rows` rows. A failure leaves its message id in errorId and
// stops there: kNotEnoughData for no complete row or N not above g, kInvalidData for fewer than
// two groups or a decomposition that does not converge, kBadPriors for a prior-probability
// column that does not hold g probabilities adding up to 1, kLinearlyDependent for a singular
// within-groups matrix (or a failed stepwise sweep, after which the variables chosen so far are
// still fitted).
DiscriminantAnalysis ComputeDiscriminant(const ClassificationFactor& factor, Columns variables, int rows,
                                         const DiscriminantSettings& settings);

// The classification score of each group for a row's values of the model variables; empty when
// one of them is missing.
std::vector<double> ClassificationScores(const DiscriminantAnalysis& result, Columns variables, int row);

// The best and second-best groups of a row's scores, ties to the lower group.
struct BestGroups {
    int best = 0;
    int second = 0;
};
BestGroups BestTwoGroups(const std::vector<double>& scores);

// The score on discriminant function k of every complete row (-32768.0 in the others).
std::vector<double> DiscriminantScores(const DiscriminantAnalysis& result, Columns variables, int k);

struct DiscriminantFunctionTest {
    double eigenvalue = 0;
    double percent = 0;
    double canonicalCorrelation = 0;
    double wilksLambda = 0;  // of this function and every later one
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double pValue = 0;
};
// Bartlett's chi-square test of each discriminant function and those after it.
std::vector<DiscriminantFunctionTest> DiscriminantFunctionTests(const DiscriminantAnalysis& result);

} // namespace polmare
