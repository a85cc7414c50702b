// Fitting the 22 distributions to a column, with or without censored values: the data checks,
// the estimators (moments, closed forms, and maximum likelihood where a closed form is
// lacking) and the maximum-likelihood refinement of censored data.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "modules/framework/distribution_kinds.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {

// The 22 distributions by the framework's kinds, in the order the fit's option word keeps them.
using FitKind = modframework::DistributionKind;
inline constexpr int kFitKindCount = modframework::kDistributionKindCount;

// The parameters as the distribution routines read them (see EstimateDistribution): p1 of the
// binomial and the negative binomial is the user's number of trials or successes; p2 and p3 of
// the lognormal are the mean and standard deviation of ln x.
using FitParameters = std::array<double, 4>;

// Message ids of the data checks and of a failed fit.
inline constexpr int kNotEnoughData = resource_ids::marlock::kNotEnoughData;
inline constexpr int kAllValuesEqual = resource_ids::marlock::kAllValuesEqual;
inline constexpr int kNotAllIntegers = resource_ids::marlock::kNotAllIntegers;
inline constexpr int kAboveTrials = resource_ids::marlock::kAboveTrials;
inline constexpr int kBelowSuccesses = resource_ids::marlock::kBelowSuccesses;
inline constexpr int kBelowOne = resource_ids::marlock::kBelowOne;
inline constexpr int kNegativeData = resource_ids::marlock::kNegativeDataInvalid;
inline constexpr int kNotAllPositive = resource_ids::marlock::kDataNotAllPositive;
inline constexpr int kNotInUnitInterval = resource_ids::marlock::kNotInOpenUnitInterval;
inline constexpr int kNotZeroOrOne = resource_ids::marlock::kNotZeroOrOne;
inline constexpr int kCannotFit = resource_ids::marlock::kCannotFitDistribution;

// 0 when the values (missing ones left out beforehand) suit the kind, else the message id of
// the first failing rule; count is the user's trials or successes where the kind has one.
int CheckFitData(FitKind kind, std::span<const double> values, double count = 0);

struct FitResult {
    FitParameters params{};
    int messageId = 0;  // 0, or kCannotFit with the parameters as far as computed
};

// The estimate of each kind over exact values: mean for exponential, Poisson, chi-square and
// Bernoulli; moments for extreme value, lognormal, normal, beta, F and Student's t; closed
// forms for binomial, Laplace, uniforms, geometric, Pareto, triangular and negative binomial;
// maximum likelihood for Weibull, gamma and logistic; the Erlang takes the gamma's shape rounded
// to a whole number and the rate that goes with it.
FitResult EstimateDistribution(FitKind kind, std::span<const double> values, double count = 0);

// Censoring codes: 0 exact, below 0 left-censored (the value or less), above 0
// right-censored (the value or more).
// Refines start by maximising the likelihood of the coded values; with holdThird the third
// parameter (the Weibull threshold) stays as given. Returns the maximising parameters.
FitParameters FitByMaximumLikelihood(FitKind kind, const FitParameters& start, std::span<const double> values,
    std::span<const double> codes, bool holdThird = false);

// The negative log-likelihood of coded values (codes may be empty: all exact); outside the
// parameter space every value costs 999999999.9.
double FitNegLogLikelihood(FitKind kind, const FitParameters& params, std::span<const double> values,
    std::span<const double> codes, bool holdThird = false);

// P(X <= x), and the upper tail P(X >= x) of a continuous kind or P(X > x) of a discrete one,
// each computed directly.
double FitDistributionCdf(FitKind kind, const FitParameters& params, double x);
double FitDistributionUpperTail(FitKind kind, const FitParameters& params, double x);
// The density (the probability of a discrete kind) at x.
double FitDistributionDensity(FitKind kind, const FitParameters& params, double x);

using modframework::IsDiscreteKind;

// The number of parameters estimated from the data (the binomial's trials and the negative
// binomial's successes are the user's).
int EstimatedParameterCount(FitKind kind);

// The derived parameters the routines need (the lognormal's log-scale mean and deviation).
FitParameters PrepareFitParameters(FitKind kind, FitParameters params);

} // namespace tervale
