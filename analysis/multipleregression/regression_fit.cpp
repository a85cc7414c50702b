#include "analysis/multipleregression/regression_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/least_squares.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::isMissing;
using records::kMissing;
using Index = std::size_t;
using Real = LeastSquaresReal;

constexpr double kFCap = 9999.99;

struct Rows {
    std::vector<Index> used;
};

// Whether each row has every X value: column after column, each read in order once.
std::vector<unsigned char> rowsWithX(const RegressionData& data, Index rows)
{
    std::vector<unsigned char> present(rows, 1);
    for (const auto& column : data.x)
        for (Index r = 0; r < rows; ++r)
            present[r] &= static_cast<unsigned char>(!isMissing(column[r]));
    return present;
}

// Whether row r enters the fit, given whether it has every X value.
bool rowUsed(const RegressionData& data, Index r, bool withX)
{
    if (isMissing(data.y[r]) || !withX)
        return false;
    if (r < data.excluded.size() && data.excluded[r] != 0)
        return false;
    // A row of weight 0 carries nothing into the fit, nor into its degrees of freedom.
    return data.weights.empty() || (!isMissing(data.weights[r]) && data.weights[r] > 0.0);
}

double weightOf(const RegressionData& data, Index r)
{
    return data.weights.empty() ? 1.0 : data.weights[r];
}

// Rows first .. first + count - 1 of the used rows as the model's columns, centred at the
// unweighted means when the model has a constant, each row multiplied by the square root of its
// weight; Y last. Column by column: block[j * count + i].
void fillDesignRows(const RegressionData& data, const std::vector<Index>& used, const std::vector<Real>& means,
                    Index first, Index count, std::span<Real> block)
{
    const Index c = data.constant ? 1 : 0;
    const Index k = data.x.size();
    // Without weights every root is 1, which multiplies nothing: the values are the same without it.
    if (data.weights.empty()) {
        if (c)
            std::fill_n(block.begin(), count, 1.0L);
        // Rows one after another (no row left out among them) are read in place, without their
        // numbers.
        const Index start = used[first];
        if (used[first + count - 1] - start == count - 1) {
            for (Index j = 0; j < k; ++j) {
                const Real mean = c ? means[c + j] : 0.0L;
                Real* column = block.data() + (c + j) * count;
                const double* x = data.x[j].data() + start;
                for (Index i = 0; i < count; ++i)
                    column[i] = static_cast<Real>(x[i]) - mean;
            }
            Real* response = block.data() + (c + k) * count;
            const double* y = data.y.data() + start;
            for (Index i = 0; i < count; ++i)
                response[i] = static_cast<Real>(y[i]);
            return;
        }
        for (Index j = 0; j < k; ++j) {
            const Real mean = c ? means[c + j] : 0.0L;
            Real* column = block.data() + (c + j) * count;
            for (Index i = 0; i < count; ++i)
                column[i] = static_cast<Real>(data.x[j][used[first + i]]) - mean;
        }
        Real* response = block.data() + (c + k) * count;
        for (Index i = 0; i < count; ++i)
            response[i] = static_cast<Real>(data.y[used[first + i]]);
        return;
    }
    for (Index i = 0; i < count; ++i) {
        const Index r = used[first + i];
        const Real root = std::sqrt(static_cast<Real>(weightOf(data, r)));
        if (c)
            block[i] = root;
        for (Index j = 0; j < k; ++j)
            block[(c + j) * count + i] = root * (static_cast<Real>(data.x[j][r]) - (c ? means[c + j] : 0.0L));
        block[(c + k) * count + i] = root * static_cast<Real>(data.y[r]);
    }
}

bool constantOverRows(std::span<const double> values, const std::vector<Index>& used)
{
    for (Index r : used)
        if (values[r] != values[used.front()])
            return false;
    return true;
}

// Nothing to explain or to explain with: with a constant term a column whose used values are
// all equal, through the origin a column whose used values are all 0 (any other constant column
// is a fit through the origin like another).
bool nothingToFit(std::span<const double> values, const std::vector<Index>& used, bool constant)
{
    if (constant)
        return constantOverRows(values, used);
    return std::all_of(used.begin(), used.end(), [&](Index r) { return values[r] == 0.0; });
}

double cappedF(double value)
{
    return std::min(value, kFCap);
}

struct SelectionState {
    std::vector<int> inModel; // per term of the factor; the constant's flag is 1
    int columns = 0;          // columns in the model
};

