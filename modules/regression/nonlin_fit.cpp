#include "modules/regression/nonlin_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/cross_product_sweep.h"
#include "kit/least_squares.h"
#include "modules/regression/regression_residuals.h"

namespace briskel {
namespace {

constexpr double kMissing = kNonlinMissing;
// The digits a converged estimate keeps under one more Gauss-Newton step.
constexpr int kSignificantDigits = 8;
// A Gauss-Newton step within this factor of converging is tested again with finer derivatives.
constexpr double kNearConvergence = 1000.0;
// The relative rounding of a sum of squares.
constexpr double kRoundoff = 1e-12;
// Halvings of a step at the Marquardt limit before the limit stops the iterations.
constexpr int kHalvings = 30;

// Whether every value is finite, without a branch a value: x - x is 0 for a finite x and not a
// number for an infinite one or for one that is not a number, which the sum then stays.
bool allFinite(const std::vector<double>& values)
{
    std::size_t i = 0;
    const std::size_t n = values.size();
    double sum = 0.0;
#if defined(__SSE2__)
    __m128d sums = _mm_setzero_pd();
    for (; i + 2 <= n; i += 2) {
        const __m128d x = _mm_loadu_pd(values.data() + i);
        sums = _mm_add_pd(sums, _mm_sub_pd(x, x));
    }
    sum = _mm_cvtsd_f64(_mm_add_sd(sums, _mm_unpackhi_pd(sums, sums)));
#endif
    for (; i < n; ++i)
        sum += values[i] - values[i];
    return sum == 0.0;
}

// The model, the rows and the count of its evaluations.
class Problem {
public:
    Problem(const NonlinRows& rows, const NonlinModel& model)
        : rows_(rows), model_(model), n_(rows.y.size()), fitRows_(n_), weightRows_(n_)
    {
        for (std::size_t i = 0; i < n_; ++i) {
            weightRows_[i] = !weighted() || (rows_.weights[i] != kMissing && rows_.weights[i] >= 0.0) ? 1 : 0;
            bool fitted = rows_.y[i] != kMissing && weightRows_[i] != 0;
            if (!rows_.excluded.empty() && i < rows_.excluded.size() && rows_.excluded[i] != 0)
                fitted = false;
            if (!rows_.use.empty() && i < rows_.use.size() && rows_.use[i] == 0.0)
                fitted = false;
            fitRows_[i] = fitted ? 1 : 0;
            if (fitted)
                fitRowList_.push_back(i);
        }
    }

    std::size_t rows() const { return n_; }
    bool weighted() const { return !rows_.weights.empty(); }
    double weight(std::size_t i) const { return weighted() ? rows_.weights[i] : 1.0; }
    double observed(std::size_t i) const { return rows_.y[i]; }

    // A row the estimation fits when its prediction is present.
    bool fitRow(std::size_t i) const { return fitRows_[i] != 0; }
    // Those rows in order.
    const std::vector<std::size_t>& fitRowList() const { return fitRowList_; }
    // A row whose weight lets it carry a residual or a derivative.
    bool weightPresent(std::size_t i) const { return weightRows_[i] != 0; }

    // The predictions at theta; false when the model cannot be evaluated there (every
    // prediction missing). The model writes over what an earlier evaluation left.
    bool predict(const std::vector<double>& theta, std::vector<double>& predictions)
    {
        ++calls;
        predictions.resize(n_, kMissing);
        if (!model_(theta, predictions)) {
            predictions.assign(n_, kMissing);
            return false;
        }
        predictions.resize(n_, kMissing);
        return allFinite(predictions);
    }

    // Sum of squares over the fit rows with a prediction, and their count.
    void sumOfSquares(const std::vector<double>& predictions, double& ss, std::size_t& count) const
    {
        ss = 0.0;
        count = 0;
        const double* y = rows_.y.data();
        const double* predicted = predictions.data();
        const bool weighted = this->weighted();
        for (const std::size_t i : fitRowList_)
            if (predicted[i] != kMissing) {
                const double d = y[i] - predicted[i];
                // Without weights 1 * d * d is d * d to the bit.
                ss += weighted ? rows_.weights[i] * d * d : d * d;
                ++count;
            }
    }

