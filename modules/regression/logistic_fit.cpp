/*
 * Fits a logistic model to a 0/1 response or to proportions with sample sizes, and labels its
 * parameters. FitLogistic checks the response and then runs a LogisticModel: prepare sets up
 * terms, row masks and design columns, and fit may select terms before it estimates, fills in the
 * row results and tests the terms. Maximum likelihood repeats a weighted least-squares solution in
 * iterate, while the other method solves once on the logits. Trial models go through criterion,
 * which starts from the shared near_, so that vector must be sized first. The labels and the
 * linear predictor rely on the same column order as the design.
 */
#include "modules/regression/logistic_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "kit/cross_product_sweep.h"
#include "kit/distributions/distributions.h"
#include "kit/least_squares.h"
#include "kit/number_text.h"
#include "modules/regression/regression_plots.h"
#include "records/missing_value.h"

namespace briskel {
namespace {

using records::kMissing;
// A fit that uses up its passes keeps its last coefficients with converged false. For a trial fit,
// criterion answers that by starting once more from the empirical logits.
constexpr int kMaxPasses = 30;
// The P-value a term that cannot be tested gets in a selection: never chosen.
constexpr double kUntestable = 9999.99;

using orvan::kit::Tail;

// The difference of two deviances can come out a hair below zero by round-off. Such a value counts
// as 0 and gets the P-value 1.
double chiSquareUpper(double x, double df)
{
    return orvan::kit::chiSquareDistribution(std::max(x, 0.0), df, Tail::Upper);
}

// p = exp(eta)/(1 + exp(eta)) without overflow or a lost tail.
double probability(double eta)
{
    return eta < 0 ? std::exp(eta) / (1.0 + std::exp(eta)) : 1.0 / (1.0 + std::exp(-eta));
}
// log p (log(1 - p) is that of -eta) and p from `tail`, exp(-|eta|), which serves both and
// eta's negative alike: p the value above to the bit.
double logProbability(double eta, double tail)
{
    // For eta = 2 the tail is 0.1353. Then log p = -log1p(0.1353) = -0.1269, and log(1 - p), asked
    // for with -2 and the same tail, is -2 - 0.1269 = -2.1269. One exponential is enough for both,
    // and neither takes the logarithm of a rounded 1 - p.
    return eta < 0 ? eta - std::log1p(tail) : -std::log1p(tail);
}
double probability(double eta, double tail)
{
    return eta < 0 ? tail / (1.0 + tail) : 1.0 / (1.0 + tail);
}
// The exponent is never positive, so the result lies between 0 and 1 and cannot overflow.
double tailOf(double eta)
{
    return std::exp(eta < 0 ? eta : -eta);
}

// When ok is false the coefficients are not set, and collinear names the column at fault.
// solveQuickly leaves inverse empty, so a caller that needs standard errors or leverages has to
// use a solution from solve.
struct WeightedSolution {
    bool ok = false;
    // Counts within the column list given to the solver and not within the full design. fit maps
    // it back through that list before it looks up the term.
    int collinear = -1; // index into the fitted columns
    std::vector<double> b;
    std::vector<double> inverse; // (X'WX)^-1
    double rss = 0.0;
    double tss = 0.0;
};

// The fit of one set of design columns over the estimation rows.
class LogisticModel {
public:
    // Keeps references to both arguments, so they must outlive the model. Call prepare first, and
    // fit only when prepare returned true.
    LogisticModel(const LogisticInput& input, LogisticFitResult& out) : in_(input), out_(out) {}

    bool prepare();
    void fit();

private:
    // Without sample sizes each row counts as a single trial.
    double size(std::size_t row) const { return in_.sizes.empty() ? 1.0 : in_.sizes[row]; }
    double design(std::size_t row, int column) const { return x_[row * k_ + static_cast<std::size_t>(column)]; }
    std::vector<int> columnsOf(const std::vector<char>& termIn) const;
    double eta(const std::vector<int>& columns, const std::vector<double>& b, std::size_t row) const;
    WeightedSolution solve(const std::vector<int>& columns, const std::vector<double>& w,
                           const std::vector<double>& z) const;
    // The same by sweeping the weighted cross products: the coefficients and the residual sum
    // of squares only, for the trial fits of the tests and the selection.
    WeightedSolution solveQuickly(const std::vector<int>& columns, const std::vector<double>& w,
                                  const std::vector<double>& z) const;
    // Every estimation row's linear predictor and exp(-|eta|), as the deviance computes them.
    struct RowPredictors {
        // Indexed by row over all n_ rows. Rows outside the estimation keep whatever the vectors
        // were set up with, so the reader must skip them by the same mask.
        std::vector<double> eta, tail;
    };
    // With `rows`, each estimation row's predictor is kept there for the weights that follow.
    double deviance(const std::vector<int>& columns, const std::vector<double>& b,
                    RowPredictors* rows = nullptr) const;
    // After a fit that succeeded, w and z belong to the coefficients in last and not to those of
    // the pass before. fit relies on this when it takes w over.
    struct LikelihoodFit {
        WeightedSolution last;
        double deviance = 0.0;
        bool converged = false;
        std::vector<double> w, z;
    };
    // From the empirical logits, or from the coefficients of a nearby model (full columns) for
    // a trial fit.
    LikelihoodFit iterate(const std::vector<int>& columns, const std::vector<double>* start = nullptr) const;
    // The deviance (likelihood) or residual sum of squares (least squares) of a set of terms;
    // false when a column is a combination of the others.
    // With `fitted`, the model's coefficients over the full columns go there.
    bool criterion(const std::vector<char>& termIn, double& value, std::vector<double>* fitted = nullptr) const;
    void select();
    int termsIn(const std::vector<char>& termIn) const
    {
        return static_cast<int>(std::count(termIn.begin(), termIn.end(), 1));
    }
    int columnsIn(const std::vector<char>& termIn) const;
    void residuals(const std::vector<int>& columns);

