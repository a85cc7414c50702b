// Weibull fits of life data with a fixed starting point: median-rank plotting positions with
// Johnson's adjustment for suspensions, rank regression, and maximum likelihood with
// right-censoring.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace tervale {

// One group's times in analysis order (increasing time, failures before censored rows at equal
// times), with the censoring flag of each (true = censored, a survivor).
struct LifeRows {
    std::vector<double> times;
    std::vector<bool> censored;
};

// The rows' order for analysis: by increasing time, failures before censored rows at equal
// times, otherwise the input order (a stable sort).
std::vector<int> OrderLifeRows(std::span<const double> times, const std::vector<bool>& censored);

// Median ranks by Bernard's approximation, (r - 0.3) / (n + 0.4), with Johnson's adjusted rank
// r for failures after suspensions; a censored row has no position (nullopt).
std::vector<std::optional<double>> ComputePlottingPositions(const LifeRows& rows);

struct WeibullParameters {
    double shape = 0;
    double scale = 0;
};

// Time regressed on the probability scale over the failures: x = ln(t - t0) on
// y = ln(ln(1 / (1 - F))); nullopt with fewer than two failures or a failure not after t0.
std::optional<WeibullParameters> WeibullRankRegression(const LifeRows& rows, double threshold);

// The maximum-likelihood shape and scale of a Weibull with starting point t0 over all rows,
// right-censored rows contributing their survival. Nullopt when the likelihood has no
// maximum: no failure, a single row, or all failure times equal with nothing censored beyond;
// and for a time not after t0.
std::optional<WeibullParameters> FitWeibullMaximumLikelihood(const LifeRows& rows, double threshold);

} // namespace tervale