// The stepwise selection over the factor of every column: fills the report and the chosen
// columns; false when a column to be entered is a combination of the model's (its index in
// `collinear`).
bool selectColumns(const LeastSquaresFactor& full, const RegressionData& data, const RegressionOptions& options, int n,
                   double sst, RegressionFit& fit, int& collinear)
{
    const int c = data.constant ? 1 : 0;
    const int k = static_cast<int>(data.x.size());
    StepwiseReport& report = fit.report;
    report.backward = options.method == 2;
    SelectionState state;
    state.inModel.assign(static_cast<Index>(c + k), report.backward ? 1 : 0);
    if (c)
        state.inModel[0] = 1;
    state.columns = report.backward ? k : 0;

    int changedColumn = -1;
    bool entered = false;
    double changedF = 0.0;
    for (int step = 0;; ++step) {
        if (step >= options.maxSteps) {
            report.limitReached = true;
            break;
        }
        const TermChanges changes = TermChangesOfSubset(full, state.inModel, c);
        if (changes.collinearTerm >= 0) {
            collinear = changes.collinearTerm - c;
            return false;
        }
        const double rss = std::max(changes.residualSumOfSquares, 0.0);
        const int df = n - state.columns - c;
        const double mse = df != 0 ? rss / df : 0.0;
        StepwiseStep record;
        record.step = step;
        record.changedColumn = changedColumn;
        record.entered = entered;
        record.f = changedF;
        record.terms = state.columns;
        record.residualDf = df;
        record.rSquared = 1.0 - rss / sst;
        record.adjustedRSquared = df != 0 ? 1.0 - (static_cast<double>(n - c) / df) * (rss / sst) : 0.0;
        record.residualMeanSquare = mse;
        report.steps.push_back(record);

        double minRemove = 32767.0;
        double maxEnter = -32768.0;
        int toRemove = -1;
        int toEnter = -1;
        for (int i = 0; i < k; ++i) {
            const Index term = static_cast<Index>(i + c);
            const double r = changes.change[term];
            if (state.inModel[term]) {
                const double f = cappedF(mse == 0.0 ? kFCap : r / mse);
                if (f < minRemove) {
                    minRemove = f;
                    toRemove = i;
                }
            } else {
                double f = kFCap;
                if (df - 1 > 0) {
                    const double newMeanSquare = (rss - r) / (df - 1);
                    f = newMeanSquare == 0.0 ? 0.0 : cappedF(r / newMeanSquare);
                }
                if (f >= maxEnter) {
                    maxEnter = f;
                    toEnter = i;
                }
            }
        }
        if (toRemove >= 0 && minRemove < options.fToRemove) {
            state.inModel[static_cast<Index>(toRemove + c)] = 0;
            --state.columns;
            changedColumn = toRemove;
            entered = false;
            changedF = minRemove;
        } else if (toEnter >= 0 && maxEnter >= options.fToEnter) {
            state.inModel[static_cast<Index>(toEnter + c)] = 1;
            ++state.columns;
            changedColumn = toEnter;
            entered = true;
            changedF = maxEnter;
        } else {
            break;
        }
    }
    for (int i = 0; i < k; ++i)
        fit.inModel[static_cast<Index>(i)] = state.inModel[static_cast<Index>(i + c)];
    return true;
}

} // namespace