    const LogisticInput& in_;
    LogisticFitResult& out_;
    std::size_t n_ = 0;
    std::size_t k_ = 0;               // columns of the full model (the constant first)
    std::vector<double> x_;           // n x k design values
    std::vector<int> fullTerm_;       // per full column: its term, -1 the constant
    std::vector<char> present_;       // every factor has a value
    std::vector<char> estimation_;    // usable, not excluded, nonzero row weight
    // Per row, from the proportions after they were kept off 0 and 1; kMissing where the row has
    // no response or no valid size. Used by weighted least squares alone in the fits.
    std::vector<double> wlsWeight_, logit_;
    double rowsUsed_ = 0.0;
    // Starts as zeros, which stand for a probability of 1/2 everywhere. select replaces it at each
    // step with the current model's coefficients, and fit sets it to the final ones before the
    // term tests.
    std::vector<double> near_; // the coefficients (full columns) trial fits start from
};

// Keeps the order of the full design, so the constant, where the model has one, is the first
// entry. solve, solveQuickly and iterate recognize a model with a constant by looking at that
// entry alone.
std::vector<int> LogisticModel::columnsOf(const std::vector<char>& termIn) const
{
    std::vector<int> columns;
    for (std::size_t c = 0; c < k_; ++c) {
        const int term = fullTerm_[c];
        if (term < 0 || termIn[static_cast<std::size_t>(term)])
            columns.push_back(static_cast<int>(c));
    }
    return columns;
}

// Leaves out the constant; the callers add 1 for it where the model has one.
int LogisticModel::columnsIn(const std::vector<char>& termIn) const
{
    int count = 0;
    for (std::size_t t = 0; t < out_.terms.size(); ++t)
        if (termIn[t])
            count += out_.terms[t].columns;
    return count;
}

double LogisticModel::eta(const std::vector<int>& columns, const std::vector<double>& b, std::size_t row) const
{
    double sum = 0.0;
    for (std::size_t j = 0; j < columns.size(); ++j)
        sum += b[j] * design(row, columns[j]);
    return sum;
}

WeightedSolution LogisticModel::solve(const std::vector<int>& columns, const std::vector<double>& w,
                                      const std::vector<double>& z) const
{
    // The careful solution: it factors the design itself instead of its cross products, which
    // keeps more digits and also yields the inverse. It serves the final estimates, the total for
    // the selection and the columns that solveQuickly refuses.
    WeightedSolution s;
    const int p = static_cast<int>(columns.size());
    std::vector<std::size_t> rows;
    double sw = 0.0, swz = 0.0;
    for (std::size_t r = 0; r < n_; ++r)
        if (estimation_[r] && w[r] > 0) {
            rows.push_back(r);
            sw += w[r];
            swz += w[r] * z[r];
        }
    const bool constant = !columns.empty() && fullTerm_[static_cast<std::size_t>(columns[0])] < 0;
    const double mean = sw > 0 ? swz / sw : 0.0;
    for (std::size_t r : rows) {
        // With a constant the total is taken about the weighted mean, without one about zero, so
        // that it matches the model that has no terms.
        const double d = constant ? z[r] - mean : z[r];
        s.tss += w[r] * d * d;
    }
    // A model of no columns predicts 0 for every row: its residual sum of squares is that of z
    // itself, and it has no coefficients and no inverse.
    if (p == 0) {
        s.ok = true;
        for (std::size_t r : rows)
            s.rss += w[r] * z[r] * z[r];
        return s;
    }
    std::vector<orvan::LeastSquaresReal> values(rows.size() * static_cast<std::size_t>(p + 1));
    // The values are stored column after column, with z as the extra last column. With 3 rows and
    // p = 2 the design takes places 0 to 5 and z places 6 to 8. Multiplying both sides by the root
    // of the weight turns the weighted problem into an ordinary one.
    for (int j = 0; j <= p; ++j)
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::size_t r = rows[i];
            const double v = j < p ? design(r, columns[static_cast<std::size_t>(j)]) : z[r];
            values[static_cast<std::size_t>(j) * rows.size() + i] =
                static_cast<orvan::LeastSquaresReal>(std::sqrt(w[r])) * v;
        }
    // Weighted and not centred: a column is dependent only where its part left is round-off of
    // its own values.
    const orvan::LeastSquaresFactor factor =
        orvan::FactorLeastSquares(std::move(values), rows.size(), p, orvan::kRawCollinearityTolerance);
    if (factor.collinearTerm >= 0 || rows.size() < static_cast<std::size_t>(p)) {
        // With too few rows the factoring may not have named a column. The index is then set to 0,
        // because fit uses it to look up a term and a negative one would fall outside the list.
        s.collinear = std::max(factor.collinearTerm, 0);
        return s;
    }
    const orvan::LeastSquaresSolution solution = orvan::SolveLeastSquares(factor);
    s.ok = true;
    s.b = solution.coefficients;
    s.inverse = solution.inverse;
    s.rss = solution.residualSumOfSquares;
    return s;
}

WeightedSolution LogisticModel::solveQuickly(const std::vector<int>& columns, const std::vector<double>& w,
                                             const std::vector<double>& z) const
{
    // Works on sums of products of the columns and z, centred at their weighted means when there
    // is a constant. Centring takes the constant out of the system, leaving q columns and z in a
    // square of width q + 1, and keeps the sums small. The constant is worked out again at the
    // end.
    WeightedSolution s;
    const bool constant = !columns.empty() && fullTerm_[static_cast<std::size_t>(columns[0])] < 0;
    const std::size_t first = constant ? 1 : 0;
    const std::size_t q = columns.size() - first;
    const std::size_t width = q + 1;
    std::vector<double> means(width, 0.0);
    double sw = 0.0;
    for (std::size_t r = 0; r < n_; ++r) {
        if (!estimation_[r] || !(w[r] > 0))
            continue;
        sw += w[r];
        for (std::size_t j = 0; j < q; ++j)
            means[j] += w[r] * design(r, columns[first + j]);
        means[q] += w[r] * z[r];
    }
    if (constant && sw > 0)
        for (double& m : means)
            m /= sw;
    // Without a constant the fit goes through the origin, so nothing may be subtracted from the
    // columns or from z.
    if (!constant)
        std::fill(means.begin(), means.end(), 0.0);
    std::vector<double> g(width * width, 0.0);
    {
        // The centred rows in blocks, and the same times the row's weight: each block's products
        // (weight times the one value) times the other, times 1, added to the sums row after row.
        constexpr std::size_t kBlockRows = 64;
        std::vector<double> block(kBlockRows * width), weighted(kBlockRows * width), ones(kBlockRows, 1.0);
        std::size_t filled = 0;
        const auto add = [&] {
            orvan::AddRowProducts(g.data(), static_cast<int>(width), weighted.data(), block.data(), ones.data(), filled);
            filled = 0;
        };
        for (std::size_t r = 0; r < n_; ++r) {
            if (!estimation_[r] || !(w[r] > 0))
                continue;
            double* row = block.data() + filled * width;
            double* rowTimesWeight = weighted.data() + filled * width;
            for (std::size_t j = 0; j < q; ++j)
                row[j] = design(r, columns[first + j]) - means[j];
            row[q] = z[r] - means[q];
            for (std::size_t i = 0; i < width; ++i)
                rowTimesWeight[i] = w[r] * row[i];
            if (++filled == kBlockRows)
                add();
        }
        // Takes the rows of the last, partly filled block. With 150 rows the loop adds two blocks
        // of 64 and this call the remaining 22.
        add();
    }
    // The sums are read from above the diagonal and copied below it, so that the sweep finds a
    // full symmetric square.
    for (std::size_t i = 0; i < width; ++i)
        for (std::size_t j = 0; j < i; ++j)
            g[i * width + j] = g[j * width + i];
    // Must be read before the sweeps, which work in place and turn this corner from the total into
    // the residual sum of squares.
    s.tss = g[q * width + q];
    const std::vector<int> aliased(width, 0);
    // A copy of the diagonal as it was before any sweep, since the sweeps overwrite it in g.
    std::vector<double> reference(width);
    for (std::size_t i = 0; i < width; ++i)
        reference[i] = g[i * width + i];
    orvan::CrossProductSweep sweep{g, static_cast<int>(width), aliased, reference};
    for (std::size_t j = 0; j < q; ++j)
        if (!sweep.sweep(static_cast<int>(j), static_cast<int>(j) + 1, false, -1)) {
            // Adding first turns the place among the swept columns back into a place in the
            // caller's list, where the constant takes up entry 0.
            s.collinear = static_cast<int>(first + j);
            return s;
        }
    s.ok = true;
    // For a perfect fit round-off can leave the corner slightly negative, which no sum of squares
    // can be.
    s.rss = std::max(g[q * width + q], 0.0);
    s.b.assign(columns.size(), 0.0);
    // The fitted plane passes through the means, so the constant is the mean of z less each
    // coefficient times its column's mean. With a mean z of 1, a coefficient of 0.5 and a column
    // mean of 4 it is 1 - 2 = -1.
    double intercept = means[q];
    for (std::size_t j = 0; j < q; ++j) {
        s.b[first + j] = g[j * width + q];
        intercept -= s.b[first + j] * means[j];
    }
    if (constant)
        s.b[0] = intercept;
    return s;
}

double LogisticModel::deviance(const std::vector<int>& columns, const std::vector<double>& b,
                               RowPredictors* rows) const
{
    // Sums the log likelihood over the estimation rows and returns it times -2. A row with y = 1
    // and eta = 0 adds 2 log 2 = 1.386. The responses are those of the input, not the adjusted
    // copy that weighted least squares uses.
    double sum = 0.0;
    for (std::size_t r = 0; r < n_; ++r) {
        if (!estimation_[r])
            continue;
        const double e = eta(columns, b, r);
        const double t = tailOf(e);
        if (rows) {
            rows->eta[r] = e;
            rows->tail[r] = t;
        }
        const double y = in_.response[r];
        const double s = size(r);
        // A part with the factor zero is skipped, so a 0/1 response needs one logarithm per row
        // and an infinite one cannot turn the sum into not-a-number.
        if (y > 0)
            sum += s * y * logProbability(e, t);
        if (y < 1)
            sum += s * (1.0 - y) * logProbability(-e, t);
    }
    return -2.0 * sum;
}

// Iteratively reweighted least squares, started from the empirical logits. Passes go on until
// the deviance settles to the digits the printed coefficients need, at most 30.
LogisticModel::LikelihoodFit LogisticModel::iterate(const std::vector<int>& columns,
                                                    const std::vector<double>* start) const
{
    LikelihoodFit fit;
    fit.w.assign(n_, 0.0);
    fit.z.assign(n_, 0.0);
    std::vector<double> b;
    // start holds one coefficient per full column, while b holds those of this model's columns in
    // their order.
    if (start) {
        for (int c : columns)
            b.push_back((*start)[static_cast<std::size_t>(c)]);
        // The constant takes up the average part of the columns the model leaves out, so that
        // the first pass starts near the data's overall rate.
        if (!columns.empty() && fullTerm_[static_cast<std::size_t>(columns[0])] < 0) {
            std::vector<char> kept(k_, 0);
            for (int c : columns)
                kept[static_cast<std::size_t>(c)] = 1;
            double left = 0.0;
            for (std::size_t r = 0; r < n_; ++r)
                if (estimation_[r])
                    for (std::size_t c = 0; c < k_; ++c)
                        if (!kept[c] && (*start)[c] != 0.0)
                            left += (*start)[c] * design(r, static_cast<int>(c));
            // If a column left out has the coefficient 0.4 and averages 3 over the rows used, the
            // constant grows by 1.2.
            b[0] += left / rowsUsed_;
        }
    }
    // The weights at the coefficients of the deviance computed last, from its rows' predictors.
    RowPredictors predictors{std::vector<double>(n_, 0.0), std::vector<double>(n_, 0.0)};
    // Each row gets the weight s p (1 - p) and the working response eta + (y - p) / (p (1 - p)).
    // At eta = 0 with y = 1 and size 1 these are 0.25 and 0 + 0.5 / 0.25 = 2. Where p has reached
    // 0 or 1 the division is avoided and the weight of 0 removes the row from the solution.
    const auto reweight = [&] {
        for (std::size_t r = 0; r < n_; ++r) {
            if (!estimation_[r])
                continue;
            const double e = predictors.eta[r];
            const double p = probability(e, predictors.tail[r]);
            const double v = p * (1.0 - p);
            fit.w[r] = size(r) * v;
            fit.z[r] = v > 0 ? e + (in_.response[r] - p) / v : e;
        }
    };
    double previous = 0.0;
    if (start) {
        // The deviance comes first because it fills the predictors that reweight reads. It also
        // gives the first pass a value to be compared with.
        previous = deviance(columns, b, &predictors);
        reweight();
    } else {
        for (std::size_t r = 0; r < n_; ++r) {
            if (!estimation_[r])
                continue;
            // Adding half a success and half a failure keeps the logit finite. A single trial with
            // y = 1 gives p = 1.5 / 2 = 0.75, so z = log 3 = 1.0986 with the weight 0.1875.
            const double s = size(r);
            const double p = (s * in_.response[r] + 0.5) / (s + 1.0);
            fit.z[r] = std::log(p / (1.0 - p));
            fit.w[r] = s * p * (1.0 - p);
        }
    }
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        // The passes sweep the cross products; a column the sweep cannot take goes to the
        // factoring, which tells a near dependence from a true one.
        WeightedSolution next = solveQuickly(columns, fit.w, fit.z);
        if (!next.ok)
            next = solve(columns, fit.w, fit.z);
        if (!next.ok) {
            // Neither solver could take the columns. The caller learns this from last.ok, and
            // last.collinear tells which column was at fault.
            fit.last = next;
            return fit;
        }
        fit.last = std::move(next);
        fit.deviance = deviance(columns, fit.last.b, &predictors);
        // A step that raises the deviance overshot: halve it back towards the coefficients it
        // started from, so that a start far from the maximum cannot make the passes diverge.
        for (int halving = 0; !b.empty() && pass + (start ? 1 : 0) > 1 && halving < 30 &&
                              !(fit.deviance <= previous + 1e-12 * (std::fabs(previous) + 1.0));
             ++halving) {
            // A step from 1 to 5 is tried at 3, then at 2, and so on. The condition is written as
            // not less or equal, so a deviance that is not a number is halved as well. The first
            // pass from the empirical logits is exempt, having no earlier coefficients or deviance
            // to go back to.
            for (std::size_t j = 0; j < b.size(); ++j)
                fit.last.b[j] = 0.5 * (fit.last.b[j] + b[j]);
            fit.deviance = deviance(columns, fit.last.b, &predictors);
        }
        // The accepted coefficients become the base of the next step. The reweighting that follows
        // uses the predictors of the last deviance computed, so no other deviance may be computed
        // in between.
        b = fit.last.b;
        reweight();
        // The tolerance is relative: at a deviance of 100 a change of about 1e-9 is small enough.
        // The added 0.1 keeps it above zero when the deviance itself goes to 0. A first pass
        // without a start has nothing to be compared with.
        if ((pass > 1 || start) && std::fabs(fit.deviance - previous) <= 1e-11 * (std::fabs(fit.deviance) + 0.1)) {
            fit.converged = true;
            break;
        }
        previous = fit.deviance;
    }
    // A trial fit needs its deviance and coefficients and no more, so it skips the slower
    // factoring. Its inverse may be empty.
    if (start)
        return fit;
    // A last pass by the factoring at the weights of the final coefficients: the estimates
    // with every digit, and their covariances.
    WeightedSolution atEnd = solve(columns, fit.w, fit.z);
    if (atEnd.ok) {
        // The factored solution is one more step and replaces the coefficients if the deviance has
        // not grown beyond round-off. Otherwise the earlier coefficients stay, with their weights,
        // and just the inverse and the sums of squares are taken over.
        const double polished = deviance(columns, atEnd.b, &predictors);
        if (polished <= fit.deviance + 1e-9 * (std::fabs(fit.deviance) + 1.0)) {
            fit.last = std::move(atEnd);
            fit.deviance = polished;
            reweight();
        } else {
            fit.last.inverse = atEnd.inverse;
            fit.last.rss = atEnd.rss;
            fit.last.tss = atEnd.tss;
        }
    }
    return fit;
}

