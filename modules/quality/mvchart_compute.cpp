/*
 * Computes Hotelling's T-squared for a set of rows from plain vectors, without touching the
 * record. ComputeTSquared finds the complete rows, estimates means and covariance from those not
 * excluded, inverts the matrix through InvertCovariance and measures every complete row against
 * the centre and the limit. It reports trouble through the error field and returns early, leaving
 * later fields at their starting values. ApplyMvExclusions changes the flags in the input, and its
 * automatic method calls ComputeTSquared again after each row it takes out.
 */
#include "modules/quality/mvchart_compute.h"

#include <cmath>
#include <algorithm>
#include <cstddef>

#include "modules/framework/module_distributions.h"
#include "modules/framework/linear_algebra.h"
#include "records/missing_value.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

using records::isMissing;
using records::kMissing;

constexpr int kNone = -32768;

// The first `count` values of a standard column, or nothing when it has fewer present values or
// one of them is missing.
std::optional<std::vector<double>> firstValues(const std::vector<double>& column, std::size_t count)
{
    // Missing values further down the column do no harm, but one among the first count values
    // makes the whole standard invalid; the values are not closed up over a gap.
    std::size_t present = 0;
    for (const double v : column)
        if (!isMissing(v))
            ++present;
    if (present < count || column.size() < count)
        return std::nullopt;
    std::vector<double> values(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(count));
    for (const double v : values)
        if (isMissing(v))
            return std::nullopt;
    return values;
}

} // namespace

// Divides each element by the two standard deviations, inverts, and divides by them again. With
// variances 4 and 9 and covariance 3 the scales are 2 and 3 and the correlation is 3 / 6 = 0.5;
// its inverse has 1.333 and -0.667, which scale back to 1.333 / 4 = 0.333 and -0.667 / 6 = -0.111.
std::optional<std::vector<double>> InvertCovariance(const std::vector<double>& covariance, int p)
{
    const auto n = static_cast<std::size_t>(p);
    std::vector<double> scale(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double variance = covariance[i * n + i];
        // Written as a negated comparison so that NaN is turned away together with zero and
        // negative variances.
        if (!(variance > 0.0) || !std::isfinite(variance))
            return std::nullopt;
        scale[i] = std::sqrt(variance);
    }
    std::vector<double> correlation(n * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            correlation[i * n + j] = covariance[i * n + j] / (scale[i] * scale[j]);
    std::vector<double> inverse;
    if (!modframework::InvertMatrix(correlation, p, inverse))
        return std::nullopt;
    // The inverse is divided by the scales, not multiplied: undoing the scaling of a matrix works
    // the other way round on its inverse.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            inverse[i * n + j] /= scale[i] * scale[j];
    return inverse;
}

TSquaredResult ComputeTSquared(const TSquaredInput& input)
{
    TSquaredResult r;
    const auto p = input.columns.size();
    const std::size_t rows = p == 0 ? 0 : input.columns.front().size();
    r.variables = static_cast<int>(p);
    r.complete.assign(rows, 0);
    r.tSquared.assign(rows, kMissing);
    r.beyondFlags.assign(rows, 0);
    const auto excluded = [&](std::size_t row) { return row < input.excluded.size() && input.excluded[row] != 0; };
    for (std::size_t row = 0; row < rows; ++row) {
        bool whole = true;
        for (const auto& column : input.columns)
            whole = whole && row < column.size() && !isMissing(column[row]);
        // Excluded rows are marked complete too and get a T-squared later; they are only counted
        // apart and kept out of the estimates.
        r.complete[row] = whole ? 1 : 0;
        if (whole)
            ++(excluded(row) ? r.excludedComplete : r.included);
    }
    // At least p + 1 rows are needed, which keeps m - p, the second degrees of freedom of the F
    // limit, at 1 or more. Three variables need four included rows, even when standards are given.
    if (p == 0 || r.included < static_cast<int>(p) + 1) {
        r.error = ids::kNotEnoughData;
        return r;
    }
    std::optional<std::vector<double>> standardMeans;
    if (input.standardMeans && !(standardMeans = firstValues(*input.standardMeans, p))) {
        r.error = ids::kStandardMeansInvalid;
        return r;
    }
    std::optional<std::vector<double>> standardCovariances;
    if (input.standardCovariances) {
        standardCovariances = firstValues(*input.standardCovariances, p * p);
        // An absent matrix counts as not symmetric, so both cases end in the same error. The
        // mirrored values must be exactly equal; no rounding difference is allowed.
        bool symmetric = standardCovariances.has_value();
        for (std::size_t i = 0; symmetric && i < p; ++i)
            for (std::size_t j = 0; j < i; ++j)
                symmetric = symmetric && (*standardCovariances)[i * p + j] == (*standardCovariances)[j * p + i];
        if (!symmetric) {
            r.error = ids::kStandardCovarianceInvalid;
            return r;
        }
    }
    const auto included = [&](std::size_t row) { return r.complete[row] != 0 && !excluded(row); };
    const double m = r.included;
    // Means first, then the cross products about them (two passes keep the digits).
    r.means.assign(p, 0.0);
    for (std::size_t k = 0; k < p; ++k) {
        for (std::size_t row = 0; row < rows; ++row)
            if (included(row))
                r.means[k] += input.columns[k][row];
        r.means[k] /= m;
    }
    r.covariance.assign(p * p, 0.0);
    // Only the upper triangle is summed and each value is stored on both sides, so the matrix is
    // exactly symmetric. The divisor m - 1 is above zero because of the row check earlier.
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t j = i; j < p; ++j) {
            double sum = 0.0;
            for (std::size_t row = 0; row < rows; ++row)
                if (included(row))
                    sum += (input.columns[i][row] - r.means[i]) * (input.columns[j][row] - r.means[j]);
            r.covariance[i * p + j] = r.covariance[j * p + i] = sum / (m - 1.0);
        }
    // The sample covariance stays in its own field even when a standard matrix is the one
    // inverted.
    r.work = standardCovariances ? *standardCovariances : r.covariance;
    const std::optional<std::vector<double>> inverse = InvertCovariance(r.work, static_cast<int>(p));
    if (!inverse) {
        r.error = ids::kLinearlyDependent;
        return r;
    }
    r.inverse = *inverse;
    const std::vector<double>& centre = standardMeans ? *standardMeans : r.means;
    std::vector<double> d(p);
    // Excluded rows are measured as well, so that a user can see how far out they lie.
    for (std::size_t row = 0; row < rows; ++row) {
        if (!r.complete[row])
            continue;
        for (std::size_t k = 0; k < p; ++k)
            d[k] = input.columns[k][row] - centre[k];
        double t2 = 0.0;
        for (std::size_t k = 0; k < p; ++k)
            for (std::size_t j = 0; j < p; ++j)
                t2 += d[k] * d[j] * r.inverse[k * p + j];
        r.tSquared[row] = t2;
    }
    // Known means and covariance make T-squared chi-square with p degrees of freedom; estimated
    // ones give the F form.
    const double confidence = 1.0 - input.alphaPercent / 100.0;
    // The chi-square limit needs both standards; with only one given the F form still applies. For
    // p = 2, m = 20 and alpha 5 the F form gives 2 * 19 / 18 times 3.55, about 7.50, against 5.99
    // from chi-square.
    const double dp = static_cast<double>(p);
    r.ucl = standardMeans && standardCovariances
                ? modframework::ChiSquareQuantile(confidence, dp)
                : dp * (m - 1.0) / (m - dp) * modframework::FQuantile(confidence, dp, m - dp);
    // Excluded rows are neither flagged nor counted as beyond the limit, whatever their T-squared.
    for (std::size_t row = 0; row < rows; ++row)
        if (included(row) && r.tSquared[row] > r.ucl) {
            r.beyondFlags[row] = 1;
            ++r.beyond;
        }
    return r;
}

