/*
 * Estimates survival from life data, either from individual times or from counts per interval. For
 * individual times, ComputeProductLimit turns one group's ordered rows into a table that
 * LifeTimesPercentile reads together with the same rows, while CompareSurvivalCurves walks the
 * rows of all groups side by side. For grouped data, ComputeActuarialTable builds the intervals
 * that LifeIntervalsPercentile searches. The functions keep no state between calls, and a value
 * that cannot be computed is left as an empty optional.
 */
#include "modules/basic3/life_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modules/framework/module_distributions.h"
#include "modules/framework/linear_algebra.h"

namespace tervale {

// Works in three passes: estimates row by row, then equal times levelled from the back, then the
// variance of the mean. The rows must be in ascending time with failures before withdrawals at the
// same time. An empty group yields no rows and a mean and error of 0.
ProductLimitTable ComputeProductLimit(const LifeRows& rows)
{
    const std::size_t n = rows.times.size();
    ProductLimitTable table;
    table.rows.resize(n);
    // The pieces of area under the step function, each at the row that adds it.
    std::vector<double> piece(n, 0.0);
    double survival = 1;
    double greenwood = 0;
    double lastTime = 0;
    double lastSurvival = 1;
    for (std::size_t j = 0; j < n; ++j) {
        const double atRisk = static_cast<double>(n - j);
        const double died = rows.censored[j] ? 0 : 1;
        // Tied failures are taken one at a time and still give the joint result: two failures
        // among 10 at risk make 9/10 * 8/9 = 8/10. The Greenwood terms add up likewise, 1/90 +
        // 1/72 = 2/(10 * 8).
        survival = survival * (atRisk - died) / atRisk;
        // With one row left the term would divide by zero. Leaving it out costs nothing: a failure
        // there brings survival to 0, and a withdrawal adds 0.
        if (atRisk != 1)
            greenwood += died / ((atRisk - 1) * atRisk);
        ProductLimitRow& row = table.rows[j];
        row.remaining = static_cast<int>(n - j - 1);
        row.survival = survival;
        row.standardError = survival * std::sqrt(greenwood);
        if (survival > 0)
            row.cumulativeHazard = -std::log(survival);
        // Area is added only where the curve steps down, plus once at the last row to close it.
        // Failures at 2 and 5 and a withdrawal at 6 give 2 * 1 + 3 * 2/3 + 1 * 1/3 = 4.33, so with
        // a withdrawal last the mean covers only the time up to it.
        if (!rows.censored[j] || j + 1 == n) {
            piece[j] = (rows.times[j] - lastTime) * lastSurvival;
            if (!rows.censored[j]) {
                lastTime = rows.times[j];
                lastSurvival = survival;
            }
        }
        row.showsEstimate = !rows.censored[j]
            && (j + 1 == n || rows.censored[j + 1] || rows.times[j + 1] != rows.times[j]);
    }
    // Every row of a run of equal times carries the estimate after the whole run.
    for (std::size_t j = n; j-- > 1;) {
        // Going backwards passes the last row's values along the run one row at a time.
        // Withdrawals tied with a failure belong to the run too.
        if (rows.times[j - 1] == rows.times[j]) {
            table.rows[j - 1].survival = table.rows[j].survival;
            table.rows[j - 1].standardError = table.rows[j].standardError;
        }
    }

    // Variance of the mean: the sum over failure times of A^2 d / (n (n - d)), A the area beyond
    // the time, n at risk and d failing there. A run's failures are taken together, also when
    // withdrawals at the same time follow them.
    std::vector<double> beyond(n + 1, 0.0);
    // beyond[j + 1] leaves out the piece that ends at row j, so it is the area to the right of
    // that time; the extra last element stays 0.
    for (std::size_t j = n; j-- > 0;)
        beyond[j] = beyond[j + 1] + piece[j];
    table.mean = beyond[0];
    double sum = 0;
    double failures = 0;
    std::size_t runStart = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (rows.censored[j])
            continue;
        failures += 1;
        // A run here consists of failures only, so the row difference below counts deaths and
        // nothing else.
        if (j == 0 || rows.censored[j - 1] || rows.times[j - 1] != rows.times[j])
            runStart = j;
        const bool runEnds = j + 1 == n || rows.censored[j + 1] || rows.times[j + 1] != rows.times[j];
        if (!runEnds)
            continue;
        const double died = static_cast<double>(j - runStart + 1);
        const double after = static_cast<double>(n - j - 1);
        // When nobody remains after the run the term would be 0 / 0; no area lies beyond it
        // either, so it is skipped.
        if (after > 0)
            sum += beyond[j + 1] * beyond[j + 1] * died / ((after + died) * after);
    }
    const bool lastWithdrawn = n > 0 && rows.censored[n - 1];
    // The factor applies only when the last row is a failure: 5 failures scale the sum by 5/4. A
    // single failure would divide by zero, and the error then stays 0.
    if (lastWithdrawn)
        table.meanError = std::sqrt(sum);
    else if (failures > 1)
        table.meanError = std::sqrt(failures / (failures - 1) * sum);
    return table;
}