bool LogisticModel::criterion(const std::vector<char>& termIn, double& value, std::vector<double>* fitted) const
{
    // value is written even when the result is false, so a caller must look at the result before
    // using it.
    const std::vector<int> columns = columnsOf(termIn);
    WeightedSolution solution;
    if (in_.method == LogisticMethod::WeightedLeastSquares) {
        solution = solveQuickly(columns, wlsWeight_, logit_);
        value = solution.rss;
    } else {
        // Starting close to the answer saves passes, as a model one term away usually has similar
        // coefficients. A start that leads nowhere costs a second attempt and does not make the
        // term untestable.
        LikelihoodFit fit = iterate(columns, &near_);
        if (!fit.last.ok || !fit.converged)
            fit = iterate(columns); // from the empirical logits, as the model's own fit starts
        value = fit.deviance;
        solution = std::move(fit.last);
    }
    // Spreads the coefficients over the full columns, with 0 for those left out, the form in which
    // iterate takes a start. select passes near_ itself here; that works because the start has
    // been read by the time it is overwritten.
    if (fitted && solution.ok) {
        fitted->assign(k_, 0.0);
        for (std::size_t j = 0; j < columns.size(); ++j)
            (*fitted)[static_cast<std::size_t>(columns[j])] = solution.b[j];
    }
    return solution.ok;
}