void ApplyMvExclusions(TSquaredInput& input, MvExclusion method, int excludeRow, int includeRow)
{
    const std::size_t rows = input.columns.empty() ? 0 : input.columns.front().size();
    input.excluded.resize(rows, 0);
    if (method == MvExclusion::Manual && excludeRow == kNone && includeRow == kNone)
        return;
    // Starts from the exclusions already present and takes out one row per pass, since each
    // removal moves the means, the covariance and the limit, and may bring other rows back within
    // it. An error ends it with the rows taken out so far. Each pass that goes on has excluded a
    // new row, so the loop ends.
    if (method == MvExclusion::Automatic) {
        for (;;) {
            const TSquaredResult r = ComputeTSquared(input);
            if (r.error != 0)
                return;
            int beyond = 0;
            int within = 0;
            std::size_t worst = rows;
            for (std::size_t row = 0; row < rows; ++row) {
                if (input.excluded[row] != 0)
                    continue;
                if (r.beyondFlags[row] != 0) {
                    ++beyond;
                    if (worst == rows || r.tSquared[row] - r.ucl > r.tSquared[worst] - r.ucl)
                        worst = row;
                } else {
                    ++within;
                }
            }
            // The worst row is excluded before the stop is tested, so it goes even when fewer than
            // three rows were within the limit.
            if (beyond > 0)
                input.excluded[worst] = 1;
            if (beyond == 0 || within < 3)
                return;
        }
    }
    // Clearing comes first and the row numbers are applied after it, so a reset with a row to
    // exclude leaves just that row out.
    if (method == MvExclusion::Reset) {
        std::fill(input.excluded.begin(), input.excluded.end(), 0);
        if (excludeRow == kNone && includeRow == kNone)
            return;
    }
    // Rows count from 1, and numbers outside the data are ignored. The include step comes last, so
    // a row named in both ends up included.
    if (excludeRow != kNone && excludeRow >= 1 && static_cast<std::size_t>(excludeRow) <= rows)
        input.excluded[static_cast<std::size_t>(excludeRow - 1)] = 1;
    if (includeRow != kNone && includeRow >= 1 && static_cast<std::size_t>(includeRow) <= rows)
        input.excluded[static_cast<std::size_t>(includeRow - 1)] = 0;
}

} // namespace quental