// Pairs row k with estimate k, so the table must have been computed from these same rows.
Percentile LifeTimesPercentile(const LifeRows& rows, const ProductLimitTable& table, double percent)
{
    return ProductLimitPercentile(
        rows.times.size(),
        [&](std::size_t k) {
            return ProductLimitPoint{rows.times[k], rows.censored[k], table.rows[k].survival,
                                     table.rows[k].standardError};
        },
        percent);
}

// Merges the groups by time: each pass takes the earliest unread time, counts who is at risk and
// who failed there in each group, and adds to the scores and covariances of both tests. Each group
// must be sorted by time. With fewer than two groups the statistics stay missing.
GroupComparison CompareSurvivalCurves(std::span<const LifeRows> groups)
{
    const int g = static_cast<int>(groups.size());
    GroupComparison result;
    result.degreesOfFreedom = g - 1;
    if (g < 2)
        return result;
    std::vector<double> scoreL(g, 0.0), scoreW(g, 0.0);
    std::vector<double> varL(g * g, 0.0), varW(g * g, 0.0);
    std::vector<std::size_t> cursor(g, 0);
    std::vector<double> atRisk(g), died(g);
    for (;;) {
        double next = std::numeric_limits<double>::infinity();
        for (int h = 0; h < g; ++h) {
            if (cursor[h] < groups[h].times.size())
                next = std::min(next, groups[h].times[cursor[h]]);
        }
        if (next == std::numeric_limits<double>::infinity())
            break;
        double total = 0;
        double deaths = 0;
        for (int h = 0; h < g; ++h) {
            const LifeRows& rows = groups[h];
            // Taken before the cursor moves, so rows failing or withdrawn at this very time still
            // count as at risk.
            atRisk[h] = static_cast<double>(rows.times.size() - cursor[h]);
            died[h] = 0;
            while (cursor[h] < rows.times.size() && rows.times[cursor[h]] == next) {
                if (!rows.censored[cursor[h]])
                    died[h] += 1;
                ++cursor[h];
            }
            total += atRisk[h];
            deaths += died[h];
        }
        for (int a = 0; a < g; ++a) {
            // Observed less expected failures: 1 failure in a group with 4 of the 10 at risk gives
            // 1 - 0.4 = 0.6, and 6 in the Wilcoxon score, which is weighted by the total. A time
            // with withdrawals only adds 0.
            const double excess = died[a] - deaths * atRisk[a] / total;
            scoreL[a] += excess;
            scoreW[a] += total * excess;
            // One item at risk has no variance, and the term below would divide by total - 1 = 0.
            if (total <= 1)
                continue;
            for (int b = 0; b < g; ++b) {
                const double term = ((a == b ? 1.0 : 0.0) - atRisk[a] / total) * atRisk[b] * (total - deaths) * deaths
                    / (total * (total - 1));
                varL[a * g + b] += term;
                // The score carries the weight once, so its covariance carries it squared.
                varW[a * g + b] += total * total * term;
            }
        }
    }
    // The quadratic form of the first G - 1 scores in the inverse of their covariance block.
    const int m = g - 1;
    // The excesses of all groups sum to zero at each time, which makes the full matrix singular;
    // leaving out the last group removes that dependence. A block that still cannot be inverted
    // gives no statistic, and then no P value.
    const auto quadratic = [&](const std::vector<double>& score, const std::vector<double>& variance) -> std::optional<double> {
        std::vector<double> block(m * m);
        for (int a = 0; a < m; ++a)
            for (int b = 0; b < m; ++b)
                block[a * m + b] = variance[a * g + b];
        std::vector<double> inverse;
        if (!modframework::InvertMatrix(block, m, inverse))
            return std::nullopt;
        double chi = 0;
        for (int a = 0; a < m; ++a)
            for (int b = 0; b < m; ++b)
                chi += score[a] * inverse[a * m + b] * score[b];
        return chi;
    };
    result.logrankChiSquare = quadratic(scoreL, varL);
    result.wilcoxonChiSquare = quadratic(scoreW, varW);
    if (result.logrankChiSquare)
        result.logrankP = modframework::ChiSquareUpperTail(*result.logrankChiSquare, m);
    if (result.wilcoxonChiSquare)
        result.wilcoxonP = modframework::ChiSquareUpperTail(*result.wilcoxonChiSquare, m);
    return result;
}

