/*
 * Fits a polynomial by weighted least squares on centred powers of x and derives row diagnostics
 * and a lack-of-fit test from the result. FitPolynomial comes first: the fit it returns carries
 * the factor and centres that PolynomialLeverage needs, and the leverages and fitted values that
 * the row functions read. Those row functions therefore need a fit made with rowValues set, and
 * the same data that produced it. Problems with the data are reported through the fit's error
 * code, and statistics that cannot be formed hold a missing or an undefined marker.
 */
#include "modules/basic2/preg_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "kit/distributions/distributions.h"
#include "kit/least_squares.h"
#include "records/missing_value.h"

namespace duvale {
namespace {

using records::isMissing;
using records::kMissing;
using Index = std::size_t;
using Real = orvan::LeastSquaresReal;

double weightOf(const PolynomialData& data, Index r)
{
    // An empty weight list means an unweighted fit. A missing weight is passed through unchanged,
    // so callers must have ruled it out.
    return data.weights.empty() ? 1.0 : data.weights[r];
}

bool excluded(const PolynomialData& data, Index r)
{
    // The exclusion list may be shorter than the data; rows beyond its end count as included.
    return r < data.excluded.size() && data.excluded[r] != 0;
}

Real power(Real x, int j)
{
    // Starting from 1 makes power 0 equal 1 for any x, 0 included, which is the constant term.
    Real value = 1.0L;
    for (int i = 0; i < j; ++i)
        value *= x;
    return value;
}

bool constantOver(std::span<const double> values, const std::vector<Index>& used)
{
    // Equality is exact. An empty row list would count as constant, without front() being
    // evaluated, so the caller tests for rows first.
    return std::all_of(used.begin(), used.end(), [&](Index r) { return values[r] == values[used.front()]; });
}

} // namespace

double PolynomialPower(double x, int j)
{
    return static_cast<double>(power(x, j));
}

double PolynomialValue(std::span<const double> coefficients, double x)
{
    double value = 0.0;
    double term = 1.0;
    // Coefficients run from the constant upwards: 1, 2, 3 at x = 2 give 1 + 4 + 12 = 17.
    for (double b : coefficients) {
        value += b * term;
        term *= x;
    }
    return value;
}

// The fit, the residuals and the lack-of-fit test share this one test, so they agree on which rows
// count. The row must lie within y, x and any weight list given.
bool PolynomialRowUsed(const PolynomialData& data, Index r)
{
    if (isMissing(data.y[r]) || isMissing(data.x[r]) || excluded(data, r))
        return false;
    // A row of weight 0 carries nothing into the fit, nor into its degrees of freedom.
    return data.weights.empty() || (!isMissing(data.weights[r]) && data.weights[r] > 0.0);
}

// The checks run in a fixed order and the first failure returns: no y, a negative weight, a
// constant variable, too few rows, dependent powers. On success withoutRows receives a copy taken
// before the row values are worked out.
PolynomialFit FitPolynomial(const PolynomialData& data, bool rowValues, PolynomialFit* withoutRows)
{
    PolynomialFit fit;
    const Index rows = std::min(data.y.size(), data.x.size());
    const int k = std::clamp(data.order, 0, kMaxFittedOrder);
    const Index p = static_cast<Index>(k) + 1;
    // The lists get their sizes before any check, so a failed fit still has lists of the expected
    // length, holding zeros or missing values.
    fit.order = k;
    fit.coefficients.assign(p, 0.0);
    fit.standardErrors.assign(p, kMissing);
    fit.sequential.assign(static_cast<Index>(k), 0.0);
    fit.inverse.assign(p * p, 0.0);
    fit.termMeans.assign(p + 1, 0.0);
    fit.fitted.assign(rows, kMissing);
    fit.leverages.assign(rows, kMissing);

    // With no rows at all this is true as well, so empty data reports kPolyNoY.
    if (std::all_of(data.y.begin(), data.y.begin() + static_cast<std::ptrdiff_t>(rows),
                    [](double v) { return isMissing(v); })) {
        fit.error = kPolyNoY;
        return fit;
    }
    std::vector<Index> used;
    for (Index r = 0; r < rows; ++r) {
        // Only a row that would otherwise count can refuse the fit; a negative weight on an
        // excluded row, or on one without x or y, is passed over.
        if (!data.weights.empty() && !isMissing(data.y[r]) && !isMissing(data.x[r]) && !excluded(data, r) &&
            !isMissing(data.weights[r]) && data.weights[r] < 0.0) {
            fit.error = kPolyNegativeWeight;
            return fit;
        }
        if (PolynomialRowUsed(data, r))
            used.push_back(r);
    }
    const Index n = used.size();
    fit.n = static_cast<int>(n);
    // This comes before the row count, so a single usable row is reported as constant, not as too
    // few. No usable rows at all falls through to the next test.
    if (n != 0 && (constantOver(data.y, used) || constantOver(data.x, used))) {
        fit.error = kPolyConstant;
        return fit;
    }
    // As many rows as coefficients is allowed: three rows at order 2 leave 0 residual degrees of
    // freedom and no standard errors.
    if (n < p || n == 0) {
        fit.error = kPolyTooFew;
        return fit;
    }

    // The unweighted means of the powers centre the columns; the weighted mean of y gives the
    // total sum of squares.
    std::vector<Real> means(p + 1, 0.0L);
    // Slot 0 is 1 for the constant, slots 1 to k hold the powers and slot p holds y. The division
    // below starts at 1 to leave the constant alone.
    means[0] = 1.0L;
    for (Index r : used) {
        for (int j = 1; j <= k; ++j)
            means[static_cast<Index>(j)] += power(data.x[r], j);
        means[p] += data.y[r];
    }
    for (Index j = 1; j <= p; ++j)
        means[j] /= static_cast<Real>(n);
    for (Index j = 0; j <= p; ++j)
        fit.termMeans[j] = static_cast<double>(means[j]);
    Real weightSum = 0.0L;
    Real weightedMean = 0.0L;
    for (Index r : used) {
        weightSum += weightOf(data, r);
        weightedMean += static_cast<Real>(weightOf(data, r)) * data.y[r];
    }
    weightedMean /= weightSum;
    Real sst = 0.0L;
    for (Index r : used) {
        const Real d = data.y[r] - weightedMean;
        sst += weightOf(data, r) * d * d;
    }
    fit.totalSS = static_cast<double>(sst);

    // Stored column by column, n values each, with y last and not centred. Scaling by the root of
    // the weight turns plain squares into weighted ones: weight 4, x = 3 and a mean x of 2 give 2
    // in column 0 and 2 * (3 - 2) = 2 in column 1.
    std::vector<Real> columns((p + 1) * n);
    for (Index i = 0; i < n; ++i) {
        const Index r = used[i];
        const Real root = std::sqrt(static_cast<Real>(weightOf(data, r)));
        columns[i] = root;
        for (int j = 1; j <= k; ++j)
            columns[static_cast<Index>(j) * n + i] = root * (power(data.x[r], j) - means[static_cast<Index>(j)]);
        columns[p * n + i] = root * static_cast<Real>(data.y[r]);
    }
    const orvan::LeastSquaresFactor factor = orvan::FactorLeastSquares(std::move(columns), n, static_cast<int>(p));
    if (factor.collinearTerm >= 0) {
        fit.error = kPolyDependent;
        fit.dependentPower = factor.collinearTerm;
        return fit;
    }
    const orvan::LeastSquaresSolution solution = orvan::SolveLeastSquares(factor);
    // Centring alters only the constant term of the polynomial; this step brings the solution back
    // to plain powers of x.
    const orvan::UncentredSolution uncentred = orvan::SolveUncentred(factor, means, true);
    // From here on an sse of exactly 0 stands for an exact fit, and the code below tests for that
    // value.
    const double sse = orvan::ExactFitCleared(solution.residualSumOfSquares, fit.totalSS);
    fit.coefficients = uncentred.coefficients;
    // An exact fit's coefficient that is round-off of the response's values is 0, as in the
    // other fits.
    if (sse == 0.0) {
        const double largestY = orvan::LargestMagnitude(data.y, [&](Index r) { return PolynomialRowUsed(data, r); });
        for (Index j = 0; j < p; ++j) {
            double largest = 0.0;
            for (Index r : used)
                largest = std::max(largest, static_cast<double>(std::fabs(power(data.x[r], static_cast<int>(j)))));
            fit.coefficients[j] = orvan::CoefficientCleared(fit.coefficients[j], largestY, largest);
        }
    }
    fit.inverse = uncentred.inverse;
    for (int j = 1; j <= k; ++j)
        fit.sequential[static_cast<Index>(j - 1)] = solution.sequential[static_cast<Index>(j)];
    fit.residualSS = sse;
    fit.modelSS = fit.totalSS - sse;
    fit.modelDf = k;
    // With 10 rows at order 2 this gives 9 total, 2 model and 7 residual degrees of freedom.
    fit.totalDf = fit.n - 1;
    fit.residualDf = fit.totalDf - fit.modelDf;
    if (fit.residualDf > 0)
        for (Index i = 0; i < p; ++i)
            fit.standardErrors[i] = std::sqrt(std::max(fit.inverse[i * p + i], 0.0) * sse / fit.residualDf);

    // Fitted values and leverages of every row with X; the residuals of the used rows in row order.
    double absolute = 0.0;
    double squares = 0.0;
    double numerator = 0.0;
    bool first = true;
    double previous = 0.0;
    // Factor and centres must be in place before the copy for withoutRows, or PolynomialLeverage
    // could not work from that copy. The centres leave out the mean of y.
    fit.factor = factor;
    fit.centres.assign(means.begin(), means.begin() + static_cast<std::ptrdiff_t>(p));
    if (withoutRows)
        *withoutRows = fit;
    if (!rowValues)
        return fit;
    // The leverages of the rows with X and a weight, as PolynomialLeverage gives them, a block of
    // rows at a time.
    {
        constexpr Index kBlockRows = 256;
        std::vector<Real> block(kBlockRows * p);
        std::vector<double> forms(kBlockRows);
        std::vector<Index> blockRows;
        blockRows.reserve(kBlockRows);
        const auto flush = [&] {
            const Index count = blockRows.size();
            orvan::QuadraticFormsOfInverse(fit.factor, std::span<const Real>(block.data(), count * p),
                                           std::span<double>(forms.data(), count));
            // Rows without y, and excluded ones, get a leverage too. Those are the rows that can
            // still carry a negative weight here, hence the floor of 0.
            for (Index i = 0; i < count; ++i)
                fit.leverages[blockRows[i]] =
                    orvan::RoundedLeverage(forms[i] * std::max(weightOf(data, blockRows[i]), 0.0));
            blockRows.clear();
        };
        for (Index r = 0; r < rows; ++r) {
            if (isMissing(data.x[r]) || (!data.weights.empty() && isMissing(data.weights[r])))
                continue;
            Real* u = block.data() + blockRows.size() * p;
            u[0] = 1.0L;
            for (Index j = 1; j < p; ++j)
                u[j] = power(data.x[r], static_cast<int>(j)) - fit.centres[j];
            blockRows.push_back(r);
            if (blockRows.size() == kBlockRows)
                flush();
        }
        // Handles the last partial block: 600 eligible rows go as 256, 256 and 88.
        flush();
    }
    for (Index r = 0; r < rows; ++r) {
        if (isMissing(data.x[r]))
            continue;
        const double value = PolynomialValue(fit.coefficients, data.x[r]);
        fit.fitted[r] = value;
        if (!PolynomialRowUsed(data, r))
            continue;
        double e = sse == 0.0 ? 0.0 : orvan::ResidualCleared(data.y[r], value);
        e *= std::sqrt(weightOf(data, r));
        absolute += std::fabs(e);
        squares += e * e;
        // Differences are taken between neighbouring used rows, bridging skipped ones. Residuals
        // 1, -1, 1, -1 give 12 over a sum of squares of 4, a Durbin-Watson value of 3.
        if (!first)
            numerator += (e - previous) * (e - previous);
        first = false;
        previous = e;
    }
    fit.durbinWatson = squares == 0.0 ? kMissing : numerator / squares;
    fit.meanAbsoluteError = absolute / fit.n;
    return fit;
}

double PolynomialLeverage(const PolynomialFit& fit, double x)
{
    const Index p = fit.centres.size();
    // The centres are filled only by a successful fit, so a failed one yields a missing value
    // here.
    if (p == 0 || fit.factor.terms != static_cast<int>(p))
        return kMissing;
    std::vector<Real> u(p);
    u[0] = 1.0L;
    for (Index j = 1; j < p; ++j)
        u[j] = power(x, static_cast<int>(j)) - fit.centres[j];
    // No weight is applied, so this is the leverage of a point of weight 1, unlike the stored row
    // leverages.
    return orvan::QuadraticFormOfInverse(fit.factor, u);
}

RowDiagnostics PolynomialRowDiagnostics(const PolynomialData& data, const PolynomialFit& fit, Index r)
{
    RowDiagnostics d{kMissing, kMissing, kMissing, kMissing, kMissing, kMissing};
    const double h = r < fit.leverages.size() ? fit.leverages[r] : kMissing;
    const double mse = fit.residualDf > 0 ? fit.residualSS / fit.residualDf : 0.0;
    if (!isMissing(h)) {
        const double w = data.weights.empty() ? 1.0 : data.weights[r];
        const orvan::PredictionErrors errors = orvan::PredictionStandardErrors(h, w, mse);
        d.meanError = errors.mean;
        d.forecastError = errors.forecast;
        // With n = 10 and h = 0.2 the distance is 10 * 8 * 0.1 / (9 * 0.8), about 1.11. A leverage
        // of 1 would divide by zero, so it gives the undefined marker.
        if (!excluded(data, r) && fit.n > 1)
            d.mahalanobis = h >= 1.0 ? kUndefinedStatistic
                                     : fit.n * (fit.n - 2.0) * (h - 1.0 / fit.n) / ((fit.n - 1.0) * (1.0 - h));
    }
    const RowResiduals residuals = PolynomialRowResiduals(data, fit, r);
    d.residual = residuals.residual;
    d.studentized = residuals.studentized;
    d.dfits = residuals.dfits;
    return d;
}

RowResiduals PolynomialRowResiduals(const PolynomialData& data, const PolynomialFit& fit, Index r)
{
    RowResiduals d{kMissing, kMissing, kMissing};
    const double h = r < fit.leverages.size() ? fit.leverages[r] : kMissing;
    if (!PolynomialRowUsed(data, r) || isMissing(h))
        return d;
    const double e = fit.residualSS == 0.0 ? 0.0 : orvan::ResidualCleared(data.y[r], fit.fitted[r]);
    d.residual = e;
    // Deleting a row takes one degree of freedom, so at least 2 are needed; the plain residual is
    // still returned.
    if (fit.residualDf <= 1 || fit.residualSS <= 0.0)
        return d;
    const double ew = e * std::sqrt(weightOf(data, r));
    // Rounding can leave the deleted variance at or below 0: the statistic is then undefined.
    const double deleted = h < 1.0 ? (fit.residualSS - ew * ew / (1.0 - h)) / (fit.residualDf - 1) : 0.0;
    if (h >= 1.0 || !(deleted > 0.0)) {
        d.studentized = d.dfits = kUndefinedStatistic;
        return d;
    }
    d.studentized = ew / (std::sqrt(1.0 - h) * std::sqrt(deleted));
    d.dfits = d.studentized * std::sqrt(h / (1.0 - h));
    return d;
}

double TwoSidedT(double level, int df)
{
    // The level is a fraction: 0.95 puts 0.025 in the upper tail.
    return df > 0 ? orvan::kit::tQuantile((1.0 - level) / 2.0, df, orvan::kit::Tail::Upper) : kMissing;
}

LackOfFit PolynomialLackOfFit(const PolynomialData& data, const PolynomialFit& fit)
{
    LackOfFit result{.pureErrorMS = kMissing, .lackOfFitMS = kMissing, .f = kMissing, .p = kMissing};
    result.lackOfFitSS = fit.residualSS;
    result.lackOfFitDf = fit.residualDf;
    const double mse = fit.residualDf > 0 && fit.residualSS > 0.0 ? fit.residualSS / fit.residualDf : 0.0;
    result.lackOfFitMS = mse;
    // Without residual degrees of freedom or residual error there is nothing to split; F and p
    // stay missing.
    if (fit.residualDf <= 0 || fit.residualSS <= 0.0)
        return result;
    std::vector<Index> rows;
    for (Index r = 0; r < std::min(data.y.size(), data.x.size()); ++r)
        if (PolynomialRowUsed(data, r))
            rows.push_back(r);
    // The rows in order of x, rows of equal x in row order: sorted as pairs of x and row, which
    // is that order, unless an x is not a number (it has no place in an order of pairs).
    if (std::any_of(rows.begin(), rows.end(), [&](Index r) { return std::isnan(data.x[r]); })) {
        std::stable_sort(rows.begin(), rows.end(), [&](Index a, Index b) { return data.x[a] < data.x[b]; });
    } else {
        std::vector<std::pair<double, Index>> keyed;
        keyed.reserve(rows.size());
        for (Index r : rows)
            keyed.emplace_back(data.x[r], r);
        std::sort(keyed.begin(), keyed.end());
        for (Index i = 0; i < rows.size(); ++i)
            rows[i] = keyed[i].second;
    }
    bool allAgree = true;
    Real pureError = 0.0L;
    // Walks the runs of equal x, and a run of m rows adds m - 1 degrees of freedom. For x of 1, 1,
    // 2, 3, 3, 3 that is 1 + 0 + 2 = 3.
    for (Index first = 0; first < rows.size();) {
        Index last = first;
        while (last + 1 < rows.size() && data.x[rows[last + 1]] == data.x[rows[first]])
            ++last;
        if (last > first) {
            Real weights = 0.0L;
            Real sum = 0.0L;
            for (Index i = first; i <= last; ++i) {
                weights += weightOf(data, rows[i]);
                sum += static_cast<Real>(weightOf(data, rows[i])) * data.y[rows[i]];
                allAgree = allAgree && data.y[rows[i]] == data.y[rows[first]];
            }
            const Real mean = sum / weights;
            for (Index i = first; i <= last; ++i) {
                const Real d = data.y[rows[i]] - mean;
                pureError += weightOf(data, rows[i]) * d * d;
            }
            result.pureErrorDf += static_cast<int>(last - first);
        }
        first = last + 1;
    }
    result.pureErrorSS = static_cast<double>(pureError);
    if (result.pureErrorDf > 0 && fit.residualDf > result.pureErrorDf) {
        // Pure error takes its share and the rest is lack of fit: 7 residual degrees of freedom
        // with 3 of pure error leave 4.
        result.lackOfFitSS = fit.residualSS - result.pureErrorSS;
        result.lackOfFitDf = fit.residualDf - result.pureErrorDf;
        result.lackOfFitMS = result.lackOfFitSS / result.lackOfFitDf;
        if (allAgree) {
            // When repeated rows agree exactly, rounding in the mean could still leave a tiny sum.
            // It is set to 0, and F and p stay missing instead of being divided by it.
            result.pureErrorSS = 0.0;
            result.pureErrorMS = 0.0;
        } else {
            result.pureErrorMS = result.pureErrorSS / result.pureErrorDf;
            result.f = result.lackOfFitMS / result.pureErrorMS;
            result.p = orvan::kit::fDistribution(result.f, result.lackOfFitDf, result.pureErrorDf, orvan::kit::Tail::Upper);
        }
    } else if (result.pureErrorDf > 0 && result.pureErrorDf == fit.residualDf) {
        // The curve has as many coefficients as there are distinct x values, for instance order 2
        // over three of them, so no degrees of freedom remain to test the lack of fit.
        result.lackOfFitSS = 0.0;
        result.lackOfFitDf = 0;
        result.lackOfFitMS = kMissing;
    }
    return result;
}

} // namespace duvale
