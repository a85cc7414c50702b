/*
 * Fits a least-squares model of coded factor effects, and optionally blocks, to one response.
 * FitEffects picks the usable rows, builds one column per distinguishable effect and block
 * contrast, and sweeps their centred cross-product matrix; coefficients, variances and leverages
 * are then read from that one matrix. The order matters, because each sweep changes the matrix in
 * place and the sums of squares at the end sweep columns out and in again. EvaluateModel later
 * predicts at a point in natural units from the stored effects and labels alone.
 */
#include "modules/design/effects_fit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "kit/cross_product_sweep.h"
#include "kit/least_squares.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace ids = resource_ids::fenwix;

// Marks a missing level, response or block on input, and a value that could not be computed in the
// results, so test for it before doing arithmetic.
constexpr double kMissing = -32768.0;
constexpr int kMostBlocks = 32;
constexpr double kAliasCorrelation = 0.9999999999;
// Far looser than the alias limit: a block column need only be slightly correlated with an effect
// to be reported, while effects are merged only when practically identical.
constexpr double kBlockCorrelation = 0.0005;

using Column = std::vector<double>;

// The correlation of two columns over the used rows; 0 when either is constant there.
double correlation(const Column& a, const Column& b, const std::vector<int>& used)
{
    double n = 0.0;
    double ma = 0.0;
    double mb = 0.0;
    for (std::size_t r = 0; r < used.size(); ++r)
        if (used[r]) {
            n += 1.0;
            ma += a[r];
            mb += b[r];
        }
    if (n < 1.0)
        return 0.0;
    ma /= n;
    mb /= n;
    double sab = 0.0;
    double saa = 0.0;
    double sbb = 0.0;
    for (std::size_t r = 0; r < used.size(); ++r)
        if (used[r]) {
            sab += (a[r] - ma) * (b[r] - mb);
            saa += (a[r] - ma) * (a[r] - ma);
            sbb += (b[r] - mb) * (b[r] - mb);
        }
    return saa == 0.0 || sbb == 0.0 ? 0.0 : sab / std::sqrt(saa * sbb);
}

} // namespace

// The second pass adds the average deviation from the first mean, which removes most of the
// round-off of the long sum. n must be the number of used rows and not 0.
double UsedRowsMean(std::span<const double> response, const std::vector<int>& rowUsed, int n)
{
    const std::size_t rows = std::min(response.size(), rowUsed.size());
    double mean = 0.0;
    for (std::size_t r = 0; r < rows; ++r)
        if (rowUsed[r])
            mean += response[r];
    mean /= n;
    double correction = 0.0;
    for (std::size_t r = 0; r < rows; ++r)
        if (rowUsed[r])
            correction += response[r] - mean;
    return mean + correction / n;
}

