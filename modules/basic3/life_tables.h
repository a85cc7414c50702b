// Life tables: product-limit estimates of individual times with Greenwood errors, the mean
// survival time, percentiles and the logrank and Wilcoxon (Gehan) comparisons of groups; and
// actuarial estimates of grouped data.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "modules/basic3/weibull_fit.h"

namespace tervale {

// One row of a group's product-limit table, in analysis order.
struct ProductLimitRow {
    int remaining = 0;  // the group's rows that follow this one
    double survival = 1;  // after the whole run of equal times
    double standardError = 0;
    std::optional<double> cumulativeHazard;  // -ln S, missing where S is 0
    bool showsEstimate = false;  // a failure that ends its run of equal times
};

struct ProductLimitTable {
    std::vector<ProductLimitRow> rows;
    double mean = 0;  // area under the survival curve
    double meanError = 0;
};

// The product-limit (Kaplan-Meier) estimates of one group's rows in analysis order.
ProductLimitTable ComputeProductLimit(const LifeRows& rows);

struct Percentile {
    std::optional<double> estimate;
    std::optional<double> standardError;
};

// The time by which the survival falls to p percent: the first failure time at which S is at
// most p / 100, with the standard error of the estimate over the density between the failures
// 0.05 above and below that level.
Percentile LifeTimesPercentile(const LifeRows& rows, const ProductLimitTable& table, double percent);

// A row of a group in analysis order with its product-limit estimates.
struct ProductLimitPoint {
    double time = 0;
    bool censored = false;
    double survival = 1;
    double standardError = 0;
};

// The same over the n rows row(0) to row(n - 1) of a group, each a ProductLimitPoint.
template <class Row> Percentile ProductLimitPercentile(std::size_t n, Row row, double percent)
{
    const double q = percent / 100;
    const double upperLevel = (percent + 5) / 100;
    const double lowerLevel = (percent - 5) / 100;
    // S is a product of as many rounded ratios as there are rows: a survival that equals a level
    // in exact arithmetic (half of 30 rows failed) may lie a few roundings either side of it, and
    // still reaches it.
    const double slack = 8.0 * static_cast<double>(n + 1) * std::numeric_limits<double>::epsilon();
    const auto atOrBelow = [&](double s, double level) { return s <= level + slack * std::fabs(level); };
    const auto atOrAbove = [&](double s, double level) { return s >= level - slack * std::fabs(level); };
    std::optional<double> upperS, upperT, lowerS, lowerT, estimate;
    double error = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const ProductLimitPoint point = row(k);
        if (point.censored)
            continue;
        const double s = point.survival;
        const double t = point.time;
        if (atOrAbove(s, upperLevel)) {
            upperS = s;
            upperT = t;
        }
        if ((!estimate || t == *estimate) && atOrBelow(s, q)) {
            estimate = t;
            error = point.standardError;
        }
        if ((!lowerT || t == *lowerT) && atOrBelow(s, lowerLevel)) {
            lowerS = s;
            lowerT = t;
        }
    }
    Percentile result;
    result.estimate = estimate;
    if (estimate && upperS && lowerS && error != 0) {
        const double density = (*upperS - *lowerS) / (*lowerT - *upperT);
        if (density != 0 && std::isfinite(density))
            result.standardError = error / density;
    }
    return result;
}

struct GroupComparison {
    // Missing when the covariance block cannot be inverted.
    std::optional<double> logrankChiSquare;
    std::optional<double> logrankP;
    std::optional<double> wilcoxonChiSquare;
    std::optional<double> wilcoxonP;
    int degreesOfFreedom = 0;
};

// The logrank test and the generalized Wilcoxon test with the number at risk as weight, each a
// chi-square with G - 1 degrees of freedom; every group's rows in analysis order.
GroupComparison CompareSurvivalCurves(std::span<const LifeRows> groups);

// One interval of an actuarial life table; values that divide by an empty interval are
// missing.
struct ActuarialRow {
    double lower = 0;
    double width = 0;
    double failures = 0;
    double withdrawn = 0;
    double entering = 0;  // items entering the interval
    double atRisk = 0;  // effective number at risk, entering - withdrawn / 2
    std::optional<double> survival;  // cumulative survival at the interval's start
    std::optional<double> survivalError;
    std::optional<double> hazard;
    std::optional<double> hazardError;
    std::optional<double> density;
    std::optional<double> densityError;
};

// The actuarial (Cutler-Ederer) table of one group: interval widths and the numbers failed and
// withdrawn in each interval.
std::vector<ActuarialRow> ComputeActuarialTable(std::span<const double> widths, std::span<const double> failures,
    std::span<const double> withdrawn);

// The time by which the survival falls to p percent, interpolated linearly within the interval,
// with its standard error 1 / (2 f sqrt(N')).
Percentile LifeIntervalsPercentile(const std::vector<ActuarialRow>& table, double percent);

// The same over the k intervals row(0) to row(k - 1) of a table, each an ActuarialRow, asked for
// in order and only as far as needed.
template <class Row> Percentile ActuarialPercentile(std::size_t k, Row row, double percent)
{
    const double q = percent / 100;
    std::optional<ActuarialRow> last; // the last interval whose survival is at least q
    for (std::size_t j = 0; j < k; ++j) {
        ActuarialRow r = row(j);
        if (!(r.survival && *r.survival >= q))
            break;
        last = std::move(r);
    }
    Percentile result;
    if (!last || !last->density || !(*last->density > 0) || !last->survival)
        return result;
    result.estimate = last->lower + (*last->survival - q) / *last->density;
    result.standardError = 1 / (2 * *last->density * std::sqrt(last->atRisk));
    return result;
}

} // namespace tervale