// Stepwise selection of whole terms: likelihood-ratio tests for maximum likelihood, F tests
// for weighted least squares.
void LogisticModel::select()
{
    const bool likelihood = in_.method == LogisticMethod::MaximumLikelihood;
    const bool backward = in_.selection == LogisticSelection::Backward;
    const std::size_t t = out_.terms.size();
    // Backward selection begins with all terms and forward selection with none. From there on both
    // follow the same rules, and a step of either may remove or enter a term.
    std::vector<char> termIn(t, backward ? 1 : 0);
    const int c = in_.constant ? 1 : 0;
    double total = 0.0;
    if (!likelihood) {
        const std::vector<int> none = columnsOf(std::vector<char>(t, 0));
        // The total sum of squares of the model without terms, about the weighted mean if there is
        // a constant. It is the base of both R-squared values below.
        total = solve(none, wlsWeight_, logit_).tss;
    }
    // These describe the move that led to the model about to be recorded. The first record
    // therefore has action 0 and no term, being the starting model.
    int action = 0, changed = -1;
    double changedP = 0.0;
    bool stopped = false;
    for (int step = 0; step < in_.maxSteps; ++step) {
        double current = 0.0;
        // Also refreshes near_ with the current model, so that the trial fits of this step start
        // one term away from their answer.
        if (!criterion(termIn, current, &near_)) {
            out_.error = kLogisticDependent;
            return;
        }
        const int e = static_cast<int>(rowsUsed_) - c - columnsIn(termIn);
        LogisticStep record{action, changed, changedP, termsIn(termIn), e};
        const double mse = e > 0 ? current / e : 0.0;
        if (likelihood) {
            // The share of the deviance between the null and the saturated model that this one
            // explains, then the same with a charge of 2 per parameter. With 100, 0, a current 60
            // and 3 parameters they are 0.40 and (40 - 6) / 100 = 0.34.
            const double span = out_.nullDeviance - out_.saturated;
            const int p = c + columnsIn(termIn);
            record.first = span != 0 ? (out_.nullDeviance - current) / span : 0.0;
            record.second = span != 0 ? std::max(0.0, (out_.nullDeviance - current - 2.0 * p) / span) : 0.0;
        } else {
            record.mse = mse;
            record.first = total > 0 ? std::max(0.0, 1.0 - current / total) : 0.0;
            // R-squared adjusted for the degrees of freedom. With 20 rows, a constant and 3
            // columns e is 16; a residual share of 0.2 gives 1 - 19/16 * 0.2 = 0.7625.
            record.second = e != 0 && total > 0
                                ? std::max(0.0, 1.0 - (rowsUsed_ - c) / e * (current / total))
                                : 0.0;
        }
        out_.steps.push_back(record);

        int removeTerm = -1, enterTerm = -1;
        // Start values outside the range of the P-values, so that the first candidate replaces
        // them.
        double removeP = -32768.0, enterP = 32767.0;
        for (std::size_t k = 0; k < t; ++k) {
            // Each trial differs from the current model in one whole term. A categorical factor
            // therefore enters or leaves with all its columns, and the test has d degrees of
            // freedom.
            std::vector<char> trial = termIn;
            trial[k] = trial[k] ? 0 : 1;
            double other = 0.0;
            const bool ok = criterion(trial, other);
            const int d = out_.terms[k].columns;
            double p = kUntestable;
            if (termIn[k]) {
                // Leaving a term out raises the deviance by its likelihood-ratio statistic: a rise
                // of 3.84 on 1 degree of freedom gives a P-value of about 0.05. Least squares
                // divides the rise per degree of freedom by the current mean square instead.
                if (likelihood)
                    p = ok ? chiSquareUpper(other - current, d) : kUntestable;
                else if (mse > 0 && ok)
                    p = orvan::kit::fDistribution((other - current) / d / mse, d, e, Tail::Upper);
                // Of equal P-values the later term is removed, whereas the comparison for entering
                // keeps the earlier one.
                if (p >= removeP) {
                    removeP = p;
                    removeTerm = static_cast<int>(k);
                }
            } else {
                if (ok && likelihood) {
                    p = chiSquareUpper(current - other, d);
                } else if (ok) {
                    // The entering term uses up d of the residual degrees of freedom, and the
                    // error is taken from the larger model. Without any left there is no F test.
                    const int rest = e - d;
                    if (rest > 0)
                        p = other > 0 ? orvan::kit::fDistribution((current - other) / d / (other / rest), d, rest,
                                                                  Tail::Upper)
                                      : 1.0;
                }
                if (p < enterP) {
                    enterP = p;
                    enterTerm = static_cast<int>(k);
                }
            }
        }
        // Removal goes before entry, and a step makes one move at most. A term leaves at pToRemove
        // or above and enters strictly below pToEnter, so with both at 0.05 a P-value of exactly
        // 0.05 keeps it out. The step limit ends a selection that would go on moving terms in and
        // out.
        if (removeTerm >= 0 && removeP >= in_.pToRemove) {
            termIn[static_cast<std::size_t>(removeTerm)] = 0;
            action = -1, changed = removeTerm, changedP = removeP;
        } else if (enterTerm >= 0 && enterP < in_.pToEnter && enterP < kUntestable) {
            termIn[static_cast<std::size_t>(enterTerm)] = 1;
            action = 1, changed = enterTerm, changedP = enterP;
        } else {
            stopped = true;
            break;
        }
    }
    // True when the steps ran out before a step passed without a move.
    out_.stepLimit = !stopped;
    out_.termIn = termIn;
}