EffectsFit FitEffects(const EffectsFitInput& in)
{
    EffectsFit fit;
    const int k = in.factors;
    const std::size_t rows = in.response.size();
    // Levels are stored row by row, k to a row. A position past the end reads as missing, so a row
    // with too few levels drops out instead of being read out of bounds.
    const auto level = [&](std::size_t r, int f) {
        const std::size_t at = r * static_cast<std::size_t>(k) + static_cast<std::size_t>(f);
        return at < in.coded.size() ? in.coded[at] : kMissing;
    };
    const auto blockOf = [&](std::size_t r) { return r < in.blocks.size() ? in.blocks[r] : kMissing; };

    // Two row sets are kept: valid rows have all their factor levels, used rows also have a
    // response and, unless blocks are ignored, a block. Only used rows shape the fit, but every
    // valid row gets a fitted value and a leverage.
    std::vector<int> valid(rows, 0);
    fit.rowUsed.assign(rows, 0);
    double low = 0.0;
    double high = 0.0;
    bool anyResponse = false;
    for (std::size_t r = 0; r < rows; ++r) {
        bool present = true;
        for (int f = 0; f < k; ++f)
            present = present && level(r, f) != kMissing;
        valid[r] = present ? 1 : 0;
        const double y = in.response[r];
        if (y != kMissing) {
            low = anyResponse ? std::min(low, y) : y;
            high = anyResponse ? std::max(high, y) : y;
            anyResponse = true;
        }
        fit.rowUsed[r] = present && y != kMissing && (in.ignoreBlocks || blockOf(r) != kMissing) ? 1 : 0;
    }
    const int n = static_cast<int>(std::count(fit.rowUsed.begin(), fit.rowUsed.end(), 1));
    fit.observations = n;
    if (!anyResponse || low == high || n < 2) {
        fit.error = ids::kAllValuesEqual;
        return fit;
    }
    // The cross products are formed about the mean.
    const double mean = UsedRowsMean(in.response, fit.rowUsed, n);
    fit.mean = mean;
    fit.responseSize = orvan::LargestMagnitude(in.response, [&](std::size_t r) { return r < rows && fit.rowUsed[r]; });

    // The model columns.
    std::vector<Column> columns;
    std::vector<char> isBlock;
    std::vector<std::string> letters; // each effect column's letters
    columns.emplace_back(rows, 1.0);
    isBlock.push_back(0);
    letters.emplace_back();
    fit.labels.push_back(in.constantLabel);
    // Multiplies the levels named by the letters, so AAB at A = -1, B = 1 gives 1. Rows that are
    // not valid get 0, which keeps the missing marker out of the products.
    const auto product = [&](const std::string& term, std::size_t r) {
        double value = 1.0;
        for (const char c : term)
            value *= valid[r] ? level(r, c - 'A') : 0.0;
        return value;
    };
    const std::size_t candidates = std::min(in.candidates.size(), in.included.size());
    // Main effects go in on the first pass and longer terms on the second, so an interaction that
    // repeats a main effect is merged into the main effect's label, whatever the order of the
    // candidates.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t e = 0; e < candidates; ++e) {
            const std::string& term = in.candidates[e];
            if (!in.included[e] || term.empty() || (pass == 0) != (term.size() == 1))
                continue;
            Column column(rows);
            for (std::size_t r = 0; r < rows; ++r)
                column[r] = product(term, r);
            if (pass == 0) {
                const auto f = static_cast<std::size_t>(term[0] - 'A');
                // The name is trimmed of blanks at both ends. The colon put after the letter is
                // what lets EvaluateModel tell the term from the name.
                std::string name = f < in.factorNames.size() ? in.factorNames[f] : std::string();
                const std::size_t first = name.find_first_not_of(' ');
                name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
                fit.labels.push_back(term + ":" + name);
            } else {
                // A column that repeats an earlier one (or its negative) is merged into its label.
                bool aliased = false;
                // Starts at 1 to pass over the constant. With C set to AB the AB column equals
                // C's, and the label becomes "C:speed+AB"; with C = -AB it becomes "C:speed-AB". A
                // column constant over the used rows correlates 0 with the others and is not
                // merged.
                for (std::size_t j = 1; j < columns.size() && !aliased; ++j) {
                    const double rho = correlation(column, columns[j], fit.rowUsed);
                    if (std::fabs(rho) > kAliasCorrelation) {
                        fit.confounded = 1;
                        fit.labels[j] += (rho > 0.0 ? "+" : "-") + term;
                        aliased = true;
                    }
                }
                if (aliased)
                    continue;
                fit.labels.push_back(term);
            }
            // Columns, isBlock and labels must grow together, since one index is used for all
            // three from here on.
            columns.push_back(std::move(column));
            isBlock.push_back(0);
            letters.push_back(term);
        }
    const std::size_t effectColumns = columns.size();

    // Blocks: the first block value against each of the others.
    std::vector<double> blockValues;
    if (!in.ignoreBlocks) {
        // Values are collected in order of first appearance among the used rows, so the first used
        // row decides which block is the reference.
        for (std::size_t r = 0; r < rows; ++r)
            if (fit.rowUsed[r] && std::find(blockValues.begin(), blockValues.end(), blockOf(r)) == blockValues.end())
                blockValues.push_back(blockOf(r));
        if (static_cast<int>(blockValues.size()) > kMostBlocks) {
            fit.error = ids::kTooManyBlocks;
            return fit;
        }
    }
    // Counts the blocks present, less one, even if some block columns later turn out not to be
    // estimable; blockColumns holds the number really estimated.
    fit.blockDf = std::max(static_cast<int>(blockValues.size()) - 1, 0);
    for (std::size_t b = 1; b < blockValues.size(); ++b) {
        // Three blocks give two columns: rows of the first block hold -1 in both, rows of the
        // second 1 and 0, rows of the third 0 and 1.
        Column column(rows, 0.0);
        for (std::size_t r = 0; r < rows; ++r)
            column[r] = blockOf(r) == blockValues[0] ? -1.0 : blockOf(r) == blockValues[b] ? 1.0 : 0.0;
        // Block columns are compared with the effects only: with three or more blocks they
        // correlate with each other whatever the design.
        for (std::size_t j = 1; j < effectColumns; ++j)
            if (std::fabs(correlation(column, columns[j], fit.rowUsed)) > kBlockCorrelation) {
                // A merged effect, marked 1, takes precedence over confounding with blocks, marked
                // 2.
                if (fit.confounded == 0)
                    fit.confounded = 2;
                // An effect can correlate with several block columns; the search keeps the block
                // label from being added more than once.
                if (fit.labels[j].find(in.blockLabel) == std::string::npos)
                    fit.labels[j] += "+" + in.blockLabel;
            }
        columns.push_back(std::move(column));
        isBlock.push_back(1);
        fit.labels.push_back(in.blockLabel);
    }
    const int q = static_cast<int>(columns.size());
    // As many columns as observations is still accepted: the fit is then exact and leaves no
    // degrees of freedom for error.
    if (q > n) {
        fit.error = ids::kNotEnoughDataForModel;
        return fit;
    }

    // Centred cross products; the constant's column uncentred (its mean counts as 0).
    std::vector<double> means(static_cast<std::size_t>(q), 0.0);
    for (int j = 1; j < q; ++j) {
        double sum = 0.0;
        for (std::size_t r = 0; r < rows; ++r)
            if (fit.rowUsed[r])
                sum += columns[static_cast<std::size_t>(j)][r];
        means[static_cast<std::size_t>(j)] = sum / n;
    }
    // The extra last row and column belong to the response. Once the model columns are swept in,
    // at(j, q) holds coefficient j, at(q, q) the residual sum of squares and the rest the inverse
    // of the centred cross products.
    const int w = q + 1;
    std::vector<double> m(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), 0.0);
    const auto at = [&](int i, int j) -> double& {
        return m[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)];
    };
    const auto centred = [&](int j, std::size_t r) {
        return j == q ? in.response[r] - mean : columns[static_cast<std::size_t>(j)][r] - means[static_cast<std::size_t>(j)];
    };
    for (int i = 0; i <= q; ++i)
        for (int j = i; j <= q; ++j) {
            // Products of the constant with centred columns are 0 in exact arithmetic; leaving
            // them at 0 keeps their round-off out of the matrix. The product with the response is
            // still formed, as the constant uses it below.
            if (i == 0 && j > 0 && j < q)
                continue;
            double sum = 0.0;
            for (std::size_t r = 0; r < rows; ++r)
                if (fit.rowUsed[r])
                    sum += centred(i, r) * centred(j, r);
            at(i, j) = sum;
            at(j, i) = sum;
        }
    // The diagonal is copied before the first sweep, because sweeping overwrites it.
    std::vector<double> reference(static_cast<std::size_t>(w));
    for (int j = 0; j < w; ++j)
        reference[static_cast<std::size_t>(j)] = at(j, j);
    std::vector<int> leftOut(static_cast<std::size_t>(w), 0);
    orvan::CrossProductSweep sweep{m, w, leftOut, reference};
    if (!sweep.sweep(0, 1, false, 0)) {
        fit.error = ids::kLinearlyDependent;
        return fit;
    }
    // Must be read here: with only the constant swept in, the corner is the total sum of squares
    // about the mean, and each further sweep lowers it by what that column explains.
    fit.totalSS = at(q, q);
    fit.estimable.assign(static_cast<std::size_t>(q), 1);
    int unestimable = 0;
    // Effects come before blocks in column order, so where the two compete the effect keeps its
    // place and the block column is dropped. An effect that cannot be swept in ends the fit.
    for (int j = 1; j < q; ++j) {
        if (sweep.sweep(j, j + 1, false, -1))
            continue;
        if (!isBlock[static_cast<std::size_t>(j)]) {
            fit.error = ids::kLinearlyDependent;
            return fit;
        }
        // A block the effects leave no room for is not estimated.
        fit.estimable[static_cast<std::size_t>(j)] = 0;
        leftOut[static_cast<std::size_t>(j)] = 1;
        ++unestimable;
    }
    const int blockTotal = q - static_cast<int>(effectColumns);
    fit.blockColumns = blockTotal - unestimable;
    fit.coefficientCount = static_cast<int>(effectColumns);
    // Each block column left out gives its degree of freedom back to error. With 8 rows, a
    // constant, three effects and one block column, d is 3, or 4 if the block column is not
    // estimable.
    const int d = n + unestimable - q;
    fit.errorDf = d;

    // Coefficients in coded units; the constant's variance factor 1/n + m'Cm.
    fit.coefficients.assign(static_cast<std::size_t>(q), 0.0);
    // The sweep fits centred columns, so each coefficient times its column mean is taken off to
    // get the constant for uncentred columns. at(0, q) adds the small remainder left by the
    // rounding of the mean.
    double constant = mean + at(0, q);
    double constantFactor = 1.0 / n;
    for (int j = 1; j < q; ++j) {
        if (!fit.estimable[static_cast<std::size_t>(j)])
            continue;
        // Coded levels are of size 1: a coefficient is round-off of the response's values.
        const double b = orvan::RoundOffCleared(at(j, q), fit.responseSize);
        fit.coefficients[static_cast<std::size_t>(j)] = b;
        constant -= b * means[static_cast<std::size_t>(j)];
        for (int l = 1; l < q; ++l)
            if (fit.estimable[static_cast<std::size_t>(l)])
                constantFactor += means[static_cast<std::size_t>(j)] * means[static_cast<std::size_t>(l)] * at(j, l);
    }
    fit.coefficients[0] = constant;
    // The error sum of squares from the residuals themselves: the swept corner is the difference
    // of two large sums, which leaves a near-exact fit's sum without a correct digit.
    {
        orvan::ResidualSquares squares;
        for (std::size_t r = 0; r < rows; ++r) {
            if (!fit.rowUsed[r])
                continue;
            double yhat = constant;
            double terms = std::fabs(constant);
            for (int j = 1; j < q; ++j)
                if (fit.estimable[static_cast<std::size_t>(j)]) {
                    const double term = fit.coefficients[static_cast<std::size_t>(j)] * columns[static_cast<std::size_t>(j)][r];
                    yhat += term;
                    terms = std::max(terms, std::fabs(term));
                }
            squares.add(in.response[r], yhat, terms);
        }
        fit.errorSS = squares.cleared(fit.totalSS);
        // A saturated model has no mean square; the marker makes the standard errors below missing
        // too, unless pure error or an external sigma supplies them.
        fit.errorMeanSquare = d >= 1 ? fit.errorSS / d : kMissing;
    }
    const auto varianceFactor = [&](int j) { return j == 0 ? constantFactor : at(j, j); };
    // This is the inverse for the uncentred model: the effects' part is the centred inverse C as
    // it stands, and the constant's covariances are -Cm. Rows and columns of block columns not
    // estimated stay 0.
    fit.inverse.assign(static_cast<std::size_t>(q) * static_cast<std::size_t>(q), 0.0);
    const auto inverseAt = [&](int i, int j) -> double& {
        return fit.inverse[static_cast<std::size_t>(i) * static_cast<std::size_t>(q) + static_cast<std::size_t>(j)];
    };
    inverseAt(0, 0) = constantFactor;
    for (int j = 1; j < q; ++j) {
        if (!fit.estimable[static_cast<std::size_t>(j)])
            continue;
        double constantCovariance = 0.0;
        for (int l = 1; l < q; ++l)
            if (fit.estimable[static_cast<std::size_t>(l)]) {
                inverseAt(j, l) = at(j, l);
                constantCovariance -= at(j, l) * means[static_cast<std::size_t>(l)];
            }
        inverseAt(0, j) = constantCovariance;
        inverseAt(j, 0) = constantCovariance;
    }

    // Pure error: used rows alike in every model column.
    if (in.pureErrorRequested) {
        // Rows are grouped by exact equality of their model columns, not of all factors, so rows
        // that differ only in a factor absent from the model count as replicates. Block columns
        // are part of the key, so replicates in different blocks stay apart.
        std::map<std::vector<double>, std::vector<double>> groups;
        for (std::size_t r = 0; r < rows; ++r) {
            if (!fit.rowUsed[r])
                continue;
            std::vector<double> key;
            for (int j = 1; j < q; ++j)
                key.push_back(columns[static_cast<std::size_t>(j)][r]);
            groups[key].push_back(in.response[r] - mean);
        }
        for (const auto& [key, ys] : groups) {
            if (ys.size() < 2)
                continue;
            // A group with responses 10 and 12 has mean 11 and adds 2 to the sum of squares and 1
            // to the degrees of freedom; single rows add nothing.
            double groupMean = 0.0;
            for (const double y : ys)
                groupMean += y;
            groupMean /= static_cast<double>(ys.size());
            for (const double y : ys)
                fit.pureErrorSS += (y - groupMean) * (y - groupMean);
            fit.pureErrorDf += static_cast<double>(ys.size() - 1);
        }
        fit.pureErrorAvailable = fit.pureErrorDf > 0.0;
    }
    fit.effects.assign(static_cast<std::size_t>(q), 0.0);
    fit.effectErrors.assign(static_cast<std::size_t>(q), 0.0);
    for (int j = 0; j < q; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (!fit.estimable[i])
            continue;
        // Later choices override earlier ones: the residual mean square first, then pure error if
        // available, and last an external sigma, which wins over both and works even without error
        // degrees of freedom.
        double se = d != 0 && fit.errorMeanSquare != kMissing ? std::sqrt(fit.errorMeanSquare * varianceFactor(j))
                                                               : kMissing;
        // Pure error only where it has degrees of freedom.
        if (fit.pureErrorAvailable)
            se = std::sqrt(varianceFactor(j) * fit.pureErrorSS / fit.pureErrorDf);
        if (in.externalSigma)
            se = std::sqrt(varianceFactor(j)) * in.sigma;
        // A coefficient is the change per coded unit, while an effect is the change from -1 to 1,
        // two units: a coefficient of 1.5 is an effect of 3. The constant is not doubled.
        const double scale = j == 0 ? 1.0 : 2.0;
        fit.effects[i] = scale * fit.coefficients[i];
        fit.effectErrors[i] = se == kMissing ? kMissing : scale * se;
    }

    // Fitted values, residuals and leverages; a block outside the fit codes 0 in every block
    // column.
    fit.fitted.assign(rows, kMissing);
    fit.residuals.assign(rows, kMissing);
    fit.leverages.assign(rows, kMissing);
    double absolute = 0.0;
    double squares = 0.0;
    double successive = 0.0;
    double previous = 0.0;
    bool first = true;
    std::vector<double> x(static_cast<std::size_t>(q));
    for (std::size_t r = 0; r < rows; ++r) {
        if (!valid[r])
            continue;
        // Leverage needs centred columns because the matrix holds the inverse of centred cross
        // products; its 1/n term stands for the constant. The fitted value uses the raw columns,
        // since the constant already allows for their means.
        for (int j = 1; j < q; ++j)
            x[static_cast<std::size_t>(j)] = columns[static_cast<std::size_t>(j)][r] - means[static_cast<std::size_t>(j)];
        double yhat = constant;
        double leverage = 1.0 / n;
        for (int j = 1; j < q; ++j) {
            if (!fit.estimable[static_cast<std::size_t>(j)])
                continue;
            yhat += fit.coefficients[static_cast<std::size_t>(j)] * columns[static_cast<std::size_t>(j)][r];
            for (int l = 1; l < q; ++l)
                if (fit.estimable[static_cast<std::size_t>(l)])
                    leverage += x[static_cast<std::size_t>(j)] * at(j, l) * x[static_cast<std::size_t>(l)];
        }
        fit.fitted[r] = yhat;
        fit.leverages[r] = orvan::RoundedLeverage(leverage);
        // Valid rows left out of the fit stop here with a prediction and a leverage but no
        // residual.
        if (!fit.rowUsed[r])
            continue;
        // An exact fit's residuals are 0 whatever their round-off.
        const double e = fit.errorSS == 0.0 ? 0.0 : orvan::ResidualCleared(in.response[r], yhat);
        fit.residuals[r] = e;
        absolute += std::fabs(e);
        squares += e * e;
        // Differences are taken between neighbouring used rows in sheet order, passing over unused
        // ones. Residuals 1, -1, 1, -1 give 12 / 4, a Durbin-Watson value of 3.
        if (!first)
            successive += (e - previous) * (e - previous);
        previous = e;
        first = false;
    }
    fit.meanAbsoluteError = absolute / n;
    fit.durbinWatson = squares > 0.0 ? successive / squares : kMissing;

    // Each effect's sum of squares given all the others: swept out and back in; the blocks'
    // likewise together.
    fit.effectSS.assign(effectColumns + 1, 0.0);
    fit.effectSS[0] = fit.totalSS;
    // Taken from the matrix corner rather than from errorSS, so that both sides of the difference
    // below carry the same kind of round-off.
    const double residual = at(q, q);
    // With the columns swept out the corner rises by what they alone explained: from 4 to 10 means
    // a sum of squares of 6. Sweeping them back in restores the full model for the next effect, so
    // a failure on the way leaves the matrix unusable and must end the fit.
    const auto outAndIn = [&](int firstColumn, int lastColumn) -> std::optional<double> {
        for (int j = firstColumn; j < lastColumn; ++j)
            if (fit.estimable[static_cast<std::size_t>(j)] && !sweep.sweep(j, j + 1, true, -1))
                return std::nullopt;
        const double ss = at(q, q) - residual;
        for (int j = firstColumn; j < lastColumn; ++j)
            if (fit.estimable[static_cast<std::size_t>(j)] && !sweep.sweep(j, j + 1, false, -1))
                return std::nullopt;
        return ss;
    };
    for (int j = 1; j <= static_cast<int>(effectColumns); ++j) {
        const bool blocks = j == static_cast<int>(effectColumns);
        if (blocks && fit.blockColumns == 0)
            break;
        const std::optional<double> ss = blocks ? outAndIn(j, q) : outAndIn(j, j + 1);
        if (!ss) {
            fit.error = ids::kLinearlyDependent;
            return fit;
        }
        fit.effectSS[static_cast<std::size_t>(j)] = *ss;
    }
    return fit;
}