    int calls = 0;
    // The storage every factoring of the Jacobian works in, and the columns it gathers, kept
    // from one to the next.
    std::vector<orvan::LeastSquaresReal> factoring;
    std::vector<double> gathered;
    // The predictions of the points the derivatives are formed from, kept from one set of
    // derivatives to the next.
    std::vector<double> up, down, up2, down2;

private:
    const NonlinRows& rows_;
    const NonlinModel& model_;
    std::size_t n_;
    // Each row's fitRow and weightPresent, decided once for every evaluation.
    std::vector<char> fitRows_;
    std::vector<char> weightRows_;
    std::vector<std::size_t> fitRowList_;
};

// The point, its predictions and sum of squares, and the derivatives of the weighted
// predictions there (central differences; a row whose derivative cannot be formed is missing).
struct Point {
    std::vector<double> theta;
    std::vector<double> predictions;
    double ss = 0.0;
    std::size_t count = 0;
    std::vector<std::vector<double>> jacobian;
    bool jacobianCurrent = false;
    bool derivativesComplete = false; // no row of the Jacobian missing
};

// (up - down) / width for every row, missing where either value is; whether none is.
bool centralSlopes(const double* up, const double* down, std::size_t n, double width, double* column)
{
    std::size_t i = 0;
    bool complete = true;
#if defined(__SSE2__)
    const __m128d missing = _mm_set1_pd(kMissing);
    const __m128d divisor = _mm_set1_pd(width);
    __m128d absentSeen = _mm_setzero_pd();
    for (; i + 2 <= n; i += 2) {
        const __m128d u = _mm_loadu_pd(up + i);
        const __m128d d = _mm_loadu_pd(down + i);
        const __m128d absent = _mm_or_pd(_mm_cmpeq_pd(u, missing), _mm_cmpeq_pd(d, missing));
        absentSeen = _mm_or_pd(absentSeen, absent);
        const __m128d slope = _mm_div_pd(_mm_sub_pd(u, d), divisor);
        _mm_storeu_pd(column + i, _mm_or_pd(_mm_andnot_pd(absent, slope), _mm_and_pd(absent, missing)));
    }
    complete = _mm_movemask_pd(absentSeen) == 0;
#endif
    for (; i < n; ++i) {
        const bool absent = up[i] == kMissing || down[i] == kMissing;
        column[i] = absent ? kMissing : (up[i] - down[i]) / width;
        complete = complete && !absent;
    }
    return complete;
}

// Central differences with steps of a third of a double's digits, relative to each estimate,
// give derivatives good to two thirds of its digits (two calls per parameter); the five-point
// stencil with steps of a quarter gives three quarters of them (four calls), for the test of
// convergence, where the Gauss-Newton step is formed from the derivatives' errors alone.
bool differentiate(Problem& problem, Point& point, bool fine)
{
    const std::size_t p = point.theta.size();
    const std::size_t n = problem.rows();
    const double relative = std::pow(std::numeric_limits<double>::epsilon(), fine ? 0.25 : 1.0 / 3.0);
    // Every row of every column is written below.
    point.jacobian.resize(p);
    for (std::vector<double>& column : point.jacobian)
        column.resize(n);
    std::vector<double>& up = problem.up;
    std::vector<double>& down = problem.down;
    std::vector<double>& up2 = problem.up2;
    std::vector<double>& down2 = problem.down2;
    point.derivativesComplete = true;
    for (std::size_t k = 0; k < p; ++k) {
        std::vector<double> trial = point.theta;
        const double base = point.theta[k];
        const double scale = base != 0.0 ? std::fabs(base) : 1.0;
        // A step that the double represents exactly.
        trial[k] = base + relative * scale;
        const double h = trial[k] - base;
        if (!problem.predict(trial, up))
            return false;
        trial[k] = base - h;
        if (!problem.predict(trial, down))
            return false;
        if (fine) {
            trial[k] = base + 2 * h;
            if (!problem.predict(trial, up2))
                return false;
            trial[k] = base - 2 * h;
            if (!problem.predict(trial, down2))
                return false;
        }
        // Without weights every row's factor is 1: the slope itself.
        const bool weighted = problem.weighted();
        double* column = point.jacobian[k].data();
        if (!weighted && !fine) {
            // The plain case without a branch a row, so that the divisions overlap.
            if (!centralSlopes(up.data(), down.data(), n, 2.0 * h, column))
                point.derivativesComplete = false;
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            column[i] = kMissing;
            if (up[i] == kMissing || down[i] == kMissing || !problem.weightPresent(i) ||
                (fine && (up2[i] == kMissing || down2[i] == kMissing))) {
                point.derivativesComplete = false;
                continue;
            }
            const double slope = fine ? (8.0 * (up[i] - down[i]) - (up2[i] - down2[i])) / (12.0 * h)
                                      : (up[i] - down[i]) / (2.0 * h);
            column[i] = weighted ? std::sqrt(problem.weight(i)) * slope : slope;
        }
    }
    point.jacobianCurrent = true;
    return true;
}

// Rows that enter the cross products: fitted, predicted and differentiable. Where every fitted row
// is predicted and no derivative is missing, they are the fitted rows; otherwise they are listed in
// `listed`.
const std::vector<std::size_t>& crossProductRows(const Problem& problem, const Point& point,
                                                 std::vector<std::size_t>& listed)
{
    if (point.derivativesComplete && point.count == problem.fitRowList().size())
        return problem.fitRowList();
    const std::size_t p = point.jacobian.size();
    std::array<const double*, kMaxUnknowns> columns{};
    for (std::size_t k = 0; k < p; ++k)
        columns[k] = point.jacobian[k].data();
    const double* predictions = point.predictions.data();
    listed.clear();
    for (std::size_t i = 0; i < problem.rows(); ++i) {
        bool present = problem.fitRow(i) & (predictions[i] != kMissing);
        for (std::size_t k = 0; k < p; ++k)
            present &= columns[k][i] != kMissing;
        if (present)
            listed.push_back(i);
    }
    return listed;
}

double weightedResidual(const Problem& problem, const Point& point, std::size_t i)
{
    return std::sqrt(problem.weight(i)) * (problem.observed(i) - point.predictions[i]);
}

// The QR factor of the Jacobian over the rows used, with the residuals as its response. Where
// every row is used the derivative columns are factored where they stand; otherwise the rows used
// are gathered first.
orvan::LeastSquaresFactor factorJacobian(Problem& problem, const Point& point, const std::vector<std::size_t>& used)
{
    const std::size_t p = point.theta.size();
    const std::size_t m = used.size();
    const bool everyRow = m == problem.rows();
    std::vector<double>& gathered = problem.gathered;
    if (gathered.size() < m * (everyRow ? 1 : p + 1))
        gathered.resize(m * (everyRow ? 1 : p + 1));
    std::array<const double*, kMaxUnknowns + 1> columns{};
    double* out = gathered.data();
    for (std::size_t k = 0; k < p; ++k) {
        const double* derivatives = point.jacobian[k].data();
        if (everyRow) {
            columns[k] = derivatives;
            continue;
        }
        for (std::size_t r = 0; r < m; ++r)
            out[r] = derivatives[used[r]];
        columns[k] = out;
        out += m;
    }
    for (std::size_t r = 0; r < m; ++r)
        out[r] = weightedResidual(problem, point, used[r]);
    columns[p] = out;
    // The storage of the factorings before: a block of megabytes taken afresh for every
    // factoring would be cleared by the system page by page first.
    std::vector<orvan::LeastSquaresReal>& storage = problem.factoring;
    if (storage.size() < m * (p + 1))
        storage.resize(m * (p + 1));
    // The Jacobian's columns are not centred: a derivative is dependent only where its part left
    // is round-off of its own values.
    return orvan::FactorLeastSquaresOfDoubles(std::span(columns.data(), p + 1), m,
                                              std::span(storage.data(), m * (p + 1)),
                                              orvan::kRawCollinearityTolerance);
}

// The linearised problem at a point: the QR factor of the Jacobian over the rows used, with the
// residuals as its response. Steps are solved from the triangle, so that their accuracy follows
// the condition of the Jacobian rather than its square.
struct Linearisation {
    orvan::LeastSquaresFactor factor;
    std::vector<double> scale; // each derivative column's length
    bool fullRank = false;