bool LogisticModel::prepare()
{
    n_ = in_.response.size();
    out_.terms = LogisticTerms(in_.factors, in_.order);
    const std::size_t t = out_.terms.size();
    // The given choice of terms counts only if it has one flag per term. After a change of the
    // factors or the order it may not, and then all terms are in.
    out_.termIn = in_.termIn.size() == t ? in_.termIn : std::vector<char>(t, 1);
    const auto rowWeight = [&](std::size_t r) { return in_.rowWeight.empty() ? 1.0 : in_.rowWeight[r]; };
    const auto excluded = [&](std::size_t r) { return !in_.excluded.empty() && in_.excluded[r] != 0; };

    // A factor with fewer values than there are rows counts as missing in the rest.
    present_.assign(n_, 1);
    for (const LogisticFactor& f : in_.factors)
        for (std::size_t r = 0; r < n_; ++r)
            if (r >= f.values.size() || f.values[r] == kMissing)
                present_[r] = 0;
    out_.usable.assign(n_, 0);
    estimation_.assign(n_, 0);
    for (std::size_t r = 0; r < n_; ++r) {
        const double s = size(r);
        // A usable row may still be outside the estimation because of a zero weight or an
        // exclusion. It then gets a fitted value but has no influence on the coefficients.
        out_.usable[r] = present_[r] && in_.response[r] != kMissing && s != kMissing && s > 0;
        estimation_[r] = out_.usable[r] && rowWeight(r) != 0 && !excluded(r);
    }
    int withWeight = 0;
    for (std::size_t r = 0; r < n_; ++r)
        withWeight += out_.usable[r] && rowWeight(r) != 0;
    if (withWeight < 2) {
        out_.error = kLogisticAllEqual;
        return false;
    }
    // A factor of one level has no contrast to estimate, and its column count of levels less one
    // would be 0, while LogisticTerms gives at least one column.
    for (const LogisticFactor& f : in_.factors)
        if (f.categorical && f.levels() < 2) {
            out_.error = kLogisticOneLevel;
            return false;
        }

    // The design values of the full model, the constant first.
    fullTerm_.clear();
    // The constant must come first: the solvers and iterate look for it in the first column.
    if (in_.constant)
        fullTerm_.push_back(-1);
    for (std::size_t k = 0; k < t; ++k)
        for (int h = 0; h < out_.terms[k].columns; ++h)
            fullTerm_.push_back(static_cast<int>(k));
    k_ = fullTerm_.size();
    x_.assign(n_ * k_, 0.0);
    // A categorical factor has one 0/1 column per level except the last, which is the base with
    // zeros throughout. With three levels the rows read 1 0, 0 1 and 0 0. A quantitative factor
    // gives its value, and the index does not matter.
    const auto contribution = [&](int factor, int index, std::size_t r) {
        const LogisticFactor& f = in_.factors[static_cast<std::size_t>(factor)];
        return f.categorical ? (static_cast<int>(f.values[r]) == index ? 1.0 : 0.0) : f.values[r];
    };
    for (std::size_t r = 0; r < n_; ++r) {
        // The row's design values stay zero; multiplying with the missing-value code would put
        // meaningless numbers into them.
        if (!present_[r])
            continue;
        std::size_t c = 0;
        if (in_.constant)
            x_[r * k_ + c++] = 1.0;
        for (const LogisticTerm& term : out_.terms) {
            // The number of columns of the second factor. In a product the second factor's level
            // runs fastest: with two columns each, h = 0 to 3 stands for the pairs 0 0, 0 1, 1 0
            // and 1 1. FitLogistic and LogisticLinearPredictor take the index apart the same way.
            const int second = term.second < 0 ? 1 : in_.factors[static_cast<std::size_t>(term.second)].categorical
                                                         ? in_.factors[static_cast<std::size_t>(term.second)].levels() - 1
                                                         : 1;
            for (int h = 0; h < term.columns; ++h) {
                double v = contribution(term.first, term.second < 0 ? h : h / second, r);
                if (term.second >= 0)
                    v *= contribution(term.second, h % second, r);
                x_[r * k_ + c++] = v;
            }
        }
    }

    out_.lastRow = 0;
    for (std::size_t r = 0; r < n_; ++r)
        if (estimation_[r]) {
            rowsUsed_ += 1.0;
            // Counted from 1, so 0 means that no row is used.
            out_.lastRow = static_cast<int>(r) + 1;
        }
    out_.rowsUsed = static_cast<int>(rowsUsed_);
    // Compared with the columns of the full model even when a selection might end with fewer. As
    // many rows as columns are let through.
    if (rowsUsed_ < static_cast<double>(k_)) {
        out_.error = kLogisticTooFewRows;
        return false;
    }

    // Weighted least squares works on a copy of the proportions, kept inside [c/s, 1 - c/s].
    out_.response = in_.response;
    out_.sizes.assign(n_, 1.0);
    wlsWeight_.assign(n_, kMissing);
    logit_.assign(n_, kMissing);
    for (std::size_t r = 0; r < n_; ++r) {
        const double s = size(r);
        out_.sizes[r] = s;
        double& y = out_.response[r];
        if (y == kMissing || s == kMissing || s <= 0)
            continue;
        if (in_.method == LogisticMethod::WeightedLeastSquares) {
            // With a smallest proportion of 0.5 and a size of 10, an observed 0 becomes 0.05 and
            // an observed 1 becomes 0.95. y refers to the result's copy, so the residuals later
            // see the adjusted value.
            y = std::max(y, in_.smallestProportion / s);
            y = std::min(y, 1.0 - in_.smallestProportion / s);
        }
        // A proportion still at exactly 0 or 1 would get the weight 0 and an infinite logit. It
        // gets the weight 1 and the logit of 0.01 or 0.99 instead, which is about -4.595 or 4.595.
        wlsWeight_[r] = y == 0.0 || y == 1.0 ? 1.0 : s * y * (1.0 - y);
        const double adjusted = y == 0.0 ? 0.01 : y == 1.0 ? 0.99 : y;
        logit_[r] = std::log(adjusted / (1.0 - adjusted));
    }
    return true;
}