// The three spans must be equally long. Numbers entering are summed from the back, as everyone who
// enters an interval fails or is withdrawn in it or later; a forward pass then carries survival
// and the Greenwood sum.
std::vector<ActuarialRow> ComputeActuarialTable(std::span<const double> widths, std::span<const double> failures,
    std::span<const double> withdrawn)
{
    const std::size_t k = widths.size();
    std::vector<ActuarialRow> table(k);
    double entering = 0;
    for (std::size_t j = k; j-- > 0;) {
        entering += failures[j] + withdrawn[j];
        table[j].entering = entering;
    }
    double lower = 0;
    std::optional<double> survival = 1.0;
    double greenwood = 0;
    for (std::size_t j = 0; j < k; ++j) {
        ActuarialRow& row = table[j];
        row.lower = lower;
        row.width = widths[j];
        row.failures = failures[j];
        row.withdrawn = withdrawn[j];
        // Withdrawn items count for half the interval: 20 entering with 4 withdrawn leaves 18 at
        // risk. Three failures then give q = 1/6, and at width 2 a hazard of 1/11.
        row.atRisk = row.entering - withdrawn[j] / 2;
        lower += widths[j];
        // Stored before this interval's failures are applied, so the first row shows 1 with an
        // error of 0.
        row.survival = survival;
        if (survival)
            row.survivalError = *survival * std::sqrt(greenwood);
        // An interval that nobody enters has no conditional probability: its values and every
        // later survival stay blank.
        if (!(row.atRisk > 0) || !survival) {
            survival.reset();
            continue;
        }
        const double q = failures[j] / row.atRisk;
        const double p = 1 - q;
        row.hazard = 2 * q / ((1 + p) * widths[j]);
        row.density = q * *survival / widths[j];
        // Without failures both error formulas would divide by zero, so they are set to 0
        // directly.
        if (q == 0) {
            row.hazardError = 0.0;
            row.densityError = 0.0;
        } else {
            const double half = *row.hazard * widths[j] / 2;
            row.hazardError = *row.hazard * std::sqrt((1 - half * half) / (row.atRisk * q));
            // greenwood still covers only the earlier intervals here; this interval's own share is
            // the second term. Adding to the sum before this line would count it twice.
            row.densityError = q / widths[j] * *survival * std::sqrt(greenwood + p / (row.atRisk * q));
        }
        // p is 0 when everyone at risk fails; the term would be infinite, while survival becomes 0
        // from the next interval on.
        if (p > 0)
            greenwood += q / (row.atRisk * p);
        survival = *survival * p;
    }
    return table;
}

Percentile LifeIntervalsPercentile(const std::vector<ActuarialRow>& table, double percent)
{
    return ActuarialPercentile(
        table.size(), [&](std::size_t j) { return table[j]; }, percent);
}

} // namespace tervale
