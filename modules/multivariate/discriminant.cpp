/*
 * Turns a grouping factor and a set of data columns into a fitted discriminant analysis, then
 * scores and tests it. ComputeDiscriminant marks the complete rows, codes their groups, builds the
 * within-groups and total matrices, may cut them down to the variables a stepwise selection keeps,
 * fits both kinds of functions and classifies the rows. The results gather in one
 * DiscriminantAnalysis, which the scoring and testing functions read afterwards, so they need a
 * successful fit and the scoring functions also need the same columns. Matrices are flat vectors
 * stored row by row, and sums run in long double before being rounded to double.
 */
#include "modules/multivariate/discriminant.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "kit/distributions/distributions.h"
#include "kit/sample_statistics.h"
#include "kit/string_helpers.h"
#include "modules/framework/linear_algebra.h"
#include "modules/framework/number_format.h"
#include "modules/multivariate/column_statistics.h"
#include "modules/multivariate/eigen.h"
#include "modules/multivariate/error_ids.h"
#include "modules/multivariate/matrix_products.h"
#include "records/missing_value.h"

namespace polmare {
namespace {

using records::isMissing;
using records::kMissing;
using records::kMissingInt;

// Eigenvalues under this limit, including slightly negative ones, are stored as exactly 0, so
// rounding residue adds nothing to the percentages or to Wilks' lambda.
constexpr double kZeroEigenvalue = 1e-10;
// Slightly above 0.01 so that priors adding up to 0.99 or 1.01 still pass after rounding: 1.01 -
// 1.0 in doubles comes out a little over 0.01.
constexpr double kPriorSumTolerance = 0.0100000001;

std::size_t idx(int value) { return static_cast<std::size_t>(value); }

// A row past the end of the factor's column counts as missing, so the factor may be shorter than
// the data.
bool factorPresent(const ClassificationFactor& factor, int row)
{
    if (factor.isText)
        return idx(row) < factor.codes.size() && !orvan::IsEmptyOrBlank(factor.codes[idx(row)]);
    return idx(row) < factor.values.size() && !isMissing(factor.values[idx(row)]);
}

std::string numericLabel(double value)
{
    // The size test keeps the cast within a 32-bit long, which some platforms have. A level of 3.0
    // is labelled "3", while 2.5 or a very large whole number goes to FormatNumber.
    if (value == std::trunc(value) && std::fabs(value) < 2147483648.0)
        return std::to_string(static_cast<long>(value));
    return modframework::FormatNumber(value, 16);
}

// Group numbers in the sorted order of the factor's values over the complete rows.
void codeGroups(const ClassificationFactor& factor, DiscriminantAnalysis& d, int rows)
{
    // Rows left out of the analysis keep the missing code, so a code may serve as an index only
    // where usedRows is set.
    d.groupCodes.assign(idx(rows), kMissingInt);
    std::vector<int> used;
    for (int r = 0; r < rows; ++r)
        if (d.usedRows[idx(r)])
            used.push_back(r);
    std::vector<std::string> labels;
    if (factor.isText) {
        // The sort and the binary search below must share this ordering, or the search could land
        // on the wrong level.
        auto before = [](const std::string& a, const std::string& b) { return orvan::CompareLevelCodes(a, b) < 0; };
        std::vector<std::string> levels;
        for (int r : used)
            levels.push_back(factor.codes[idx(r)]);
        std::sort(levels.begin(), levels.end(), before);
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        for (int r : used)
            d.groupCodes[idx(r)] = static_cast<int>(
                std::lower_bound(levels.begin(), levels.end(), factor.codes[idx(r)], before) - levels.begin());
        labels = levels;
    } else {
        std::vector<double> levels;
        for (int r : used)
            levels.push_back(factor.values[idx(r)]);
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        // A level's position among the sorted distinct values is its group number: values 5, 2, 5,
        // 9 give levels 2, 5, 9 and codes 1, 0, 1, 2.
        for (int r : used)
            d.groupCodes[idx(r)] = static_cast<int>(
                std::lower_bound(levels.begin(), levels.end(), factor.values[idx(r)]) - levels.begin());
        for (double level : levels)
            labels.push_back(numericLabel(level));
    }
    d.groups = static_cast<int>(labels.size());
    int longest = 0;
    for (std::string& label : labels) {
        // Cut first, measured next, padded last: measuring after the padding would give the full
        // 20 characters for each label.
        label.resize(std::min(label.size(), static_cast<std::size_t>(kMaxGroupLabel)));
        longest = std::max(longest, static_cast<int>(label.size()));
        label.resize(kMaxGroupLabel, ' ');
    }
    d.groupLabels = std::move(labels);
    d.labelWidth = std::max(longest, 10);
}

// The priors read from the column: g probabilities, each strictly between 0 and 1, adding up to 1.
bool columnPriors(const std::vector<double>& column, int g, std::vector<double>& priors)
{
    // The whole column is counted, but only its first g cells are used, so the priors must stand
    // at the top in group order.
    const auto present = std::count_if(column.begin(), column.end(), [](double v) { return !isMissing(v); });
    if (present < g || column.size() < idx(g))
        return false;
    long double sum = 0;
    for (int j = 0; j < g; ++j) {
        const double value = column[idx(j)];
        // Written as a negation so that NaN is refused too. The missing marker, being negative,
        // also fails here.
        if (!(value > 0 && value < 1))
            return false;
        sum += value;
    }
    if (std::fabs(static_cast<double>(sum) - 1.0) > kPriorSumTolerance)
        return false;
    // The values are kept as read, without rescaling to an exact sum of 1. Only their logarithms
    // enter the classification constants, so a common factor would shift the scores of all groups
    // alike and leave the chosen group the same.
    priors.assign(column.begin(), column.begin() + g);
    return true;
}

// Keeps the rows and columns listed in keep, in that order; p is the order of the full matrix.
// With p = 3 and keep = {0, 2} it takes elements 0, 2, 6 and 8.
std::vector<double> submatrix(const std::vector<double>& full, int p, const std::vector<int>& keep)
{
    std::vector<double> part;
    part.reserve(keep.size() * keep.size());
    for (int i : keep)
        for (int j : keep)
            part.push_back(full[idx(i) * idx(p) + idx(j)]);
    return part;
}

// Group sizes, means and variances, and the within-groups and total matrices, of the model
// variables over the used rows.
void groupStatistics(DiscriminantAnalysis& d, Columns variables, int rows, std::vector<double>& total)
{
    const int g = d.groups;
    const int m = static_cast<int>(d.modelVariables.size());
    // Row lists per group, plus one of all complete rows, let the loop below treat the overall
    // column like one more group.
    std::vector<std::vector<int>> members(idx(g));
    std::vector<int> all;
    for (int r = 0; r < rows; ++r)
        if (d.usedRows[idx(r)]) {
            members[idx(d.groupCodes[idx(r)])].push_back(r);
            all.push_back(r);
        }
    d.groupCounts.assign(idx(g) + 1, 0);
    for (int j = 0; j < g; ++j)
        d.groupCounts[idx(j)] = static_cast<int>(members[idx(j)].size());
    d.groupCounts[idx(g)] = d.completeRows;

    // Each variable has g + 1 cells; the last one, at index g, covers all complete rows together.
    const std::size_t width = idx(g) + 1;
    d.groupMeans.assign(idx(m) * width, 0.0);
    d.groupVariances.assign(idx(m) * width, 0.0);
    // The means are also kept unrounded, because the cross products below subtract them from each
    // observation.
    std::vector<long double> groupMean(idx(m) * width);
    for (int r = 0; r < m; ++r) {
        const auto column = variables[idx(d.modelVariables[idx(r)])];
        for (int j = 0; j <= g; ++j) {
            const std::vector<int>& rowsOf = j < g ? members[idx(j)] : all;
            const long double mean = MeanOfRows(column, rowsOf);
            long double squares = 0;
            for (int t : rowsOf)
                squares += (column[idx(t)] - mean) * (column[idx(t)] - mean);
            const std::size_t at = idx(r) * width + idx(j);
            groupMean[at] = mean;
            d.groupMeans[at] = static_cast<double>(mean);
            // A group with a single row gets variance 0 instead of a division by zero.
            d.groupVariances[at] = rowsOf.size() > 1 ? static_cast<double>(squares / (rowsOf.size() - 1)) : 0.0;
        }
    }
    d.within.assign(idx(m) * idx(m), 0.0);
    total.assign(idx(m) * idx(m), 0.0);
    // Only the upper triangle is summed; each value is written to both places, which makes the
    // matrices exactly symmetric.
    for (int r = 0; r < m; ++r)
        for (int s = r; s < m; ++s) {
            const auto xr = variables[idx(d.modelVariables[idx(r)])];
            const auto xs = variables[idx(d.modelVariables[idx(s)])];
            long double w = 0, t = 0;
            // w measures each row from its own group's mean, t from the overall mean. For values
            // 1, 3 in one group and 5, 7 in the other, the means are 2, 6 and 4 overall, so w = 4,
            // t = 20 and the between-groups part is 16.
            for (int row : all) {
                const std::size_t group = idx(d.groupCodes[idx(row)]);
                w += (xr[idx(row)] - groupMean[idx(r) * width + group]) *
                     (xs[idx(row)] - groupMean[idx(s) * width + group]);
                t += (xr[idx(row)] - groupMean[idx(r) * width + idx(g)]) *
                     (xs[idx(row)] - groupMean[idx(s) * width + idx(g)]);
            }
            d.within[idx(r) * idx(m) + idx(s)] = d.within[idx(s) * idx(m) + idx(r)] = static_cast<double>(w);
            total[idx(r) * idx(m) + idx(s)] = total[idx(s) * idx(m) + idx(r)] = static_cast<double>(t);
        }
}

// The index r is a position in the model, not a variable number, and j equal to groups gives the
// overall mean.
double meanOf(const DiscriminantAnalysis& d, int r, int j)
{
    return d.groupMeans[idx(r) * (idx(d.groups) + 1) + idx(j)];
}

// The classification functions and the canonical discriminant functions of the model.
int fitFunctions(DiscriminantAnalysis& d, const std::vector<double>& total)
{
    const int g = d.groups;
    const int m = d.modelSize;
    const std::size_t mm = idx(m);
    const double n = d.completeRows;

    // Linear classification functions with the pooled covariance W / (N - g).
    std::vector<double> inverse;
    // W must already be cut down to the m model variables. A failed inversion is reported as
    // linear dependence among them.
    if (!modframework::InvertMatrix(d.within, m, inverse))
        return kLinearlyDependent;
    d.classificationCoefficients.assign(mm * idx(g), 0.0);
    d.classificationConstants.assign(idx(g), 0.0);
    for (int j = 0; j < g; ++j) {
        long double constant = 0;
        for (int r = 0; r < m; ++r) {
            long double sum = 0;
            for (int s = 0; s < m; ++s)
                sum += static_cast<long double>(inverse[idx(r) * mm + idx(s)]) * meanOf(d, s, j);
            // The inverse of W / (N - g) is (N - g) times the inverse of W, so the factor is
            // applied here. In the example with W = 4, N = 4 and means 2 and 6, the coefficients
            // are 2 * 2 / 4 = 1 and 2 * 6 / 4 = 3.
            const double coefficient = static_cast<double>((n - g) * sum);
            d.classificationCoefficients[idx(r) * idx(g) + idx(j)] = coefficient;
            constant += static_cast<long double>(meanOf(d, r, j)) * coefficient;
        }
        // Half the product of means and coefficients is taken off the log prior. With equal priors
        // the example's scores are x - 1 and 3x - 9 plus the same logarithm, and they meet at x =
        // 4, midway between the group means.
        d.classificationConstants[idx(j)] =
            static_cast<double>(std::log(static_cast<long double>(d.priors[idx(j)])) - 0.5L * constant);
    }

    // Whitening of W, then the eigenvectors of the whitened between-groups matrix, both taken in
    // the units of the variables' within-groups deviations (W as its correlation matrix): in the
    // variables' own units, far apart, W's eigenvectors lose the small variables' digits.
    std::vector<double> deviation(mm);
    for (int r = 0; r < m; ++r) {
        deviation[idx(r)] = std::sqrt(d.within[idx(r) * mm + idx(r)]);
        // Stops on a zero or NaN deviation before anything is divided by it.
        if (!(deviation[idx(r)] > 0))
            return kLinearlyDependent;
    }
    // Takes its matrix by value, so d.within stays in the variables' own units for the
    // standardized coefficients further down.
    const auto inDeviations = [&](std::vector<double> matrix) {
        for (std::size_t r = 0; r < mm; ++r)
            for (std::size_t s = 0; s < mm; ++s)
                matrix[r * mm + s] /= deviation[r] * deviation[s];
        return matrix;
    };
    // A separate copy is needed because JacobiEigen overwrites the matrix it is given.
    std::vector<double> work = inDeviations(d.within);
    std::vector<double> lambda, whitening;
    if (!JacobiEigen(work, m, lambda, whitening, EigenOrder::AsFound))
        return kInvalidData;
    for (int c = 0; c < m; ++c) {
        // JacobiEigen returns negative eigenvalues as 0, so this test also catches a W that
        // rounding has pushed just below singular.
        if (!(lambda[idx(c)] > 0))
            return kLinearlyDependent;
        // With each eigenvector divided by the root of its eigenvalue, whitening' W whitening
        // becomes the identity, W being in deviation units.
        const double root = std::sqrt(lambda[idx(c)]);
        for (int r = 0; r < m; ++r)
            whitening[idx(r) * mm + idx(c)] /= root;
    }
    std::vector<double> between(mm * mm);
    // The total matrix splits into within plus between, so the between-groups matrix is found by
    // subtraction.
    for (std::size_t k = 0; k < between.size(); ++k)
        between[k] = total[k] - d.within[k];
    between = inDeviations(std::move(between));
    std::vector<double> bv, whitened;
    // Forms whitening' B whitening, a symmetric matrix with the same eigenvalues as W^-1 B, which
    // is not symmetric itself and could not go through JacobiEigen.
    MatMul(between, m, m, whitening, m, m, bv);
    MatMulTransposeA(whitening, m, m, bv, m, m, whitened);
    // Rounding can leave the two triangles slightly different. JacobiEigen reads the diagonal and
    // the upper triangle, so the lower triangle's values are the ones it works from.
    for (int i = 0; i < m; ++i)
        for (int j = i + 1; j < m; ++j)
            whitened[idx(i) * mm + idx(j)] = whitened[idx(j) * mm + idx(i)];
    std::vector<double> u;
    if (!JacobiEigen(whitened, m, d.eigenvalues, u, EigenOrder::AsFound))
        return kInvalidData;
    std::vector<double> a;
    // Carries the eigenvectors back through the whitening; the division by the deviations then
    // returns them to the variables' own units, where a' W a is the identity.
    MatMul(whitening, m, m, u, m, m, a);
    for (std::size_t r = 0; r < mm; ++r)
        for (std::size_t k = 0; k < mm; ++k)
            a[r * mm + k] /= deviation[r];
    // Sorting comes before small eigenvalues are cleared, since clearing them first would create
    // ties and change the order of their columns.
    SortEigenDescending(d.eigenvalues, a, m);
    for (double& value : d.eigenvalues)
        if (value < kZeroEigenvalue)
            value = 0.0;

    // The between-groups matrix has rank at most g - 1, so later eigenvalues carry no function.
    // Their columns in the m x m coefficient arrays stay 0.
    d.functions = std::min(g - 1, m);
    const int f = d.functions;
    // Because a' W a is 1 for each function, this factor gives the scores a pooled within-groups
    // variance of 1.
    const double scale = std::sqrt(n - g);
    d.rawCoefficients.assign(mm * mm, 0.0);
    d.standardizedCoefficients.assign(mm * mm, 0.0);
    d.rawConstants.assign(idx(f), 0.0);
    for (int k = 0; k < f; ++k) {
        long double constant = 0;
        for (int r = 0; r < m; ++r) {
            const std::size_t at = idx(r) * mm + idx(k);
            d.rawCoefficients[at] = a[at] * scale;
            // Equals the raw coefficient times the variable's pooled standard deviation: the
            // factors sqrt(N - g) and 1 / sqrt(N - g) cancel.
            d.standardizedCoefficients[at] = a[at] * std::sqrt(d.within[idx(r) * mm + idx(r)]);
            // Subtracting the score of the overall means centres each function on 0 over the
            // complete rows.
            constant -= static_cast<long double>(d.rawCoefficients[at]) * meanOf(d, r, g);
        }
        d.rawConstants[idx(k)] = static_cast<double>(constant);
    }
    d.centroids.assign(idx(g) * mm, 0.0);
    for (int j = 0; j < g; ++j)
        for (int k = 0; k < f; ++k) {
            // A centroid is the function's value at the group's means. In the one-variable example
            // the raw coefficient is sqrt(2) / 2 and the constant -4 times that, giving centroids
            // of about -1.414 and 1.414.
            long double centroid = d.rawConstants[idx(k)];
            for (int r = 0; r < m; ++r)
                centroid += static_cast<long double>(meanOf(d, r, j)) * d.rawCoefficients[idx(r) * mm + idx(k)];
            d.centroids[idx(j) * mm + idx(k)] = static_cast<double>(centroid);
        }
    return 0;
}

} // namespace

DiscriminantAnalysis ComputeDiscriminant(const ClassificationFactor& factor, Columns variables, int rows,
                                         const DiscriminantSettings& settings)
{
    DiscriminantAnalysis d;
    const int p = static_cast<int>(variables.size());
    d.p = p;
    d.usedRows.assign(idx(rows), 0);
    // Both start at 0, so the extents come out as 1 even when no row qualifies.
    int lastComplete = 0;
    int lastLabelled = 0;
    for (int r = 0; r < rows; ++r) {
        // Every supplied variable must be present, even one that the stepwise selection later
        // drops, so the set of complete rows does not depend on the selection. A column shorter
        // than rows counts as missing from its end on.
        const bool variablesPresent = std::none_of(variables.begin(), variables.end(), [r](const auto& column) {
            return idx(r) >= column.size() || isMissing(column[idx(r)]);
        });
        if (variablesPresent && factorPresent(factor, r)) {
            d.usedRows[idx(r)] = 1;
            ++d.completeRows;
            lastComplete = lastLabelled = r;
        } else if (variablesPresent) {
            lastLabelled = r;
        }
    }
    d.rowExtent = lastComplete + 1;
    d.labelExtent = lastLabelled + 1;
    // Coding comes before the checks because they need the group count. With no complete row there
    // are 0 groups, so the empty case must be tested first to report kNotEnoughData.
    codeGroups(factor, d, rows);
    if (d.completeRows == 0) {
        d.errorId = kNotEnoughData;
        return d;
    }
    // One group leaves nothing to discriminate; the pooled covariance needs more rows than groups.
    if (d.groups < 2) {
        d.errorId = kInvalidData;
        return d;
    }
    if (d.completeRows <= d.groups) {
        d.errorId = kNotEnoughData;
        return d;
    }
    // Any setting other than the two computed methods reads the column. A bad column ends the
    // analysis before the matrices are built.
    if (settings.priors != kEqualPriors && settings.priors != kGroupSizePriors &&
        !columnPriors(settings.priorColumn, d.groups, d.priors)) {
        d.errorId = kBadPriors;
        return d;
    }

    // The statistics first cover all p variables, because the stepwise selection works from the
    // full matrices.
    for (int v = 0; v < p; ++v)
        d.modelVariables.push_back(v);
    d.modelSize = p;
    std::vector<double> total;
    groupStatistics(d, variables, rows, total);
    if (settings.selection != kAllVariables) {
        StepwiseSettings stepwise = settings.stepwise;
        stepwise.direction = settings.selection;
        d.selection = SelectDiscriminatingVariables(d.within, total, p, d.completeRows, d.groups, stepwise);
        // There is no return here: the fit goes on with the variables chosen, and a success later
        // leaves this error id in place, while a failed fit replaces it.
        d.errorId = d.selection.errorId;
        const std::vector<int>& chosen = d.selection.modelVariables;
        const std::size_t width = idx(d.groups) + 1;
        std::vector<double> means, variances;
        for (int v : chosen) {
            // Each variable owns a run of g + 1 cells, addressed by its original number. The copy
            // closes the gaps so that model position r lines up with modelVariables[r] from here
            // on.
            means.insert(means.end(), d.groupMeans.begin() + static_cast<std::ptrdiff_t>(idx(v) * width),
                         d.groupMeans.begin() + static_cast<std::ptrdiff_t>((idx(v) + 1) * width));
            variances.insert(variances.end(), d.groupVariances.begin() + static_cast<std::ptrdiff_t>(idx(v) * width),
                             d.groupVariances.begin() + static_cast<std::ptrdiff_t>((idx(v) + 1) * width));
        }
        d.groupMeans = std::move(means);
        d.groupVariances = std::move(variances);
        d.within = submatrix(d.within, p, chosen);
        total = submatrix(total, p, chosen);
        d.modelVariables = chosen;
        d.modelSize = static_cast<int>(chosen.size());
    }

    const int g = d.groups;
    // Group sizes are unaffected by the selection, so these priors can be set after it: groups of
    // 3 and 7 rows give 0.3 and 0.7. Column priors are already in place.
    if (settings.priors == kEqualPriors)
        d.priors.assign(idx(g), 1.0 / g);
    else if (settings.priors == kGroupSizePriors)
        for (int j = 0; j < g; ++j)
            d.priors.push_back(static_cast<double>(d.groupCounts[idx(j)]) / d.completeRows);

    // On failure the parts fitted so far stay in the result, and classificationCounts stays empty.
    if (const int failure = fitFunctions(d, total)) {
        d.errorId = failure;
        return d;
    }
    // Every complete row classified: its scores as ClassificationScores finds them.
    d.classificationCounts.assign(idx(g) * idx(g), 0);
    std::vector<std::span<const double>> model;
    for (int v : d.modelVariables)
        model.push_back(variables[idx(v)]);
    std::vector<double> scores(idx(g));
    for (int r = 0; r < rows; ++r)
        if (d.usedRows[idx(r)]) {
            // Each group's sum adds the variables' terms in their order, as ClassificationScores does.
            for (std::size_t j = 0; j < idx(g); ++j) {
                long double sum = d.classificationConstants[j];
                for (std::size_t v = 0; v < model.size(); ++v)
                    sum += static_cast<long double>(model[v][idx(r)]) * d.classificationCoefficients[v * idx(g) + j];
                scores[j] = static_cast<double>(sum);
            }
            // The row is the actual group and the column the predicted one, so the diagonal counts
            // the correctly classified rows and the whole table adds up to completeRows.
            ++d.classificationCounts[idx(d.groupCodes[idx(r)]) * idx(g) + idx(BestTwoGroups(scores).best)];
        }
    return d;
}

// The factor is not consulted, so a row without a group can be scored too. Callers must check for
// an empty result, since BestTwoGroups would answer group 0 for it.
std::vector<double> ClassificationScores(const DiscriminantAnalysis& result, Columns variables, int row)
{
    const int g = result.groups;
    std::vector<long double> scores(result.classificationConstants.begin(), result.classificationConstants.end());
    for (int r = 0; r < result.modelSize; ++r) {
        const auto column = variables[idx(result.modelVariables[idx(r)])];
        if (idx(row) >= column.size() || isMissing(column[idx(row)]))
            return {};
        for (int j = 0; j < g; ++j)
            scores[idx(j)] +=
                static_cast<long double>(column[idx(row)]) * result.classificationCoefficients[idx(r) * idx(g) + idx(j)];
    }
    return std::vector<double>(scores.begin(), scores.end());
}

BestGroups BestTwoGroups(const std::vector<double>& scores)
{
    BestGroups b;
    // Strict comparisons leave ties with the lower group: scores 2, 5, 5, 3 give best 1 and second
    // 2. The test for j == 1 is needed because second starts equal to best; with scores 5, 2 it
    // would otherwise stay 0. Fewer than two scores leave both at 0.
    for (std::size_t j = 1; j < scores.size(); ++j) {
        const int group = static_cast<int>(j);
        if (scores[j] > scores[idx(b.best)]) {
            b.second = b.best;
            b.best = group;
        } else if (j == 1 || scores[j] > scores[idx(b.second)]) {
            b.second = group;
        }
    }
    return b;
}

// k must lie below result.functions, the length of rawConstants.
std::vector<double> DiscriminantScores(const DiscriminantAnalysis& result, Columns variables, int k)
{
    const std::size_t m = idx(result.modelSize);
    std::vector<double> scores(result.usedRows.size(), kMissing);
    for (std::size_t row = 0; row < scores.size(); ++row) {
        // A used row has every model variable present, so the columns are read below without
        // further checks.
        if (!result.usedRows[row])
            continue;
        long double score = result.rawConstants[idx(k)];
        for (std::size_t r = 0; r < m; ++r)
            score += static_cast<long double>(variables[idx(result.modelVariables[r])][row]) *
                     result.rawCoefficients[r * m + idx(k)];
        scores[row] = static_cast<double>(score);
    }
    return scores;
}

std::vector<DiscriminantFunctionTest> DiscriminantFunctionTests(const DiscriminantAnalysis& result)
{
    std::vector<DiscriminantFunctionTest> tests;
    const int f = result.functions;
    const int m = result.modelSize;
    const int g = result.groups;
    long double sum = 0;
    for (int k = 0; k < f; ++k)
        sum += result.eigenvalues[idx(k)];
    // Dividing by 2.0 keeps the half when m + g is odd: N = 4, m = 1 and g = 2 give 3 - 1.5 = 1.5.
    const double bartlett = result.completeRows - 1 - (m + g) / 2.0;
    for (int i = 0; i < f; ++i) {
        DiscriminantFunctionTest t;
        t.eigenvalue = result.eigenvalues[idx(i)];
        t.percent = sum > 0 ? static_cast<double>(100 * t.eigenvalue / sum) : 0.0;
        t.canonicalCorrelation = std::sqrt(t.eigenvalue / (1 + t.eigenvalue));
        long double lambda = 1;
        // Runs over all m eigenvalues, not just the first f; one stored as 0 contributes a factor
        // of 1. A single eigenvalue of 4 gives lambda 0.2 and chi-square 1.5 * 1.609, about 2.41.
        for (int j = i; j < m; ++j)
            lambda /= 1 + static_cast<long double>(result.eigenvalues[idx(j)]);
        t.wilksLambda = static_cast<double>(lambda);
        t.chiSquare = -bartlett * std::log(t.wilksLambda);
        // Both factors are at least 1 because i stays below min(g - 1, m). With g = 4 and m = 3
        // the tests have 9, 4 and 1 degrees of freedom.
        t.degreesOfFreedom = (g - i - 1) * (m - i);
        t.pValue = orvan::kit::chiSquareDistribution(t.chiSquare, t.degreesOfFreedom, orvan::kit::Tail::Upper);
        tests.push_back(t);
    }
    return tests;
}

} // namespace polmare
