#include "modules/basic3/weibull_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "kit/distributions/distribution_core.h"

namespace tervale {

std::vector<int> OrderLifeRows(std::span<const double> times, const std::vector<bool>& censored)
{
    std::vector<int> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (times[a] != times[b])
            return times[a] < times[b];
        return !censored[a] && censored[b];
    });
    return order;
}

std::vector<std::optional<double>> ComputePlottingPositions(const LifeRows& rows)
{
    const std::size_t n = rows.times.size();
    std::vector<std::optional<double>> positions(n);
    double rank = 0;
    double previousRank = 0;
    double increment = 1;
    for (std::size_t j = 0; j < n; ++j) {
        if (rows.censored[j]) {
            // Johnson: the ranks still to come share the places left after the suspension.
            increment = (static_cast<double>(n) + 1 - previousRank) / static_cast<double>(n - j);
            continue;
        }
        rank += increment;
        positions[j] = (rank - 0.3) / (static_cast<double>(n) + 0.4);
        previousRank = rank;
    }
    return positions;
}

std::optional<WeibullParameters> WeibullRankRegression(const LifeRows& rows, double threshold)
{
    const auto positions = ComputePlottingPositions(rows);
    std::vector<double> xs;
    std::vector<double> ys;
    for (std::size_t j = 0; j < positions.size(); ++j) {
        if (!positions[j])
            continue;
        if (!(rows.times[j] > threshold))
            return std::nullopt;
        xs.push_back(std::log(rows.times[j] - threshold));
        ys.push_back(std::log(-std::log1p(-*positions[j])));
    }
    if (xs.size() < 2)
        return std::nullopt;
    // Equal failure times give no slope: the shape would be infinite. Told apart exactly, as the
    // rounding of their mean would leave deviations of a few units in the last place.
    if (std::all_of(xs.begin(), xs.end(), [&](double x) { return x == xs.front(); }))
        return std::nullopt;
    const double k = static_cast<double>(xs.size());
    const double meanX = std::accumulate(xs.begin(), xs.end(), 0.0) / k;
    const double meanY = std::accumulate(ys.begin(), ys.end(), 0.0) / k;
    double syy = 0;
    double sxy = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        syy += (ys[i] - meanY) * (ys[i] - meanY);
        sxy += (xs[i] - meanX) * (ys[i] - meanY);
    }
    if (!(syy > 0) || !(sxy > 0))
        return std::nullopt;
    const double b = sxy / syy;
    return WeibullParameters{1 / b, std::exp(meanX - b * meanY)};
}

std::optional<WeibullParameters> FitWeibullMaximumLikelihood(const LifeRows& rows, double threshold)
{
    const std::size_t n = rows.times.size();
    std::vector<double> logs(n);
    double failures = 0;
    double failureLogSum = 0;
    double largest = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        // Times at or before the starting point have no Weibull likelihood.
        if (!(rows.times[i] > threshold))
            return std::nullopt;
        logs[i] = std::log(rows.times[i] - threshold);
        largest = std::max(largest, logs[i]);
        if (!rows.censored[i]) {
            failures += 1;
            failureLogSum += logs[i];
        }
    }
    if (n < 2 || failures == 0)
        return std::nullopt;
    const double failureLogMean = failureLogSum / failures;
    // The profile equation 1/b + mean(ln t over failures) - S1/S0 = 0 has a root only when some
    // failure lies below the largest time; otherwise the likelihood grows without bound in b.
    if (!(failureLogMean < largest - 1e-12 * std::max(1.0, std::fabs(largest))))
        return std::nullopt;

    // Sums of (t/t_max)^b keep the powers in range for any shape.
    struct Sums {
        double s0 = 0, s1 = 0, s2 = 0;
    };
    const auto sums = [&](double b) {
        Sums s;
        for (double l : logs) {
            const double u = l - largest;
            const double w = std::exp(b * u);
            s.s0 += w;
            s.s1 += w * u;
            s.s2 += w * u * u;
        }
        return s;
    };
    const double centre = failureLogMean - largest;
    // Increasing in b: S1/S0 - mean - 1/b, with the logs taken relative to the largest.
    const auto equation = [&](double b) {
        const Sums s = sums(b);
        const double value = s.s1 / s.s0 - centre - 1 / b;
        const double slope = (s.s2 * s.s0 - s.s1 * s.s1) / (s.s0 * s.s0) + 1 / (b * b);
        return std::pair{value, slope};
    };

    // Start from the extreme-value moment estimate over all rows (6 / pi^2 the factor).
    const double mean = std::accumulate(logs.begin(), logs.end(), 0.0) / static_cast<double>(n);
    double variance = 0;
    for (double l : logs)
        variance += (l - mean) * (l - mean);
    variance /= static_cast<double>(n - 1);
    double start = variance > 0 ? 1 / std::sqrt(variance * 0.6079271018540267) : 1.0;
    if (!std::isfinite(start))
        start = 1.0;
    const double shape = orvan::special::solveIncreasing(equation, start, 0.0,
        std::numeric_limits<double>::infinity(), 1e-15, 0.0);
    if (!(shape > 0) || !std::isfinite(shape))
        return std::nullopt;
    const Sums s = sums(shape);
    const double scale = std::exp(largest + std::log(s.s0 / failures) / shape);
    return WeibullParameters{shape, scale};
}

} // namespace tervale