void LogisticModel::residuals(const std::vector<int>& columns)
{
    // Gathers the residual statistics in two groups, rows with a nonzero weight and rows that are
    // only predicted; excluded rows are in neither. It reads the fitted values and weights of the
    // result, so fit has to fill those first.
    const LogisticMethod method = in_.method;
    const auto rowWeight = [&](std::size_t r) { return in_.rowWeight.empty() ? 1.0 : in_.rowWeight[r]; };
    const auto excluded = [&](std::size_t r) { return !in_.excluded.empty() && in_.excluded[r] != 0; };
    std::array<std::array<double, 7>, 2> sums{}; // count, e^2, |e/y| root, e/y root, |e| root, e root, w
    std::array<bool, 2> percentages{true, true};
    double squares = 0.0, differences = 0.0, absolute = 0.0, previous = 0.0;
    bool first = true;
    for (std::size_t r = 0; r < n_; ++r) {
        const double y = out_.response[r];
        if (!present_[r] || y == kMissing || excluded(r) || out_.sizes[r] == kMissing)
            continue;
        const double e0 = eta(columns, out_.coefficients, r);
        // Weighted least squares measures the residual on the logit scale, where it was fitted,
        // and maximum likelihood on the scale of the probabilities.
        double e = method == LogisticMethod::WeightedLeastSquares ? logit_[r] - e0 : y - out_.fitted[r];
        if (std::fabs(e) < 1e-10)
            e = 0.0;
        const double root = std::sqrt(std::max(out_.weights[r], 0.0));
        // From here on e carries the root of the weight, and sums that multiply by the root again
        // hold weight times residual. A residual of 0.2 with the weight 4 becomes 0.4, adds 0.16
        // to the squares and 0.8 to the absolute sum; 0.8 / 4 is 0.2 again.
        e *= root;
        const int group = rowWeight(r) != 0 ? 0 : 1;
        if (group == 0) {
            squares += e * e;
            // Differences run between successive rows of the fitted group, passing over the rows
            // in between that were skipped or merely predicted.
            if (!first)
                differences += (e - previous) * (e - previous);
            previous = e;
            first = false;
            absolute += std::fabs(e);
        }
        auto& g = sums[static_cast<std::size_t>(group)];
        g[0] += 1;
        g[1] += e * e;
        // A response of 0 has no percentage error, so a single one makes both percentage entries
        // of its group missing.
        if (y > 0) {
            g[2] += std::fabs(e / y) * root;
            g[3] += e / y * root;
        } else {
            percentages[static_cast<std::size_t>(group)] = false;
        }
        g[4] += std::fabs(e) * root;
        g[5] += e * root;
        g[6] += out_.weights[r];
    }
    out_.durbinWatson = squares > 0 ? differences / squares : kMissing;
    out_.meanAbsolute = sums[0][0] > 0 ? absolute / sums[0][0] : kMissing;
    for (std::size_t group = 0; group < 2; ++group) {
        const auto& g = sums[group];
        // Six entries for each group, the fitted rows first: the count, the mean square, the mean
        // absolute error, its percentage, the mean error and its percentage.
        double* table = out_.residualTable.data() + 6 * group;
        const double w = g[6];
        table[0] = g[0];
        if (group == 0) {
            // The coefficients were fitted to this group, so its mean square divides by the rows
            // less the parameters. The predicted rows had no part in the fit and divide by their
            // weights.
            const double df = rowsUsed_ - out_.parameters();
            table[1] = df > 0 ? g[1] / df : kMissing;
        } else {
            table[1] = w != 0 ? g[1] / w : kMissing;
        }
        table[2] = w != 0 ? g[4] / w : kMissing;
        table[3] = w != 0 && percentages[group] ? 100.0 * g[2] / w : kMissing;
        table[4] = w != 0 ? g[5] / w : kMissing;
        table[5] = w != 0 && percentages[group] ? 100.0 * g[3] / w : kMissing;
    }
}