    Linearisation(Problem& problem, const Point& point, const std::vector<std::size_t>& used)
        : factor(factorJacobian(problem, point, used))
    {
        const int p = factor.terms;
        fullRank = used.size() >= static_cast<std::size_t>(p);
        for (int k = 0; k < p; ++k) {
            const orvan::LeastSquaresReal length = factor.norms[static_cast<std::size_t>(k)];
            scale.push_back(static_cast<double>(length));
            fullRank = fullRank && std::fabs(factor.at(k, k)) >= orvan::kRawCollinearityTolerance * length;
        }
    }

    // A parameter the rows do not depend on has a derivative column of zeros.
    bool everyParameterActs() const
    {
        return std::all_of(scale.begin(), scale.end(), [](double d) { return d > 0.0; });
    }

    // The Gauss-Newton step; empty where the Jacobian does not have full rank.
    std::vector<double> gaussNewton() const
    {
        if (!fullRank)
            return {};
        return orvan::SolveLeastSquares(factor).coefficients;
    }

    // The step of the method for the damping: Marquardt's solves (J'J + lambda D^2) delta = J'r,
    // D the columns' lengths, as the least squares problem of the triangle with the damping rows
    // below it; Gauss-Newton the same without them; steepest descent takes J'r / D^2. Empty when
    // the system is singular.
    std::vector<double> step(int method, double lambda) const
    {
        const int p = factor.terms;
        const auto up = static_cast<std::size_t>(p);
        if (method == kGaussNewton)
            return gaussNewton();
        if (method == kSteepestDescent) {
            std::vector<double> delta(up, 0.0);
            for (int k = 0; k < p; ++k) {
                orvan::LeastSquaresReal g = 0.0L;
                for (int i = 0; i <= k; ++i)
                    g += factor.at(i, k) * factor.at(i, p);
                const double d = scale[static_cast<std::size_t>(k)];
                delta[static_cast<std::size_t>(k)] = static_cast<double>(g) / (d * d);
            }
            return delta;
        }
        const std::size_t rows = 2 * up;
        std::vector<orvan::LeastSquaresReal> columns((up + 1) * rows, 0.0L);
        const orvan::LeastSquaresReal root = std::sqrt(static_cast<orvan::LeastSquaresReal>(lambda));
        for (std::size_t k = 0; k <= up; ++k)
            for (std::size_t i = 0; i <= std::min(k, up - 1); ++i)
                columns[k * rows + i] = factor.at(static_cast<int>(i), static_cast<int>(k));
        for (std::size_t k = 0; k < up; ++k)
            columns[k * rows + up + k] = root * scale[k];
        const orvan::LeastSquaresFactor damped =
            orvan::FactorLeastSquares(std::move(columns), rows, p, orvan::kRawCollinearityTolerance);
        if (damped.collinearTerm >= 0)
            return {};
        return orvan::SolveLeastSquares(damped).coefficients;
    }
};

// How far a Gauss-Newton step from the point is from leaving every estimate's eighth significant
// digit alone: below 1 it changes none of them by half a unit of that digit. Infinite where the
// Jacobian does not have full rank.
double gaussNewtonDistance(const Point& point, const Linearisation& linear)
{
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const std::vector<double> step = linear.gaussNewton();
    if (step.empty())
        return kNever;
    double worst = 0.0;
    for (std::size_t k = 0; k < step.size(); ++k) {
        const double estimate = std::fabs(point.theta[k]);
        const double halfUnit =
            estimate > 0.0 ? 0.5 * std::pow(10.0, std::floor(std::log10(estimate)) - (kSignificantDigits - 1)) : 0.0;
        const double move = std::fabs(step[k]);
        if (!std::isfinite(move))
            return kNever;
        worst = std::max(worst, halfUnit > 0.0 ? move / halfUnit : (move > 0.0 ? kNever : 0.0));

    }
    return worst;
}

// The trial point becomes the point; the derivative columns' storage stays to be written again.
void takePoint(Point& point, Point&& trial)
{
    std::vector<std::vector<double>> columns = std::move(point.jacobian);
    point = std::move(trial);
    point.jacobian = std::move(columns);
    point.jacobianCurrent = false;
    point.derivativesComplete = false;
}

bool evaluatePoint(Problem& problem, Point& point)
{
    point.jacobianCurrent = false;
    if (!problem.predict(point.theta, point.predictions))
        return false;
    problem.sumOfSquares(point.predictions, point.ss, point.count);
    return true;
}

// Fills the statistics of the fit at the point (its Jacobian current): sums of squares,
// residual statistics, standard errors, correlations and leverages.
void finishFit(const NonlinRows& rows, Problem& problem, Point& point, NonlinFit& fit)
{
    const std::size_t n = problem.rows();
    const std::size_t p = point.theta.size();
    double sw = 0.0, swy = 0.0, rss = 0.0, total = 0.0;
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (problem.fitRow(i) && point.predictions[i] != kMissing) {
            const double w = problem.weight(i);
            const double y = problem.observed(i);
            const double d = y - point.predictions[i];
            ++m;
            sw += w;
            swy += w * y;
            rss += w * d * d;
            total += w * y * y;
        }
    const double mean = sw > 0.0 ? swy / sw : (problem.weighted() ? kMissing : 0.0);
    double corrected = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        if (problem.fitRow(i) && point.predictions[i] != kMissing && mean != kMissing) {
            const double d = problem.observed(i) - mean;
            corrected += problem.weight(i) * d * d;
        }
    fit.rowsUsed = static_cast<double>(m);
    fit.residualSS = rss;
    fit.totalUncorrected = total;
    fit.totalCorrected = mean == kMissing ? kMissing : corrected;
    fit.modelSS = total - rss;

    // Rows the user excluded belong to neither group: they are neither fitted nor held out.
    std::vector<char> inTable(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        inTable[i] = rows.y[i] != kMissing && point.predictions[i] != kMissing && problem.weightPresent(i) &&
                             (rows.excluded.empty() || i >= rows.excluded.size() || rows.excluded[i] == 0)
                         ? 1
                         : 0;
    const ResidualSummary summary = SummarizeResiduals(rows.y, point.predictions, rows.weights, rows.use, inTable);
    fit.durbinWatson = summary.durbinWatson;
    fit.meanAbsoluteError = summary.estimation.mae;
    fit.residualTable = ResidualTableOf(summary);
    fit.residualTable[1] = m > p ? rss / static_cast<double>(m - p) : kMissing;

    fit.estimates = point.theta;
    std::vector<std::size_t> listed;
    const std::vector<std::size_t>& used = crossProductRows(problem, point, listed);
    if (used.size() < p)
        return;
    const orvan::LeastSquaresFactor factor = factorJacobian(problem, point, used);
    // A singular Jacobian leaves the errors, correlations and leverages missing.
    if (factor.collinearTerm >= 0)
        return;
    const orvan::LeastSquaresSolution solution = orvan::SolveLeastSquares(factor);
    const double s2 = m > p ? rss / static_cast<double>(m - p) : 0.0;
    for (std::size_t k = 0; k < p; ++k)
        fit.standardErrors[k] = std::sqrt(solution.inverse[k * p + k] * s2);
    for (std::size_t k = 0; k < p; ++k)
        for (std::size_t j = 0; j < p; ++j) {
            const double d = solution.inverse[k * p + k] * solution.inverse[j * p + j];
            fit.correlations[k * p + j] = d > 0.0 ? solution.inverse[k * p + j] / std::sqrt(d) : kMissing;
        }
    // The leverages of the rows with every derivative, their forms run side by side.
    std::vector<orvan::LeastSquaresReal> rowsOfDerivatives;
    std::vector<std::size_t> leveraged;
    rowsOfDerivatives.reserve(n * p);
    leveraged.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        bool present = point.predictions[i] != kMissing;
        for (std::size_t k = 0; k < p && present; ++k)
            present = point.jacobian[k][i] != kMissing;
        if (!present)
            continue;
        leveraged.push_back(i);
        for (std::size_t k = 0; k < p; ++k)
            rowsOfDerivatives.push_back(point.jacobian[k][i]);
    }
    std::vector<double> forms(leveraged.size());
    orvan::QuadraticFormsOfInverse(factor, rowsOfDerivatives, forms);
    for (std::size_t r = 0; r < leveraged.size(); ++r)
        fit.leverages[leveraged[r]] = orvan::RoundedLeverage(forms[r]);
}

} // namespace

int SweepPivot(std::vector<double>& matrix, int k, const std::vector<double>& reference, int m)
{
    const std::vector<int> aliased(static_cast<std::size_t>(m + 1), 0);
    orvan::CrossProductSweep sweep{matrix, m + 1, aliased, reference};
    for (int i = 0; i < k; ++i)
        sweep.swept[static_cast<std::size_t>(i)] = 1;
    // The first pivot is measured against no reference.
    return sweep.sweep(k, k + 1, false, k == 0 ? 0 : -1) ? 1 : 0;
}

NonlinFit EstimateNonlinModel(const NonlinRows& rows, const std::vector<double>& initial,
                              const NonlinSettings& settings, const NonlinModel& model)
{
    NonlinFit fit;
    const std::size_t n = rows.y.size();
    const std::size_t p = std::min<std::size_t>(initial.size(), kMaxUnknowns);
    fit.residualTable.fill(kMissing);
    fit.estimates.assign(p, kMissing);
    fit.standardErrors.assign(p, kMissing);
    fit.correlations.assign(p * p, kMissing);
    fit.leverages.assign(n, kMissing);
    fit.predictions.assign(n, kMissing);

    Problem problem(rows, model);
    Point point;
    int t = 0;
    point.theta.assign(initial.begin(), initial.begin() + static_cast<std::ptrdiff_t>(p));
    const auto finishPredictions = [&](const std::vector<double>& predictions) {
        fit.predictions = predictions;
        for (double v : predictions)
            if (v != kMissing) {
                fit.predictedMinimum = fit.predictedMinimum == kMissing ? v : std::min(fit.predictedMinimum, v);
                fit.predictedMaximum = fit.predictedMaximum == kMissing ? v : std::max(fit.predictedMaximum, v);
            }
    };
    const auto fail = [&]() {
        fit.stopCode = kStopFailed;
        fit.iterations = t;
        fit.functionCalls = problem.calls;
        if (!point.predictions.empty())
            finishPredictions(point.predictions);
        fit.estimates.assign(p, kMissing);
        return fit;
    };
    if (p == 0 || !evaluatePoint(problem, point) || point.count == 0)
        return fail();

    double lambda = settings.marquardtInitial;
    bool sumOfSquaresSettled = false;
    int stop = kStopFailed;
    std::vector<double> delta;
    std::vector<std::size_t> listed;
    while (stop == kStopFailed) {
        ++t;
        if (t > settings.maxIterations) {
            stop = kStopIterations;
            break;
        }
        if (problem.calls > settings.maxFunctionCalls) {
            stop = kStopFunctionCalls;
            break;
        }
        if (!differentiate(problem, point, false))
            return fail();
        const std::vector<std::size_t>* used = &crossProductRows(problem, point, listed);
        auto linear = std::make_unique<Linearisation>(problem, point, *used);
        double gaussNewton = gaussNewtonDistance(point, *linear);
        if (gaussNewton >= 1.0 && gaussNewton < kNearConvergence && (sumOfSquaresSettled || point.ss == 0.0)) {
            if (!differentiate(problem, point, true))
                return fail();
            used = &crossProductRows(problem, point, listed);
            linear = std::make_unique<Linearisation>(problem, point, *used);
            gaussNewton = gaussNewtonDistance(point, *linear);
        }
        const bool converged = gaussNewton < 1.0;
        // A parameter the rows no longer depend on cannot be estimated: a failure, not a
        // convergence.
        if (!linear->everyParameterActs())
            return fail();
        // Converged: the last Gauss-Newton step is taken when it does not raise the sum of
        // squares beyond its rounding, so that the estimates carry every digit it gives.
        const auto polish = [&](int code) {
            stop = code;
            Point trial;
            trial.theta = point.theta;
            const std::vector<double> step = linear->gaussNewton();
            for (std::size_t k = 0; k < p; ++k)
                trial.theta[k] += step[k];
            if (evaluatePoint(problem, trial) && trial.count == point.count && trial.ss <= point.ss * (1.0 + kRoundoff))
                takePoint(point, std::move(trial));
        };
        if (converged && (sumOfSquaresSettled || point.ss == 0.0)) {
            polish(kStopSumOfSquares);
            break;
        }
        for (;;) {
            delta = linear->step(settings.method, lambda);
            if (delta.empty()) {
                // A singular system wants more damping; without damping it is a failure.
                if (settings.method != kMarquardt)
                    return fail();
                lambda *= settings.marquardtScaling;
                if (lambda < settings.marquardtMaximum)
                    continue;
                stop = kStopMarquardtLimit;
                break;
            }
            // At the limit the step is shortened until it lowers the sum of squares: the damped
            // step points downhill, so only a point where nothing lowers it stops here.
            if (settings.method == kMarquardt && lambda >= settings.marquardtMaximum) {
                stop = kStopMarquardtLimit;
                double fraction = 0.5;
                for (int halving = 0; halving < kHalvings && stop == kStopMarquardtLimit; ++halving, fraction /= 2) {
                    if (problem.calls > settings.maxFunctionCalls) {
                        stop = kStopFunctionCalls;
                        break;
                    }
                    Point trial;
                    trial.theta = point.theta;
                    for (std::size_t k = 0; k < p; ++k)
                        trial.theta[k] += fraction * delta[k];
                    if (evaluatePoint(problem, trial) && trial.count == point.count && trial.ss < point.ss) {
                        sumOfSquaresSettled = std::fabs((point.ss - trial.ss) / point.ss) < settings.sumOfSquaresCriterion;
                        takePoint(point, std::move(trial));
                        lambda /= settings.marquardtScaling;
                        stop = kStopFailed;
                    }
                }
                break;
            }
            bool small = true;
            for (std::size_t k = 0; k < p; ++k)
                small = small && std::fabs(delta[k]) / (std::fabs(point.theta[k]) + 1e-6) <= settings.parameterCriterion;
            if (small && converged) {
                polish(kStopParameters);
                break;
            }
            Point trial;
            trial.theta = point.theta;
            for (std::size_t k = 0; k < p; ++k)
                trial.theta[k] += delta[k];
            // A point the model cannot evaluate, or where rows lose their prediction, is no
            // decrease.
            const bool evaluated = evaluatePoint(problem, trial) && trial.count == point.count;
            // Near convergence a step may lower the sum of squares by less than its rounding;
            // the step is then taken as the Gauss-Newton step it is.
            const double roundoff = gaussNewton < kNearConvergence ? kRoundoff * point.ss : 0.0;
            if (evaluated && trial.ss <= point.ss + roundoff) {
                sumOfSquaresSettled =
                    point.ss == 0.0 || std::fabs((point.ss - trial.ss) / point.ss) < settings.sumOfSquaresCriterion;
                takePoint(point, std::move(trial));
                if (settings.method == kMarquardt)
                    lambda /= settings.marquardtScaling;
                break;
            }
            // A worse step is taken back; where the estimates already stand, that is convergence.
            if (converged) {
                stop = kStopSumOfSquares;
                break;
            }
            if (settings.method != kMarquardt)
                return fail();
            lambda *= settings.marquardtScaling;
            // A scaling that does not raise the parameter would retry for ever.
            if (problem.calls > settings.maxFunctionCalls) {
                stop = kStopFunctionCalls;
                break;
            }
        }
    }

    if (!point.jacobianCurrent && !differentiate(problem, point, true))
        return fail();
    std::vector<std::vector<double>> jacobian = std::move(point.jacobian);
    if (!evaluatePoint(problem, point))
        return fail();
    point.jacobian = std::move(jacobian);
    fit.stopCode = stop;
    fit.iterations = t;
    finishPredictions(point.predictions);
    finishFit(rows, problem, point, fit);
    fit.functionCalls = problem.calls;
    return fit;
}

} // namespace briskel
