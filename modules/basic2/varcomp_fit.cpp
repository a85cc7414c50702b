#include "modules/basic2/varcomp_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "records/missing_value.h"

namespace duvale {
namespace {

using records::isMissing;
using records::kMissing;

std::string_view cellOf(const NestedFactor& f, std::size_t r)
{
    const auto w = static_cast<std::size_t>(f.width);
    if ((r + 1) * w > f.text.size())
        return {};
    return f.text.substr(r * w, w);
}

bool blank(std::string_view cell)
{
    return cell.find_first_not_of(' ') == std::string_view::npos;
}

bool missingIn(const NestedFactor& f, std::size_t r)
{
    if (f.width > 0)
        return blank(cellOf(f, r));
    return r >= f.numbers.size() || isMissing(f.numbers[r]);
}

// Numbers as doubles, texts byte by byte; a missing value or blank cell last.
int compareIn(const NestedFactor& f, std::size_t a, std::size_t b)
{
    const bool ma = missingIn(f, a);
    const bool mb = missingIn(f, b);
    if (ma || mb)
        return ma == mb ? 0 : ma ? 1 : -1;
    if (f.width > 0) {
        const int c = cellOf(f, a).compare(cellOf(f, b));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const double x = f.numbers[a];
    const double y = f.numbers[b];
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

double CorrectedMean(std::span<const double> values)
{
    if (values.empty())
        return 0.0;
    const double n = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double correction = 0.0;
    for (double v : values)
        correction += v - mean;
    return mean + correction / n;
}

std::vector<double> SolveComponents(std::span<const double> meanSquares, std::span<const double> ems)
{
    const std::size_t s = meanSquares.size();
    std::vector<double> sigma(s, kMissing);
    for (std::size_t a = s; a-- > 0;) {
        const double c = ems[a * s + a];
        if (isMissing(meanSquares[a]) || isMissing(c) || !(c > 0.0))
            continue;
        double rest = 0.0;
        for (std::size_t j = a + 1; j < s; ++j)
            if (!isMissing(sigma[j]))
                rest += ems[a * s + j] * sigma[j];
        sigma[a] = std::max((meanSquares[a] - rest) / c, 0.0);
    }
    return sigma;
}

NestedComponents FitNestedComponents(std::span<const double> y, std::span<const NestedFactor> factors)
{
    NestedComponents fit;
    const std::size_t n = y.size();
    const std::size_t k = factors.size();

    // Used rows: the data and every factor present.
    fit.used.assign(n, 0);
    std::vector<double> usedValues;
    for (std::size_t r = 0; r < n; ++r) {
        if (isMissing(y[r]))
            continue;
        if (std::any_of(factors.begin(), factors.end(), [r](const NestedFactor& f) { return missingIn(f, r); }))
            continue;
        fit.used[r] = 1;
        usedValues.push_back(y[r]);
    }
    fit.usedCount = static_cast<int>(usedValues.size());
    if (fit.usedCount < 2 || k == 0) {
        fit.error = kNestedTooFewRows;
        return fit;
    }
    const int m = fit.usedCount;
    fit.grandMean = CorrectedMean(usedValues);
    for (double v : usedValues)
        fit.totalSS += (v - fit.grandMean) * (v - fit.grandMean);

    // Rows ordered by factor 1, ties by factor 2, ..., remaining ties in row order.
    fit.order.resize(n);
    std::iota(fit.order.begin(), fit.order.end(), 0);
    std::stable_sort(fit.order.begin(), fit.order.end(), [&](std::int32_t a, std::int32_t b) {
        for (const NestedFactor& f : factors)
            if (const int c = compareIn(f, static_cast<std::size_t>(a), static_cast<std::size_t>(b)); c != 0)
                return c < 0;
        return false;
    });

    // Levels: a factor's distinct values within each level of the factor before it.
    fit.levelOf.assign(k, std::vector<std::int32_t>(n, -1));
    fit.factorLevels.assign(k, 0);
    fit.levelStart.assign(k, 0);
    int total = 0;
    for (std::size_t i = 0; i < k; ++i) {
        fit.levelStart[i] = total;
        int count = 0;
        std::size_t previous = 0;
        for (std::int32_t row : fit.order) {
            const auto r = static_cast<std::size_t>(row);
            if (!fit.used[r])
                continue;
            const bool fresh = count == 0 || compareIn(factors[i], r, previous) != 0 ||
                               (i > 0 && fit.levelOf[i - 1][r] != fit.levelOf[i - 1][previous]);
            if (fresh) {
                ++count;
                fit.firstRows.push_back(row);
                fit.parents.push_back(i == 0 ? -1 : fit.levelStart[i - 1] + fit.levelOf[i - 1][r]);
            }
            fit.levelOf[i][r] = count - 1;
            previous = r;
        }
        fit.factorLevels[i] = count;
        total += count;
    }

    // Count, mean and standard deviation of every level, from the rows in order.
    const auto levels = static_cast<std::size_t>(total);
    std::vector<std::vector<double>> members(levels);
    for (std::int32_t row : fit.order) {
        const auto r = static_cast<std::size_t>(row);
        if (fit.used[r])
            for (std::size_t i = 0; i < k; ++i)
                members[static_cast<std::size_t>(fit.levelStart[i] + fit.levelOf[i][r])].push_back(y[r]);
    }
    fit.counts.resize(levels);
    fit.means.resize(levels);
    fit.stdDevs.resize(levels);
    std::vector<double> withinSS(levels, 0.0);
    for (std::size_t l = 0; l < levels; ++l) {
        const std::vector<double>& v = members[l];
        const double mean = CorrectedMean(v);
        double ss = 0.0;
        for (double x : v)
            ss += (x - mean) * (x - mean);
        fit.counts[l] = static_cast<std::int32_t>(v.size());
        fit.means[l] = mean;
        withinSS[l] = ss;
        fit.stdDevs[l] = v.size() > 1 && ss > 0.0 ? std::sqrt(ss / static_cast<double>(v.size() - 1)) : 0.0;
    }

    // The hierarchical analysis of variance. W_j, the spread within the levels of factor j
    // (W_0 the total), each summed about its level's corrected mean; factor j's sum of squares
    // is W_(j-1) - W_j, the same as sum n_l (mean_l - mean_parent)^2 but free of the rounding
    // of the means' differences when the values share many leading digits. The residual is
    // the spread within the innermost cells.
    const int innermost = fit.factorLevels[k - 1];
    const bool residual = m > innermost;
    const std::size_t S = k + (residual ? 1 : 0);
    fit.sources = static_cast<int>(S);
    fit.sumsOfSquares.assign(S, 0.0);
    fit.df.assign(S, 0);
    double above = fit.totalSS;
    for (std::size_t i = 0; i < k; ++i) {
        const int start = fit.levelStart[i];
        double within = 0.0;
        for (int l = start; l < start + fit.factorLevels[i]; ++l)
            within += withinSS[static_cast<std::size_t>(l)];
        fit.sumsOfSquares[i] = std::max(above - within, 0.0);
        fit.df[i] = fit.factorLevels[i] - (i == 0 ? 1 : fit.factorLevels[i - 1]);
        above = within;
    }
    if (residual) {
        fit.sumsOfSquares[k] = above;
        fit.df[k] = m - innermost;
    }
    fit.meanSquares.resize(S);
    for (std::size_t s = 0; s < S; ++s)
        fit.meanSquares[s] = fit.df[s] > 0 ? fit.sumsOfSquares[s] / fit.df[s] : kMissing;

    // Coefficients of the expected mean squares of the unbalanced nested design (Searle):
    // C[s][j] = (1 / df_s) sum over the levels l of factor j of n_l^2 (1 / n_(s-level of l)
    // - 1 / n_((s-1)-level of l)), the whole data standing above factor 1; the last source
    // enters every expected mean square with coefficient 1.
    fit.ems.assign(S * S, 0.0);
    for (std::size_t s = 0; s < S; ++s)
        fit.ems[s * S + S - 1] = 1.0;
    std::vector<double> ancestorCounts(k + 1);
    for (std::size_t j = 0; j + 1 < S; ++j) {
        const int start = fit.levelStart[j];
        for (int l = start; l < start + fit.factorLevels[j]; ++l) {
            // ancestorCounts[a]: the count of the level of factor a (from 1) holding l; [0] = m.
            int at = l;
            for (std::size_t a = j + 1; a-- > 0;) {
                ancestorCounts[a + 1] = fit.counts[static_cast<std::size_t>(at)];
                if (a > 0)
                    at = fit.parents[static_cast<std::size_t>(at)];
            }
            ancestorCounts[0] = m;
            const double nl = fit.counts[static_cast<std::size_t>(l)];
            for (std::size_t s = 0; s <= j; ++s)
                fit.ems[s * S + j] += nl * nl * (1.0 / ancestorCounts[s + 1] - 1.0 / ancestorCounts[s]);
        }
    }
    for (std::size_t s = 0; s < S; ++s) {
        for (std::size_t j = s; j + 1 < S; ++j)
            fit.ems[s * S + j] = fit.df[s] > 0 ? fit.ems[s * S + j] / fit.df[s] : kMissing;
        if (fit.df[s] <= 0)
            fit.ems[s * S + S - 1] = kMissing;
    }
    fit.components = SolveComponents(fit.meanSquares, fit.ems);

    // Residuals from the innermost cell means.
    fit.residuals.assign(n, kMissing);
    fit.perfectFit = true;
    const int start = fit.levelStart[k - 1];
    for (std::size_t r = 0; r < n; ++r) {
        if (!fit.used[r])
            continue;
        const double e = y[r] - fit.means[static_cast<std::size_t>(start + fit.levelOf[k - 1][r])];
        fit.residuals[r] = e;
        if (e != 0.0)
            fit.perfectFit = false;
    }
    return fit;
}

} // namespace duvale