RegressionFit FitMultipleRegression(const RegressionData& data, const RegressionOptions& options)
{
    RegressionFit fit;
    const Index rows = data.y.size();
    const int c = data.constant ? 1 : 0;
    const int k = static_cast<int>(data.x.size());
    const Index p = static_cast<Index>(c + k);
    fit.coefficients.assign(p, 0.0);
    fit.standardErrors.assign(p, kMissing);
    fit.sequential.assign(static_cast<Index>(k) + 1, 0.0);
    fit.inModel.assign(static_cast<Index>(k), 1);
    fit.workMatrix.assign((p + 1) * (p + 1), 0.0);
    fit.means.assign(p + 1, 0.0);
    fit.fitted.assign(rows, kMissing);
    fit.leverages.assign(rows, kMissing);

    const std::vector<unsigned char> withX = rowsWithX(data, rows);
    std::vector<Index> used;
    for (Index r = 0; r < rows; ++r)
        if (rowUsed(data, r, withX[r] != 0))
            used.push_back(r);
    const int n = static_cast<int>(used.size());
    fit.n = n;
    fit.lastUsedRow = used.empty() ? 0 : static_cast<int>(used.back()) + 1;
    if (static_cast<Index>(n) < p || n == 0) {
        fit.error = kRegressionTooFewRows;
        return fit;
    }
    if (nothingToFit(data.y, used, c != 0)) {
        fit.error = kRegressionConstant;
        return fit;
    }
    for (const auto& column : data.x)
        if (nothingToFit(column, used, c != 0)) {
            fit.error = kRegressionConstant;
            return fit;
        }

    std::vector<Real> means(p + 1, 0.0L);
    if (c)
        means[0] = 1.0L;
    // Each column's sum over the rows in order, in a register of its own; four columns side by
    // side, so that one sum does not wait for the addition before it.
    {
        std::vector<std::span<const double>> summed(data.x.begin(), data.x.end());
        summed.push_back(data.y);
        Index j = 0;
        for (; j + 4 <= summed.size(); j += 4) {
            const double* x0 = summed[j].data();
            const double* x1 = summed[j + 1].data();
            const double* x2 = summed[j + 2].data();
            const double* x3 = summed[j + 3].data();
            Real s0 = 0.0L, s1 = 0.0L, s2 = 0.0L, s3 = 0.0L;
            for (Index r : used) {
                s0 += x0[r];
                s1 += x1[r];
                s2 += x2[r];
                s3 += x3[r];
            }
            means[static_cast<Index>(c) + j] = s0;
            means[static_cast<Index>(c) + j + 1] = s1;
            means[static_cast<Index>(c) + j + 2] = s2;
            means[static_cast<Index>(c) + j + 3] = s3;
        }
        for (; j < summed.size(); ++j) {
            Real sum = 0.0L;
            for (Index r : used)
                sum += summed[j][r];
            means[static_cast<Index>(c) + j] = sum;
        }
    }
    for (Index j = static_cast<Index>(c); j <= p; ++j)
        means[j] /= n;
    for (Index j = 0; j <= p; ++j)
        fit.means[j] = static_cast<double>(means[j]);

    // Total sum of squares: about the weighted mean with a constant, about 0 without.
    double weightSum = 0.0;
    double weightedMean = 0.0;
    for (Index r : used) {
        weightSum += weightOf(data, r);
        weightedMean += weightOf(data, r) * data.y[r];
    }
    weightedMean = c && weightSum != 0.0 ? weightedMean / weightSum : 0.0;
    double sst = 0.0;
    for (Index r : used) {
        const double d = data.y[r] - weightedMean;
        sst += weightOf(data, r) * d * d;
    }

    const LeastSquaresFactor full = FactorLeastSquaresByRows(used.size(), static_cast<int>(p),
                                                             [&](Index first, Index count, std::span<Real> block) {
                                                                 fillDesignRows(data, used, means, first, count, block);
                                                             });

    if (options.method != 0) {
        fit.selected = true;
        int collinear = -1;
        if (!selectColumns(full, data, options, n, sst, fit, collinear)) {
            fit.error = kRegressionCollinear;
            fit.collinearColumn = collinear;
            return fit;
        }
    }

    std::vector<int> chosen;
    if (c)
        chosen.push_back(0);
    for (int i = 0; i < k; ++i)
        if (fit.inModel[static_cast<Index>(i)])
            chosen.push_back(i + c);
    const LeastSquaresFactor factor = RefactorTerms(full, chosen);
    if (factor.collinearTerm >= 0) {
        fit.error = kRegressionCollinear;
        fit.collinearColumn = factor.collinearTerm - c;
        return fit;
    }
    const LeastSquaresSolution solution = SolveLeastSquares(factor);
    double sse = solution.residualSumOfSquares;
    sse = ExactFitCleared(sse, sst);

    // Back to raw X: the intercept of the centred fit less the columns' share at their means.
    const Index t = chosen.size();
    std::vector<Real> termMeans(t);
    for (Index i = 0; i < t; ++i)
        termMeans[i] = means[static_cast<Index>(chosen[i])];
    const UncentredSolution uncentred = SolveUncentred(factor, termMeans, c != 0);
    const std::vector<double>& coefficients = uncentred.coefficients;
    const std::vector<double>& inverse = uncentred.inverse;

    fit.terms = static_cast<int>(t);
    fit.residualSumOfSquares = sse;
    fit.totalSumOfSquares = sst;
    fit.modelSumOfSquares = sst - sse;
    fit.modelDf = static_cast<int>(t) - c;
    fit.totalDf = n - c;
    fit.residualDf = fit.totalDf - fit.modelDf;
    const Index m = p + 1;
    for (Index a = 0; a < t; ++a) {
        const Index i = static_cast<Index>(chosen[a]);
        fit.coefficients[i] = coefficients[a];
        if (fit.residualDf > 0)
            fit.standardErrors[i] = std::sqrt(std::max(inverse[a * t + a], 0.0) / fit.residualDf * sse);
        for (Index b = 0; b < t; ++b)
            fit.workMatrix[i * m + static_cast<Index>(chosen[b])] = inverse[a * t + b];
        fit.workMatrix[i * m + p] = coefficients[a];
        fit.workMatrix[p * m + i] = -coefficients[a];
        if (i >= static_cast<Index>(c))
            fit.sequential[i - static_cast<Index>(c) + 1] = solution.sequential[a];
    }
    fit.workMatrix[p * m + p] = sse;

    double absolute = 0.0;
    double squares = 0.0;
    double numerator = 0.0;
    double weights = 0.0;
    bool first = true;
    double previous = 0.0;
    // The leverages, from the centred values of the model's terms.
    std::vector<Index> rowsWithValues;
    rowsWithValues.reserve(rows);
    for (Index r = 0; r < rows; ++r)
        if (withX[r])
            rowsWithValues.push_back(r);
    std::vector<const double*> termColumns(t, nullptr);
    std::vector<Real> termCentres(t, 0.0L);
    for (Index a = 0; a < t; ++a) {
        const Index term = static_cast<Index>(chosen[a]);
        if (c && term == 0)
            continue;
        termColumns[a] = data.x[term - static_cast<Index>(c)].data();
        termCentres[a] = c ? means[term] : 0.0L;
    }
    const std::vector<double> forms = QuadraticFormsOfColumns(factor, termColumns, termCentres, rowsWithValues);
    for (Index i = 0; i < rowsWithValues.size(); ++i) {
        const Index r = rowsWithValues[i];
        const bool weighted = !data.weights.empty() && !isMissing(data.weights[r]);
        fit.leverages[r] = RoundedLeverage(forms[i] * (weighted ? data.weights[r] : 1.0));
    }

    // The fitted values of every row with its X values, a block of rows at a time: each row's
    // sum takes the columns in order, the rows' sums side by side.
    constexpr Index kFittedBlock = 64;
    for (Index first = 0; first < rowsWithValues.size(); first += kFittedBlock) {
        const Index count = std::min(kFittedBlock, rowsWithValues.size() - first);
        const Index* blockRows = rowsWithValues.data() + first;
        std::array<double, kFittedBlock> sums;
        std::fill_n(sums.begin(), count, c ? fit.coefficients[0] : 0.0);
        // Rows one after another are read in place.
        const Index start = blockRows[0];
        const bool contiguous = blockRows[count - 1] - start == count - 1;
        for (int j = 0; j < k; ++j) {
            const double b = fit.coefficients[static_cast<Index>(j + c)];
            const double* x = data.x[static_cast<Index>(j)].data();
            if (contiguous) {
                const double* values = x + start;
                for (Index i = 0; i < count; ++i)
                    sums[i] += b * values[i];
            } else {
                for (Index i = 0; i < count; ++i)
                    sums[i] += b * x[blockRows[i]];
            }
        }
        for (Index i = 0; i < count; ++i)
            fit.fitted[blockRows[i]] = sums[i];
    }

    // Residuals in row order.
    for (Index r = 0; r < rows; ++r) {
        if (!withX[r])
            continue;
        const double value = fit.fitted[r];
        if (fit.fittedMinimum == kMissing || value < fit.fittedMinimum)
            fit.fittedMinimum = value;
        if (fit.fittedMaximum == kMissing || value > fit.fittedMaximum)
            fit.fittedMaximum = value;

        if (!rowUsed(data, r, true))
            continue;
        double e = sse == 0.0 ? 0.0 : ResidualCleared(data.y[r], value);
        const double w = weightOf(data, r);
        if (!data.weights.empty()) {
            e *= std::sqrt(w);
            weights += w;
        }
        absolute += std::fabs(e) * (data.weights.empty() ? 1.0 : std::sqrt(w));
        squares += e * e;
        if (!first)
            numerator += (e - previous) * (e - previous);
        first = false;
        previous = e;
    }
    fit.durbinWatson = squares == 0.0 ? kMissing : numerator / squares;
    fit.meanAbsoluteError = data.weights.empty() ? absolute / n : (weights != 0.0 ? absolute / weights : 0.0);
    return fit;
}

} // namespace orvan