void LogisticModel::fit()
{
    const bool likelihood = in_.method == LogisticMethod::MaximumLikelihood;
    const std::size_t t = out_.terms.size();
    const int c = in_.constant ? 1 : 0;

    if (likelihood) {
        // The constant-only model; without a constant the model of no parameters (every
        // probability 1/2), as the deviance explained is measured from it.
        const std::vector<int> none = columnsOf(std::vector<char>(t, 0));
        out_.nullDeviance = none.empty() ? deviance(none, {}) : iterate(none).deviance;
        double saturated = 0.0;
        for (std::size_t r = 0; r < n_; ++r) {
            const double y = in_.response[r];
            if (!estimation_[r])
                continue;
            // A row observed at 0 or 1 is matched perfectly and adds nothing, so plain 0/1 data
            // have a saturated deviance of 0. A proportion of 0.5 with size 10 adds 13.86.
            if (y > 0 && y < 1)
                saturated += size(r) * (y * std::log(y) + (1.0 - y) * std::log(1.0 - y));
        }
        out_.saturated = -2.0 * saturated;
    }
    // Must have one entry per full column before any call of criterion, since iterate reads the
    // start by full column number.
    near_.assign(k_, 0.0);
    if (in_.selection != LogisticSelection::AllTerms) {
        select();
        if (out_.error)
            return;
    }

    const std::vector<int> columns = columnsOf(out_.termIn);
    const auto p = static_cast<int>(columns.size());
    WeightedSolution solution;
    std::vector<double> weights;
    if (likelihood) {
        // Called without a start, so that it finishes with the factoring: the standard errors and
        // leverages below need the inverse, which trial fits do not supply.
        LikelihoodFit fit = iterate(columns);
        solution = std::move(fit.last);
        out_.deviance = fit.deviance;
        out_.converged = fit.converged;
        weights = std::move(fit.w);
    } else {
        solution = solve(columns, wlsWeight_, logit_);
        weights = wlsWeight_;
    }
    if (!solution.ok) {
        out_.error = kLogisticDependent;
        // From the place in the list to the full column and on to its term; -1 would mean the
        // constant.
        out_.dependentTerm = fullTerm_[static_cast<std::size_t>(columns[static_cast<std::size_t>(solution.collinear)])];
        return;
    }
    out_.coefficients = solution.b;
    out_.covariance = solution.inverse;
    const double residualDf = rowsUsed_ - p;
    // For maximum likelihood the inverse already is the covariance matrix. For least squares it
    // still has to be multiplied by the residual mean square, which is missing when no degrees of
    // freedom are left.
    const double scale = likelihood ? 1.0 : (residualDf > 0 ? solution.rss / residualDf : kMissing);
    out_.standardErrors.assign(static_cast<std::size_t>(p), kMissing);
    for (int j = 0; j < p; ++j) {
        const auto jj = static_cast<std::size_t>(j) * static_cast<std::size_t>(p) + static_cast<std::size_t>(j);
        if (residualDf > 0 || (likelihood && rowsUsed_ > p))
            out_.standardErrors[static_cast<std::size_t>(j)] = std::sqrt(std::max(solution.inverse[jj] * scale, 0.0));
    }
    if (!likelihood && scale != kMissing)
        for (double& v : out_.covariance)
            v *= scale;
    out_.residualSS = solution.rss < 1e-10 ? 0.0 : solution.rss;
    out_.totalSS = solution.tss;
    out_.modelSS = out_.totalSS - out_.residualSS;
    // With 20 rows, a constant and 3 further columns, the degrees of freedom are 3 for the model,
    // 19 in total and 16 for the residual.
    out_.modelDf = p - c;
    out_.totalDf = rowsUsed_ - c;
    out_.residualDf = out_.totalDf - out_.modelDf;

    // Runs parallel to the coefficients. The parameter labels and LogisticLinearPredictor use it
    // to find out which term each coefficient belongs to.
    for (int column : columns) {
        const int term = fullTerm_[static_cast<std::size_t>(column)];
        out_.columnTerm.push_back(term);
    }

    // Fitted probabilities, weights and leverages of every row whose factors are all present.
    out_.fitted.assign(n_, kMissing);
    out_.weights.assign(n_, kMissing);
    out_.leverage.assign(n_, kMissing);
    double lowest = 1.0, highest = 0.0;
    for (std::size_t r = 0; r < n_; ++r) {
        if (!present_[r])
            continue;
        const double e = eta(columns, out_.coefficients, r);
        const double pr = probability(e);
        out_.fitted[r] = pr;
        // A row to be predicted may lack a size and then counts as one trial.
        const double s = out_.sizes[r] == kMissing ? 1.0 : out_.sizes[r];
        if (likelihood)
            out_.weights[r] = s * pr * (1.0 - pr);
        else
            out_.weights[r] = weights[r] != kMissing ? weights[r] : s * pr * (1.0 - pr);
        // The leverage is the row's weight times x'(X'WX)^-1 x. It takes the solver's inverse and
        // not out_.covariance, which least squares has by now multiplied by the mean square.
        double form = 0.0;
        for (int i = 0; i < p; ++i)
            for (int j = 0; j < p; ++j)
                form += design(r, columns[static_cast<std::size_t>(i)]) *
                        solution.inverse[static_cast<std::size_t>(i * p + j)] *
                        design(r, columns[static_cast<std::size_t>(j)]);
        out_.leverage[r] = orvan::RoundedLeverage(form * out_.weights[r]);
        if (estimation_[r]) {
            lowest = std::min(lowest, std::min(pr, 1.0 - pr));
            highest = std::max(highest, std::max(pr, 1.0 - pr));
        }
    }
    // The limit of about 2.2e-15 holds in any case, and the wider one of 1e-8 applies when the
    // passes did not settle.
    if (likelihood) {
        // Probabilities that reach 0 or 1 mean the factors separate the responses: the estimates
        // run off without a maximum.
        out_.separated = lowest < 10 * DBL_EPSILON || (!out_.converged && lowest < 1e-8);
    }
    // Placed after the loop, as it needs the fitted values and weights of all rows.
    residuals(columns);

    // Per term: the deviance without it, or its sum of squares; the trial fits start from the
    // model's estimates.
    near_.assign(k_, 0.0);
    for (std::size_t j = 0; j < columns.size(); ++j)
        near_[static_cast<std::size_t>(columns[j])] = out_.coefficients[j];
    // A term outside the model keeps 0, and one whose removal leaves a model that cannot be fitted
    // gets kMissing. Maximum likelihood stores the whole deviance of the smaller model, least
    // squares the increase alone: 15 without the term against 12 with it gives 3.
    out_.termTests.assign(t, 0.0);
    for (std::size_t k = 0; k < t; ++k) {
        if (!out_.termIn[k])
            continue;
        std::vector<char> without = out_.termIn;
        without[k] = 0;
        double value = 0.0;
        if (criterion(without, value))
            out_.termTests[k] = likelihood ? value : value - out_.residualSS;
        else
            out_.termTests[k] = kMissing;
    }
}

} // namespace

// Expects the quantitative factors before the categorical ones, because the count stops at the
// first categorical factor. The letters stand for places in the list: "AC" gives first 0 and
// second 2, and "AA" is the square of the first. If C has three levels and A is quantitative, "AC"
// has 1 * 2 = 2 columns.
std::vector<LogisticTerm> LogisticTerms(const std::vector<LogisticFactor>& factors, int order)
{
    int quantitative = 0;
    while (quantitative < static_cast<int>(factors.size()) && !factors[static_cast<std::size_t>(quantitative)].categorical)
        ++quantitative;
    std::vector<LogisticTerm> terms;
    for (const std::string& letters : EffectTerms(static_cast<int>(factors.size()), quantitative, order)) {
        LogisticTerm term;
        term.first = static_cast<unsigned char>(letters[0]) - 'A';
        term.second = letters.size() > 1 ? static_cast<unsigned char>(letters[1]) - 'A' : -1;
        term.columns = std::max(factors[static_cast<std::size_t>(term.first)].levels() - 1, 1);
        if (term.second >= 0)
            term.columns *= std::max(factors[static_cast<std::size_t>(term.second)].levels() - 1, 1);
        terms.push_back(term);
    }
    return terms;
}

// The reverse of the reading in LogisticTerms: first 0 and second 2 give "AC".
std::string LogisticTermCode(const LogisticTerm& term)
{
    std::string code(1, static_cast<char>('A' + term.first));
    if (term.second >= 0)
        code += static_cast<char>('A' + term.second);
    return code;
}

std::string LogisticTermName(const LogisticTerm& term, const std::vector<LogisticFactor>& factors)
{
    std::string name = factors[static_cast<std::size_t>(term.first)].name;
    // Tested before the product, since a square also has a second factor.
    if (term.second == term.first)
        return name + "^2";
    if (term.second >= 0)
        name += "*" + factors[static_cast<std::size_t>(term.second)].name;
    return name;
}