// Takes the point in natural units and codes each factor by its low and high. Blocks do not enter,
// because coefficientCount covers just the constant and the effect columns. A fit that stopped
// before its effects were computed gives the missing marker.
double EvaluateModel(const EffectsFit& fit, std::span<const double> point, std::span<const double> low,
                     std::span<const double> high)
{
    if (fit.effects.empty())
        return kMissing;
    double value = fit.effects[0];
    const auto coded = [&](std::size_t f) {
        // A factor without a value or a range codes as 0, its centre, which removes every term
        // containing it. Otherwise low 10, high 30 and point 25 give 2 * (25 - 20) / 20 = 0.5.
        if (f >= point.size() || f >= low.size() || f >= high.size() || high[f] == low[f])
            return 0.0;
        return 2.0 * (point[f] - (low[f] + high[f]) / 2.0) / (high[f] - low[f]);
    };
    const int p = std::min<int>(fit.coefficientCount, static_cast<int>(fit.effects.size()));
    for (int j = 1; j < p; ++j) {
        const std::string& label = fit.labels[static_cast<std::size_t>(j)];
        // Halving the effect restores the coefficient per coded unit: an effect of 3 with A coded
        // 0.5 adds 0.75. For a merged label only the first term is evaluated, as its aliases share
        // the same column.
        double term = fit.effects[static_cast<std::size_t>(j)] / 2.0;
        // The letters run to the first blank, sign or colon: "A:temperature", "AB+CD".
        for (const char c : label.substr(0, label.find_first_of(" +-:")))
            term *= coded(static_cast<std::size_t>(c - 'A'));
        value += term;
    }
    return value;
}

} // namespace dumarel