void CodeLogisticLevels(LogisticFactor& factor, const std::vector<double>& numbers,
                        const std::vector<std::string>& texts, const std::vector<char>& estimation,
                        const std::vector<char>& usable)
{
    // Finds the levels in the estimation rows and then gives each usable row the index of its
    // level. A usable row whose value does not occur in the estimation stays kMissing, because the
    // model has no coefficient for that level. An empty list of numbers means that the factor is
    // text.
    const std::size_t n = estimation.size();
    const bool text = numbers.empty();
    const auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
    // No key for a blank text or a row past the end. Other texts are compared as they stand,
    // spaces included.
    const auto keyOf = [&](std::size_t r) {
        return r < texts.size() && !blank(texts[r]) ? std::optional<std::string>(texts[r]) : std::nullopt;
    };
    factor.categorical = true;
    factor.labels.clear();
    factor.values.assign(n, kMissing);
    if (text) {
        // The map sorts the labels as text, so "10" comes before "9", and the index follows that
        // order. The last label becomes the base level, the one without a column.
        std::map<std::string, int> levels;
        for (std::size_t r = 0; r < n; ++r)
            if (estimation[r] && keyOf(r))
                levels.emplace(*keyOf(r), 0);
        int index = 0;
        for (auto& [label, level] : levels) {
            level = index++;
            factor.labels.push_back(label);
        }
        for (std::size_t r = 0; r < n; ++r)
            if (usable[r] && keyOf(r))
                if (const auto found = levels.find(*keyOf(r)); found != levels.end())
                    factor.values[r] = found->second;
        return;
    }
    // Numbers are sorted by value, so 9 comes before 10 here, unlike in the text case.
    std::map<double, int> levels;
    for (std::size_t r = 0; r < n; ++r)
        if (estimation[r] && r < numbers.size() && numbers[r] != kMissing)
            levels.emplace(numbers[r], 0);
    int index = 0;
    for (auto& [value, level] : levels) {
        level = index++;
        // A whole number of any size as its digits; others with the digits that read back.
        if (value == std::floor(value) && std::fabs(value) < 1e15) {
            factor.labels.push_back(orvan::WholeNumberText(value));
            continue;
        }
        char label[40];
        std::snprintf(label, sizeof label, "%.15g", value);
        factor.labels.emplace_back(label);
    }
    // A missing number needs no test of its own: it was kept out of the map, so the search does
    // not find it.
    for (std::size_t r = 0; r < n; ++r)
        if (usable[r] && r < numbers.size())
            if (const auto found = levels.find(numbers[r]); found != levels.end())
                factor.values[r] = found->second;
}

LogisticFitResult FitLogistic(const LogisticInput& input)
{
    LogisticFitResult out;
    const auto rowWeight = [&](std::size_t r) { return input.rowWeight.empty() ? 1.0 : input.rowWeight[r]; };
    // The response's checks come first: no value, all values equal, values out of range.
    std::vector<double> seen;
    for (std::size_t r = 0; r < input.response.size(); ++r)
        if (input.response[r] != kMissing && rowWeight(r) != 0)
            seen.push_back(input.response[r]);
    const bool any = std::any_of(input.response.begin(), input.response.end(), [](double y) { return y != kMissing; });
    if (!any) {
        out.error = kLogisticNoValues;
        return out;
    }
    // Looks at the rows with a value and a nonzero weight. With no such row the result is true, so
    // a quantitative factor without usable values is reported like a constant one.
    const auto allEqual = [&](const std::vector<double>& values) {
        double first = kMissing;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (values[r] == kMissing || rowWeight(r) == 0)
                continue;
            if (first == kMissing)
                first = values[r];
            else if (values[r] != first)
                return false;
        }
        return true;
    };
    bool equal = allEqual(input.response);
    for (const LogisticFactor& f : input.factors)
        equal = equal || (!f.categorical && allEqual(f.values));
    if (equal) {
        out.error = kLogisticAllEqual;
        return out;
    }
    // With sizes the response may be anything from 0 to 1, without them exactly 0 or 1. Rows of
    // zero weight are checked too.
    const bool proportions = !input.sizes.empty();
    for (double y : input.response) {
        if (y == kMissing)
            continue;
        if (proportions && (y < 0 || y > 1)) {
            out.error = kLogisticNotProportion;
            return out;
        }
        if (!proportions && y != 0 && y != 1) {
            out.error = kLogisticNotZeroOne;
            return out;
        }
    }
    // A copy, because the method may be changed. Least squares needs sizes to weight the logits,
    // so a response without them goes to maximum likelihood. The model refers to this copy, which
    // lives until the function returns.
    LogisticInput checked = input;
    if (!proportions)
        checked.method = LogisticMethod::MaximumLikelihood;
    LogisticModel model(checked, out);
    if (!model.prepare())
        return out;
    model.fit();
    if (out.error)
        return out;
    for (std::size_t j = 0; j < out.columnTerm.size(); ++j) {
        const int term = out.columnTerm[j];
        if (term < 0) {
            out.parameterLabels.emplace_back("CONSTANT");
            continue;
        }
        // The column's index within its term gives the levels it stands for.
        int index = 0;
        // Counts the columns before this one that belong to the same term, which works because a
        // term's columns lie side by side.
        for (std::size_t i = j; i > 0 && out.columnTerm[i - 1] == term; --i)
            ++index;
        const LogisticTerm& t = out.terms[static_cast<std::size_t>(term)];
        const LogisticFactor& a = input.factors[static_cast<std::size_t>(t.first)];
        // With two columns for the second factor, index 2 gives 2 / 2 = 1 and 2 % 2 = 0: the
        // second label of the first factor with the first label of the other. The base level has
        // no column and appears in no label.
        const int secondColumns = t.second >= 0 && input.factors[static_cast<std::size_t>(t.second)].categorical
                                      ? input.factors[static_cast<std::size_t>(t.second)].levels() - 1
                                      : 1;
        std::string label = a.name;
        if (a.categorical)
            label += "=" + a.labels[static_cast<std::size_t>(t.second >= 0 ? index / secondColumns : index)];
        if (t.second == t.first) {
            label += "^2";
        } else if (t.second >= 0) {
            const LogisticFactor& b = input.factors[static_cast<std::size_t>(t.second)];
            label += "*" + b.name;
            if (b.categorical)
                label += "=" + b.labels[static_cast<std::size_t>(index % secondColumns)];
        }
        out.parameterLabels.push_back(label);
    }
    return out;
}

double LogisticLinearPredictor(const LogisticFitResult& fit, const std::vector<LogisticFactor>& factors,
                               std::size_t row)
{
    // Computes eta for one row directly from the factors, without the model's design matrix. The
    // factors must be in the order and have the level coding of the fit. A missing factor of a
    // term in the model makes the result not-a-number, while a factor outside the model does not
    // matter.
    double eta = 0.0;
    std::size_t j = 0;
    while (j < fit.columnTerm.size()) {
        const int term = fit.columnTerm[j];
        if (term < 0) {
            eta += fit.coefficients[j++];
            continue;
        }
        const LogisticTerm& t = fit.terms[static_cast<std::size_t>(term)];
        const LogisticFactor& a = factors[static_cast<std::size_t>(t.first)];
        const int secondColumns = t.second >= 0 && factors[static_cast<std::size_t>(t.second)].categorical
                                      ? factors[static_cast<std::size_t>(t.second)].levels() - 1
                                      : 1;
        const auto value = [&](const LogisticFactor& f, int index) {
            if (row >= f.values.size() || f.values[row] == kMissing)
                return std::nan("");
            return f.categorical ? (static_cast<int>(f.values[row]) == index ? 1.0 : 0.0) : f.values[row];
        };
        // Steps through the term's columns and the coefficients together, so the outer loop goes
        // on at the next term.
        for (int h = 0; h < t.columns; ++h, ++j) {
            double v = value(a, t.second >= 0 ? h / secondColumns : h);
            if (t.second >= 0)
                v *= value(factors[static_cast<std::size_t>(t.second)], h % secondColumns);
            eta += fit.coefficients[j] * v;
        }
    }
    return eta;
}

} // namespace briskel
